// Text in a rectangle: wrapped and cut to it, fitted to it by size, or spread over its cells. Horizontal alignment is
// the painter's. The wide functions take characters; their 8-bit twins take the font's codes.
#pragma once

#include <string_view>

#include "engine/content/shapes.h"
#include "engine/content/text/line_breaker.h"

namespace veldomark {

enum class VerticalAlignment { kMiddle, kTop, kBottom };

struct TextBoxOptions {
  VerticalAlignment vertical = VerticalAlignment::kMiddle;
  bool single_line = false;
  LineMeasure measure = LineMeasure::kBoundingBox;
  bool may_grow = false;          ///< Fitting only: the size may rise above the selected one.
  bool keep_words_whole = false;  ///< Fitting only: the text also shrinks until no word is cut.

  /// Units: 0 middle, 1 top, 2 bottom, plus 3 for a single line. Tens: 2, 3 or 4 for another line measure.
  static TextBoxOptions FromBoxCode(int code);
  /// Units as above. Hundreds: 1 keeps words whole. Thousands: 1 to 4 may grow, with the measures of the tens above.
  static TextBoxOptions FromFitCode(int code);
};

/// What is drawn along the edges of a rotated box, under its text.
struct TextBoxBorder {
  enum class Shape { kNone, kRectangle, kRounded };

  Shape shape = Shape::kNone;
  double radius = 0;
  PaintMode paint;
};

/// Draws the lines that fit, and always the first. Returns their number.
int DrawWideTextBox(TPDFPainter& painter, const PageBox& box, std::u16string_view text, TextBoxOptions options,
                    std::u16string_view break_string);
int DrawTextBox(TPDFPainter& painter, const PageBox& box, std::string_view codes, TextBoxOptions options,
                std::string_view break_string);
/// Maps a box of that size onto the unit square that `matrix` places.
int DrawWideTextBoxMatrix(TPDFPainter& painter, double width, double height, std::u16string_view text,
                          TextBoxOptions options, std::u16string_view break_string, const Matrix& matrix);

/// The rotated forms turn the box counter-clockwise about its top-left corner by `angle` degrees.
int DrawRotatedWideTextBox(TPDFPainter& painter, const PageBox& box, double angle, std::u16string_view text,
                           TextBoxOptions options, std::u16string_view break_string, const TextBoxBorder& border = {});
int DrawRotatedTextBox(TPDFPainter& painter, const PageBox& box, double angle, std::string_view codes,
                       TextBoxOptions options, std::string_view break_string);

/// Draws at the largest size at which the text fits, then selects the former size again.
void FitWideTextBox(TPDFPainter& painter, const PageBox& box, std::u16string_view text, TextBoxOptions options,
                    std::u16string_view break_string);
/// Never grows the text.
void FitTextBox(TPDFPainter& painter, const PageBox& box, std::string_view codes, TextBoxOptions options,
                std::string_view break_string);
void FitRotatedWideTextBox(TPDFPainter& painter, const PageBox& box, double angle, std::u16string_view text,
                           TextBoxOptions options, std::u16string_view break_string);
void FitRotatedTextBox(TPDFPainter& painter, const PageBox& box, double angle, std::string_view codes,
                       TextBoxOptions options, std::string_view break_string);

/// Fits one character into each of `blocks` equal cells. Right-aligned wide text fills the last cells.
void WideComb(TPDFPainter& painter, const PageBox& box, std::u16string_view text, int blocks);
void Comb(TPDFPainter& painter, const PageBox& box, std::string_view codes, int blocks);

}  // namespace veldomark
