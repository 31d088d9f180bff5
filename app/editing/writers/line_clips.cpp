#include "app/editing/writers/line_clips.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>

#include "app/editing/content/content_scope.h"
#include "app/editing/content/content_tree.h"
#include "app/editing/content/engine_objects.h"
#include "app/editing/content/form_content.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/content/page_object.h"
#include "app/editing/writers/line_followers.h"
#include "engine/api/page_object_listing.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

/// How far a run's glyphs reach above and below its baseline, as shares of its size: room for accents and
/// descenders, as most faces draw them.
constexpr double kAscent = 0.8;
constexpr double kDescent = 0.25;
/// A line that stood out of its clip by less than this share of its size lay inside it: the estimate of its glyphs'
/// reach is not that exact.
constexpr double kInsideSlack = 0.1;
/// The new rectangles' coordinates are written to this many decimals of the clip's own space, rounded away from the
/// clip, so that they never overlap it (an even-odd clip would leave out what two of its rectangles share).
constexpr double kDecimals = 1000;

/// The corners of what a run's glyphs cover, in page space.
void AddInk(const PageObjectListing& listing, const ListedText& text, std::vector<Point>& ink) {
  if (ShowsBlanksOnly(listing, text)) return;
  const ListedRunPlace place = listing.PlaceOf(text);
  const Point up{-place.direction.y * place.size, place.direction.x * place.size};
  for (const Point p : {place.start, place.end}) {
    ink.push_back(p + up * kAscent);
    ink.push_back(p - up * kDescent);
  }
}

