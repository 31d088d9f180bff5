// Aligning, spacing and sizing the selected objects alike. Directions are the page's own: left is its smallest x and
// top its largest y, whatever rotation shows it; an object is arranged by the upright box of its corners, so that a
// turned one touches a line with its outermost corner.
#pragma once

#include <span>
#include <vector>

#include "app/editing/content/block_geometry.h"
#include "app/editing/content/page_object_list.h"
#include "app/model/workspace.h"

namespace veldomark::app {

enum class Alignment { kLeft, kCenterH, kRight, kTop, kCenterV, kBottom, kPageCenterH, kPageCenterV };
enum class SpacingAxis { kHorizontal, kVertical };
enum class SpacingStep { kEqual, kWider, kNarrower };
enum class SizeMode { kBoth, kWidth, kHeight };

/// The boxes moved onto the first one's edge or centre, or onto the centre of `page`.
std::vector<PageBounds> AlignBounds(std::span<const PageBounds> boxes, Alignment alignment, const PageBounds& page);
/// The boxes spread with equal gaps between the first and the last along the axis (left to right, top to bottom),
/// the last moved out or in by `kSpacingStep` first. Boxes at the same place keep their order.
std::vector<PageBounds> SpaceBounds(std::span<const PageBounds> boxes, SpacingAxis axis, SpacingStep step);
/// Every box given the first one's width, height or both, keeping its top-left corner.
std::vector<PageBounds> EqualizeBounds(std::span<const PageBounds> boxes, SizeMode mode);

inline constexpr double kSpacingStep = 2;

/// The upright boxes of the objects at `positions`, in page points.
std::vector<PageBounds> BoundsOf(const PageObjectList& list, std::span<const int> positions);

/// Puts each object at `positions` where its box in `boxes` says, as one recorded change: "Déplacement d'objets"
/// for kMove, "Taille d'objets" for kResize. Spacing clicks that follow each other quickly gather their boxes first
/// and come here once.
bool ApplyArrangement(Workspace& workspace, TDocItem& document, int page, PageObjectList& list,
                      std::span<const int> positions, std::span<const PageBounds> boxes, bool resize);

}  // namespace veldomark::app
