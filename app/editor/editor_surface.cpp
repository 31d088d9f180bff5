#include "app/editor/editor_surface.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThreadPool>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "app/editing/content/page_listing.h"
#include "app/editor/object_facts.h"
#include "app/editor/tools/insert_tool.h"
#include "app/editor/tools/insert_tools.h"
#include "app/editor/tools/select_tool.h"
#include "app/editor/tools/type_tool.h"
#include "app/model/documents/doc_item.h"
#include "app/model/settings/settings_store.h"
#include "app/model/translation.h"
#include "app/model/util/units.h"
#include "app/model/workspace.h"
#include "app/viewer/object_popup.h"
#include "app/viewer/page_view.h"

namespace veldomark::app {
namespace {

/// Below this many objects a page is let go of at once: sooner than another thread would take it.
constexpr std::size_t kPageReleasedAside = 10'000;

/// Lets go of a page read before on another thread: the objects of a page of millions of operators take as long to
/// free as a frame or more, which the window's thread would otherwise wait for after each change.
void ReleaseAside(std::optional<EditedPage> page) {
  if (!page) return;
  // Its segments may have been taken over, and its listing not: that is as long to free.
  const PageObjectListing* listing = page->facts.Listing();
  const std::size_t listed = listing ? listing->paths.size() + listing->texts.size() : 0;
  if (page->objects.Objects().size() < kPageReleasedAside && listed < kPageReleasedAside) return;
  QThreadPool::globalInstance()->start(std::function<void()>(
      [held = std::make_shared<std::optional<EditedPage>>(std::move(page))]() mutable { held.reset(); }));
}

}  // namespace

EditorSurface::EditorSurface(Workspace& workspace, AppearanceModel* appearance)
    : workspace_(workspace),
      appearance_(appearance),
      select_tool_(std::make_unique<SelectTool>(*this)),
      type_tool_(std::make_unique<TypeTool>(*this)) {
  for (const InsertToolEntry& entry : InsertToolEntries()) insert_tools_.push_back(entry.make(*this, *select_tool_));
  active_ = select_tool_.get();
  if (appearance_) {
    connect(appearance_, &AppearanceModel::Changed, this, [this] {
      if (InsertTool* insertion = Insertion()) insertion->ShowLook();
    });
  }
}

EditorSurface::~EditorSurface() { delete canvas_; }

bool EditorSurface::FillField(const std::string& id) {
  TDocItem* document = Document();
  if (!document || !edited_) return false;
  const std::optional<int> at = edited_->objects.FindById(id);
  if (!at) return false;
  const PageObject& object = edited_->objects.Objects()[static_cast<std::size_t>(*at)];
  using enum ObjectSubType;
  if (object.kind != ObjectKind::kField || object.sub_type == kCheckBox || object.sub_type == kRadioButton ||
      object.sub_type == kPushButton || object.sub_type == kSignature) {
    return false;
  }
  if (!field_popup_) field_popup_ = std::make_unique<ObjectPopup>(workspace_, nullptr);
  field_popup_->ShowObject(*document, {ObjectRef::Kind::kField, object.index, page_, SubTypeText(object)},
                           QCursor::pos());
  return true;
}

TDocItem* EditorSurface::Document() const { return workspace_.documents.Find(document_); }

const AppearanceSettings& EditorSurface::Look() const {
  static const AppearanceSettings kDefaults;
  return appearance_ ? appearance_->Settings() : kDefaults;
}

void EditorSurface::Attach(PageView& view) {
  view_ = &view;
  document_ = view.Document().Id();
  canvas_ = new DiagramView(view.viewport());
  typing_ = new QLineEdit(canvas_);
  typing_->setFixedSize(0, 0);
  typing_->setAttribute(Qt::WA_InputMethodEnabled);
  typing_->installEventFilter(this);
  connect(typing_, &QLineEdit::textEdited, this, [this] { active_->Typed(); });
  connect(typing_, &QLineEdit::cursorPositionChanged, this, [this] { active_->CaretMoved(); });
  connect(typing_, &QLineEdit::selectionChanged, this, [this] { active_->CaretMoved(); });
  ConnectCanvas();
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
      active_->Abandon();
      ReadPage();
    }));
    // Positions count from the corner of the box that the view shows: another box, and they count anew.
    view_connections_.push_back(
        connect(document, &TDocItem::RenderingChanged, this, [this](const RenderChoice& before) {
          if (TDocItem* shown = Document(); shown && before.box != shown->Rendering().box) ReadPage();
        }));
  }
  canvas_->show();
  ShowPage(view.Page());
  // An object that the view shows marked, from a list or a search, becomes the selection.
  for (const MarkedArea& area : view.Highlight().Areas()) {
    if (area.index + 1 == page_) selection_.SelectMarked(area.corners);
  }
}

