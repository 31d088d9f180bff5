// The steps that every text operation shares: measuring, state lines, showing, highlights, underlines and rotation.
//
// Each operation comes in two forms. The wide one takes characters, which the font turns into codes; the 8-bit one
// takes the codes themselves. Both are held as 16-bit units here, so that one layout serves the two.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/content/painter.h"

namespace veldomark {

inline constexpr double kGlyphUnitsPerEm = 1000;
inline constexpr char16_t kNoBreakSpace = 0xA0;

enum class TextForm { kWide, kCodes };

/// One unit for each byte, or for each pair of bytes when a CJK font is selected.
std::u16string CodesToUnits(const TPDFPainter& painter, std::string_view codes);
std::string UnitsToCodes(const TPDFPainter& painter, std::u16string_view units);

/// The number of blanks and no-break spaces.
int CountSpaces(std::u16string_view text);
/// The first character of a text that is not empty: one unit, or a surrogate pair.
std::u16string_view FirstCharacter(std::u16string_view text);

/// What decides a text's width. Extents add up exactly, so a growing line is never measured again from its start.
struct TextExtent {
  int64_t glyph_units = 0;
  int64_t length = 0;
  int64_t spaces = 0;

  friend TextExtent operator+(const TextExtent& a, const TextExtent& b) {
    return {a.glyph_units + b.glyph_units, a.length + b.length, a.spaces + b.spaces};
  }
};

/// Measures with the font and settings that the painter has at the time of each call.
class TextMeasurer {
 public:
  TextMeasurer(const TPDFPainter& painter, TextForm form) : painter_(painter), form_(form) {}

  TextExtent Extent(std::u16string_view text) const;
  double Width(const TextExtent& extent) const;
  double Width(std::u16string_view text) const { return Width(Extent(text)); }
  /// The width without the character spacing that follows the last character.
  double InkWidth(const TextExtent& extent) const;
  double InkWidth(std::u16string_view text) const { return InkWidth(Extent(text)); }
  /// The number of units at the start of `text` that fit into `width`, but at least its first character.
  size_t FittingLength(std::u16string_view text, double width) const;

 private:
  const TPDFPainter& painter_;
  TextForm form_;
};

/// The selected font's codes for the text.
std::string EncodeText(const TPDFPainter& painter, std::u16string_view text, TextForm form);

/// Writes a "TJ" that widens each two-byte blank by `word_spacing`, which "Tw" does only for single bytes.
void ShowWordSpacedText(TPDFPainter& painter, std::u16string_view text, double word_spacing);

/// How far to the left of its anchor a text of that width starts.
double AlignmentOffset(const TPDFPainter& painter, double width);

/// Writes the changed lines that text depends on, and opens a text object.
void BeginStyledText(TPDFPainter& painter);
void AddTextMatrix(TPDFPainter& painter, Point origin);

/// Each draws, if the painter has that style, for a text of `width` whose baseline starts at `start`.
void DrawHighlight(TPDFPainter& painter, Point start, double width);
void DrawUnderline(TPDFPainter& painter, Point start, double width, double line_width);

/// While it lives, the origin is at `origin` and the axes are turned. The frame is undone by its inverse, not by "Q",
/// so that the state written inside stays in force; numbers get enough decimals for the two to cancel out.
class [[nodiscard]] RotatedFrame {
 public:
  enum class Layout { kOneMatrix, kShiftThenTurn };

  RotatedFrame(TPDFPainter& painter, Point origin, double angle, Layout layout);
  RotatedFrame(const RotatedFrame&) = delete;
  RotatedFrame& operator=(const RotatedFrame&) = delete;
  ~RotatedFrame();

 private:
  TPDFPainter& painter_;
  Point origin_;
  double angle_;
  int saved_precision_;
};

/// While it lives, drawing is placed by a matrix, inside "q" and "Q".
class [[nodiscard]] MatrixFrame {
 public:
  MatrixFrame(TPDFPainter& painter, const Matrix& matrix);
  /// A box of that size at the origin is mapped onto the unit square that `matrix` places.
  MatrixFrame(TPDFPainter& painter, const Matrix& matrix, double width, double height);
  MatrixFrame(const MatrixFrame&) = delete;
  MatrixFrame& operator=(const MatrixFrame&) = delete;
  ~MatrixFrame() { painter_.LoadState(); }

 private:
  TPDFPainter& painter_;
};

/// Gives the painter another alignment until the scope ends.
class [[nodiscard]] ScopedAlignment {
 public:
  ScopedAlignment(TPDFPainter& painter, TPDFAlignment align) : painter_(painter), saved_(painter.TextAlign()) {
    painter.SetTextAlign(align);
  }
  ScopedAlignment(const ScopedAlignment&) = delete;
  ScopedAlignment& operator=(const ScopedAlignment&) = delete;
  ~ScopedAlignment() { painter_.SetTextAlign(saved_); }

 private:
  TPDFPainter& painter_;
  TPDFAlignment saved_;
};

}  // namespace veldomark
