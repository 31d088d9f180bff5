// The text lines of a page's content and of the forms it draws, as the engine's listing gives them: which runs each
// positioning operator draws, where the extraction splits a line, and where a text is shown again at its place.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/editing/content/content_tree.h"
#include "platform/system/geometry.h"

namespace veldomark {
struct PageObjectListing;
struct ListedText;
}  // namespace veldomark

namespace veldomark::app {

struct PageObject;

/// The listing's text runs by the drawing that shows them, and the painting orders of its images and forms: read
/// once for all the contents whose lines are asked for.
class ListedDrawings {
 public:
  explicit ListedDrawings(const PageObjectListing& listing);

  const PageObjectListing& Listing() const { return listing_; }
  /// The runs that the drawing of a form (into the listing's `forms`) shows, or the page's own content with -1.
  std::span<const ListedText* const> TextsOf(int drawing) const;
  /// Whether an image or a form is drawn after painting order `before` and before `after`.
  bool DrawnBetween(int before, int after) const;

 private:
  const PageObjectListing& listing_;
  std::unordered_map<int, std::vector<const ListedText*>> texts_;
  std::vector<int> orders_;  ///< Of images and forms, ascending.
};

/// The runs of one drawing of a content, with the operator that places each, in reading order.
class ListedRuns {
 public:
  /// One run and where it starts, in page space.
  struct Run {
    const ListedText* text = nullptr;
    /// The operator that places it: the last one that moved the pen to it, or its own show when none did; empty
    /// when it goes on from the run before.
    ByteRange placer;
    /// Whether a positioning operator (not the show itself) places it.
    bool positioned = false;
    Matrix start;  ///< Text space at the run's start to page space.
    int order = 0;
  };

  /// Of the drawing `drawing` of a form (into the listing's `forms`), or of the page's own content with -1.
  ListedRuns(const ListedDrawings& drawings, int drawing);

  const std::vector<Run>& Runs() const { return runs_; }
  /// The run that `placer` places; npos when none.
  std::size_t RunAt(const ByteRange& placer) const;

  /// The runs of the line that the run `anchor` starts, as the content tree's reading of a line has them: up to the
  /// next run that does not go on along its baseline within `extent` (a box in page space) or that `owned` places,
  /// or to one drawn after an image, a form or a "cm", or one placed again over its start. `continuations` gets the
  /// placers of the runs that go on along it.
  std::vector<std::size_t> LineOf(std::size_t anchor, const Rect& extent, const std::unordered_set<std::size_t>& owned,
                                  std::vector<ByteRange>* continuations = nullptr) const;

  /// For each run, the bytes of the codes that it shows or the characters that it reads as, where more (a ligature
  /// reads as two letters): no line shows more characters than that.
  std::size_t ShownBytes(const std::vector<std::size_t>& line) const;
  /// What the runs show: font, size, codes and advance, in order.
  std::string ShownStrings(const std::vector<std::size_t>& line) const;

 private:
  const ListedDrawings& drawings_;
  const PageObjectListing& listing_;
  std::vector<Run> runs_;
  std::unordered_map<std::size_t, std::size_t> by_placer_;  ///< By the first byte of a run's placer.
};

/// Joins to each upright text bound by the listing the texts that nothing places, which stand after it on its
/// baseline before any other operator of its content places text there, as far as the line's codes go; a turned
/// line those on its own baseline. Those joined are removed from `objects`.
void JoinListedSplitLines(std::vector<PageObject>& objects, const PageObjectListing& listing);

/// Binds, as copies of each bound text, the free positioning operators of its content near its origin whose lines
/// show the same codes in the same font and size.
void BindListedRepeatedShows(std::vector<PageObject>& objects, const PageObjectListing& listing);

}  // namespace veldomark::app
