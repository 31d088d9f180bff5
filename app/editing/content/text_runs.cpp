/*
 * Works out which runs of a page's listing make up the line of each text object, and gathers the
 * byte ranges of the operators that show and place them. The constructor first notes the operators
 * that place the objects and their copies, so that a walk forward from one line's first run stops
 * where another object begins. The runs found by that walk are then turned into ranges, which are
 * stored on the object and on each copy found in the listing.
 */
#include "app/editing/content/text_runs.h"

#include <algorithm>
#include <cmath>

#include "app/editing/content/page_object.h"
#include "engine/api/page_object_listing.h"

namespace veldomark::app {
namespace {

/// How far a run of the line may stand above or below its first run's baseline by its rise, in points.
constexpr double kRiseTolerance = 0.5;

ByteRange BytesOf(const ListedRange& range) { return {range.start, range.end}; }

/// The larger of the matrix's two scales, signed as the content tree gives it.
double ScaleOf(const Matrix& m) {
  // The signed values are compared, not their sizes: a = -12, d = 12 without skew gives 12, while
  // a half turn, a = d = -12, gives -12.
  double sx = std::hypot(m.a, m.c), sy = std::hypot(m.b, m.d);
  if (m.a < 0) sx = -sx;
  if (m.d < 0) sy = -sy;
  return std::max(sx, sy);
}

/// Where a run stands above the baseline that places it, in points.
double RiseOf(const PageObjectListing& listing, const veldomark::ListedText& run) {
  return run.rise * ScaleOf(run.text_matrix * listing.states[static_cast<std::size_t>(run.state)].ctm);
}

}  // namespace

bool BoundToListedRun(const PageObject& o) {
  // The listed index may be used to look up a text only when the listed kind is a text too.
  return o.kind == ObjectKind::kText && !o.content_bytes.Empty() && o.listed.kind == ListedPlace::Kind::kText;
}

ListedTextRuns::ListedTextRuns(const PageObjectListing& listing, std::span<const PageObject> objects)
    : listing_(listing) {
  for (const PageObject& o : objects) {
    if (!BoundToListedRun(o)) continue;
    const int drawing = listing.texts[static_cast<std::size_t>(o.listed.index)].form;
    // Byte offsets repeat from one drawing to another, so the drawing is part of the key.
    owned_.insert({drawing, o.content_bytes.start});
    for (const TextCopy& copy : o.copies) {
      if (!copy.bytes.Empty()) owned_.insert({drawing, copy.bytes.start});
    }
  }
  for (const ListedImage& image : listing.images) orders_.push_back(image.order);
  for (const ListedForm& form : listing.forms) orders_.push_back(form.order);
  std::ranges::sort(orders_);
}

// A run is known by the last operator that places it, or by its show when it has no separate one.
// A continuing run gets npos, which stands for no real offset.
RunPlacer ListedTextRuns::PlacerOf(const veldomark::ListedText& run) const {
  if (run.continues) return {run.form, std::string::npos};
  return {run.form, (run.placing.Empty() ? run.show : listing_.PlacingOf(run).back()).start};
}

bool ListedTextRuns::Owned(const veldomark::ListedText& run) const {
  return !run.continues && owned_.contains(PlacerOf(run));
}

bool ListedTextRuns::SameBaseline(const veldomark::ListedText& run, const veldomark::ListedText& first) const {
  if (run.line < 0 || first.line < 0) return false;
  const ListedLine& line = listing_.lines[static_cast<std::size_t>(run.line)];
  const ListedLine& own = listing_.lines[static_cast<std::size_t>(first.line)];
  // The cross product measures the offset across the line, for a direction of unit length: with
  // direction (1, 0), an offset of (40, 0.3) gives 0.3 and passes, however far along it lies.
  const Point offset = line.origin - own.origin;
  return line.direction == own.direction &&
         std::abs(offset.x * own.direction.y - offset.y * own.direction.x) <= kRiseTolerance;
}

bool ListedTextRuns::DrawnBetween(int before, int after) const {
  // Both ends are excluded: with an image at order 8, runs at 7 and 9 are separated, but 8 and 9
  // are not.
  const auto it = std::ranges::upper_bound(orders_, before);
  return it != orders_.end() && *it < after;
}

std::vector<std::size_t> ListedTextRuns::RunsFrom(std::size_t placing, int last_show) const {
  std::vector<std::size_t> runs{placing};
  const veldomark::ListedText& first = listing_.texts[placing];
  const auto rise = [&](const veldomark::ListedText& run) { return RiseOf(listing_, run); };
  const double first_rise = rise(first);
  const veldomark::ListedText* before = &first;
  for (std::size_t i = placing + 1; i < listing_.texts.size(); ++i) {
    const veldomark::ListedText& run = listing_.texts[i];
    if (run.form != first.form || DrawnBetween(before->order, run.order)) break;
    // A run that the listing puts on another line still belongs here up to the object's last show.
    // A last_show of -1 turns this off, as no show number can then qualify.
    if (run.line != first.line && !(run.show_number >= 0 && run.show_number <= last_show && SameBaseline(run, first)))
      break;
    if (Owned(run)) break;
    // A raised run is left out of the result but does not end the line, so the walk goes on from
    // it.
    before = &run;
    if (std::abs(rise(run) - first_rise) <= kRiseTolerance) runs.push_back(i);
  }
  return runs;
}

std::optional<std::size_t> ListedTextRuns::RunPlacedBy(std::size_t beside, const ByteRange& bytes) const {
  if (by_placer_.empty()) {
    for (std::size_t i = 0; i < listing_.texts.size(); ++i) {
      if (!listing_.texts[i].continues) by_placer_.emplace(PlacerOf(listing_.texts[i]), i);
    }
  }
  const auto found = by_placer_.find({listing_.texts[beside].form, bytes.start});
  if (found == by_placer_.end()) return std::nullopt;
  return found->second;
}

std::optional<std::size_t> ListedTextRuns::RunOfShow(int show) const {
  if (by_show_.empty()) {
    for (std::size_t i = 0; i < listing_.texts.size(); ++i) {
      if (listing_.texts[i].show_number >= 0) by_show_.emplace(listing_.texts[i].show_number, i);
    }
  }
  const auto found = by_show_.find(show);
  if (found == by_show_.end()) return std::nullopt;
  return found->second;
}

LineOperators ListedTextRuns::OperatorsOf(std::span<const std::size_t> runs) const {
  LineOperators line;
  for (const std::size_t i : runs) {
    const veldomark::ListedText& run = listing_.texts[i];
    if (!run.show.Empty()) line.shows.push_back(BytesOf(run.show));
    // The first run's positioning operator places the whole line, so it is not listed among those
    // that continue it.
    if (i == runs.front() || run.continues) continue;
    for (const ListedRange& placer : listing_.PlacingOf(run)) {
      // The stored range drops its stream, so an offset from a stream other than the show's would
      // point at the wrong bytes.
      if (placer.stream == run.show.stream) line.placers.push_back(BytesOf(placer));
    }
  }
  return line;
}

LineOperators RunOperators(const PageObjectListing& listing, std::size_t run) {
  LineOperators line;
  const veldomark::ListedText& first = listing.texts[run];
  if (!first.show.Empty()) line.shows.push_back(BytesOf(first.show));
  for (std::size_t i = run + 1; i < listing.texts.size(); ++i) {
    const veldomark::ListedText& next = listing.texts[i];
    // Only runs without a placement of their own are followed, so no knowledge of the page's
    // objects is needed.
    if (next.form != first.form || !next.continues) break;
    if (std::abs(RiseOf(listing, next) - RiseOf(listing, first)) <= kRiseTolerance && !next.show.Empty())
      line.shows.push_back(BytesOf(next.show));
  }
  return line;
}

void ListLineOperators(std::vector<PageObject>& objects, const PageObjectListing& listing) {
  if (std::ranges::none_of(objects, BoundToListedRun)) return;
  const ListedTextRuns runs(listing, objects);
  for (PageObject& object : objects) {
    if (!BoundToListedRun(object)) continue;
    const auto placing = static_cast<std::size_t>(object.listed.index);
    object.line = runs.OperatorsOf(runs.RunsFrom(placing, object.last_show));
    for (TextCopy& copy : object.copies) {
      const std::optional<std::size_t> copy_placing = runs.RunPlacedBy(placing, copy.bytes);
      // No last show is given for a copy, so its runs stay within one listed line.
      if (copy_placing) copy.line = runs.OperatorsOf(runs.RunsFrom(*copy_placing, -1));
    }
  }
}

}  // namespace veldomark::app
