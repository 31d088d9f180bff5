#include "engine/render/extract/funnel_feeder.h"

#include <utility>

#include "engine/fonts/font_collection_data.h"
#include "engine/fonts/type3_rasterizer.h"

namespace veldomark {
namespace {

/// Every length here is in thousandths of the font size, also for a Type 3 font.
constexpr double kEm = 1000;
/// In text space: with more spacing than this, the pieces of a string are located one by one.
constexpr double kWideSpacing = 1;
constexpr std::u16string_view kBlank = u" ";

struct Extent {
  double ascent;
  double descent;
};

/// How far the font's text reaches above and below the baseline. Real descriptors hold all kinds of nonsense.
Extent ExtentOf(TPDFFontCollectionData& font) {
  constexpr double kLeastAscent = 20;
  constexpr double kGreatestHeight = 1500;
  constexpr Extent kUsual{800, -200};
  const FontDescription& description = font.Description();
  const double scale = font.Type3() ? font.Type3()->FontMatrix().d * kEm : 1;
  const Rect box = font.Type3()
                       ? Rect{0, description.glyph_box.y0 * scale, 0, description.glyph_box.y1 * scale}.Normalized()
                       : Rect{0, 1.0 * description.bound.bottom, 0, 1.0 * description.bound.top}.Normalized();

  Extent extent{description.ascent, -std::abs(description.descent)};
  if (font.Type3() || extent.ascent <= kLeastAscent) extent = {box.y1, -std::abs(box.y0)};
  if (extent.ascent <= kLeastAscent) return kUsual;
  const double height = extent.ascent - extent.descent;
  return height > kGreatestHeight ? Extent{extent.ascent * kEm / height, extent.descent * kEm / height} : extent;
}

TPDFTextColor FunnelTextColor(const PaintState& fill, bool output_cmyk) {
  if (output_cmyk && fill.cmyk) return {{fill.cmyk->cyan, fill.cmyk->magenta, fill.cmyk->yellow, fill.cmyk->black}, 4};
  return {{RedOf(fill.color) / 255.0, GreenOf(fill.color) / 255.0, BlueOf(fill.color) / 255.0}, 3};
}

bool IsWideBlank(char16_t c) {
  return c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000;
}

/// Walks through the glyphs of one text-showing operator, cutting them into runs.
class RunCutter {
 public:
  RunCutter(TextRunSink& funnel, const TPDFGraphicsState& state, int show, std::u16string& word,
            std::vector<double>& offsets, const std::optional<Rect>& shown_box)
      : funnel_(funnel), text_(state.text), font_(*text_.font), word_(word), offsets_(offsets), shown_box_(shown_box) {
    run_.show = show;
    const double unit = text_.size / kEm;
    run_.matrix = Matrix::Scaling(unit * text_.scaling / 100, unit) * text_.matrix * state.ctm;
    // A vertical font's runs go down the page: their own x runs down text space, and their height lies to the right
    // of the current point, so that a run's bottom left corner is where its operator places it.
    if (vertical_) run_.matrix = Matrix{0, -1, 1, 0, 0, 0} * run_.matrix;
    Extent extent = ExtentOf(font_);
    if (vertical_) extent = {kEm, 0};
    if (funnel.Options().ignore_descenders) run_.descent = -std::exchange(extent.descent, 0);
    rise_ = text_.rise / unit;
    bottom_ = extent.descent + rise_;
    run_.height = extent.ascent - extent.descent;
    const Point upwards = run_.matrix.ApplyLinear({0, font_.Type3() ? run_.height : kEm});
    run_.text_size = std::hypot(upwards.x, upwards.y);
    run_.color = FunnelTextColor(state.fill, funnel.Options().output_cmyk);
    run_.font_name = font_.FontName();
    run_.obj_number = font_.ObjNum();
    if (font_.Type3()) width_scale_ = font_.Type3()->FontMatrix().a * kEm;
  }

  void ShowString(std::string_view bytes) {
    while (!bytes.empty()) {
      const CharCode code = font_.ReadCode(bytes);
      bytes.remove_prefix(code.length);
      ShowGlyph(code);
    }
  }

  void Adjust(double amount) {
    if (!word_.empty()) EmitWord(Along() - spacing_, true);
    (vertical_ ? pen_.y : pen_.x) -= amount;
  }

  /// Returns the whole advance in text space.
  Point Finish() {
    if (!word_.empty()) EmitWord(Along() - spacing_, true);
    return Point{pen_.x * text_.scaling / 100, pen_.y} * (text_.size / kEm);
  }

