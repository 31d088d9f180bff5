// New barcodes: which texts each symbology takes, the placeholders, and symbols that outside readers decode from
// the page at every quarter turn.
#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "app/editing/barcodes/barcode_preview.h"
#include "app/editing/barcodes/barcode_settings.h"
#include "app/editing/barcodes/barcode_template.h"
#include "app/editing/writers/object_creator.h"
#include "engine/api/zalto_pdf.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using S = Symbology;

// Each symbology in the table has at least one text that must be taken and one that must be
// refused, so a validator that answers the same for everything fails. A row that is added for a
// new symbology should keep to this.
TEST(BarcodeTest, EachSymbologyTakesTheTextsItCanEncode) {
  struct Case {
    Symbology symbology;
    int style;
    const char* text;
    bool valid;
  };
  // The last digit of an EAN-13 code checks the first twelve. For 400638133393 the digits in odd
  // places add up to 20 and those in even places to 23; 20 + 3 * 23 = 89, and 1 more reaches a
  // multiple of ten, so 1 is valid and 2 is not. Interleaved 2 of 5 draws digits in pairs, which
  // is why style 0 wants an even count; style 1 is the reverse and takes five digits but not four.
  const Case cases[] = {
      {S::kEan13, 0, "4006381333931", true},
      {S::kEan13, 0, "4006381333932", false},  // not its check digit
      {S::kEan13, 0, "400638133393", false},
      {S::kInterleaved2of5, 1, "12345", true},
      {S::kInterleaved2of5, 1, "1234", false},
      {S::kInterleaved2of5, 0, "1234", true},
      {S::kInterleaved2of5, 0, "12345", false},
      {S::kPostnet, 0, "12345-6789", true},
      {S::kPostnet, 0, "1234", false},
      {S::kIntelligentMail, 0, "01234567094987654321", true},
      {S::kIntelligentMail, 0, "05234567094987654321", false},  // the second digit above 4
      {S::kCode39, 0, "CODE 39-$%+./", true},
      {S::kCode39, 0, "A*B", false},
      {S::kCode39, 0, "é", false},
      {S::kCode128, 0, "Any ~ text", true},
      {S::kCode128, 0, "€uro", false},  // no lossy conversion turns it into "?"
      {S::kQrCode, 0, "€ and all", true},
      {S::kQrCode, 0, "\r\n", false},
  };
  for (const Case& c : cases) {
    BarcodeSettings settings{.symbology = c.symbology, .style = c.style};
    // Decoded as UTF-8, "é" and "€" reach the validator as one character each, so a refusal is
    // about the character itself and not about its bytes.
    EXPECT_EQ(IsValidBarcodeText(settings, QString::fromUtf8(c.text)), c.valid) << c.text;
  }
}

TEST(BarcodeTest, PlaceholdersAreReplacedExactlyBeforeTheTextIsJudged) {
  DocumentFacts facts{.author = "Ann", .page = 3, .page_count = 10};
  // Tags match by case, so {%PC} stays as it was typed, and the line break at the end is dropped.
  EXPECT_EQ(ReplaceTags("p{%pc}/{%pt} {%PC} by {%au}\n", facts), "p3/10 {%PC} by Ann");
  // Code 39 has no braces, but a placeholder that it offers stands for text that it can encode.
  const BarcodeSettings code39{.symbology = S::kCode39};
  // The raw text is refused and the replaced one, "PAGE 3", is taken. Callers therefore have to
  // run ReplaceTags before they validate, or usable templates would be turned down.
  EXPECT_FALSE(IsValidBarcodeText(code39, "PAGE {%pc}"));
  EXPECT_TRUE(IsValidBarcodeText(code39, ReplaceTags("PAGE {%pc}", facts)));
}

