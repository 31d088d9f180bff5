/*
 * Keeps analysed fonts in a map keyed by their resolved dictionary, with the null key for the
 * default Helvetica. Both getters go through Use, which stamps the entry with a rising counter,
 * and analyse the font when the entry is new. Trim orders the entries by that stamp and drops the
 * oldest.
 */
#include "engine/fonts/font_collection.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

#include "engine/core/objects.h"
#include "engine/fonts/reading/composite_font.h"
#include "engine/fonts/reading/font_rasterizer.h"
#include "engine/fonts/reading/simple_font.h"

namespace veldomark {

TPDFFontCollection::TPDFFontCollection(size_t budget)
    : budget_(budget), programs_(std::make_unique<FontProgramCache>()) {}
// Defined here because the header only declares FontProgramCache, which the unique_ptr must see
// whole to delete.
TPDFFontCollection::~TPDFFontCollection() = default;

// A new entry has null `data`, which the caller must fill at once: BytesAtMost and Trim
// dereference it unchecked.
TPDFFontCollection::Entry& TPDFFontCollection::Use(const TPDFDictionary* font) {
  Entry& entry = fonts_[font];
  entry.last_use = ++uses_;
  return entry;
}

TPDFFontCollectionData* TPDFFontCollection::GetFontData(TPDFObject* font) {
  auto* dictionary = Resolve<TPDFDictionary>(font);
  if (!dictionary) return nullptr;
  std::unique_ptr<TPDFFontCollectionData>& data = Use(dictionary).data;
  if (!data) {
    FontDescription description = DescribeFont(*dictionary);
    data = description.descendant ? AnalyseCompositeFont(std::move(description), *programs_)
                                  : AnalyseSimpleFont(std::move(description), *programs_);
  }
  return data.get();
}

TPDFFontCollectionData* TPDFFontCollection::GetDefaultFontData() {
  std::unique_ptr<TPDFFontCollectionData>& data = Use(nullptr).data;
  if (!data) data = AnalyseSimpleFont(DescribeStandardFont(TPDFStdFont::kHelvetica), *programs_);
  return data.get();
}

size_t TPDFFontCollection::BytesAtMost() const {
  size_t bytes = 0;
  for (const auto& [dictionary, entry] : fonts_) {
    bytes += entry.data->Bytes();
    if (const TPDFFontRasterizer* program = entry.data->OpenedProgram()) bytes += program->Bytes();
  }
  return bytes;
}

std::vector<TPDFFontCollection::Fonts::iterator> TPDFFontCollection::InOrderOfUse() {
  std::vector<Fonts::iterator> fonts;
  fonts.reserve(fonts_.size());
  for (auto font = fonts_.begin(); font != fonts_.end(); ++font) fonts.push_back(font);
  std::ranges::sort(fonts, std::greater(), [](const Fonts::iterator& font) { return font->second.last_use; });
  return fonts;
}

void TPDFFontCollection::Trim() {
  // BytesAtMost may count too much but needs no sorting, so when even its sum fits, the exact
  // count below is spared.
  if (fonts_.size() <= kFewestKept || BytesAtMost() <= budget_) return;
  const std::vector<Fonts::iterator> fonts = InOrderOfUse();
  size_t bytes = 0;
  std::unordered_set<TPDFFontRasterizer*> counted;  // Fonts may share a program.
  for (size_t kept = 0; kept < fonts.size(); ++kept) {
    const TPDFFontCollectionData& data = *fonts[kept]->second.data;
    bytes += data.Bytes();
    TPDFFontRasterizer* program = data.OpenedProgram();
    if (program && counted.insert(program).second) bytes += program->Bytes();
    // The font that passes the budget goes, and so do all used before it, however small. With a
    // budget of 1,572,864 and ten fonts of 200,000 bytes, the sum passes it at index 7, but
    // dropping starts at index 8, which leaves eight fonts.
    if (bytes > budget_ && kept >= kFewestKept) {
      for (size_t dropped = kept; dropped < fonts.size(); ++dropped) fonts_.erase(fonts[dropped]);
      return;
    }
  }
}

void TPDFFontCollection::Clear() {
  fonts_.clear();
  // A new cache, so that fonts analysed from now on find no program read before.
  programs_ = std::make_unique<FontProgramCache>();
}

}  // namespace veldomark
