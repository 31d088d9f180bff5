#include "app/editing/writers/leftward_shows.h"

#include <cmath>

#include "app/editing/content/content_scope.h"
#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_fonts.h"
#include "app/editing/writers/show_codes.h"
#include "platform/system/bidi.h"
#include "platform/system/numbers.h"

namespace veldomark::app {
namespace {

/// A "TJ" number below this, in thousandths of the size, is kerning, whatever the glyph before it.
constexpr double kLeastStepBack = 100;

bool IsDirectionMark(char16_t c) {
  return c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

/// Whether a "Td" or "TD" between two shows starts the next one left of where the one before started, by more than
/// kerning: a line placed glyph by glyph from the right.
bool PlacesLeftward(const ContentTree& tree, int index) {
  const ContentNode& node = tree.Node(index);
  if (node.op != "Td" && node.op != "TD") return false;
  const QTransform move = OperandMatrix(tree, index);
  const double tx = move.dx();
  const double ty = move.dy();
  const double scale = tree.State(node).text.font_size * tree.State(node).text.horz_scaling / 100;
  return std::isfinite(tx) && ty == 0 && scale > 0 && -tx * 1000 / scale > kLeastStepBack;
}

}  // namespace

bool DrawsLeftward(const ContentTree& tree, std::span<const int> shows, std::span<TextEncoding* const> encodings,
                   const GlyphWidth& width) {
  int back = 0;
  int forward = 0;
  // The width of the glyph last shown, which a number after it may step back over; it may be another show's.
  std::optional<double> last_width;
  for (std::size_t i = 0; i < shows.size() && i < encodings.size(); ++i) {
    for (int between = i > 0 ? shows[i - 1] + 1 : shows[i]; between < shows[i]; ++between) {
      back += PlacesLeftward(tree, between) ? 1 : 0;
    }
    bool after_glyph = false;
    bool stepped = false;
    for (const ContentValue& element : ShownElements(tree, shows[i])) {
      if (element.IsString()) {
        const std::vector<std::string_view> codes = CodesIn(encodings[i], element.bytes);
        const std::size_t count = codes.size();
        if (count == 0) continue;
        // Glyphs of one string follow each other forwards, and so does one after a number that kerns.
        forward += static_cast<int>(count) - 1 + (after_glyph && !stepped ? 1 : 0);
        after_glyph = true;
        stepped = false;
        last_width = width(i, codes.back());
      } else if (element.IsNumber()) {
        const double n = element.number;
        if (std::isfinite(n) && n > kLeastStepBack && last_width && n > *last_width) {
          ++back;
          stepped = true;
        }
      }
    }
  }
  return back >= 2 && back > forward;
}

int LeftwardGap(double displacement, double size, double horizontal_scaling) {
  const double scale = size * horizontal_scaling / 100;
  if (!(scale > 0) || !std::isfinite(displacement)) return 0;
  return static_cast<int>(std::nearbyint(displacement * 1000 / scale));
}

bool IsLeftToRightStrong(char32_t c) {
  if (c < 0x80) return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
  constexpr char32_t kLatin1Letters = 0xC0;
  constexpr char32_t kGeneralPunctuation = 0x2000, kLastGeneralPunctuation = 0x206F;
  if (c < kLatin1Letters || c == 0xD7 || c == 0xF7) return false;
  if (c >= kGeneralPunctuation && c <= kLastGeneralPunctuation) return false;
  return !IsRightToLeftLetter(c);
}

std::vector<bool> LeftToRightStretches(std::u32string_view text) {
  std::vector<bool> stretch(text.size());
  bool since_right_to_left = false;  // A strong character since the last right-to-left letter.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsRightToLeftLetter(text[i])) since_right_to_left = false;
    if (IsLeftToRightStrong(text[i])) since_right_to_left = true;
    stretch[i] = since_right_to_left;
  }
  bool before_right_to_left = false;  // A strong character before the next right-to-left letter.
  for (std::size_t i = text.size(); i-- > 0;) {
    if (IsRightToLeftLetter(text[i])) before_right_to_left = false;
    if (IsLeftToRightStrong(text[i])) before_right_to_left = true;
    stretch[i] = stretch[i] && before_right_to_left;
  }
  return stretch;
}

std::u16string WithoutDirectionMarks(std::u16string_view text) {
  std::u16string kept;
  kept.reserve(text.size());
  for (const char16_t c : text) {
    if (!IsDirectionMark(c)) kept += c;
  }
  return kept;
}

}  // namespace veldomark::app
