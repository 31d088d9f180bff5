#include "app/editor/tools/text_insert_tool.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyleHints>
#include <algorithm>

#include "app/editing/writers/preview_font.h"
#include "app/editor/editor_surface.h"
#include "app/ui/diagram/box_block.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

/// The caret blinks at the desktop's pace; a pace of 0 or less keeps it shown.
int BlinkInterval() { return QGuiApplication::styleHints()->cursorFlashTime() / 2; }

/// The tallest page there is, in points: what a text laid out on it does not show does not fit any box.
constexpr double kTallestPage = 14400;
/// Room beside the widest word and below the last line of a box grown to fit its text, in points.
constexpr double kRoomBeside = 4;
constexpr double kRoomBelow = 4;

/// Lays `text` out on the one page, `size` points large, of a document of its own, as the page will get it; `look`
/// takes the identifier of its font there.
void LayOut(TZaltoPDF& scratch, int code, QSizeF size, const QString& text, AppearanceSettings& look) {
  scratch.NewDocument();
  scratch.SetPageDimensions(size.width(), size.height());
  // The document's fonts are not the scratch document's: the chosen one is added to it by name.
  look.font_id = AddPreviewFont(scratch, look.font_name);
  InsertRequest request{.code = code, .page = 1};
  request.geometry.first_corner = {0, size.height()};
  request.geometry.width = size.width();
  request.geometry.height = size.height();
  request.text = text;
  if (!text.isEmpty()) CreateText(scratch, request, look);
}

std::size_t Letters(std::u16string_view text) {
  return static_cast<std::size_t>(std::ranges::count_if(text, [](char16_t c) { return !QChar::isSpace(c); }));
}

std::size_t Letters(const std::vector<ExtractedLine>& lines) {
  std::size_t count = 0;
  for (const ExtractedLine& line : lines) count += Letters(line.text);
  return count;
}

/// The size of a box that shows all of `text`: wide enough for its widest word, high enough for its last line; `size`
/// when it shows it already.
QSizeF Fitting(int code, QSizeF size, const QString& text, const AppearanceSettings& settings) {
  const std::u16string typed = text.toStdU16String();
  AppearanceSettings look = settings;
  {
    TZaltoPDF scratch;
    LayOut(scratch, code, size, text, look);
    if (Letters(ReadTextLines(scratch, size.height())) >= Letters(typed)) return size;
    scratch.SetTextSize(look.text_size > 0 ? look.text_size : 10);
    for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
      const double width = scratch.GetTextWidth(word.toStdU16String()) * std::max(1.0, look.horizontal_scale / 100);
      size.setWidth(std::max(size.width(), width + kRoomBeside));
    }
  }
  TZaltoPDF tall;
  LayOut(tall, code, QSizeF(size.width(), kTallestPage), text, look);
  double bottom = 0;
  for (const ExtractedLine& line : ReadTextLines(tall, kTallestPage)) bottom = std::max(bottom, line.area.bottom());
  size.setHeight(std::max(size.height(), bottom + kRoomBelow));
  return size;
}

constexpr InsertCode kCodes[] = {
    {insert_code::kText, "InsertText", Msg("Texte"), Icon("text"), 139, 120, 120},
};

}  // namespace

const InsertToolDescription& TextInsertTool::Description() {
  static const InsertToolDescription kTool{
      .codes = kCodes, .kind = InsertKind::kText, .right = InsertRight::kChange, .reason = Msg("Ajout de texte")};
  return kTool;
}

InsertOutcome TextInsertTool::Create(TZaltoPDF& engine, const InsertRequest& request,
                                     const AppearanceSettings& appearance) const {
  return CreateText(engine, request, appearance);
}

TextInsertTool::TextInsertTool(EditorSurface& surface, EditorTool& selecting) : InsertTool(surface, selecting) {
  QObject::connect(&caret_timer_, &QTimer::timeout, [this] { Blink(); });
  layout_timer_.setSingleShot(true);
  layout_timer_.setInterval(EditorSurface::kTypingPauseMs);
  QObject::connect(&layout_timer_, &QTimer::timeout, [this] { ShowText(); });
}

QString TextInsertTool::Text() const {
  return typing_ && surface_.TypingInput() ? surface_.TypingInput()->text() : QString();
}

bool TextInsertTool::Arming() {
  // As the palette does when it opens for a new text: a text is filled, not outlined.
  if (AppearanceModel* appearance = surface_.Appearance())
    appearance->Change([](AppearanceSettings& look) { look.fill = FillMode::kFill; });
  return true;
}

void TextInsertTool::Drawn(TDocItem& /*document*/) {
  typing_ = true;
  if (QLineEdit* input = surface_.TypingInput()) {
    input->clear();
    input->setFocus();
  }
  // An empty text shows its caret at once.
  ShowText();
}

void TextInsertTool::Fill(InsertRequest& request) const { request.text = Text(); }

void TextInsertTool::Ended() {
  typing_ = false;
  caret_timer_.stop();
  layout_timer_.stop();
}

void TextInsertTool::ShowLook() {
  if (typing_) ShowText();
}

