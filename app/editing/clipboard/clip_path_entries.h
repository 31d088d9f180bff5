// The parts of vector paths in the object clipboard: one entry per rectangle, segment or curve, and the paths
// drawn again from them, the parts of one path together.
#pragma once

#include <map>
#include <utility>

#include "app/editing/clipboard/clip_text.h"
#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_object.h"
#include "app/editing/properties/object_properties.h"

class TZaltoPDF;

namespace veldomark::app {

/// Whether `object` is a rectangle, a straight segment or a curve of one of the tree's paths.
bool IsClipPathPart(const ContentTree& tree, const PageObject& object);
/// The part that `object` stands for, with its paint; false when it is none.
bool WriteClipPath(const ContentTree& tree, ClipEntryWriter& w, const PageObject& object, const ObjectProperties& p);
/// A text's or a path's dash pattern, cap, join and miter limit, in points.
void WriteClipLineStyle(ClipEntryWriter& w, const LineState& line);
/// Sets the entry's dash pattern: solid, or its dashes and gaps.
void ApplyClipDash(TZaltoPDF& engine, const ClipEntry& e);

/// The path being drawn again while a paste goes through its entries.
class PathPaste {
 public:
  /// Counts the clipboard's parts of each path once.
  explicit PathPaste(const TClipList& clip);
  /// Draws the part (the engine's origin at the top-left corner): alone as a shape, or added to its path.
  void Paste(TZaltoPDF& engine, const ClipEntry& e);
  /// Paints the path left open, if any: before an entry of another kind, and at the end.
  void Finish(TZaltoPDF& engine);

 private:
  using PathKey = std::pair<int, int>;  ///< Source document, path.
  static PathKey KeyOf(const ClipEntry& e);

  std::map<PathKey, int> parts_;
  bool open_ = false;
  PathKey current_{0, -1};
  double last_x_ = 0, last_y_ = 0;
  /// Where the subpath being drawn starts, which closing it goes back to.
  double start_x_ = 0, start_y_ = 0;
  int mode_ = 0;
};

}  // namespace veldomark::app
