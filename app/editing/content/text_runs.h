// Which of the engine's listed text runs each text of a page holds: the runs of its line (`ListedLine`) from the one
// that places it, known by the listing's own numbers and bytes, never by where they stand.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/editing/content/content_tree.h"

namespace veldomark {
struct PageObjectListing;
struct ListedText;
}  // namespace veldomark

namespace veldomark::app {

struct LineOperators;
struct PageObject;

/// Whether the listing binds the text to the operator that places one of its runs.
bool BoundToListedRun(const PageObject& object);

/// A run's placing operator, by the drawing whose content holds it and its first byte.
struct RunPlacer {
  int drawing = -1;
  std::size_t start = 0;
  bool operator==(const RunPlacer&) const = default;
};
struct RunPlacerHash {
  std::size_t operator()(const RunPlacer& p) const { return p.start * 31 + static_cast<std::size_t>(p.drawing + 1); }
};

/// The runs of a listing, with the operators that the bound texts and their copies hold.
class ListedTextRuns {
 public:
  ListedTextRuns(const PageObjectListing& listing, std::span<const PageObject> objects);

  /// The runs (into the listing's texts) of the text that run `placing` places, in the order shown: from it along
  /// its line, in its drawing, up to a run that an operator held by another text places or an image or a form drawn
  /// between (a rule, a saved state or a "cm" may stand there); past the line's end, on its baseline, while runs hold
  /// glyphs of the text (up to show `last_show`). A run raised or lowered off the first one's baseline (a superscript,
  /// a note's mark) is a text of its own and is left out, though the line goes on past it.
  std::vector<std::size_t> RunsFrom(std::size_t placing, int last_show) const;
  /// The run whose placing operator has `bytes`, in the drawing of run `beside`.
  std::optional<std::size_t> RunPlacedBy(std::size_t beside, const ByteRange& bytes) const;
  /// The run of show `show`.
  std::optional<std::size_t> RunOfShow(int show) const;
  /// The operators of `runs`, a line that the first of them places.
  LineOperators OperatorsOf(std::span<const std::size_t> runs) const;

 private:
  bool Owned(const ListedText& run) const;
  bool DrawnBetween(int before, int after) const;
  /// Whether the line of `run` starts on the baseline of the line of `first`, running the same way.
  bool SameBaseline(const ListedText& run, const ListedText& first) const;

  const PageObjectListing& listing_;
  RunPlacer PlacerOf(const ListedText& run) const;

  /// The operators that the texts hold.
  std::unordered_set<RunPlacer, RunPlacerHash> owned_;
  std::vector<int> orders_;  ///< Of images and forms, ascending.
  /// The runs by their placing operators, made when first asked for: few texts have copies.
  mutable std::unordered_map<RunPlacer, std::size_t, RunPlacerHash> by_placer_;
  /// By show number, likewise.
  mutable std::unordered_map<int, std::size_t> by_show_;
};

/// The operators of run `run` (into the listing's texts) alone as a text: its show, and those of the runs on its
/// baseline that go on from it without an operator of their own.
LineOperators RunOperators(const PageObjectListing& listing, std::size_t run);

/// Gives each bound text, and each of its copies, the operators of its line (`PageObject::line`).
void ListLineOperators(std::vector<PageObject>& objects, const PageObjectListing& listing);

}  // namespace veldomark::app
