// A font resource of a document, as the writers of text see it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/fonts/font_description.h"
#include "platform/fonts/glyph_list.h"

namespace veldomark {

class FontEncoder;
class FontFace;
class FontKerning;
class GrowingFont;
class TPDFIndRef;
class TPDFStructure;

enum class TPDFFontType {
  kUnknown,
  kStandard,
  kTrueTypeRef,
  kTrueTypeEmbed,
  kPackaged,
  kType1,
  kSubset,
  kType3,
  kType1CID,
  kTrueTypeCID,
  kCJK,
  kUnicode,
};

/// In thousandths of the font size. Descents are negative.
struct FontMetrics {
  int ascent = 0;
  int descent = 0;
  int ascent_tm = 0;  ///< Of the character cell, which also holds the accents of capitals.
  int descent_tm = 0;
  int internal_leading = 0;
  int external_leading = 0;
  int height = 0;  ///< Of the character cell.
  int ave_char_width = 0;
  FontBound bound;
};

struct InstalledFontOptions {
  bool embed = false;
  bool force = false;  ///< Embed even a font whose licence bits forbid it.
  bool load_kern_pairs = true;
  bool substitute = false;  ///< Take the nearest installed font when none has the name.
};

enum class UnicodeEmbedding { kSubset, kWhole };

inline constexpr int kCJKFontCount = 8;

/// How the resource names that the engine gives the fonts it makes begin; random digits follow.
inline constexpr std::string_view kFontNamePrefix = "ZaltoPDFF";

/// A font is made empty, and then becomes one kind of font through one `New...` call or `PopulateFromIndRef`. A call
/// that fails adds nothing to the document.
///
/// Text is Unicode in every call, and becomes codes only in `GetCharacterCodes`. The name of an installed font may end
/// in a style: " [Bold]", " [Italic]", " [BoldItalic]", ",Bold", ",Italic" or ",BoldItalic". Names are UTF-8.
class TPDFFont {
 public:
  TPDFFont(TPDFStructure& structure, std::string name);
  ~TPDFFont();
  TPDFFont(const TPDFFont&) = delete;
  TPDFFont& operator=(const TPDFFont&) = delete;

  /// A number that no other font of this run has, for naming the font in saved text states.
  uint32_t Serial() const { return serial_; }
  /// Null once that font has been freed.
  static TPDFFont* FindBySerial(uint32_t serial);

  // Making the font.

  /// Whether the streams written from now on are compressed.
  void SetCompress(bool compress) { compress_ = compress; }
  void NewStandardFont(TPDFStdFont font);
  /// A simple WinAnsi font from an installed font.
  bool NewTrueTypeFont(std::string_view font_name, const InstalledFontOptions& options);
  /// A simple WinAnsi font that embeds the whole of a font file.
  bool NewTrueTypeFontFromStream(std::string font_file, bool load_kern_pairs = true);
  /// A composite font that embeds the whole of a font file with PostScript outlines.
  bool NewOpenTypeFont(std::string font_file);
  /// A simple font that embeds a ".pfb" file. Kerning comes from an ".afm" or ".pfm" file beside it.
  bool NewType1Font(const std::filesystem::path& file);
  /// A Type 3 font drawn from the outlines of at most 255 characters of an installed font.
  bool NewSubsettedFont(std::string_view font_name, int charset, std::u16string_view subset_chars);
  /// A composite font whose codes are UTF-16 units, and which embeds only the characters used. It can grow.
  bool NewSubsettedTrueTypeFont(std::string_view font_name, std::u16string_view subset_chars, bool substitute = false);
  bool NewSubsettedTrueTypeFontFromStream(std::string font_file, std::u16string_view subset_chars);
  /// An embedded composite font whose codes are glyph indexes, so that it can show shaped text.
  bool NewUnicodeFont(std::string_view font_name, UnicodeEmbedding embedding);
  bool NewUnicodeFontFromStream(std::string font_file, UnicodeEmbedding embedding);
  bool NewUnicodeFontFromFace(std::shared_ptr<FontFace> face, UnicodeEmbedding embedding);
  /// One of the Japanese (1 to 4) and Korean (5 to 8) fonts that readers supply: regular, bold, bold italic, italic.
  bool NewCJKFont(int cjk_font_id);
  /// Takes over a font dictionary that the document already has.
  void PopulateFromIndRef(TPDFIndRef* reference);
  /// The same for a direct dictionary, which leaves the font without a reference.
  void PopulateFromDictionary(TPDFDictionary& dictionary);

  // What it is.

