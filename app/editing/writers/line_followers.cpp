#include "app/editing/writers/line_followers.h"

#include <algorithm>
#include <cmath>

#include "app/editing/content/page_listing.h"
#include "app/editing/content/stretch_write.h"
#include "app/editing/content/text_runs.h"
#include "app/editing/writers/object_move.h"
#include "engine/api/page_object_listing.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

/// Closer than this, in points, a run stands where it should.
constexpr double kInPlace = 0.01;
/// A run of the line that starts this share of its size short of the object's end or further is not the object's.
constexpr double kOwnReach = 0.1;
/// Where the edited runs end less than this share of the line's size from where they did, and print over nothing,
/// the rest of the line stays: a reader sees no change.
constexpr double kUnseenChange = 0.1;

double Along(Point direction, Point p) { return direction.x * p.x + direction.y * p.y; }

/// The content that an object's operators stand in: its form's stream, or 0 for the page's.
int StreamObjectOf(const PageObjectListing& listing, const ListedRange& range) {
  return range.Empty() ? -1 : listing.streams[static_cast<std::size_t>(range.stream)].object_number;
}

/// The operator that places a run: the last that moved the pen to it, or its own show.
const ListedRange& PlacerOf(const PageObjectListing& listing, const ListedText& text) {
  const std::span<const ListedRange> placing = listing.PlacingOf(text);
  return placing.empty() ? text.show : placing.back();
}

bool Touches(const ContentEdits& edits, const ListedRange& show) {
  return std::ranges::any_of(edits.Items(),
                             [&](const ContentEdit& edit) { return edit.start < show.end && edit.end > show.start; });
}

/// A text object of one run, placed by its own operator, as the move writer takes it.
PageObject RunObject(const PageObjectListing& listing, std::size_t run, const PageFrame& frame) {
  const ListedText& text = listing.texts[run];
  const ListedRunPlace place = listing.PlaceOf(text);
  const ListedRange& placer = PlacerOf(listing, text);
  PageObject object;
  object.kind = ObjectKind::kText;
  object.editable = true;
  object.page = frame.page;
  object.id = "line_follower";
  object.stream_object = StreamObjectOf(listing, placer);
  object.content_bytes = {placer.start, placer.end};
  object.line = RunOperators(listing, run);
  const Point up{-place.direction.y * place.size, place.direction.x * place.size};
  object.corners = {place.start + up, place.end + up, place.end, place.start};
  return object;
}

}  // namespace

bool ShowsBlanksOnly(const PageObjectListing& listing, const ListedText& text) {
  return std::ranges::all_of(listing.TextOf(text), [](char16_t c) { return c == u' ' || c == 0xA0; });
}

std::vector<uint32_t> ShowsOfDrawing(const PageObjectListing& listing, int drawing) {
  std::vector<uint32_t> shows;
  for (std::size_t i = 0; i < listing.texts.size(); ++i) {
    if (listing.texts[i].form == drawing) shows.push_back(static_cast<uint32_t>(i));
  }
  return shows;
}

int RunPlacedBy(const PageObjectListing& listing, const PageObject& object) {
  if (object.kind != ObjectKind::kText || object.content_bytes.Empty()) return -1;
  const auto placed = std::ranges::find_if(listing.texts, [&](const ListedText& text) {
    const ListedRange& placer = PlacerOf(listing, text);
    return placer.start == object.content_bytes.start && placer.end == object.content_bytes.end &&
           StreamObjectOf(listing, placer) == object.stream_object;
  });
  return placed == listing.texts.end() ? -1 : static_cast<int>(placed - listing.texts.begin());
}

LineFollowers::LineFollowers(const PageObjectListing& listing, const PageObject& object, const ContentEdits& edits) {
  const int placed_run = RunPlacedBy(listing, object);
  if (placed_run < 0) return;
  const auto placed = listing.texts.begin() + placed_run;
  if (placed->line < 0) return;
  const ListedLine& line = listing.lines[static_cast<std::size_t>(placed->line)];
  line_ = placed->line;
  size_ = listing.PlaceOf(*placed).size;
  direction_ = line.direction;
  drawing_ = placed->form;
  const std::vector<uint32_t> shows = ShowsOfDrawing(listing, drawing_);
  const auto ordinal = [&](uint32_t text) {
    return static_cast<int>(std::ranges::lower_bound(shows, text) - shows.begin());
  };
  const uint32_t first = static_cast<uint32_t>(placed - listing.texts.begin());
  first_ = ordinal(first);
  const double object_end =
      std::max(Along(direction_, object.corners.bottom_right), Along(direction_, object.corners.bottom_left));
  end_ = Along(direction_, listing.PlaceOf(*placed).end);
  const auto reach_of = [&](const ListedText& text, double reach) {
    return ShowsBlanksOnly(listing, text) ? reach : std::max(reach, Along(direction_, listing.PlaceOf(text).end));
  };
  // The object's own runs, and those that the edits rewrite, up to the last of either; the others follow.
  std::vector<uint32_t> rest;
  for (const uint32_t run : listing.RunsOf(line)) {
    if (run <= first) continue;
    const ListedText& text = listing.texts[run];
    const ListedRunPlace place = listing.PlaceOf(text);
    const bool own = Along(direction_, place.start) < object_end - kOwnReach * place.size;
    if (own || Touches(edits, text.show)) {
      for (const uint32_t taken : rest) end_ = reach_of(listing.texts[taken], end_);
      rest.clear();
      end_ = reach_of(text, end_);
    } else {
      rest.push_back(run);
    }
  }
  // A run that goes on from the edited ones without an operator of its own (a mark that a rise lifts, a piece that
  // a "TJ" sets far off) is drawn where the edit leaves it, as the writers keep it; what follows it then stays too.
  if (!rest.empty() && listing.PlacingOf(listing.texts[rest.front()]).empty()) return;
  double reach = end_;
  for (const uint32_t run : rest) {
    const ListedRunPlace place = listing.PlaceOf(listing.texts[run]);
    followers_.push_back(
        {static_cast<int>(shows.size()) - 1 - ordinal(run), place.start, Along(direction_, place.start) - reach});
    reach = reach_of(listing.texts[run], reach);
  }
}