 private:
  void ShowGlyph(CharCode code) {
    const GlyphMetrics metrics = font_.Glyph(code);
    // How far the glyph reaches along the run.
    const double width = vertical_ ? -metrics.vertical_advance : metrics.width * width_scale_;
    const std::u16string_view text = TextOf(code);
    if (!IsShown()) {
      if (!word_.empty()) EmitWord(Along() - spacing_, true);
    } else if (text == kBlank && BreaksAtBlank()) {
      ShowBreakingBlank(width);
    } else {
      Collect(text, width);
      if (std::abs(text_.char_spacing) > kWideSpacing) EmitWord(Along() + width, true);
    }
    spacing_ = (text_.char_spacing + (code.IsWordSpace() ? text_.word_spacing : 0)) * kEm / text_.size;
    if (vertical_) {
      pen_.y += metrics.vertical_advance + std::exchange(spacing_, 0);
    } else {
      pen_.x += width + spacing_;
    }
  }

  /// Where the pen stands along the run, and the point in the run's own space.
  double Along() const { return vertical_ ? -pen_.y : pen_.x; }
  Point RunPoint() const { return vertical_ ? Point{-pen_.y, pen_.x} : Point{pen_.x, pen_.y + rise_}; }

  bool IsShown() const { return !shown_box_ || shown_box_->Contains(run_.matrix.Apply(RunPoint())); }

  /// The text that a code shows, a composite font's wide blanks made plain ones; the view lasts until the next code.
  std::u16string_view TextOf(CharCode code) {
    const std::u16string_view text = font_.GetWideMap(code);
    if (!composite_) return text;
    if (text.empty() || (text[0] < ' ' && !funnel_.Options().output_non_ascii)) return kBlank;
    if (std::ranges::none_of(text, IsWideBlank)) return text;
    blanked_.assign(text);
    std::ranges::replace_if(blanked_, IsWideBlank, u' ');
    return blanked_;
  }

  bool IsSecondBlank() const { return funnel_.Options().split_on_double_space && word_.ends_with(' '); }
  bool IsWidelySpaced() const { return text_.word_spacing > kWideSpacing || text_.char_spacing > kWideSpacing; }
  bool BreaksAtBlank() const { return IsSecondBlank() || IsWidelySpaced() || funnel_.SplitWords(); }

  void ShowBreakingBlank(double width) {
    if (IsSecondBlank()) {
      if (word_ == u" ") ClearWord();
      EmitWord(Along(), false);
    } else if (IsWidelySpaced() && !composite_) {
      // The gap that is left decides whether the words come together again.
      EmitWord(Along(), !word_.empty() || funnel_.Options().command_blocks);
    } else if (funnel_.SplitWords()) {
      EmitWord(Along(), false);
    } else {
      EmitWord(Along(), true);
      Collect(kBlank, width);
      EmitWord(Along() + width, true);
    }
  }

  void Collect(std::u16string_view text, double width) {
    if (word_.empty()) run_.origin = vertical_ ? RunPoint() : Point{pen_.x, pen_.y + bottom_};
    for (size_t i = 0; i < text.size(); ++i)
      offsets_.push_back(Along() + width * static_cast<double>(i) / static_cast<double>(text.size()));
    if (text.size() == 1) {
      word_.push_back(text[0]);  // Most glyphs show one unit, which appending a view would copy the long way.
    } else {
      word_ += text;
    }
  }

  void EmitWord(double end, bool next_may_join) {
    if (!word_.empty()) {
      run_.text = word_;
      run_.offsets = offsets_;
      run_.width = end - run_.origin.x;
      funnel_.AddText(run_);
      run_.new_command = false;
      ClearWord();
    }
    funnel_.SetNextMatch(next_may_join);
  }

  void ClearWord() {
    word_.clear();
    offsets_.clear();
  }

  TextRunSink& funnel_;
  const TextState& text_;
  TPDFFontCollectionData& font_;
  std::u16string& word_;
  std::vector<double>& offsets_;
  const std::optional<Rect>& shown_box_;
  const bool vertical_ = font_.IsVertical();
  const bool composite_ = font_.IsComposite();
  TextRun run_;
  double rise_ = 0;
  double bottom_ = 0;
  double width_scale_ = 1;
  Point pen_;
  double spacing_ = 0;      // After the latest glyph.
  std::u16string blanked_;  // The latest text whose wide blanks became plain ones.
};

}  // namespace

std::optional<Point> FunnelFeeder::ShowText(std::span<const TextElement> elements, const TPDFGraphicsState& state, bool,
                                            int show) {
  RunCutter cutter(funnel_, state, show, word_, offsets_, shown_box_);
  for (const TextElement& element : elements) {
    if (element.adjustment) {
      cutter.Adjust(*element.adjustment);
    } else {
      cutter.ShowString(element.bytes);
    }
  }
  return cutter.Finish();
}

}  // namespace veldomark