  /// The name under which resource dictionaries list the font.
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& FontName() const { return font_name_; }
  const std::string& FontFamily() const { return font_family_; }
  TPDFFontType FontType() const { return type_; }
  TPDFIndRef* IndRef() const { return reference_; }
  /// What the font's dictionary says of it.
  const FontDescription& Description() const { return description_; }
  bool HasDescendantFont() const { return description_.descendant != nullptr; }
  bool HasTwoByteCodes() const { return HasDescendantFont(); }
  const FontMetrics& Metrics() const { return metrics_; }
  /// A subset, made here, whose codes are UTF-16 units and which can still take characters.
  bool IsSubsetted() const { return growing_ && type_ != TPDFFontType::kUnicode; }
  /// A Unicode font that embeds the glyphs of `face` that are used, and can still take more.
  bool GrowsFrom(const FontFace& face) const {
    return growing_ && type_ == TPDFFontType::kUnicode && face_.get() == &face;
  }
  bool CanUpdate() const { return IsSubsetted(); }
  /// The installed face that a font which grows embeds its glyphs from; null for any other font.
  const std::shared_ptr<FontFace>& GrowingFace() const;
  bool GetFontIsSubsetted() const;
  bool GetFontIsEmbedded() const;
  /// The size in bytes of the embedded TrueType or OpenType program, 0 when there is none.
  size_t FontSize();
  /// Writes the embedded program; false when there is none or the file cannot be written.
  bool SaveToFile(const std::filesystem::path& file);

  // Measuring and encoding. Widths are in thousandths of the font size.

  /// Of one UTF-16 unit; a surrogate pair counts at its second unit. U+00A0 is measured as a blank.
  int CharWidth(char16_t character);
  /// Of a code, for text that is already encoded.
  int CodeWidth(uint16_t code);
  int GetUnicodeWidth(std::u16string_view text);
  bool UnicodeCharacterExists(char32_t character);
  /// Records the characters as used. The text comes back as it is: blanks and line breaks stay recognisable.
  std::u16string FixWideText(std::u16string_view text);
  /// The string that shows a text: one byte a character, or two in a font that `HasTwoByteCodes`. Records the
  /// characters as used.
  std::string GetCharacterCodes(std::u16string_view text);
  /// The character of a glyph index of the font's program; 0xFFFF when it has none.
  char16_t GetGIDToCID(uint16_t glyph) const;

  /// As a "TJ" number: a positive amount moves the second character closer.
  int GetKernAmount(char16_t first, char16_t second);
  void SetKernAmount(char16_t first, char16_t second, int amount);
  bool HasKernData() const;

  /// The glyphs of a text in visual order, recorded as used; nothing unless this is a Unicode font.
  std::optional<TZovGlyphList> ShapeText(std::u16string_view text);
  /// The width of a glyph of a Unicode font; records the glyph as used.
  int GetUnicodeGlyphWidth(uint16_t glyph);

  // Changing it.

  void AddToSubset(std::u16string_view text);
  /// Rebuild the program, widths and ToUnicode CMap of a subset or Unicode font, if more characters have been used.
  void UpdateSubsettedFont();
  void UpdateUnicodeFont() { UpdateSubsettedFont(); }
  /// For laying out text; the font's objects do not change.
  void SetMetrics(const FontMetrics& metrics) { metrics_ = metrics; }
  void SetCharWidth(char16_t character, int width);
  /// The name of the font's base encoding, empty for none.
  std::string GetEncoding() const;
  /// False for a composite or Type 3 font, whose encoding cannot be exchanged.
  bool SetEncoding(std::string_view encoding);
  FontFlags GetFlags() const { return description_.flags; }
  /// Does nothing for a font without a descriptor.
  void SetFlags(FontFlags flags);
  /// Reads the dictionary again, after someone else has edited it.
  void Reload();
  /// Counts the changes made to the font's objects since it was made.
  uint64_t Revision() const { return revision_; }

 private:
  bool NewSimpleFont(std::shared_ptr<FontFace> face, std::string_view font_name, const InstalledFontOptions& options);
  bool NewWholeCompositeFont(std::shared_ptr<FontFace> face, std::string_view font_name);
  bool NewSubset(std::shared_ptr<FontFace> face, std::string_view font_name, std::u16string_view subset_chars);
  bool NewGlyphIndexedFont(std::shared_ptr<FontFace> face, std::string_view font_name, UnicodeEmbedding embedding);
  /// Completes a font made from a face, once its dictionary has been written.
  void Adopt(TPDFDictionary& dictionary, TPDFFontType type, std::shared_ptr<FontFace> face, std::string_view font_name);
  FontEncoder& Encoder();
  void NoteChange();

  TPDFStructure& structure_;
  uint32_t serial_;
  std::string name_;
  std::string font_name_;
  std::string font_family_;
  TPDFFontType type_ = TPDFFontType::kUnknown;
  bool compress_ = false;
  uint64_t revision_ = 0;
  TPDFIndRef* reference_ = nullptr;
  FontDescription description_;
  FontMetrics metrics_;
  std::shared_ptr<FontFace> face_;        // Only of a font made from one.
  std::unique_ptr<GrowingFont> growing_;  // Encodes for a subset or Unicode font.
  std::unique_ptr<FontEncoder> encoder_;  // Encodes for any other, by its dictionary; made on first use.
  std::unique_ptr<FontKerning> kerning_;
  char16_t last_high_surrogate_ = 0;
};

/// Whether the bytes are an OpenType font with PostScript outlines.
bool FontStreamHasCFFTable(std::string_view font_file);

}  // namespace veldomark
