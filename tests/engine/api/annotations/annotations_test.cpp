/*
 * Drives annotations through TZaltoPDF, from adding and reading to changing, deleting and
 * flattening, and judges the outcome by the saved file as well as by the engine's answers. The
 * fixture loads an untidy page before a test starts; tests that need other entries build a file
 * and load it into the same engine. Annotations are addressed by their place in the page's Annots
 * array, counted from 1, so a test has to know what the page held before its own calls.
 */
#include <gmock/gmock.h>

#include "engine/api/zalto_pdf.h"
#include "platform/system/files.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/process.h"
#include "tests/support/rendering.h"
#include "tests/support/temp_dir.h"

namespace veldomark::test {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

/// Leaves a translucent state, a colour and a matrix in force.
constexpr std::string_view kUntidyContent = "/GS0 gs 0 0 1 rg 150 0 50 200 re f .5 0 0 .5 9 9 cm q";
constexpr std::string_view kTranslucentResources = "/Resources<</ExtGState<</GS0<</ca .5>>>>>>";

class Annotations : public testing::Test {
 protected:
  void SetUp() override { Load(OnePagePdf(kUntidyContent, kTranslucentResources)); }
  void Load(std::string pdf) { ASSERT_TRUE(engine_.LoadFromString(std::move(pdf), u"")); }
  void LoadWith(const std::string& annotations) { Load(OnePagePdf("", "/Annots[" + annotations + "]")); }
  Picture Shown() { return PopplerPicture(engine_.SaveToString()); }
  // Tags 105 to 108 are left, top, width and height, the top measured from the page's bottom by
  // default: /Rect[200 150 100 100] reads as 100, 150, 100, 50.
  std::vector<double> Box(int index) {
    std::vector<double> box;
    for (int tag = 105; tag <= 108; ++tag) box.push_back(engine_.GetAnnotDblProperty(index, tag));
    return box;
  }

  /// The first annotation must draw in its rectangle, and the page must be as before outside it.
  void ExpectShownInPlace(const Picture& before) {
    const std::vector<double> box = Box(1);
    const Picture after = Shown();
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < after.height; ++y) {
      for (int x = 0; x < after.width; ++x) {
        // Picture rows count down and box[1] counts up, one pixel to a point: in a picture 200
        // high, a top of 150 is row 50.
        const double below_top = y - (after.height - box[1]);
        const bool within = x >= box[0] - 1 && x <= box[0] + box[2] && below_top >= -1 && below_top <= box[3];
        (within ? inside : outside) += after.At(x, y) != before.At(x, y);
      }
    }
    EXPECT_GT(inside, box[2] * box[3] / 20);
    EXPECT_EQ(outside, 0);
  }

  TZaltoPDF engine_;
  TempDir folder_;
};

TEST_F(Annotations, EveryKindShowsInItsRectangle) {
  const Picture before = Shown();
  const std::u16string image =
      PathToWide(folder_.Write("a.png", OutputOf({"convert", "-size", "4x4", "xc:red", "png:-"})));
  // The calls are stored and run later, each on a fresh page. In a failure trace, 0 to 6 are
  // notes, 7 to 9 stamps, 10 to 14 file links, 15 the image stamp and 16 the free text.
  std::vector<std::function<int()>> cases;
  for (int type = 0; type <= 6; ++type) {
    cases.push_back([=, this] { return engine_.AddNoteAnnotation(20, 150, type, 0, 0, 9, 9, u"T", u"C", 1, 1, 0, 0); });
  }
  for (const int type : {0, 13, 20}) {
    cases.push_back([=, this] { return engine_.AddStampAnnotation(20, 150, 120, 5, type, u"T", u"C", 1, 0, 0, 0); });
  }
  for (const int type : {0, 1, 3, 4, 5}) {
    cases.push_back([=, this] {
      // The file is embedded inside the call because SetUp loads a new document first; an ID taken
      // earlier would belong to the old one.
      return engine_.AddLinkToEmbeddedFile(20, 150, 30, 30, engine_.AddEmbeddedFile(image, u"image/png"), u"T", u"C",
                                           type, 20);
    });
  }
  cases.push_back([&] { return engine_.AddStampAnnotationFromImage(20, 150, 40, 30, image, u"T", u"C", 0, 0, 0, 0); });
  cases.push_back([&] { return engine_.AddFreeTextAnnotationEx(20, 150, 40, 90, u"Two lines of words", 90, 2, 30); });
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    SetUp();
    ASSERT_TRUE(cases[i]());
    ExpectShownInPlace(before);
  }
}

