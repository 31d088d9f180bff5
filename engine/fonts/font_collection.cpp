#include "engine/fonts/font_collection.h"

#include "engine/core/objects.h"
#include "engine/fonts/reading/composite_font.h"
#include "engine/fonts/reading/font_rasterizer.h"
#include "engine/fonts/reading/simple_font.h"

namespace veldomark {

TPDFFontCollection::TPDFFontCollection() : programs_(std::make_unique<FontProgramCache>()) {}
TPDFFontCollection::~TPDFFontCollection() = default;

TPDFFontCollectionData* TPDFFontCollection::GetFontData(TPDFObject* font) {
  auto* dictionary = Resolve<TPDFDictionary>(font);
  if (!dictionary) return nullptr;
  std::unique_ptr<TPDFFontCollectionData>& data = fonts_[dictionary];
  if (!data) {
    FontDescription description = DescribeFont(*dictionary);
    data = description.descendant ? AnalyseCompositeFont(std::move(description), *programs_)
                                  : AnalyseSimpleFont(std::move(description), *programs_);
  }
  return data.get();
}

TPDFFontCollectionData* TPDFFontCollection::GetDefaultFontData() {
  std::unique_ptr<TPDFFontCollectionData>& data = fonts_[nullptr];
  if (!data) data = AnalyseSimpleFont(DescribeStandardFont(TPDFStdFont::kHelvetica), *programs_);
  return data.get();
}

void TPDFFontCollection::Clear() {
  fonts_.clear();
  programs_ = std::make_unique<FontProgramCache>();
}

}  // namespace veldomark
