// The writers on real files: the engine reads and stores the content, outside programs judge the result.
#include <gmock/gmock.h>

#include <functional>

#include "app/editing/writers/geometry_writer.h"
#include "app/editing/writers/state_writer.h"
#include "engine/api/zalto_pdf.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using test::OnePagePdf;
using test::PopplerPicture;

constexpr std::string_view kPage = "/MediaBox [0 0 400 400]";
// The most by which two pictures may differ and still count as the same; the edit must also change
// the picture by more than this.
constexpr double kSamePicture = 0.01;

/// The file with page 1's content edited through the engine, as the editor does it.
std::string Edited(const std::string& pdf, const std::function<ContentWrite(ContentTree&)>& edit) {
  // The checks are EXPECT because ASSERT cannot return from a function with a result. After a
  // failure the code therefore runs on, and a refused set of edits falls back to the unchanged
  // bytes.
  TZaltoPDF engine;
  EXPECT_TRUE(engine.LoadFromString(pdf, u""));
  ContentTree tree = ContentTree::Load(engine.GetPageContentToString());
  const ContentWrite write = edit(tree);
  EXPECT_TRUE(write.Ok()) << RefusalText(write.refusal).toStdString();
  // The offsets in the edits are those of this tree's bytes, so they are applied to these and not
  // to a second reading.
  const auto content = write.edits.ApplyTo(tree.Bytes());
  EXPECT_TRUE(content.has_value());
  EXPECT_EQ(engine.SetPageContentFromString(content.value_or(tree.Bytes())), 1);
  return engine.SaveToString();
}

/// Marks the `nth` node of operator `op`.
void Mark(ContentTree& tree, std::string_view op, int nth = 0) {
  // Starts behind the root. The writers find their object by the identifier "obj" that is set
  // here, so marking has to come before the writer is asked for anything.
  for (int i = 1; i < tree.NodeCount(); ++i) {
    if (tree.Node(i).op == op && nth-- == 0) return tree.SetObjectId(i, "obj");
  }
  ADD_FAILURE() << "no " << op;
}

/// The edited file is sound and looks as expected, which the original did not.
void ExpectLooksLike(const std::string& original, const std::string& edited, const std::string& expected,
                     const std::string& what) {
  EXPECT_TRUE(test::IsSoundPdf(edited)) << what;
  const test::Picture picture = PopplerPicture(edited);
  const test::Picture wanted = PopplerPicture(expected);
  // Without this an edit that does nothing could pass, if the expected page happened to look like
  // the original.
  EXPECT_GT(test::InkDifference(PopplerPicture(original), wanted), kSamePicture) << what;
  // Compared in both directions, so that the result does not hang on which picture InkDifference
  // is given first.
  EXPECT_LT(test::InkDifference(picture, wanted), kSamePicture) << what;
  EXPECT_LT(test::InkDifference(wanted, picture), kSamePicture) << what;
}

TEST(ContentWritersEngineTest, MovesOneLineUnderAnyTransformationAndNothingElse) {
  // Each CTM, and where the moved line stands when the whole first text object is simply shifted.
  const std::string ctms[] = {"1 0 0 1 0 0 cm", "1.5 0 0 1.5 10 10 cm", "1 0 0 -1 0 400 cm", "0 1 -1 0 400 0 cm"};
  const std::string rest = " 0 0 1 rg 300 300 40 40 re f";
  for (const std::string& ctm : ctms) {
    // The second Td counts from the first: 100 - 30 = 70, the place that the expected page gives
    // it outright. Moving "Hi" would drag "There" along unless the writer makes up for it.
    const std::string text = " BT /F1 24 Tf 40 100 Td (Hi) Tj 0 -30 Td (There) Tj ET";
    const std::string original = OnePagePdf("q " + ctm + text + " Q" + rest, kPage);
    const std::string expected = OnePagePdf("q 1 0 0 1 12 -9 cm " + ctm + " BT /F1 24 Tf 40 100 Td (Hi) Tj ET Q q " +
                                                ctm + " BT /F1 24 Tf 40 70 Td (There) Tj ET Q" + rest,
                                            kPage);
    const std::string edited = Edited(original, [](ContentTree& tree) {
      Mark(tree, "Td");
      const GeometryWriter writer(tree);
      // In Qt the left matrix applies first, so the shift happens in page space, after the CTM.
      // Under the scale of 1.5 it amounts to 8 and -6 units of the text's own space.
      return writer.ApplyTextGeometry("obj", writer.CurrentPlacement("obj") * QTransform::fromTranslate(12, -9));
    });
    ExpectLooksLike(original, edited, expected, ctm);
    EXPECT_THAT(test::PdfText(edited), testing::AllOf(testing::HasSubstr("Hi"), testing::HasSubstr("There"))) << ctm;
  }
}