TEST_F(Annotations, FreeTextTurnsByAnyQuarter) {
  const auto shown_at = [&](int angle) {
    // Loading an empty Annots array leaves just one note to draw, in whichever order a comparison
    // evaluates its two operands.
    LoadWith("");
    EXPECT_TRUE(engine_.AddFreeTextAnnotation(20, 180, 60, 150, u"Some words", angle, 0));
    return Shown();
  };
  EXPECT_EQ(shown_at(-90), shown_at(270));
  EXPECT_NE(shown_at(90), shown_at(270));
  EXPECT_FALSE(engine_.AddFreeTextAnnotation(0, 9, 9, 9, u"x", 45, 0));
  EXPECT_TRUE(engine_.FlattenAnnot(1, 0));
  EXPECT_EQ(PdfText(engine_.SaveToString()), "Some words");
}

TEST_F(Annotations, BadArgumentsAddNothing) {
  const std::u16string text_file = PathToWide(folder_.Write("a.txt", "no image"));
  EXPECT_FALSE(engine_.AddStampAnnotationFromImage(0, 9, 9, 9, text_file, u"", u"", 0, 0, 0, 0));
  EXPECT_FALSE(engine_.AddStampAnnotationFromImage(0, 9, 9, 9, u"", u"", u"", 0, 0, 0, 0));
  EXPECT_FALSE(engine_.AddStampAnnotationFromImageID(0, 9, 9, 9, engine_.SelectedDocument(), u"", u"", 0, 0, 0, 0));
  EXPECT_FALSE(engine_.AddSVGAnnotationFromFile(0, 9, 9, 9, u"/missing.svg", 0));
  EXPECT_FALSE(engine_.AddTextMarkupAnnotation(0, 0, 9, 9, 9));
  EXPECT_FALSE(engine_.AddLinkToEmbeddedFile(0, 9, 9, 9, 1, u"", u"", 0, 0));
  EXPECT_EQ(engine_.AnnotationCount(), 0);
}

TEST_F(Annotations, MediaTravelInTheFile) {
  // Plain bytes serve for all three kinds, so the calls must embed a file without parsing it.
  const std::u16string file = PathToWide(folder_.Write("clip.bin", "media bytes"));
  EXPECT_TRUE(engine_.AddSVGAnnotationFromFile(0, 9, 9, 9, file, 0));
  EXPECT_TRUE(engine_.AddSWFAnnotationFromFile(0, 9, 9, 9, file, u"Movie", 2));
  EXPECT_TRUE(engine_.AddU3DAnnotationFromFile(0, 9, 9, 9, file, 1));
  const std::string pdf = engine_.SaveToString();
  EXPECT_TRUE(IsSoundPdf(pdf));
  for (const std::string path : {"1/Resources/Names/2/EF/F", "2/AA/D/R/C/D/EF/F", "3/3DD"}) {
    EXPECT_EQ(OutputOnPdf(pdf, {"mutool", "show", "-b", "{}", "pages/1/Annots/" + path}), "media bytes") << path;
  }
}

