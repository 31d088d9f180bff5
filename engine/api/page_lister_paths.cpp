// What the lister lists of paths: the segments that the construction operators add, and the path that paints them.
#include <algorithm>
#include <utility>

#include "engine/api/listing_pools.h"
#include "engine/api/page_lister.h"
#include "engine/render/interpreter/content_run.h"
#include "engine/render/interpreter/operator_code.h"
#include "platform/system/numbers.h"

namespace veldomark {
namespace {

/// The segments kept of one path: more than any map has, and little memory.
constexpr size_t kMostSegments = size_t{1} << 20;

ListedSegmentKind SegmentKindOf(uint32_t op) {
  switch (op) {
    case Op("m"):
      return ListedSegmentKind::kMoveTo;
    case Op("l"):
      return ListedSegmentKind::kLineTo;
    case Op("c"):
      return ListedSegmentKind::kCurveTo;
    case Op("v"):
      return ListedSegmentKind::kCurveFromCurrent;
    case Op("y"):
      return ListedSegmentKind::kCurveToEnd;
    case Op("re"):
      return ListedSegmentKind::kRectangle;
    default:
      return ListedSegmentKind::kClose;
  }
}

size_t PointCount(ListedSegmentKind kind) {
  switch (kind) {
    case ListedSegmentKind::kMoveTo:
    case ListedSegmentKind::kLineTo:
      return 1;
    case ListedSegmentKind::kCurveTo:
      return 3;
    case ListedSegmentKind::kClose:
      return 0;
    default:
      return 2;
  }
}

}  // namespace

void PageLister::AddSegment(Level& level, const ListenedOperator& op) {
  ListedSegment segment{.kind = SegmentKindOf(Op(op.name)), .bytes = RangeOf(op.bytes)};
  const size_t count = PointCount(segment.kind);
  // The operands are the last ones; missing ones read as 0, as the interpreter reads them.
  const size_t numbers = 2 * count;
  const size_t given = std::min(numbers, op.operands.size());
  const std::span<const std::string_view> operands = op.operands.last(given);
  for (size_t i = 0; i < given; ++i) {
    const size_t slot = numbers - given + i;
    double& coordinate = slot % 2 == 0 ? segment.points[slot / 2].x : segment.points[slot / 2].y;
    coordinate = ParseDecimalNumber(operands[i]);
  }
  if (segment.kind == ListedSegmentKind::kClose) {
    if (level.segments.empty()) return;  // There is nothing to close.
    // Closing what was just closed changes nothing: the operators are one segment, and their bytes one range.
    const bool just_closed = level.segments.back().kind == segment.kind && level.last_segment == operators_ - 1;
    level.last_segment = operators_;
    if (just_closed) {
      level.segments.back().bytes.end = segment.bytes.end;
      return;
    }
  }
  level.last_segment = operators_;
  if (level.segments.size() == kMostSegments) {
    level.segments_complete = false;
    return;
  }
  level.segments.push_back(segment);
}

void PageLister::EndPath(const ContentRun& run, Level& level, std::string_view op, const ListedRange& bytes) {
  const bool clips = std::exchange(level.clips, false);
  const bool complete = std::exchange(level.segments_complete, true);
  const bool paints = op != "n";
  if (level.segments.empty() || (!paints && !clips)) {
    level.segments.clear();
    return;
  }
  const ListedSlice segments = AppendToPool(listing_.segment_pool, level.segments);
  level.segments.clear();
  if (const int clip = ClipOf(run.state.marks.clip); clips && clip >= 0 && listing_.clips[clip].path < 0) {
    listing_.clips[clip].path = static_cast<int>(listing_.paths.size());
  }
  listing_.paths.push_back(
      {.segments = segments,
       .segments_complete = complete,
       .painting = bytes,
       .fills = op.starts_with('f') || op.starts_with('F') || op.starts_with('b') || op.starts_with('B'),
       .strokes = op == "S" || op == "s" || op.starts_with('b') || op.starts_with('B'),
       .even_odd = op.ends_with('*'),
       .closes = op == "s" || op.starts_with('b'),
       .clips = clips,
       .state = StateOf(run.state),
       .form = level.form,
       .order = order_++,
       .visible = run.visible});
}

}  // namespace veldomark
