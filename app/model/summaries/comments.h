// The annotations of a document.
#pragma once

#include <QString>
#include <algorithm>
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

  std::vector<TCommentNodeData> comments;
};

/// The pages that CommentsSummary would list annotations on, without reading the annotations: what the rules of the
/// commands ask, and cheap enough for them on a long document.
struct AnnotatedPages {
  static constexpr bool kSurvivesContentEdits = CommentsSummary::kSurvivesContentEdits;
  static AnnotatedPages Read(TZaltoPDF& engine);
  bool Has(int page) const { return std::ranges::binary_search(pages, page); }

  std::vector<int> pages;  ///< Ascending.
};

}  // namespace veldomark::app
