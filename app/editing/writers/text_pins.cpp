/*
 * Writes text positions out as absolute "Tm" operators, so that an edit of one line leaves its
 * neighbours standing. A walk over the nodes after the edit tracks where the pen and the line
 * matrix stand against the original, and writes a matrix just where one of them differs from what
 * the next show or positioning operator needs. Positioning operators are converted from page space
 * to the user space in force, then spelled out with their side effects; shows take their start
 * from `ShowPlaces`.
 */
#include "app/editing/writers/text_pins.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/editing/content/content_scope.h"
#include "app/editing/content/content_tree.h"
#include "app/editing/content/corners.h"
#include "app/editing/content/show_places.h"

namespace veldomark::app {
namespace {

/// A place computed from glyph widths falls between the content's own numbers: written with this many decimals at
/// least, it stays within a thousandth of a point.
constexpr int kPlaceDecimals = 3;
/// How far a show's pen may run into an object's box along its baseline, in points, and still draw beside it.
constexpr double kBesideTolerance = 0.5;

}  // namespace

// Each show's ends are projected on the baseline and measured in points from its left corner. With
// a baseline 100 long, a pen running from 130 to 160 overlaps it by -30 and is dropped, while one
// from 90 to 140 overlaps by 10 and stays.
std::vector<int> ShowsWithin(const ShowPlaces* places, std::span<const int> shows, const Corners& corners) {
  std::vector<int> within(shows.begin(), shows.end());
  const Point origin = corners.bottom_left;
  const double dx = corners.bottom_right.x - origin.x, dy = corners.bottom_right.y - origin.y;
  const double length = std::hypot(dx, dy);
  if (!places || within.size() < 2 || !(length > 0)) return within;
  const auto along = [&](QPointF p) { return ((p.x() - origin.x) * dx + (p.y() - origin.y) * dy) / length; };
  std::erase_if(within, [&](int show) {
    if (show == shows.front()) return false;
    const std::optional<ShowPlaces::Span> span = places->SpanOf(show);
    if (!span || !span->visible) return false;
    const double a = along(span->start), b = along(span->end);
    // So short a run could not overlap by the tolerance even inside the box, and would be dropped
    // wrongly.
    if (std::abs(b - a) < kBesideTolerance) return false;
    const double overlap = std::min(std::max(a, b), length) - std::max(std::min(a, b), 0.0);
    return overlap < kBesideTolerance;
  });
  return within;
}

std::optional<std::string> AbsoluteLineText(const ContentTree& tree, int node, const QTransform& line, int decimals,
                                            QTransform* written) {
  const ContentNode& n = tree.Node(node);
  if (n.op != "Td" && n.op != "TD" && n.op != "T*" && n.op != "Tm" && n.op != "'" && n.op != "\"") return std::nullopt;
  const std::string matrix = MatrixText("Tm", line, decimals, written);
  const int state_decimals = std::max(tree.Precision(), 4);
  // Later "T*" and quote operators feed lines by this leading, which a "Tm" alone would not set.
  if (n.op == "TD")
    return OperatorText("TL", {ContentValue::Number(tree.State(n).text.leading, state_decimals)}) + "\n" + matrix;
  if (n.op != "'" && n.op != "\"") return matrix;
  // A quote operator goes to the next line and shows: the line is now placed, then its string shown.
  std::vector<ContentValue> operands = tree.OperandValues(n);
  if (operands.empty() || !operands.back().IsString()) return std::nullopt;
  std::string text;
  if (n.op == "\"") {
    text += OperatorText("Tw", {ContentValue::Number(tree.State(n).text.word_spacing, state_decimals)}) + "\n";
    text += OperatorText("Tc", {ContentValue::Number(tree.State(n).text.char_spacing, state_decimals)}) + "\n";
  }
  const std::string show = OperatorText("Tj", {std::move(operands.back())});
  if (show.empty()) return std::nullopt;
  return text + matrix + "\n" + show;
}

// Under a matrix that scales by 2, an unscaled line at (200, 100) on the page becomes "Tm" with
// scale 0.5 at (100, 50).
std::optional<std::string> AbsolutePlacement(const ContentTree& tree, int node, const QTransform& line) {
  const QTransform ctm = tree.CtmAt(node);
  bool invertible = false;
  const QTransform inverse = ctm.inverted(&invertible);
  if (!invertible) return std::nullopt;
  return AbsoluteLineText(tree, node, line * inverse, DecimalsUnder(tree.Precision(), ctm));
}

bool KeepTextPlaces(const ContentTree& tree, const ShowPlaces* places, const LineEditSpan& span, ContentEdits& edits) {
  // Gathered apart, so that a failure halfway leaves the caller's edits untouched.
  ContentEdits added;
  PenPlace pen = span.pen, line = span.line;
  for (int i = span.from; i < tree.NodeCount(); ++i) {
    const ContentNode& node = tree.Node(i);
    const bool beyond = i > span.last;
    if (node.op == "BT" || node.op == "ET") {
      if (beyond) break;
      // "BT" resets both matrices, so no displacement carries over from the text object before.
      if (node.op == "BT") pen = line = PenPlace::kOriginal;
      continue;
    }
    if (node.flags.is_matrix_op && node.op != "cm") {
      if (span.shifted_placers.contains(i)) {
        pen = line = PenPlace::kShifted;
        continue;
      }
      if (node.op == "Tm") {
        if (beyond) break;
        pen = line = PenPlace::kOriginal;
        continue;
      }
      if (line != PenPlace::kOriginal && !(beyond && span.line_end_written)) {
        // It goes on from a line matrix that the edit changed: it is placed where it was, absolutely.
        const std::optional<std::string> text = AbsolutePlacement(tree, i, tree.Matrix(node));
        if (!text) return false;
        ReplaceSeparated(added, tree.Bytes(), node.bytes, *text);
        line = PenPlace::kOriginal;
      }
      // The pen restarts at the line matrix; a quote operator then goes on below, as it also
      // shows.
      pen = line;
      if (beyond) break;
      if (!node.flags.is_text_show) continue;
    }
    if (!node.flags.is_text_show) continue;
    if (span.removed.contains(i)) {
      // The advance of a removed show is gone, so what follows it has lost its place.
      pen = span.goes_on && i == span.last ? PenPlace::kOriginal : PenPlace::kLost;
      continue;
    }
    const PenPlace wanted = span.shifted_shows.contains(i) ? PenPlace::kShifted : PenPlace::kOriginal;
    if (pen == wanted) continue;
    const std::optional<QTransform> start = places ? places->TextMatrixAt(i) : std::nullopt;
    if (!start) return false;
    const QTransform ctm = tree.CtmAt(i);
    // Stays true for a show that is not shifted, which needs no inverse.
    bool invertible = true;
    const QTransform place =
        wanted == PenPlace::kShifted ? *start * ctm * span.shift * ctm.inverted(&invertible) : *start;
    if (!invertible) return false;
    InsertSeparatedBefore(added, tree.Bytes(), node.bytes.start,
                          MatrixText("Tm", place, DecimalsUnder(std::max(tree.Precision(), kPlaceDecimals), ctm)));
    pen = wanted;
    // This "Tm" also replaced the line matrix by the show's start, so the next relative operator
    // has to be written absolutely.
    line = PenPlace::kLost;
  }
  for (const ContentEdit& edit : added.Items()) edits.Replace(edit.start, edit.end, edit.text);
  return true;
}

}  // namespace veldomark::app
