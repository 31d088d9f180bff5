// Drawing and measuring HTML-formatted text with the fonts of the painter's `HTMLSettings()`. The painter's font and
// text format are left as the last line needed them, so callers that care save the state first.
#pragma once

#include <string>
#include <string_view>

#include "engine/content/shapes.h"

namespace veldomark {

void DrawHTMLText(TPDFPainter& painter, Point top_left, double width, std::u16string_view html);
/// Returns the text that did not fit, in a form that continues with the same formatting.
std::u16string DrawHTMLTextBox(TPDFPainter& painter, const PageBox& box, std::u16string_view html);
/// The text's top-left corner is the origin that `matrix` places.
void DrawHTMLTextMatrix(TPDFPainter& painter, double width, std::u16string_view html, const Matrix& matrix);
/// Maps a box of that size onto the unit square that `matrix` places.
std::u16string DrawHTMLTextBoxMatrix(TPDFPainter& painter, double width, double height, std::u16string_view html,
                                     const Matrix& matrix);

double GetHTMLTextHeight(TPDFPainter& painter, double width, std::u16string_view html);
double GetHTMLTextHeightWithDescent(TPDFPainter& painter, double width, std::u16string_view html);
/// The height of the part that fits into `height`.
double GetHTMLLimitedTextHeight(TPDFPainter& painter, double width, double height, std::u16string_view html);
/// The width of the widest line.
double GetHTMLTextWidth(TPDFPainter& painter, double max_width, std::u16string_view html);
int GetHTMLTextLineCount(TPDFPainter& painter, double width, std::u16string_view html);

}  // namespace veldomark