Rect BoundsOf(std::span<const Point> points, const Matrix& m) {
  Rect bounds{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (const Point p : points) bounds = bounds.Including(m.Apply(p));
  return bounds;
}

bool Encloses(const Rect& outer, const Rect& inner) {
  return outer.x0 <= inner.x0 && inner.x1 <= outer.x1 && outer.y0 <= inner.y0 && inner.y1 <= outer.y1;
}

bool Meet(const Rect& a, const Rect& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

/// What `box` covers outside `clip`: up to four rectangles that share no area with it or with one another.
std::vector<Rect> Outside(const Rect& box, const Rect& clip) {
  std::vector<Rect> pieces;
  if (box.y1 > clip.y1) pieces.push_back({box.x0, std::max(clip.y1, box.y0), box.x1, box.y1});
  if (box.y0 < clip.y0) pieces.push_back({box.x0, box.y0, box.x1, std::min(clip.y0, box.y1)});
  const double low = std::max(box.y0, clip.y0), high = std::min(box.y1, clip.y1);
  if (low < high) {
    if (box.x0 < clip.x0) pieces.push_back({box.x0, low, std::min(clip.x0, box.x1), high});
    if (box.x1 > clip.x1) pieces.push_back({std::max(clip.x1, box.x0), low, box.x1, high});
  }
  std::erase_if(pieces, [](const Rect& piece) { return piece.IsEmpty(); });
  return pieces;
}

/// A piece as written: each side rounded outwards, away from the clip that it touches.
Rect Written(const Rect& piece, const Rect& clip) {
  const auto down = [](double v) { return std::floor(v * kDecimals) / kDecimals; };
  const auto up = [](double v) { return std::ceil(v * kDecimals) / kDecimals; };
  const auto side = [&](double v, double edge, bool low) {
    if (v == edge) return low ? up(v) : down(v);  // Touching the clip: move away from it.
    return low ? down(v) : up(v);                 // Grow outwards.
  };
  return {side(piece.x0, clip.x1, true), side(piece.y0, clip.y1, true), side(piece.x1, clip.x0, false),
          side(piece.y1, clip.y0, false)};
}

/// Whether what `state` draws is under `clip`.
bool Under(const PageObjectListing& listing, int state, int clip) {
  // A clip's parent was listed before it, so that the walk ends.
  for (int at = listing.states[static_cast<std::size_t>(state)].clip; at >= 0;
       at = listing.clips[static_cast<std::size_t>(at)].parent) {
    if (at == clip) return true;
  }
  return false;
}

/// The clip's rectangle in its own space, when its path is one rectangle.
std::optional<Rect> RectangleOf(const PageObjectListing& listing, const ListedPath& path) {
  const PageObjectListing::Segments segments = listing.SegmentsOf(path);
  if (!path.segments_complete || segments.empty() || segments.front().kind != ListedSegmentKind::kRectangle) {
    return std::nullopt;
  }
  if (std::ranges::any_of(segments.begin() + 1, segments.end(),
                          [](const ListedSegment& s) { return s.kind != ListedSegmentKind::kClose; })) {
    return std::nullopt;
  }
  const auto& [corner, extent, unused] = segments.front().points;
  return Rect{corner.x, corner.y, corner.x + extent.x, corner.y + extent.y}.Normalized();
}

/// Whether anything drawn under `clip`, but the runs [first, last] of the line, covers part of `area` (page space).
bool DrawsElseUnder(const PageObjectListing& listing, int clip, const Rect& area, std::span<const uint32_t> line) {
  const auto meets = [&](int state, std::span<const Point> corners, const Matrix& m) {
    return Under(listing, state, clip) && Meet(BoundsOf(corners, m), area);
  };
  for (std::size_t i = 0; i < listing.texts.size(); ++i) {
    const ListedText& text = listing.texts[i];
    if (std::ranges::find(line, static_cast<uint32_t>(i)) != line.end()) continue;
    std::vector<Point> ink;
    AddInk(listing, text, ink);
    if (!ink.empty() && meets(text.state, ink, Matrix())) return true;
  }
  const std::vector<Point> unit{{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (const ListedImage& image : listing.images) {
    if (meets(image.state, unit, listing.states[static_cast<std::size_t>(image.state)].ctm)) return true;
  }
  for (const ListedPath& path : listing.paths) {
    if (!path.fills && !path.strokes) continue;  // A clip alone draws nothing.
    std::vector<Point> points;
    for (const ListedSegment& segment : listing.SegmentsOf(path)) {
      if (segment.kind == ListedSegmentKind::kRectangle) {
        points.insert(points.end(), {segment.points[0], segment.points[0] + segment.points[1]});
      } else {
        points.insert(points.end(), segment.points.begin(), segment.points.end());
      }
    }
    const ListedState& state = listing.states[static_cast<std::size_t>(path.state)];
    // A stroke reaches past its path by half its width, and a miter further: the width is enough here, as the
    // area is tested against the path's whole box.
    const Rect reach = BoundsOf(points, state.ctm);
    const Rect stroked = path.strokes ? reach.Inflated(state.line_width) : reach;
    if (Under(listing, path.state, clip) && Meet(stroked, area)) return true;
  }
  // A form whose content was not gone through may draw anything.
  return std::ranges::any_of(listing.forms, [&](const ListedForm& form) {
    return form.stream == ListedRange::kNone && Under(listing, form.state, clip);
  });
}

/// Whether the content paints a shading ("sh", which fills the whole clip) while the clip whose W is `clip_node`
/// is in force.
bool ShadesUnder(const ContentTree& tree, int clip_node) {
  const int scope = tree.Node(clip_node).parent;
  for (int i = clip_node + 1; i < tree.NodeCount() && IsInside(tree, i, scope); ++i) {
    if (std::string_view(tree.Node(i).op) == "sh") return true;
  }
  return false;
}

}  // namespace

LineClips::LineClips(const PageObjectListing& listing, const PageObject& object) {
  const int placed = RunPlacedBy(listing, object);
  if (placed < 0 || listing.texts[static_cast<std::size_t>(placed)].line < 0) return;
  const ListedText& first = listing.texts[static_cast<std::size_t>(placed)];
  const ListedLine& line = listing.lines[static_cast<std::size_t>(first.line)];
  drawing_ = first.form;
  const std::vector<uint32_t> shows = ShowsOfDrawing(listing, drawing_);
  const auto ordinal = [&](uint32_t run) {
    return static_cast<int>(std::ranges::lower_bound(shows, run) - shows.begin());
  };
  uint32_t last = static_cast<uint32_t>(placed);
  for (const uint32_t run : listing.RunsOf(line)) {
    if (run < static_cast<uint32_t>(placed)) continue;
    last = std::max(last, run);
    AddInk(listing, listing.texts[run], old_ink_);
  }
  first_ = ordinal(static_cast<uint32_t>(placed));
  after_ = static_cast<int>(shows.size()) - 1 - ordinal(last);
}

ContentEditOutcome LineClips::KeepVisible(TZaltoPDF& engine, const PageFrame& frame) const {
  if (first_ < 0 || old_ink_.empty()) return {true, {}};
  const PageObjectListing listing = engine.GetPageObjectListing();
  const std::vector<uint32_t> shows = ShowsOfDrawing(listing, drawing_);
  const int last = static_cast<int>(shows.size()) - 1 - after_;
  if (first_ > last || last >= std::ssize(shows)) return {true, {}};
  const std::span<const uint32_t> line =
      std::span(shows).subspan(static_cast<std::size_t>(first_), static_cast<std::size_t>(last - first_ + 1));
  std::vector<Point> ink;
  double size = 0;
  for (const uint32_t run : line) {
    AddInk(listing, listing.texts[run], ink);
    size = std::max(size, listing.PlaceOf(listing.texts[run]).size);
  }
  if (ink.empty()) return {true, {}};
  // The clips that the line is drawn under, innermost first.
  const ListedText& first = listing.texts[line.front()];
  std::vector<int> clips;
  for (int at = listing.states[static_cast<std::size_t>(first.state)].clip; at >= 0;
       at = listing.clips[static_cast<std::size_t>(at)].parent) {
    clips.push_back(at);
  }
  std::optional<ContentTree> tree;
  ContentEdits edits;
  for (const int clip : clips) {
    const ListedClip& listed = listing.clips[static_cast<std::size_t>(clip)];
    if (listed.path < 0) continue;
    const ListedPath& path = listing.paths[static_cast<std::size_t>(listed.path)];
    const std::optional<Rect> rectangle = RectangleOf(listing, path);
    const std::optional<Matrix> to_clip = listing.states[static_cast<std::size_t>(path.state)].ctm.Inverse();
    const bool own = listed.bytes.stream == first.show.stream;
    const Rect now = to_clip ? BoundsOf(ink, *to_clip) : Rect{};
    if (!rectangle || !to_clip || !own) {
      if (rectangle && to_clip && Encloses(*rectangle, now)) continue;
      return {true, {}};  // What cuts the line is no rectangle of its own content: it stays cut.
    }
    if (Encloses(*rectangle, now)) continue;
    const double slack = kInsideSlack * size * std::sqrt(std::abs(to_clip->Determinant()));
    if (!Encloses(rectangle->Inflated(slack), BoundsOf(old_ink_, *to_clip))) return {true, {}};
    if (!tree) {
      const int stream_object = listing.streams[static_cast<std::size_t>(listed.bytes.stream)].object_number;
      tree = stream_object == 0 ? std::optional(LoadPageContent(engine, {}))
                                : LoadFormContent(engine, listing, stream_object);
      if (!tree || tree->LoadFailed()) return {true, {}};
    }
    const int clip_node = tree->NodeAt(listed.bytes.start);
    if (clip_node == kNoNode || ShadesUnder(*tree, clip_node)) return {true, {}};
    std::string added;
    for (const Rect& piece : Outside(now, *rectangle)) {
      const Rect written = Written(piece, *rectangle);
      const Matrix& ctm = listing.states[static_cast<std::size_t>(path.state)].ctm;
      if (DrawsElseUnder(listing, clip, ctm.Bounds(written), line)) return {true, {}};
      const auto grid = [](double v) { return std::round(v * kDecimals) / kDecimals; };
      added += ' ' + OperatorText("re", {ContentValue::Number(grid(written.x0)), ContentValue::Number(grid(written.y0)),
                                         ContentValue::Number(grid(written.Width())),
                                         ContentValue::Number(grid(written.Height()))});
    }
    const ListedSegment& segment = listing.SegmentsOf(path).front();
    InsertSeparatedAfter(edits, tree->Bytes(), segment.bytes.end, added.substr(1));
  }
  if (edits.Empty()) return {true, {}};
  return StoreContentEdits(engine, frame, *tree, edits);
}

}  // namespace veldomark::app
