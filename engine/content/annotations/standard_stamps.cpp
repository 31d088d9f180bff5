/*
 * Produces the content stream of a standard stamp: a rounded frame around a caption, with a grey
 * shadow. GetStandardStampContent runs the same drawing twice, first shifted in grey and then in
 * place in the stamp's colour, so that the colour lies on top. The letters are written as outlines
 * taken from the font, so the content needs no font resource. The helpers append to one string and
 * pass their points through a matrix, so the numbers written are final coordinates.
 */
#include "engine/content/annotations/standard_stamps.h"

#include <utility>

#include "engine/core/objects.h"
#include "engine/core/structure.h"
#include "engine/fonts/font_collection.h"
#include "engine/graphics/generic_shape.h"
#include "platform/system/numbers.h"

namespace veldomark {
namespace {

constexpr std::string_view kShadow = "0.80 0.80 0.80 rg\r\n";
constexpr std::string_view kGreen = "0.25 0.95 0.00 rg\r\n";
constexpr std::string_view kBlue = "0.00 0.50 1.00 rg\r\n";
constexpr std::string_view kRed = "1.00 0.00 0.00 rg\r\n";

constexpr Rect kFrame{0.5, 1.5, 118.5, 32.5};
constexpr Point kShadowOffset{1, -1};
constexpr double kFrameWidth = 2;
constexpr double kCornerRadius = 6;
// The frame is 118 wide and 114 inside its border, which leaves 5 free on either side.
constexpr double kLetteringWidth = 104;
constexpr double kLargestSize = 24;
constexpr double kMostCondensed = 0.6;
constexpr double kCapHeight = 0.72;

std::string_view ColorOf(std::string_view name) {
  if (name == "Approved" || name == "ForComment" || name == "ForPublicRelease") return kGreen;
  return name == "Experimental" || name == "Sold" || name == "Departmental" ? kBlue : kRed;
}

/// "NotApproved" gives "NOT APPROVED".
std::string CaptionOf(std::string_view name) {
  std::string caption;
  for (const char c : name) {
    // Any character below 'a' counts as a capital, so a name must consist of ASCII letters alone.
    if (c < 'a' && !caption.empty()) caption += ' ';
    caption += c < 'a' ? c : static_cast<char>(c - 'a' + 'A');
  }
  return caption;
}

void AppendSegment(std::string& out, const Matrix& matrix, std::initializer_list<Point> points, std::string_view name) {
  for (const Point point : points) {
    const Point p = matrix.Apply(point);
    out += FormatDecimalPlaces(p.x, 2) + ' ' + FormatDecimalPlaces(p.y, 2) + ' ';
  }
  out.append(name).append("\r\n");
}

void AppendShape(std::string& out, const TPDFGenericShape& shape, const Matrix& matrix) {
  using enum TPDFGenericShapeCommandType;
  Point current;
  for (const auto& [type, p] : shape.Commands()) {
    if (type == kMove || type == kLine) AppendSegment(out, matrix, {current = p[0]}, type == kMove ? "m" : "l");
    if (type == kBezier) AppendSegment(out, matrix, {p[0], p[1], current = p[2]}, "c");
    if (type == kQBezier) {
      // PDF has no quadratic curve, so it is raised to a cubic one, which depends on its starting
      // point; hence `current`. From (0, 0) by way of (3, 6) to (6, 0), the control points become
      // (2, 4) and (4, 4).
      const Point start = std::exchange(current, p[1]);
      AppendSegment(out, matrix, {(start + p[0] * 2) * (1.0 / 3), (p[1] + p[0] * 2) * (1.0 / 3), p[1]}, "c");
    }
    if (type == kClose) AppendSegment(out, matrix, {}, "h");
  }
}

// Runs counterclockwise from the lower right, turning a quarter to the left at each corner. The
// outer frame with radius 6 starts at (112.5, 1.5), and its first curve ends at (118.5, 7.5).
void AppendRoundedRectangle(std::string& out, const Rect& r, double radius, const Matrix& matrix) {
  constexpr double kArcHandle = 0.4477;  // From the corner, as a share of the radius.
  const Point corners[] = {{r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}, {r.x0, r.y0}};
  Point arriving{radius, 0};
  for (const Point& corner : corners) {
    const Point leaving{-arriving.y, arriving.x};
    AppendSegment(out, matrix, {corner - arriving}, &corner == corners ? "m" : "l");
    AppendSegment(out, matrix, {corner - arriving * kArcHandle, corner + leaving * kArcHandle, corner + leaving}, "c");
    arriving = leaving;
  }
  AppendSegment(out, matrix, {}, "h");
}

/// Centred in the frame; a long caption is first condensed and then made smaller.
void AppendLettering(std::string& out, std::string_view caption, TPDFFontCollectionData& font, const Matrix& matrix) {
  const std::vector<CharCode> codes = font.GetCodeList(caption);
  // Starting at 1 keeps the division below valid for an empty caption.
  double width = 1;
  for (const CharCode code : codes) width += font.Glyph(code).width;
  // Glyph widths are in thousandths of the size. A caption 5000 wide gets 0.0208 across and the
  // full 0.024 up; one 10000 wide gets 0.0104 across and, at the limit of 0.6, about 0.0173 up.
  const double across = std::min(kLargestSize / 1000, kLetteringWidth / width);
  const double up = std::min(kLargestSize / 1000, across / kMostCondensed);
  Point pen{(kFrame.x0 + kFrame.x1 - width * across) / 2, (kFrame.y0 + kFrame.y1 - kCapHeight * 1000 * up) / 2};
  for (const CharCode code : codes) {
    const GlyphOutline glyph = font.Outline(code);
    if (glyph.shape) AppendShape(out, *glyph.shape, glyph.placement * Matrix{across, 0, 0, up, pen.x, pen.y} * matrix);
    // The pen also advances for a glyph without an outline, so a gap keeps its width.
    pen.x += font.Glyph(code).width * across;
  }
}

}  // namespace

std::string GetStandardStampContent(std::string_view name) {
  if (std::ranges::find(kStandardStampNames, name) == kStandardStampNames.end()) name = "Draft";
  TPDFStructure store;
  TPDFFontCollection fonts;
  TPDFFontCollectionData& font = *fonts.GetFontData(store.Decode("<</Subtype/Type1/BaseFont/Helvetica-Bold>>"));

  std::string content = "1.0000 0.0000 0.0000 1.0000 0.0000 0.0000 cm\r\n";
  for (const auto& [color, offset] : {std::pair{kShadow, kShadowOffset}, {ColorOf(name), Point{}}}) {
    const Matrix matrix = Matrix::Translation(offset.x, offset.y);
    content += color;
    AppendRoundedRectangle(content, kFrame, kCornerRadius, matrix);
    AppendRoundedRectangle(content, kFrame.Inflated(-kFrameWidth), kCornerRadius - kFrameWidth, matrix);
    AppendLettering(content, CaptionOf(name), font, matrix);
    // The even-odd rule lets one path hold frame and letters: the inner rectangle cuts a hole in
    // the outer one, and a letter inside it is filled again as the third layer. With f, the two
    // rectangles, which run the same way round, would make a solid plate.
    content += "f*\r\n";
  }
  return content;
}

}  // namespace veldomark
