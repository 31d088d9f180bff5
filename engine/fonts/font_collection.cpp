#include "engine/fonts/font_collection.h"

#include <unordered_set>

#include "engine/core/objects.h"
#include "engine/fonts/reading/composite_font.h"
#include "engine/fonts/reading/font_rasterizer.h"
#include "engine/fonts/reading/simple_font.h"

namespace veldomark {

TPDFFontCollection::TPDFFontCollection(size_t budget)
    : budget_(budget), programs_(std::make_unique<FontProgramCache>()) {}
TPDFFontCollection::~TPDFFontCollection() = default;

TPDFFontCollection::Entry& TPDFFontCollection::Use(const TPDFDictionary* font) {
  const auto [place, is_new] = fonts_.try_emplace(font);
  Entry& entry = place->second;
  if (is_new) {
    entry.place = recent_.insert(recent_.begin(), font);
  } else if (entry.place != recent_.begin()) {
    recent_.splice(recent_.begin(), recent_, entry.place);
  }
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

void TPDFFontCollection::Trim() {
  if (fonts_.size() <= kFewestKept || BytesAtMost() <= budget_) return;
  size_t bytes = 0;
  size_t kept = 0;
  std::unordered_set<TPDFFontRasterizer*> counted;  // Fonts may share a program.
  for (auto font = recent_.begin(); font != recent_.end(); ++font, ++kept) {
    const TPDFFontCollectionData& data = *fonts_.find(*font)->second.data;
    bytes += data.Bytes();
    TPDFFontRasterizer* program = data.OpenedProgram();
    if (program && counted.insert(program).second) bytes += program->Bytes();
    if (bytes > budget_ && kept >= kFewestKept) return Drop(font);
  }
}

void TPDFFontCollection::Drop(std::list<const TPDFDictionary*>::iterator first) {
  for (auto font = first; font != recent_.end(); ++font) fonts_.erase(*font);
  recent_.erase(first, recent_.end());
}

void TPDFFontCollection::Clear() {
  fonts_.clear();
  recent_.clear();
  programs_ = std::make_unique<FontProgramCache>();
}

void TPDFFontCollection::Forget(const TPDFDictionary* font) {
  const auto found = fonts_.find(font);
  if (found == fonts_.end()) return;
  recent_.erase(found->second.place);
  fonts_.erase(found);
}

}  // namespace veldomark
