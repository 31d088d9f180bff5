// Documents with a given outline, and the outline as qpdf reads it back.
#pragma once

#include <QJsonArray>
#include <QString>
#include <string>
#include <vector>

#include "app/tools/bookmarks/bookmark_tree.h"

namespace veldomark::test {

struct OutlineSpec {
  std::string title;  ///< PDF string syntax, brackets included, such as "(A)".
  int page = 1;
  std::vector<OutlineSpec> kids;
};

/// Pages that show "Page 1", "Page 2", ... and the outline, each item leading to the top of its page.
std::string OutlinePdf(int pages, const std::vector<OutlineSpec>& outline);

/// Fills the tree from a shape such as "A(A1,A2),B".
void BuildTree(app::BookmarkTree& tree, const QString& shape);
app::BookmarkNode* Find(const app::BookmarkTree& tree, const QString& title);

/// "A(A1,A2),B": titles with their children in brackets.
QString Shape(const app::BookmarkTree& tree);
/// The same of the file's outline, read by qpdf, with each page as "@n" after the title when `pages` is set.
QString QpdfShape(const std::string& pdf, bool pages = false);

}  // namespace veldomark::test
