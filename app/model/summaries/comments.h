// The annotations of a document.
#pragma once

#include <QString>
#include <vector>

#include "app/model/util/geometry.h"

namespace veldomark {
class TZaltoPDF;
}

namespace veldomark::app {

struct TCommentNodeData {
  /// The contents, the address or "Page 3".
  QString TargetText() const;

  int index = 0;  ///< On its page.
  int page = 0;
  QString subtype;
  QString name;
  QString subject;  ///< For a link, the type of its action instead.
  QString content;  ///< For a link, its address instead.
  int target_page = 0;
  QString author;
  QString modification_date;  ///< As the file has it.
  Quad corners;
};

/// The numbers are those of the settings file.
enum class CommentOrder { kPage, kContent, kType };

struct CommentsSummary {
  static constexpr bool kSurvivesContentEdits = true;
  static CommentsSummary Read(TZaltoPDF& engine);
  std::vector<TCommentNodeData> Sorted(CommentOrder order) const;
  bool HasCommentOn(int page) const;

  std::vector<TCommentNodeData> comments;
};

}  // namespace veldomark::app
