/*
 * Checks page layout at two levels: the pure helpers for placement, margins and paper sizes, and
 * LayoutPages on an open document. The document tests fill a LayoutRequest whose mode picks the
 * work (a new sheet, page boxes or a background), run it on a list of pages, then save to bytes
 * and let outside tools such as pdfinfo, mutool and Poppler judge the result. Settings for a new
 * sheet are first loaded from an existing page and then changed. A request whose margins leave no
 * room must fail before a page is touched.
 */
#include "app/tools/layout/page_layouter.h"

#include <gmock/gmock.h>

#include <QRegularExpression>

#include "app/model/commands/changes.h"
#include "app/tools/layout/background_layer.h"
#include "app/tools/layout/layout_geometry.h"
#include "app/tools/layout/layout_pages.h"
#include "app/tools/layout/paper_table.h"
#include "engine/api/zalto_pdf.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/process.h"

namespace veldomark::app {
namespace {

using namespace test;
using testing::HasSubstr;

// The temporary EngineScope lives until the end of the full expression, so it is still held while
// SaveToString runs.
std::string BytesOf(const TDocItem& document) { return EngineScope(document)->SaveToString(); }

/// The boxes that pdfinfo gives for a page, as "MediaBox: 0.00 0.00 ..." lines.
std::string BoxLine(const std::string& pdf, int page, const std::string& box) {
  // Giving the same number to -f and -l limits pdfinfo to one page and makes it print boxes in the
  // "Page    1 CropBox:" form that the pattern below expects.
  const std::string info =
      OutputOnPdf(pdf, {"pdfinfo", "-box", "-f", std::to_string(page), "-l", std::to_string(page), "{}"});
  const QRegularExpression line(QString::fromStdString("Page +\\d+ " + box + ": +([^\\n]*)"));
  const QRegularExpressionMatch match = line.match(QString::fromStdString(info));
  // pdfinfo pads its numbers into columns, so simplified() brings the gaps down to single spaces
  // for plain comparison. A box that is not listed gives an empty string.
  return match.hasMatch() ? match.captured(1).simplified().toStdString() : "";
}

TEST(LayoutGeometry, PlacesTheTurnedContentOnItsAnchor) {
  // The page rotation of 90 and the content angle of 90 cancel out, which shows as the angle of
  // 360 below. The default scale treats the axes apart: 842 / 595 in width and 595 / 842 in
  // height.
  LayoutSettings settings{.media_width = 842, .media_height = 595, .rotation = 90, .angle = 90};
  // Fitted, centre on centre, turned as the page: the content fills the frame exactly.
  QPointF scale = ComputeContentScale(settings, {595, 842});
  ContentPlacement placement = ComputeContentOrigin(settings, {595, 842}, scale);
  EXPECT_DOUBLE_EQ(placement.size.width(), 842);
  EXPECT_NEAR(placement.bottom_left.x(), 0, 1e-9);
  EXPECT_NEAR(placement.bottom_left.y(), 0, 1e-9);
  EXPECT_DOUBLE_EQ(placement.angle, 360);

  // Unscaled A4 turned a quarter clockwise onto A4 landscape, its top-left corner on the sheet's top-left corner.
  settings = {
      .media_width = 842, .media_height = 595, .scale = ContentScale::kOriginal, .origin = 0, .anchor = 0, .angle = 90};
  scale = ComputeContentScale(settings, {595, 842});
  placement = ComputeContentOrigin(settings, {595, 842}, scale);
  EXPECT_EQ(scale, QPointF(1, 1));
  // 270 counterclockwise is the quarter clockwise asked for. Turned that way about bottom_left,
  // the content's top-left (0, 842) goes to (842, 0), and adding (-842, 595) gives (0, 595), the
  // top-left corner of the sheet.
  EXPECT_NEAR(placement.angle, 270, 1e-9);
  // The content's own top-left corner, turned about its centre to the right of the turned box, lands on the
  // sheet's corner: the box's corner that was its bottom-left stands a content height further left.
  EXPECT_NEAR(placement.bottom_left.x(), -842, 1e-9);
  EXPECT_NEAR(placement.bottom_left.y(), 595, 1e-9);

  // The order is left, right, top, bottom, with y counted from the bottom of the page: right is
  // 595 - 510 = 85 and top is 842 - 820 = 22.
  EXPECT_EQ(MarginsOfBox(QRectF(10, 20, 500, 800), {595, 842}), (TBoxMargins{10, 85, 22, 20}));
  // 300 + 300 is more than the width of 595, so there is no box to return.
  EXPECT_FALSE(BoxOfMargins({300, 300, 0, 0}, {595, 842}));
}

TEST(PaperTable, MatchesSizesUprightThenTurned) {
  ASSERT_EQ(PaperTable::Rows().size(), 49U);
  EXPECT_EQ(PaperTable::Name(0), "A0");
  // Whole points are given although A4 is 595.28 x 841.89, so the match has to allow for rounding.
  // The 600 further down is almost 5 points off and is already too far.
  const auto a4 = PaperTable::Find(595, 842, Unit::kPoints);
  ASSERT_TRUE(a4);
  EXPECT_EQ(PaperTable::Name(a4->row), "A4");
  EXPECT_FALSE(a4->landscape);
  const auto turned = PaperTable::Find(842, 595, Unit::kPoints);
  ASSERT_TRUE(turned);
  EXPECT_TRUE(turned->landscape);
  EXPECT_FALSE(PaperTable::Find(600, 842, Unit::kPoints));
}

using PageLayout = InBothSpeedModes;
// The alias gives these tests a suite name of their own, and testing::Bool() runs them with the
// speed mode parameter false and then true.
INSTANTIATE_TEST_SUITE_P(SpeedMode, PageLayout, testing::Bool());

TEST_P(PageLayout, LaysA4OutOnA5LandscapeKeepingLinksAndBookmarks) {
  TDocItem& document = Open("a.pdf", NumberedPagesPdf(1));
  {
    const EngineScope engine(document);
    engine->SelectPage(1);
    engine->SetPageDimensions(595, 842);
    // The y of 742 is the top edge of the link: with a height of 20 it covers 722 to 742, the
    // range that the rectangle check at the end scales.
    engine->AddLinkToWeb(100, 742, 100, 20, u"https://example.org/", 0);
    engine->NewOutline(0, u"First", 1, 0);
    UpdateDocument(workspace_, document, "Prepare", DocumentChange::Everything());
  }
  LayoutRequest request{.mode = LayoutMode::kLayout};
  {
    const EngineScope engine(document);
    request.settings = LoadPageSettings(*engine, 1, Unit::kPoints);
  }
  EXPECT_EQ(PaperTable::Name(*request.settings.paper), "A4");
  // Paper row, landscape flag and media size are separate fields and are changed together. The
  // MediaBox comes out at the exact paper size, 595.28 x 419.53, while the crop margins count from
  // the rounded one: 595 - 10 = 585 and 420 - 10 = 410.
  request.settings.paper = PaperTable::Find(420, 595, Unit::kPoints)->row;
  request.settings.landscape = true;
  request.settings.media_width = 595;
  request.settings.media_height = 420;
  request.settings.rotation = 90;
  request.settings.angle = 90;
  request.settings.boxes[0] = {10, 10, 10, 10};
  ASSERT_TRUE(LayoutPages(workspace_, document, {1}, request));

  const std::string pdf = BytesOf(document);
  EXPECT_TRUE(IsSoundPdf(pdf));
  EXPECT_THAT(BoxLine(pdf, 1, "MediaBox"), HasSubstr("595.28 419.53"));
  EXPECT_EQ(BoxLine(pdf, 1, "CropBox"), "10.00 10.00 585.00 410.00");
  EXPECT_THAT(OutputOnPdf(pdf, {"pdfinfo", "{}"}), testing::ContainsRegex("rot: +90"));
  EXPECT_THAT(PdfText(pdf), HasSubstr("Page 1"));
  EXPECT_THAT(OutputOnPdf(pdf, {"mutool", "show", "{}", "outline"}), HasSubstr("#page=1"));
  const std::string annotation = OutputOnPdf(pdf, {"mutool", "show", "{}", "pages/1/Annots/1"});
  EXPECT_THAT(annotation, HasSubstr("example.org"));
  // The content is fitted to 595 x 420 from 595 x 842: the link follows it down and halves its height.
  const QRegularExpressionMatch rect = QRegularExpression("/Rect \\[\\s*([-\\d.]+) ([-\\d.]+) ([-\\d.]+) ([-\\d.]+)")
                                           .match(QString::fromStdString(annotation));
  ASSERT_TRUE(rect.hasMatch()) << annotation;
  EXPECT_NEAR(rect.captured(1).toDouble(), 100, 0.5);
  // Both widths are 595, so x stays put, and y is scaled by 420 / 842: 722 becomes about 360.1 and
  // 742 about 370.1.
  EXPECT_NEAR(rect.captured(2).toDouble(), 722 * 420.0 / 842, 0.5);
  EXPECT_NEAR(rect.captured(3).toDouble(), 200, 0.5);
  EXPECT_NEAR(rect.captured(4).toDouble(), 742 * 420.0 / 842, 0.5);
  // One snapshot comes from opening, one from Prepare and one from the layout, which therefore
  // undoes as a single step.
  EXPECT_EQ(document.History().Snapshots().size(), 3U);
  // A gradient background is not what the layout command draws.
  EXPECT_EQ(EngineScope(document)->OptionalContentGroupCount(), 0);
}

TEST_P(PageLayout, CropsOnlyTheBoxesOfPagesOfMixedSizes) {
  PdfBuilder builder;
  builder.AddPage("BT /F1 24 Tf 20 100 Td (Page 1) Tj ET", "/MediaBox [0 0 595 842]");
  builder.AddPage("BT /F1 24 Tf 20 100 Td (Page 2) Tj ET", "/MediaBox [0 0 300 500]");
  TDocItem& document = Open("mixed.pdf", builder.Build());
  const std::string before = BytesOf(document);
  LayoutRequest request{.mode = LayoutMode::kPageBoxes};
  // Margins are measured from the size of the page they are applied to. Page 1 ends at 595 - 20 =
  // 575 and 842 - 30 = 812, page 2 at 300 - 20 = 280 and 500 - 30 = 470.
  request.settings.boxes = {TBoxMargins{10, 20, 30, 40}, {}, {}, {}};
  ASSERT_TRUE(LayoutPages(workspace_, document, {1, 2}, request));
  const std::string pdf = BytesOf(document);
  EXPECT_EQ(BoxLine(pdf, 1, "CropBox"), "10.00 40.00 575.00 812.00");
  EXPECT_EQ(BoxLine(pdf, 2, "CropBox"), "10.00 40.00 280.00 470.00");
  EXPECT_EQ(BoxLine(pdf, 2, "MediaBox"), BoxLine(before, 2, "MediaBox"));
  EXPECT_EQ(PdfText(pdf, 2), PdfText(before, 2));

  // Margins wider than one of the sheets are refused before any page changes, naming that page.
  request.settings.boxes = {TBoxMargins{200, 200, 0, 0}, {}, {}, {}};
  // Empties the list of messages so that the next look sees only the refusal. Page 1 would still
  // have 195 points of width left, but 200 + 200 exceeds the 300 of page 2, and that must keep
  // page 1 unchanged too.
  user_.TakeShown();
  EXPECT_FALSE(LayoutPages(workspace_, document, {1, 2}, request));
  EXPECT_THAT(user_.TakeShown(),
              testing::ElementsAre(Tr("Les marges des zones de page ne laissent aucune place sur la page %d du "
                                      "document \"%s\" !",
                                      2, document.Title())));
  EXPECT_EQ(WithoutSaveStamps(BytesOf(document)), WithoutSaveStamps(pdf));

  // So are those wider than the new sheet of a layout.
  request = {.mode = LayoutMode::kLayout, .settings = LoadPageSettings(*EngineScope(document), 1, Unit::kPoints)};
  // The array is indexed by PageBoxKind. 500 + 400 = 900 is more than the 842 of the sheet loaded
  // from page 1, and one box without room is enough to refuse the request.
  request.settings.boxes[static_cast<size_t>(PageBoxKind::kArt)] = {0, 0, 500, 400};
  EXPECT_FALSE(LayoutPages(workspace_, document, {1, 2}, request));
  EXPECT_EQ(user_.TakeShown().size(), 1);
  EXPECT_EQ(WithoutSaveStamps(BytesOf(document)), WithoutSaveStamps(pdf));
}

TEST_P(PageLayout, CreatesModifiesAndDeletesGradientBackgrounds) {
  TDocItem& document = Open("b.pdf", NumberedPagesPdf(2));
  LayoutRequest request{.mode = LayoutMode::kBackground};
  request.settings.background = {.style = BackgroundStyle::kVertical, .start = QColor(255, 0, 0), .end = Qt::blue};
  ASSERT_TRUE(LayoutPages(workspace_, document, {1, 2}, request));
  {
    const EngineScope engine(document);
    engine->SelectPage(2);
    const auto read = ReadBackground(*engine);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->style, BackgroundStyle::kVertical);
    EXPECT_EQ(read->start, QColor(255, 0, 0));
    EXPECT_EQ(read->end, QColor(0, 0, 255));
    // Both pages have a background but the document holds one group: they share it, so it may go
    // only when the last page using it loses its background.
    EXPECT_EQ(engine->OptionalContentGroupCount(), 1);
  }
  std::string pdf = BytesOf(document);
  EXPECT_TRUE(IsSoundPdf(pdf));
  EXPECT_THAT(PdfText(pdf, 1), HasSubstr("Page 1"));
  // Picture rows count down from the top, so y 2 and y 197 lie near the two ends of the gradient,
  // where the colours are hardly mixed.
  const Picture picture = PopplerPicture(pdf, 1);
  EXPECT_GT(picture.At(100, 2).red, 200);     // Red at the top,
  EXPECT_GT(picture.At(100, 197).blue, 200);  // blue at the bottom.