TEST_F(Annotations, PropertiesAreReadAndSetByTag) {
  PdfBuilder pdf;
  const std::string note = pdf.Add("<</Subtype/Text/T(Ann)/Rect[200 150 100 100]/C[.1 .2 .3 .4]/RC(rich)/BS<<>>>>");
  // Entries 1 and 2 are annotations; 3 is a page dictionary and 4 a bare number, which must read
  // as empty like the out-of-range 0 and 5.
  pdf.AddPage("", "/Annots[<</Subtype/Link/T(L)/Dest[0/Fit]/IRT " + note + ">> " + note + " <</Type/Page/T(P)>> 7]");
  Load(pdf.Build());
  EXPECT_THAT(Box(2), ElementsAre(100, 150, 100, 50));
  EXPECT_EQ(engine_.GetAnnotStrProperty(1, 110) + engine_.GetAnnotStrProperty(1, 141), u"L");
  EXPECT_EQ(engine_.GetAnnotStrProperty(2, 110) + engine_.GetAnnotStrProperty(2, 118), u"AnnCMYK");
  EXPECT_EQ(engine_.GetAnnotDblProperty(2, 126), 0.4);
  EXPECT_EQ(engine_.GetAnnotDblProperty(2, 132), 1);
  EXPECT_EQ(engine_.GetAnnotIntProperty(1, 128), 2);
  for (const int index : {0, 3, 4, 5}) EXPECT_EQ(engine_.GetAnnotStrProperty(index, 141), u"") << index;
  EXPECT_FALSE(engine_.SetAnnotIntProperty(1, 116, 2));
  EXPECT_FALSE(engine_.SetAnnotStrProperty(1, 134, u"js"));
  EXPECT_EQ(engine_.GetAnnotActionID(1), 0);

  engine_.SetOrigin(1);
  engine_.SetAnnotDblProperty(2, 106, 10);
  engine_.SetAnnotDblProperty(2, 108, 30);
  engine_.SetAnnotContents(2, u"Жук");
  engine_.SetMarkupAnnotStyle(2, 1, 0.5, 0, 40);
  engine_.SetAnnotBorderStyle(2, 3, 1, 2, 1);
  engine_.SetAnnotQuadPoints(2, 2, 1, 2, 3, 4, 5, 6, 7, 8);
  // Reading from the reloaded file proves that the values were written. It also brings the origin
  // back to the bottom, so the top set as 10 reads as 200 - 10 = 190.
  Load(engine_.SaveToString());
  EXPECT_THAT(Box(2), ElementsAre(100, 190, 100, 30));
  EXPECT_EQ(engine_.GetAnnotStrProperty(2, 102) + engine_.GetAnnotStrProperty(2, 142), u"Жук");
  EXPECT_EQ(engine_.GetAnnotDblProperty(2, 121), 0.5);
  EXPECT_EQ(engine_.GetAnnotDblProperty(2, 132), 3);
  EXPECT_EQ(engine_.GetAnnotQuadPoints(2, 2, 4), 196);
  // Item 9 opens the second quad, after the eight numbers of the first. The file orders the
  // corners differently from the call, so the x passed as 7 comes first.
  EXPECT_EQ(OutputOnPdf(engine_.SaveToString(), {"mutool", "show", "{}", "pages/1/Annots/2/QuadPoints/9"}), "7\n");
}

TEST_F(Annotations, AreDeletedOneEntryAtATime) {
  PdfBuilder pdf;
  // One entry is a page with an empty Rect, the other has no Rect at all. CheckPageAnnots drops
  // both, so the note added after them moves up to 1 and its pop-up to 2.
  pdf.AddPage("", "/Annots[" + pdf.Add("<</Type/Page/Rect[]>>") + ' ' + pdf.Add("<</Subtype/Text>>") + "]");
  Load(pdf.Build());
  engine_.AddNoteAnnotation(0, 50, 103, 0, 0, 9, 9, u"", u"", 0, 0, 0, 0);
  EXPECT_TRUE(engine_.CheckPageAnnots());
  EXPECT_FALSE(engine_.CheckPageAnnots());
  EXPECT_THAT(Box(1), ElementsAre(0, 50, 14, 14));
  EXPECT_EQ(engine_.GetAnnotPopup(1), 2) << "the note's pop-up window";
  EXPECT_EQ(engine_.GetAnnotPopup(2), 0);
  EXPECT_EQ(engine_.GetAnnotPopup(9), 0);
  EXPECT_FALSE(engine_.DeleteAnnotation(3));
  EXPECT_TRUE(engine_.DeleteAnnotation(1));
  EXPECT_EQ(engine_.GetAnnotStrProperty(1, 101), u"Popup");
}

