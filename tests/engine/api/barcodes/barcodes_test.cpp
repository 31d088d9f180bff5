/*
 * Draws barcodes through TZaltoPDF, turns the page into a picture with pdftoppm and gives it to
 * outside readers, so that a symbol passes by what it decodes to and not by its bars. Scan is that
 * path; each read-back test feeds it a table of texts and drawing options. Where no reader is
 * used, the postal codes are compared bar by bar with fixed strings, and refused data is judged by
 * return values, error codes and a page without ink. The last test looks at colours, position and
 * the graphics state that drawing leaves behind.
 */
#include <gmock/gmock.h>

#include "engine/api/zalto_pdf.h"
#include "engine/content/barcodes/data_matrix.h"
#include "engine/content/barcodes/intelligent_mail.h"
#include "engine/content/barcodes/linear_codes.h"
#include "engine/content/barcodes/qr_code.h"
#include "platform/system/unicode.h"
#include "tests/support/judges.h"
#include "tests/support/temp_dir.h"

namespace veldomark {
namespace {

// The values count up from 1 to 5 and are passed to DrawBarcode as they are, so their order
// matters. RefusedDataDrawsNothing uses 6, one past the last, as an unknown kind.
enum { kCode39 = 1, kEAN13, kCode128, kPostnet, kInterleaved };

// Appends whole copies until the text is long enough and then cuts it, so the last copy may be
// partial: Repeated("QR 27", 7) is "QR 27QR". The text must not be empty, or the loop would not
// end.
std::string Repeated(std::string_view text, size_t length) {
  std::string result;
  while (result.size() < length) result += text;
  return result.substr(0, length);
}

// Both ends are included, so the defaults give 95 characters. The last one must lie below the
// largest char, or the loop condition would hold for ever.
std::string PrintableAscii(char first = ' ', char last = '~') {
  std::string text;
  for (char c = first; c <= last; ++c) text += c;
  return text;
}

/// What a reader finds on a page on which `draw` has drawn.
std::string Scan(const std::function<int(TZaltoPDF&)>& draw, std::vector<std::string> reader, double side = 240) {
  TZaltoPDF pdf;
  pdf.SetPageDimensions(side, side);
  // Puts the origin at the top left, so the symbol hangs down from the point that is passed to the
  // drawing call.
  pdf.SetOrigin(1);
  EXPECT_EQ(draw(pdf), 1);
  // Has to live until the reader has run, since the picture lies in this directory.
  const test::TempDir dir;
  // 288 dpi is four pixels to a point, so a QR module one point wide becomes 4 pixels and a Data
  // Matrix module of 1.5 points becomes 6. The picture's path goes last, after the reader's own
  // options.
  reader.push_back(
      dir.Write("page.png", test::OutputOnPdf(pdf.SaveToString(), {"pdftoppm", "-r", "288", "-gray", "-png", "{}"})));
  return test::OutputOf(reader);
}

TEST(Barcodes, LinearSymbolsReadBack) {
  struct Case {
    std::string text;
    int barcode, options;
    std::string read;
  };
  // A closing "/RC", "/RU" or "/RA" is an instruction and not data, so it is absent from what is
  // read, while the slash inside the Code 39 text stays. Interleaved option 1 adds a check digit:
  // 5*3 + 4 + 3*3 + 2 + 1*3 = 33, so 7 follows, which also makes the count of digits even.
  const Case kCases[] = {
      {"0123456789abcdefghijk", kCode39, 0, "0123456789ABCDEFGHIJK"},
      {"LMNOPQRSTUVWXYZ-. $/+%/RC", kCode39, 10, "LMNOPQRSTUVWXYZ-. $/+%"},
      {"4006381333931/RU", kEAN13, 3, "4006381333931"},
      {"9780201379624/RA", kEAN13, 1, "9780201379624"},
      {"0036000291452", kEAN13, 4, "0036000291452"},
      {PrintableAscii(' ', 'O'), kCode128, 0, PrintableAscii(' ', 'O')},
      {PrintableAscii('P', '~'), kCode128, 0, PrintableAscii('P', '~')},
      {"[FNC1]95969798990AB12345", kCode128, 0, "95969798990AB12345"},
      {"01234-56789", kInterleaved, 2, "0123456789"},
      {"12345", kInterleaved, 1, "123457"},
  };
  for (const Case& c : kCases) {
    const auto draw = [&](TZaltoPDF& pdf) {
      return pdf.DrawBarcode(60, 60, 380, 380, Latin1ToWide(c.text), c.barcode, c.options, true);
    };
    // With --raw, zbarimg ends every symbol with a line end, so the comparison also fails if it
    // finds a second symbol.
    EXPECT_EQ(Scan(draw, {"zbarimg", "-q", "--raw", "--nodbus"}, 500), c.read + "\n");
  }
}

TEST(Barcodes, QRCodesReadBack) {
  // Text, expected version and quarter turns. 7089 digits are the most that a QR code holds;
  // RefusedDataDrawsNothing tries 7090.
  const std::tuple<std::string, int, int> kCases[] = {
      {"01234567", 1, 0},
      {"HELLO WORLD $%*+-./:", 1, 1},
      {Repeated("Hello, ", 150), 7, 2},
      {Repeated("QR 27", 2100), 27, 3},
      {Repeated("0123456789", 7089), 40, 0},
  };
  for (const auto& [text, version, turns] : kCases) {
    const std::u16string wide = Utf8ToWide(text);
    const int modules = EncodeQRCode(wide, QREncoding::kAutomatic)->Rows();
    // Version 1 has 21 modules a side and each further version four more, so version 40 has 177,
    // which still fits the 240 point page at one point a module.
    EXPECT_EQ(modules, 17 + 4 * version);
    const auto draw = [&, turns = turns](TZaltoPDF& pdf) {
      return pdf.DrawQRCode(20, 20, modules, wide, 0, turns, false);
    };
    EXPECT_EQ(Scan(draw, {"zbarimg", "-q", "--raw", "--nodbus"}), text + "\n");
  }
  // Binary output writes the payload's bytes without a line end and without guessing at a
  // character set, so the UTF-8 text is compared as it stands.
  const auto unicode = [](TZaltoPDF& pdf) { return pdf.DrawQRCode(20, 20, 100, u"Привет", 5, 0, false); };
  EXPECT_EQ(Scan(unicode, {"zbarimg", "-q", "--raw", "--nodbus", "--oneshot", "-Sbinary"}), "Привет");
}

TEST(Barcodes, DataMatrixSymbolsReadBack) {
  const std::tuple<std::string, int, int> kCases[] = {
      {"123456", 0, 0},
      {"abcdefghij", 0, 201},
      {"ABCDEFGHIJKL", 0, 2},
      {"ABCDEFGHIJKLMNOP", 7, 3},
      {"caf\xE9", 10, 0},
      {"short", 15, 0},
      {Repeated("Four regions, ", 200), 0, 0},
      {Repeated("a1B22", 1500), 0, 0},
  };
  for (const auto& [text, size, options] : kCases) {
    const auto draw = [&, text = text, size = size, options = options](TZaltoPDF& pdf) {
      return pdf.DrawDataMatrixSymbol(10, 10, 1.5, AnsiToWide(text), 1, size, options, true);
    };
    // dmtxread stops after one symbol, or after 60000 milliseconds, and adds no line end.
    EXPECT_EQ(Scan(draw, {"dmtxread", "-N1", "-m", "60000"}), text);
  }
  // No Data Matrix symbol is 34 columns wide, so the two extra columns lie outside the symbol's
  // own 32.
  EXPECT_EQ(EncodeDataMatrix("abcdefghij")->Cols(), 32 + 2);
  // 53 capitals are 17 groups of three and two over. C40 packs characters by threes, so the rest
  // at the end is the hard part of fitting them into a fixed size.
  EXPECT_TRUE(EncodeDataMatrix("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZA", 14));
}

TEST(Barcodes, PDF417SymbolsReadBack) {
  // The runs stress the compaction modes: numeric mode takes 44 digits at a time, so 100 split
  // into 44, 44 and 12, and byte mode takes six bytes at a time, so 13 leave one over. Level 8
  // alone spends 512 codewords on error correction.
  const std::tuple<std::string, int, int> kCases[] = {
      {PrintableAscii() + " mixed Case aBC D;<>1", 0, -1},
      {"id" + Repeated("0123456789", 100) + "end", 3, 4},
      {Repeated("\xE9\xE8\xE0\x01\xFC", 13) + "word \xE7 and text", 2, 0},
      {Repeated("Every codeword. ", 600), 0, 8},
  };
  for (const auto& [text, columns, level] : kCases) {
    const auto draw = [&, text = text, columns = columns, level = level](TZaltoPDF& pdf) {
      return pdf.DrawPDF417SymbolEx(20, 20, AnsiToWide(text), 0, columns, 0, level, 1, 3, false);
    };
    EXPECT_EQ(Scan(draw, {"ZXingReader", "-bytes", "-format", "PDF417"}, 400), text);
  }
  TZaltoPDF pdf;
  // Start, stop and the two row indicators take 69 modules and each data column 17; at 2 points a
  // module that is 206.
  EXPECT_EQ(pdf.GetPDF417SymbolWidth(u"abc", 0, 2, 10, -1, 2, 3), 2 * (17 * 2 + 69));
  // Turned on its side, the width is the height of 10 rows, each 3 modules of 2 points: 60.
  EXPECT_EQ(pdf.GetPDF417SymbolWidth(u"abc", 1, 2, 10, -1, 2, 3), 2 * 3 * 10);
}

TEST(Barcodes, PostalCodesMatchTheirStandardsExamples) {
  // The routing code may have 0, 5, 9 or 11 digits, and there is one case for each length.
  const std::pair<std::u16string, std::string_view> kCases[] = {
      {u"", "ATTFATTDTTADTAATTDTDTATTDAFDDFADFDFTFFFFFTATFAAAATDFFTDAADFTFDTDT"},
      {u"01234", "DTTAFADDTTFTDTFTFDTDDADADAFADFATDDFTAAAFDTTADFAAATDFDTDFADDDTDFFT"},
      {u"012345678", "ADFTTAFDTTTTFATTADTAAATFTFTATDAAAFDDADATATDTDTTDFDTDATADADTDFFTFA"},
      {u"01234567891", "AADTFFDFTDADTAADAATFDTDDAAADDTDTTDAFADADDDTFFFDDTTTADFAAADFTDAADA"},
  };
  for (const auto& [routing, bars] : kCases) EXPECT_EQ(EncodeIntelligentMail(u"01234567094987654321" + routing), bars);

  // POSTNET: a frame bar, five bars for each digit and for the check digit that brings the sum to a multiple of ten
  // (5, 5 and 4 here), a frame bar; 32, 52 and 62 bars in all.
  const std::pair<std::u16string_view, std::string_view> kPostnet[] = {
      {u"12345", "|...||..|.|..||..|..|.|.|..|.|.|"},
      {u"12345-6789", "|...||..|.|..||..|..|.|.|..||..|...||..|.|.|...|.|.|"},
      {u"12345-6789-01", "|...||..|.|..||..|..|.|.|..||..|...||..|.|.|..||......||.|..||"},
  };
  for (const auto& [text, expected] : kPostnet) {
    // kNever concerns this step alone: the check digit still shows in the bars expected below.
    const auto data = PrepareBarcodeData(Symbology::kPostnet, text, CheckDigit::kNever);
    ASSERT_TRUE(std::holds_alternative<std::string>(data));
    const LinearSymbol symbol = EncodeLinearSymbol(Symbology::kPostnet, std::get<std::string>(data));
    std::string marks;
    // Here filled tells the tall bars from the short ones; the digit 1 comes out as "...||".
    for (const TBarcodeBar& bar : symbol.bars) marks += bar.filled ? '|' : '.';
    EXPECT_EQ(marks, expected);
    EXPECT_EQ(symbol.total_width, std::ssize(expected));
  }
}

TEST(Barcodes, RefusedDataDrawsNothing) {
  TZaltoPDF pdf;
  const std::tuple<std::u16string_view, int, int, int> kCases[] = {
      {u"A", kCode39, 11, 301},
      {u"A", 6, 0, 301},
      {u"A#B", kCode39, 0, 0},
      {u"400638133393x", kEAN13, 0, 302},
      {u"4006381333932", kEAN13, 0, 303},
      {u"4006381333931", kEAN13, 4, 0},
      {u"Ж", kCode128, 0, 0},
      {u"1234", kPostnet, 0, 0},
      {u"12", kInterleaved, 1, 0},
  };
  // Code 0 is expected right after cases that set 301 or 303, so a refusal without a code must
  // also clear the one before it.
  for (const auto& [text, barcode, options, error] : kCases) {
    EXPECT_EQ(pdf.DrawBarcode(10, 100, 100, 50, text, barcode, options, true), 0);
    EXPECT_EQ(pdf.LastErrorCode(), error) << barcode;
  }
  EXPECT_EQ(pdf.DrawBarcode(10, 100, 0, 50, u"A", kCode39, 0, true), 0);
  EXPECT_EQ(pdf.DrawDataMatrixSymbol(10, 100, 2, u"abcd", 1, 1, 0, true), 0);
  EXPECT_EQ(pdf.DrawDataMatrixSymbol(10, 100, 2, u"Ж", 1, 0, 0, true), 0);
  EXPECT_EQ(pdf.DrawQRCode(10, 100, 90, std::u16string(7090, u'1'), 0, 0, true), 0);
  EXPECT_EQ(pdf.DrawQRCode(NAN, 100, 90, u"1", 0, 0, true), 0);
  EXPECT_EQ(pdf.DrawPDF417Symbol(10, 100, std::u16string(2000, u'a'), 0, true), 0);
  EXPECT_EQ(pdf.DrawIntelligentMailBarcode(10, 100, 1, 9, 3, 1, u"05234567094987654321", 0, true), 0);
  // All refused calls went to the same document, so one look at its page covers them together.
  EXPECT_EQ(test::PopplerPicture(pdf.SaveToString()).Ink(), 0);
}

TEST(Barcodes, TakeTheirColoursAndPlaceAndLeaveTheStateAlone) {
  TZaltoPDF pdf;
  pdf.SetPageDimensions(300, 300);
  pdf.SetOrigin(1);
  pdf.SetLineColorCMYK(0, 0, 0, 1);
  pdf.SetFillColor(1, 0, 0);
  // 65 bars 2 wide with 64 gaps of 2 make 258 points. Turned by "/RA" the symbol runs from 20 to
  // 278 down the page, the first bar at the bottom.
  ASSERT_EQ(pdf.DrawIntelligentMailBarcode(10, 20, 2, 30, 10, 2, u"01234567094987654321/RA", 0, true), 1);
  ASSERT_EQ(pdf.DrawBarcode(100, 20, 95, 40, u"4006381333931", kEAN13, 2, false), 1);
  ASSERT_EQ(pdf.DrawQRCode(100, 100, 42, u"1", 0, 0, false), 1);
  // Comes out red only if the three barcodes left the fill colour as it was.
  pdf.DrawBox(200, 200, 20, 20, 1);

  const std::string file = pdf.SaveToString();
  EXPECT_TRUE(test::IsSoundPdf(file));
  EXPECT_THAT(test::PdfText(file), testing::ContainsRegex("4 ?006381 ?333931"));
  const test::Picture page = test::PopplerPicture(file);
  EXPECT_TRUE(page.At(25, 20).Near(test::kBlack, 40));  // The last bar.
  // The gap after the last bar, from 22 to 24, shows the fill colour, while the bars take the line
  // colour.
  EXPECT_EQ(page.At(25, 23), test::kRed);
  EXPECT_TRUE(page.At(25, 277).Near(test::kBlack, 40));
  EXPECT_EQ(page.At(45, 100), test::kWhite);
  EXPECT_EQ(page.At(210, 210), test::kRed);
}

}  // namespace
}  // namespace veldomark
