// One analysed font: how its strings divide into codes, and the width, text and outline of each code.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/cmaps/cmap.h"
#include "engine/fonts/font_description.h"
#include "platform/system/geometry.h"

namespace veldomark {

class TPDFFontRasterizer;
class TPDFGenericCanvas;
class TPDFGenericShape;
class TPDFType3Rasterizer;

/// Lengths in glyph space: thousandths of the font size, except in a Type 3 font, which has its own matrix.
struct GlyphMetrics {
  double width = 0;
  /// In vertical writing: the (negative) advance, and where the pen stands relative to the glyph's own origin.
  double vertical_advance = 0;
  double vertical_origin_x = 0;
  double vertical_origin_y = 0;
};

/// What the font's own program draws for a code.
enum class GlyphPresence {
  kUnknown,  ///< No program is embedded: a substitute draws it, which is taken at the font's word.
  kMissing,  ///< The program has no glyph for it, and draws its ".notdef".
  kBlank,    ///< A glyph that paints nothing.
  kInk,      ///< A glyph that paints.
};

struct ProgramGlyph {
  GlyphPresence presence = GlyphPresence::kUnknown;
  /// The program's own advance, in thousandths of the font size; 0 when unknown.
  double advance = 0;
  /// The program's glyph; 0 when it has none, or no program is embedded.
  uint32_t index = 0;
};

struct GlyphOutline {
  const TPDFGenericShape* shape = nullptr;  ///< Null for a glyph that paints nothing.
  Matrix placement;                         ///< Shape to glyph space; fits a substitute to the width in the file.
};

/// Widths and text come from the dictionary wherever it has them; the font program is opened only when it is needed.
class TPDFFontCollectionData {
 public:
  virtual ~TPDFFontCollectionData() = default;

  const FontDescription& Description() const { return description_; }
  /// The object number of the font dictionary, 0 for a direct one.
  int ObjNum() const { return description_.object_number; }
  const std::string& FontName() const { return description_.base_font; }

  virtual bool IsComposite() const { return false; }
  virtual bool IsVertical() const { return false; }
  /// The glyph procedures of a Type 3 font; null for any other font.
  virtual TPDFType3Rasterizer* Type3() { return nullptr; }

  /// The code at the start of a non-empty string.
  virtual CharCode ReadCode(std::string_view text) const = 0;
  /// Whether the font's encoding has such a code; ReadCode reads one outside it too.
  virtual bool HasCode(CharCode code) const { return code.length == 1; }
  std::vector<CharCode> GetCodeList(std::string_view text) const;

  virtual GlyphMetrics Glyph(CharCode code) = 0;

  /// The text of a code, by the ToUnicode CMap or else by what the encoding implies; empty when none is known.
  /// Kept once found, since text extraction asks for every character of every string. The view lasts until the
  /// next call.
  std::u16string_view GetWideMap(CharCode code) {
    if (code.length == 1 && code.value <= 0xFF && single_byte_texts_) {  // The usual case costs no call.
      if (const std::optional<std::u16string>& text = (*single_byte_texts_)[code.value]) return *text;
    }
    return KeepWideMap(code);
  }
  /// Whether the ToUnicode CMap gives the code's text, rather than the encoding implying it.
  bool HasToUnicodeText(CharCode code) { return !ToUnicodeText(code).empty(); }
  /// Whether the font has a ToUnicode CMap that can be read.
  bool HasToUnicodeMap();
  /// Whether the code's text, where the ToUnicode CMap does not give it, is what the encoding or a known character
  /// collection gives it, as every reader takes it; not where only the glyphs of the program, or a guess, say what
  /// a composite font's code shows.
  virtual bool EncodingImpliesText(CharCode /*code*/) const { return true; }

  /// Whether the embedded program itself has a glyph for the code: a subset keeps its whole encoding, and may keep
  /// a code whose glyph it has dropped.
  virtual ProgramGlyph Presence(CharCode code) = 0;
  /// The glyph that the embedded program's own character map gives a character (for PostScript outlines, by their
  /// glyph names); 0 where it gives none, or no program is embedded.
  virtual uint32_t ProgramGlyphOfCharacter(char32_t /*character*/) { return 0; }

  /// The outline of a code, from the embedded program or from a substitute. The shape lives as long as this object.
  virtual GlyphOutline Outline(CharCode code) = 0;

  /// Adds the outline of a code to the canvas's path, for the pen at (`x`, `y`) in glyph space. In vertical writing
  /// the glyph hangs from the pen by its vertical origin.
  void RenderToCanvas(TPDFGenericCanvas& canvas, const Matrix& glyph_to_canvas, CharCode code, double x, double y);

  /// About what the font takes in memory, leaving out its embedded program, which other fonts may share.
  size_t Bytes() const { return OwnBytes() + KeptTextBytes(); }
  /// The embedded program, once the font has opened it; else null.
  virtual TPDFFontRasterizer* OpenedProgram() const { return nullptr; }

 protected:
  explicit TPDFFontCollectionData(FontDescription description) : description_(std::move(description)) {}

  /// The text of a code that the ToUnicode CMap does not cover. Asked once for each code, which `GetWideMap` keeps.
  virtual std::u16string ImpliedText(CharCode code) = 0;
  std::u16string ToUnicodeText(CharCode code);
  /// What `Bytes` counts of the font's own analysis.
  virtual size_t OwnBytes() const = 0;

 private:
  using OneByteTexts = std::array<std::optional<std::u16string>, 256>;

  std::u16string_view KeepWideMap(CharCode code);
  std::u16string FindWideMap(CharCode code);
  size_t KeptTextBytes() const;

  FontDescription description_;
  std::optional<std::shared_ptr<const THalvikPDFLibraryCMap>> to_unicode_;  // Read on first use.
  std::unique_ptr<OneByteTexts> single_byte_texts_;
  std::unordered_map<uint64_t, std::u16string> multi_byte_texts_;  ///< Bounded: a file may use any number of codes.
  std::u16string unkept_text_;                                     // Of a code found once the map above is full.
};

}  // namespace veldomark
