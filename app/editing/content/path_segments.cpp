/*
 * Turns the path segments of a page listing into vector objects. One walk follows the current
 * point through each path and hands every segment that spans a box to a visitor; appending creates
 * an object per visit and has it filled in from the segment and its graphics state. Numbers come
 * from counting the segments of earlier paths, so the count and the walk must leave out the same
 * paths and segments. Titles and state-derived values are cached for the length of one run.
 */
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

// Needs at least one point, as the box starts from the first.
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
  // Listed points are in the path's own space, while the start handed in is already in page space
  // and must not be transformed again.
  const auto page = [&](std::size_t i) { return ctm.Apply(segment.points[i]); };
  switch (segment.kind) {
    case ListedSegmentKind::kLineTo:
      return BoxOfPoints({start, page(0)});
    case ListedSegmentKind::kCurveTo:
      // The box takes in the control points, so it holds the whole curve but can be larger than
      // it. The two short curve forms reuse an end point as a control point, which is why they
      // need one point fewer.
      return BoxOfPoints({start, page(0), page(1), page(2)});
    case ListedSegmentKind::kCurveFromCurrent:
    case ListedSegmentKind::kCurveToEnd:
      return BoxOfPoints({start, page(0), page(1)});
    case ListedSegmentKind::kRectangle: {
      const Point corner = segment.points[0], size = segment.points[1];
      // Maps the unit square onto the rectangle, with a negative size folded back: corner x 100
      // and width -30 give scale 30 and origin 70. Multiplying by the page matrix afterwards keeps
      // a turned rectangle turned.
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
  // Must agree with the kinds for which SegmentCorners gives corners; otherwise the counts, and
  // the numbers made from them, would drift from the segments visited.
  return segment.kind != ListedSegmentKind::kMoveTo && segment.kind != ListedSegmentKind::kClose;
}

bool OfPageContent(const ListedPath& path) { return path.painting.stream == 0 && path.form == -1; }

}  // namespace

ObjectSubType SegmentSubType(const ListedSegment& segment) {
  if (segment.kind == ListedSegmentKind::kLineTo) return ObjectSubType::kLine;
  if (segment.kind == ListedSegmentKind::kRectangle) return ObjectSubType::kRectangle;
  return ObjectSubType::kCurve;
}

bool ForEachSpanningSegment(const PageObjectListing& listing, std::size_t first_path, std::size_t paths_end,
                            const std::function<bool(const SpanningSegment&)>& visit) {
  // Lets kAllPaths, or any end past the list, stand for the last path.
  paths_end = std::min(paths_end, listing.paths.size());
  for (std::size_t p = first_path; p < paths_end; ++p) {
    const ListedPath& path = listing.paths[p];
    if (!OfPageContent(path)) continue;
    const ListedState& state = listing.states[static_cast<std::size_t>(path.state)];
    const Matrix& ctm = state.ctm;
    // Both are kept in page space: where the next segment starts, and where a close returns to.
    Point current, subpath;
    const PageObjectListing::Segments listed_segments = listing.SegmentsOf(path);
    for (std::size_t s = 0; s < listed_segments.size(); ++s) {
      const ListedSegment& listed = listed_segments[static_cast<std::ptrdiff_t>(s)];
      // Taken before the switch moves the current point, since the segment starts where the
      // previous one ended.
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
          // After a move to (10,10), some lines and a close, a further line to (0,0) under an
          // identity matrix thus spans 0 to 10 both ways.
          current = subpath;
          break;
      }
      if (corners && !visit({.path = p, .segment = s, .listed = &listed, .state = &state, .corners = *corners}))
        return false;
    }
  }
  return true;
}

// Reads the sub type, so that must be set first. The cached text serves all later segments of the
// same sub type, and so may depend on nothing that differs between them.
const SegmentObjects::Title& SegmentObjects::TitleOf(PageObject& segment) {
  const std::size_t slot = segment.sub_type == ObjectSubType::kLine        ? 0
                           : segment.sub_type == ObjectSubType::kRectangle ? 1
                                                                           : 2;
  if (!titles_[slot]) {
    // Set on the segment before IdentifierTitle is given it.
    segment.title = SubTypeText(segment);
    titles_[slot] = Title{segment.title, IdentifierTitle(segment)};
  }
  return *titles_[slot];
}

const SegmentObjects::Look& SegmentObjects::LookOf(const ListedState& state) {
  // States are told apart by address, so the listing must stay in place while this object is in
  // use. The returned reference is overwritten when another state comes.
  if (look_.state != &state) {
    look_ = {.state = &state,
             .angle = qRadiansToDegrees(std::atan2(state.ctm.b, state.ctm.d)),
             .fill = KindOf(state.fill, state.stroke),
             .stroke = KindOf(state.stroke, state.fill)};
  }
  return look_;
}

// Kind, index and sub type are set before the title and identifier, which are made from the object
// as it stands by then.
void SegmentObjects::Set(PageObject& object, const SpanningSegment& segment, int index, bool named) {
  frame_.Stamp(object);
  object.kind = ObjectKind::kVector;
  object.index = index;
  object.sub_type = SegmentSubType(*segment.listed);
  if (!named) {
    const Title& title = TitleOf(object);
    object.title = title.text;
    object.id = ObjectIdentifier(object, title.in_identifier);
  }
  object.corners = segment.corners;
  const Look& look = LookOf(*segment.state);
  object.angle = look.angle;
  object.color_kind = object.fill_color_kind = look.fill;
  object.stroke_color_kind = look.stroke;
  object.content_bytes = BytesOf(segment.listed->bytes);
  object.listed = {ListedPlace::Kind::kPath, static_cast<int>(segment.path), static_cast<int>(segment.segment)};
  object.editable = true;
}

std::size_t CountPathSegments(const PageObjectListing& listing, std::size_t paths_end) {
  std::size_t count = 0;
  for (std::size_t p = 0; p < std::min(paths_end, listing.paths.size()); ++p) {
    const ListedPath& path = listing.paths[p];
    if (OfPageContent(path)) count += static_cast<std::size_t>(std::ranges::count_if(listing.SegmentsOf(path), Spans));
  }
  return count;
}

std::vector<PageObject> ListPathSegments(const PageFrame& frame, const PageObjectListing& listing, std::size_t room,
                                         std::size_t paths_end, std::size_t first_path) {
  const std::size_t ahead = CountPathSegments(listing, first_path);
  const std::size_t through = CountPathSegments(listing, paths_end);
  std::vector<PageObject> segments;
  // The subtraction is unsigned, so min keeps it from wrapping when the first path lies past the
  // end. With 40 segments ahead, 100 through and room for 10, it reserves 70.
  segments.reserve(through - std::min(ahead, through) + room);
  AppendPathSegments(segments, frame, listing, first_path, paths_end, ahead);
  return segments;
}

void AppendPathSegments(std::vector<PageObject>& segments, const PageFrame& frame, const PageObjectListing& listing,
                        std::size_t first_path, std::size_t paths_end, std::size_t numbered_after) {
  SegmentObjects made(frame);
  ForEachSpanningSegment(listing, first_path, paths_end, [&](const SpanningSegment& segment) {
    PageObject& object = segments.emplace_back();
    // The size already includes the new object, so with 40 numbered before and an empty list the
    // first gets 41. The count passed in must leave out objects already in the list.
    made.Set(object, segment, static_cast<int>(numbered_after + segments.size()));
    return true;
  });
}

}  // namespace veldomark::app