void EditorSurface::ConnectCanvas() {
  connect(canvas_, &DiagramView::Pressed, this, [this](const DiagramPress& press) { active_->Press(press); });
  connect(canvas_, &DiagramView::Released, this, [this](const DiagramRelease& release) { active_->Release(release); });
  connect(canvas_, &DiagramView::Resizing, this,
          [this](DiagramItem* item, int handle) { active_->Resizing(item, handle); });
  connect(canvas_, &DiagramView::AfterMove, this, [this] { active_->AfterMove(); });
  connect(canvas_, &DiagramView::AfterResize, this,
          [this](DiagramItem* item, int handle) { active_->AfterResize(item, handle); });
  connect(canvas_, &DiagramView::KeyMoved, this, [this] { active_->KeyMoved(); });
  connect(canvas_, &DiagramView::DeleteRequested, this, [this] { active_->Delete(); });
  connect(canvas_, &DiagramView::EscapePressed, this, [this] { active_->Escape(); });
  connect(canvas_, &DiagramView::Inserted, this, [this](DiagramItem* item) { active_->Inserted(*item); });
  connect(canvas_, &DiagramView::AfterInserted, this,
          [this](DiagramItem* item, bool by_click) { active_->AfterInserted(*item, by_click); });
  connect(canvas_, &DiagramView::TextDragged, this, [this](QPointF scene) { active_->TextDragged(scene); });
  connect(canvas_, &DiagramView::Hovered, this, [this](DiagramItem* item, QPointF scene, QPoint pixel) {
    if (canvas_ && canvas_->CurrentGesture() == Gesture::kIdle)
      canvas_->viewport()->setCursor(active_->CursorAt(item, scene, pixel));
  });
  canvas_->viewport()->installEventFilter(this);
  canvas_->installEventFilter(this);
}

void EditorSurface::Detach(PageView& /*view*/) {
  // Leaving the mode abandons a pending insertion, with what it wrote, and keeps nothing half written: pending keys,
  // spacing and typing are dropped with the canvas.
  CancelInsert();
  if (field_popup_) field_popup_->CloseObjectForm();
  type_tool_->Stop(false);
  select_tool_->Abandon();
  type_tool_->Abandon();
  commands_.Drop();
  UseTool(*select_tool_);
  for (const auto& connection : view_connections_) disconnect(connection);
  view_connections_.clear();
  selection_.Forget();
  read_ahead_.Drop();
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

bool EditorSurface::eventFilter(QObject* watched, QEvent* event) {
  const bool in_input = watched == typing_;
  if (event->type() == QEvent::ShortcutOverride && in_input && !Insertion()) {
    // Undo and redo are the document's while a line is typed into: what was typed reaches the page first. A new
    // text, not yet written, keeps its own.
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
        (key->key() == Qt::Key_Y && key->modifiers() == Qt::ControlModifier)) {
      type_tool_->Flush();
      return true;
    }
  }
  if (event->type() == QEvent::ShortcutOverride && canvas_ && watched == canvas_) {
    // The object clipboard's keys are the canvas's: the window's commands for pages take the same ones.
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Paste)) {
      event->accept();
      return true;
    }
  }
  if (event->type() == QEvent::KeyPress && canvas_ && (in_input || watched == canvas_)) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (active_->Key(*key, in_input)) return true;
    // Ctrl with an arrow moves the blocks and Escape drops them, also while a text is typed into.
    const bool arrow = key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || key->key() == Qt::Key_Up ||
                       key->key() == Qt::Key_Down;
    if (in_input && ((arrow && (key->modifiers() & Qt::ControlModifier)) || key->key() == Qt::Key_Escape)) {
      QCoreApplication::sendEvent(canvas_, event);
      return true;
    }
  }
  // The page view still follows the pointer over the canvas: the status bar, the magnifier and the current page.
  if (event->type() == QEvent::MouseMove && view_ && canvas_ && watched == canvas_->viewport()) {
    const auto* move = static_cast<QMouseEvent*>(event);
    const QPointF at = move->position() + QPointF(canvas_->viewport()->mapTo(view_->viewport(), QPoint(0, 0)));
    QMouseEvent forwarded(QEvent::MouseMove, at, view_->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                          move->modifiers());
    QCoreApplication::sendEvent(view_->viewport(), &forwarded);
  }
  return QObject::eventFilter(watched, event);
}

void EditorSurface::UseTool(EditorTool& tool) {
  if (active_ != &tool) {
    EditorTool* left = std::exchange(active_, &tool);
    left->Deactivate();
  }
  active_->Activate();
}

EditorTool& EditorSurface::SelectingTool() {
  if (selection_.TypingTarget().empty()) return *select_tool_;
  return *type_tool_;
}

void EditorSurface::SelectionUpdated() {
  if (!Insertion()) UseTool(SelectingTool());
  ReadAheadForWrite();
  emit SelectionChanged();
}

void EditorSurface::StopTyping() { type_tool_->Stop(true); }

