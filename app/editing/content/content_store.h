// Where every edit of a page's content ends: the edits applied to the bytes they were made for, and the result stored
// as the page's content once it is known to stay as balanced as the original.
#pragma once

#include <QString>

namespace veldomark {
class TZaltoPDF;
}

namespace veldomark::app {

class ContentEdits;
class ContentTree;
struct PageFrame;

struct ContentEditOutcome {
  bool stored = false;
  /// Why nothing was stored, for the user; or, when it was, what the user should know of how.
  QString message;
};

/// Stores `tree`'s bytes with `edits` applied as the content of the page of `frame`, or of the form XObject that the
/// tree was read from. Nothing is stored when the tree failed to load, when the edits do not apply, or when they would
/// unbalance q/Q or BT/ET or leave a string open.
ContentEditOutcome StoreContentEdits(TZaltoPDF& engine, const PageFrame& frame, const ContentTree& tree,
                                     const ContentEdits& edits);

}  // namespace veldomark::app
