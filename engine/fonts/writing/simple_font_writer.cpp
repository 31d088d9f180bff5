/*
 * Builds font dictionaries for one-byte codes, from a bare standard font to one whose glyphs are
 * drawn by content streams. An embedded font is a referenced font whose descriptor is then given
 * the program, so both share the same encoding and widths. A Type 3 font takes another path: its
 * characters are first given codes, then each outline becomes a procedure, and the names in the
 * encoding tie the codes to the procedures.
 */
#include "engine/fonts/writing/simple_font_writer.h"

#include "engine/core/cmaps/to_unicode_writer.h"
#include "engine/core/encodings/glyph_names.h"
#include "engine/core/structure.h"
#include "engine/core/text_strings.h"
#include "engine/fonts/writing/font_descriptor.h"
#include "platform/fonts/font_face.h"
#include "platform/fonts/ttf_to_vector_converter.h"

namespace veldomark {
namespace {

constexpr uint32_t kFirstCode = ' ';
constexpr uint32_t kLastCode = 255;

// A Unicode map alone does not make a text font: one that also has a PostScript map but glyphs
// named neither "A" nor "a" counts as symbolic.
bool IsSymbolFont(FontFace& face) {
  if (!face.HasCharMap(CharMap::kUnicode)) return true;
  return face.HasCharMap(CharMap::kPostScript) && !face.GlyphOfName("A") && !face.GlyphOfName("a");
}

// The glyph looked up for a code has to be the one that a reader will show, or the widths belong
// to other glyphs. Without symbols, the code goes through WinAnsi: 0x80 is the euro, so U+20AC is
// looked up. A symbol font uses its PostScript map, or failing that the code itself as the
// character.
std::vector<double> WidthsOfCodes(FontFace& face, bool symbolic) {
  const auto characters = GlyphNamesToUnicodeChars(BuildEncodingGlyphNames(TPDFEncodingVector::kWinAnsi));
  const bool built_in = symbolic && face.HasCharMap(CharMap::kPostScript);
  std::vector<double> widths;
  for (uint32_t code = kFirstCode; code <= kLastCode; ++code) {
    const GlyphIndex glyph = built_in ? face.GlyphOfCode(CharMap::kPostScript, code)
                                      : face.GlyphOfCharacter(symbolic ? code : characters[code]);
    widths.push_back(std::rint(face.Advance(glyph)));
  }
  return widths;
}

// The widths must not be empty, since the last code follows from their number: 224 widths from
// code 32 on end at 255.
void SetWidths(TPDFDictionary& font, uint32_t first_code, std::span<const double> widths) {
  font.AddNumber("FirstChar", first_code);
  font.AddNumber("LastChar", static_cast<double>(first_code + widths.size() - 1));
  font.AddNumbers("Widths", widths);
}

/// The code of each character of a Type 3 font.
std::map<uint16_t, char32_t> AssignCodes(std::u16string_view text) {
  // At most 255 characters are kept, one for each code from 1 to 255; code 0 is not given out. For
  // "Aé€", A keeps 65, é gets 255 and € gets 254.
  std::vector<char32_t> characters;
  for (const char32_t character : UTF16ToCodePoints(text)) {
    if (characters.size() < kLastCode && std::ranges::count(characters, character) == 0)
      characters.push_back(character);
  }
  const auto is_ascii = [](char32_t character) { return character >= ' ' && character <= '~'; };
  std::map<uint16_t, char32_t> codes;
  for (const char32_t character : characters) {
    if (is_ascii(character)) codes[static_cast<uint16_t>(character)] = character;
  }
  // Downwards, and code 32 last of all: word spacing would apply to its glyph.
  uint16_t next = kLastCode;
  for (const char32_t character : characters) {
    if (is_ascii(character)) continue;
    while (next > 0 && (next == ' ' || codes.contains(next))) --next;
    // Code 32 is still free when the search reaches 0: had the text held a blank, at most 254
    // other characters would share the 254 other codes.
    codes[next > 0 ? next : ' '] = character;
  }
  return codes;
}

void AppendOperation(std::string& content, std::initializer_list<Point> points, std::string_view operation) {
  for (const Point point : points) {
    content += FormatDecimalPlaces(point.x, 1) + ' ' + FormatDecimalPlaces(point.y, 1) + ' ';
  }
  content.append(operation) += '\n';
}

std::string GlyphProcedure(const TFontCurveCollection& contours, double width, const Rect& box) {
  std::string content;
  // The operands of "d1" are the advance, with 0 for its vertical part, and the corners of a box;
  // here that is the whole font's box for each glyph.
  AppendOperation(content, {{width, 0}, {box.x0, box.y0}, {box.x1, box.y1}}, "d1");
  for (const FontContour& contour : contours) {
    AppendOperation(content, {contour.start_point}, "m");
    for (const auto& part : contour.parts) {
      if (const auto* curve = std::get_if<TFontSpline>(&part)) {
        AppendOperation(content, {curve->control_a, curve->control_b, curve->end_point}, "c");
      } else {
        AppendOperation(content, {std::get<TFontLine>(part).end_point}, "l");
      }
    }
    content += "h\n";
  }
  // One fill paints all contours together, so that inner ones can cut holes. A blank glyph has
  // nothing to fill, but still states its width.
  return contours.empty() ? content : content + "f\n";
}

}  // namespace

TPDFDictionary* NewFontDictionary(TPDFStructure& structure, std::string_view subtype, std::string_view base_font) {
  TPDFDictionary* font = structure.MakeIndirect(structure.NewDictionary());
  font->AddName("Type", "Font");
  font->AddName("Subtype", subtype);
  if (!base_font.empty()) font->AddName("BaseFont", base_font);
  return font;
}

TPDFDictionary* WriteStandardFont(TPDFStructure& structure, TPDFStdFont standard) {
  TPDFDictionary* font = NewFontDictionary(structure, "Type1", GetStandardFontInfo(standard).name);
  // Fonts from kSymbol on keep their built-in encoding, so this test relies on the order of the
  // enumeration.
  if (standard < TPDFStdFont::kSymbol) font->AddName("Encoding", "WinAnsiEncoding");
  return font;
}

TPDFDictionary* WriteReferencedFont(TPDFStructure& structure, FontFace& face, std::string_view base_font) {
  // Decided once for the encoding, the widths and the descriptor, which have to agree.
  const bool symbolic = IsSymbolFont(face);
  TPDFDictionary* font =
      NewFontDictionary(structure, face.Format() == OutlineFormat::kTrueType ? "TrueType" : "Type1", base_font);
  if (!symbolic) font->AddName("Encoding", "WinAnsiEncoding");
  SetWidths(*font, kFirstCode, WidthsOfCodes(face, symbolic));
  font->Add("FontDescriptor", NewFontDescriptor(structure, face, base_font, symbolic));
  return font;
}

TPDFDictionary* WriteEmbeddedFont(TPDFStructure& structure, FontFace& face, bool compress) {
  TPDFDictionary* font = WriteReferencedFont(structure, face, BaseFontOfFace(face));
  EmbedFontProgram(*font->Find<TPDFDictionary>("FontDescriptor"), face, {.compress = compress});
  return font;
}

TPDFDictionary* WriteType3Font(TPDFStructure& structure, std::shared_ptr<FontFace> face, std::u16string_view characters,
                               bool compress) {
  const Rect box = face->Metrics().bounds;
  TPDFDictionary* font = NewFontDictionary(structure, "Type3", {});
  font->AddName("Name", BaseFontOfFace(*face));
  font->AddRect("FontBBox", box);
  font->Add("FontMatrix", structure.Decode("[0.001 0 0 0.001 0 0]"));  // Exact, whatever the store's precision.
  font->AddDictionary("Resources");
  TPDFDictionary* procedures = font->AddDictionary("CharProcs");
  TPDFArray* differences = font->AddDictionary("Encoding")->AddArray("Differences");

  const std::map<uint16_t, char32_t> codes = AssignCodes(characters);
  const uint16_t first_code = codes.empty() ? 0 : codes.begin()->first;
  // Starting with one zero keeps the array valid when there are no characters: FirstChar and
  // LastChar are then both 0.
  std::vector<double> widths(1);
  std::vector<ToUnicodeEntry> texts;
  // The face is moved away here, so its bounds and name have to be read before.
  TTTFToVectorConverter converter(std::move(face), kUnitsPerEm);
  for (const auto& [code, character] : codes) {
    converter.Clear();
    converter.GetCharacterGlyphs(character);
    // Codes come in rising order, so this only lengthens the array and gives skipped codes the
    // width 0. With codes 65 and 255, it ends with 191 entries, the widths at 0 and 190.
    widths.resize(code - first_code + 1);
    widths.back() = std::rint(converter.CharWidth());
    // The same name goes into "Differences" and "CharProcs"; a reader finds the procedure of a
    // code through it.
    const std::string name = (character > 0xFFFF ? "u" : "uni") + IntToHex(character, 4);
    differences->AddNumber(code);
    differences->AddName(name);
    SetStreamEntry(*procedures, name, GlyphProcedure(converter.CurveCollection(), widths.back(), box), compress);
    texts.push_back({code, CodePointToUTF16(character)});
  }
  SetWidths(*font, first_code, widths);
  SetStreamEntry(*font, "ToUnicode", BuildToUnicodeCMap(texts, CodeSize::kOneByte), compress);
  return font;
}

}  // namespace veldomark
