// What the lister lists of text: the runs that the text-showing operators draw, what placed each, and their fonts.
#include <algorithm>
#include <utility>

#include "engine/api/listed_operands.h"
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
                   .show_number = run.show};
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
