// How a TPDFFont comes to be each kind of font.

#include "engine/core/structure.h"
#include "engine/core/text_strings.h"
#include "engine/fonts/font_names.h"
#include "engine/fonts/pdf_font.h"
#include "engine/fonts/writing/font_kerning.h"
#include "engine/fonts/writing/growing_font.h"
#include "engine/fonts/writing/simple_font_writer.h"
#include "platform/system/files.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

using Extent = CompositeFontWriter::Extent;

// The font of that name comes first, and the nearest one only if the caller allows it. The result
// may be null, which the callers must test.
std::shared_ptr<FontFace> FindFace(std::string_view font_name, bool substitute) {
  const FontRequest request = ParseStyledFontName(font_name);
  auto face = FindInstalledFont(request);
  return face || !substitute ? face : FindNearestFont(request);
}

/// How PDF names an installed font that is not embedded: "Times New Roman [Bold]" is "TimesNewRoman,Bold".
std::string ReferenceName(std::string_view font_name) {
  const FontRequest request = ParseStyledFontName(font_name);
  // One comma serves both styles: "Arial [BoldItalic]" gives "Arial,BoldItalic", and plain "Arial"
  // gets no comma.
  return ReplaceAll(request.name, " ", "") + (request.bold || request.italic ? "," : "") +
         (request.bold ? "Bold" : "") + (request.italic ? "Italic" : "");
}

/// PDF has no place for variable CFF2 outlines, or for CID-keyed fonts in the Type 1 format.
bool HasEmbeddableFormat(const FontFace& face) {
  if (!face.IsSfnt()) return face.Format() != OutlineFormat::kTrueType && !face.IsCIDKeyed();
  // Table tags have four characters, so the blank counts: a font with only a "CFF2" table fails.
  return face.Format() == OutlineFormat::kTrueType || face.HasTable("CFF ");
}

// Takes null, so callers can pass on whatever a search or a parse gave them, and may use the face
// once this is true. There is no way here to override the licence bits, as `force` does for simple
// fonts.
bool CanBeComposite(const std::shared_ptr<FontFace>& face) {
  return face && face->IsSfnt() && HasEmbeddableFormat(*face) && face->MayEmbed();
}

TPDFFontType CIDFontType(const FontFace& face) {
  return face.Format() == OutlineFormat::kTrueType ? TPDFFontType::kTrueTypeCID : TPDFFontType::kType1CID;
}

// Judges by the dictionary alone, so it never gives kSubset, kCJK or kUnicode; the calls that make
// those fonts set the type themselves.
TPDFFontType TypeOf(const FontDescription& description) {
  const std::string& subtype = description.subtype;
  if (subtype == "TrueType") return description.program ? TPDFFontType::kTrueTypeEmbed : TPDFFontType::kTrueTypeRef;
  // Must come before the general test for Type 1. "Helvetica" without a program is kStandard, but
  // with an embedded one it is kType1. PopulateFromDictionary counts on `description.standard`
  // being set for a kStandard font.
  if (subtype == "Type1" && !description.program && StandardFontFromName(description.base_font)) {
    return TPDFFontType::kStandard;
  }
  if (subtype == "Type1" || subtype == "MMType1") return TPDFFontType::kType1;
  if (subtype == "Type3") return TPDFFontType::kType3;
  if (subtype == "CIDFontType0") return TPDFFontType::kType1CID;
  return subtype == "CIDFontType2" ? TPDFFontType::kTrueTypeCID : TPDFFontType::kUnknown;
}

std::string FamilyOf(const FontDescription& description) {
  std::string family =
      description.descriptor ? PDFTextStringToUTF8(description.descriptor->StringValue("FontFamily")) : "";
  // Without a family in the descriptor the name has to do: "ABCDEF+TimesNewRomanPS-BoldMT" gives
  // "TimesNewRoman".
  return family.empty() ? ParseBaseFontName(description.base_font).name : family;
}