/// What a reader finds on the page drawn at 150 dots per inch.
std::string Decoded(const std::string& pdf, const std::string& reader) {
  // The shell takes the argument after the script as $0, here the path of the PDF. With
  // -singlefile, pdftoppm adds no page number, so the picture is exactly "$0.png", the name that
  // the reader is given. The && keeps the reader from running when the drawing failed.
  const std::string script = "pdftoppm -r 150 -png -singlefile \"$0\" \"$0\" && " + reader + " \"$0.png\"";
  return test::RunOnPdf(pdf, {"sh", "-c", script, "{}"}).output;
}

// Six symbols, four angles and two ways of drawing make 48 documents, each in an engine of its
// own, so that no barcode is left on the page for a later reader to find.
TEST(BarcodeTest, SymbolsDecodeAtEveryQuarterTurn) {
  struct Case {
    BarcodeSettings settings;
    const char* reader;
  };
  const Case cases[] = {
      {{.symbology = S::kQrCode, .code = "Page {%pc} of {%pt}", .symbol_size = 150}, "zbarimg -q --raw"},
      {{.symbology = S::kCode128, .code = "Code-128 text", .code_width = 220, .code_height = 60}, "zbarimg -q --raw"},
      {{.symbology = S::kEan13, .code = "4006381333931", .code_width = 200, .code_height = 80}, "zbarimg -q --raw"},
      {{.symbology = S::kCode39, .code = "CODE39", .code_width = 220, .code_height = 60}, "zbarimg -q --raw"},
      {{.symbology = S::kDataMatrix, .code = "Data Matrix", .module_size = 6}, "dmtxread"},
      {{.symbology = S::kPdf417, .code = "PDF417 symbol", .module_size = 2}, "ZXingReader"},
  };
  // The QR Code's text holds placeholders, which these facts turn into "Page 1 of 1"; that is what
  // the reader has to find.
  const DocumentFacts facts{.page = 1, .page_count = 1};
  for (const Case& c : cases) {
    for (const int angle : {0, 90, 180, 270}) {
      for (const bool vectors : {true, false}) {
        SCOPED_TRACE(testing::Message() << c.settings.code.toStdString() << " at " << angle
                                        << (vectors ? " as vectors" : " as a picture"));
        TZaltoPDF engine;
        ASSERT_TRUE(engine.LoadFromString(test::OnePagePdf("", "/MediaBox [0 0 400 400]"), u""));
        ASSERT_EQ(engine.SelectPage(1), 1);
        InsertRequest request{.code = insert_code::kBarcode, .page = 1};
        // The block is a square of 280 about the centre of the 400 x 400 page, so a quarter turn
        // leaves its bounds unchanged and one box serves all four angles. A block that is not
        // square would need its sides swapped at 90 and 270.
        request.geometry.bounds = {60, 60, 340, 340};
        // The block's bottom-left corner before it was turned about its centre, (200, 200).
        const double radians = angle * std::numbers::pi / 180;
        // This is the offset (-140, -140) from the centre, turned anticlockwise: (60, 60) at 0
        // degrees, (340, 60) at 90, (340, 340) at 180 and (60, 340) at 270.
        request.geometry.bottom_left = {200 - 140 * std::cos(radians) + 140 * std::sin(radians),
                                        200 - 140 * std::sin(radians) - 140 * std::cos(radians)};
        request.geometry.width = request.geometry.height = 280;
        request.geometry.angle = angle;
        request.barcode = c.settings;
        request.barcode.as_vectors = vectors;
        // The settings keep the code with its placeholders, while the request's text carries the
        // data to encode, already replaced.
        request.text = ReplaceTags(c.settings.code, facts);
        AppearanceSettings look;
        look.fill = FillMode::kBorderAndFill;
        const InsertOutcome outcome = CreateBarcode(engine, request, look);
        ASSERT_TRUE(outcome.written) << outcome.message.toStdString();
        const std::string pdf = engine.SaveToString();
        EXPECT_TRUE(test::IsSoundPdf(pdf));
        // A substring is enough, because readers may print a line break or other fields around the
        // decoded text.
        EXPECT_THAT(Decoded(pdf, c.reader), testing::HasSubstr(request.text.toStdString()));
      }
    }
  }
}

