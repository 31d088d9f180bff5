/*
 * Turns the geometry of a shape annotation into the content of a form XObject. NewShapeAppearance
 * first reads border and colours into a Painting, then lets AddShape send the outline to a
 * ShapePath, which writes path operators and widens the bounding box in step. Lines and polylines
 * go on to AddEndings, which paints their ends as separate paths. Colours, line width and dashes
 * are put before all path content, so that one setting holds for every piece.
 */
#include "engine/content/annotations/shape_appearance.h"

#include <cmath>
#include <numbers>

#include "engine/content/annotations/border_style.h"
#include "engine/content/annotations/markup_appearance.h"
#include "engine/core/objects.h"
#include "engine/core/structure.h"
#include "platform/system/numbers.h"

namespace veldomark {
namespace {

constexpr size_t kMostPoints = 1'000'000;
// Line endings are so many times as long as the line is wide, but never less than kShortestEnding points.
constexpr double kEndingPerWidth = 6;
// A line of width 2 gets endings of 12 points; one of width 0.5 would get 3 and is raised to 6.
constexpr double kShortestEnding = 6;
constexpr double kArrowAngle = std::numbers::pi / 6;  // Between an arrow's shaft and each of its barbs.
constexpr double kBezierCircle = 0.5523;              // Of a radius: the control points of a quarter circle.

double Length(Point p) { return std::hypot(p.x, p.y); }
// Two equal points have no direction; pointing right instead avoids a division by zero.
Point Unit(Point p) { return Length(p) > 0 ? p * (1 / Length(p)) : Point{1, 0}; }
Point Turned(Point p, double radians) {
  return {p.x * std::cos(radians) - p.y * std::sin(radians), p.x * std::sin(radians) + p.y * std::cos(radians)};
}

// An odd number at the end is dropped, and a pair with an infinite or NaN member is skipped whole,
// so that x and y stay in step.
std::vector<Point> PointsOf(std::span<const double> numbers) {
  std::vector<Point> points;
  for (size_t i = 0; i + 1 < numbers.size() && points.size() < kMostPoints; i += 2) {
    if (std::isfinite(numbers[i]) && std::isfinite(numbers[i + 1])) points.push_back({numbers[i], numbers[i + 1]});
  }
  return points;
}

/// Collects a path and the area that it covers.
class ShapePath {
 public:
  explicit ShapePath(double margin) : margin_(margin) {}

  const std::string& Content() const { return content_; }
  bool IsEmpty() const { return !bounds_; }
  Rect Bounds() const { return bounds_->Inflated(margin_); }

  void MoveTo(Point p) { Add(p, "m"); }
  void LineTo(Point p) { Add(p, "l"); }
  // The control points count towards the bounds as well. A Bézier curve lies within the hull of
  // its points, so the box may be larger than needed but does not cut the curve.
  void CurveTo(Point c1, Point c2, Point p) {
    Take(c1);
    Take(c2);
    Take(p);
    content_ += Text(c1) + Text(c2) + Text(p) + "c\n";
  }
  void Close() { content_ += "h\n"; }
  void Paint(std::string_view op) { content_.append(op) += '\n'; }
  void Raw(std::string_view text) { content_ += text; }

  void Polyline(std::span<const Point> points, bool closed) {
    // The first point is recognised by its address, so a later point with equal coordinates still
    // gets a line.
    for (const Point& p : points) &p == points.data() ? MoveTo(p) : LineTo(p);
    if (closed && !points.empty()) Close();
  }