TEST_F(Annotations, SoundsBecomeWaveFiles) {
  PdfBuilder pdf;
  std::string annotations;
  for (const std::string format : {"/E/Signed/B 16", "/E/Signed", "/B 16"}) {
    annotations += "<</Sound " + pdf.AddStream("/R 8000" + format, "\x01\x02\xFF") + ">>";
  }
  pdf.AddPage("", "/Annots[" + annotations + "]");
  Load(pdf.Build());
  // PDF stores 16-bit samples high byte first and WAVE low byte first, so 01 02 becomes 02 01; the
  // odd FF stays, and a zero pads the data to an even length. The RIFF size is 36 + 3 + 1 = 40,
  // the character "(". The s suffix keeps the zero bytes.
  EXPECT_EQ(engine_.GetAnnotSoundToString(1, 1),
            "RIFF(\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1F\0\0\x80\x3E\0\0\2\0\x10\0data\3\0\0\0\2\1\xFF\0"s);
  // Without /B a sample has 8 bits, which WAVE wants unsigned, so 128 is added: 01 becomes 81 and
  // FF becomes 7F.
  EXPECT_TRUE(engine_.GetAnnotSoundToString(2, 1).ends_with("\x81\x82\x7F\0"s));
  // 16-bit samples not marked Signed are not converted, but a last argument of 0 still returns the
  // raw bytes.
  EXPECT_EQ(engine_.GetAnnotSoundToString(3, 1), "");
  EXPECT_EQ(engine_.GetAnnotSoundToString(3, 0), "\x01\x02\xFF");
}

TEST_F(Annotations, FlatteningKeepsTheLook) {
  for (const int unsafe_layers : {0, 1}) {
    PdfBuilder pdf;
    // The matrix turns the 10 by 20 box into 20 by 10, which a Rect of 60 by 40 stretches by 3 and
    // 4. The ink fills its right quarter, x 55 to 70 in the first square.
    const std::string on = pdf.AddStream("/BBox[5 5 15 25]/Matrix[0 1 -1 0 7 7]", "5 5 10 5 re f");
    const std::string states =
        pdf.Add("<</On " + on + "/Off " + pdf.AddStream("/BBox[0 0 1 1]", "0 0 1 1 re f") + ">>");
    const std::string layer = pdf.Add("<</Type/OCG/Name(L)>>");
    pdf.AddToCatalog("/OCProperties<</OCGs[" + layer + "]/D<</OFF[" + layer + "]>>>>");
    std::string annotations;
    // The second square is hidden by its flag and the third by its switched-off layer; flattening
    // must not bring either to light.
    for (const std::string& entries :
         {"/Rect[10 10 70 50]"s, "/Rect[80 10 140 50]/F 2"s, "/Rect[80 60 99 80]/OC " + layer}) {
      annotations += pdf.Add("<</Subtype/Square/AS/On/AP<</N " + states + ">>" + entries + ">>") + ' ';
    }
    pdf.AddPage(kUntidyContent, std::string(kTranslucentResources) + "/Annots[" + annotations + "]");
    Load(pdf.Build());
    UseExternalRenderer(engine_);
    engine_.UseUnsafeContentStreams(unsafe_layers);
    engine_.AddStampAnnotation(10, 190, 170, 0, 0, u"", u"", 0, 0, 0, 0);
    engine_.AddTextMarkupAnnotation(1, 100, 120, 90, 20);

    const Picture before = EnginePicture(engine_);
    while (engine_.AnnotationCount() > 0) ASSERT_TRUE(engine_.FlattenAnnot(1, 0));
    EXPECT_LT(InkDifference(EnginePicture(engine_), before), 0.001);
    EXPECT_LT(InkDifference(Shown(), before), 0.03);
    EXPECT_EQ(engine_.ContentStreamCount(), 3) << "the content is isolated only once";
  }
}

TEST_F(Annotations, FormFieldsAreNotFlattenedAsAnnotations) {
  PdfBuilder pdf;
  const std::string listed = pdf.Add("<</Subtype/Widget/FT/Tx/T(a)/Rect[0 0 9 9]>>");
  // The first widget is listed in Fields, so it can be neither flattened nor attached again. The
  // second is not: it reads as 2 until it is attached, then as 1.
  pdf.AddToCatalog("/AcroForm<</Fields[" + listed + "]>>");
  pdf.AddPage("", "/Annots[" + listed + ' ' + pdf.Add("<</Subtype/Widget/FT/Tx/T(b)/Rect[0 0 9 9]>>") + "]");
  Load(pdf.Build());
  EXPECT_FALSE(engine_.FlattenAnnot(1, 0));
  EXPECT_FALSE(engine_.AttachAnnotToForm(1));
  EXPECT_EQ(engine_.IsAnnotFormField(2), 2);
  EXPECT_TRUE(engine_.AttachAnnotToForm(2));
  EXPECT_EQ(engine_.IsAnnotFormField(2), 1);
}

}  // namespace

}  // namespace veldomark::test
