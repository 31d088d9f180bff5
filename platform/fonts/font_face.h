// One font program, read by FreeType: TrueType, OpenType, CFF or Type 1.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/system/geometry.h"

struct FT_FaceRec_;

namespace veldomark {

/// Glyph 0 is the font's sign for a missing glyph, and so also the answer of a lookup that finds nothing.
using GlyphIndex = uint32_t;

/// Every length that a face reports is in thousandths of the em, with y upwards.
inline constexpr int kUnitsPerEm = 1000;

enum class OutlineFormat { kTrueType, kCFF, kType1 };

/// The tables from codes to glyphs that a font may have.
enum class CharMap {
  kUnicode,        ///< Also derived from the glyph names of a PostScript font.
  kWindowsSymbol,  ///< Platform 3, encoding 0.
  kMacRoman,       ///< Platform 1, encoding 0.
  kPostScript,     ///< The built-in encoding of a Type 1 or CFF font.
  kFirst,          ///< Whichever comes first in the font.
};

class OutlineSink {
 public:
  virtual ~OutlineSink() = default;
  virtual void MoveTo(Point to) = 0;
  virtual void LineTo(Point to) = 0;
  virtual void QuadraticTo(Point control, Point to) = 0;
  virtual void CubicTo(Point control_a, Point control_b, Point to) = 0;
  virtual void CloseContour() = 0;
};

/// Descents are negative.
struct FaceMetrics {
  double ascent = 0;
  double descent = 0;
  double cell_ascent = 0;  ///< The character cell also holds the accents of capitals.
  double cell_descent = 0;
  double line_spacing = 0;
  double cap_height = 0;
  double average_width = 0;
  double italic_angle = 0;
  Rect bounds;
  int weight = 400;
  bool italic = false;
  bool fixed_pitch = false;
  bool serif = false;
};

/// Safe to share between threads: whatever reaches FreeType holds the face's lock, since installed faces are shared
/// by every document of the process.
class FontFace {
 public:
  /// Null when the bytes are no scalable font.
  static std::shared_ptr<FontFace> FromMemory(std::string bytes);
  /// `index` chooses a face of a collection.
  static std::shared_ptr<FontFace> FromFile(const std::filesystem::path& file, int index = 0);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  /// Reads the kerning of a Type 1 font from an AFM or PFM file.
  bool AttachMetricsFile(const std::filesystem::path& file);

  OutlineFormat Format() const;
  /// The program is made of tables, as TrueType and OpenType fonts are.
  bool IsSfnt() const;
  bool IsCIDKeyed() const;
  /// The font's licence bits allow its outlines in documents.
  bool MayEmbed() const;
  std::string PostScriptName() const;
  std::string FamilyName() const;
  FaceMetrics Metrics();
  GlyphIndex GlyphCount() const;

  bool HasCharMap(CharMap map) const;
  GlyphIndex GlyphOfCode(CharMap map, uint32_t code);
  /// Through the Unicode table; a symbol font, which has none, answers for its one-byte codes.
  GlyphIndex GlyphOfCharacter(char32_t character);
  /// Every character that has a glyph, ascending.
  std::vector<std::pair<char32_t, GlyphIndex>> Characters();
  /// The lowest character of a glyph, 0 when it has none.
  char32_t CharacterOfGlyph(GlyphIndex glyph);
  GlyphIndex GlyphOfName(const std::string& name);
  std::string NameOfGlyph(GlyphIndex glyph);
  /// In a font that is not CID-keyed, a CID is a glyph index.
  GlyphIndex GlyphOfCID(uint32_t cid);
  uint32_t CIDOfGlyph(GlyphIndex glyph);

  double Advance(GlyphIndex glyph);
  /// Sends the unhinted outline; false when the glyph is missing or damaged.
  bool TraceOutline(GlyphIndex glyph, OutlineSink& sink);

  bool HasKerning() const;
  /// From the "kern" table or a metrics file; a negative amount moves the glyphs closer. See also `PairKerning`.
  double TableKerning(GlyphIndex first, GlyphIndex second);

  bool HasTable(std::string_view tag) const;
  /// Empty when the font has no table with this four-letter tag.
  std::string Table(std::string_view tag) const;
  /// The program as a file of its own: a face of a collection or of a web font is rebuilt from its tables.
  std::string_view Program();
  /// The bytes given to FromMemory, as they were; empty for a face opened from a file.
  std::string_view Bytes() const { return bytes_; }
  /// What the face keeps of its program in memory: the bytes it was opened from, and any rebuilt file.
  size_t ProgramBytes() const { return bytes_.size() + rebuilt_.size(); }

 private:
  FontFace() = default;
  bool Prepare();
  double ToThousandths(double font_units) const;
  std::string RebuildSfnt() const;

  std::string bytes_;
  std::string rebuilt_;
  mutable std::recursive_mutex mutex_;  // Calls nest: a lookup by character tries several tables.
  FT_FaceRec_* face_ = nullptr;
  OutlineFormat format_ = OutlineFormat::kType1;
  bool cid_keyed_ = false;
  std::vector<char32_t> character_of_glyph_;
  std::vector<uint16_t> glyph_of_cid_;
};

}  // namespace veldomark
