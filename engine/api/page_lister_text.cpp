// What the lister lists of text: the runs that the text-showing operators draw, what placed each, and their fonts.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/api/listed_operands.h"
#include "engine/api/listed_reach.h"
#include "engine/api/listing_pools.h"
#include "engine/api/page_lister.h"
#include "engine/core/objects.h"
#include "engine/fonts/font_collection_data.h"
#include "engine/fonts/type3_rasterizer.h"
#include "engine/render/interpreter/content_run.h"

namespace veldomark {
namespace {

/// The operators that move the pen between two runs of one text object that are kept for the second.
constexpr size_t kMostPlacing = 64;
constexpr double kGlyphUnit = 1000;

/// The Encoding entry as ListedFont describes it.
void DescribeEncoding(const TPDFDictionary& font, ListedFont& listed) {
  if (const auto* dictionary = font.Find<TPDFDictionary>("Encoding")) {
    listed.encoding = dictionary->NameValue("BaseEncoding");
    listed.has_differences = dictionary->Find("Differences") != nullptr;
  } else if (const auto* cmap = font.Find<TPDFStream>("Encoding")) {
    listed.encoding = cmap->Dictionary()->NameValue("CMapName");
  } else {
    listed.encoding = font.NameValue("Encoding");
  }
}

}  // namespace

void PageLister::ShowText(const ContentRun& run, std::span<const TextElement> elements, Point advance) {
  if (levels_.empty()) return;
  const TextState& text = run.state.text;
  ListedText shown{.font = FontOf(*text.font, run.state.marks.font),
                   .size = text.size,
                   .text_matrix = text.matrix,
                   .char_spacing = text.char_spacing,
                   .word_spacing = text.word_spacing,
                   .horizontal_scaling = text.scaling,
                   .leading = text.leading,
                   .rise = text.rise,
                   .render_mode = text.rendering_mode,
                   .advance = advance,
                   .state = StateOf(run.state),
                   .form = levels_.back().form,
                   .visible = run.visible,
                   .show_number = run.show,
                   .reach = ReachOfText(run, elements)};
  Level& level = levels_.back();
  level.shown_codes.clear();
  level.shown_text.clear();
  for (const TextElement& element : elements) {
    level.shown_codes += element.bytes;
    for (std::string_view rest = element.bytes; !rest.empty();) {
      const CharCode code = text.font->ReadCode(rest);
      rest.remove_prefix(std::clamp<size_t>(code.length, 1, rest.size()));
      level.shown_text += text.font->GetWideMap(code);
    }
  }
  level.shown = std::move(shown);
}

void PageLister::ListText(Level& level, const ListedRange& bytes) {
  ListedText& text = *level.shown;
  text.show = bytes;
  text.codes = AppendToPool(listing_.code_pool, level.shown_codes);
  text.text = AppendToPool(listing_.text_pool, level.shown_text);
  text.placing = AppendToPool(listing_.placing_pool, level.placing);
  text.placing_complete = std::exchange(level.placing_complete, true);
  text.continues = level.shown_in_text_object && level.placing.empty();
  level.placing.clear();
  text.text_block = text_block_;
  text.order = order_++;
  listing_.texts.push_back(std::move(text));
  level.shown.reset();
  level.shown_in_text_object = true;
}

void PageLister::PlaceText(Level& level, std::string_view op, const ListedRange& bytes) {
  if (op == "Tm") {
    ++text_block_;
    level.placing.clear();
    level.placing_complete = true;
    level.shown_in_text_object = false;  // The pen no longer goes on from the previous run.
  }
  if (level.placing.size() < kMostPlacing) {
    level.placing.push_back(bytes);
  } else {
    level.placing.back() = bytes;  // The last stays the one that placed the run.
    level.placing_complete = false;
  }
}

void PageLister::EndText(Level& level, const ListedRange& /*bytes*/) {
  ++text_block_;
  level.placing.clear();
  level.placing_complete = true;
  level.shown_in_text_object = false;
}

Rect PageLister::ReachOfText(const ContentRun& run, std::span<const TextElement> elements) {
  const TextState& text = run.state.text;
  TPDFFontCollectionData& font = *text.font;
  // A Type 3 glyph's procedure paints what it likes, and a mode that clips changes what follows.
  constexpr int kLastUnclippedMode = 3;
  if (font.Type3() || text.rendering_mode < 0 || text.rendering_mode > kLastUnclippedMode) {
    ++unbounded_;
    return {};
  }
  // Where the pen stands at each glyph's origin and after it, as the interpreter moves it, in glyph units of text
  // space without its horizontal scaling.
  const bool vertical = font.IsVertical();
  const double to_glyph_units = kGlyphUnit / text.size;
  Point pen;
  Rect origins{0, 0, 0, 0};
  const auto advance = [&](double distance) { (vertical ? pen.y : pen.x) += distance * to_glyph_units; };
  for (const TextElement& element : elements) {
    if (element.adjustment) advance(-*element.adjustment / kGlyphUnit * text.size);
    for (std::string_view rest = element.bytes; !rest.empty();) {
      const CharCode code = font.ReadCode(rest);
      rest.remove_prefix(std::clamp<size_t>(code.length, 1, rest.size()));
      const GlyphMetrics glyph = font.Glyph(code);
      origins = origins.Including(pen);
      if (vertical) origins = origins.Including({pen.x - glyph.vertical_origin_x, pen.y - glyph.vertical_origin_y});
      const double size =
          vertical ? glyph.vertical_advance * text.size / kGlyphUnit : glyph.width * text.size / kGlyphUnit;
      advance(size + text.char_spacing + (code.IsWordSpace() ? text.word_spacing : 0));
      origins = origins.Including(pen);
    }
  }
  // The font's box says where its glyphs lie, but is often wrong, and a face drawn in place of one not embedded has
  // its own: an em around each glyph's cell is taken whatever it says.
  constexpr Rect kLeastGlyphBox{-kGlyphUnit, -kGlyphUnit, 2 * kGlyphUnit, 2 * kGlyphUnit};
  const FontBound& bound = font.Description().bound;
  const Rect glyphs = kLeastGlyphBox.Union(Rect{static_cast<double>(bound.left), static_cast<double>(bound.bottom),
                                                static_cast<double>(bound.right), static_cast<double>(bound.top)}
                                               .Normalized());
  const Rect in_glyph_units{origins.x0 + glyphs.x0, origins.y0 + glyphs.y0, origins.x1 + glyphs.x1,
                            origins.y1 + glyphs.y1};
  const Matrix to_user = Matrix::Scaling(text.size / kGlyphUnit, text.size / kGlyphUnit) *
                         Matrix{text.scaling / 100, 0, 0, 1, 0, text.rise} * text.matrix * run.state.ctm;
  Rect reach = to_user.Bounds(in_glyph_units);
  constexpr int kFillMode = 0, kInvisibleMode = 3;
  if (text.rendering_mode != kFillMode && text.rendering_mode != kInvisibleMode) {
    const LineStyle& line = run.state.line;
    reach = reach.Inflated(PenReach(line.width, line.cap, line.join, line.miter_limit) * Stretch(run.state.ctm));
  }
  if (!std::isfinite(reach.x0 + reach.y0 + reach.x1 + reach.y1)) {
    ++unbounded_;
    return {};
  }
  return reach;
}

int PageLister::FontOf(TPDFFontCollectionData& font, const OperatorBytes& selected) {
  std::string resource_name = ReadOperator(BytesOf(selected)).name;
  // The dictionary lives as long as the document; the analysed font may be freed and its memory taken by another.
  const FontDescription& description = font.Description();
  std::vector<int>& known = fonts_[description.font ? static_cast<const void*>(description.font) : &font];
  for (const int index : known) {
    if (listing_.fonts[index].resource_name == resource_name) return index;
  }
  const TPDFType3Rasterizer* type3 = font.Type3();
  ListedFont listed{.resource_name = std::move(resource_name),
                    .object_number = description.object_number,
                    .base_font = description.base_font,
                    .subtype = description.subtype,
                    .composite = font.IsComposite(),
                    .vertical = font.IsVertical(),
                    .type3 = type3 != nullptr,
                    .font_matrix = type3 ? type3->FontMatrix() : Matrix::Scaling(1 / kGlyphUnit, 1 / kGlyphUnit),
                    .ascent = description.ascent,
                    .descent = description.descent};
  if (description.font) DescribeEncoding(*description.font, listed);
  known.push_back(static_cast<int>(listing_.fonts.size()));
  listing_.fonts.push_back(std::move(listed));
  return known.back();
}

}  // namespace veldomark
