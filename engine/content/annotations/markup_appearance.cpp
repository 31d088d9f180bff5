/*
 * Draws highlights, underlines, squiggles and strike-outs from the corners listed in an
 * annotation. ReadQuads brings the corners into one order, and the drawing then works in shares of
 * each quad's height and length, so turned text needs no case of its own. NewTextMarkupAppearance
 * puts the graphics state and the colour before the paths. Everything stays in the coordinates of
 * QuadPoints, so the form's BBox is simply the bounds of the quads with a margin.
 */
#include "engine/content/annotations/markup_appearance.h"

#include "engine/core/objects.h"
#include "engine/core/structure.h"
#include "platform/system/numbers.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

// As shares of the height of the text.
constexpr double kLineWidth = 1.0 / 14;
constexpr double kUnderlineLevel = 1.0 / 14;
constexpr double kStrikeOutLevel = 0.43;
constexpr double kSquiggleSize = 1.0 / 7;
// Bounds the content that a very long or very flat quad can produce.
constexpr int kMostSquiggles = 2000;
// The control points of a highlight's rounded ends lie this far beyond its sides, so that the curves reach 3/4 of it.
constexpr double kHighlightBulge = 0.25;

double Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

/// One stretch of marked text, which may be turned.
struct Quad {
  Point top_left, top_right, bottom_left, bottom_right;

  double Height() const { return Distance(top_left, bottom_left); }
  /// Both from 0 to 1.
  Point At(double along, double up) const {
    // Finds the point on the bottom edge, then moves towards the one at the same share of the top
    // edge, which also holds for slanted quads.
    const Point bottom = bottom_left + (bottom_right - bottom_left) * along;
    return bottom + (top_left + (top_right - top_left) * along - bottom) * up;
  }
};

/// Files list the corners in the order of Quad; the standard, and so some files, anticlockwise from the bottom left.
Quad QuadOf(Point p1, Point p2, Point p3, Point p4) {
  // The two pairs run the same way in the order of Quad and opposite ways when the corners go
  // round. For (0, 0), (10, 0), (10, 5), (0, 5) the product is 10 * -10 = -100, so the last two
  // points become the top edge.
  const Point first = p2 - p1;
  const Point second = p4 - p3;
  const bool anticlockwise = first.x * second.x + first.y * second.y < 0;
  return anticlockwise ? Quad{p4, p3, p1, p2} : Quad{p1, p2, p3, p4};
}

std::vector<Quad> ReadQuads(const TPDFDictionary& annotation) {
  std::vector<Quad> quads;
  const std::vector<double> n = annotation.NumbersValue("QuadPoints");
  // An incomplete group at the end is dropped: 20 numbers give two quads.
  for (size_t i = 0; i + 8 <= n.size(); i += 8) {
    quads.push_back(QuadOf({n[i], n[i + 1]}, {n[i + 2], n[i + 3]}, {n[i + 4], n[i + 5]}, {n[i + 6], n[i + 7]}));
  }
  // Without a complete quad, the whole rectangle counts as the marked text.
  if (const auto r = annotation.RectValue("Rect"); r && quads.empty()) {
    quads.push_back({{r->x0, r->y1}, {r->x1, r->y1}, {r->x0, r->y0}, {r->x1, r->y0}});
  }
  return quads;
}

std::string Coordinates(Point p) { return FormatDecimalPlaces(p.x) + ' ' + FormatDecimalPlaces(p.y) + ' '; }

void AppendPolyline(std::string& out, std::span<const Point> points) {
  // Comparing addresses finds the first point, which starts the path; the others draw lines to it.
  for (const Point& p : points) out += Coordinates(p) + (&p == points.data() ? "m\n" : "l\n");
}

/// The quad with a half-round bulge at either end, as readers draw a highlight that has no appearance of its own.
void AppendRoundedQuad(std::string& out, const Quad& quad) {
  const double length = Distance(quad.bottom_left, quad.bottom_right);
  // A quad without length has no direction to scale, so it is taken as level instead of dividing
  // by zero.
  const Point along = length > 0 ? (quad.bottom_right - quad.bottom_left) * (1 / length) : Point{1, 0};
  // On a quad 16 high the control points stand 4 out and the curve reaches 3.
  const Point bulge = along * (quad.Height() * kHighlightBulge);
  out += Coordinates(quad.bottom_left) + "m\n" + Coordinates(quad.bottom_right) + "l\n";
  out += Coordinates(quad.bottom_right + bulge) + Coordinates(quad.top_right + bulge) + Coordinates(quad.top_right) +
         "c\n";
  out += Coordinates(quad.top_left) + "l\n";
  out += Coordinates(quad.top_left - bulge) + Coordinates(quad.bottom_left - bulge) + Coordinates(quad.bottom_left) +
         "c\n";
}

