// The bookmarks of a document.
#pragma once

#include <QColor>
#include <QString>
#include <vector>

#include "app/model/summaries/destination.h"

namespace veldomark {
class TZaltoPDF;
}

namespace veldomark::app {

/// The numbers are stored in templates.
enum class LinkKind { kNone = 1000, kFile, kWeb, kPage, kScript };

struct TBookmarkNodeData {
  bool operator==(const TBookmarkNodeData&) const = default;

  int parent = -1;  ///< A position in the summary.
  QString title;
  QColor color;  ///< Black stands for none.
  bool italic = false;
  bool bold = false;
  LinkKind link = LinkKind::kNone;
  QString target;  ///< The path, address, page number or script.
  Destination destination;
};

/// A bookmark's engine ID and the position of its parent in the walk, -1 at the top level. Bookmarks deeper than the
/// summary shows hang from their deepest shown ancestor.
struct OutlineInWalk {
  int id = 0;
  int parent = -1;
};

/// The document's bookmarks in reading order, each once, as the summary lists them.
std::vector<OutlineInWalk> WalkOutlines(TZaltoPDF& engine);

struct BookmarksSummary {
  static constexpr bool kSurvivesContentEdits = true;
  static BookmarksSummary Read(TZaltoPDF& engine);

  std::vector<TBookmarkNodeData> bookmarks;  ///< In reading order, so a parent comes before its children.
};

}  // namespace veldomark::app
