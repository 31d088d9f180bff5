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

/// Whether an object read with the listing before is `segment`, which the listing now took over from that one.
bool IsNow(const PageObject& was, const SpanningSegment& segment, const ListingTakeover& takeover) {
  if (!IsListedSegment(was) || static_cast<std::size_t>(was.listed.index) < takeover.before.paths) return false;
  const ListedRange& bytes = segment.listed->bytes;
  return takeover.Path(static_cast<std::size_t>(was.listed.index)) == segment.path &&
         static_cast<std::size_t>(was.listed.segment) == segment.segment &&
         was.sub_type == SegmentSubType(*segment.listed) && was.stream_object == 0 && bytes.stream == 0 &&
         takeover.Moved(was.content_bytes.start) == bytes.start && takeover.Moved(was.content_bytes.end) == bytes.end;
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

/// Sets the objects of `before` from `first` on as a reading sets the segments that the listing took over, numbered
/// on from `made`, where they are those, one for one (`IsNow`); gives where they end. Nothing when they are not all
/// there, in the listing's order, and nothing else of theirs: those set by then are only to be let go. One pass over
/// them: a page may have millions.
std::optional<std::size_t> SetTakenOver(std::vector<PageObject>& before, std::size_t first, std::size_t made,
                                        const PageFrame& frame, const PageObjectListing& listing,
                                        const ListingTakeover& takeover) {
  SegmentObjects set(frame);
  std::size_t at = first;
  const bool all = ForEachSpanningSegment(listing, takeover.after.paths, kAllPaths, [&](const SpanningSegment& s) {
    if (at == before.size() || !IsNow(before[at], s, takeover)) return false;
    PageObject& object = before[at++];
    const int index = static_cast<int>(made + (at - first));
    // Its identifier names its page, kind, number and title: kept where they are the same, as is its title then.
    const bool named = object.index == index && object.page == frame.page;
    ClearAllButSegment(object);
    set.Set(object, s, index, named);
    return true;
  });
  if (!all || at == first) return std::nullopt;
  const bool more = at < before.size() && IsListedSegment(before[at]) &&
                    static_cast<std::size_t>(before[at].listed.index) >= takeover.before.paths;
  if (more) return std::nullopt;
  return at;
}

std::size_t TakeOver(std::vector<PageObject>& objects, SegmentsLeftOut left, const PageFrame& frame,
                     const PageObjectListing& listing, std::vector<PageObject>& before) {
  const ListingTakeover& takeover = *listing.takeover;
  std::size_t first = 0;
  while (first < before.size() && !(IsListedSegment(before[first]) &&
                                    static_cast<std::size_t>(before[first].listed.index) >= takeover.before.paths))
    ++first;
  const std::size_t made = left.at;
  const std::optional<std::size_t> end = SetTakenOver(before, first, made, frame, listing, takeover);
  if (!end) return 0;
  // The list before is the new one's: its objects are moved, not copied, and its memory is in use already.
  std::vector<PageObject> page = std::move(before);
  std::vector<PageObject> left_over;
  left_over.reserve(first + (page.size() - *end));
  left_over.insert(left_over.end(), std::make_move_iterator(page.begin() + static_cast<std::ptrdiff_t>(*end)),
                   std::make_move_iterator(page.end()));
  page.erase(page.begin() + static_cast<std::ptrdiff_t>(*end), page.end());
  left_over.insert(left_over.end(), std::make_move_iterator(page.begin()),
                   std::make_move_iterator(page.begin() + static_cast<std::ptrdiff_t>(first)));
  // The segments read now take the place of those before the ones taken over.
  const auto made_end = objects.begin() + static_cast<std::ptrdiff_t>(made);
  if (first >= made) {
    std::move(objects.begin(), made_end, page.begin());
    page.erase(page.begin() + static_cast<std::ptrdiff_t>(made), page.begin() + static_cast<std::ptrdiff_t>(first));
  } else {
    const auto in_place = objects.begin() + static_cast<std::ptrdiff_t>(first);
    std::move(objects.begin(), in_place, page.begin());
    page.insert(page.begin() + static_cast<std::ptrdiff_t>(first), std::make_move_iterator(in_place),
                std::make_move_iterator(made_end));
  }
  page.insert(page.end(), std::make_move_iterator(made_end), std::make_move_iterator(objects.end()));
  objects = std::move(page);
  before = std::move(left_over);
  return *end - first;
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

std::size_t CompleteSegments(std::vector<PageObject>& objects, SegmentsLeftOut left, const PageFrame& frame,
                             const PageObjectListing& listing, std::vector<PageObject>* before) {
  if (left.at > objects.size()) left.at = objects.size();
  if (before && listing.takeover && left.first_path == listing.takeover->after.paths) {
    if (const std::size_t taken = TakeOver(objects, left, frame, listing, *before)) return taken;
  }
  std::vector<PageObject> others(std::make_move_iterator(objects.begin() + static_cast<std::ptrdiff_t>(left.at)),
                                 std::make_move_iterator(objects.end()));
  objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(left.at), objects.end());
  AppendPathSegments(objects, frame, listing, left.first_path);
  objects.insert(objects.end(), std::make_move_iterator(others.begin()), std::make_move_iterator(others.end()));
  return 0;
}

}  // namespace veldomark::app