std::vector<Point> LineOf(std::string_view subtype, const Quad& quad) {
  if (subtype != "Squiggly") {
    const double level = subtype == "Underline" ? kUnderlineLevel : kStrikeOutLevel;
    return {quad.At(0, level), quad.At(1, level)};
  }
  const double length = Distance(quad.bottom_left, quad.bottom_right);
  // A step is as long as the squiggle is high. A length of 100 at a height of 14 makes 50 steps,
  // and so 51 points that alternate between the bottom edge and 2 above it. The lower limit of 1
  // matters because the count is a divisor below.
  const int count = ClampToInt(length / (quad.Height() * kSquiggleSize), 1, kMostSquiggles);
  std::vector<Point> points;
  for (int i = 0; i <= count; ++i) points.push_back(quad.At(1.0 * i / count, i % 2 * kSquiggleSize));
  return points;
}

std::string MarkupContent(std::string_view subtype, std::span<const Quad> quads) {
  std::string content;
  for (const Quad& quad : quads) {
    if (subtype == "Highlight") {
      AppendRoundedQuad(content, quad);
    } else {
      // Set for each quad, because the width follows the height of its own text.
      content += FormatDecimalPlaces(quad.Height() * kLineWidth) + " w\n";
      AppendPolyline(content, LineOf(subtype, quad));
      content += "S\n";
    }
  }
  return subtype == "Highlight" ? content + "f\n" : content;  // One fill, so that overlapping lines are no darker.
}

Rect BoundsOf(std::span<const Quad> quads) {
  // Needs at least one quad, which the caller has made sure of.
  const Point first = quads.front().top_left;
  Rect bounds{first.x, first.y, first.x, first.y};
  double margin = 0;
  for (const Quad& quad : quads) {
    for (const Point p : {quad.top_left, quad.top_right, quad.bottom_left, quad.bottom_right})
      bounds = bounds.Including(p);
    // The largest bulge serves as the margin on all sides: 5 for a quad 20 high. It also covers
    // the lines, which reach only 1/28 of the height beyond their paths.
    margin = std::max(margin, quad.Height() * kHighlightBulge);
  }
  return bounds.Inflated(margin);
}

}  // namespace

bool IsTextMarkup(const TPDFDictionary& annotation) {
  const std::string_view subtype = annotation.NameValue("Subtype");
  return subtype == "Highlight" || subtype == "Underline" || subtype == "Squiggly" || subtype == "StrikeOut";
}

std::string AnnotationColorOperator(const TPDFDictionary& annotation, bool stroke, std::string_view key) {
  const std::vector<double> color = annotation.NumbersValue(key);
  // The count of numbers picks the colour space: 1 is grey, 3 RGB and 4 CMYK. Any other count,
  // including none, gives an empty string.
  const std::string_view name = color.size() == 1 ? "g" : color.size() == 3 ? "rg" : color.size() == 4 ? "k" : "";
  if (name.empty()) return {};
  std::string text;
  for (const double component : color) text += FormatDecimalPlaces(component) + ' ';
  return text + (stroke ? UpperCase(name) : std::string(name)) + '\n';
}

TPDFStream* NewTextMarkupAppearance(const TPDFDictionary& annotation, TPDFStructure& store) {
  const std::string_view subtype = annotation.NameValue("Subtype");
  const bool highlight = subtype == "Highlight";
  const std::vector<Quad> quads = ReadQuads(annotation);
  // A highlight is filled and the other kinds are stroked, so they need different colour
  // operators.
  const std::string color = AnnotationColorOperator(annotation, !highlight);
  // Lines are black by default, but a black highlight would hide its text. An empty colour is transparent.
  if (!IsTextMarkup(annotation) || quads.empty() || (color.empty() && (highlight || annotation.Has("C"))))
    return nullptr;

  // The state's name has to match the key under ExtGState below.
  TPDFStream* form = store.NewStream("/Markup gs\n" + color + MarkupContent(subtype, quads), false);
  TPDFDictionary& entries = *form->Dictionary();
  entries.AddName("Type", "XObject");
  entries.AddName("Subtype", "Form");
  entries.AddRect("BBox", BoundsOf(quads));
  TPDFDictionary& state = *entries.AddDictionary("Resources")->AddDictionary("ExtGState")->AddDictionary("Markup");
  const double opacity = annotation.NumberValue("CA", 1);
  state.AddNumber("CA", opacity);
  state.AddNumber("ca", opacity);
  // Multiplying leaves black text black beneath the highlight, since 0 times any colour is 0.
  if (highlight) state.AddName("BM", "Multiply");
  return form;
}

}  // namespace veldomark
