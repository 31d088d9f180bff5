#include "app/editing/content/path_segments.h"

#include <QtMath>
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>

#include "app/editing/content/page_object.h"
#include "engine/api/page_object_listing.h"

namespace veldomark::app {
namespace {

ByteRange BytesOf(const ListedRange& range) { return {range.start, range.end}; }

Corners BoxOfPoints(std::initializer_list<Point> points) {
  Rect box{points.begin()->x, points.begin()->y, points.begin()->x, points.begin()->y};
  for (const Point p : points) box = box.Including(p);
  return Corners::OfBox(box);
}

/// How many components a listed colour has, as the inspector counts them: a side that no operator set takes the
/// form of the other side's.
ColorKind KindOf(const ListedColor& color, const ListedColor& other) {
  const auto kind = [](const ListedColor& c) { return ColorKindOfComponents(static_cast<int>(c.components.size())); };
  return color.color_operator.Empty() ? kind(other) : kind(color);
}

/// The corners of a segment in page space, from the point where it starts; nothing for a close or a move.
std::optional<Corners> SegmentCorners(const ListedSegment& segment, const Matrix& ctm, Point start) {
  const auto page = [&](std::size_t i) { return ctm.Apply(segment.points[i]); };
  switch (segment.kind) {
    case ListedSegmentKind::kLineTo:
      return BoxOfPoints({start, page(0)});
    case ListedSegmentKind::kCurveTo:
      return BoxOfPoints({start, page(0), page(1), page(2)});
    case ListedSegmentKind::kCurveFromCurrent:
    case ListedSegmentKind::kCurveToEnd:
      return BoxOfPoints({start, page(0), page(1)});
    case ListedSegmentKind::kRectangle: {
      const Point corner = segment.points[0], size = segment.points[1];
      const Matrix box{std::abs(size.x),
                       0,
                       0,
                       std::abs(size.y),
                       size.x < 0 ? corner.x + size.x : corner.x,
                       size.y < 0 ? corner.y + size.y : corner.y};
      return Corners::OfMatrix(box * ctm);
    }
    default:
      return std::nullopt;
  }
}

/// Segments that span a box: all but moves and closes.
bool Spans(const ListedSegment& segment) {
  return segment.kind != ListedSegmentKind::kMoveTo && segment.kind != ListedSegmentKind::kClose;
}

bool OfPageContent(const ListedPath& path) { return path.painting.stream == 0 && path.form == -1; }

ObjectSubType SegmentSubType(ListedSegmentKind kind) {
  if (kind == ListedSegmentKind::kLineTo) return ObjectSubType::kLine;
  if (kind == ListedSegmentKind::kRectangle) return ObjectSubType::kRectangle;
  return ObjectSubType::kCurve;
}

}  // namespace

std::vector<PageObject> ListPathSegments(const PageFrame& frame, const PageObjectListing& listing, std::size_t room) {
  std::size_t count = 0;
  for (const ListedPath& path : listing.paths) {
    if (OfPageContent(path)) count += static_cast<std::size_t>(std::ranges::count_if(listing.SegmentsOf(path), Spans));
  }
  std::vector<PageObject> segments;
  segments.reserve(count + room);
  // Made once for each kind of segment, and shared: the title, and as the identifier holds it.
  struct Title {
    QString text;
    std::string in_identifier;
  };
  std::array<std::optional<Title>, 3> titles;
  const auto title_of = [&](PageObject& segment) -> const Title& {
    const std::size_t slot = segment.sub_type == ObjectSubType::kLine        ? 0
                             : segment.sub_type == ObjectSubType::kRectangle ? 1
                                                                             : 2;
    if (!titles[slot]) {
      segment.title = SubTypeText(segment);
      titles[slot] = Title{segment.title, IdentifierTitle(segment)};
    }
    return *titles[slot];
  };
  for (std::size_t p = 0; p < listing.paths.size(); ++p) {
    const ListedPath& path = listing.paths[p];
    if (!OfPageContent(path)) continue;
    const ListedState& state = listing.states[static_cast<std::size_t>(path.state)];
    const Matrix& ctm = state.ctm;
    Point current, subpath;
    const PageObjectListing::Segments listed_segments = listing.SegmentsOf(path);
    for (std::size_t s = 0; s < listed_segments.size(); ++s) {
      const ListedSegment& listed = listed_segments[static_cast<std::ptrdiff_t>(s)];
      const std::optional<Corners> corners = SegmentCorners(listed, ctm, current);
      switch (listed.kind) {
        case ListedSegmentKind::kMoveTo:
          current = subpath = ctm.Apply(listed.points[0]);
          break;
        case ListedSegmentKind::kLineTo:
          current = ctm.Apply(listed.points[0]);
          break;
        case ListedSegmentKind::kCurveTo:
          current = ctm.Apply(listed.points[2]);
          break;
        case ListedSegmentKind::kCurveFromCurrent:
        case ListedSegmentKind::kCurveToEnd:
          current = ctm.Apply(listed.points[1]);
          break;
        case ListedSegmentKind::kRectangle:
          current = subpath = ctm.Apply(listed.points[0]);
          break;
        case ListedSegmentKind::kClose:
          current = subpath;
          break;
      }
      if (!corners) continue;
      PageObject& segment = segments.emplace_back();
      frame.Stamp(segment);
      segment.kind = ObjectKind::kVector;
      segment.index = static_cast<int>(segments.size());
      segment.sub_type = SegmentSubType(listed.kind);
      const Title& title = title_of(segment);
      segment.title = title.text;
      segment.corners = *corners;
      segment.angle = qRadiansToDegrees(std::atan2(ctm.b, ctm.d));
      segment.color_kind = segment.fill_color_kind = KindOf(state.fill, state.stroke);
      segment.stroke_color_kind = KindOf(state.stroke, state.fill);
      segment.content_bytes = BytesOf(listed.bytes);
      segment.listed = {ListedPlace::Kind::kPath, static_cast<int>(p), static_cast<int>(s)};
      segment.id = ObjectIdentifier(segment, title.in_identifier);
      segment.editable = true;
    }
  }
  return segments;
}

}  // namespace veldomark::app