TEST(BarcodeTest, ReadableDigitsTakeTheChosenFontAndTheirRoomBelowTheBars) {
  const BarcodeSettings ean{.symbology = S::kEan13, .style = 2, .code_width = 200, .code_height = 80};
  const QString data = "4006381333931";
  AppearanceSettings helvetica, courier;
  courier.font_name = "Courier";
  const std::optional<BarcodePicture> plain = DrawBarcodePreview(ean, data, helvetica, 96);
  const std::optional<BarcodePicture> typed = DrawBarcodePreview(ean, data, courier, 96);
  // Both previews must exist before they are dereferenced below.
  ASSERT_TRUE(plain && typed);
  EXPECT_NE(plain->picture, typed->picture) << "the preview shows the digits in the chosen font";
  // The digits hang below the bars, none above them.
  EXPECT_GT(plain->margins.bottom, 5);
  EXPECT_EQ(plain->margins.top, 0);

  // Inserted as vectors, the digits are written in the document's font that the palette chose.
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(test::OnePagePdf("", "/MediaBox [0 0 400 400]"), u""));
  ASSERT_EQ(engine.SelectPage(1), 1);
  // The name sufficed for the preview, but the id comes from the engine, so it can be set only
  // once the document is loaded.
  courier.font_id = engine.AddStandardFont(0);
  engine.AddStandardFont(4);  // Selected last, as another font of the document would be.
  InsertRequest request{.code = insert_code::kBarcode, .page = 1, .text = data, .barcode = ean};
  request.barcode.as_vectors = true;
  // The margins come from the preview drawn in the same font, so the room kept for the digits
  // matches the digits that are written.
  request.barcode_margins = typed->margins;
  request.geometry.bounds = {60, 200, 300, 300};
  ASSERT_TRUE(CreateBarcode(engine, request, courier).written);
  const std::string pdf = engine.SaveToString();
  EXPECT_THAT(test::OutputOnPdf(pdf, {"pdffonts", "{}"}), testing::HasSubstr("Courier"));
  // The bars start at the block's top.
  const test::Picture page = test::PopplerPicture(pdf);
  // Counts the pixels of one row, within the block's columns, that differ clearly from white; the
  // tolerance of 60 leaves out faint smoothing at the edges.
  const auto ink_in_row = [&](int y) {
    int found = 0;
    for (int x = 60; x < 300; ++x) found += !page.At(x, y).Near(test::kWhite, 60);
    return found;
  };
  // Page y runs up and picture rows run down, at one pixel a point. The block's top is at y 300,
  // so row 102 lies just inside it and must cross bars, while row 97 lies just above it and must
  // be blank.
  EXPECT_GT(ink_in_row(400 - 298), 10);
  EXPECT_EQ(ink_in_row(400 - 303), 0);
}

// The check digit should be 1, not 2. The page starts out empty, so no ink at the end shows that
// the refusal came before anything was drawn.
TEST(BarcodeTest, DataThatTheSymbologyCannotEncodeWritesNothing) {
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(test::OnePagePdf(""), u""));
  ASSERT_EQ(engine.SelectPage(1), 1);
  InsertRequest request{.code = insert_code::kBarcode, .page = 1, .text = "4006381333932"};
  request.geometry.bounds = {20, 20, 180, 120};
  request.barcode = {.symbology = S::kEan13, .as_vectors = true};
  const InsertOutcome outcome = CreateBarcode(engine, request, {});
  EXPECT_FALSE(outcome.written);
  EXPECT_FALSE(outcome.message.isEmpty());
  EXPECT_EQ(test::PopplerPicture(engine.SaveToString()).Ink(), 0);
}

