// Bookmarks made from the headings of a document's text, by the look of each level of heading.
#pragma once

#include <QPolygonF>
#include <optional>
#include <unordered_set>
#include <vector>

#include "app/model/workspace.h"
#include "app/tools/bookmarks/bookmark_tree.h"
#include "app/tools/bookmarks/level_template.h"

namespace veldomark::app {

/// A text block of a page; positions are its top-left corner, in points from the bottom-left corner.
struct TextBlock {
  QString text;
  QString font;
  double size = 0;
  double x = 0;
  double y = 0;
  QColor color = Qt::black;
  QPolygonF corners;  ///< Bottom left, bottom right, top right, top left.
};

/// The text blocks of the selected page, with the editor's extraction settings.
std::vector<TextBlock> ReadTextBlocks(TZaltoPDF& engine, const ExtractionSettings& user_settings);

/// Adds to a tree the bookmarks of the pages it is given, in the order given.
class BookmarkGenerator {
 public:
  BookmarkGenerator(BookmarkTree& tree, const std::vector<LevelNode>& levels);

  void AddPage(int page, double width, double height, const std::vector<TextBlock>& blocks);
  /// The bookmarks made so far.
  int Created() const { return created_; }

  struct Level {
    const TBuildLevelNode* level;
    int depth;
  };
  /// The first level, in display order, that the block matches.
  std::optional<Level> Match(const TextBlock& block) const;

 private:
  BookmarkTree& tree_;
  std::vector<Level> levels_;
  /// The titles at each depth, for the rule that a title appears once at a depth.
  std::vector<std::unordered_set<QString>> titles_;
  /// The last node at each depth, in display order.
  std::vector<BookmarkNode*> last_;
  QString previous_;
  int created_ = 0;
};

struct GenerationResult {
  int created = 0;
  std::optional<int> failed_page;
  /// After a cancel before the last page: the pages read, of `page_count`.
  bool cancelled = false;
  int pages_read = 0;
  int page_count = 0;
};

/// Scans every page under the progress window, which can cancel the run; what was made until then stays.
GenerationResult BuildRun(Workspace& workspace, TDocItem& document, BookmarkTree& tree,
                          const std::vector<LevelNode>& levels);

}  // namespace veldomark::app
