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
/// What a stroke of width 0 covers at most, in points: a pixel of a picture at 72 dpi.
constexpr double kHairline = 1;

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

double Down(double v) { return std::floor(v * kDecimals) / kDecimals; }
double Up(double v) { return std::ceil(v * kDecimals) / kDecimals; }

/// A rectangle as written: grown to the next decimals.
Rect Outwards(const Rect& box) { return {Down(box.x0), Down(box.y0), Up(box.x1), Up(box.y1)}; }

/// A piece outside a clip as written: grown to the next decimals, but for the sides that touch the clip, which move
/// away from it.
Rect Written(const Rect& piece, const Rect& clip) {
  Rect written = Outwards(piece);
  if (piece.x0 == clip.x1) written.x0 = Up(piece.x0);
  if (piece.y0 == clip.y1) written.y0 = Up(piece.y0);
  if (piece.x1 == clip.x0) written.x1 = Down(piece.x1);
  if (piece.y1 == clip.y0) written.y1 = Down(piece.y1);
  return written;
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

/// The pieces of a path, each with the point that it starts from, in the path's own space: a filled path paints
/// within all of their bounds, a stroke within each one's.
std::vector<Rect> SegmentBounds(const PageObjectListing& listing, const ListedPath& path) {
  std::vector<Rect> bounds;
  Point current, subpath;
  for (const ListedSegment& segment : listing.SegmentsOf(path)) {
    const auto& points = segment.points;
    Rect box{current.x, current.y, current.x, current.y};
    switch (segment.kind) {
      case ListedSegmentKind::kMoveTo:
        current = subpath = points[0];
        continue;
      case ListedSegmentKind::kRectangle:
        box = Rect{points[0].x, points[0].y, points[0].x + points[1].x, points[0].y + points[1].y}.Normalized();
        current = subpath = points[0];
        break;
      case ListedSegmentKind::kClose:
        box = box.Including(subpath);
        current = subpath;
        break;
      case ListedSegmentKind::kLineTo:
        current = points[0];
        box = box.Including(current);
        break;
      case ListedSegmentKind::kCurveTo:
        box = box.Including(points[0]).Including(points[1]).Including(points[2]);
        current = points[2];
        break;
      default:  // v and y: a control point, then the end.
        box = box.Including(points[0]).Including(points[1]);
        current = points[1];
        break;
    }
    bounds.push_back(box);
  }
  return bounds;
}

/// Whether a painted path may put paint on `area` (page space).
bool PaintsOn(const PageObjectListing& listing, const ListedPath& path, const Rect& area) {
  const ListedState& state = listing.states[static_cast<std::size_t>(path.state)];
  const std::vector<Rect> bounds = SegmentBounds(listing, path);
  if (path.fills) {
    Rect all = bounds.empty() ? Rect{} : bounds.front();
    for (const Rect& box : bounds) all = all.Union(box);
    if (!bounds.empty() && Meet(state.ctm.Bounds(all), area)) return true;
  }
  if (!path.strokes) return false;
  // A stroke reaches half its width past its path, and a miter join up to the miter limit's share of it.
  const double scale = std::sqrt(std::abs(state.ctm.Determinant()));
  const double reach = state.line_width * scale * (state.line_join == 0 ? std::max(0.5, state.miter_limit / 2) : 0.5);
  return std::ranges::any_of(
      bounds, [&](const Rect& box) { return Meet(state.ctm.Bounds(box).Inflated(std::max(reach, kHairline)), area); });
}

/// Whether anything that `drawn_under(state, form)` says is drawn under a clip, but the runs of the line, covers part
/// of `area` (page space).
template <typename DrawnUnder>
bool DrawsElseOn(const PageObjectListing& listing, const DrawnUnder& drawn_under, const Rect& area,
                 std::span<const uint32_t> line) {
  for (std::size_t i = 0; i < listing.texts.size(); ++i) {
    const ListedText& text = listing.texts[i];
    // The line's runs are its drawing's shows in order, so sorted.
    if (std::ranges::binary_search(line, static_cast<uint32_t>(i)) || !drawn_under(text.state, text.form)) continue;
    std::vector<Point> ink;
    AddInk(listing, text, ink);
    if (!ink.empty() && Meet(BoundsOf(ink, Matrix()), area)) return true;
  }
  const std::vector<Point> unit{{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (const ListedImage& image : listing.images) {
    const Matrix& ctm = listing.states[static_cast<std::size_t>(image.state)].ctm;
    if (drawn_under(image.state, image.form) && Meet(BoundsOf(unit, ctm), area)) return true;
  }
  for (const ListedPath& path : listing.paths) {
    if ((path.fills || path.strokes) && drawn_under(path.state, path.form) && PaintsOn(listing, path, area))
      return true;
  }
  // A form whose content was not gone through may draw anything.
  return std::ranges::any_of(listing.forms, [&](const ListedForm& form) {
    return form.stream == ListedRange::kNone && drawn_under(form.state, form.form);
  });
}

/// Whether a form drawing is `drawing` or one that its content draws, at any depth.
bool Within(const PageObjectListing& listing, int form, int drawing) {
  for (int at = form; at >= 0; at = listing.forms[static_cast<std::size_t>(at)].form) {
    if (at == drawing) return true;
  }
  return false;
}

/// Whether the content paints a shading ("sh", which fills the whole clip) after `from` while the saved state
/// `scope` lasts; the root stands for the whole content.
bool ShadesAfter(const ContentTree& tree, int from, int scope) {
  for (int i = from + 1; i < tree.NodeCount() && (scope == kRootNode || IsInside(tree, i, scope)); ++i) {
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
  // A line drawn under no clip and by no form is never cut, and costs the edit nothing more.
  const bool clipped = std::ranges::any_of(listing.RunsOf(line), [&](uint32_t run) {
    return run >= static_cast<uint32_t>(placed) && listing.states[listing.texts[run].state].clip >= 0;
  });
  if (!clipped && drawing_ < 0) return;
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
    if (clip_node == kNoNode || ShadesAfter(*tree, clip_node, tree->Node(clip_node).parent)) return {true, {}};
    std::string added;
    for (const Rect& piece : Outside(now, *rectangle)) {
      const Rect written = Written(piece, *rectangle);
      const Matrix& ctm = listing.states[static_cast<std::size_t>(path.state)].ctm;
      const auto under = [&](int state, int /*form*/) { return Under(listing, state, clip); };
      if (DrawsElseOn(listing, under, ctm.Bounds(written), line)) return {true, {}};
      const auto grid = [](double v) { return std::round(v * kDecimals) / kDecimals; };
      added += ' ' + OperatorText("re", {ContentValue::Number(grid(written.x0)), ContentValue::Number(grid(written.y0)),
                                         ContentValue::Number(grid(written.Width())),
                                         ContentValue::Number(grid(written.Height()))});
    }
    const ListedSegment& segment = listing.SegmentsOf(path).front();
    InsertSeparatedAfter(edits, tree->Bytes(), segment.bytes.end, added.substr(1));
  }
  // The boxes of the forms that draw the line, which clip what their content draws, grow as rectangles.
  std::vector<std::pair<int, Rect>> boxes;
  for (int drawing = drawing_; drawing >= 0; drawing = listing.forms[static_cast<std::size_t>(drawing)].form) {
    const ListedForm& form = listing.forms[static_cast<std::size_t>(drawing)];
    const Matrix to_page = form.matrix * listing.states[static_cast<std::size_t>(form.state)].ctm;
    const std::optional<Matrix> to_form = to_page.Inverse();
    if (form.box.IsEmpty() || !to_form) continue;
    const Rect now = BoundsOf(ink, *to_form);
    if (Encloses(form.box, now)) continue;
    const double slack = kInsideSlack * size * std::sqrt(std::abs(to_form->Determinant()));
    if (!Encloses(form.box.Inflated(slack), BoundsOf(old_ink_, *to_form))) return {true, {}};
    const Rect grown = Outwards(form.box.Union(now));
    const auto under = [&](int /*state*/, int object_form) { return Within(listing, object_form, drawing); };
    for (const Rect& piece : Outside(grown, form.box)) {
      if (DrawsElseOn(listing, under, to_page.Bounds(piece), line)) return {true, {}};
    }
    const std::optional<ContentTree> content = LoadFormContent(engine, listing, form.object_number);
    if (!content || content->LoadFailed() || ShadesAfter(*content, kRootNode, kRootNode)) return {true, {}};
    boxes.emplace_back(form.object_number, grown);
  }
  if (!edits.Empty()) {
    if (const ContentEditOutcome stored = StoreContentEdits(engine, frame, *tree, edits); !stored.stored) return stored;
  }
  for (const auto& [form, box] : boxes) engine.SetFormBoundingBox(form, box.x0, box.y0, box.x1, box.y1);
  return {true, {}};
}

}  // namespace veldomark::app
