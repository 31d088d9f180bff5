#include "app/editing/content/split_lines.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <unordered_map>

#include "app/editing/content/line_frame.h"
#include "app/editing/content/page_object.h"
#include "app/editing/content/page_object_list.h"
#include "app/editing/content/text_runs.h"
#include "engine/api/page_object_listing.h"

namespace veldomark::app {
namespace {

bool BoundHere(const PageObject& o) { return o.editable && BoundToListedRun(o); }

bool Loose(const PageObject& o) { return o.kind == ObjectKind::kText && !o.Bound() && o.first_glyph_show >= 0; }

/// The box of the corners in the line's frame.
Rect BoxIn(const LineFrame& frame, const Corners& corners) {
  Rect box{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
           -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  for (const Point p : corners.Points()) {
    const Point in = frame.In(p);
    box = {std::min(box.x0, in.x), std::min(box.y0, in.y), std::max(box.x1, in.x), std::max(box.y1, in.y)};
  }
  return box;
}

/// Where the level runs that a positioning operator of their own places start, in page space, by height and then
/// across.
class LevelStarts {
 public:
  explicit LevelStarts(const PageObjectListing& listing) {
    for (std::size_t i = 0; i < listing.texts.size(); ++i) {
      const ListedText& run = listing.texts[i];
      if (run.continues || run.placing.Empty()) continue;
      const Matrix m = run.text_matrix * listing.states[static_cast<std::size_t>(run.state)].ctm;
      if (m.b == 0 && m.a > 0) starts_.push_back({m.f, m.e, i});
    }
    std::ranges::sort(starts_, {}, [](const Start& s) { return std::pair(s.y, s.x); });
  }

  /// The leftmost start right of `origin` on its baseline of a run that `other` says is not the line's, in the
  /// drawing `drawing`; infinity for none.
  template <typename Other>
  double NextAfter(Point origin, int drawing, const PageObjectListing& listing, Other other) const {
    double next = std::numeric_limits<double>::infinity();
    for (auto it = std::ranges::lower_bound(starts_, origin.y - kBaselineTolerance, {}, &Start::y);
         it != starts_.end() && it->y <= origin.y + kBaselineTolerance; ++it) {
      if (it->x > origin.x + kCornerTolerance && it->x < next && listing.texts[it->run].form == drawing &&
          other(it->run))
        next = it->x;
    }
    return next;
  }

 private:
  struct Start {
    double y;
    double x;
    std::size_t run;
  };
  std::vector<Start> starts_;
};

/// A loose text that joins a line, and where it starts along it.
struct Piece {
  std::size_t object;
  std::size_t run;
  double along;
};

}  // namespace

void JoinSplitLines(std::vector<PageObject>& objects, const PageObjectListing& listing) {
  if (std::ranges::none_of(objects, Loose) || std::ranges::none_of(objects, BoundHere)) return;
  const ListedTextRuns runs(listing, objects);
  // The runs of each bound line, by the line that holds them. A line drawn from the right goes on at its left end,
  // where its origin is not: it keeps the texts that the extraction gives it.
  std::unordered_map<std::size_t, std::size_t> line_of_run;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const PageObject& o = objects[i];
    if (!BoundHere(o) || o.drawn_leftward) continue;
    for (const std::size_t run : runs.RunsFrom(static_cast<std::size_t>(o.listed.index), o.last_show))
      line_of_run.try_emplace(run, i);
  }
  // Another text placed on a level line's baseline past its start holds what lies beyond it, though the line's own
  // show may draw there too (a "TJ" whose number sets a piece far off, past that text).
  std::optional<LevelStarts> level_starts;
  std::unordered_map<std::size_t, double> reach_of;  // By line.
  const auto reach = [&](std::size_t line) {
    const auto [at, added] = reach_of.try_emplace(line, std::numeric_limits<double>::infinity());
    const PageObject& o = objects[line];
    if (added && o.corners.Upright()) {
      if (!level_starts) level_starts.emplace(listing);
      const int drawing = listing.texts[static_cast<std::size_t>(o.listed.index)].form;
      at->second = level_starts->NextAfter(o.corners.bottom_left, drawing, listing, [&](std::size_t run) {
        const auto holder = line_of_run.find(run);
        return holder == line_of_run.end() || holder->second != line;
      }) - o.corners.bottom_left.x;
    }
    return at->second;
  };
  std::unordered_map<std::size_t, std::vector<Piece>> pieces;  // By line.
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (!Loose(objects[i])) continue;
    const std::optional<std::size_t> run = runs.RunOfShow(objects[i].first_glyph_show);
    const auto line = run ? line_of_run.find(*run) : line_of_run.end();
    if (line == line_of_run.end()) continue;
    const std::optional<LineFrame> frame = LineFrame::Of(objects[line->second].corners);
    if (!frame) continue;
    const double along = BoxIn(*frame, objects[i].corners).x0;
    // What starts before the line's origin would move it, and the operator that binds it.
    if (along < -LineFrame::kTurnedTolerance || along >= reach(line->second)) continue;
    pieces[line->second].push_back({i, *run, along});
  }
  std::vector<bool> joined(objects.size(), false);
  for (auto& [line_index, line_pieces] : pieces) {
    PageObject& line = objects[line_index];
    std::ranges::sort(line_pieces, {}, [](const Piece& p) { return std::pair(p.run, p.along); });
    const LineFrame frame = *LineFrame::Of(line.corners);
    Rect box = BoxIn(frame, line.corners);
    for (const Piece& piece : line_pieces) {
      const PageObject& text = objects[piece.object];
      line.title += ' ' + text.title;
      line.last_show = std::max(line.last_show, text.last_show);
      box = box.Union(BoxIn(frame, text.corners));
      joined[piece.object] = true;
    }
    // The bottom-left corner stays the line's origin, which binds it.
    line.corners = {frame.Out({0, box.y1}), frame.Out({box.x1, box.y1}), frame.Out({box.x1, 0}), frame.origin};
    line.id = ObjectIdentifier(line);
  }
  std::erase_if(objects, [&](const PageObject& o) { return joined[static_cast<std::size_t>(&o - objects.data())]; });
}

}  // namespace veldomark::app
