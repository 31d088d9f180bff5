// Where the characters of a typed line stand along it, as the engine draws their glyphs: what the caret and a
// selection are drawn at, and what a click on the line places the caret by.
#pragma once

#include <QString>
#include <span>
#include <vector>

#include "app/editing/content/corners.h"

namespace veldomark::app {

class LineText;
struct PageObject;

/// Where each character of `line` starts along the baseline of `corners` (the whole line's), from its bottom-left
/// corner in page points, and then where the last one ends: one more place than characters. A blank between two texts,
/// which neither draws, stands where the first ends. Empty when a text of the line has no places of its glyphs.
std::vector<double> LinePlaces(const LineText& line, std::span<const PageObject> objects, const Corners& corners);

/// The caret's position nearest to `along` (a distance along the line, as `places` has them): before the character
/// whose first half holds it, after the one whose second half does, at the nearer end off the line.
qsizetype PlaceAt(std::span<const double> places, double along);

}  // namespace veldomark::app
