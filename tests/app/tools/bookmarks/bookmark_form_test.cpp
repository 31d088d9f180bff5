#include "app/tools/bookmarks/bookmark_form.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

#include "app/tools/bookmarks/ruled_preview_area.h"
#include "app/ui/diagram/diagram_ruler.h"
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

TEST_F(BookmarkForm, RulersMeasureThePageFromItsCornerAndStayAsItScrolls) {
  workspace_.settings.Change([](Settings& settings) { settings.ui.measures = Unit::kMillimetres; });
  TDocItem& document = Open("two.pdf", OutlinePdf(2, {{"(A)", 1}}));
  BookmarkEditor editor(workspace_, document);
  editor.Open();
  TBookmarkForm form(workspace_, editor, nullptr);
  form.resize(1000, 700);
  form.show();
  QApplication::processEvents();
  auto* area = form.findChild<RuledPreviewArea*>();
  ASSERT_TRUE(area);
  auto* preview = form.findChild<DestinationPreview*>();
  const DiagramRuler& top = area->TopRuler();
  const DiagramRuler& left = area->LeftRuler();
  const auto reading = [&](const DiagramRuler& ruler, QPointF on_preview) {
    const QPoint at = ruler.mapFromGlobal(preview->mapToGlobal(on_preview.toPoint()));
    return ruler.ValueAt(&ruler == &top ? at.x() : at.y());
  };
  const QRectF page = preview->ShownPage();
  const double tolerance = 25.4 / 72 * 2 / preview->PixelsPerPoint();  // Two pixels.
  EXPECT_NEAR(reading(top, page.topLeft()), 0, tolerance);
  EXPECT_NEAR(reading(left, page.topLeft()), 0, tolerance);
  EXPECT_NEAR(reading(top, page.bottomRight()), 200 * 25.4 / 72, tolerance);
  EXPECT_NEAR(reading(left, page.bottomRight()), 200 * 25.4 / 72, tolerance);

  // Zoomed in and scrolled, the ruler's first pixel reads further along the page.
  preview->SetZoom(800);
  QApplication::processEvents();
  const double before = top.ValueAt(0);
  area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->value() + 160);
  QApplication::processEvents();
  EXPECT_NEAR(top.ValueAt(0) - before, 160 / 8.0 * 25.4 / 72, 0.1);
  EXPECT_EQ(top.mapTo(&form, QPoint(0, 0)).y() + top.height(), area->viewport()->mapTo(&form, QPoint(0, 0)).y());
}

}  // namespace
}  // namespace veldomark::app
