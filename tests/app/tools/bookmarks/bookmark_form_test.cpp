#include "app/tools/bookmarks/bookmark_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>

#include "tests/app/tools/bookmarks/outline_fixture.h"
#include "tests/support/app/workspace_fixture.h"

namespace veldomark::app {
namespace {

using namespace test;

class BookmarkForm : public WorkspaceFixture {};

/// 200 chapters of 99 sections each, and a title of 100,000 characters.
std::vector<OutlineSpec> LargeOutline() {
  std::vector<OutlineSpec> chapters;
  for (int chapter = 0; chapter < 200; ++chapter) {
    OutlineSpec& spec = chapters.emplace_back(OutlineSpec{"(Chapter " + std::to_string(chapter) + ")", 1, {}});
    for (int section = 0; section < 99; ++section) spec.kids.push_back({"(Section)", 2, {}});
  }
  chapters.front().title = "(" + std::string(100000, 'x') + ")";
  return chapters;
}

TEST_F(BookmarkForm, ShowsALargeOutlineAtOnce) {
  TDocItem& document = Open("large.pdf", OutlinePdf(2, LargeOutline()));
  document.Summary<BookmarksSummary>();  // Read when the document opens, as the dashboard does.
  QElapsedTimer timer;
  timer.start();
  BookmarkEditor editor(workspace_, document);
  editor.Open();
  TBookmarkForm form(workspace_, editor, nullptr);
  form.show();
  QApplication::processEvents();
  const qint64 elapsed = timer.elapsed();
  RecordProperty("milliseconds", static_cast<int>(elapsed));
  EXPECT_LT(elapsed, 1500);
  EXPECT_EQ(editor.Tree().Count(), 20000);
  const auto labels = form.findChildren<QLabel*>();
  EXPECT_TRUE(std::ranges::any_of(
      labels, [](const QLabel* label) { return label->text() == "Arborescence de signets [1/20000]"; }));
}

}  // namespace
}  // namespace veldomark::app
