// The clips that a retyped line is drawn under. A writer frames its text with a clip of the text frame, the page's
// margins or a table cell, often no wider than the line; a line that an edit makes longer would then lose what runs
// past it, though the file holds it and every reader extracts it. The clip is widened by just the line's new reach.
#pragma once

#include <vector>

#include "app/editing/content/content_store.h"
#include "platform/system/geometry.h"

namespace veldomark {
class TZaltoPDF;
struct PageObjectListing;
}  // namespace veldomark

namespace veldomark::app {

struct PageObject;

class LineClips {
 public:
  /// None.
  LineClips() = default;
  /// The line that `object` starts, in `listing` (the engine's listing of the page before the edit).
  LineClips(const PageObjectListing& listing, const PageObject& object);

  /// Once the edit is stored, on the engine's selected page: where the line now reaches past a rectangle that clips
  /// it and that held the whole line before, the clip's path takes in what the line covers outside it, written as
  /// rectangles of its own after the clip's, in its content. A clip stays as it is unless it is one rectangle of the
  /// line's own content, the line lay inside it, and nothing else drawn under it (no other text, path, image, form or
  /// shading) would show in what it takes in; the line then stays cut where it was.
  ContentEditOutcome KeepVisible(TZaltoPDF& engine, const PageFrame& frame) const;

 private:
  int drawing_ = -1;            ///< The form drawing that shows the line, or -1 for the page's own content.
  int first_ = -1;              ///< How many shows of the drawing come before the line's first run; -1 for no line.
  int after_ = 0;               ///< How many shows of the drawing come after its last run.
  std::vector<Point> old_ink_;  ///< The corners of what the line's runs covered before the edit, in page space.
};

}  // namespace veldomark::app