void TextInsertTool::ShowText() {
  auto* box = dynamic_cast<BoxBlock*>(block_);
  QLineEdit* input = surface_.TypingInput();
  if (!box || !input) return;
  // Laid out on a page of its own, in a document of its own, that no view, count or snapshot sees.
  QSizeF size = box->Frame().rect.size();
  if (size.width() < 1 || size.height() < 1) return;
  const QString text = input->text();
  // The box grows with what is typed, so that every word of it is written.
  if (const QSizeF fitting = Fitting(Code(), size, text, surface_.Look()); fitting != size) {
    BoxFrame frame = box->Frame();
    frame.rect.setSize(fitting);
    box->SetFrame(frame);
    size = fitting;
    surface_.InsertionUpdated();
  }
  TZaltoPDF scratch;
  AppearanceSettings look = surface_.Look();
  LayOut(scratch, Code(), size, text, look);
  const double scale = surface_.Canvas() ? std::max(1.0, surface_.Canvas()->transform().m11()) : 1.0;
  const std::string png = scratch.RenderPageToString(72 * scale, 1, 5);
  text_picture_ = QImage::fromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()))
                      .convertToFormat(QImage::Format_ARGB32);
  const std::u16string typed = text.toStdU16String();
  layout_ = AlignLines(typed, ReadTextLines(scratch, size.height()));
  // Widths are measured with what the text was drawn with: its font, size, spacing and scale.
  scratch.SetTextSize(look.text_size > 0 ? look.text_size : 10);
  MeasureLines(layout_, typed, [&scratch](std::u16string_view part) { return scratch.GetTextWidth(part); });
  empty_caret_ = {look.alignment, size.width(), scratch.GetTextHeight()};
  scale_ = scale;
  box->SetOpaquePicture(false);
  ShowCaret();
}

void TextInsertTool::ShowCaret() {
  auto* box = dynamic_cast<BoxBlock*>(block_);
  QLineEdit* input = surface_.TypingInput();
  if (!box || !input || text_picture_.isNull()) return;
  const bool selected = input->hasSelectedText();
  const int start = selected ? input->selectionStart() : input->cursorPosition();
  const int length = selected ? static_cast<int>(input->selectedText().size()) : 0;
  caret_picture_ = text_picture_;
  const CaretSpot from = CaretSpotOf(layout_, start);
  const std::optional<CaretSpot> to = length > 0 ? std::optional(CaretSpotOf(layout_, start + length)) : std::nullopt;
  DrawTextCursor(caret_picture_, layout_, from, to, scale_, empty_caret_);
  caret_shown_ = true;
  box->SetPicture(caret_picture_);
  // A selection shows steadily; a caret blinks.
  const int interval = BlinkInterval();
  if (length == 0 && interval > 0)
    caret_timer_.start(interval);
  else
    caret_timer_.stop();
}

void TextInsertTool::Blink() {
  auto* box = dynamic_cast<BoxBlock*>(block_);
  if (!box || !typing_) {
    caret_timer_.stop();
    return;
  }
  caret_shown_ = !caret_shown_;
  box->SetPicture(caret_shown_ ? caret_picture_ : text_picture_);
}

void TextInsertTool::CaretMoved() {
  // The caret follows the keys that move it and the selection, over the text laid out last.
  if (typing_ && !layout_timer_.isActive()) ShowCaret();
}

void TextInsertTool::CatchUp() {
  if (!layout_timer_.isActive()) return;
  layout_timer_.stop();
  ShowText();
}

std::optional<int> TextInsertTool::PositionAt(QPointF scene) const {
  const auto* box = dynamic_cast<const BoxBlock*>(block_);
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
  return app::PositionAt(layout_, local);
}

void TextInsertTool::Press(const DiagramPress& press) {
  QLineEdit* input = surface_.TypingInput();
  text_press_ = false;
  if (!typing_ || !input) return;
  // A press on the text's lines places its caret, and a drag from there selects.
  if (press.button == Qt::LeftButton && press.handle < 0 && press.item == block_ && surface_.Canvas()) {
    // The lines that the press finds are those of the text as typed so far.
    CatchUp();
    if (const std::optional<int> at = PositionAt(press.scene)) {
      surface_.Canvas()->BeginTextDrag();
      anchor_ = *at;
      text_press_ = true;
      input->setCursorPosition(*at);
    }
  }
  input->setFocus();
}

void TextInsertTool::Release(const DiagramRelease& release) {
  if (std::exchange(text_press_, false)) return;
  InsertTool::Release(release);
}

void TextInsertTool::TextDragged(QPointF scene) {
  QLineEdit* input = surface_.TypingInput();
  if (!typing_ || !input) return;
  // Off the lines the selection keeps what it had.
  if (const std::optional<int> at = PositionAt(scene)) input->setSelection(anchor_, *at - anchor_);
}

bool TextInsertTool::Key(const QKeyEvent& key, bool in_input) {
  if (InsertTool::Key(key, in_input)) return true;
  QLineEdit* input = surface_.TypingInput();
  const bool home = key.key() == Qt::Key_Home, end = key.key() == Qt::Key_End;
  if (!in_input || !typing_ || !input || (!home && !end) || (key.modifiers() & Qt::ControlModifier)) return false;
  // Home and End keep to the laid-out line of the caret, which the input alone does not know.
  CatchUp();
  const int at = input->cursorPosition();
  const int to = home ? LineStartOf(layout_, at) : LineEndOf(layout_, at);
  const bool mark = key.modifiers() & Qt::ShiftModifier;
  if (to > at)
    input->cursorForward(mark, to - at);
  else
    input->cursorBackward(mark, at - to);
  ShowCaret();
  return true;
}

Qt::CursorShape TextInsertTool::CursorAt(DiagramItem* item, QPointF scene, QPoint pixel) const {
  if (typing_ && item == block_ && surface_.Canvas() && surface_.Canvas()->HandleAt(*item, pixel) < 0 &&
      PositionAt(scene))
    return Qt::IBeamCursor;
  return InsertTool::CursorAt(item, scene, pixel);
}

}  // namespace veldomark::app