std::optional<std::vector<LineText::Selected>> EditorSurface::SelectedCharacters() {
  if (type_tool_->Pending()) {
    type_tool_->Flush();
    ReadPage();
  }
  return type_tool_->SelectedCharacters();
}

void EditorSurface::ShowPage(int page) {
  if (!canvas_) return;
  canvas_->AbandonGesture();
  if (page != page_) {
    selection_.ClearSelection();
    CancelInsert();
    page_ = page;
  }
  ReadPage();
}

void EditorSurface::ReadPage() {
  const TDocItem* document = Document();
  if (!canvas_ || !document || page_ < 1) return;
  rights_ = EditRights::Of(*document);
  try {
    std::optional<EditedPage> read;
    {
      // What an edit left of the page as it was read is taken over rather than gone through again; the engine makes
      // sure that it is the same. The page shown lets its listing go, for the reading to move from it where nothing
      // else holds it, and is then let go aside.
      auto [before, segments] = HandOver(edited_);
      const bool shown_with = before != nullptr;
      const ChangeHistory::StatePtr state = document->History().StateOf(document->History().CurrentIndex());
      const std::uint64_t reading = ++readings_;
      read = read_page_
                 ? read_page_(*document, page_, std::move(before), segments)
                 : ReadEditedPage(*document, page_, (*workspace_.settings).extraction, std::move(before), segments);
      const bool same = edited_ && shown_with && readings_ == reading;  // Not read again meanwhile.
      if (read) CompleteSegments(*read, same ? &*edited_ : nullptr);
      // Where the reading went through only what changed since the page read before, it says where the drawing
      // can differ; the views keep the rest of what they drew.
      const PageObjectListing* listing = read ? read->facts.Listing() : nullptr;
      if (tell_unchanged_ && same && edited_page_ == page_ && edited_state_ && state && edited_state_ != state &&
          listing && listing->changed_area)
        tell_unchanged_(*document, page_, edited_state_, state, *listing->changed_area);
      edited_state_ = read ? state : nullptr;
      edited_page_ = page_;
    }
    ReleaseAside(std::exchange(edited_, std::move(read)));
  } catch (const std::bad_alloc&) {
    // The page is too large for the memory left: nothing of it is edited, and the document stays as it was.
    edited_.reset();
    workspace_.prompts.Tell(
        Severity::kError, Tr("La mémoire manque pour lire les objets de la page %d du document \"%s\".", qint64{page_},
                             document->Title()));
  }
  read_ahead_.Drop();
  if (edited_) {
    // What the content does not place can still be selected and inspected; its block cannot be changed.
    for (PageObject& object : edited_->objects.Objects()) {
      if (object.id.empty()) object.id = ObjectIdentifier(object);
    }
  }
  // The blocks follow the objects into the new reading before they are laid out: laid out first, they would look up
  // the identifiers that the edit changed, in vain.
  std::map<std::string, std::string> followed = selection_.FollowPage();
  Relayout();
  type_tool_->Follow(followed);
  selection_.Update();
  ReadAheadForWrite();
}

void EditorSurface::ReadAheadForWrite() {
  // The content that a write changes is read aside once something is selected, while the user chooses what to do
  // with it, so that the write does not wait for it on a long page.
  const TDocItem* document = Document();
  if (!canvas_ || !document || !edited_ || selection_.Ids().empty()) return;
  const std::vector<PageObject>& objects = edited_->objects.Objects();
  if (ListedInPart(objects) ||
      std::ranges::none_of(objects, [](const PageObject& o) { return o.Bound() && o.stream_object == 0; }))
    return;
  // Only as far as a write to the selection, and to the lines of its texts, needs.
  const PageObjectListing* listing = edited_->facts.Listing();
  std::vector<PageObject> written;
  for (const std::string& id : selection_.Ids()) {
    const std::optional<int> at = edited_->objects.FindById(id);
    if (!at) continue;
    const PageObject& object = objects[static_cast<std::size_t>(*at)];
    if (object.kind != ObjectKind::kText || !listing) {
      written.push_back(object);
      continue;
    }
    const LineText line = LineText::Of(objects, *listing, *at);
    for (const LineText::Part& part : line.Parts()) written.push_back(objects[static_cast<std::size_t>(part.object)]);
  }
  const std::size_t through = StretchThrough(written, listing);
  if (!read_ahead_.Reaches(through)) read_ahead_.Start(*document, page_, through);
}

int EditorSurface::PageAngle() const {
  if (!view_ || page_ < 1 || page_ > view_->PageCount()) return 0;
  return 90 * view_->TransformOf(page_ - 1).QuarterTurns();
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
  selection_.Relayout();
}

void EditorSurface::Refused(const QString& message) { workspace_.prompts.Tell(Severity::kWarning, message); }

void EditorSurface::Told(const QString& notice) {
  if (!notice.isEmpty()) emit Noticed(notice);
}

}  // namespace veldomark::app
