// How the object being inserted shows before it is written: a new text laid out in its own font with its caret, a
// shape in the appearance's colours. Nothing here touches the document.
#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyleHints>

#include "app/editing/dash_text.h"
#include "app/editing/insert_codes.h"
#include "app/editing/preview_font.h"
#include "app/editor/editor_surface.h"
#include "app/model/util/text.h"
#include "app/ui/diagram/box_block.h"
#include "app/ui/diagram/point_block.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

/// The caret blinks at the desktop's pace; a pace of 0 or less keeps it shown.
int BlinkInterval() { return QGuiApplication::styleHints()->cursorFlashTime() / 2; }

}  // namespace

void EditorSurface::ShowNewTextPreview() {
  auto* box = dynamic_cast<BoxBlock*>(new_block_);
  if (!box || !typing_) return;
  // Laid out on a page of its own, in a document of its own, that no view, count or snapshot sees.
  const QSizeF size = box->Frame().rect.size();
  if (size.width() < 1 || size.height() < 1) return;
  TZaltoPDF scratch;
  scratch.NewDocument();
  scratch.SetPageDimensions(size.width(), size.height());
  AppearanceSettings look = Look();
  // The document's fonts are not the scratch document's: the chosen one is added to it by name.
  look.font_id = AddPreviewFont(scratch, look.font_name);
  InsertRequest request{.code = insert_code::kText, .page = 1};
  request.geometry.first_corner = {0, size.height()};
  request.geometry.width = size.width();
  request.geometry.height = size.height();
  request.text = typing_->text();
  const double scale = canvas_ ? std::max(1.0, canvas_->transform().m11()) : 1.0;
  if (!request.text.isEmpty()) CreateInsertedObject(scratch, request, look);
  const std::string png = scratch.RenderPageToString(72 * scale, 1, 5);
  text_picture_ = QImage::fromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()))
                      .convertToFormat(QImage::Format_ARGB32);
  const std::u16string typed = request.text.toStdU16String();
  new_text_layout_ = AlignLines(typed, ReadTextLines(scratch, size.height()));
  // Widths are measured with what the text was drawn with: its font, size, spacing and scale.
  scratch.SetTextSize(look.text_size > 0 ? look.text_size : 10);
  MeasureLines(new_text_layout_, typed, [&scratch](std::u16string_view part) { return scratch.GetTextWidth(part); });
  empty_caret_ = {look.alignment, size.width(), scratch.GetTextHeight()};
  text_scale_ = scale;
  box->SetOpaquePicture(false);
  ShowNewTextCaret();
}

void EditorSurface::ShowNewTextCaret() {
  auto* box = dynamic_cast<BoxBlock*>(new_block_);
  if (!box || !typing_ || text_picture_.isNull()) return;
  const bool selected = typing_->hasSelectedText();
  const int start = selected ? typing_->selectionStart() : typing_->cursorPosition();
  const int length = selected ? static_cast<int>(typing_->selectedText().size()) : 0;
  caret_picture_ = text_picture_;
  const CaretSpot from = CaretSpotOf(new_text_layout_, start);
  const std::optional<CaretSpot> to =
      length > 0 ? std::optional(CaretSpotOf(new_text_layout_, start + length)) : std::nullopt;
  DrawTextCursor(caret_picture_, new_text_layout_, from, to, text_scale_, empty_caret_);
  caret_shown_ = true;
  box->SetPicture(caret_picture_);
  // A selection shows steadily; a caret blinks.
  const int interval = BlinkInterval();
  if (length == 0 && interval > 0)
    caret_timer_.start(interval);
  else
    caret_timer_.stop();
}

std::optional<int> EditorSurface::NewTextPositionAt(QPointF scene) const {
  const auto* box = dynamic_cast<const BoxBlock*>(new_block_);
  if (!box) return std::nullopt;
  // The block's own frame: turned back about its centre, from its top-left corner.
  const BoxFrame frame = box->Frame();
  const QPointF centre = frame.rect.center();
  const QPointF local = QTransform()
                            .translate(centre.x(), centre.y())
                            .rotate(-frame.angle)
                            .translate(-centre.x(), -centre.y())
                            .map(scene) -
                        frame.rect.topLeft();
  return PositionAt(new_text_layout_, local);
}

