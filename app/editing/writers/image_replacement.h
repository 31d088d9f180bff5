// The picture of a file added to a document to take the place of an image of the page, wherever it is shown.
#pragma once

#include <QString>

class TZaltoPDF;

namespace veldomark::app {

struct ImageReplacement {
  int old_id = 0;
  /// 0 when nothing was added.
  int new_id = 0;
  /// The new picture's width over its height, in pixels; 0 when unknown.
  double aspect = 0;
  /// Why the file's picture could not be added; empty when it was, or when there was nothing to add.
  QString failure;
};

/// Adds the picture of `file` for the page's image `index` (in the engine's list of the selected page). A file name
/// that is empty or names no file adds nothing and tells nothing.
ImageReplacement AddReplacementImage(TZaltoPDF& engine, int index, const QString& file);

}  // namespace veldomark::app