FontMetrics MetricsOf(const FaceMetrics& face) {
  FontMetrics metrics;
  metrics.ascent = RoundNearest(face.ascent);
  metrics.descent = RoundNearest(face.descent);
  metrics.ascent_tm = RoundNearest(face.cell_ascent);
  metrics.descent_tm = RoundNearest(face.cell_descent);
  // Taken before rounding, so it can differ by one from the rounded parts: 905.4 and -212.4 give
  // 1118, while 905 and -212 are 1117 apart.
  const double height = face.cell_ascent - face.cell_descent;
  metrics.height = RoundNearest(height);
  // The part of the cell that exceeds the em; a cell smaller than the em has none, rather than a
  // negative one.
  metrics.internal_leading = std::max(0, RoundNearest(height - kUnitsPerEm));
  metrics.external_leading = std::max(0, RoundNearest(face.line_spacing - height));
  metrics.ave_char_width = RoundNearest(face.average_width);
  const Rect& box = face.bounds;
  metrics.bound = {RoundNearest(box.x0), RoundNearest(box.y0), RoundNearest(box.x1), RoundNearest(box.y1)};
  return metrics;
}

/// Whichever of the box and the ascent the dictionary lacks is judged from the other, or else is the usual one.
FontMetrics MetricsOf(const FontDescription& description) {
  constexpr double kUsualAscent = 800;
  constexpr double kUsualDescent = -200;
  const FontBound& bound = description.bound;
  FaceMetrics face;
  face.bounds = {1.0 * bound.left, 1.0 * bound.bottom, 1.0 * bound.right, 1.0 * bound.top};
  if (description.subtype == "Type3") {
    // The box of a Type 3 font is in glyph space, whose scale its "FontMatrix" sets. With a matrix
    // of 0.01 and an em of 1000, a top of 80 becomes 800.
    face.bounds = (description.font->MatrixValue("FontMatrix") * Matrix::Scaling(kUnitsPerEm, kUnitsPerEm))
                      .Bounds(description.glyph_box);
  }
  const bool has_box = !face.bounds.IsEmpty();
  // An ascent of 0 counts as missing. That of a Type 3 font is passed over, since only its box has
  // been brought to the scale of the other metrics.
  const bool has_ascent = description.ascent > 0 && description.subtype != "Type3";
  face.ascent = has_ascent ? description.ascent : has_box ? face.bounds.y1 : kUsualAscent;
  // Some files give the descent as a positive number; 212 and -212 both become -212. It is used
  // only together with an ascent, so that the two come from one source.
  face.descent = has_ascent ? -std::abs(description.descent) : has_box ? face.bounds.y0 : kUsualDescent;
  // Has to follow the ascent and descent it is made from. With an ascent of 750 and a descent of
  // -250, the box and so the character cell run from -250 to 750.
  if (!has_box) face.bounds = {0, face.descent, kUnitsPerEm, face.ascent};
  face.cell_ascent = face.bounds.y1;
  face.cell_descent = face.bounds.y0;
  const double usual_width = description.standard
                                 ? GetStandardGlyphWidth(*description.standard, "x").value_or(kUnitsPerEm / 2)
                                 : kUnitsPerEm / 2;
  // "AvgWidth" wins when the descriptor has it; otherwise the width of "x" in the standard font
  // serves, or half an em.
  face.average_width =
      description.descriptor ? description.descriptor->NumberValue("AvgWidth", usual_width) : usual_width;
  return MetricsOf(face);
}

}  // namespace

// Takes the same way as a font found in a document, which also sets the type and loads the kerning
// of the standard font.
void TPDFFont::NewStandardFont(TPDFStdFont font) { PopulateFromDictionary(*WriteStandardFont(structure_, font)); }

bool TPDFFont::NewTrueTypeFont(std::string_view font_name, const InstalledFontOptions& options) {
  return NewSimpleFont(FindFace(font_name, options.substitute), font_name, options);
}

bool TPDFFont::NewTrueTypeFontFromStream(std::string font_file, bool load_kern_pairs) {
  auto face = FontFace::FromMemory(std::move(font_file));
  // The empty name makes Adopt ask the face for its names. `force` stays off, so a font whose
  // licence bits forbid embedding is refused.
  return face && face->IsSfnt() && NewSimpleFont(face, {}, {.embed = true, .load_kern_pairs = load_kern_pairs});
}

bool TPDFFont::NewOpenTypeFont(std::string font_file) {
  auto face = FontFace::FromMemory(std::move(font_file));
  return CanBeComposite(face) && NewWholeCompositeFont(face, {});
}

bool TPDFFont::NewType1Font(const std::filesystem::path& file) {
  auto face = FontFace::FromMemory(ReadFile(file).value_or(""));
  if (!face || face->Format() != OutlineFormat::kType1) return false;
  // The first metrics file that attaches ends the search, and finding none is no failure. It must
  // happen before NewSimpleFont, where Adopt takes the kerning from the face.
  for (const char* extension : {".afm", ".AFM", ".pfm", ".PFM"}) {
    if (face->AttachMetricsFile(std::filesystem::path(file).replace_extension(extension))) break;
  }
  return NewSimpleFont(face, {}, {.embed = true});
}

