// New objects written through the real engine: one of each insertion code, judged by outside programs.
#include "app/editing/writers/object_creator.h"

#include <gmock/gmock.h>

#include <QFile>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/api/zalto_pdf.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/temp_dir.h"

namespace veldomark::app {
namespace {

// Runs the object writers against a real engine in memory and judges the saved PDF from outside:
// by rendered ink, extracted text and listed fonts. Most tests load a small page, describe an
// object with DrawnBlock's geometry, write it through the kCreators table, save, and measure the
// result. Insert bundles that path where the outcome and the file are enough; tests that fill,
// count or remove objects hold their own engine, because an object index belongs to the engine
// that gave it. The page is selected before each write. The arc computation is also checked alone,
// as plain geometry.
constexpr std::string_view kPage = "/MediaBox [0 0 400 400]";
constexpr int kPageSize = 400;

/// A block drawn from (100, 200) to (220, 260) on the page, with the points that each shape takes from it.
InsertGeometry DrawnBlock(int code) {
  InsertGeometry g;
  g.bounds = {100, 200, 220, 260};
  // The top left corner, since y grows upwards here: 260 is the block's top edge and 200 its
  // bottom.
  g.first_corner = {100, 260};
  g.bottom_left = {100, 200};
  g.width = 120;
  g.height = 60;
  switch (code) {
    case insert_code::kLine:
      g.points = {{100, 200}, {220, 260}};
      break;
    case insert_code::kArc:
    case insert_code::kPie:
      // Start, a point on the way, end. The circle through them has its centre at (160, 200) and a
      // radius of 60, so the upper half circle fills the block exactly.
      g.points = {{100, 200}, {160, 260}, {220, 200}};
      break;
    case insert_code::kCurve:
      g.points = {{100, 200}, {140, 260}, {180, 200}, {220, 260}};
      break;
    case insert_code::kFreeHand:
      // Two gentle strokes, which keep their joins inside the block.
      for (int i = 0; i <= 24; ++i) g.strokes.push_back({{100.0 + 5 * i, 215 + 10 * std::sin(i / 4.0)}, i > 0});
      // The first stroke stays between y 205 and 225 and this one between 235 and 255, which
      // leaves 5 points to the block's edges for the line's width. The flag is false at i = 0
      // alone, setting each stroke's first point apart so that the two are not joined.
      for (int i = 0; i <= 24; ++i) g.strokes.push_back({{100.0 + 5 * i, 245 + 10 * std::cos(i / 4.0)}, i > 0});
      break;
    default:
      // Poly-lines, polygons and the arrows' outlines.
      g.points = {{100, 200}, {220, 200}, {160, 260}};
      break;
  }
  return g;
}

using Creator = InsertOutcome (*)(TZaltoPDF&, const InsertRequest&, const AppearanceSettings&);

/// Every code that has a create command, with the writer that its insert tool writes it with. Signatures and
/// barcodes are written by their own dialogs.
struct CodeCreator {
  // The key that both helpers below search by. They take the first match, so a second row for the
  // same code would not change what they call.
  int code;
  Creator create;
};
// The table serves three purposes: it picks the writer, it tells fields from annotations by
// comparing the writer's address, and it is the list that the test over all codes walks. A row
// added here is therefore tested without further work.
constexpr CodeCreator kCreators[] = {
    {insert_code::kText, CreateText},
    {insert_code::kFieldText, CreateField},
    {insert_code::kFieldButton, CreateField},
    {insert_code::kFieldRadio, CreateField},
    {insert_code::kFieldCheckbox, CreateField},
    {insert_code::kFieldListBox, CreateField},
    {insert_code::kFieldCombo, CreateField},
    {insert_code::kFreeText, CreateAnnotation},
    {insert_code::kNote, CreateAnnotation},
    {insert_code::kNoteComment, CreateAnnotation},
    {insert_code::kNoteHelp, CreateAnnotation},
    {insert_code::kNoteInsert, CreateAnnotation},
    {insert_code::kNoteKey, CreateAnnotation},
    {insert_code::kNoteNewParagraph, CreateAnnotation},
    {insert_code::kNoteParagraph, CreateAnnotation},
    {insert_code::kStamp, CreateAnnotation},
    {insert_code::kImage, CreateImage},
    {insert_code::kRectangle, CreateShape},
    {insert_code::kRoundedRectangle, CreateShape},
    {insert_code::kLine, CreateShape},
    {insert_code::kPolyLine, CreateShape},
    {insert_code::kPolygon, CreateShape},
    {insert_code::kCircle, CreateShape},
    {insert_code::kEllipse, CreateShape},
    {insert_code::kArc, CreateShape},
    {insert_code::kPie, CreateShape},
    {insert_code::kCurve, CreateShape},
    {insert_code::kArrowSingle, CreateShape},
    {insert_code::kArrowDouble, CreateShape},
    {insert_code::kArrowTriple, CreateShape},
    {insert_code::kArrowQuad, CreateShape},
    {insert_code::kArrowBlockSingle, CreateShape},
    {insert_code::kArrowBlockDouble, CreateShape},
    {insert_code::kArrowCornerSingle, CreateShape},
    {insert_code::kArrowCornerDouble, CreateShape},
    {insert_code::kArrowChevron, CreateShape},
    {insert_code::kFreeHand, CreateShape},
};

/// Writes the request's object as its insert tool does.
InsertOutcome CreateInsertedObject(TZaltoPDF& engine, const InsertRequest& request, const AppearanceSettings& look) {
  // This code has no row in the table, so the test that walks the table does not cover it; the
  // test of new fields in a document with subset fonts does.
  if (request.code == insert_code::kFieldEditableCombo) return CreateField(engine, request, look);
  const auto found = std::ranges::find(kCreators, request.code, &CodeCreator::code);
  // A code without a row calls no writer and leaves the engine untouched, giving a default
  // outcome.
  return found == std::end(kCreators) ? InsertOutcome{} : found->create(engine, request, look);
}

/// Takes back a field or annotation as its insert tool does.
bool RemoveInsertedObject(TZaltoPDF& engine, int code, int index) {
  const auto found = std::ranges::find(kCreators, code, &CodeCreator::code);
  if (found != std::end(kCreators) && found->create == CreateField) return RemoveInsertedField(engine, index);
  // The code goes along with the index because one insertion may have made more than one
  // annotation: a note also has a pop-up, and both have to go.
  return RemoveInsertedAnnotation(engine, code, index);
}

// A border and an orange fill, so that open lines and closed shapes alike leave ink that differs
// from the white page. A border of 2 centred on the block's edge spills 1 point outwards, well
// within the margin of 4 that the ink test allows.
AppearanceSettings VisibleLook() {
  AppearanceSettings look;
  look.fill = FillMode::kBorderAndFill;
  look.border_width = 2;
  look.background_color = QColor(255, 128, 0);
  return look;
}

// What remains once Insert's engine is gone. The outcome's index can then be compared with zero,
// but no longer used to reach the object.
struct Inserted {
  std::string pdf;
  InsertOutcome outcome;
};

// Starts a fresh engine for each call, so no font, colour or object carries over from one
// insertion to the next.
Inserted Insert(const InsertRequest& request, const AppearanceSettings& look = VisibleLook()) {
  TZaltoPDF engine;
  // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and so
  // cannot stand in a function that returns one.
  EXPECT_TRUE(engine.LoadFromString(test::OnePagePdf("", kPage), u""));
  EXPECT_EQ(engine.SelectPage(1), 1);
  // Read before the write and compared after it, whether or not the write succeeded: a writer that
  // switched the origin and left it so would misplace whatever is drawn next.
  const int origin = engine.GetOrigin();
  Inserted inserted;
  inserted.outcome = CreateInsertedObject(engine, request, look);
  EXPECT_EQ(engine.GetOrigin(), origin) << "the origin is given back";
  inserted.pdf = engine.SaveToString();
  return inserted;
}

/// The ink inside the box (points, y up), and outside it widened by `margin`.
std::pair<int, int> InkInAndOut(const test::Picture& picture, const PageBounds& box, int margin) {
  int in = 0, out = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (picture.At(x, y).Near(test::kWhite)) continue;
      // Takes the pixel's centre and turns y upwards, at one pixel per point. Row 139 becomes
      // 260.5, just above a block whose top is 260, and row 140 becomes 259.5, just inside it.
      const double px = x + 0.5, py = kPageSize - (y + 0.5);
      if (px >= box.left && px <= box.right && py >= box.bottom && py <= box.top) ++in;
      // Ink in the band between the box and the widened box counts on neither side, so borders and
      // smoothed edges do not fail a test. With a margin of 4 and a top of 260, a centre at 263.5
      // is let pass and one at 264.5 is counted.
      if (px < box.left - margin || px > box.right + margin || py < box.bottom - margin || py > box.top + margin) ++out;
    }
  }
  return {in, out};
}

