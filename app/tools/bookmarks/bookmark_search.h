// Finding and replacing text in the titles of the bookmark tree.
#pragma once

#include "app/model/util/text.h"
#include "app/tools/bookmarks/bookmark_editor.h"

namespace veldomark::app {

struct TitleSearch {
  QString text;
  TextSearchOptions options;
  bool downwards = true;
};

class BookmarkSearch {
 public:
  /// The first node from `start` on, in display order and the search's direction, whose title holds the text. Without
  /// a start the search begins at the first or the last node; with `step_first` (a search has run before) it begins
  /// one node further.
  static BookmarkNode* Find(const BookmarkTree& tree, const BookmarkNode* start, const TitleSearch& search,
                            bool step_first);
  /// Every occurrence replaced; with whole words on, only those that stand as a word of their own.
  static QString Replace(const QString& title, const TitleSearch& search, const QString& replacement);
  /// Replaces in `focused` (its title is rewritten even when nothing matches), then in every further matching node.
  /// Gives the last node changed.
  static BookmarkNode* ReplaceAll(BookmarkEditor& editor, BookmarkNode* focused, const TitleSearch& search,
                                  const QString& replacement);
};

}  // namespace veldomark::app
