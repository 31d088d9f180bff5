// Showing text.
#include <utility>

#include "engine/core/objects.h"
#include "engine/fonts/font_collection.h"
#include "engine/fonts/type3_rasterizer.h"
#include "engine/render/interpreter/content_listener.h"
#include "engine/render/interpreter/operators.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

// Turns the operands of text-showing operators into glyphs on the page and moves the text matrix
// along by what was shown. ShowText decodes the tokens into elements, and DrawText walks them with
// a GlyphWalker, which works out each glyph's device matrix. Type 3 glyphs run as nested content;
// other fonts add outlines to the canvas's path, which PaintGlyphs then paints at once. Clipping
// modes gather glyphs between BeginText and EndText, with has_text_clip recording that there is
// something to apply.
constexpr double kGlyphUnit = 1000;
constexpr std::string_view kBackEndProbe = "(%%HalvikRenderOutputTest%%)";  // Shows which back-end drew the page.
constexpr std::string_view kUtf16Mark = "\xFE\xFF";

/// What a text rendering mode does.
struct TextMode {
  // Modes 0 to 3 fill, stroke, do both and do neither; 4 to 7 repeat them and clip as well. Mode
  // 6, for example, has 6 % 2 == 0 and 6 % 4 == 2, so it fills, strokes and clips.
  explicit TextMode(int mode)
      : painting{.fill = mode % 2 == 0, .stroke = mode % 4 == 1 || mode % 4 == 2}, clips(mode > 3) {}

  PathPainting painting;
  bool clips;
};

// Elements are reused from show to show, so the old adjustment is reset first. A string leaves it
// unset and a number leaves the bytes empty, so the walker either moves the pen or draws codes.
void ReadElement(const ContentRun& run, std::string_view token, TextElement& element) {
  element.adjustment.reset();
  if (token == kBackEndProbe) {
    const bool cairo = run.canvas.Traits().kind == TPDFPinturaModel::kCairo;
    element.bytes = cairo ? "%%Halvik Cairo Renderer%%" : "%%Halvik GDI+ Renderer%%";
  } else if (token[0] == '(') {
    DecodeStringInto(token, element.bytes);
  } else if (token[0] == '<') {
    element.bytes = DecodeHex(token);
  } else {
    element.bytes.clear();
    element.adjustment = ParseDecimalNumber(token);
  }
  // Some producers write a text string where codes belong. In a composite font FE FF is a code like any other.
  if (element.bytes.size() > kUtf16Mark.size() && element.bytes.starts_with(kUtf16Mark) &&
      !run.state.text.font->IsComposite()) {
    // The bytes FE FF 00 41 become the single code 41. A string of the mark alone is left as it
    // is.
    element.bytes = WideToAnsi(Utf16BEToWide(std::string_view(element.bytes).substr(kUtf16Mark.size())));
  }
}

/// Goes through the glyphs of one operator, and keeps the pen in text space without its horizontal scaling.
class GlyphWalker {
 public:
  explicit GlyphWalker(const TPDFGraphicsState& state)
      : text_(state.text), font_(*text_.font), vertical_(font_.IsVertical()) {
    const TPDFType3Rasterizer* type3 = font_.Type3();
    const Matrix font_matrix = type3 ? type3->FontMatrix() : Matrix::Scaling(1 / kGlyphUnit, 1 / kGlyphUnit);
    // In a font of 1000 units to the em, a glyph 500 wide at size 12 advances 500 * 0.012 = 6.
    glyph_to_text_ = font_matrix * Matrix::Scaling(text_.size, text_.size);
    text_to_device_ = Matrix{text_.scaling / 100, 0, 0, 1, 0, text_.rise} * text_.matrix * state.ctm;
  }

  /// Calls `draw` with each code and the matrix from its glyph space to the device.
  template <typename Draw>
  void Walk(std::span<const TextElement> elements, Draw draw) {
    const Matrix at_start = glyph_to_text_ * text_to_device_;
    for (const TextElement& element : elements) {
      // A positive number moves the pen back: 120 at size 12 gives -1.44.
      if (element.adjustment) Advance(-*element.adjustment / kGlyphUnit * text_.size);
      for (std::string_view rest = element.bytes; !rest.empty();) {
        const CharCode code = font_.ReadCode(rest);
        // At least one byte goes each time, so a code of length 0 cannot hold up the loop, and
        // never more than remain.
        rest.remove_prefix(std::clamp<size_t>(code.length, 1, rest.size()));
        // Glyphs of one show differ only in their translation, so the pen's offset is added to one
        // matrix computed beforehand.
        const Point shift = text_to_device_.ApplyLinear(pen_);
        draw(code, Matrix{at_start.a, at_start.b, at_start.c, at_start.d, at_start.e + shift.x, at_start.f + shift.y});
        const GlyphMetrics glyph = font_.Glyph(code);
        const double size = vertical_ ? glyph.vertical_advance * glyph_to_text_.d : glyph.width * glyph_to_text_.a;
        // Spacings are in text space already and are not multiplied by the font size.
        Advance(size + text_.char_spacing + (code.IsWordSpace() ? text_.word_spacing : 0));
      }
    }
  }

  /// In text space.
  Point Travelled() const { return {pen_.x * text_.scaling / 100, pen_.y}; }

 private:
  void Advance(double distance) { (vertical_ ? pen_.y : pen_.x) += distance; }

  const TextState& text_;
  TPDFFontCollectionData& font_;
  bool vertical_;
  Matrix glyph_to_text_;
  Matrix text_to_device_;
  Point pen_;
};