QString PngFile(const test::TempDir& dir) {
  // Twice as wide as high, like the block of 120 by 60, so the picture can fill the block without
  // being stretched or leaving bands.
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(QColor(0, 0, 200));
  const QString path = QString::fromStdString((dir / "picture.png").string());
  // Qt takes the format from the file's suffix, so the name has to end in .png.
  EXPECT_TRUE(image.save(path));
  return path;
}

TEST(ObjectCreatorTest, EveryCodeWritesASoundObjectWhereItsBlockWas) {
  const test::TempDir dir;
  const QString png = PngFile(dir);
  for (const CodeCreator& code : kCreators) {
    SCOPED_TRACE(code.code);
    InsertRequest request{.code = code.code, .page = 1, .geometry = DrawnBlock(code.code)};
    request.text = QStringLiteral("Hello there");
    request.image_file = png;
    request.author = QStringLiteral("Tester");
    const Inserted inserted = Insert(request);
    ASSERT_TRUE(inserted.outcome.written) << inserted.outcome.message.toStdString();
    // Fields and annotations are objects that can be found again by a positive index. Text, images
    // and shapes become part of the page's content and must not report one.
    const bool widget = code.create == CreateField || code.create == CreateAnnotation;
    EXPECT_EQ(inserted.outcome.object_index > 0, widget);
    EXPECT_TRUE(test::IsSoundPdf(inserted.pdf));
    // The second radio button lies 15 points below the first.
    const int margin = code.code == insert_code::kFieldRadio ? 16 : 4;
    const auto [in, out] = InkInAndOut(test::PopplerPicture(inserted.pdf), request.geometry.bounds, margin);
    // The block covers 7200 pixels, so 20 is a low bar on purpose: a thin line or a small icon has
    // to pass it as well as a filled rectangle.
    EXPECT_GT(in, 20) << "ink where the block was";
    // A note's icon has a size of its own, and poppler may show its pop-up.
    if (!NoteIconOf(code.code)) {
      EXPECT_EQ(out, 0);
    }
  }
}