  // Four quarter curves, counterclockwise from the rightmost point. A width of 100 makes rx 50 and
  // kx 27.615.
  void Ellipse(const Rect& r) {
    const Point center{(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2};
    const double rx = r.Width() / 2, ry = r.Height() / 2;
    const double kx = rx * kBezierCircle, ky = ry * kBezierCircle;
    MoveTo({center.x + rx, center.y});
    CurveTo({center.x + rx, center.y + ky}, {center.x + kx, center.y + ry}, {center.x, center.y + ry});
    CurveTo({center.x - kx, center.y + ry}, {center.x - rx, center.y + ky}, {center.x - rx, center.y});
    CurveTo({center.x - rx, center.y - ky}, {center.x - kx, center.y - ry}, {center.x, center.y - ry});
    CurveTo({center.x + kx, center.y - ry}, {center.x + rx, center.y - ky}, {center.x + rx, center.y});
    Close();
  }

 private:
  static std::string Text(Point p) { return FormatDecimalPlaces(p.x) + ' ' + FormatDecimalPlaces(p.y) + ' '; }
  void Take(Point p) { bounds_ = bounds_ ? bounds_->Including(p) : Rect{p.x, p.y, p.x, p.y}; }
  void Add(Point p, std::string_view op) {
    Take(p);
    content_ += Text(p);
    content_.append(op) += '\n';
  }

  std::string content_;
  std::optional<Rect> bounds_;
  double margin_;
};

/// How the annotation paints: its stroke and fill operators and the painting operator for a closed shape.
struct Painting {
  std::string stroke_color;
  std::string fill_color;
  bool stroke = false;
  bool fill = false;

