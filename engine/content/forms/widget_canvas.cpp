/*
 * Draws the frame of a widget's appearance and turns a stream into a form XObject. The constructor
 * rotates the painter and swaps width and height where needed, so that later drawing can work in
 * upright coordinates. DrawBorderAndBackground then fills the background, strokes the border over
 * it and settles border_width_ and line_width_. Both are 1 until then, so whatever depends on them
 * has to be placed afterwards.
 */
#include "engine/content/forms/widget_canvas.h"

#include "engine/content/forms/widget_settings.h"
#include "engine/content/shapes.h"
#include "engine/core/structure.h"

namespace veldomark {
namespace {

constexpr double kWidestLine = 3;
constexpr double kBevelFactor = 3;
constexpr double kNarrowestCell = 1;
constexpr int kMostCells = 14'400;  // As many points as the widest page has.
constexpr double kInsetShadowGray = 0.5;
constexpr double kInsetLightGray = 0.7;

PaintColor Gray(double level) { return {level, level, level}; }

/// The shaded side of a bevel; white when the background is no RGB or CMYK colour.
PaintColor Darkened(const FieldColor& background) {
  constexpr double kRgbFactor = 0.7;
  constexpr double kCmykFactor = 0.5;
  const std::vector<double>& c = background.components;
  if (c.size() == 3) return {c[0] * kRgbFactor, c[1] * kRgbFactor, c[2] * kRgbFactor};
  if (c.size() == 4) return {c[0] * kCmykFactor, c[1] * kCmykFactor, c[2] * kCmykFactor, c[3] * kCmykFactor};
  return Gray(1);
}

}  // namespace

WidgetCanvas::WidgetCanvas(const TPDFDictionary& widget)
    : widget_(widget),
      painter_(widget.Owner().PDFPrecNum()),
      width_(GetBounds(widget).Width()),
      height_(GetBounds(widget).Height()) {
  // A remainder keeps its sign in C++, so the second step is what brings -90 to 270. Angles that
  // are no multiple of 90 leave the content upright.
  const int angle = (GetRotation(widget) % 360 + 360) % 360;
  // The corners use the size before the swap: a widget of 100 by 20 at 90 degrees gets its origin
  // at (100, 0) and then a content of 20 by 100.
  if (angle == 90) Rotate(painter_, {width_, 0}, angle);
  if (angle == 180) Rotate(painter_, {width_, height_}, angle);
  if (angle == 270) Rotate(painter_, {0, height_}, angle);
  if (angle == 90 || angle == 270) std::swap(width_, height_);
}

void WidgetCanvas::DrawBorderAndBackground(const FrameOptions& options) {
  if (const std::optional<double> width = NumberOf(widget_.FindPath({"BS", "W"}))) {
    border_width_ = *width;
    // Width 5 without `heavy` gives a border width of 5 but a line of 1. Width 0 is accepted and
    // leaves the border undrawn, while the background is still filled.
    if (*width >= 0 && (*width <= kWidestLine || options.heavy)) line_width_ = *width;
  }
  painter_.SetLineWidth(line_width_);

  const int decimals = painter_.PDFPrecNum();
  if (std::string fill = GetColor(widget_, WidgetPart::kBackground).FillLine(decimals); !fill.empty()) {
    painter_.SetFillColorLine(std::move(fill));
    if (options.round) {
      // With a line of 2 in a box of 20 the radius is 9, just where the stroke of the outline, of
      // radius 8, ends.
      Circle(painter_, {width_ / 2, height_ / 2}, (std::min(width_, height_) - line_width_) / 2, kPaintFill);
    } else {
      Rectangle(painter_, {0, height_, width_, height_}, kPaintFill);
    }
  }
  if (const std::string line = GetColor(widget_, WidgetPart::kBorder).FillLine(decimals);
      !line.empty() && line_width_ > 0) {
    painter_.SetLineColorLine(ToStrokeColorLine(line));
    DrawBorder(options);
  }
}

void WidgetCanvas::DrawBorder(const FrameOptions& options) {
  const BorderStyle style = BorderStyleOfName(NameOf(widget_.FindPath({"BS", "S"}))).value_or(BorderStyle::kSolid);
  switch (style) {
    case BorderStyle::kSolid:
      DrawOutline(options.round);
      return DrawDividers(options.cells);
    case BorderStyle::kDashed:
      SelectDash();
      DrawOutline(options.round);
      // Back to a continuous line, or whatever is drawn later would be dashed too.
      return painter_.SetLineDash(0, 0);
    case BorderStyle::kUnderline:
      return DrawLine(painter_, {0, line_width_ / 2}, {width_, line_width_ / 2});
    case BorderStyle::kBeveled:
    case BorderStyle::kInset:
      return options.round ? DrawOutline(/*round=*/true) : DrawBevels(style == BorderStyle::kInset, options);
  }
}

void WidgetCanvas::DrawOutline(bool round) {
  const double line = line_width_;
  if (round) {
    Circle(painter_, {width_ / 2, height_ / 2}, std::min(width_, height_) / 2 - line, kPaintOutline);
  } else {
    // A stroke spreads to both sides of its path, so the path runs half a line inside the box:
    // with a line of 2 and a width of 100 it goes from 1 to 99.
    Rectangle(painter_, {line / 2, height_ - line / 2, width_ - line, height_ - line}, kPaintOutline);
  }
}

void WidgetCanvas::DrawDividers(int cells) {
  // The first test also keeps zero out of the division. A content 100 wide is divided into at most
  // 100 cells; with more, no divider is drawn.
  if (cells <= 0 || cells > kMostCells || width_ / cells < kNarrowestCell) return;
  for (int cell = 0; cell < cells; ++cell) {
    const double x = width_ * cell / cells;
    DrawLine(painter_, {x, line_width_ / 2}, {x, height_ - line_width_});
  }
}

void WidgetCanvas::SelectDash() {
  if (const auto* dash = widget_.FindPath<TPDFArray>({"BS", "D"})) {
    // A single number serves as dash and gap alike: [3] draws 3 and skips 3.
    painter_.SetLineDash(dash->NumberAt(0), dash->NumberAt(dash->Count() > 1 ? 1 : 0));
  }
}

void WidgetCanvas::DrawBevels(bool inset, const FrameOptions& options) {
  border_width_ = kBevelFactor * line_width_;
  if (options.heavy) line_width_ = border_width_;
  DrawOutline(/*round=*/false);

  // With line_width_ 1 in a box 100 wide, the outer edge runs from 1 to 99 and the inner one from
  // 2 to 98. The first polygon covers the top and left sides between them, the second the bottom
  // and right.
  const Rect outer = Rect{0, 0, width_, height_}.Inflated(-line_width_);
  const Rect inner = outer.Inflated(-line_width_);
  painter_.SetFillColor(Gray(inset ? kInsetShadowGray : 1));
  FillPolygon({{outer.x0, outer.y1},
               {outer.x1, outer.y1},
               {inner.x1, inner.y1},
               {inner.x0, inner.y1},
               {inner.x0, inner.y0},
               {outer.x0, outer.y0}});
  painter_.SetFillColor(inset ? Gray(kInsetLightGray) : Darkened(GetColor(widget_, WidgetPart::kBackground)));
  FillPolygon({{outer.x0, outer.y0},
               {inner.x0, inner.y0},
               {inner.x1, inner.y0},
               {inner.x1, inner.y1},
               {outer.x1, outer.y1},
               {outer.x1, outer.y0}});
}

void WidgetCanvas::FillPolygon(std::initializer_list<Point> corners) {
  // The first corner is read unchecked, so the list must not be empty.
  painter_.StartPath(corners.begin()->x, corners.begin()->y);
  for (const Point corner : std::span(corners).subspan(1)) painter_.AddLineToPath(corner.x, corner.y);
  painter_.ClosePath();
  painter_.DrawPath(kPaintFill);
}

void WriteAppearance(TPDFStream& stream, double width, double height, std::string content) {
  TPDFDictionary& dictionary = *stream.Dictionary();
  dictionary.AddName("Type", "XObject");
  dictionary.AddName("Subtype", "Form");
  dictionary.AddRect("BBox", {0, 0, width, height});
  // The canvas rotates within the content itself, so a Matrix left from before would transform it
  // a second time.
  dictionary.PurgeKey("Matrix");
  stream.SetTo(std::move(content), /*compress=*/true);
}

}  // namespace veldomark