TEST(ObjectCreatorTest, TheTypedTextShowsInTheBox) {
  InsertRequest request{.code = insert_code::kText, .page = 1, .geometry = DrawnBlock(insert_code::kText)};
  request.text = QStringLiteral("Bonjour");
  AppearanceSettings look;
  look.fill = FillMode::kFill;
  look.text_size = 0;  // Stands for 10.
  const Inserted inserted = Insert(request, look);
  ASSERT_TRUE(inserted.outcome.written);
  // Compared whole, so text written twice or cut short fails too.
  EXPECT_EQ(test::PdfText(inserted.pdf), "Bonjour");
  EXPECT_THAT(test::OutputOnPdf(inserted.pdf, {"pdffonts", "{}"}), testing::HasSubstr("Helvetica"));
}

TEST(ObjectCreatorTest, ATextOfSeveralLinesIsWrittenAndSaidSo) {
  InsertRequest request{.code = insert_code::kText, .page = 1, .geometry = DrawnBlock(insert_code::kText)};
  // Twelve words, to fill several lines in a block 120 points wide. Only the first two are looked
  // for below, since a line break may fall between later ones.
  request.text = QStringLiteral("one two three four five six seven eight nine ten eleven twelve");
  AppearanceSettings look;
  look.fill = FillMode::kFill;
  const Inserted inserted = Insert(request, look);
  EXPECT_TRUE(inserted.outcome.written);
  EXPECT_THAT(test::PdfText(inserted.pdf), testing::HasSubstr("one two"));
}

