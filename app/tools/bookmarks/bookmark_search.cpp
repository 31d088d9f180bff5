/*
 * Walks the bookmark tree in display order to find titles holding a text, and rewrites the
 * matches. Replacing everything alternates between finding the next node and renaming it through
 * the editor, starting from the focused node and going on in the search's direction without
 * wrapping round.
 */
#include "app/tools/bookmarks/bookmark_search.h"

namespace veldomark::app {
namespace {

BookmarkNode* Step(const BookmarkTree& tree, const BookmarkNode* node, bool downwards) {
  return downwards ? tree.Next(node) : tree.Previous(node);
}

}  // namespace

BookmarkNode* BookmarkSearch::Find(const BookmarkTree& tree, const BookmarkNode* start, const TitleSearch& search,
                                   bool step_first) {
  const BookmarkNode* node = start ? start : search.downwards ? tree.First() : tree.Last();
  if (node && start && step_first) node = Step(tree, node, search.downwards);
  for (; node; node = Step(tree, node, search.downwards)) {
    if (TextContains(node->data.title, search.text, search.options)) return const_cast<BookmarkNode*>(node);
  }
  return nullptr;
}

QString BookmarkSearch::Replace(const QString& title, const TitleSearch& search, const QString& replacement) {
  const QString& pattern = search.text;
  // An empty pattern would match without advancing the position, and the loop below would not end.
  if (pattern.isEmpty()) return title;
  const auto sensitivity = search.options.match_case ? Qt::CaseSensitive : Qt::CaseInsensitive;
  const auto in_word = [&](qsizetype i) { return i >= 0 && i < title.size() && title[i].isLetterOrNumber(); };
  QString result;
  qsizetype done = 0;
  for (qsizetype at = 0; (at = title.indexOf(pattern, at, sensitivity)) >= 0;) {
    // Replacing "art" by "map" as a whole word turns "art cart art" into "map cart map": the match
    // at 5 follows a letter and is skipped.
    if (search.options.whole_word && (in_word(at - 1) || in_word(at + pattern.size()))) {
      ++at;
      continue;
    }
    result += QStringView(title).mid(done, at - done);
    result += replacement;
    // The search resumes behind the match in the old title, so replacement text is not searched
    // again.
    done = at += pattern.size();
  }
  return result.append(QStringView(title).mid(done));
}

BookmarkNode* BookmarkSearch::ReplaceAll(BookmarkEditor& editor, BookmarkNode* focused, const TitleSearch& search,
                                         const QString& replacement) {
  BookmarkNode* last = nullptr;
  if (focused) {
    editor.Rename(*focused, Replace(focused->data.title, search, replacement));
    last = focused;
  }
  // Stepping past each node before searching ends the loop even when the new title still matches.
  for (BookmarkNode* node = Find(editor.Tree(), focused, search, true); node;
       node = Find(editor.Tree(), node, search, true)) {
    editor.Rename(*node, Replace(node->data.title, search, replacement));
    last = node;
  }
  return last;
}

}  // namespace veldomark::app
