#include "app/editor/editor_surface.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

#include "app/editor/new_object.h"
#include "app/editor/object_facts.h"
#include "app/model/documents/doc_item.h"
#include "app/model/settings/settings_store.h"
#include "app/model/util/units.h"
#include "app/model/workspace.h"
#include "app/ui/diagram/box_block.h"
#include "app/ui/diagram/group_frame.h"
#include "app/ui/diagram/point_block.h"
#include "app/viewer/page_view.h"

namespace veldomark::app {
namespace {

/// "O<page>_<kind>_<index>_": what stays of an identifier when the object's title changes.
std::string_view IdStem(std::string_view id) {
  std::size_t at = 0;
  for (int i = 0; i < 3 && at != std::string_view::npos; ++i) at = id.find('_', at == 0 ? 0 : at + 1);
  return at == std::string_view::npos ? id : id.substr(0, at + 1);
}

std::optional<int> FindFollowing(const PageObjectList& list, const std::string& id) {
  if (const std::optional<int> same = list.FindById(id)) return same;
  const std::string_view stem = IdStem(id);
  for (std::size_t i = 0; i < list.Objects().size(); ++i) {
    if (IdStem(list.Objects()[i].id) == stem) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace

EditorSurface::EditorSurface(Workspace& workspace, AppearanceModel* appearance)
    : workspace_(workspace), appearance_(appearance) {
  typing_timer_.setSingleShot(true);
  typing_timer_.setInterval(kTypingPauseMs);
  connect(&typing_timer_, &QTimer::timeout, this, &EditorSurface::ApplyTyping);
  spacing_timer_.setSingleShot(true);
  spacing_timer_.setInterval(kSpacingPauseMs);
  connect(&spacing_timer_, &QTimer::timeout, this, &EditorSurface::ApplySpacing);
  move_timer_.setSingleShot(true);
  move_timer_.setInterval(kKeyMovePauseMs);
  connect(&move_timer_, &QTimer::timeout, this, [this] {
    // The keyboard move is over once it is applied: the next click selects again.
    key_move_pending_ = false;
    ApplyBlocks(BlockEdit::kMove);
  });
  connect(&caret_timer_, &QTimer::timeout, this, &EditorSurface::BlinkCaret);
  new_text_timer_.setSingleShot(true);
  new_text_timer_.setInterval(kTypingPauseMs);
  connect(&new_text_timer_, &QTimer::timeout, this, &EditorSurface::ShowNewTextPreview);
  if (appearance_) {
    connect(appearance_, &AppearanceModel::Changed, this, &EditorSurface::ShowNewObjectLook);
  }
}

EditorSurface::~EditorSurface() { delete canvas_; }

TDocItem* EditorSurface::Document() const { return workspace_.documents.Find(document_); }

void EditorSurface::Attach(PageView& view) {
  view_ = &view;
  document_ = view.Document().Id();
  canvas_ = new DiagramView(view.viewport());
  typing_ = new QLineEdit(canvas_);
  typing_->setFixedSize(0, 0);
  typing_->setAttribute(Qt::WA_InputMethodEnabled);
  typing_->installEventFilter(this);
  connect(typing_, &QLineEdit::textEdited, this, [this] {
    if (typing_new_text_)
      new_text_timer_.start();
    else
      typing_timer_.start();
  });
  // The caret of a new text follows the keys that move it and the selection, over the text laid out last.
  const auto caret_moved = [this] {
    if (typing_new_text_ && !new_text_timer_.isActive()) ShowNewTextCaret();
  };
  connect(typing_, &QLineEdit::cursorPositionChanged, this, caret_moved);
  connect(typing_, &QLineEdit::selectionChanged, this, caret_moved);
  connect(canvas_, &DiagramView::Pressed, this, &EditorSurface::OnPressed);
  connect(canvas_, &DiagramView::Released, this, &EditorSurface::OnReleased);
  connect(canvas_, &DiagramView::Resizing, this, &EditorSurface::OnResizing);
  connect(canvas_, &DiagramView::AfterMove, this, [this] { ApplyBlocks(BlockEdit::kMove); });
  connect(canvas_, &DiagramView::AfterResize, this, [this](DiagramItem* item, int handle) {
    // A new text is laid out again, and a new barcode drawn again, at the size given to its block.
    if (item && item == new_block_) {
      if (handle == kRotationHandle) return;
      if (insert_code_ == insert_code::kText) {
        ShowNewTextPreview();
      } else {
        RedrawBarcode(true);
      }
      return;
    }
    ApplyBlocks(handle == kRotationHandle ? BlockEdit::kTurn : BlockEdit::kResize);
  });
  connect(canvas_, &DiagramView::KeyMoved, this, [this] {
    key_move_pending_ = true;
    move_timer_.start();
  });
  connect(canvas_, &DiagramView::DeleteRequested, this, [this] {
    if (!selection_.empty() && rules_.flags.can_delete && insert_code_ < 0) emit DeleteRequested();
  });
  connect(canvas_, &DiagramView::EscapePressed, this, [this] {
    if (insert_code_ >= 0)
      CancelInsert();
    else
      ClearSelection();
  });
  connect(canvas_, &DiagramView::Inserted, this, [this](DiagramItem* item) {
    ClearSelection();
    if (new_block_) canvas_->Remove(std::exchange(new_block_, nullptr));
    item->SetName(QStringLiteral("PageNewObject"));
    new_block_ = item;
  });
  connect(canvas_, &DiagramView::AfterInserted, this, [this](DiagramItem* item, bool by_click) {
    const int turns =
        view_ && page_ >= 1 && page_ <= view_->PageCount() ? view_->TransformOf(page_ - 1).QuarterTurns() : 0;
    FinishInsertBlock(*item, insert_code_, by_click, 90 * turns);
    if (view_) item->SetColors(view_->Look().highlight_frame, view_->Look().highlight_fill);
    item->SetChosen(true);
    OnInsertDrawn(item);
    ShowNewObjectLook();
  });
  connect(canvas_, &DiagramView::Hovered, this, &EditorSurface::OnHovered);
  connect(canvas_, &DiagramView::TextDragged, this, &EditorSurface::DragNewText);
  canvas_->viewport()->installEventFilter(this);
  canvas_->installEventFilter(this);
  view_connections_ = {
      connect(&view, &PageView::PageChanged, this, [this](int page) { ShowPage(page); }),
      connect(&view, &PageView::ViewChanged, this, &EditorSurface::Relayout),
      // The rulers follow a change of the user's unit.
      connect(&workspace_.settings, &SettingsStore::Changed, this, &EditorSurface::Relayout),
  };
  if (TDocItem* document = Document()) {
    view_connections_.push_back(connect(document, &TDocItem::ContentChanged, this, [this] {
      // Whatever changed the document, a gesture under way would write over it: drop it, and read the page anew.
      if (canvas_) canvas_->AbandonGesture();
      move_timer_.stop();
      key_move_pending_ = false;
      ReadPage();
    }));
  }
  canvas_->show();
  ShowPage(view.Page());
  // An object that the view shows marked, from a list or a search, becomes the selection.
  for (const MarkedArea& area : view.Highlight().Areas()) {
    if (area.index + 1 == page_) SelectMarked(area.corners);
  }
}

void EditorSurface::Detach(PageView& /*view*/) {
  // Leaving the mode abandons a pending insertion, with what it wrote.
  if (insert_code_ >= 0) CancelInsert();
  new_block_ = nullptr;
  insert_code_ = -1;
  // Leaving the mode keeps nothing half written: pending keys, spacing and typing are dropped with the canvas.
  typing_timer_.stop();
  spacing_timer_.stop();
  spacing_boxes_.clear();
  move_timer_.stop();
  for (const auto& connection : view_connections_) disconnect(connection);
  view_connections_.clear();
  blocks_.clear();
  selection_.clear();
  groups_.clear();
  group_frames_.clear();
  delete canvas_;
  view_ = nullptr;
}

bool EditorSurface::Press(PageView& view, const PagePointer& pointer, const QMouseEvent& /*event*/) {
  // A press on another page beside the canvas makes it the edited one.
  if (pointer.index >= 0 && pointer.index + 1 != page_) view.SelectPage(pointer.index + 1);
  return false;
}

bool EditorSurface::ContextMenu(PageView& /*view*/, const QContextMenuEvent& event) {
  emit ContextMenuRequested(event.globalPos());
  return true;
}

QCursor EditorSurface::Cursor(const PageView& /*view*/, bool /*over_page*/) const { return Qt::ArrowCursor; }

void EditorSurface::ShowPage(int page) {
  if (!canvas_) return;
  canvas_->AbandonGesture();
  if (page != page_) {
    ClearSelection();
    if (insert_code_ >= 0) CancelInsert();
    page_ = page;
  }
  ReadPage();
}

void EditorSurface::ReadPage() {
  const TDocItem* document = Document();
  if (!canvas_ || !document || page_ < 1) return;
  rights_ = EditRights::Of(*document);
  edited_ = ReadEditedPage(*document, page_, (*workspace_.settings).extraction);
  if (edited_) {
    // What the content does not place can still be selected and inspected; its block cannot be changed.
    for (PageObject& object : edited_->objects.Objects()) {
      if (object.id.empty()) object.id = ObjectIdentifier(object);
    }
  }
  Relayout();
  // The selection follows its objects by identifier; those that went away leave it.
  std::vector<std::string> kept = selection_;
  for (auto& [id, item] : blocks_) canvas_->Remove(item);
  blocks_.clear();
  selection_.clear();
  std::map<std::string, std::string> followed;
  if (edited_) {
    for (const std::string& id : kept) {
      const std::optional<int> at = FindFollowing(edited_->objects, id);
      if (!at) continue;
      const PageObject& object = edited_->objects.Objects()[static_cast<std::size_t>(*at)];
      // A retyped line has a new title, and so a new identifier: typing goes on into it.
      if (id == typed_id_) typed_id_ = object.id;
      if (id == chosen_segment_) chosen_segment_ = object.id;
      AddBlock(object);
      followed[id] = object.id;
    }
  }
  FollowGroups(followed);
  UpdateRestrictions();
}

QTransform EditorSurface::PageToScene() const {
  if (!view_ || page_ < 1 || page_ > view_->PageCount()) return {};
  const PageTransform transform = view_->TransformOf(page_ - 1);
  const QPointF origin = transform.ToImage(TPointEx{0, 0});
  const QPointF ex = transform.ToImage(TPointEx{1, 0}) - origin;
  const QPointF ey = transform.ToImage(TPointEx{0, 1}) - origin;
  const double zoom = std::hypot(ex.x(), ex.y());
  if (!(zoom > 0)) return {};
  const QPointF corner = view_->ItemRect(page_ - 1).topLeft();
  return QTransform(ex.x(), ex.y(), ey.x(), ey.y(), origin.x(), origin.y()) *
         QTransform::fromTranslate(-corner.x(), -corner.y()) * QTransform::fromScale(1 / zoom, 1 / zoom);
}

void EditorSurface::Relayout() {
  if (!canvas_ || !view_ || page_ < 1 || page_ > view_->PageCount()) return;
  const QRectF item = view_->ItemRect(page_ - 1);
  const QRect visible = item.toAlignedRect().intersected(view_->viewport()->rect());
  const PageTransform transform = view_->TransformOf(page_ - 1);
  const QPointF ex = transform.ToImage(TPointEx{1, 0}) - transform.ToImage(TPointEx{0, 0});
  const double zoom = std::hypot(ex.x(), ex.y());
  if (visible.isEmpty() || !(zoom > 0)) {
    canvas_->hide();
    return;
  }
  // The rulers stand in the margins above and left of the page, over the view's background where there is room.
  const Unit unit = (*workspace_.settings).ui.measures;
  const EditorSettings& assistance = (*workspace_.settings).editor;
  const double points_per_unit = 1 / PointsToUserUnit(1, unit);
  canvas_->SetRulers(assistance.show_rulers, points_per_unit);
  // The grid's size is in the user's unit; it shows and snaps together.
  canvas_->SetGrid(QSizeF(assistance.grid_size_x, assistance.grid_size_y) * points_per_unit, assistance.active_grid,
                   assistance.active_grid);
  const int m = canvas_->RulerSize();
  const QRect outer = visible.adjusted(-m, -m, 0, 0).intersected(view_->viewport()->rect());
  const QRect inner = outer.adjusted(m, m, 0, 0);
  if (inner.isEmpty()) {
    canvas_->hide();
    return;
  }
  canvas_->setGeometry(outer);
  canvas_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  canvas_->setTransform(QTransform::fromScale(zoom, zoom));
  const QPointF from = (QPointF(inner.topLeft()) - item.topLeft()) / zoom;
  canvas_->setSceneRect(QRectF(from, QSizeF(inner.width() / zoom, inner.height() / zoom)));
  canvas_->show();
  canvas_->RefreshRulers();
  emit Laid();
  // Blocks follow the page when the zoom, the layout or the orientation changed.
  if (!edited_) return;
  const QTransform to_scene = PageToScene();
  for (auto& [id, item_block] : blocks_) {
    const std::optional<int> at = edited_->objects.FindById(id);
    if (!at) continue;
    const PageObject& object = edited_->objects.Objects()[static_cast<std::size_t>(*at)];
    if (auto* box = dynamic_cast<BoxBlock*>(item_block)) {
      box->SetFrame(FrameOfCorners(object.corners, to_scene));
    } else if (auto* points = dynamic_cast<PointBlock*>(item_block)) {
      std::vector<QPointF> p = SegmentPoints(edited_->tree, object.content_node);
      for (QPointF& point : p) point = to_scene.map(point);
      points->SetPoints(std::move(p));
    }
  }
}

void EditorSurface::StartTyping() {
  if (!typing_ || !edited_ || selection_.size() != 1) return;
  if (typed_id_ == selection_.front()) return;
  const std::optional<int> at = edited_->objects.FindById(selection_.front());
  if (!at) return;
  typing_timer_.stop();
  typed_id_ = selection_.front();
  typed_applied_ = edited_->objects.Objects()[static_cast<std::size_t>(*at)].title;
  {
    const QSignalBlocker quiet(typing_);
    typing_->setText(typed_applied_);
    typing_->setCursorPosition(static_cast<int>(typed_applied_.size()));
  }
  typing_->setFocus();
}

void EditorSurface::StopTyping() {
  typing_timer_.stop();
  typed_id_.clear();
  if (typing_) {
    const QSignalBlocker quiet(typing_);
    typing_->clear();
  }
  if (canvas_ && typing_ && typing_->hasFocus()) canvas_->setFocus();
}

void EditorSurface::Refused(const QString& message) { workspace_.prompts.Tell(Severity::kWarning, message); }

}  // namespace veldomark::app
