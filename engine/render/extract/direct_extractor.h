// The quick way to a page's text: reading its content without interpreting it.
#pragma once

#include <string>
#include <string_view>

namespace veldomark {

class TPDFDictionary;
class TPDFFontCollection;

enum class DirectTextLayout {
  kRunningText,  ///< With blanks and line breaks judged from the positions.
  kCSV,          ///< For each text operator a line of x, y, colour (blue first), size, font and text.
};

/// Follows only the text operators, "rg" and "g": it knows nothing of "cm", of saved states or of forms.
std::u16string ExtractTextW(std::string_view content, const TPDFDictionary* resources, TPDFFontCollection& fonts,
                            DirectTextLayout layout);

}  // namespace veldomark
