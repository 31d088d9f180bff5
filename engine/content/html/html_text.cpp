/*
 * Draws or measures HTML-formatted text through a fresh THTMLRenderer for each call, so no layout
 * state passes from one call to the next. The drawing functions end in DrawHTMLTextBox, which
 * returns the text that did not fit. The measuring ones lay the text out in the same way without
 * drawing and pick one figure from the result.
 */
#include "engine/content/html/html_text.h"

#include "engine/content/html/html_renderer.h"
#include "engine/content/text/typesetter.h"

namespace veldomark {
namespace {

HTMLLayout Measure(TPDFPainter& painter, double width, std::u16string_view html, double height = 0) {
  // The default height of 0 means no limit. The column's position is arbitrary, since nothing is
  // drawn.
  return THTMLRenderer(painter, {0, 0, width, height}, THTMLRenderer::Mode::kMeasure).Render(html);
}

}  // namespace

void DrawHTMLText(TPDFPainter& painter, Point top_left, double width, std::u16string_view html) {
  DrawHTMLTextBox(painter, {top_left.x, top_left.y, width, 0}, html);
}

std::u16string DrawHTMLTextBox(TPDFPainter& painter, const PageBox& box, std::u16string_view html) {
  return THTMLRenderer(painter, box, THTMLRenderer::Mode::kDraw).Render(html).extra;
}

void DrawHTMLTextMatrix(TPDFPainter& painter, double width, std::u16string_view html, const Matrix& matrix) {
  // The frame must stay alive until the drawing is done, so it needs a name and is declared first.
  const MatrixFrame frame(painter, matrix);
  DrawHTMLText(painter, {}, width, html);
}

std::u16string DrawHTMLTextBoxMatrix(TPDFPainter& painter, double width, double height, std::u16string_view html,
                                     const Matrix& matrix) {
  // A height of 0 would otherwise reach the renderer as no limit.
  if (width == 0 || height == 0) return {};
  const MatrixFrame frame(painter, matrix, width, height);
  // The box hangs from its top edge, so its top is at height and it reaches down to 0 in the
  // frame.
  return DrawHTMLTextBox(painter, {0, height, width, height}, html);
}

double GetHTMLTextHeight(TPDFPainter& painter, double width, std::u16string_view html) {
  return Measure(painter, width, html).height;
}

double GetHTMLTextHeightWithDescent(TPDFPainter& painter, double width, std::u16string_view html) {
  const HTMLLayout layout = Measure(painter, width, html);
  return layout.height + layout.last_max_descent;
}

double GetHTMLLimitedTextHeight(TPDFPainter& painter, double width, double height, std::u16string_view html) {
  return Measure(painter, width, html, height).height;
}

double GetHTMLTextWidth(TPDFPainter& painter, double max_width, std::u16string_view html) {
  return Measure(painter, max_width, html).rendered_width;
}

int GetHTMLTextLineCount(TPDFPainter& painter, double width, std::u16string_view html) {
  return Measure(painter, width, html).rendered_line_count;
}

}  // namespace veldomark
