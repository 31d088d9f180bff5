// The dictionaries of new Type 0 fonts, all of which have two-byte codes.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/fonts/font_face.h"

namespace veldomark {

class TPDFDictionary;
class TPDFStructure;

struct CodedGlyph {
  GlyphIndex glyph = 0;
  double width = 0;
  std::u16string text;
};

using CodedGlyphs = std::map<uint16_t, CodedGlyph>;

/// A font that embeds a TrueType or OpenType face, in whole or as a subset. It may be written any number of times,
/// always into the same objects.
class CompositeFontWriter {
 public:
  enum class Extent { kSubset, kWhole };

  CompositeFontWriter(TPDFStructure& structure, std::shared_ptr<FontFace> face, Extent extent, bool compress);

  TPDFDictionary& Font() const { return *font_; }
  FontFace& Face() const { return *face_; }
  /// Makes the font show these glyphs for these codes.
  void Write(const CodedGlyphs& glyphs);

 private:
  using CodeMap = std::map<uint16_t, uint16_t>;

  /// Embeds the program, and returns what selects each code's glyph in it: a glyph index, or the CID of a CFF font.
  CodeMap WriteProgram(const CodedGlyphs& glyphs);
  void WriteName(std::string_view subset_tag);
  void WriteCIDToGIDMap(const CodeMap& glyph_of_code);
  void WriteEncoding(const CodeMap& cid_of_code);
  void SetToIdentity(TPDFDictionary& holder, std::string_view key, std::string_view name);

  std::shared_ptr<FontFace> face_;
  Extent extent_;
  bool compress_;
  bool has_whole_program_ = false;
  TPDFDictionary* font_;
  TPDFDictionary* cid_font_;
  TPDFDictionary* descriptor_;
};

/// Every character of a face, each under the CID of its glyph.
CodedGlyphs AllGlyphsByCID(FontFace& face);

/// A font, from 1 to `kCJKFontCount`, that is not embedded, with UCS-2 codes.
TPDFDictionary* WriteCJKFont(TPDFStructure& structure, int cjk_font_id);

/// Sets the "W" array of a CID font. Widths equal to its default are left out.
void WriteCIDWidths(TPDFDictionary& cid_font, const std::map<uint16_t, double>& widths);

}  // namespace veldomark
