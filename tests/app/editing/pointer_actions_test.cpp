// The actions on the object under the pointer, through the real engine and judged by outside tools.
#include "app/editing/pointer_actions.h"

#include <gmock/gmock.h>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/editor_context.h"
#include "app/model/documents/doc_item.h"
#include "engine/api/zalto_pdf.h"
#include "tests/app/editing/listed_page.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using test::InBothSpeedModes;

// Each test runs once for either value of the Bool parameter. Saved gives the bytes that the
// outside tools are shown, so they judge what would be written and not the engine's own view of
// it.
class PointerActionsTest : public InBothSpeedModes {
 protected:
  PageObjectList Listed(TDocItem& document) { return ListedObjects(workspace_, document); }
  std::string Saved(TDocItem& document) { return EngineScope(document)->SaveToString(); }
};
INSTANTIATE_TEST_SUITE_P(SpeedMode, PointerActionsTest, testing::Bool());

/// Where a point of a 200-point page lies in its picture at 72 dpi, the page turned clockwise by `rotation`.
std::pair<int, int> PixelOf(double x, double y, int rotation) {
  // One point is one pixel, and y counts upward on the page but downward in the picture. The point
  // (19, 160) becomes (19, 40) unturned, (160, 19) at 90, (181, 160) at 180 and (40, 181) at 270.
  // A 0 that is subtracted gives 200, one past the last pixel, so points must lie inside the page.
  switch (rotation) {
    case 90:
      return {static_cast<int>(y), static_cast<int>(x)};
    case 180:
      return {static_cast<int>(200 - x), static_cast<int>(y)};
    case 270:
      return {static_cast<int>(200 - y), static_cast<int>(200 - x)};
    default:
      return {static_cast<int>(x), static_cast<int>(200 - y)};
  }
}

TEST_P(PointerActionsTest, HighlightsTheAreaAndReadsItsTextAtEveryRotation) {
  for (const int rotation : {0, 90, 180, 270}) {
    SCOPED_TRACE(rotation);
    TDocItem& document = Open(QString("r%1.pdf").arg(rotation),
                              test::OnePagePdf("BT /F1 12 Tf 20 150 Td (Hello) Tj 0 -40 Td (Other) Tj ET",
                                               "/MediaBox [0 0 200 200] /Rotate " + std::to_string(rotation)));
    // In the unturned page's coordinates, the same at every rotation: it spans the line with its
    // baseline at 150 and stays clear of the one at 110.
    const Rect word{18, 146, 54, 162};
    EXPECT_EQ(AreaText(document, 1, word, workspace_.settings->extraction).trimmed(), "Hello");
    const std::size_t recorded = document.History().Snapshots().size();
    ASSERT_TRUE(MarkupSelection(workspace_, document, 1, word));
    EXPECT_EQ(document.History().Snapshots().size(), recorded + 1);
    EXPECT_EQ(document.History().Snapshots().back().reason, Tr("Marquage de sélection"));
    const std::string saved = Saved(document);
    EXPECT_TRUE(test::IsSoundPdf(saved));
    const test::Picture picture = test::PopplerPicture(saved);
    // Both points lie at x 19, left of where the text starts at 20, so a colour found there comes
    // from the markup and not from a glyph.
    const auto [inside_x, inside_y] = PixelOf(19, 160, rotation);
    const auto [outside_x, outside_y] = PixelOf(19, 120, rotation);
    EXPECT_FALSE(picture.At(inside_x, inside_y).Near(test::kWhite, 30)) << "the word is covered";
    EXPECT_TRUE(picture.At(outside_x, outside_y).Near(test::kWhite)) << "the other line is not";
  }
}

TEST_P(PointerActionsTest, TicksACheckBoxWithItsOwnOnStateAndUnticksIt) {
  test::PdfBuilder b;
  // The box is reserved first because the page's /Annots names it while its own /P names the page.
  const std::string box = b.Reserve(),
                    on = b.AddStream("/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "0 g 0 0 10 10 re f"),
                    off = b.AddStream("/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "");
  const std::string page = b.AddPage("", "/Annots [" + box + "]");
  b.Set(box, "<< /Type /Annot /Subtype /Widget /FT /Btn /T (agree) /V /Off /AS /Off /Rect [20 20 30 30] /P " + page +
                 " /AP << /N << /Oui " + on + " /Off " + off + " >> >> >>");
  b.AddToCatalog("/AcroForm << /Fields [" + box + "] >>");
  TDocItem& document = Open("box.pdf", b.Build());
  const PageObjectList list = Listed(document);
  const auto field = std::ranges::find(list.Objects(), ObjectKind::kField, &PageObject::kind);
  ASSERT_NE(field, list.Objects().end());

  ASSERT_TRUE(EditObjectUnderPointer(workspace_, document, 1, *field, {}));
  EXPECT_EQ(document.History().Snapshots().back().reason, Tr("Edition de formulaire"));
  EXPECT_EQ(EngineScope(document)->GetFormFieldValue(field->index), u"Oui");
  // The box's middle (25, 25) is 200 - 25 = 175 pixels from the top, where the on state's form
  // paints black and the off state's nothing.
  EXPECT_TRUE(test::PopplerPicture(Saved(document)).At(25, 175).Near(test::kBlack)) << "it shows ticked";
  // The listing entry is the one read before the tick, so the call must take the state to turn
  // over from the document and not from the entry.
  ASSERT_TRUE(EditObjectUnderPointer(workspace_, document, 1, *field, {}));
  EXPECT_EQ(EngineScope(document)->GetFormFieldValue(field->index), u"Off");
}

TEST_P(PointerActionsTest, GivesATextBlockAndAnImageFromMemory) {
  test::PdfBuilder b;
  // Two pixels of three bytes each: the length 6 is given because a string built from the literal
  // alone would end at its first zero byte.
  const std::string image = b.AddStream(
      "/Type /XObject /Subtype /Image /Width 2 /Height 1 /ColorSpace /DeviceRGB "
      "/BitsPerComponent 8",
      std::string("\xff\x00\x00\x00\x00\xff", 6));
  b.AddPage("BT /F1 12 Tf 20 150 Td (Words here) Tj ET q 40 0 0 20 20 20 cm /Im1 Do Q",
            "/Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> /XObject << /Im1 " +
                image + " >> >>");
  TDocItem& document = Open("image.pdf", b.Build());
  // Texts and images are counted separately and from 1: index 1 is the text here and the image
  // below, and 2 is neither, which gives an empty result.
  EXPECT_EQ(ObjectText(document, 1, 1, workspace_.settings->extraction), "Words here");
  EXPECT_TRUE(ObjectText(document, 1, 2, workspace_.settings->extraction).isEmpty());
  const QImage picture = ObjectImage(document, 1, 1);
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(2, 1));
  EXPECT_EQ(QColor(picture.pixel(0, 0)), QColor(Qt::red));
  EXPECT_TRUE(ObjectImage(document, 1, 2).isNull());
}

}  // namespace
}  // namespace veldomark::app