void DrawType3Glyph(ContentRun& run, TPDFType3Rasterizer& font, CharCode code, const Matrix& matrix) {
  // A procedure is content of the page: none is read past what the page may read.
  const std::string& procedure = font.GetCharProc(code, RenderSession::kMostContentBytes);
  if (procedure.empty()) return;
  const auto* own = font.Dict().Find<TPDFDictionary>("Resources");
  // A copy for each glyph, so nothing the procedure sets reaches the text around it.
  TPDFGraphicsState state = run.state;
  state.ctm = matrix;
  state.text.rendering_mode = 0;
  InterpretNestedContent(run.session, &procedure, ContentWindow(procedure),
                         {own ? own : run.source.resources, run.source.ignore_color, true}, std::move(state));
}

/// Paints the glyphs in the canvas's path, which are in device space.
void PaintGlyphs(ContentRun& run, const TextMode& mode) {
  TPDFPintura& canvas = run.canvas;
  if (canvas.Path().IsEmpty()) return;
  const PathPainting painting = ApplyStyle(run, mode.painting);
  DrawingStyle& style = canvas.Style();
  // The path is in device space already and must not be transformed again. The pen's width and
  // dashes therefore have to be scaled by hand, by the length the matrix gives a vertical unit.
  style.xform = {};
  if (painting.stroke) {
    const Point unit = run.state.ctm.ApplyLinear({0, 1});
    const double scale = std::hypot(unit.x, unit.y);
    style.line.width *= scale;
    style.line.dash_phase *= scale;
    for (double& dash : style.line.dashes) dash *= scale;
  }
  // Holds for this one painting; the style is reset right after it.
  style.glyphs_clip = mode.clips;
  if (painting.fill || painting.stroke) canvas.Model().PaintPath(canvas.Path(), painting, style);
  style.glyphs_clip = false;
  if (mode.clips) canvas.Model().AddToTextClip(canvas.Path());
  // Stays set once any show of the text object has clipped.
  run.has_text_clip |= mode.clips;
}

Point DrawText(ContentRun& run, std::span<const TextElement> elements) {
  constexpr int kLastMode = 7;
  TPDFFontCollectionData& font = *run.state.text.font;
  const int number = run.state.text.rendering_mode;
  // A mode outside 0 to 7 is treated as 0, plain filling.
  const TextMode mode(number >= 0 && number <= kLastMode ? number : 0);
  const bool paints = mode.painting.fill || mode.painting.stroke;
  GlyphWalker walker(run.state);
  // Glyph procedures run for a drawing or for an observer of their images, not for a listing alone.
  const bool runs_procedures = run.canvas.HasModel() || run.session.observer;
  if (TPDFType3Rasterizer* type3 = font.Type3(); type3 && run.visible && paints && runs_procedures) {
    walker.Walk(elements, [&](CharCode code, const Matrix& matrix) { DrawType3Glyph(run, *type3, code, matrix); });
  } else if (!type3 && run.visible && run.canvas.HasModel() && (paints || mode.clips)) {
    const TPDFPintura::Interruption interruption(run.canvas);
    walker.Walk(elements,
                [&](CharCode code, const Matrix& matrix) { font.RenderToCanvas(run.canvas, matrix, code, 0, 0); });
    PaintGlyphs(run, mode);
  } else {
    // Nothing is drawn, but the walk still measures the advance, so text after an invisible show
    // lands in its place.
    walker.Walk(elements, [](CharCode, const Matrix&) {});
  }
  return walker.Travelled();
}

}  // namespace

void BeginText(ContentRun& run) {
  run.state.text.matrix = run.state.text.line_matrix = {};
  // Drops glyphs gathered for a clip that no EndText has applied.
  if (std::exchange(run.has_text_clip, false)) run.canvas.Model().ClearTextClip();
}

void EndText(ContentRun& run) {
  if (std::exchange(run.has_text_clip, false)) run.canvas.Model().SetTextClip();
}

void SelectFont(ContentRun& run, TPDFObject* font) {
  // Without a font, or without data for it, the previous font stays selected.
  if (TPDFFontCollectionData* data = font ? run.session.fonts.GetFontData(font) : nullptr) run.state.text.font = data;
}

void MoveToNextLine(TextState& text, Point offset) {
  // The offset is taken from the start of the current line, not from where its last show ended.
  text.matrix = text.line_matrix = Matrix::Translation(offset.x, offset.y) * text.line_matrix;
}

void ShowText(ContentRun& run, size_t count) {
  TextState& text = run.state.text;
  const std::span<const std::string_view> tokens = run.operands.Top(count);
  const bool shows = text.font && text.size != 0 && !tokens.empty();
  if (shows) {
    // Only ever grows, so the elements' buffers are reused; entries past this show's tokens may be
    // stale, and the span leaves them out.
    if (run.text_elements.size() < tokens.size()) run.text_elements.resize(tokens.size());
    for (size_t i = 0; i < tokens.size(); ++i) ReadElement(run, tokens[i], run.text_elements[i]);
  }
  const std::span<const TextElement> elements = std::span(run.text_elements).first(shows ? tokens.size() : 0);
  // The operands go even when nothing can be shown, but only after the tokens have been read from
  // them.
  run.operands.Drop(count);
  run.array_count = 0;
  if (!shows) return;

  run.show = run.source.listed ? run.session.listed_shows++ : -1;
  ContentObserver* observer = run.session.observer;
  std::optional<Point> advance =
      observer ? observer->ShowText(elements, run.state, run.visible, run.show) : std::nullopt;
  // An observer that returns an advance takes the place of the drawing.
  if (!advance) advance = DrawText(run, elements);
  if (run.content >= 0) run.session.listener->ShowText(run, elements, *advance);
  // Moved last, so the drawing and the listener both see the matrix at the start of the show. The
  // line matrix stays put.
  text.matrix = Matrix::Translation(advance->x, advance->y) * text.matrix;
}

}  // namespace veldomark
