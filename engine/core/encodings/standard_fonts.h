// The 14 standard fonts: their names, metrics, widths and kerning.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/encodings/encoding_vectors.h"

namespace veldomark {

enum class TPDFStdFont {
  kCourier,
  kCourierBold,
  kCourierBoldOblique,
  kCourierOblique,
  kHelvetica,
  kHelveticaBold,
  kHelveticaBoldOblique,
  kHelveticaOblique,
  kTimesRoman,
  kTimesBold,
  kTimesItalic,
  kTimesBoldItalic,
  kSymbol,
  kZapfDingbats,
};

inline constexpr int kStandardFontCount = 14;

/// The width given to a code for which a standard font has no glyph.
inline constexpr double kUnknownGlyphWidth = 750;

using WidthVector = std::array<double, kSimpleFontCodes>;

/// A box in thousandths of the font size, with y upwards.
struct FontBound {
  int left = 0;
  int bottom = 0;
  int right = 0;
  int top = 0;
};

struct StandardFontInfo {
  std::string_view name;
  std::string_view family;
  std::string_view form_name;  ///< Its customary name in the default resources of a form.
  int ascent;
  int descent;
  FontBound bound;
  bool bold;
  bool italic;
};

struct KerningPair {
  char16_t first;
  char16_t second;
  int amount;  ///< Thousandths of the font size; a negative amount moves the two closer.
};

const StandardFontInfo& GetStandardFontInfo(TPDFStdFont font);

/// The font of a number from 0 to 13.
std::optional<TPDFStdFont> StandardFontFromID(int id);

/// The font that has exactly this name.
std::optional<TPDFStdFont> StandardFontFromName(std::string_view name);

/// The encoding that a standard font has when its dictionary names none.
GlyphNameVector GetStandardFontEncoding(TPDFStdFont font);

/// The width of one glyph, if the font has it.
std::optional<double> GetStandardGlyphWidth(TPDFStdFont font, std::string_view name);

/// The width of each named glyph. ZapfDingbats goes by its built-in encoding, whatever the names, and sets only the
/// codes 32 to 254.
void GetStandardFontWidths(TPDFStdFont font, const GlyphNameVector& names, WidthVector& widths);

std::vector<KerningPair> GetStandardFontKerning(TPDFStdFont font);

/// An OpenType font that stands in for ZapfDingbats, whatever is installed.
std::string GetDingbatsFontProgram();

}  // namespace veldomark
