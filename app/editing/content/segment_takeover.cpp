#include "app/editing/content/segment_takeover.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "app/editing/content/path_segments.h"
#include "engine/api/page_object_listing.h"

namespace veldomark::app {
namespace {

bool IsListedSegment(const PageObject& object) {
  return object.kind == ObjectKind::kVector && object.listed.kind == ListedPlace::Kind::kPath &&
         object.listed.index >= 0;
}

/// The paths of the listing before, from `old_first` to `old_end`, that are those of the listing now from `new_first`
/// to `new_end`, their bytes moved by `shift`.
struct PathsTaken {
  std::size_t old_first = 0;
  std::size_t old_end = kAllPaths;
  std::size_t new_first = 0;
  std::size_t new_end = kAllPaths;
  std::ptrdiff_t shift = 0;

  bool Holds(const PageObject& object) const {
    return IsListedSegment(object) && static_cast<std::size_t>(object.listed.index) >= old_first &&
           static_cast<std::size_t>(object.listed.index) < old_end;
  }
  std::size_t Moved(std::size_t offset) const {
    return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(offset) + shift);
  }
};

/// Whether an object read with the listing before is `segment`, which the listing now took from that one.
bool IsNow(const PageObject& was, const SpanningSegment& segment, const PathsTaken& paths) {
  if (!paths.Holds(was)) return false;
  const ListedRange& bytes = segment.listed->bytes;
  return static_cast<std::size_t>(was.listed.index) - paths.old_first + paths.new_first == segment.path &&
         static_cast<std::size_t>(was.listed.segment) == segment.segment &&
         was.sub_type == SegmentSubType(*segment.listed) && was.stream_object == 0 && bytes.stream == 0 &&
         paths.Moved(was.content_bytes.start) == bytes.start && paths.Moved(was.content_bytes.end) == bytes.end;
}

/// Gives a segment read before what a reading gives any object, but for what `SegmentObjects::Set` then sets: field
/// by field, as a page may have millions of them and a whole new object each costs several times as much.
void ClearAllButSegment(PageObject& object) {
  // Every field of an object is either set by SegmentObjects::Set or cleared here: one added to PageObject must be
  // added to one of them.
  static_assert(sizeof(PageObject) == 376);
  object.kept = false;
  object.drawn_leftward = false;
  object.sub_index = -1;
  object.drawn_by = -1;
  object.first_glyph_show = -1;
  object.last_show = -1;
  object.content_node = kNoNode;
  object.stream_object = 0;
  object.descent = 0;
  object.annotation_subtype = std::string();
  object.target.reset();
  object.line = LineOperators();
  object.copies = std::vector<TextCopy>();
  object.shown.reset();
  object.look.reset();
  object.refusal.clear();
}

/// Sets the objects of `before` from `first` on as a reading sets the segments of `paths` that the listing took,
/// numbered on from `made`, where they are those, one for one (`IsNow`); gives where they end. Nothing when they are
/// not all there, in the listing's order, and nothing else of theirs: those set by then are only to be let go. One
/// pass over them: a page may have millions.
std::optional<std::size_t> SetTakenOver(std::vector<PageObject>& before, std::size_t first, std::size_t made,
                                        const PageFrame& frame, const PageObjectListing& listing,
                                        const PathsTaken& paths) {
  SegmentObjects set(frame);
  std::size_t at = first;
  const bool all = ForEachSpanningSegment(listing, paths.new_first, paths.new_end, [&](const SpanningSegment& s) {
    if (at == before.size() || !IsNow(before[at], s, paths)) return false;
    PageObject& object = before[at++];
    const int index = static_cast<int>(made + (at - first));
    // Its identifier names its page, kind, number and title: kept where they are the same, as is its title then.
    const bool named = object.index == index && object.page == frame.page;
    ClearAllButSegment(object);
    set.Set(object, s, index, named);
    return true;
  });
  if (!all || (at < before.size() && paths.Holds(before[at]))) return std::nullopt;
  return at;
}

/// Moves into `objects` the segments of `before` that the listing took, before and after those read now; gives how
/// many, or nothing when they are not all there as they must be.
std::optional<SegmentsTaken> TakeOver(std::vector<PageObject>& objects, SegmentsLeftOut left, const PageFrame& frame,
                                      const PageObjectListing& listing, std::vector<PageObject>& before) {
  // The segments ahead of where the listing started are as they were, where they were.
  std::size_t prefix_end = 0;
  if (left.prefix_paths > 0) {
    const PathsTaken ahead{.old_end = left.prefix_paths, .new_end = left.prefix_paths};
    const std::optional<std::size_t> end = SetTakenOver(before, 0, 0, frame, listing, ahead);
    if (!end) return std::nullopt;
    prefix_end = *end;
  }
  const std::size_t made = left.at;
  std::size_t first = before.size();
  std::size_t end = before.size();
  if (listing.takeover) {
    const ListingTakeover& takeover = *listing.takeover;
    const PathsTaken after{
        .old_first = takeover.before.paths, .new_first = takeover.after.paths, .shift = takeover.shift};
    first = prefix_end;
    while (first < before.size() && !after.Holds(before[first])) ++first;
    const std::optional<std::size_t> taken = SetTakenOver(before, first, prefix_end + made, frame, listing, after);
    if (!taken || *taken == first) return std::nullopt;
    end = *taken;
  }
  // The list before is the new one's: its objects are moved, not copied, and its memory is in use already.
  std::vector<PageObject> page = std::move(before);
  std::vector<PageObject> left_over;
  left_over.reserve((first - prefix_end) + (page.size() - end));
  left_over.insert(left_over.end(), std::make_move_iterator(page.begin() + static_cast<std::ptrdiff_t>(end)),
                   std::make_move_iterator(page.end()));
  page.erase(page.begin() + static_cast<std::ptrdiff_t>(end), page.end());
  const auto gap = page.begin() + static_cast<std::ptrdiff_t>(prefix_end);
  left_over.insert(left_over.end(), std::make_move_iterator(gap),
                   std::make_move_iterator(page.begin() + static_cast<std::ptrdiff_t>(first)));
  // The segments read now take the place of those between the ones taken.
  const auto made_end = objects.begin() + static_cast<std::ptrdiff_t>(made);
  if (first - prefix_end >= made) {
    std::move(objects.begin(), made_end, gap);
    page.erase(gap + static_cast<std::ptrdiff_t>(made), page.begin() + static_cast<std::ptrdiff_t>(first));
  } else {
    const auto in_place = objects.begin() + static_cast<std::ptrdiff_t>(first - prefix_end);
    std::move(objects.begin(), in_place, gap);
    page.insert(page.begin() + static_cast<std::ptrdiff_t>(first), std::make_move_iterator(in_place),
                std::make_move_iterator(made_end));
  }
  page.insert(page.end(), std::make_move_iterator(made_end), std::make_move_iterator(objects.end()));
  objects = std::move(page);
  before = std::move(left_over);
  return SegmentsTaken{.ahead = prefix_end, .after = end - first};
}

}  // namespace

