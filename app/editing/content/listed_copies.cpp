#include "app/editing/content/listed_copies.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "app/editing/content/page_object.h"
#include "app/editing/content/text_runs.h"
#include "engine/api/page_object_listing.h"

namespace veldomark::app {
namespace {

bool BoundHere(const PageObject& o) { return o.editable && BoundToListedRun(o); }

/// The operator that places a run that does not go on from the one before: the last that moved the pen to it, or
/// its own show; empty where it stands in another stream than the show.
ListedRange PlacerOf(const PageObjectListing& listing, const ListedText& run) {
  const ListedRange& placer = run.placing.Empty() ? run.show : listing.PlacingOf(run).back();
  return placer.stream == run.show.stream ? placer : ListedRange{};
}

Corners Shifted(const Corners& c, Point by) {
  return {c.top_left + by, c.top_right + by, c.bottom_right + by, c.bottom_left + by};
}

}  // namespace

void BindListedCopies(std::vector<PageObject>& objects, const PageObjectListing& listing) {
  // The lines that show the same at one place, the first of them leading.
  std::unordered_map<int, std::vector<int>> groups;
  for (std::size_t i = 0; i < listing.lines.size(); ++i) {
    if (const int first = listing.lines[i].repeats; first >= 0) {
      std::vector<int>& group = groups[first];
      if (group.empty()) group.push_back(first);
      group.push_back(static_cast<int>(i));
    }
  }
  if (groups.empty()) return;
  std::unordered_set<RunPlacer, RunPlacerHash> owned;        // The placing operators that texts hold.
  std::unordered_map<std::size_t, std::size_t> text_of_run;  // The bound texts by the runs that place them.
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const PageObject& o = objects[i];
    if (!BoundHere(o)) continue;
    const auto placing = static_cast<std::size_t>(o.listed.index);
    owned.insert({listing.texts[placing].form, o.content_bytes.start});
    text_of_run.emplace(placing, i);
  }
  std::vector<bool> joined(objects.size(), false);
  for (const auto& [first, lines] : groups) {
    const std::span<const uint32_t> first_runs = listing.RunsOf(listing.lines[static_cast<std::size_t>(first)]);
    for (std::size_t at = 0; at < first_runs.size(); ++at) {
      // The runs that stand at this place in each line of the group, and the first bound text among them.
      // A pass cut into other runs than the first stands for it by its first run alone, where the line starts.
      std::vector<std::size_t> runs;
      const ListedText& first_run = listing.texts[first_runs[at]];
      for (const int line : lines) {
        const std::span<const uint32_t> line_runs = listing.RunsOf(listing.lines[static_cast<std::size_t>(line)]);
        if (at == 0 || (line_runs.size() == first_runs.size() &&
                        listing.TextOf(listing.texts[line_runs[at]]) == listing.TextOf(first_run)))
          runs.push_back(line_runs[at]);
      }
      const auto holder_run = std::ranges::find_if(runs, [&](std::size_t run) { return text_of_run.contains(run); });
      if (holder_run == runs.end()) continue;
      PageObject& holder = objects[text_of_run.at(*holder_run)];
      const Point start = listing.PlaceOf(listing.texts[*holder_run]).start;
      for (const std::size_t run : runs) {
        if (run == *holder_run) continue;
        if (const auto bound = text_of_run.find(run); bound != text_of_run.end()) {
          // The extraction listed this show too: it is the holder's, as what it shows and where.
          PageObject& copy = objects[bound->second];
          if (joined[bound->second] || copy.stream_object != holder.stream_object) continue;
          holder.copies.push_back({copy.id, copy.content_node, copy.corners, copy.content_bytes, {}});
          joined[bound->second] = true;
          continue;
        }
        const ListedText& copy_run = listing.texts[run];
        if (copy_run.continues) continue;
        const ListedRange placer = PlacerOf(listing, copy_run);
        if (placer.Empty() || !owned.insert({copy_run.form, placer.start}).second) continue;
        const std::string id = holder.id + "_" + std::to_string(holder.copies.size() + 1);
        const Corners corners = Shifted(holder.corners, listing.PlaceOf(copy_run).start - start);
        holder.copies.push_back({id, kNoNode, corners, {placer.start, placer.end}, {}});
      }
    }
  }
  std::erase_if(objects, [&](const PageObject& o) { return joined[static_cast<std::size_t>(&o - objects.data())]; });
}

}  // namespace veldomark::app
