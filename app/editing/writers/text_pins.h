// Keeps the texts that an edit of a line does not change where they are: a mark raised off the line, or a run of
// another object that the same text object draws after it, is placed by where the line's pen left off, which the
// edit moves.
#pragma once

#include <QTransform>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/editing/content/content_edits.h"

namespace veldomark::app {

class ContentTree;
class ShowPlaces;
struct Corners;

/// Where an edit leaves the pen or the line matrix against the original: where it was, carried by the edit's
/// shift, or anywhere else.
enum class PenPlace : std::uint8_t { kOriginal, kShifted, kLost };

/// What an edit of a text line did, from the node after its first rewritten one on.
struct LineEditSpan {
  int from = 0;
  /// The line's last node; the walk ends at the first positioning operator or text object after it.
  int last = 0;
  PenPlace pen = PenPlace::kLost;
  PenPlace line = PenPlace::kOriginal;
  /// Shows that the edit removed, and those (with the positioning operators rewritten for them) that it shifts.
  std::unordered_set<int> removed;
  std::unordered_set<int> shifted_shows;
  std::unordered_set<int> shifted_placers;
  /// In page space.
  QTransform shift;
  /// The positioning operator that ends the line was already written where it was.
  bool line_end_written = false;
  /// What follows the last node goes on from where the edit leaves the pen (the rest of a line, written apart), and
  /// is not placed again.
  bool goes_on = false;
};

/// Adds to `edits` a "Tm" before each show in the span that the edit would draw elsewhere than it wants (where it
/// was, or shifted for those it shifts), and writes absolutely a positioning operator that goes on from a line
/// matrix the edit changed. False, with nothing added, when `places` (which may be null) does not say where a show
/// that needs it stood.
bool KeepTextPlaces(const ContentTree& tree, const ShowPlaces* places, const LineEditSpan& span, ContentEdits& edits);

/// Of a line's shows, those that draw the object with `corners`: one whose pen runs wholly beside its baseline, and
/// that shows more than blanks, draws another object, which the listing gives apart (a piece of text a wide gap
/// away). The first show is the object's. All of them when `places` does not say where they run.
std::vector<int> ShowsWithin(const ShowPlaces* places, std::span<const int> shows, const Corners& corners);

/// The text that places a line absolutely, at `line` in the user space of positioning operator `node` (Td, TD, T*,
/// Tm, or a quote operator, whose string is then shown), in place of its bytes: a "Tm" whose translation has
/// `decimals`, after what else the operator set (TD's leading, the spacings of a double quote). `written` gets the
/// matrix as written. None for another operator, or a quote operator without its string.
std::optional<std::string> AbsoluteLineText(const ContentTree& tree, int node, const QTransform& line, int decimals,
                                            QTransform* written = nullptr);

/// The same at `line` in page space, with as many decimals as the content's space needs; none also for a matrix in
/// force that cannot be inverted.
std::optional<std::string> AbsolutePlacement(const ContentTree& tree, int node, const QTransform& line);

}  // namespace veldomark::app
