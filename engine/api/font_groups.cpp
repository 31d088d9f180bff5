/*
 * Remembers the fonts of each named group by serial number instead of by pointer, so that a lookup
 * can turn the serials back into fonts and pass over those outside the given document.
 */
#include "engine/api/font_groups.h"

#include "engine/document/fonts/document_fonts.h"

namespace veldomark {

void UnicodeFontGroups::Add(std::u16string_view group, const TPDFFont& font) {
  serials_[std::u16string(group)].push_back(font.Serial());
}

std::vector<TPDFFont*> UnicodeFontGroups::Find(std::u16string_view group, TPDFDocument& document) const {
  std::vector<TPDFFont*> fonts;
  const auto found = serials_.find(group);
  if (found == serials_.end()) return fonts;
  for (const uint32_t serial : found->second) {
    if (TPDFFont* font = TPDFFont::FindBySerial(serial); Fonts(document).IsFont(font)) fonts.push_back(font);
  }
  return fonts;
}

}  // namespace veldomark
