#include "app/tools/bookmarks/bookmark_form.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "engine/api/zalto_pdf.h"
#include "tests/app/tools/bookmarks/outline_fixture.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"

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

TEST_F(BookmarkForm, RenamesFromThePageAndLinksTheSelection) {
  TDocItem& document = Open("two.pdf", OutlinePdf(2, {{"(A)", 1}, {"(B)", 2}}));
  BookmarkEditor editor(workspace_, document);
  editor.Open();
  TBookmarkForm form(workspace_, editor, nullptr);
  form.show();
  QApplication::processEvents();

  // "Page 1" stands at (20, 100) in 24 points; the first bookmark is selected.
  auto* preview = form.findChild<DestinationPreview*>();
  ASSERT_TRUE(preview);
  emit preview->PointPicked({40, 108});
  EXPECT_EQ(Shape(editor.Tree()), "Page 1,B");
  emit preview->PointPicked({150, 20});  // No text there.
  EXPECT_EQ(Shape(editor.Tree()), "Page 1,B");

  const auto tabs = form.findChildren<QTabWidget*>();
  const auto links = std::ranges::find_if(tabs, [](QTabWidget* t) { return t->count() == 5; });
  ASSERT_NE(links, tabs.end());
  (*links)->setCurrentIndex(3);
  auto* address = (*links)->currentWidget()->findChild<QPlainTextEdit*>();
  ASSERT_TRUE(address);
  address->setPlainText("https://example.org/a");
  const auto buttons = form.findChildren<QPushButton*>();
  const auto link = std::ranges::find_if(buttons, [](QPushButton* b) { return b->text() == "&Modifier le lien"; });
  ASSERT_NE(link, buttons.end());
  user_.Will({Answer::kYes});
  (*link)->click();
  ASSERT_TRUE(editor.Commit());
  const std::string pdf = EngineScope(document)->SaveToString();
  EXPECT_EQ(QpdfShape(pdf, true), "Page 1@0,B@2");
  EXPECT_THAT(OutputOnPdf(pdf, {"qpdf", "--json", "--json-key=qpdf", "{}"}),
              testing::HasSubstr("https://example.org/a"));
}

}  // namespace
}  // namespace veldomark::app
