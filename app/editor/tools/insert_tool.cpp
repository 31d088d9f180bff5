#include "app/editor/tools/insert_tool.h"

#include <QKeyEvent>
#include <cmath>

#include "app/editing/editor_context.h"
#include "app/editing/properties/dash_text.h"
#include "app/editor/editor_surface.h"
#include "app/editor/insert_geometry.h"
#include "app/model/commands/document_edit.h"
#include "app/model/documents/doc_item.h"
#include "app/model/translation.h"
#include "app/model/util/system.h"
#include "app/model/workspace.h"
#include "app/ui/diagram/box_block.h"
#include "app/ui/diagram/point_block.h"
#include "app/viewer/page_view.h"

namespace veldomark::app {
bool InsertTool::Start(int code) {
  DiagramView* canvas = surface_.Canvas();
  const std::optional<InsertCodeOfTool> found = FindInsertCode(code);
  if (!canvas || !found) return false;
  code_ = found->code;
  tool_ = found->tool;
  if (!Arming()) return false;
  armed_ = true;
  surface_.Selected().ClearSelection();
  canvas->StartInsert([this, code](const QRectF& drawn) { return MakeBlock(code, drawn); });
  surface_.InsertionUpdated();
  return true;
}

void InsertTool::Press(const DiagramPress& /*press*/) {
  if (DiagramView* canvas = surface_.Canvas()) canvas->setFocus();
}

void InsertTool::Inserted(DiagramItem& item) {
  surface_.Selected().ClearSelection();
  if (block_ && surface_.Canvas()) surface_.Canvas()->Remove(std::exchange(block_, nullptr));
  item.SetName(QStringLiteral("PageNewObject"));
  block_ = &item;
}

void InsertTool::AfterInserted(DiagramItem& item, bool by_click) {
  FinishInsertBlock(item, LookOf(code_), by_click, surface_.PageAngle());
  clicked_ = by_click;
  if (PageView* view = surface_.View()) item.SetColors(view->Look().highlight_frame, view->Look().highlight_fill);
  item.SetChosen(true);
  TDocItem* document = surface_.Document();
  if (!document || &item != block_) return;
  surface_.Canvas()->CancelInsert();
  surface_.InsertionUpdated();
  if (WrittenWhenDrawn()) {
    const InsertOutcome outcome = Write(*document);
    written_box_ = block_->SceneBox();
    surface_.Canvas()->Remove(std::exchange(block_, nullptr));
    if (!outcome.written) {
      surface_.Refused(outcome.message.isEmpty() ? Tr("L'objet n'a pas pu être ajouté à la page.") : outcome.message);
      End(false);
      return;
    }
    surface_.Told(outcome.message);
    written_index_ = outcome.object_index;
    // No snapshot holds it until the insertion is confirmed.
    surface_.Work().engine.SetRecoverable(*document, false);
    document->NotifyChanged(DocumentChange::OfPages({surface_.Page()}));
    WrittenAt(*document, written_index_);
    return;
  }
  Drawn(*document);
  // The tool may have ended, or started again, while it asked the user.
  if (armed_ && block_ == &item) ShowLook();
}

void InsertTool::AfterResize(DiagramItem* item, int handle) {
  // The block of the new object is drawn again at the size given to it.
  if (item && item == block_ && handle != kRotationHandle) Resized();
}

void InsertTool::Release(const DiagramRelease& release) {
  // Selecting again ends an insertion whose field or annotation is written: it stays, recorded.
  if (!Written() || release.ended_edit) return;
  End(true);
  selecting_.Release(release);
}

bool InsertTool::Key(const QKeyEvent& key, bool /*in_input*/) {
  // Return writes the object being inserted; with Shift, another may be drawn after it.
  if ((key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) || (!block_ && !Written())) return false;
  Confirm(key.modifiers() & Qt::ShiftModifier);
  return true;
}

Qt::CursorShape InsertTool::CursorAt(DiagramItem* item, QPointF /*scene*/, QPoint pixel) const {
  if (item && item == block_ && item->Chosen() && surface_.Canvas())
    return HandleCursor(*surface_.Canvas(), *item, pixel);
  return Qt::CrossCursor;
}

void InsertTool::KeepRatio(bool keep) {
  if (!block_) return;
  BlockRestrictions restrictions = block_->Restrictions();
  restrictions.keep_ratio = keep;
  block_->SetRestrictions(restrictions);
}

void InsertTool::ShowLook() {
  if (!block_) return;
  const AppearanceSettings& look = surface_.Look();
  const auto colour = [](const QColor& c, bool shown) { return shown && c.isValid() ? c : QColor(Qt::transparent); };
  // The border as it will be written: its width in points, rounded, and the dashes of the dashed style.
  QList<qreal> dashes;
  if (look.border_style == BorderStyle::kDashed) {
    if (const std::optional<DashLengths> lengths = ParseDashText(look.dash_title))
      dashes = {std::max<qreal>(1, std::round(lengths->on)), std::max<qreal>(1, std::round(lengths->off))};
  }
  block_->SetPenShape(std::max(1.0, std::round(look.border_width)), dashes);
  const bool line = dynamic_cast<PointBlock*>(block_) != nullptr;
  const bool border = look.fill == FillMode::kBorder || look.fill == FillMode::kBorderAndFill;
  const bool back = !line && (look.fill == FillMode::kFill || look.fill == FillMode::kBorderAndFill);
  block_->SetColors(colour(look.border_color, border), colour(look.background_color, back));
  block_->SetTransparency(look.transparency);
}

std::unique_ptr<DiagramItem> InsertTool::MakeBlock(int /*code*/, const QRectF& drawn) const {
  return std::make_unique<BoxBlock>(BoxFrame{drawn, 0});
}

InsertLook InsertTool::LookOf(const InsertCode& code) const {
  InsertLook look{.rotation_step = tool_ ? tool_->rotation_step : 1};
  if (code.click_width > 0) look.click_size = QSizeF(code.click_width, code.click_height);
  return look;
}

InsertOutcome InsertTool::Write(TDocItem& document) {
  if (!surface_.View() || !surface_.Canvas() || !block_) return {};
  InsertRequest request{.code = Code(), .page = surface_.Page()};
  request.geometry = InsertGeometryOf(*block_, surface_.PageToScene().inverted(), surface_.PageAngle());
  request.author = UserName();
  Fill(request);
  EditorContext context(document, surface_.Page());
  if (!context) return {false, -1, Tr("La page n'a pas pu être lue.")};
  return Create(context.Engine(), request, surface_.Look());
}

bool InsertTool::Confirm(bool keep_armed) {
  TDocItem* document = surface_.Document();
  const int code = Code();
  if (!document || !armed_) return false;
  if (Written()) {
    End(true);
    if (keep_armed) surface_.StartInsert(code);
    return true;
  }
  if (!block_) return false;
  Settle();
  if (!Ready()) {
    End(false);
    return false;
  }
  InsertOutcome outcome;
  {
    DocumentEdit frame(surface_.Work(), *document);
    if (!frame) return false;
    outcome = Write(*document);
    if (outcome.written) {
      frame.MarkPageChanged(surface_.Page());
      frame.Finish(tool_->reason.Text());
    }
  }
  End(false);
  if (!outcome.written) {
    surface_.Refused(outcome.message.isEmpty() ? Tr("L'objet n'a pas pu être ajouté à la page.") : outcome.message);
    return false;
  }
  surface_.Told(outcome.message);
  if (keep_armed) surface_.StartInsert(code);
  return true;
}

void InsertTool::End(bool keep) {
  if (!std::exchange(armed_, false)) return;
  const int written = std::exchange(written_index_, -1);
  Ended();
  if (QLineEdit* typing = surface_.TypingInput()) {
    const QSignalBlocker quiet(typing);
    typing->clear();
  }
  if (DiagramView* canvas = surface_.Canvas()) {
    canvas->CancelInsert();
    if (block_) canvas->Remove(std::exchange(block_, nullptr));
  }
  block_ = nullptr;
  surface_.EndInsertion();
  TDocItem* document = surface_.Document();
  if (written <= 0 || !document) return;
  const int page = surface_.Page();
  if (keep) {
    // What is in the page stays a change of its own, with its snapshot and its modified mark.
    DocumentEdit frame(surface_.Work(), *document);
    if (!frame) return;
    frame.MarkPageChanged(page);
    frame.Finish(tool_->reason.Text());
    return;
  }
  // The current snapshot was taken before the object was written: going back to it leaves nothing of the object,
  // neither its dictionaries nor what it added to the page, for a later save to carry.
  Workspace& workspace = surface_.Work();
  if (workspace.engine.LoadSnapshot(*document, document->History().CurrentIndex()) != 0) {
    EditorContext context(*document, page);
    if (!context) return;
    Remove(context.Engine(), written);
    // The page shows what the snapshot holds again.
    workspace.engine.SetRecoverable(*document, true);
  }
  document->NotifyChanged(DocumentChange::OfPages({page}));
}

}  // namespace veldomark::app
