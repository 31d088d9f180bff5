#include "app/editing/content/listed_copies.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "app/editing/content/page_object.h"
#include "engine/api/page_object_listing.h"

namespace veldomark::app {
namespace {

bool BoundHere(const PageObject& o) {
  return o.kind == ObjectKind::kText && o.editable && !o.content_bytes.Empty() &&
         o.listed.kind == ListedPlace::Kind::kText;
}

/// The operator that places a run that does not go on from the one before: the last that moved the pen to it, or
/// its own show; empty where it stands in another stream than the show.
ListedRange PlacerOf(const PageObjectListing& listing, const ListedText& run) {
  const ListedRange& placer = run.placing.Empty() ? run.show : listing.PlacingOf(run).back();
  return placer.stream == run.show.stream ? placer : ListedRange{};
}

/// A placing operator, by the drawing whose content holds it and its first byte.
struct Placer {
  int drawing = -1;
  std::size_t start = 0;
  bool operator==(const Placer&) const = default;
};
struct PlacerHash {
  std::size_t operator()(const Placer& p) const { return p.start * 31 + static_cast<std::size_t>(p.drawing + 1); }
};

Corners Shifted(const Corners& c, Point by) {
  return {c.top_left + by, c.top_right + by, c.bottom_right + by, c.bottom_left + by};
}

}  // namespace

void BindListedCopies(std::vector<PageObject>& objects, const PageObjectListing& listing) {
  std::unordered_map<int, std::vector<int>> repeated_by;  // The lines that repeat each line.
  for (std::size_t i = 0; i < listing.lines.size(); ++i) {
    if (listing.lines[i].repeats >= 0) repeated_by[listing.lines[i].repeats].push_back(static_cast<int>(i));
  }
  if (repeated_by.empty()) return;
  std::unordered_set<Placer, PlacerHash> owned;  // The placing operators that texts hold.
  for (const PageObject& o : objects) {
    if (!BoundHere(o)) continue;
    const int drawing = listing.texts[static_cast<std::size_t>(o.listed.index)].form;
    owned.insert({drawing, o.content_bytes.start});
    for (const TextCopy& copy : o.copies) owned.insert({drawing, copy.bytes.start});
  }
  for (PageObject& object : objects) {
    if (!BoundHere(object)) continue;
    const auto placing = static_cast<std::size_t>(object.listed.index);
    const ListedText& run = listing.texts[placing];
    if (run.line < 0) continue;
    const auto repeats = repeated_by.find(run.line);
    if (repeats == repeated_by.end()) continue;
    const std::span<const uint32_t> own_runs = listing.RunsOf(listing.lines[static_cast<std::size_t>(run.line)]);
    const auto at = std::ranges::find(own_runs, static_cast<uint32_t>(placing)) - own_runs.begin();
    const Point start = listing.PlaceOf(run).start;
    for (const int line : repeats->second) {
      const std::span<const uint32_t> copy_runs = listing.RunsOf(listing.lines[static_cast<std::size_t>(line)]);
      if (at >= std::ssize(copy_runs)) continue;
      const ListedText& copy_run = listing.texts[copy_runs[static_cast<std::size_t>(at)]];
      if (copy_run.continues) continue;
      const ListedRange placer = PlacerOf(listing, copy_run);
      if (placer.Empty() || !owned.insert({copy_run.form, placer.start}).second) continue;
      const std::string id = object.id + "_" + std::to_string(object.copies.size() + 1);
      const Corners corners = Shifted(object.corners, listing.PlaceOf(copy_run).start - start);
      object.copies.push_back({id, kNoNode, corners, {placer.start, placer.end}, {}});
    }
  }
}

}  // namespace veldomark::app
