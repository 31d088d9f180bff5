// Where every edit of a page's content ends: the edits applied to the bytes they were made for, and the result stored
// as the page's content once it is known to stay as balanced as the original.
#pragma once

#include <QString>
#include <optional>
#include <span>
#include <string_view>

#include "app/editing/content/content_edits.h"

namespace veldomark {
class TZaltoPDF;
}

namespace veldomark::app {

class ContentTree;
struct PageFrame;

struct ContentEditOutcome {
  bool stored = false;
  /// Why nothing was stored, for the user; or, when it was, what the user should know of how.
  QString message;
  /// Nothing was stored because the edits were made from a stretch of the content (`ContentTree::LoadStretch`) and
  /// would change how what follows it is drawn, or reach past it: the whole content is needed to make them.
  bool needs_whole = false;
};

/// Stores `tree`'s bytes with `edits` applied as the content of the page of `frame`, or of the form XObject that the
/// tree was read from. Nothing is stored when the tree failed to load, when the edits do not apply, or when they would
/// unbalance q/Q or BT/ET or leave a string open. The edits of a tree of a stretch are stored only where they lie
/// within it and it then leaves in force what it left before, so that what follows is drawn as before
/// (`needs_whole` otherwise).
ContentEditOutcome StoreContentEdits(TZaltoPDF& engine, const PageFrame& frame, const ContentTree& tree,
                                     const ContentEdits& edits);

/// The edits of one content among those that one change writes.
struct TreeEdits {
  const ContentTree* tree = nullptr;
  ContentEdits edits;
};

/// Stores the edits of several contents (the page's own and those of forms that only it draws) as one: each is
/// checked as StoreContentEdits checks it before any is stored, and a content that the engine then fails to take
/// puts those stored before it back, so that a refusal leaves every content as it was.
ContentEditOutcome StoreContentEdits(TZaltoPDF& engine, const PageFrame& frame, std::span<const TreeEdits> writes);

/// The edits that make `tree`'s bytes into `rewritten`, a content read into as many operators (each rewritten in
/// its place, as a "Td" may become a "Tm"): one for each operator, with the bytes before it, that differs, so that
/// the checks of a store apply to them alone. None when `rewritten` reads into another number of operators.
std::optional<ContentEdits> EditsBetween(const ContentTree& tree, std::string_view rewritten);

}  // namespace veldomark::app
