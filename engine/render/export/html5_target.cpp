/*
 * Writes a page as a script of canvas calls, appended to `file_` as the drawing arrives. Begin
 * opens the document and the drawing function, each path adds its calls, and Finish closes the
 * function and adds the canvas element.
 */
#include "engine/render/export/html5_target.h"

#include "platform/system/numbers.h"

namespace veldomark {

RenderTarget::Placement HTML5Target::Begin(const PageLayout& page, const RenderOptions& options) {
  // Kept for Finish, which needs the same pixel size for the canvas element.
  layout_ = PixelLayout::Of(page, options.dpi);
  file_ =
      "<!DOCTYPE html><html><head><script type=\"text/javascript\">\r\n"
      "function HalvikPDFLibraryDraw() {\r\n"
      "  var canvas = document.getElementById(\"ZovCanvas\");\r\n"
      "  if (canvas.getContext) {\r\n"
      "    var ctx = canvas.getContext(\"2d\");\r\n";
  return {*this, layout_.matrix};
}

void HTML5Target::Finish() {
  file_ += "  }\r\n}\r\n</script>\r\n</head><body onload=\"HalvikPDFLibraryDraw()\">\r\n";
  file_ += "<canvas id=\"ZovCanvas\" width=\"" + std::to_string(layout_.width) + "\" height=\"" +
           std::to_string(layout_.height) + "\"></canvas>\r\n</body></html>";
}

void HTML5Target::PaintPath(const CanvasPath& path, PathPainting painting, const DrawingStyle& style) {
  Call("beginPath", {});
  // The path calls back into this object's MoveTo, LineTo and their like, each of which appends
  // one call.
  path.Replay(style.xform, *this);
  painting.fill ? Paint("fill", style.fill.color) : Paint("stroke", style.stroke.color);
}

void HTML5Target::Call(std::string_view method, std::initializer_list<Point> points) {
  constexpr int kDecimals = 3;
  file_.append("ctx.").append(method).push_back('(');
  for (const Point p : points) {
    for (const double coordinate : {p.x, p.y}) {
      // Only the first coordinate follows the bracket, so (1,2) and (3,4) are joined as 1,2,3,4.
      if (file_.back() != '(') file_ += ',';
      AppendDecimal(file_, coordinate, kDecimals);
    }
  }
  file_ += ");";
}

void HTML5Target::Paint(std::string_view method, TColor color) {
  // Six digits keep the leading zeros: pure blue has the value 255 and must become 0000FF.
  const std::string hex = IntToHex(RedOf(color) << 16 | GreenOf(color) << 8 | BlueOf(color), 6);
  file_.append("ctx.").append(method).append("Style = \"#" + hex + "\";");
  Call(method, {});
}

}  // namespace veldomark
