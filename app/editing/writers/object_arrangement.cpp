/*
 * Works out where boxes go when they are aligned, spaced or sized alike, then writes the changed
 * ones back to the page. The layout functions work on copies in page points, y upward, and return
 * them in input order, so that box i still belongs to position i. ApplyArrangement relies on that
 * pairing: it compares each box with the object's present one, turns those that differ into canvas
 * rectangles and hands them over in a single call.
 */
#include "app/editing/writers/object_arrangement.h"

#include <algorithm>
#include <numeric>

#include "app/editing/editor_context.h"
#include "app/editing/writers/object_edits.h"
#include "app/editing/writers/object_move.h"

namespace veldomark::app {
namespace {

void Shift(PageBounds& b, double dx, double dy) {
  b.left += dx;
  b.right += dx;
  b.bottom += dy;
  b.top += dy;
}

/// A box along the axis of spacing: where it starts and how far it reaches, counted rightward or downward.
struct Span {
  double start;
  double extent;
};

// Negating the top makes the start grow down the page, so one ascending sort serves both axes: a
// box from top 700 to bottom 650 starts at -700 and reaches 50.
Span SpanOf(const PageBounds& b, SpacingAxis axis) {
  return axis == SpacingAxis::kHorizontal ? Span{b.left, b.Width()} : Span{-b.top, b.Height()};
}

void MoveAlong(PageBounds& b, SpacingAxis axis, double distance) {
  if (axis == SpacingAxis::kHorizontal) {
    Shift(b, distance, 0);
  } else {
    Shift(b, 0, -distance);
  }
}

}  // namespace

std::vector<PageBounds> AlignBounds(std::span<const PageBounds> boxes, Alignment alignment, const PageBounds& page) {
  std::vector<PageBounds> out(boxes.begin(), boxes.end());
  if (out.empty()) return out;
  // The first box is the reference and stays put, except when centring on the page, where each box
  // moves on its own.
  const PageBounds first = out.front();
  for (PageBounds& b : out) {
    switch (alignment) {
      case Alignment::kLeft:
        Shift(b, first.left - b.left, 0);
        break;
      case Alignment::kRight:
        Shift(b, first.right - b.right, 0);
        break;
      case Alignment::kTop:
        Shift(b, 0, first.top - b.top);
        break;
      case Alignment::kBottom:
        Shift(b, 0, first.bottom - b.bottom);
        break;
      case Alignment::kCenterH:
        Shift(b, first.Centre().x - b.Centre().x, 0);
        break;
      case Alignment::kCenterV:
        Shift(b, 0, first.Centre().y - b.Centre().y);
        break;
      case Alignment::kPageCenterH:
        Shift(b, page.Centre().x - b.Centre().x, 0);
        break;
      case Alignment::kPageCenterV:
        Shift(b, 0, page.Centre().y - b.Centre().y);
        break;
    }
  }
  return out;
}

std::vector<PageBounds> SpaceBounds(std::span<const PageBounds> boxes, SpacingAxis axis, SpacingStep step) {
  std::vector<PageBounds> out(boxes.begin(), boxes.end());
  if (out.size() < 2) return out;
  std::vector<std::size_t> order(out.size());
  std::iota(order.begin(), order.end(), 0);
  // Sorting indices instead of boxes keeps the result parallel to the input.
  std::ranges::stable_sort(order, {}, [&](std::size_t i) { return SpanOf(out[i], axis).start; });
  // With two boxes this is the only move, as the loop below has nothing between them.
  if (step != SpacingStep::kEqual)
    MoveAlong(out[order.back()], axis, step == SpacingStep::kWider ? kSpacingStep : -kSpacingStep);
  const Span first = SpanOf(out[order.front()], axis);
  const Span last = SpanOf(out[order.back()], axis);
  double extents = 0;
  for (const std::size_t i : order) extents += SpanOf(out[i], axis).extent;
  // Boxes 10 wide at 0, 20 and 50 reach 60 and fill 30, so each gap is 15 and the middle one goes
  // to 25. The gap is negative when the boxes outgrow the reach, and they then overlap evenly.
  const double gap = (last.start + last.extent - first.start - extents) / static_cast<double>(out.size() - 1);
  double next = first.start + first.extent + gap;
  for (std::size_t k = 1; k + 1 < order.size(); ++k) {
    PageBounds& b = out[order[k]];
    const Span span = SpanOf(b, axis);
    MoveAlong(b, axis, next - span.start);
    next += span.extent + gap;
  }
  return out;
}

std::vector<PageBounds> EqualizeBounds(std::span<const PageBounds> boxes, SizeMode mode) {
  std::vector<PageBounds> out(boxes.begin(), boxes.end());
  if (out.empty()) return out;
  const PageBounds first = out.front();
  for (PageBounds& b : out) {
    // Each test excludes the opposite mode, so kBoth passes both.
    if (mode != SizeMode::kHeight) b.right = b.left + first.Width();
    if (mode != SizeMode::kWidth) b.bottom = b.top - first.Height();
  }
  return out;
}

std::vector<PageBounds> BoundsOf(const PageObjectList& list, std::span<const int> positions) {
  std::vector<PageBounds> boxes;
  for (const int p : positions) {
    const Rect box = list.Objects()[static_cast<std::size_t>(p)].corners.Box();
    boxes.push_back({box.x0, box.y0, box.x1, box.y1});
  }
  return boxes;
}

bool ApplyArrangement(Workspace& workspace, TDocItem& document, int page, PageObjectList& list,
                      std::span<const int> positions, std::span<const PageBounds> boxes, bool resize) {
  // Boxes and positions are matched by index, so unequal counts are refused before anything is
  // written.
  if (positions.size() != boxes.size()) return false;
  std::optional<PageFrame> frame;
  {
    const EditorContext context(document, page);
    if (!context) return false;
    frame = context.Page();
  }
  const CanvasPage canvas = CanvasOf(*frame);
  const std::vector<PageBounds> before = BoundsOf(list, positions);
  std::vector<BlockPlacement> placements;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const PageBounds& b = boxes[i];
    const PageBounds& was = before[i];
    // What stays where it was is not rewritten.
    if (b.left == was.left && b.right == was.right && b.top == was.top && b.bottom == was.bottom) continue;
    // Either corner may come out smaller on the canvas, hence the minima and maxima below.
    const std::optional<Point> a = canvas.ToCanvas({b.left, b.bottom});
    const std::optional<Point> c = canvas.ToCanvas({b.right, b.top});
    // Placements are only gathered in this loop, so one failed conversion leaves every object
    // untouched.
    if (!a || !c) return false;
    placements.push_back(
        {positions[i], Rect{std::min(a->x, c->x), std::min(a->y, c->y), std::max(a->x, c->x), std::max(a->y, c->y)}});
  }
  if (placements.empty()) return false;
  return ApplyBlocksGeometry(workspace, document, page, list, canvas, placements,
                             resize ? GeometryChange::kResize : GeometryChange::kMove);
}

}  // namespace veldomark::app
