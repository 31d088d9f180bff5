// What a font dictionary and its descriptor say about a font as a whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/encodings/standard_fonts.h"
#include "platform/system/geometry.h"

namespace veldomark {

class TPDFDictionary;
class TPDFStream;

/// The bits of a font descriptor's "Flags".
enum class FontFlag : uint32_t {
  kFixedPitch = 1 << 0,
  kSerif = 1 << 1,
  kSymbolic = 1 << 2,
  kScript = 1 << 3,
  kNonsymbolic = 1 << 5,
  kItalic = 1 << 6,
  kAllCap = 1 << 16,
  kSmallCap = 1 << 17,
  kForceBold = 1 << 18,
};

struct FontFlags {
  uint32_t bits = 0;

  bool Has(FontFlag flag) const { return bits & static_cast<uint32_t>(flag); }
  void Set(FontFlag flag, bool on = true) {
    bits = on ? bits | static_cast<uint32_t>(flag) : bits & ~static_cast<uint32_t>(flag);
  }
};

struct FontDescription {
  TPDFDictionary* font = nullptr;        ///< The dictionary that a page's resources name.
  TPDFDictionary* descendant = nullptr;  ///< The CID font of a composite font, else null.
  TPDFDictionary* descriptor = nullptr;
  TPDFStream* program = nullptr;  ///< The embedded font program, if any.
  int object_number = 0;
  std::string subtype;  ///< Of the descendant when there is one.
  std::string base_font;
  std::optional<TPDFStdFont> standard;  ///< The standard font that the name means, under any of its usual aliases.
  FontFlags flags;
  double ascent = 0;
  double descent = 0;
  FontBound bound;
  /// A Type 3 font's FontBBox as written, in its glyph space: its units may be far larger than a thousandth of the
  /// size (a FontMatrix of [1 0 0 1 0 0]), where `bound`'s whole numbers would lose it.
  Rect glyph_box;
};

/// Reads a font dictionary. A standard font gets the metrics that the dictionary lacks.
FontDescription DescribeFont(TPDFDictionary& font);

/// A standard font that has no dictionary.
FontDescription DescribeStandardFont(TPDFStdFont font);

/// A font program takes a few megabytes, the largest some tens. One that decodes to more than this is taken for
/// damaged, as a few kilobytes that claim a gigabyte are, and the font is drawn as if it were not embedded.
inline constexpr size_t kLargestFontProgram = size_t{64} << 20;

/// The decoded program; empty when it decodes to more than kLargestFontProgram.
std::string DecodeFontProgram(const TPDFStream& program);

}  // namespace veldomark