bool SegmentsAsListed(std::span<const PageObject> objects, const PageObjectListing& listing) {
  const auto last = std::ranges::find_if(objects.rbegin(), objects.rend(), IsListedSegment);
  std::optional<SpanningSegment> listed;
  for (std::size_t p = listing.paths.size(); p-- > 0 && !listed;) {
    ForEachSpanningSegment(listing, p, p + 1, [&](const SpanningSegment& segment) {
      listed = segment;
      return true;
    });
  }
  if (last == objects.rend() || !listed) return last == objects.rend() && !listed;
  const PageObject& object = *last;
  const auto position = static_cast<int>(std::distance(last, objects.rend()));
  return object.index == position && static_cast<std::size_t>(object.listed.index) == listed->path &&
         static_cast<std::size_t>(object.listed.segment) == listed->segment &&
         object.content_bytes.start == listed->listed->bytes.start &&
         object.content_bytes.end == listed->listed->bytes.end;
}

SegmentsTaken CompleteSegments(std::vector<PageObject>& objects, SegmentsLeftOut left, const PageFrame& frame,
                               const PageObjectListing& listing, std::vector<PageObject>* before) {
  if (left.at > objects.size()) left.at = objects.size();
  const bool as_left = left.first_path == (listing.takeover ? listing.takeover->after.paths : kAllPaths) &&
                       left.prefix_paths == (listing.resumed ? listing.resumed->paths : 0);
  if (before && as_left) {
    const std::optional<SegmentsTaken> taken = TakeOver(objects, left, frame, listing, *before);
    if (taken && taken->Total() > 0) return *taken;
  }
  const std::size_t ahead = CountPathSegments(listing, left.prefix_paths);
  std::vector<PageObject> others(std::make_move_iterator(objects.begin() + static_cast<std::ptrdiff_t>(left.at)),
                                 std::make_move_iterator(objects.end()));
  objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(left.at), objects.end());
  if (left.first_path != kAllPaths) AppendPathSegments(objects, frame, listing, left.first_path, kAllPaths, ahead);
  if (left.prefix_paths > 0) {
    std::vector<PageObject> page = ListPathSegments(frame, listing, objects.size() + others.size(), left.prefix_paths);
    page.insert(page.end(), std::make_move_iterator(objects.begin()), std::make_move_iterator(objects.end()));
    objects = std::move(page);
  }
  objects.insert(objects.end(), std::make_move_iterator(others.begin()), std::make_move_iterator(others.end()));
  return {};
}

}  // namespace veldomark::app