  // No style is given, so the default, kSolid, replaces the vertical gradient: a modify applies
  // the new settings as a whole, not just the colour.
  request.settings.background = {.action = BackgroundAction::kModify, .start = QColor(0, 255, 0)};
  ASSERT_TRUE(LayoutPages(workspace_, document, {1}, request));
  {
    const EngineScope engine(document);
    engine->SelectPage(1);
    EXPECT_EQ(ReadBackground(*engine)->style, BackgroundStyle::kSolid);
    EXPECT_EQ(ReadBackground(*engine)->start, QColor(0, 255, 0));
  }
  request.settings.background.action = BackgroundAction::kDelete;
  ASSERT_TRUE(LayoutPages(workspace_, document, {1}, request));
  EXPECT_EQ(EngineScope(document)->OptionalContentGroupCount(), 1);  // Page 2 keeps its own.
  ASSERT_TRUE(LayoutPages(workspace_, document, {2}, request));
  EXPECT_EQ(EngineScope(document)->OptionalContentGroupCount(), 0);
  pdf = BytesOf(document);
  // A delete has to take the layer's marker text off the page as well, and leave the page's own
  // text.
  EXPECT_EQ(PdfText(pdf, 2).find("BackC1"), std::string::npos);
  EXPECT_THAT(PdfText(pdf, 2), HasSubstr("Page 2"));
}

TEST(BackgroundLayer, IsFoundAgainWhateverFontTheEngineLastUsed) {
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(NumberedPagesPdf(1), u""));
  ASSERT_EQ(engine.SelectPage(1), 1);
  // Selected, as the last font that the engine read or wrote: a subset with none of the markers' glyphs.
  ASSERT_GT(engine.AddTrueTypeSubsettedFont(u"Liberation Sans", u"xyz", 0), 0);
  std::optional<BackgroundShading> shading;
  // Markers written in the selected font, which holds only x, y and z, could not be read back, so
  // drawing must not depend on that selection. The style is left at its default and returns as
  // kSolid.
  ASSERT_TRUE(DrawBackground(engine, {.start = QColor(0, 128, 0)}, shading, 1));
  const std::optional<BackgroundSettings> read = ReadBackground(engine);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->style, BackgroundStyle::kSolid);
  EXPECT_EQ(read->start, QColor(0, 128, 0));
}

}  // namespace
}  // namespace veldomark::app