  // The operators b and s close the path before painting it. The operator n ends it without a
  // mark, so a path that is neither stroked nor filled is still properly finished.
  std::string_view ClosedOperator() const { return stroke ? (fill ? "b" : "s") : fill ? "f" : "n"; }
  std::string_view OpenOperator() const { return stroke ? "S" : "n"; }
};

Painting PaintingOf(const TPDFDictionary& annotation, const BorderStyle& border) {
  Painting painting;
  painting.stroke_color = AnnotationColorOperator(annotation, /*stroke=*/true);
  // Without C the stroke is the default black; an empty C leaves it out.
  painting.stroke = border.width > 0 && (!painting.stroke_color.empty() || !annotation.Has("C"));
  // An IC that is missing or has an unsuitable count of numbers gives an empty operator, and so no
  // fill.
  painting.fill_color = AnnotationColorOperator(annotation, /*stroke=*/false, "IC");
  painting.fill = !painting.fill_color.empty();
  return painting;
}

/// A line ending at `tip`, the end of a line that comes from the direction `along` points to.
void AddEnding(ShapePath& path, std::string_view style, Point tip, Point along, double size, const Painting& painting) {
  // `along` points out of the line at this end, so `back` runs from the tip into the line. At the
  // start of a line from (0, 0) to (100, 0), `along` is (-100, 0), `back` is (1, 0) and `side` is
  // (0, 1).
  const Point back = Unit(along) * -1;
  const Point side = Turned(back, std::numbers::pi / 2);
  const double half = size / 2;
  // For that line and a size of 6, the barbs of an arrow at the start end at about (5.2, 3) and
  // (5.2, -3).
  const auto arrow = [&](Point point, Point direction, bool closed) {
    const Point barb = direction * size;
    const Point p1 = point + Turned(barb, kArrowAngle);
    const Point p2 = point + Turned(barb, -kArrowAngle);
    path.MoveTo(p1);
    path.LineTo(point);
    path.LineTo(p2);
    if (closed) path.Close();
    path.Paint(closed ? painting.ClosedOperator() : painting.OpenOperator());
  };
  if (style == "OpenArrow" || style == "ClosedArrow") {
    arrow(tip, back, style == "ClosedArrow");
  } else if (style == "ROpenArrow" || style == "RClosedArrow") {
    // A reversed arrow has its point moved by `size` into the line and its barbs spread towards
    // the tip.
    arrow(tip + back * size, back * -1, style == "RClosedArrow");
  } else if (style == "Square" || style == "Diamond") {
    const bool diamond = style == "Diamond";
    // Two neighbouring corners as seen from the tip; the other two are their negatives. Size 6
    // gives a square with sides of 6 that turns with the line, or a diamond whose corners are 3
    // from the tip.
    const Point u = diamond ? back * half : (back + side) * half;
    const Point v = diamond ? side * half : (side - back) * half;
    path.Polyline(std::array{tip + u, tip + v, tip - u, tip - v}, /*closed=*/true);
    path.Paint(painting.ClosedOperator());
  } else if (style == "Circle") {
    path.Ellipse({tip.x - half, tip.y - half, tip.x + half, tip.y + half});
    path.Paint(painting.ClosedOperator());
  } else if (style == "Butt" || style == "Slash") {
    // The slash stands at 60 degrees to the line. At the other end of a straight line `side` is
    // reversed, which leaves a centred bar unchanged, so the two slashes are parallel.
    const Point bar = style == "Butt" ? side * half : Turned(side, -kArrowAngle) * half;
    path.MoveTo(tip + bar);
    path.LineTo(tip - bar);
    path.Paint(painting.OpenOperator());
  }
}

std::string_view EndingAt(const TPDFDictionary& annotation, int index) {
  const auto* endings = annotation.Find<TPDFArray>("LE");
  const auto* name = endings ? endings->At<TPDFName>(index) : nullptr;
  return name ? name->Name() : std::string_view();
}

void AddEndings(ShapePath& path, const TPDFDictionary& annotation, std::span<const Point> points, double width,
                const Painting& painting) {
  if (points.size() < 2) return;
  const double size = std::max(kEndingPerWidth * width, kShortestEnding);
  // Each end takes its direction from the segment next to it, which matters for a polyline with
  // bends.
  AddEnding(path, EndingAt(annotation, 0), points[0], points[0] - points[1], size, painting);
  AddEnding(path, EndingAt(annotation, 1), points.back(), points.back() - points[points.size() - 2], size, painting);
}

/// A line with its leader lines, which stand off it by LL at right angles, reach LLE beyond it and start LLO from it.
std::vector<Point> AddLine(ShapePath& path, const TPDFDictionary& annotation, const Painting& painting) {
  const std::vector<Point> ends = PointsOf(annotation.NumbersValue("L"));
  if (ends.size() < 2) return {};
  const Point normal = Turned(Unit(ends[1] - ends[0]), std::numbers::pi / 2);
  const double leader = annotation.NumberValue("LL");
  const std::vector<Point> line{ends[0] + normal * leader, ends[1] + normal * leader};
  if (leader != 0) {
    // LLO and LLE are taken as lengths towards the side that LL points to. For a line from (0, 0)
    // to (100, 0) with LL 20, LLO 3 and LLE 5, the line is drawn at y = 20 and the leaders run
    // from y = 3 to y = 25; with LL -20 they lie at -20 and from -3 to -25.
    const double sign = leader < 0 ? -1 : 1;
    const Point start = normal * (sign * std::abs(annotation.NumberValue("LLO")));
    const Point reach = normal * (leader + sign * std::abs(annotation.NumberValue("LLE")));
    for (int i = 0; i < 2; ++i) {
      path.MoveTo(ends[i] + start);
      path.LineTo(ends[i] + reach);
    }
  }
  path.Polyline(line, /*closed=*/false);
  path.Paint(painting.OpenOperator());
  // The shifted line is returned, so that the endings sit on it and not on the points of L.
  return line;
}

/// The rectangle less half the border, so that the border stays inside. Readers leave out the differences RD, which
/// only say where a border effect would lie.
std::optional<Rect> InnerRect(const TPDFDictionary& annotation, double width) {
  const std::optional<Rect> rect = annotation.RectValue("Rect");
  if (!rect) return std::nullopt;
  const Rect inner{rect->x0 + width / 2, rect->y0 + width / 2, rect->x1 - width / 2, rect->y1 - width / 2};
  // The negated test turns away NaN as well as a rectangle too small for its border.
  if (!(inner.x0 < inner.x1 && inner.y0 < inner.y1)) return std::nullopt;
  return inner;
}

void AddShape(ShapePath& path, const TPDFDictionary& annotation, const BorderStyle& border, const Painting& painting) {
  const std::string_view subtype = annotation.NameValue("Subtype");
  if (subtype == "Square" || subtype == "Circle") {
    const std::optional<Rect> inner = InnerRect(annotation, painting.stroke ? border.width : 0);
    if (!inner) return;
    subtype == "Circle" ? path.Ellipse(*inner)
                        : path.Polyline(std::array{Point{inner->x0, inner->y0}, Point{inner->x1, inner->y0},
                                                   Point{inner->x1, inner->y1}, Point{inner->x0, inner->y1}},
                                        /*closed=*/true);
    path.Paint(painting.ClosedOperator());
  } else if (subtype == "Ink") {
    const auto* strokes = annotation.Find<TPDFArray>("InkList");
    for (int i = 0; strokes && i < strokes->Count(); ++i) {
      const auto* stroke = strokes->At<TPDFArray>(i);
      const std::vector<Point> points = stroke ? PointsOf(stroke->Numbers()) : std::vector<Point>();
      if (points.empty()) continue;
      path.Polyline(points, /*closed=*/false);
      if (points.size() == 1) path.LineTo(points[0]);  // A dot, drawn by the round cap.
    }
    // All strokes are painted as one path, so a partial opacity does not add up where they cross.
    // The check avoids a painting operator without a path.
    if (!path.IsEmpty()) path.Paint(painting.OpenOperator());
  } else if (subtype == "Polygon" || subtype == "PolyLine") {
    const std::vector<Point> points = PointsOf(annotation.NumbersValue("Vertices"));
    if (points.size() < 2) return;
    const bool closed = subtype == "Polygon";
    path.Polyline(points, closed);
    path.Paint(closed ? painting.ClosedOperator() : painting.OpenOperator());
    if (!closed) AddEndings(path, annotation, points, border.width, painting);
  } else if (subtype == "Line") {
    const std::vector<Point> line = AddLine(path, annotation, painting);
    AddEndings(path, annotation, line, border.width, painting);
  }
}

}  // namespace

bool IsShape(const TPDFDictionary& annotation) {
  const std::string_view subtype = annotation.NameValue("Subtype");
  return subtype == "Square" || subtype == "Circle" || subtype == "Ink" || subtype == "Line" || subtype == "Polygon" ||
         subtype == "PolyLine";
}

TPDFStream* NewShapeAppearance(const TPDFDictionary& annotation, TPDFStructure& store) {
  if (!IsShape(annotation)) return nullptr;
  const BorderStyle border = ReadBorderStyle(annotation);
  const Painting painting = PaintingOf(annotation, border);
  if (!painting.stroke && !painting.fill) return nullptr;

  const double width = painting.stroke ? border.width : 0;
  // Half the width covers the stroke itself. The rest leaves room for mitred corners, which at the
  // default limit of 10 reach about five widths from their point. Width 2 gives a margin of 1 + 12
  // = 13.
  ShapePath path(width / 2 + std::max(kEndingPerWidth * width, kShortestEnding));
  AddShape(path, annotation, border, painting);
  // Has to come before Bounds, which needs at least one point, and before the stream is created in
  // the store.
  if (path.IsEmpty()) return nullptr;

  // Ink is drawn with a round pen, as by hand.
  std::string state = annotation.NameValue("Subtype") == "Ink" ? "/Shape gs\n1 J 1 j\n" : "/Shape gs\n";
  if (painting.stroke) state += painting.stroke_color + FormatDecimalPlaces(width) + " w\n" + border.DashOperator();
  TPDFStream* form = store.NewStream(state + painting.fill_color + path.Content(), false);
  TPDFDictionary& entries = *form->Dictionary();
  entries.AddName("Type", "XObject");
  entries.AddName("Subtype", "Form");
  entries.AddRect("BBox", path.Bounds());
  // This is the name that "/Shape gs" looks up. The annotation's one CA serves stroke and fill
  // alike.
  TPDFDictionary& opacity = *entries.AddDictionary("Resources")->AddDictionary("ExtGState")->AddDictionary("Shape");
  opacity.AddNumber("CA", annotation.NumberValue("CA", 1));
  opacity.AddNumber("ca", annotation.NumberValue("CA", 1));
  return form;
}

}  // namespace veldomark