bool EditorSurface::PressNewText(const DiagramPress& press) {
  if (!typing_new_text_ || !typing_ || !canvas_ || press.button != Qt::LeftButton || press.handle >= 0 ||
      press.item != new_block_)
    return false;
  // The lines that the press finds are those of the text as typed so far.
  if (new_text_timer_.isActive()) {
    new_text_timer_.stop();
    ShowNewTextPreview();
  }
  const std::optional<int> at = NewTextPositionAt(press.scene);
  if (!at) return false;
  canvas_->BeginTextDrag();
  text_anchor_ = *at;
  typing_->setFocus();
  typing_->setCursorPosition(*at);
  return true;
}

void EditorSurface::DragNewText(QPointF scene) {
  if (!typing_new_text_ || !typing_) return;
  // Off the lines the selection keeps what it had.
  if (const std::optional<int> at = NewTextPositionAt(scene)) typing_->setSelection(text_anchor_, *at - text_anchor_);
}

bool EditorSurface::NewTextKey(const QKeyEvent& key) {
  const bool home = key.key() == Qt::Key_Home, end = key.key() == Qt::Key_End;
  if (!typing_new_text_ || !typing_ || (!home && !end) || (key.modifiers() & Qt::ControlModifier)) return false;
  // Home and End keep to the laid-out line of the caret, which the input alone does not know.
  if (new_text_timer_.isActive()) {
    new_text_timer_.stop();
    ShowNewTextPreview();
  }
  const int at = typing_->cursorPosition();
  const int to = home ? LineStartOf(new_text_layout_, at) : LineEndOf(new_text_layout_, at);
  const bool mark = key.modifiers() & Qt::ShiftModifier;
  if (to > at)
    typing_->cursorForward(mark, to - at);
  else
    typing_->cursorBackward(mark, at - to);
  ShowNewTextCaret();
  return true;
}

void EditorSurface::BlinkCaret() {
  auto* box = dynamic_cast<BoxBlock*>(new_block_);
  if (!box || !typing_new_text_) {
    caret_timer_.stop();
    return;
  }
  caret_shown_ = !caret_shown_;
  box->SetPicture(caret_shown_ ? caret_picture_ : text_picture_);
}

void EditorSurface::ShowNewObjectLook() {
  if (!new_block_ || insert_code_ < 0) return;
  const AppearanceSettings& look = Look();
  if (insert_code_ == insert_code::kText) {
    if (typing_new_text_) ShowNewTextPreview();
    return;
  }
  const std::optional<InsertKind> kind = InsertKindOf(insert_code_);
  if (kind == InsertKind::kBarcode) {
    new_block_->SetTransparency(look.transparency);
    RedrawBarcode(false);
    return;
  }
  if (!kind || *kind == InsertKind::kImage) {
    if (kind == InsertKind::kImage) new_block_->SetTransparency(look.transparency);
    return;
  }
  const auto colour = [](const QColor& c, bool shown) { return shown && c.isValid() ? c : QColor(Qt::transparent); };
  // The border as it will be written: its width in points, rounded, and the dashes of the dashed style.
  QList<qreal> dashes;
  if (look.border_style == BorderStyle::kDashed) {
    if (const std::optional<DashLengths> lengths = ParseDashText(look.dash_title))
      dashes = {std::max<qreal>(1, std::round(lengths->on)), std::max<qreal>(1, std::round(lengths->off))};
  }
  new_block_->SetPenShape(std::max(1.0, std::round(look.border_width)), dashes);
  if (insert_code_ == insert_code::kFreeHand) {
    new_block_->SetColors(colour(look.border_color, true), QColor(Qt::transparent));
    return;
  }
  const bool line = dynamic_cast<PointBlock*>(new_block_) != nullptr;
  const bool border = look.fill == FillMode::kBorder || look.fill == FillMode::kBorderAndFill;
  const bool back = !line && (look.fill == FillMode::kFill || look.fill == FillMode::kBorderAndFill);
  new_block_->SetColors(colour(look.border_color, border), colour(look.background_color, back));
  new_block_->SetTransparency(look.transparency);
}

}  // namespace veldomark::app
