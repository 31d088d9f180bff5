// The rest of a text line after an edit of part of it. The engine lists a line as a reader sees it: runs shown one
// after the other along its baseline, a raised mark or a name in another font each its own run, often each placed
// by an operator of its own. An edit that makes some of them wider or narrower moves the runs after them by as
// much, so that the line reads on as before: nothing prints over what follows, and no gap opens.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "app/editing/content/content_store.h"
#include "platform/system/geometry.h"

namespace veldomark {
class TZaltoPDF;
struct PageObjectListing;
struct ListedText;
}  // namespace veldomark

namespace veldomark::app {

struct PageObject;

/// The shows of one drawing (a form's, or -1 for the page's own content), by their index in the listing, in the
/// order they were shown.
std::vector<uint32_t> ShowsOfDrawing(const PageObjectListing& listing, int drawing);
/// Whether a run shows only blanks, which reach no further: an edit may drop those that stand after a line's last
/// word, whose own placing keeps the next word apart.
bool ShowsBlanksOnly(const PageObjectListing& listing, const ListedText& text);
/// The index in the listing of the run that the text object's own operator places; -1 when none does.
int RunPlacedBy(const PageObjectListing& listing, const PageObject& object);

class LineFollowers {
 public:
  /// None.
  LineFollowers() = default;
  /// The runs of `object`'s line, in `listing` (the engine's listing of the page that `edits` are made for), that
  /// come after the object's own runs and after every show that the edits rewrite.
  LineFollowers(const PageObjectListing& listing, const PageObject& object, const ContentEdits& edits);

  /// For each line that the objects stand on, the followers of the one that starts earliest on it, whose runs
  /// take in the others': edits of several runs of one line move the rest of it once, after them all.
  static std::vector<LineFollowers> OfLines(const PageObjectListing& listing,
                                            std::span<const PageObject* const> objects, const ContentEdits& edits);

  bool Empty() const { return followers_.empty(); }

  /// Once the edits are stored, on the engine's selected page: moves each of the runs along the line so that it
  /// stands as far from the end of what the line shows before it as it did, the edited runs now ending further on or
  /// short of where they did; a run that the edits restyled too keeps its new width. The runs are found again by
  /// their order among the shows of their content, which the edit changed only before them.
  ContentEditOutcome Follow(TZaltoPDF& engine, const PageFrame& frame) const;

 private:
  struct Follower {
    int from_end = 0;  ///< How many shows of its drawing come after it.
    Point start;       ///< Where it started before the edit.
    double gap = 0;    ///< From the end of what the line showed before it, along the line.
  };

  int line_ = -1;     ///< Into the listing's lines.
  int drawing_ = -1;  ///< The form drawing that shows the line, or -1 for the page's own content.
  int first_ = 0;     ///< How many shows of the drawing come before the object's first run.
  Point direction_;   ///< Of the line's baseline.
  double end_ = 0;    ///< How far along it the object's runs reached.
  double size_ = 0;   ///< Of the text of the object's first run.
  std::vector<Follower> followers_;
};

}  // namespace veldomark::app
