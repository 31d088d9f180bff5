// The echo of what the keys type, drawn at once in the line's own font, against the picture that the write then
// gives the page: the one must replace the other without a jump.
#include <gmock/gmock.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "app/editor/editor_surface.h"
#include "app/viewer/document_views.h"
#include "app/viewer/page_view.h"
#include "tests/app/shell/editor_window_fixture.h"
#include "tests/support/app/settled_tiles.h"
#include "tests/support/app/subset_font.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

/// "Hello world" at 24 points twice: from (20, 140) in a subset of DejaVu Sans that has only its letters, under a
/// name that no installed face has and that says serif, and from (20, 60) in Helvetica; and from (20, 100) "Hello" in
/// Helvetica and a mark raised after it, in Times-Italic at 12 points.
std::string HelloPdf() {
  test::PdfBuilder builder;
  const std::string subset = test::AddSubsetFont(builder, "ABCDEF+Garamond", U"Helo wrd");
  const std::string sans = builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  const std::string italic = builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Times-Italic >>");
  builder.AddPage(
      "BT /F1 24 Tf 20 140 Td (Hello world) Tj ET BT /F2 24 Tf 20 60 Td (Hello world) Tj ET "
      "BT /F2 24 Tf 20 100 Td (Hello) Tj /F3 12 Tf 60.024 8 Td (+) Tj ET",
      "/MediaBox [0 0 400 200] /Resources << /Font << /F1 " + subset + " /F2 " + sans + " /F3 " + italic + " >> >>");
  return builder.Build();
}

/// Where the ink of a picture stands: its columns' runs, left to right, and its top and bottom rows.
struct Ink {
  std::vector<std::pair<int, int>> runs;
  int top = -1, bottom = -1;
};

class TypingEchoFont : public EditorWindowFixture {
 protected:
  /// The ink of the page, as the view shows it without the blocks over it, from page point (`left`, `bottom`) to
  /// (`right`, `top`): dark in every channel, which the red caret is not.
  Ink InkIn(EditorSurface& surface, double left, double bottom, double right, double top) {
    const QPoint corner = surface.Canvas()->viewport()->mapTo(View().viewport(), QPoint(0, 0));
    QImage shown(View().viewport()->size(), QImage::Format_RGB32);
    View().viewport()->render(&shown, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    const QRect band = QRect(At(surface, left, top), At(surface, right, bottom)) & shown.rect().translated(-corner);
    Ink ink;
    bool in_run = false;
    for (int x = band.left(); x <= band.right(); ++x) {
      bool inked = false;
      for (int y = band.top(); y <= band.bottom(); ++y) {
        const QRgb pixel = shown.pixel(QPoint(x, y) + corner);
        if (std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) >= 110) continue;
        inked = true;
        ink.top = ink.top < 0 ? y : std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
      }
      if (inked && !in_run) ink.runs.emplace_back(x, x);
      if (inked) ink.runs.back().second = x;
      in_run = inked;
    }
    return ink;
  }
};

TEST_F(TypingEchoFont, CharactersTypedAtTheEndOfALineAreEchoedWhereAndAsTheWriteThenDrawsThem) {
  const struct {
    const char* what;
    double baseline;
  } cases[] = {{"an embedded subset, one letter that it has and one that it lacks", 140},
               {"a standard font", 60},
               {"after a raised mark of another font and size, into the mark's text", 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EditorSurface& surface = Edit(QString("hello %1.pdf").arg(&c - cases), HelloPdf());
    View().SetZoomValue(150);
    TileCache& tiles = window_.findChild<DocumentViews*>()->PageTiles();
    ASSERT_TRUE(WaitForTiles(tiles));
    double end = 0;
    for (const test::PdfWord& word : test::PdfWords(Saved())) {
      if (std::abs(200 - word.bottom - c.baseline) < 15) end = std::max(end, word.right);
    }
    ASSERT_GT(end, 80) << test::PdfText(Saved());
    Click(surface, 40, c.baseline + 5);
    QLineEdit* input = surface.TypingInput();
    ASSERT_TRUE(input);
    input->end(false);
    ASSERT_TRUE(WaitForTiles(tiles));
    QApplication::processEvents();

    QTest::keyClicks(input, "oZ");
    QApplication::processEvents();
    const Ink echoed = InkIn(surface, end + 0.5, c.baseline - 8, end + 60, c.baseline + 26);
    QTest::qWait(EditorSurface::kTypingPauseMs + 150);
    ASSERT_TRUE(WaitForTiles(tiles));
    QApplication::processEvents();
    ASSERT_THAT(test::PdfText(Saved()), testing::HasSubstr("oZ"));
    const Ink written = InkIn(surface, end + 0.5, c.baseline - 8, end + 60, c.baseline + 26);

    ASSERT_EQ(written.runs.size(), 2u) << "the two letters apart";
    ASSERT_EQ(echoed.runs.size(), written.runs.size());
    for (std::size_t at = 0; at < written.runs.size(); ++at) {
      EXPECT_NEAR(echoed.runs[at].first, written.runs[at].first, 2) << "letter " << at;
      EXPECT_NEAR(echoed.runs[at].second, written.runs[at].second, 2) << "letter " << at;
    }
    EXPECT_NEAR(echoed.top, written.top, 2);
    EXPECT_NEAR(echoed.bottom, written.bottom, 2);
  }
}

}  // namespace
}  // namespace veldomark::app
