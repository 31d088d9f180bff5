// Making a document smaller by using standard fonts in place of their embedded look-alikes.
#pragma once

namespace veldomark {

class TPDFDocument;

enum class FontReplacement {
  kStandardFonts,
  kStandardFontsInWinAnsi,  ///< Also gives those fonts, and every subset, WinAnsiEncoding and no ToUnicode CMap.
  kDropPrograms,            ///< The fonts stay as they are but for their TrueType programs.
};

/// Treats the TrueType and Type 1 fonts in the pages' own resources and in the form's. A program that some other font
/// still uses is kept.
void ReplaceFonts(TPDFDocument& document, FontReplacement replacement);

}  // namespace veldomark
