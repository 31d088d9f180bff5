/*
 * Builds outlines for the bookmark tests and turns them back into short strings for comparison.
 * One pair works on BookmarkTree: a string such as A(B,C),D becomes a tree, and a tree becomes
 * such a string. The other pair works on PDF files: nested specs become a document with an
 * outline, and qpdf reads the outline of a saved file independently of the program.
 */
#include "tests/app/tools/bookmarks/outline_fixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <functional>

#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::test {

// Titles are inserted as PDF syntax, so they bring their own parentheses. Item pages count from 1
// and must not exceed pages, since they index the page references.
std::string OutlinePdf(int pages, const std::vector<OutlineSpec>& outline) {
  PdfBuilder builder;
  std::vector<std::string> page_refs;
  for (int page = 1; page <= pages; ++page) {
    page_refs.push_back(builder.AddPage("BT /F1 24 Tf 20 100 Td (Page " + std::to_string(page) + ") Tj ET"));
  }
  // Reserved before it is written, because the top items name it as their parent while it still
  // waits for its first and last item.
  const std::string root = builder.Reserve();
  // Gives the references of the items, and the count of all of them.
  const std::function<int(const std::vector<OutlineSpec>&, const std::string&, std::vector<std::string>&)> add =
      [&](const std::vector<OutlineSpec>& items, const std::string& parent, std::vector<std::string>& refs) {
        // All siblings get their references first, since each item may point forward to the next
        // one as well as back.
        for (size_t i = 0; i < items.size(); ++i) refs.push_back(builder.Reserve());
        int count = 0;
        for (size_t i = 0; i < items.size(); ++i) {
          std::vector<std::string> kids;
          // The children come first, because the item's own entry needs their first and last
          // reference and their count.
          const int below = add(items[i].kids, refs[i], kids);
          std::string body = "<< /Title " + items[i].title + " /Parent " + parent + " /Dest [" +
                             page_refs[items[i].page - 1] + " /XYZ 0 200 0]";
          if (i > 0) body += " /Prev " + refs[i - 1];
          if (i + 1 < items.size()) body += " /Next " + refs[i + 1];
          if (!kids.empty())
            body += " /First " + kids.front() + " /Last " + kids.back() + " /Count " + std::to_string(below);
          builder.Set(refs[i], body + " >>");
          // An item counts itself and all its descendants: one with two childless children adds 3.
          count += 1 + below;
        }
        return count;
      };
  std::vector<std::string> top;
  const int count = add(outline, root, top);
  std::string body = "<< /Type /Outlines /Count " + std::to_string(count);
  if (!top.empty()) body += " /First " + top.front() + " /Last " + top.back();
  builder.Set(root, body + " >>");
  builder.AddToCatalog("/Outlines " + root);
  return builder.Build();
}

void BuildTree(app::BookmarkTree& tree, const QString& shape) {
  tree.Clear();
  // The innermost open parent is at the back; null stands for the top level.
  std::vector<app::BookmarkNode*> parents{nullptr};
  QString title;
  app::BookmarkNode* last = nullptr;
  // Adds the collected title, if any, under the current parent. The title is empty after a closing
  // parenthesis, so the comma in A(B),C adds nothing.
  const auto flush = [&] {
    if (!title.isEmpty()) last = &tree.Append(parents.back(), {.title = title});
    title.clear();
  };
  for (const QChar c : shape) {
    if (c == '(') {
      flush();
      // The flush just before has set last to the node named ahead of the parenthesis, which now
      // becomes the parent.
      parents.push_back(last);
    } else if (c == ')') {
      flush();
      parents.pop_back();
    } else if (c == ',') {
      flush();
    } else {
      title += c;
    }
  }
  // The last title may have no delimiter after it.
  flush();
}

// Gives the first match in the order of ForEach, or null; later duplicates are ignored.
app::BookmarkNode* Find(const app::BookmarkTree& tree, const QString& title) {
  app::BookmarkNode* found = nullptr;
  tree.ForEach([&](app::BookmarkNode& node) {
    if (!found && node.data.title == title) found = &node;
  });
  return found;
}

// The reverse of BuildTree. The root is not printed itself, so an empty tree gives an empty
// string.
QString Shape(const app::BookmarkTree& tree) {
  const std::function<QString(const app::BookmarkNode&)> shape = [&](const app::BookmarkNode& node) {
    QStringList parts;
    for (const auto& child : node.children) {
      QString part = child->data.title;
      if (!child->children.empty()) part += "(" + shape(*child) + ")";
      parts += part;
    }
    return parts.join(',');
  };
  return shape(*tree.Root());
}

// With pages set, the page number follows the title and precedes the children, as in A@1(B@2).
QString QpdfShape(const std::string& pdf, bool pages) {
  const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(OutputOnPdf(
                                                       pdf, {"qpdf", "--json", "--json-key=outlines", "{}"})))
                               .object();
  const std::function<QString(const QJsonArray&)> shape = [&](const QJsonArray& items) {
    QStringList parts;
    for (const QJsonValue& value : items) {
      const QJsonObject item = value.toObject();
      QString part = item["title"].toString();
      // A missing or null position reads as 0, which marks a bookmark without a page.
      if (pages) part += "@" + QString::number(item["destpageposfrom1"].toInt());
      if (!item["kids"].toArray().isEmpty()) part += "(" + shape(item["kids"].toArray()) + ")";
      parts += part;
    }
    return parts.join(',');
  };
  return shape(json["outlines"].toArray());
}

}  // namespace veldomark::test