TEST(ObjectCreatorTest, ANewTextIsNotWrittenInTheFontThatTheEngineLastUsed) {
  // The two codes go through different writers, CreateText and CreateAnnotation, and each has to
  // choose its font for itself.
  for (const int code : {insert_code::kText, insert_code::kFreeText}) {
    SCOPED_TRACE(code);
    TZaltoPDF engine;
    ASSERT_TRUE(engine.LoadFromString(test::OnePagePdf("", kPage), u""));
    ASSERT_EQ(engine.SelectPage(1), 1);
    constexpr int kCourier = 0;
    ASSERT_GT(engine.AddStandardFont(kCourier), 0);  // Selected, as the last font that the engine read or wrote.
    InsertRequest request{.code = code, .page = 1, .geometry = DrawnBlock(code)};
    request.text = QStringLiteral("Bonjour");
    AppearanceSettings look;
    look.fill = FillMode::kFill;
    ASSERT_TRUE(CreateInsertedObject(engine, request, look).written);
    // The structured text names the font of each run that is shown. A list of the file's fonts
    // would not do, as Courier was added to the document and may be in it without being used.
    const std::string shown =
        test::OutputOnPdf(engine.SaveToString(), {"mutool", "draw", "-q", "-F", "stext", "-o", "-", "{}"});
    EXPECT_THAT(shown, testing::HasSubstr("font name=\"Helvetica\""));
    EXPECT_THAT(shown, testing::Not(testing::HasSubstr("Courier")));
  }
}

/// A page that shows "Page" in a subset of a TrueType font, which then holds the glyphs of those letters alone: the
/// document's only font.
std::string SubsetFontPdf() {
  TZaltoPDF engine;
  // The empty resources keep the page free of any other font, which the tests rely on when they
  // take the first font listed to be the subset.
  EXPECT_TRUE(engine.LoadFromString(test::OnePagePdf("", std::string(kPage) + " /Resources << >>"), u""));
  EXPECT_EQ(engine.SelectPage(1), 1);
  EXPECT_GT(engine.AddTrueTypeSubsettedFont(u"Liberation Serif", u"", 0), 0);
  engine.SetTextSize(12);
  // Drawn near the top left corner, well above the block's top at 260, so its ink stays out of the
  // counts taken inside the block.
  EXPECT_EQ(engine.DrawText(20, 380, u"Page"), 1);
  return engine.SaveToString();
}

/// The file with its appearance streams out of reach, so that a reader draws the fields from their own entries, as it
/// does when the user types into one.
std::string WithoutAppearances(std::string_view pdf) {
  // Appearance keys can sit inside compressed object streams, where a text search would miss them;
  // qpdf writes them out as plain objects first.
  std::string plain = test::OutputOnPdf(pdf, {"qpdf", "--qdf", "--object-streams=disable", "{}", "-"});
  // Of the same length, so that every offset stays right.
  for (std::size_t at = 0; (at = plain.find("/AP ", at)) != std::string::npos;) plain.replace(at, 4, "/XP ");
  return plain;
}

TEST(ObjectCreatorTest, ANewTextFieldShowsWhatItHoldsInADocumentWhoseFontsAreSubsets) {
  for (const int code : {insert_code::kFieldText, insert_code::kFieldEditableCombo}) {
    SCOPED_TRACE(code);
    TZaltoPDF engine;
    ASSERT_TRUE(engine.LoadFromString(SubsetFontPdf(), u""));
    ASSERT_EQ(engine.SelectPage(1), 1);
    engine.FindFonts();  // As the editor has done, listing the page's fonts.
    // Carries no text: the field is created empty and filled afterwards, as a user would do it, so
    // the font has to be settled before the letters are known.
    const InsertRequest request{.code = code, .page = 1, .geometry = DrawnBlock(code)};
    const InsertOutcome outcome = CreateInsertedObject(engine, request, VisibleLook());
    ASSERT_TRUE(outcome.written);
    // Filled with letters that the document's subset lacks.
    ASSERT_EQ(engine.SetFormFieldValue(outcome.object_index, u"Bonjour xyz"), 1);
    const std::string pdf = engine.SaveToString();
    EXPECT_TRUE(test::IsSoundPdf(pdf));
    EXPECT_EQ(test::PdfText(pdf), "Page Bonjour xyz");
    EXPECT_THAT(test::MutoolText(pdf), testing::HasSubstr("Bonjour xyz"));
    // The earlier readings may use the appearance stored with the field. This one leaves poppler
    // only the field's own entries, so it fails if these name a font without the needed letters.
    EXPECT_EQ(test::PdfText(WithoutAppearances(pdf)), "Page Bonjour xyz") << "drawn by poppler itself";
  }
}