bool TPDFFont::NewSubsettedFont(std::string_view font_name, int charset, std::u16string_view subset_chars) {
  auto face = FindFace(font_name, false);
  if (!face || subset_chars.empty()) return false;
  // The character set decides only when the font of that name has none of the characters.
  const auto has_glyph = [&face](char32_t character) { return character != ' ' && face->GlyphOfCharacter(character); };
  // Blanks do not count as characters the font has. A single other character with a glyph is
  // enough to keep the named font, even if the rest are missing from it.
  if (std::ranges::none_of(UTF16ToCodePoints(subset_chars), has_glyph)) {
    if (auto nearest = FindNearestFont(ParseStyledFontName(font_name), LanguageOfCharset(charset))) face = nearest;
  }
  // The font keeps the name that was asked for, even when another face draws it. No growing font
  // is made, so it cannot take more characters later.
  Adopt(*WriteType3Font(structure_, face, subset_chars, compress_), TPDFFontType::kSubset, face, font_name);
  return true;
}

bool TPDFFont::NewSubsettedTrueTypeFont(std::string_view font_name, std::u16string_view subset_chars, bool substitute) {
  return NewSubset(FindFace(font_name, substitute), font_name, subset_chars);
}

bool TPDFFont::NewSubsettedTrueTypeFontFromStream(std::string font_file, std::u16string_view subset_chars) {
  return NewSubset(FontFace::FromMemory(std::move(font_file)), {}, subset_chars);
}

bool TPDFFont::NewUnicodeFont(std::string_view font_name, UnicodeEmbedding embedding) {
  return NewGlyphIndexedFont(FindFace(font_name, false), font_name, embedding);
}

bool TPDFFont::NewUnicodeFontFromStream(std::string font_file, UnicodeEmbedding embedding) {
  return NewGlyphIndexedFont(FontFace::FromMemory(std::move(font_file)), {}, embedding);
}

bool TPDFFont::NewUnicodeFontFromFace(std::shared_ptr<FontFace> face, UnicodeEmbedding embedding) {
  return NewGlyphIndexedFont(std::move(face), {}, embedding);
}

bool TPDFFont::NewCJKFont(int cjk_font_id) {
  // Tested before anything is written, so a wrong number leaves the document as it was.
  if (cjk_font_id < 1 || cjk_font_id > kCJKFontCount) return false;
  PopulateFromDictionary(*WriteCJKFont(structure_, cjk_font_id));
  // Must follow PopulateFromDictionary, which sets type and family from the dictionary and would
  // overwrite both.
  type_ = TPDFFontType::kCJK;
  font_family_ = ParseStyledFontName(font_name_).name;
  return true;
}

void TPDFFont::PopulateFromIndRef(TPDFIndRef* reference) {
  if (auto* dictionary = Resolve<TPDFDictionary>(reference)) PopulateFromDictionary(*dictionary);
  // Set last, because PopulateFromDictionary stores a reference of its own. It is kept even when
  // it leads to no dictionary; the other fields then stay as they were.
  reference_ = reference;
}

void TPDFFont::PopulateFromDictionary(TPDFDictionary& dictionary) {
  reference_ = dictionary.IsIndirect() ? structure_.NewObjRef(&dictionary) : nullptr;
  // The type, names and metrics below are all derived from this description, so it comes first.
  description_ = DescribeFont(dictionary);
  type_ = TypeOf(description_);
  font_name_ = description_.base_font;
  font_family_ = FamilyOf(description_);
  metrics_ = MetricsOf(description_);
  // An encoder made earlier belongs to the previous state of the dictionary.
  encoder_.reset();
  // Other kinds keep the kerning pairs they have, which matters when Reload comes through here.
  if (type_ == TPDFFontType::kStandard) *kerning_ = FontKerning(*description_.standard);
}