TEST(ContentWritersEngineTest, MovesOneImageOfTwoAndKeepsWhatItCannotRead) {
  test::PdfBuilder builder;
  // Two pixels, red and blue. The length of 6 is given because the data holds zero bytes, at which
  // a plain C string would end.
  const std::string image =
      builder.AddStream("/Type /XObject /Subtype /Image /Width 2 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8",
                        std::string("\xFF\x00\x00\x00\x00\xFF", 6));
  const std::string resources =
      "/Resources << /XObject << /Im1 " + image +
      " >> /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> "
      "/Pattern << /P0 << /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /DeviceRGB "
      "/Coords [0 0 400 0] /Function << /FunctionType 2 /Domain [0 1] /C0 [1 1 0] /C1 [0 1 1] "
      "/N 1 >> >> >> >> >> ";
  // Things that the edit must carry through untouched: a comment with an open bracket, a pattern
  // colour, a hex string, a kerned array and an inline image with zero bytes in its data.
  const std::string keep =
      " % a comment with a ( in it\n/Pattern cs /P0 scn 20 300 100 60 re f"
      " BT /F1 18 Tf 20 250 Td <48657821> Tj [(Ke)20(rn)] TJ ET"
      " q 20 0 0 20 300 200 cm BI /W 2 /H 1 /CS /RGB /BPC 8 ID " +
      std::string("\x00\xFF\x00\x00\x00\xFF", 6) + " EI Q";
  const auto page = [&](const std::string& images) {
    // Each call adds its page to a copy, so that both files have one page and share the image's
    // object number.
    test::PdfBuilder copy = builder;
    copy.AddPage(images + keep, std::string(kPage) + " " + resources);
    return copy.Build();
  };
  // The second cm counts in the space of the first: 1.5 * 50 = 75 puts that image at y = 125. It
  // has to stay there while the first goes from 50 50 to 80 40.
  const std::string original = page("q 100 0 0 50 50 50 cm /Im1 Do 1 0 0 1 0 1.5 cm /Im1 Do Q");
  const std::string expected = page("q 100 0 0 50 80 40 cm /Im1 Do Q q 100 0 0 50 50 50 cm 1 0 0 1 0 1.5 cm /Im1 Do Q");
  const std::string edited = Edited(original, [](ContentTree& tree) {
    Mark(tree, "cm");
    const GeometryWriter writer(tree);
    return writer.ApplyTextGeometry("obj", writer.CurrentPlacement("obj") * QTransform::fromTranslate(30, -10));
  });
  ExpectLooksLike(original, edited, expected, "images");
  // The text read back shows that the hex string and the kerned array have kept their words.
  EXPECT_EQ(test::PdfText(edited), "Hex!Kern");
}

TEST(ContentWritersEngineTest, RestylesTheMiddleOfThreeObjectsThatShareTheirState) {
  struct Case {
    std::string content;
    std::string_view op;
    bool path;
    StateKey key;
    // Colours hold blue in the highest byte and red in the lowest: 0xFF0000 is expected as "0 0 1
    // rg" and 0x0000FF as "1 0 0 rg".
    StateValue value;
    // A content that draws the same picture, not the bytes that the writer must produce. It sets
    // the old state again before the third object where no Q does so.
    std::string expected;
  };
  const std::string texts = " BT /F1 20 Tf 20 300 Td (One) Tj 0 -40 Td (Two) Tj 0 -40 Td (Three) Tj ET";
  const Case cases[] = {
      {"0.5 g 20 20 80 80 re f q 120 20 80 80 re f Q 220 20 80 80 re f",
       "re",
       true,
       StateKey::kFillColor,
       {.color = 0xFF0000},
       "0.5 g 20 20 80 80 re f q 0 0 1 rg 120 20 80 80 re f Q 220 20 80 80 re f"},
      {"0.1 0.2 0.3 0 k 20 20 80 80 re f 120 20 80 80 re f 220 20 80 80 re f",
       "re",
       true,
       StateKey::kFillColor,
       {.color = 0x00FF00},
       "0.1 0.2 0.3 0 k 20 20 80 80 re f 1 0 1 0 k 120 20 80 80 re f 0.1 0.2 0.3 0 k 220 20 80 80 re f"},
      {"8 w 20 20 m 100 100 l S 120 20 m 200 100 l S 220 20 m 300 100 l S",
       "l",
       true,
       StateKey::kLineWidth,
       {.number = 2},
       "8 w 20 20 m 100 100 l S 2 w 120 20 m 200 100 l S 8 w 220 20 m 300 100 l S"},
      {"0 0 1 rg" + texts,
       "Td",
       false,
       StateKey::kFillColor,
       {.color = 0x0000FF},
       " BT /F1 20 Tf 0 0 1 rg 20 300 Td (One) Tj 1 0 0 rg 0 -40 Td (Two) Tj 0 0 1 rg 0 -40 Td (Three) Tj ET"},
      {texts,
       "Td",
       false,
       StateKey::kFontSize,
       {.number = 30},
       " BT /F1 20 Tf 20 300 Td (One) Tj /F1 30 Tf 0 -40 Td (Two) Tj /F1 20 Tf 0 -40 Td (Three) Tj ET"},
  };
  for (const Case& c : cases) {
    const std::string original = OnePagePdf(c.content, kPage);
    const std::string edited = Edited(original, [&](ContentTree& tree) {
      // Index 1 is the second match, the middle object: the one before it must keep its look, and
      // so must the one after it, which takes its state from the same operators.
      Mark(tree, c.op, 1);
      const StateWriter writer(tree);
      return c.path ? writer.ApplyPathState("obj", c.key, c.value) : writer.ApplyTextState("obj", c.key, c.value);
    });
    ExpectLooksLike(original, edited, OnePagePdf(c.expected, kPage), c.content);
  }
}

}  // namespace
}  // namespace veldomark::app
