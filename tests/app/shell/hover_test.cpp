// Hovering never waits for a page's objects, however long its content: they are read off the window's thread, and
// the hint comes with them.
#include <gmock/gmock.h>

#include <QElapsedTimer>
#include <QTest>
#include <QToolTip>

#include "app/viewer/document_views.h"
#include "tests/app/shell/main_window_fixture.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using namespace test;

/// Pairs of operators that draw nothing, after one line of text: a page whose content reads long and stores small.
constexpr int kIdlePairs = 1'000'000;
/// Far above what handling one move takes, far below what reading the page takes.
constexpr qint64 kMostMillisecondsForAMove = 500;
constexpr qint64 kMostMillisecondsForTheList = 60'000;

std::string LongPagePdf() {
  std::string content = "BT /F1 24 Tf 40 100 Td (Hello) Tj ET\n";
  content.reserve(content.size() + 4 * kIdlePairs);
  for (int i = 0; i < kIdlePairs; ++i) content += "q Q\n";
  // A zlib stream is what qCompress gives after its four bytes of length.
  const QByteArray compressed = qCompress(QByteArray::fromStdString(content), 9).mid(4);
  PdfBuilder pdf;
  const std::string stream = pdf.AddStream("/Filter /FlateDecode", compressed.toStdString());
  const std::string page = pdf.AddPage("");
  pdf.Set(page, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents " + stream +
                    " /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >>");
  return pdf.Build();
}

class Hover : public MainWindowFixture {
 protected:
  QPoint At(QPointF point) const { return View().TransformOf(0).ToImage(point).toPoint(); }
  PointerObjects& Objects() const { return window_.findChild<DocumentViews*>()->Objects(); }
};

TEST_F(Hover, OverAPageOfAMillionOperatorsAMoveReturnsAtOnceAndTheHintComesWithTheObjects) {
  TDocItem& document = Open("long.pdf", LongPagePdf());
  Run("ModeViewerMove");
  Objects().SetHintsShown(true);
  QTest::mouseMove(View().viewport(), At({20, 20}));  // Beside the text, on the page.

  QElapsedTimer timer;
  timer.start();
  QTest::mouseMove(View().viewport(), At({60, 108}));  // Over "Hello".
  EXPECT_LT(timer.elapsed(), kMostMillisecondsForAMove);
  EXPECT_FALSE(QToolTip::isVisible());

  timer.start();
  while (!QToolTip::isVisible() && timer.elapsed() < kMostMillisecondsForTheList) QTest::qWait(20);
  ASSERT_TRUE(QToolTip::isVisible());
  EXPECT_THAT(QToolTip::text().toStdString(), testing::HasSubstr(Tr("Texte").toStdString()));
  ASSERT_TRUE(Objects().Listed(document, 1));

  // Once read, the page answers every move at once.
  QTest::mouseMove(View().viewport(), At({20, 20}));
  timer.start();
  while (QToolTip::isVisible() && timer.elapsed() < kMostMillisecondsForAMove * 4) QTest::qWait(20);
  EXPECT_FALSE(QToolTip::isVisible());
}

}  // namespace
}  // namespace veldomark::app