std::vector<LineFollowers> LineFollowers::OfLines(const PageObjectListing& listing,
                                                  std::span<const PageObject* const> objects,
                                                  const ContentEdits& edits) {
  std::vector<LineFollowers> lines;
  for (const PageObject* object : objects) {
    LineFollowers followers(listing, *object, edits);
    if (followers.Empty()) continue;
    const auto same = std::ranges::find_if(lines, [&](const LineFollowers& line) {
      return line.line_ == followers.line_ && line.drawing_ == followers.drawing_;
    });
    if (same == lines.end()) {
      lines.push_back(std::move(followers));
    } else if (followers.first_ < same->first_) {
      *same = std::move(followers);
    }
  }
  return lines;
}

ContentEditOutcome LineFollowers::Follow(TZaltoPDF& engine, const PageFrame& frame) const {
  if (followers_.empty()) return {true, {}};
  PageObjectListing listing = engine.GetPageObjectListing();
  std::vector<uint32_t> shows = ShowsOfDrawing(listing, drawing_);
  const auto place_of = [&](int from_end) -> std::optional<ListedRunPlace> {
    const int at = static_cast<int>(shows.size()) - 1 - from_end;
    if (at < 0 || at >= std::ssize(shows)) return std::nullopt;
    return listing.PlaceOf(listing.texts[shows[static_cast<std::size_t>(at)]]);
  };
  // How far the edited runs reach now: from the object's first run up to the first follower.
  const int first_follower = static_cast<int>(shows.size()) - 1 - followers_.front().from_end;
  if (first_ >= first_follower) return {true, {}};
  double reach = -INFINITY;
  for (int i = first_; i < first_follower; ++i) {
    const ListedText& text = listing.texts[shows[static_cast<std::size_t>(i)]];
    if (i == first_ || !ShowsBlanksOnly(listing, text))
      reach = std::max(reach, Along(direction_, listing.PlaceOf(text).end));
  }
  const double change = reach - end_;
  if (std::abs(change) < kUnseenChange * size_ && change < followers_.front().gap) return {true, {}};
  // Each run keeps the gap that it had from the end of what the line showed before it.
  for (const Follower& follower : followers_) {
    const std::optional<ListedRunPlace> now = place_of(follower.from_end);
    if (!now) break;
    const Point wanted = follower.start + direction_ * (reach + follower.gap - Along(direction_, follower.start));
    const Point offset = wanted - now->start;
    const ListedText& text = listing.texts[shows[shows.size() - 1 - static_cast<std::size_t>(follower.from_end)]];
    if (!ShowsBlanksOnly(listing, text)) reach = std::max(reach, Along(direction_, now->end + offset));
    if (std::hypot(offset.x, offset.y) < kInPlace) continue;
    // A run that goes on from the one before without an operator of its own moves with that one.
    if (listing.PlacingOf(text).empty()) continue;
    std::vector<PageObject> objects{
        RunObject(listing, shows[shows.size() - 1 - static_cast<std::size_t>(follower.from_end)], frame)};
    bool found = false;
    const ContentEditOutcome moved = WriteWithStretch(
        engine, objects, std::string(objects.front().id), &listing,
        [&](const ContentTree& tree, const PageObject& run) -> ContentEditOutcome {
          found = run.content_node != kNoNode;
          if (!found) return {};
          PageObject moving = run;
          return TransformContentObject(engine, frame, tree, moving, Matrix::Translation(offset.x, offset.y));
        });
    if (!found) continue;
    if (!moved.stored) return moved;
    // Each move changes the bytes that the next run's operators stand at.
    listing = engine.GetPageObjectListing();
    shows = ShowsOfDrawing(listing, drawing_);
  }
  return {true, {}};
}

}  // namespace veldomark::app
