// Glyphs as contours of straight lines and cubic curves, which is all that a PDF path can hold.
#pragma once

#include <memory>
#include <variant>
#include <vector>

#include "platform/system/geometry.h"

namespace veldomark {

class FontFace;

struct TFontLine {
  Point end_point;
};

struct TFontSpline {
  Point control_a;
  Point control_b;
  Point end_point;
};

/// The parts follow one another from the start point; whoever draws the contour closes it.
struct FontContour {
  Point start_point;
  std::vector<std::variant<TFontLine, TFontSpline>> parts;
};

using TFontCurveCollection = std::vector<FontContour>;

class TTTFToVectorConverter {
 public:
  enum class CodeKind { kCharacter, kGlyphIndex };

  /// "Arial" at size 28.
  TTTFToVectorConverter();
  /// Coordinates come out with `size` units to the em, and y upwards. Without a face nothing is collected.
  TTTFToVectorConverter(std::shared_ptr<FontFace> face, double size) : face_(std::move(face)), size_(size) {}

  /// Adds the contours of one glyph to those already collected.
  void GetCharacterGlyphs(uint32_t code, CodeKind kind = CodeKind::kCharacter);
  const TFontCurveCollection& CurveCollection() const { return curves_; }
  /// The advance of the glyph last asked for.
  double CharWidth() const { return char_width_; }
  void Clear() { curves_.clear(); }

 private:
  std::shared_ptr<FontFace> face_;
  double size_;
  TFontCurveCollection curves_;
  double char_width_ = 0;
};

}  // namespace veldomark