TEST(ObjectCreatorTest, ANewTextInAFontThatLacksItsLettersIsDrawnInALikeFace) {
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(SubsetFontPdf(), u""));
  ASSERT_EQ(engine.SelectPage(1), 1);
  engine.FindFonts();
  InsertRequest request{.code = insert_code::kText, .page = 1, .geometry = DrawnBlock(insert_code::kText)};
  request.text = QStringLiteral("Bonjour");
  AppearanceSettings look;
  look.fill = FillMode::kFill;
  look.text_size = 20;
  // The document was saved and loaded again, so this is the embedded subset and not the full font
  // it was cut from.
  look.font_id = engine.GetFontID(1);  // The subset, which draws "Page" alone.
  const InsertOutcome outcome = CreateText(engine, request, look);
  ASSERT_TRUE(outcome.written);
  // The missing letters, each once and in order of first use: the second "o" of "Bonjour" is not
  // repeated.
  EXPECT_THAT(outcome.message.toStdString(), testing::HasSubstr("B o n j u r"));
  const std::string pdf = engine.SaveToString();
  EXPECT_TRUE(test::IsSoundPdf(pdf));
  EXPECT_EQ(test::PdfText(pdf), "Page Bonjour");
  // Every letter is drawn, in a serif face as the subset's is.
  EXPECT_GT(InkInAndOut(test::PopplerPicture(pdf), {100, 200, 220, 260}, 0).first, 200);
  EXPECT_THAT(test::OutputOnPdf(pdf, {"pdffonts", "{}"}), testing::HasSubstr("Serif"));
}

TEST(ObjectCreatorTest, AnUnreadableImageWritesNothingAndSaysWhy) {
  const test::TempDir dir;
  const QString path = QString::fromStdString((dir / "broken.png").string());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Begins with a real PNG signature, so the file is recognised as a PNG and fails only when it is
  // decoded. The missing file covers the other way to fail.
  file.write("\x89PNG\r\n\x1a\n truncated");
  // Closed before the writer reads it, since QFile may still hold the bytes in its buffer.
  file.close();
  for (const QString& image : {path, QString::fromStdString((dir / "missing.jpg").string())}) {
    InsertRequest request{.code = insert_code::kImage, .page = 1, .geometry = DrawnBlock(insert_code::kImage)};
    request.image_file = image;
    const Inserted inserted = Insert(request);
    EXPECT_FALSE(inserted.outcome.written);
    EXPECT_THAT(inserted.outcome.message.toStdString(), testing::HasSubstr(image.toStdString()));
    // The page was blank, so any ink would have come from the failed insertion.
    EXPECT_EQ(test::PopplerPicture(inserted.pdf).Ink(), 0);
  }
}

TEST(ObjectCreatorTest, RemovingAWrittenFieldOrNoteLeavesThePageAsBefore) {
  for (const int code : {insert_code::kFieldText, insert_code::kFieldRadio, insert_code::kNote, 34, insert_code::kStamp,
                         insert_code::kFreeText}) {
    SCOPED_TRACE(code);
    TZaltoPDF engine;
    ASSERT_TRUE(engine.LoadFromString(test::OnePagePdf("", kPage), u""));
    ASSERT_EQ(engine.SelectPage(1), 1);
    const InsertRequest request{.code = code, .page = 1, .geometry = DrawnBlock(code)};
    const InsertOutcome outcome = CreateInsertedObject(engine, request, VisibleLook());
    ASSERT_TRUE(outcome.written);
    EXPECT_TRUE(RemoveInsertedObject(engine, code, outcome.object_index));
    // The page began without objects, so both counts must reach zero and not merely drop. A pop-up
    // or a second radio button left behind would show here.
    EXPECT_EQ(engine.AnnotationCount(), 0);
    EXPECT_EQ(engine.FormFieldCount(), 0);
    const std::string pdf = engine.SaveToString();
    EXPECT_TRUE(test::IsSoundPdf(pdf));
    EXPECT_EQ(test::PopplerPicture(pdf).Ink(), 0);
  }
}

