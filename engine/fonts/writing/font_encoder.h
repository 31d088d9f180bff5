// From characters to the codes of a font: the reverse of reading it.
#pragma once

#include <memory>

#include "engine/core/cmaps/cmap.h"

namespace veldomark {

class TPDFDictionary;

/// Widths are in thousandths of the font size.
class FontEncoder {
 public:
  virtual ~FontEncoder() = default;

  virtual bool Has(char32_t character) = 0;
  /// The code that shows a character, or a stand-in when the font lacks it. A growing font records it as used.
  virtual CharCode Encode(char32_t character) = 0;
  virtual double CharWidth(char32_t character) = 0;
  virtual double CodeWidth(uint16_t code) = 0;
  virtual void SetCharWidth(char32_t character, int width) = 0;
};

/// An encoder that goes by what a font dictionary says, and so always agrees with whoever reads the document. It must
/// be made anew after the dictionary has changed.
std::unique_ptr<FontEncoder> MakeDictionaryEncoder(TPDFDictionary* font);

}  // namespace veldomark
