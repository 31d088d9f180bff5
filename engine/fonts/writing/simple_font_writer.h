// The dictionaries of new fonts with one-byte codes. Each function returns a new indirect font dictionary.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/encodings/standard_fonts.h"

namespace veldomark {

class FontFace;
class TPDFDictionary;
class TPDFStructure;

/// With only "Type", "Subtype" and, unless that is empty, "BaseFont".
TPDFDictionary* NewFontDictionary(TPDFStructure& structure, std::string_view subtype, std::string_view base_font);

TPDFDictionary* WriteStandardFont(TPDFStructure& structure, TPDFStdFont font);

// These use WinAnsiEncoding; a symbol font keeps its own encoding.

/// Names a font that the reader must have, with the metrics of `face`.
TPDFDictionary* WriteReferencedFont(TPDFStructure& structure, FontFace& face, std::string_view base_font);
TPDFDictionary* WriteEmbeddedFont(TPDFStructure& structure, FontFace& face, bool compress);

/// A Type 3 font with the outlines of the first 255 distinct characters. Those of ASCII keep their codes.
TPDFDictionary* WriteType3Font(TPDFStructure& structure, std::shared_ptr<FontFace> face, std::u16string_view characters,
                               bool compress);

}  // namespace veldomark