TEST(ObjectCreatorTest, ANoteHasItsPopUpBesideIt) {
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(test::OnePagePdf("", kPage), u""));
  ASSERT_EQ(engine.SelectPage(1), 1);
  const InsertRequest request{.code = insert_code::kNote, .page = 1, .geometry = DrawnBlock(0)};
  const InsertOutcome outcome = CreateInsertedObject(engine, request, VisibleLook());
  ASSERT_TRUE(outcome.written);
  ASSERT_EQ(engine.AnnotationCount(), 2);
  EXPECT_EQ(outcome.object_index, 2) << "the pop-up, added last";
  // 100 points to the right, its top 100 points lower, 100 by 150 points.
  const std::string pdf = engine.SaveToString();
  EXPECT_THAT(pdf, testing::HasSubstr("/Popup"));
  // Measured from the block's top left corner at (100, 260): the left edge is 100 + 100 = 200 and
  // the top 260 - 100 = 160, then 100 across gives 300 and 150 down gives 10.
  EXPECT_THAT(pdf, testing::ContainsRegex("/Rect ?\\[ ?200 10 300 160 ?\\]"));
}

TEST(ObjectCreatorTest, AnArcSweepsThroughItsMiddlePoint) {
  // Start, point on the way, end, and the signed sweep in degrees. All the points lie on the
  // circle of radius 10 about the origin, so one set of expectations fits every case.
  struct Case {
    Point p0, p1, p2;
    double sweep;
  };
  // Clockwise on the page is positive, as the engine draws arcs.
  const Case cases[] = {
      {{-10, 0}, {0, 10}, {10, 0}, 180},    // over the top, clockwise
      {{-10, 0}, {0, -10}, {10, 0}, -180},  // under it, the other way round
      {{10, 0}, {0, 10}, {0, -10}, -270},   // three quarters, counter-clockwise
      {{0, 10}, {10, 0}, {0, -10}, 180},
  };
  for (const Case& c : cases) {
    const ArcGeometry arc = ComputeArcGeometry(c.p0, c.p1, c.p2);
    EXPECT_FALSE(arc.straight);
    EXPECT_NEAR(arc.centre.x, 0, 1e-9);
    EXPECT_NEAR(arc.centre.y, 0, 1e-9);
    EXPECT_NEAR(arc.radius, 10, 1e-9);
    // The sign and size both hang on the middle point. From (10, 0) to (0, -10) the short way is
    // 90 clockwise, but that misses (0, 10), so the sweep must be -270.
    EXPECT_NEAR(arc.sweep, c.sweep, 1e-9) << c.p1.x << " " << c.p1.y;
  }
  EXPECT_TRUE(ComputeArcGeometry({0, 0}, {5, 5}, {10, 10}).straight);
  // Two equal points leave the circle undetermined, just as three points in a row have none, so
  // both are reported as straight.
  EXPECT_TRUE(ComputeArcGeometry({0, 0}, {0, 0}, {10, 10}).straight);
}

TEST(ObjectCreatorTest, AnArcBulgingDownIsDrawnBelowItsChord) {
  InsertRequest request{.code = insert_code::kArc, .page = 1, .geometry = DrawnBlock(insert_code::kArc)};
  // The chord lies at y 250 and the arc dips to 210, on a circle of radius 65 centred at y 275.
  // The wrong part of that circle would rise to 340, inside the box checked for emptiness below.
  request.geometry.points = {{100, 250}, {160, 210}, {220, 250}};
  AppearanceSettings look;
  look.border_width = 3;
  const Inserted inserted = Insert(request, look);
  ASSERT_TRUE(inserted.outcome.written);
  const auto [below, _] = InkInAndOut(test::PopplerPicture(inserted.pdf), {100, 205, 220, 248}, 0);
  // Starts at 255 because the line, 3 wide, reaches a little above the chord at its two ends.
  const auto [above, __] = InkInAndOut(test::PopplerPicture(inserted.pdf), {100, 255, 220, 400}, 0);
  EXPECT_GT(below, 50);
  EXPECT_EQ(above, 0) << "not its complement";
}

}  // namespace
}  // namespace veldomark::app