TEST(BarcodeTemplateTest, ASavedTemplateLoadsBackToTheSameBarcode) {
  const BarcodeSettings qr{.symbology = S::kQrCode, .code = "Page {%pc}", .encoding = 4, .symbol_size = 90};
  const BarcodeSettings mail{.symbology = S::kIntelligentMail, .code = "01234567094987654321", .bar_width = 3};
  const BarcodeSettings matrix{.symbology = S::kDataMatrix, .code = "DM", .matrix_size = 7, .quiet_zone = 2};
  const BarcodeSettings pdf417{.symbology = S::kPdf417, .fixed_columns = 4, .fixed_rows = 9, .error_level = 3};
  // Each of the four sets fields that others leave at their defaults, so a field that is lost or
  // read out of order shows up in one of them.
  for (const BarcodeSettings& settings : {qr, mail, matrix, pdf417}) {
    // Lengths are converted on saving and back on loading, hence the small tolerance for them,
    // while counts and levels must match exactly.
    for (const Unit unit : {Unit::kPoints, Unit::kMillimetres}) {
      const std::optional<BarcodeSettings> loaded = LoadBarcodeTemplate(SaveBarcodeTemplate(settings, unit), unit);
      ASSERT_TRUE(loaded);
      EXPECT_EQ(loaded->code, settings.code) << "with its placeholders";
      EXPECT_EQ(loaded->symbology, settings.symbology);
      EXPECT_NEAR(loaded->symbol_size, settings.symbol_size, 1e-9) << "the QR Code's size takes effect";
      EXPECT_NEAR(loaded->bar_width, settings.bar_width, 1e-9) << "as does the Intelligent Mail bar width";
      EXPECT_EQ(loaded->matrix_size, settings.matrix_size);
      EXPECT_EQ(loaded->quiet_zone, settings.quiet_zone);
      EXPECT_EQ(loaded->encoding, settings.encoding);
      EXPECT_EQ(loaded->error_level, settings.error_level);
      EXPECT_EQ(loaded->fixed_rows, settings.fixed_rows);
    }
  }
  // Saved in millimetres and read in points, the numbers stay: they then mean points.
  const std::optional<BarcodeSettings> as_points =
      LoadBarcodeTemplate(SaveBarcodeTemplate({.module_size = 25.4 / 72 * 10}, Unit::kMillimetres), Unit::kPoints);
  ASSERT_TRUE(as_points);
  // The module size of about 3.5278 points is saved as about 1.2445 millimetres. Reading in points
  // skips the conversion back, so 1.2445 is what remains.
  EXPECT_NEAR(as_points->module_size, 25.4 / 72 * 10 * 25.4 / 72, 1e-9);
}

TEST(BarcodeTemplateTest, ATruncatedOrDamagedTemplateIsRefused) {
  const std::string saved =
      SaveBarcodeTemplate({.symbology = S::kEan13, .code = "4006381333931", .style = 2}, Unit::kPoints);
  // Tries each proper prefix, from the empty one to the one that lacks just the last byte, so a
  // cut inside any field has to be noticed.
  for (std::size_t size = 0; size < saved.size(); ++size)
    EXPECT_FALSE(LoadBarcodeTemplate(std::string_view(saved).substr(0, size), Unit::kPoints)) << size;
  std::string bad_style = SaveBarcodeTemplate({.symbology = S::kCode39, .style = 0}, Unit::kPoints);
  // The style follows the version, the build, the symbology and the code text.
  const std::string good = bad_style;
  // Counted from the end, because the code text before the style varies in length. The style and
  // what follows it take 88 bytes, so a field added or resized there changes this sum.
  const std::size_t style_at = good.size() - (4 + 4 + 8 + 8 + 4 + 8 * 5 + 4 + 4 * 4);
  bad_style[style_at] = 7;
  EXPECT_FALSE(LoadBarcodeTemplate(bad_style, Unit::kPoints));
  // The untouched copy still loads, which pins the refusal above on the one changed byte.
  EXPECT_TRUE(LoadBarcodeTemplate(good, Unit::kPoints));
}

}  // namespace
}  // namespace veldomark::app
