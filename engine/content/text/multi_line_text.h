// Several lines of text at once, with alignment, justification, highlights and underlines. Without a selected font
// nothing is drawn. The wide functions take characters; their 8-bit twins take the font's codes.
#pragma once

#include <string_view>

#include "engine/content/text/line_breaker.h"

namespace veldomark {

/// Wraps the text into the column that starts at `at.x`. The first baseline lies about 0.22 line heights below `at.y`.
void DrawWrappedWideText(TPDFPainter& painter, Point at, double width, std::u16string_view text,
                         std::u16string_view break_string);
/// The first baseline is `at.y`.
void DrawWrappedText(TPDFPainter& painter, Point at, double width, std::string_view codes,
                     std::string_view break_string);

/// Draws lines as they stand, aligned about `at`, which is on the first baseline. Justification needs a `width`.
void DrawTextLines(TPDFPainter& painter, Point at, const TextLines& lines, double width, TextForm form);
void DrawMultiLineWideText(TPDFPainter& painter, Point at, std::u16string_view delimiter, std::u16string_view text,
                           double width = 0);
void DrawMultiLineText(TPDFPainter& painter, Point at, std::string_view delimiter, std::string_view codes,
                       double width = 0);

/// Lays the lines out from the top of a box of that size, and maps the box onto the unit square that `matrix` places.
void DrawMultiLineWideTextMatrix(TPDFPainter& painter, double width, double height, std::u16string_view delimiter,
                                 std::u16string_view text, const Matrix& matrix);
/// Turned counter-clockwise about `at` by `angle` degrees.
void DrawRotatedMultiLineWideText(TPDFPainter& painter, Point at, double angle, std::u16string_view delimiter,
                                  std::u16string_view text);

}  // namespace veldomark
