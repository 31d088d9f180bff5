// A retyped line that grows past the clip that frames it (a text frame, the page's margins) through the real engine:
// the clip takes in what was typed where nothing else drawn under it would show, and stays as it was otherwise.
#include <gmock/gmock.h>

#include "app/editing/content/page_listing.h"
#include "app/editing/writers/object_edits.h"
#include "app/model/documents/doc_item.h"
#include "engine/api/zalto_pdf.h"
#include "tests/app/editing/listed_page.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

// Equals the MediaBox height of the PDFs in both tests. PDF counts y upward while the picture
// counts rows downward, so InkRightOf subtracts a page y from this to get a row: page y 60 becomes
// row 40.
constexpr int kPageHeight = 100;
// In Helvetica at 10 points from x 22, "Check Box" is 48.35 points wide and ends near 70.35,
// inside a frame that ends at 80. "Box Check 2027" is 73.37 wide and ends near 95.37, so its year
// crosses that edge. Another wording or size needs these ends worked out again.
constexpr std::string_view kLine = "BT /F1 10 Tf 22 45 Td (Check Box) Tj ET";

std::string FramedPdf(std::string_view content) {
  return test::OnePagePdf(content,
                          "/MediaBox [0 0 200 100] /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 "
                          "/BaseFont /Helvetica >> >> >>");
}

/// The pixels inked by poppler on the line's band, from `left` (page points) to the page's right.
int InkRightOf(const std::string& pdf, int left) {
  // The loops below use page points directly as pixel positions, so the picture has to hold one
  // pixel per point.
  const test::Picture picture = test::PopplerPicture(pdf);
  int ink = 0;
  for (int y = kPageHeight - 60; y < kPageHeight - 40; ++y) {
    for (int x = left; x < picture.width; ++x) {
      const test::Rgb pixel = picture.At(x, y);
      ink += pixel.red < 128 && pixel.green < 128;  // The black text, not the blue shape.
    }
  }
  return ink;
}

class LineClipsTest : public test::WorkspaceFixture {};

TEST_F(LineClipsTest, ALongerLineShowsPastItsFrameWhereNothingElseUnderTheClipWould) {
  // `clip_right` is the clip's right edge, such as 20 + 60 = 80. The blue shape reaches x 140, so
  // a wider clip would uncover more of it. The frame that ends at 60 cuts even the old text, which
  // ends near 70.35. The last path traces the first case's rectangle with m and l instead of re,
  // and its clip is expected to stay.
  const struct {
    const char* what;
    std::string content;
    int clip_right;
    bool shown;
  } cases[] = {
      {"a text frame", "q 20 40 60 20 re W n " + std::string(kLine) + " Q", 80, true},
      {"frames nested in the page's margins",
       "q 5 5 190 90 re W* n q 20 40 60 20 re W* n " + std::string(kLine) + " Q Q", 80, true},
      {"a shape under the clip that it cuts where the year would go",
       "q 20 40 60 20 re W n 0 0 1 rg 20 40 120 20 re f " + std::string(kLine) + " Q", 80, false},
      {"a line that the frame cut already", "q 20 40 40 20 re W n " + std::string(kLine) + " Q", 60, false},
      {"a clip that is no rectangle", "q 20 40 m 80 40 l 80 60 l 20 60 l h W n " + std::string(kLine) + " Q", 80,
       false},
  };
  for (const auto& [what, content, clip_right, shown] : cases) {
    TDocItem& document = Open(QString("%1.pdf").arg(what), FramedPdf(content));
    PageObjectList list = ListedObjects(workspace_, document);
    const auto line = std::ranges::find(list.Objects(), QString("Check Box"), &PageObject::title);
    ASSERT_NE(line, list.Objects().end()) << what;
    // The edit takes a position in the list, not the object; the assertion above keeps the end
    // iterator from being turned into one.
    ASSERT_TRUE(RetypeTextObject(workspace_, document, 1, list, static_cast<int>(line - list.Objects().begin()),
                                 "Box Check 2027"))
        << what;

    const std::string saved = EngineScope(document)->SaveToString();
    EXPECT_TRUE(test::IsSoundPdf(saved)) << what;
    // The typed text must be in the file in every case; the clip decides only whether its end
    // shows.
    EXPECT_THAT(test::PdfText(saved), testing::HasSubstr("Box Check 2027")) << what;
    EXPECT_EQ(InkRightOf(saved, clip_right + 1) > 0, shown) << what;
  }
}

// A form's BBox clips whatever the form draws, so [20 40 80 60] plays the part of the frame here
// without a W operator in any content.
TEST_F(LineClipsTest, ALongerLineShowsPastTheBoxOfItsFormWhereTheFormDrawsNothingElse) {
  const struct {
    const char* what;
    std::string form_content;
    bool shown;
  } cases[] = {
      {"a form of the line alone", std::string(kLine), true},
      {"a form that draws a shape past its box", "0 0 1 rg 20 40 120 20 re f " + std::string(kLine), false},
  };
  for (const auto& [what, form_content, shown] : cases) {
    test::PdfBuilder pdf;
    const std::string font =
        "<< /Font << /F1 " + pdf.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>") + " >> >>";
    // The font goes in before the form and the form before the page, because each one's reference
    // is written into the resources of the next.
    const std::string form =
        pdf.AddStream("/Type /XObject /Subtype /Form /BBox [20 40 80 60] /Resources " + font, form_content);
    pdf.AddPage("q /Fm1 Do Q", "/MediaBox [0 0 200 100] /Resources << /XObject << /Fm1 " + form + " >> >>");
    TDocItem& document = Open(QString("%1.pdf").arg(what), pdf.Build());
    PageObjectList list = ListedObjects(workspace_, document);
    const auto line = std::ranges::find(list.Objects(), QString("Check Box"), &PageObject::title);
    ASSERT_NE(line, list.Objects().end()) << what;
    ASSERT_TRUE(line->editable) << what << ": " << line->refusal.toStdString();
    ASSERT_TRUE(RetypeTextObject(workspace_, document, 1, list, static_cast<int>(line - list.Objects().begin()),
                                 "Box Check 2027"))
        << what;

    const std::string saved = EngineScope(document)->SaveToString();
    EXPECT_TRUE(test::IsSoundPdf(saved)) << what;
    EXPECT_EQ(InkRightOf(saved, 81) > 0, shown) << what;
  }
}

}  // namespace
}  // namespace veldomark::app