bool TPDFFont::NewSimpleFont(std::shared_ptr<FontFace> face, std::string_view font_name,
                             const InstalledFontOptions& options) {
  if (!face) return false;
  // A font that is only referred to needs neither an embeddable format nor permission, so this
  // case comes before those tests.
  if (!options.embed) {
    Adopt(*WriteReferencedFont(structure_, *face, ReferenceName(font_name)), TPDFFontType::kTrueTypeRef, face,
          font_name);
  } else if (!HasEmbeddableFormat(*face) || (!face->MayEmbed() && !options.force)) {
    // Refused before anything is written. `force` overrides the licence bits but not the format.
    return false;
  } else if (face->IsCIDKeyed()) {
    NewWholeCompositeFont(face, font_name);  // Its glyphs have no names for a simple encoding to use.
  } else {
    const bool is_true_type = face->Format() == OutlineFormat::kTrueType;
    // The type follows the outlines, so a font with PostScript outlines becomes kType1 even when
    // NewTrueTypeFont was called.
    Adopt(*WriteEmbeddedFont(structure_, *face, compress_),
          is_true_type ? TPDFFontType::kTrueTypeEmbed : TPDFFontType::kType1, face, font_name);
  }
  // Only now, since Adopt has just filled in the kerning of the face.
  if (!options.load_kern_pairs) *kerning_ = {};
  return true;
}

bool TPDFFont::NewWholeCompositeFont(std::shared_ptr<FontFace> face, std::string_view font_name) {
  CompositeFontWriter writer(structure_, face, Extent::kWhole, compress_);
  // The glyphs are written before Adopt, which reads the finished dictionary back.
  writer.Write(AllGlyphsByCID(*face));
  Adopt(writer.Font(), CIDFontType(*face), face, font_name);
  return true;
}

bool TPDFFont::NewSubset(std::shared_ptr<FontFace> face, std::string_view font_name, std::u16string_view subset_chars) {
  // Comes before the writer is made, so that a refused face adds nothing to the document.
  if (!CanBeComposite(face)) return false;
  growing_ = std::make_unique<GrowingFont>(CompositeFontWriter(structure_, face, Extent::kSubset, compress_),
                                           GrowingFont::Codes::kUtf16Units);
  // Needs `growing_` to be set already; without it AddToSubset does nothing and the first
  // characters would be missing.
  AddToSubset(subset_chars);
  // Called directly, not through UpdateSubsettedFont, because making the font is not a change that
  // the revision should count.
  growing_->Update();
  Adopt(growing_->Font(), CIDFontType(*face), face, font_name);
  return true;
}

bool TPDFFont::NewGlyphIndexedFont(std::shared_ptr<FontFace> face, std::string_view font_name,
                                   UnicodeEmbedding embedding) {
  if (!CanBeComposite(face)) return false;
  const Extent extent = embedding == UnicodeEmbedding::kSubset ? Extent::kSubset : Extent::kWhole;
  growing_ = std::make_unique<GrowingFont>(CompositeFontWriter(structure_, face, extent, compress_),
                                           GrowingFont::Codes::kGlyphIndexes);
  // Writes the font before any text has been recorded; ShapeText and GetUnicodeGlyphWidth add
  // glyphs later.
  growing_->Update();
  // ShapeText uses `face_` and `growing_` without a test wherever the type is kUnicode, so that
  // type goes only to a font that has both.
  Adopt(growing_->Font(), TPDFFontType::kUnicode, face, font_name);
  return true;
}

// The description comes from the dictionary, but names, metrics and kerning come from the face or
// the caller. `font_name` may be empty, and then the face must not be null and gives both names.
void TPDFFont::Adopt(TPDFDictionary& dictionary, TPDFFontType type, std::shared_ptr<FontFace> face,
                     std::string_view font_name) {
  reference_ = structure_.NewObjRef(&dictionary);
  description_ = DescribeFont(dictionary);
  type_ = type;
  font_name_ = font_name.empty() ? face->PostScriptName() : std::string(font_name);
  // The style is cut off the family but stays in the font's name: "Times New Roman [Bold]" has the
  // family "Times New Roman".
  font_family_ = font_name.empty() ? face->FamilyName() : ParseStyledFontName(font_name).name;
  metrics_ = MetricsOf(face->Metrics());
  *kerning_ = FontKerning(face);
  // Moved last, because the lines above still use the face.
  face_ = std::move(face);
}

bool FontStreamHasCFFTable(std::string_view font_file) {
  // Reads the font's structure instead of searching the bytes, where the same four letters might
  // turn up in other data. The face takes a string, hence the copy.
  const auto face = FontFace::FromMemory(std::string(font_file));
  return face && face->HasTable("CFF ");
}

}  // namespace veldomark
