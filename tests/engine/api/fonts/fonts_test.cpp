/*
 * Adds or loads fonts through the PDF API, draws text with them, and judges the outcome by the
 * saved bytes, by outside PDF tools and by the engine's own answers. A table of font kinds drives
 * a parameterized test and lends rows by index to later tests, so the order of its rows matters.
 * The usual path is to get a font selected, write its character codes into the page, save to a
 * string and inspect that string. The later code tests hand-build PDFs whose encodings, maps,
 * widths and font programs disagree, then check which codes a text is given. The fonts named here
 * must be installed, as must the tools the judges run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/api/zalto_pdf.h"
#include "platform/fonts/font_face.h"
#include "platform/fonts/subsetter.h"
#include "platform/system/files.h"
#include "platform/system/numbers.h"
#include "platform/system/text.h"
#include "platform/system/unicode.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/rendering.h"
#include "tests/support/temp_dir.h"

namespace veldomark {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

const std::u16string kTrueTypeFile = u"/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
const std::u16string kOpenTypeFile = u"/usr/share/fonts/opentype/urw-base35/P052-Roman.otf";
// Show writes the same size as a literal 20 in the page content, so the two must change together
// or the expected widths no longer match the drawn ones.
constexpr double kSize = 20;

/// Makes the page show one line in the selected font.
void Show(TZaltoPDF& pdf, std::u16string_view text) {
  // The codes go out as a hex string, so bytes such as parentheses, backslashes or zeros need no
  // escaping. The line starts at x = 50, which WidthByPdftotext subtracts again.
  pdf.SetPageContentFromString("BT /" + WideToUtf8(pdf.FontReference()) + " 20 Tf 50 700 Td <" +
                               BytesToHex(pdf.GetFontCharacterCodesToString(text)) + "> Tj ET");
}

// Widths come in thousandths of the font size: a character of width 500 adds 500 * 20 / 1000 = 10
// points. The loop runs over UTF-16 units, so a character outside the basic plane, such as the 𝔸
// of the Subset row, is asked for as two halves whose widths must add up to that of the one glyph
// drawn.
double MeasuredWidth(TZaltoPDF& pdf, std::u16string_view text) {
  double width = 0;
  for (const char16_t unit : text) width += pdf.CharWidth(unit) * kSize / 1000;
  return width;
}

double WidthByPdftotext(const std::string& file) {
  // The last xMax in the output is the right edge of the last word. Adding 6 skips the characters
  // of xMax=" and the number parse stops at the closing quote. An edge at 80 gives a width of 30,
  // provided the text is one line starting at x = 50.
  const std::string boxes = test::OutputOnPdf(file, {"pdftotext", "-bbox", "{}", "-"});
  return std::stod(boxes.substr(boxes.rfind("xMax=\"") + 6)) - 50;
}

struct FontKind {
  const char* name;
  // Returns the font's ID, or 0 on failure, and leaves the new font selected: the tests ask about
  // it without selecting it first.
  std::function<int(TZaltoPDF&)> add;
  // Must be text that the font can show and that a reader can extract again unchanged, since the
  // test compares the two.
  std::u16string text;
  int type;
  // A regular expression searched for within the tool's output. A space and plus sign bridge the
  // padding between columns, and a dot and star skip a column whose value is not checked.
  const char* pdffonts;  ///< Its type, encoding, and whether it is embedded and a subset.
};

// Later tests pick rows by index: 0, 2, 5, 9 and 14. A row inserted before one of these shifts
// them onto another font, so new rows belong at the end. The index also decides whether a row runs
// with font compression.
const FontKind kKinds[] = {
    {"Standard", [](auto& pdf) { return pdf.AddStandardFont(9); }, u"Œuvre été • 5€", 2, "Type 1 +WinAnsi +no +no"},
    {"Referenced", [](auto& pdf) { return pdf.AddTrueTypeFont(u"Arial [Bold]", 0); }, u"déjà vu", 3,
     "Arial,Bold +TrueType +WinAnsi +no +no"},
    {"Embedded", [](auto& pdf) { return pdf.AddTrueTypeFont(u"Times New Roman", 1); }, u"déjà vu", 4,
     "TrueType +WinAnsi +yes +no"},
    {"EmbeddedCFF", [](auto& pdf) { return pdf.AddTrueTypeFont(u"P052", 1); }, u"déjà vu", 6,
     "Type 1C +WinAnsi +yes +no"},
    {"FromFile", [](auto& pdf) { return pdf.AddTrueTypeFontFromFileEx(kTrueTypeFile, 1); }, u"“ça”", 4,
     "TrueType +WinAnsi +yes"},
    {"OpenType", [](auto& pdf) { return pdf.AddOpenTypeFontFromFile(kOpenTypeFile, 0); }, u"é Жук", 9,
     "CID Type 0C +Identity-H +yes +no"},
    {"Type1", [](auto& pdf) { return pdf.AddType1Font(u"/usr/share/fonts/X11/Type1/C059-Italic.pfb"); }, u"déjà vu", 6,
     "Type 1 +WinAnsi +yes"},
    {"Type1Plain", [](auto& pdf) { return pdf.AddType1Font(u"/usr/share/fonts/type1/urw-base35/C059-Bold.t1"); },
     u"déjà", 6, "Type 1 +WinAnsi +yes"},
    {"Type3", [](auto& pdf) { return pdf.AddSubsettedFont(u"DejaVu Sans", 17, u"Жук é Жук"); }, u"é Жук", 7,
     "Type 3 +Custom +yes"},
    {"Subset", [](auto& pdf) { return pdf.AddTrueTypeSubsettedFont(u"DejaVu Sans", u"é", 5); }, u"é Жук 𝔸", 10,
     "CID TrueType +Identity-H +yes +yes"},
    {"SubsetCFF", [](auto& pdf) { return pdf.AddTrueTypeSubsettedFontFromFile(kOpenTypeFile, u"", 0); }, u"é Жук", 9,
     "CID Type 0C .* yes +yes"},
    {"SubsetCJK", [](auto& pdf) { return pdf.AddTrueTypeSubsettedFont(u"Noto Sans CJK JP", u"", 0); }, u"a日本語한", 9,
     "CID Type 0C .* yes +yes"},
    {"Unicode", [](auto& pdf) { return pdf.AddUnicodeFont(u"Liberation Serif", 0, 0); }, u"é Жук", 12,
     "CID TrueType +Identity-H +yes +yes"},
    {"UnicodeWhole", [](auto& pdf) { return pdf.AddUnicodeFontFromFile(kTrueTypeFile, 3, 1); }, u"é Жук", 12,
     "CID TrueType +Identity-H +yes +no"},
    {"Japanese", [](auto& pdf) { return pdf.AddCJKFont(1); }, u"a日本語", 11,
     "HeiseiKakuGo-W5 +CID Type 0 +UniJIS-UCS2-HW-H +no"},
    {"Korean", [](auto& pdf) { return pdf.AddCJKFont(6); }, u"a한국어", 11,
     "HYGoThic-Medium,Bold +CID Type 0 +UniKS-UCS2-H +no"},
};

// The parameter is a row number of kKinds rather than the row itself, because the test also uses
// the number's parity.
class EachKindOfFont : public testing::TestWithParam<int> {};

// Codes and widths are noted while the font is fresh, then compared with what other readers find
// in the saved file, and at last with what the engine answers once that file is loaded back. A
// font that works only until it is saved fails here.
TEST_P(EachKindOfFont, ShowsItsTextToOtherReadersAndAfterLoading) {
  const FontKind& kind = kKinds[GetParam()];
  TZaltoPDF pdf;
  // Even rows run with 0 and odd rows with 1, so both settings are met across the table without
  // doubling the number of tests.
  pdf.CompressFonts(GetParam() % 2);
  ASSERT_NE(kind.add(pdf), 0);
  EXPECT_EQ(pdf.FontType(), kind.type);
  Show(pdf, kind.text);
  // Width and codes have to be taken before the save, which clears the selected font.
  const double width = MeasuredWidth(pdf, kind.text);
  const std::string codes = pdf.GetFontCharacterCodesToString(kind.text);
  test::UseExternalRenderer(pdf);
  // Drawn by the engine from the document in memory, before a saved form of it exists.
  const test::Picture unsaved = test::EnginePicture(pdf);
  const std::string file = pdf.SaveToString();

  EXPECT_TRUE(test::IsSoundPdf(file));
  EXPECT_THAT(test::OutputOnPdf(file, {"pdffonts", "{}"}), ContainsRegex(kind.pdffonts));
  EXPECT_EQ(test::PdfText(file), WideToUtf8(kind.text));
  EXPECT_NEAR(WidthByPdftotext(file), width, 0.01);
  const test::Picture picture = test::PopplerPicture(file);
  // Asks for visible marks in both pictures, since two blank pages would otherwise agree with each
  // other.
  EXPECT_GT(picture.Ink(), 100);
  EXPECT_GT(unsaved.Ink(), 100);
  if (pdf.GetFontIsEmbedded()) {
    EXPECT_LT(test::InkDifference(picture, unsaved), 0.05);
    EXPECT_LT(test::InkDifference(picture, test::MutoolPicture(file)), 0.05);
  }

  // The file replaces the document in the same object. Its fonts are listed by FindFonts, and
  // exactly one is expected even for composite kinds, whose descendant font is a dictionary of its
  // own but does not count. Positions given to GetFontID start at 1.
  ASSERT_EQ(pdf.LoadFromString(file, u""), 1);
  pdf.FindFonts();
  ASSERT_EQ(pdf.FontCount(), 1);
  pdf.SelectFont(pdf.GetFontID(1));
  // Compared exactly, without a tolerance: text added after loading must get the same codes, and
  // take the same room, as text written before the save.
  EXPECT_EQ(pdf.GetFontCharacterCodesToString(kind.text), codes);
  EXPECT_EQ(MeasuredWidth(pdf, kind.text), width);
}

// The range excludes its end, which gives one test per row. Each row's name becomes part of the
// test's name, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Fonts, EachKindOfFont, testing::Range<int>(0, std::size(kKinds)),
                         [](const auto& info) { return kKinds[info.param].name; });

// The subset starts with no characters at all and grows in two ways: through an explicit update,
// and by being asked for the codes of text it does not hold yet.
TEST(Fonts, ASubsetKeepsGrowingAfterASave) {
  TZaltoPDF pdf;
  const int id = pdf.AddTrueTypeSubsettedFont(u"Liberation Serif", u"", 5);
  Show(pdf, u"zw");
  const test::Picture before = test::PopplerPicture(pdf.SaveToString());
  // The save cleared the selection, so the font has to be selected again by its ID before it can
  // be measured or updated.
  pdf.SelectFont(id);
  const int size = pdf.FontSize();
  EXPECT_EQ(pdf.UpdateTrueTypeSubsettedFont(u"abcЖ"), 1);
  EXPECT_GT(pdf.FontSize(), size);
  // The page content was not rewritten after the update, so it still holds the codes given for
  // "zw". An identical picture means those codes kept their glyphs while the program behind them
  // grew.
  EXPECT_EQ(test::PopplerPicture(pdf.SaveToString()), before) << "the old codes must keep their glyphs";

  pdf.SelectFont(id);
  // The update brought Ж but neither у nor к, so fetching the codes in Show has to add these two.
  Show(pdf, u"Жук");
  // The reference is the same face embedded whole, as in the UnicodeWhole row, drawn in a separate
  // document. The pictures must match exactly, so a wrong or missing glyph in the grown subset
  // shows.
  TZaltoPDF whole;
  whole.AddUnicodeFont(u"Liberation Serif", 0, 1);
  Show(whole, u"Жук");
  EXPECT_EQ(test::PopplerPicture(pdf.SaveToString()), test::PopplerPicture(whole.SaveToString()));
}

TEST(Fonts, WhatIsNoFontAddsNothing) {
  TZaltoPDF pdf;
  // Counted before the failing calls, so that objects left behind by a half-finished attempt are
  // noticed even when the call itself returns 0.
  const int objects = pdf.GetObjectCount();
  const test::TempDir folder;
  // The first path exists but holds no font, and the second does not exist. Both kinds of failure
  // must end in the same 0.
  for (const auto& file : {PathToWide(folder.Write("a.ttf", "no font")), PathToWide(folder / "missing")}) {
    // One sum covers five loaders: an ID returned by one of them makes it differ from 0, though
    // the message will not say which one it was.
    EXPECT_EQ(pdf.AddTrueTypeFontFromFile(file) + pdf.AddOpenTypeFontFromFile(file, 0) + pdf.AddType1Font(file) +
                  pdf.AddTrueTypeSubsettedFontFromFile(file, u"a", 0) + pdf.AddUnicodeFontFromFile(file, 0, 0),
              0);
  }
  // Here the inputs are of the wrong kind rather than broken: a TrueType file given to the Type 1
  // loader, a name that is not installed, and numbers beyond the lists. The standard fonts are
  // numbered from 0, so 14 is one past the last of the fourteen.
  EXPECT_EQ(pdf.AddType1Font(kTrueTypeFile) + pdf.AddTrueTypeFont(u"No Such Font", 1) + pdf.AddStandardFont(14) +
                pdf.AddCJKFont(9),
            0);
  EXPECT_EQ(pdf.FontCount(), 0);
  EXPECT_EQ(pdf.GetObjectCount(), objects);
}

// Patches a font in memory so that its embedding permission reads as restricted, and expects a
// refusal both for the whole font and for a subset of it.
TEST(Fonts, ALicenceThatForbidsEmbeddingIsRespected) {
  std::string font = *ReadFile(WideToPath(kTrueTypeFile));
  // Finds the OS/2 entry in the table directory. An entry holds a four-byte tag, a four-byte
  // checksum, then the table's offset, high byte first, at bytes 8 to 11.
  const size_t entry = font.find("OS/2");
  // Takes the low two bytes of the offset: 01 and 78 in hex give 0x178, or 376. That is enough
  // while the table begins within the first 64 KB. The casts matter because a plain char may be
  // signed, and a byte of 0x80 or more would then turn negative and spoil the result.
  const size_t table = static_cast<uint8_t>(font[entry + 10]) << 8 | static_cast<uint8_t>(font[entry + 11]);
  // The embedding permissions are a two-byte field at offset 8 of the table, high byte first, so
  // byte 9 is the low one. The value 2 there marks restricted licence embedding.
  font[table + 9] = 2;
  TZaltoPDF pdf;
  EXPECT_EQ(pdf.AddTrueTypeFontFromString(font), 0);
  EXPECT_EQ(pdf.AddTrueTypeSubsettedFontFromString(font, u"a", 0), 0);
}

TEST(Fonts, PropertiesCanBeReadAndChanged) {
  TZaltoPDF pdf;
  const int id = pdf.AddTrueTypeFontFromFile(kTrueTypeFile);
  EXPECT_EQ(WideToUtf8(pdf.FontName() + u"/" + pdf.FontFamily()), "DejaVuSerif/DejaVu Serif");
  EXPECT_EQ(pdf.GetFontFlags(2), 1);
  pdf.SetFontFlags(1, 0, 0, 0, 0, 0, 0, 1);
  // Two flags in one number: flag 2 counts tens and flag 8 counts ones, so 1 means that flag 2 is
  // now off and flag 8 on. Had flag 2 stayed set, the result would be 10 or 11.
  EXPECT_EQ(pdf.GetFontFlags(2) * 10 + pdf.GetFontFlags(8), 1);
  const test::TempDir folder;
  EXPECT_EQ(pdf.SaveFontToFile(PathToWide(folder / "out.ttf")), 1);
  // The program must come back byte for byte as it was read, not rebuilt.
  EXPECT_TRUE(ReadFile(folder / "out.ttf") == ReadFile(WideToPath(kTrueTypeFile)));

  EXPECT_EQ(pdf.SetFontEncoding(3), 0);
  EXPECT_EQ(pdf.SetFontEncoding(1), 1);
  // Shows three outcomes under the new encoding: é has a code of its own, 8E; the no-break space
  // is written as a plain space; and Ж, which the encoding lacks, becomes a question mark rather
  // than vanishing.
  EXPECT_EQ(pdf.GetFontCharacterCodesToString(u"é\u00A0Ж"), "\x8E ?");

  pdf.NewDocument();
  // An ID belongs to the document in which the font was added, so it selects nothing in a new one.
  EXPECT_EQ(pdf.SelectFont(id), 0);
  // The rows are a standard font, a TrueType subset and a Japanese font, which differ in how a PDF
  // stores their widths. Adding a font selects it, so SetCharWidth and Show act on the one just
  // added.
  for (const auto& add : {kKinds[0].add, kKinds[9].add, kKinds[14].add}) {
    add(pdf);
    pdf.SetCharWidth('a', 1500);
    Show(pdf, u"a");
    // A width of 1500 thousandths at size 20 is 30 points, which an outside reader must measure as
    // well.
    EXPECT_NEAR(WidthByPdftotext(pdf.SaveToString()), 1.5 * kSize, 0.01);
  }
  EXPECT_EQ(pdf.SetFontEncoding(2), 0) << "a composite font would lose its CMap";
  pdf.AddStandardFont(12);
  // In this font's encoding β has the code of the letter b, while a plain a goes through as its
  // own code.
  EXPECT_EQ(pdf.GetFontCharacterCodesToString(u"aβ"), "ab");
}

// Font A owns its program, B and C share one, and D has no BaseFont, so its name reads as empty.
// Together they show which names are replaced and which programs may leave the file.
TEST(Fonts, ReplacingTakesWholeNamesAndSparesSharedPrograms) {
  test::PdfBuilder file;
  const auto font = [&file](const std::string& name, const std::string& program) {
    return file.Add("<</Type/Font /Subtype/TrueType /BaseFont/" + name +
                    " /FirstChar 32 /Widths[1] /FontDescriptor <</FontFile2 " + program + ">> >>");
  };
  // The marker words stand in for real font programs. They need only be found, or be missed, in
  // the saved bytes.
  const std::string shared = file.AddStream("", "SHARED");
  file.AddPage("", "/Resources <</Font <</A " + font("Arial,Bold", file.AddStream("", "OWN")) + " /B " +
                       font("ArialMT", shared) + " /C " + font("MT", shared) + " /D " +
                       file.Add("<</Type/Font /Subtype/Type1 /FirstChar 32 /Widths[1]>>") + ">> >>");
  for (const int options : {0, 10}) {
    TZaltoPDF pdf;
    // Loaded anew for each option, because replacing changes the document.
    pdf.LoadFromString(file.Build(), u"");
    EXPECT_EQ(pdf.FindFonts(), 4);
    // The count is of fonts newly listed, so a second search over the same document finds none.
    EXPECT_EQ(pdf.FindFonts(), 0);
    pdf.ReplaceFonts(options);
    std::set<std::string> names;
    for (int i = 1; i <= 4; ++i) names.insert(pdf.SelectFont(pdf.GetFontID(i)) ? WideToUtf8(pdf.FontName()) : "");
    // With 0 the Arial fonts take Helvetica names, the bold one keeping its weight. "MT" stays
    // although it is the tail of "ArialMT", since names are matched whole. With 10 the names are
    // left as they were. A set is compared, so the order of the list plays no part.
    EXPECT_EQ(names, (options == 0 ? std::set<std::string>{"Helvetica-Bold", "Helvetica", "MT", ""}
                                   : std::set<std::string>{"Arial,Bold", "ArialMT", "MT", ""}));
    // Holds for both options: the program that belonged to A alone is gone, while the shared one
    // stays because C still needs it after B gave it up.
    EXPECT_THAT(pdf.SaveToString(), testing::AllOf(HasSubstr("SHARED"), Not(HasSubstr("OWN"))));
  }
}

// A group is known by its name across the documents of one object, but its fonts belong to the
// document in which they were added. Drawing must therefore pass over members from elsewhere,
// including those whose document has been removed.
TEST(Fonts, AGroupDrawsOnlyWithFontsOfTheSelectedDocument) {
  TZaltoPDF pdf;
  const int first = pdf.SelectedDocument();
  const int latin = pdf.AddUnicodeFont(u"Liberation Serif", 0, 0);
  EXPECT_EQ(pdf.AddToUnicodeFontGroup(u"mixed", latin), 1);
  EXPECT_EQ(pdf.AddToUnicodeFontGroup(u"mixed", pdf.AddStandardFont(4)), 0) << "only Unicode fonts join a group";
  const int second = pdf.NewDocument();
  EXPECT_EQ(pdf.DrawFontGroupText(u"mixed", 50, 50, u"Жук"), 0) << "the group has no font of this document";
  EXPECT_EQ(pdf.AddToUnicodeFontGroup(u"mixed", pdf.AddUnicodeFont(u"Noto Sans CJK JP", 0, 0)), 1);
  // Takes away the document that owns the group's first member while the group still exists.
  EXPECT_EQ(pdf.RemoveDocument(first), 1);
  pdf.SelectDocument(second);
  // The Liberation font went with its document, so the Noto font has to draw both the Cyrillic and
  // the Japanese part.
  EXPECT_EQ(pdf.DrawFontGroupText(u"mixed", 50, 50, u"Жук 日本"), 1);
  EXPECT_EQ(test::PdfText(pdf.SaveToString()), "Жук 日本");
  EXPECT_EQ(pdf.DrawFontGroupText(u"none", 50, 50, u"a"), 0);
}

TEST(Fonts, InstalledFamiliesAreListed) {
  TZaltoPDF pdf;
  // With option 0 the names come quoted and separated by commas. The commas on both sides show
  // that the name is a whole entry inside the list.
  EXPECT_THAT(WideToUtf8(pdf.GetInstalledFontsByCodePage(1251, 0)), HasSubstr(",\"Liberation Sans\","));
  // With option 1 each name ends in a line break instead, without quotes.
  EXPECT_THAT(WideToUtf8(pdf.GetInstalledFontsByCharset(4, 1)), HasSubstr("Noto Sans CJK JP\r\n"));
  EXPECT_TRUE(pdf.GetInstalledFontsByCodePage(65001, 0).empty());
}

TEST(Fonts, GettersDescribeTheSelectedFont) {
  TZaltoPDF pdf;
  // With no font selected these getters answer 0 rather than fail.
  EXPECT_EQ(pdf.GetFontObjectNumber() + pdf.GetFontEncoding() + pdf.GetFontMetrics(1) + pdf.GetFontIsSubsetted(), 0);
  // The kind is a row of kKinds. Ascent and descent are in thousandths of the font size, the
  // descent negative because it lies below the baseline.
  struct Case {
    int kind;
    int encoding;
    int subsetted;
    int ascent;
    int descent;
  };
  const Case cases[] = {{0, 2, 0, 683, -217}, {2, 2, 0, 693, -216}, {5, 0, 0, 726, -274}, {9, 0, 1, 760, -240}};
  for (const Case& c : cases) {
    kKinds[c.kind].add(pdf);
    Show(pdf, kKinds[c.kind].text);
    EXPECT_EQ(pdf.GetFontEncoding(), c.encoding) << kKinds[c.kind].name;
    EXPECT_EQ(pdf.GetFontIsSubsetted(), c.subsetted) << kKinds[c.kind].name;
    EXPECT_EQ(pdf.GetFontMetrics(1), c.ascent) << kKinds[c.kind].name;
    EXPECT_EQ(pdf.GetFontMetrics(2), c.descent) << kKinds[c.kind].name;
    // Ties three metrics together: for the first row 683 - (-217) = 900, so metrics 3 and 5 must
    // add up to 900.
    EXPECT_EQ(pdf.GetFontMetrics(5), c.ascent - c.descent - pdf.GetFontMetrics(3)) << kKinds[c.kind].name;
    EXPECT_EQ(pdf.GetFontMetrics(7), 0);
    // Read before the save in the next statement, after which no font is selected and the number
    // would be 0.
    const std::string number = std::to_string(pdf.GetFontObjectNumber());
    // The tool ends each font's line with its object number and generation, so the pattern anchors
    // the number between a space and a final 0.
    EXPECT_THAT(test::OutputOnPdf(pdf.SaveToString(), {"pdffonts", "{}"}), ContainsRegex(" " + number + " +0\n"))
        << kKinds[c.kind].name;
    EXPECT_EQ(pdf.GetFontObjectNumber(), 0) << "saving clears the selected font";
    // A fresh document for each row, so that the tool's listing holds just the font under test.
    pdf.NewDocument();
  }
  pdf.AddStandardFont(0);
  EXPECT_EQ(pdf.SetFontEncoding(4), 1);
  // Setter and getter number the encodings differently: what was set as 4 reads back as 3, so a
  // value read here cannot simply be passed back.
  EXPECT_EQ(pdf.GetFontEncoding(), 3);

  const std::u16string latin = pdf.GetUnicodeCharactersFromEncoding(2);
  EXPECT_EQ(latin.size(), 216u);
  // The characters are ordered by their UTF-16 value, not by their code in the encoding, which is
  // why € may follow the accented letters.
  EXPECT_TRUE(latin.starts_with(u" !\"") && std::ranges::is_sorted(latin));
  const auto has = [&](char16_t unit) { return latin.find(unit) != std::u16string::npos; };
  EXPECT_TRUE(has(u'€') && has(u'Ÿ') && !has(u'ı') && !has(u'\u00A0'));
  EXPECT_EQ(pdf.GetUnicodeCharactersFromEncoding(1), u"");
}

// The trap is the letter A, mapped from the two-byte code 0031. As a single byte, 31 lies outside
// the code space, so the text must keep the full two bytes for A and a single byte for the blank.
TEST(FontCodes, OfAFontWhoseEncodingMixesOneAndTwoByteCodesAreInItsCodeSpace) {
  test::PdfBuilder builder;
  // The code space holds the single byte 20 and the two-byte codes 0000 to 19FF. A reader can tell
  // them apart by the first byte, as 20 is above 19.
  const std::string encoding = builder.AddStream(
      "/Type /CMap /CMapName /Mixed /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>",
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
      "2 begincodespacerange <20> <20> <0000> <19FF> endcodespacerange\n"
      "1 begincidchar <20> 3 endcidchar 1 begincidrange <0000> <19FF> 0 endcidrange\n"
      "endcmap CMapName currentdict /CMap defineresource pop end end");
  // The range sends code 0031 to E031, and the single entry after it gives the same code as A.
  // Looking up A must find 0031 through that entry.
  const std::string to_unicode = builder.AddStream(
      "",
      "begincmap 2 begincodespacerange <20> <20> <0000> <19FF> endcodespacerange\n"
      "1 beginbfrange <0000> <19FF> <E000> endbfrange 2 beginbfchar <20> <0020> <0031> <0041> endbfchar endcmap");
  const std::string font = builder.Add(
      "<< /Type /Font /Subtype /Type0 /BaseFont /Mixed /Encoding " + encoding + " /ToUnicode " + to_unicode +
      " /DescendantFonts [<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Mixed /CIDSystemInfo << /Registry (Adobe) "
      "/Ordering (Identity) /Supplement 0 >> /DW 500 >>] >>");
  builder.AddPage("BT /F1 12 Tf 10 10 Td <0031200031> Tj ET", "/Resources << /Font << /F1 " + font + " >> >>");
  TZaltoPDF pdf;
  ASSERT_EQ(pdf.LoadFromString(builder.Build(), u""), 1);
  // Font resource names belong to a page, so the page is selected before a font is looked up by
  // name.
  pdf.SelectPage(1);
  ASSERT_GT(pdf.SelectPageFont(u"F1"), 0);
  EXPECT_EQ(BytesToHex(pdf.GetFontCharacterCodesToString(u"A A")), "0031200031")
      << "not the one-byte code 31, which the code space does not hold";
}

TEST(FontCodes, ReadBackAsTheirTextAtTheirWidths) {
  // Code 2 names a blank's glyph outside the widths, which give it none; the ToUnicode map reads code 65 as "X".
  test::PdfBuilder builder;
  const std::string to_unicode = builder.AddStream(
      "", "begincmap 1 begincodespacerange <00> <FF> endcodespacerange 1 beginbfchar <41> <0058> endbfchar endcmap");
  std::string widths = "250";
  // One width for the blank and 58 for codes 33 to 90 make the 59 entries that FirstChar 32 and
  // LastChar 90 call for.
  for (int code = '!'; code <= 'Z'; ++code) widths += " 600";
  const std::string font =
      builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FirstChar 32 /LastChar 90 /Widths [" + widths +
                  "] /Encoding << /Differences [2 /space] >> /ToUnicode " + to_unicode + " >>");
  builder.AddPage("BT /F1 12 Tf 10 10 Td <0241> Tj ET", "/Resources << /Font << /F1 " + font + " >> >>");
  TZaltoPDF pdf;
  ASSERT_EQ(pdf.LoadFromString(builder.Build(), u""), 1);
  pdf.SelectPage(1);
  ASSERT_GT(pdf.SelectPageFont(u"F1"), 0);
  // The literal is split because A is a hex digit: written together, \x02A would be read as one
  // escape instead of byte 2 followed by A.
  const std::vector<ShownFontCode> codes = pdf.GetFontShownCodes(
      "\x02"
      "A B");
  ASSERT_EQ(codes.size(), 4u);
  // Code 2 lies below FirstChar and gets width 0. Code 65 takes its text from the map but its
  // width from the array. The blank has the 250 of its own entry, and B, absent from the map,
  // falls back on the encoding.
  const std::pair<std::u16string, double> expected[] = {{u" ", 0}, {u"X", 600}, {u" ", 250}, {u"B", 600}};
  for (std::size_t i = 0; i < codes.size(); ++i) {
    EXPECT_EQ(codes[i].length, 1) << i;
    EXPECT_EQ(codes[i].text, expected[i].first) << i;
    EXPECT_EQ(codes[i].width, expected[i].second) << i;
  }
}

TEST(FontCodes, OfASubsetAreThoseItsToUnicodeMapGives) {
  // The subset's codes are its own; code 74, which the standard encoding implies is "t", has lost its glyph.
  test::PdfBuilder builder;
  const std::string to_unicode = builder.AddStream(
      "", "begincmap 1 begincodespacerange <00> <FF> endcodespacerange 1 beginbfchar <0B> <0074> endbfchar endcmap");
  std::string widths;
  // Codes 11 to 116 all have a width of 500, so the widths cannot reveal that code 116 has lost
  // its glyph. Only the map tells.
  for (int code = 11; code <= 0x74; ++code) widths += " 500";
  const std::string font = builder.Add(
      "<< /Type /Font /Subtype /TrueType /BaseFont /ABCDEF+Subset /FirstChar 11 "
      "/LastChar 116 /Widths [" +
      widths + "] /ToUnicode " + to_unicode + " >>");
  builder.AddPage("BT /F1 12 Tf 10 10 Td <0B> Tj ET", "/Resources << /Font << /F1 " + font + " >> >>");
  TZaltoPDF pdf;
  ASSERT_EQ(pdf.LoadFromString(builder.Build(), u""), 1);
  pdf.SelectPage(1);
  ASSERT_GT(pdf.SelectPageFont(u"F1"), 0);
  EXPECT_EQ(BytesToHex(pdf.GetFontCharacterCodesToString(u"tt")), "0B0B");
}

TEST(FontCodes, AreThoseWhoseGlyphTheEmbeddedProgramDrawsAtItsWidth) {
  // A symbolic subset, as producers write them: its Differences name the glyphs it kept at low codes, while the
  // base encoding still gives "s" and the blank codes of their own, at the missing width; "eacute" has a code but
  // lost its glyph.
  const auto face = FontFace::FromFile(WideToPath(kTrueTypeFile));
  ASSERT_TRUE(face);
  std::set<GlyphIndex> kept;
  for (const char32_t c : U"se -") kept.insert(face->GlyphOfCharacter(c));
  const std::optional<FontSubset> subset = SubsetFont(*face, kept);
  ASSERT_TRUE(subset);
  std::string widths;
  for (const char32_t c : U"se -")
    AppendInteger(widths, static_cast<int>(std::lround(face->Advance(face->GlyphOfCharacter(c))))), widths += ' ';
  test::PdfBuilder builder;
  const std::string program = builder.AddStream("", subset->face->Program());
  const std::string font = builder.Add(
      "<< /Type /Font /Subtype /TrueType /BaseFont /ABCDEF+Serif /FirstChar 1 /LastChar 5 /Widths [" + widths +
      "600] /Encoding << /BaseEncoding /WinAnsiEncoding /Differences [1 /s /e /space /hyphen /eacute] >> "
      "/FontDescriptor << /Flags 4 /MissingWidth 500 /FontFile2 " +
      program + " >> >>");
  builder.AddPage("BT /F1 12 Tf 10 10 Td <0102030405> Tj ET", "/Resources << /Font << /F1 " + font + " >> >>");
  TZaltoPDF pdf;
  ASSERT_EQ(pdf.LoadFromString(builder.Build(), u""), 1);
  pdf.SelectPage(1);
  ASSERT_GT(pdf.SelectPageFont(u"F1"), 0);
  // The codes are those named in the Differences: s is 01, e is 02, the blank 03 and the hyphen
  // 04. The base encoding alone would have given 73, 65, 20 and 2D.
  EXPECT_EQ(BytesToHex(pdf.GetFontCharacterCodesToString(u"se -")), "01020304");
  EXPECT_EQ(pdf.FontHasCharacter(0xE9), 0) << "its code draws .notdef";
  EXPECT_EQ(pdf.FontHasCharacter('s'), 1);
}

/// A composite font over the whole of the test's TrueType program, its codes the program's glyphs, whose ToUnicode
/// map gives each of `mapped` its text.
std::string IdentityFontPdf(const std::vector<std::pair<GlyphIndex, char32_t>>& mapped) {
  test::PdfBuilder builder;
  // An unreadable file would leave an empty program in the PDF, so the caller first asserts that
  // the face loads.
  const std::optional<std::string> program = ReadFile(WideToPath(kTrueTypeFile));
  std::string entries;
  for (const auto& [glyph, character] : mapped) {
    std::u16string text;
    AppendCodePoint(text, character);
    // Codes are two bytes, high byte first: glyph 300 is written as 012C. The text is UTF-16, in
    // which a character beyond the basic plane takes two units.
    entries += "<" + BytesToHex(std::string{static_cast<char>(glyph >> 8), static_cast<char>(glyph & 0xFF)}) + "> <" +
               BytesToHex(WideToUtf16BE(text)) + "> ";
  }
  const std::string to_unicode =
      builder.AddStream("", "begincmap 1 begincodespacerange <0000> <FFFF> endcodespacerange " +
                                std::to_string(mapped.size()) + " beginbfchar " + entries + "endbfchar endcmap");
  // With Identity-H and an identity CIDToGIDMap the code, the CID and the glyph index are the same
  // number, so a test can name a code by its glyph.
  const std::string font = builder.Add(
      "<< /Type /Font /Subtype /Type0 /BaseFont /DejaVuSerif /Encoding /Identity-H /ToUnicode " + to_unicode +
      " /DescendantFonts [<< /Type /Font /Subtype /CIDFontType2 /BaseFont /DejaVuSerif /CIDSystemInfo << /Registry "
      "(Adobe) /Ordering (Identity) /Supplement 0 >> /CIDToGIDMap /Identity /FontDescriptor << /Type /FontDescriptor "
      "/FontName /DejaVuSerif /Flags 6 /FontFile2 " +
      builder.AddStream("", program.value_or("")) + " >> >>] >>");
  builder.AddPage("BT /F1 12 Tf 10 10 Td (x) Tj ET", "/Resources << /Font << /F1 " + font + " >> >>");
  return builder.Build();
}

TEST(FontCodes, AreThoseThatReadersReadAsTheCharacterAndWhoseGlyphIsItsOwn) {
  const auto face = FontFace::FromFile(WideToPath(kTrueTypeFile));
  ASSERT_TRUE(face);
  // Glyph indexes are looked up in the same file that IdentityFontPdf embeds, so they are also the
  // codes of the font under test.
  const GlyphIndex a = face->GlyphOfCharacter('A'), b = face->GlyphOfCharacter('B'),
                   blank = face->GlyphOfCharacter(' ');
  const auto code = [](GlyphIndex glyph) {
    return BytesToHex(std::string{static_cast<char>(glyph >> 8), static_cast<char>(glyph & 0xFF)});
  };
  struct Case {
    const char* what;
    std::vector<std::pair<GlyphIndex, char32_t>> mapped;
    char32_t character;
    std::string codes;  ///< Empty where the font has none for it.
  };
  // Each case sets the map against the program. When two codes claim one character, the code whose
  // glyph really is that character wins, whichever comes first. A character missing from the map
  // is not offered even though the program could draw it, and a blank mapped only as a no-break
  // space still serves as a blank.
  const Case cases[] = {
      {"a code that only the program's glyphs say is 'e acute' would read as nothing", {{a, 'A'}}, 0xE9, ""},
      {"of two codes mapped to 'B', the lower draws 'A'", {{a, 'B'}, {b, 'B'}}, 'B', code(b)},
      {"of two codes mapped to 'A', the higher draws 'B'", {{a, 'A'}, {b, 'A'}}, 'A', code(a)},
      {"a font that maps its blank as a no-break space only", {{a, 'A'}, {blank, 0xA0}}, ' ', code(blank)},
  };
  for (const Case& c : cases) {
    TZaltoPDF pdf;
    ASSERT_EQ(pdf.LoadFromString(IdentityFontPdf(c.mapped), u""), 1);
    pdf.SelectPage(1);
    ASSERT_GT(pdf.SelectPageFont(u"F1"), 0);
    std::u16string text;
    AppendCodePoint(text, c.character);
    EXPECT_EQ(pdf.FontHasCharacter(static_cast<int>(c.character)), c.codes.empty() ? 0 : 1) << c.what;
    // Where the font lacks the character, just the answer that it is missing is checked, not what
    // its text would be encoded as.
    if (!c.codes.empty()) {
      EXPECT_EQ(BytesToHex(pdf.GetFontCharacterCodesToString(text)), c.codes) << c.what;
    }
  }
}

// HasFonts must agree with whether FindFonts lists something. A font object counts even when no
// page uses it, whereas a lone descendant, a dictionary without an object of its own, a missing
// object and an object of another type do not.
TEST(Fonts, HasFontsAnswersAsTheListWould) {
  const std::string kFont = "<</Type/Font /Subtype/Type1 /BaseFont/Helvetica>>";
  const std::string kDescendant = "<</Type/Font /Subtype/CIDFontType2 /BaseFont/Lone>>";
  struct Case {
    const char* name;
    std::function<void(test::PdfBuilder&)> build;
    bool has_fonts;
  };
  const auto pages = [](test::PdfBuilder& file, int count) {
    for (int page = 0; page < count; ++page) file.AddPage("");
  };
  const Case kCases[] = {
      {"no font", [&](test::PdfBuilder& file) { pages(file, 3); }, false},
      {"on the first page",
       [&](auto& file) { file.AddPage("", "/Resources <</Font <</F " + file.Add(kFont) + ">> >>"); }, true},
      {"beyond the first pages",
       [&](auto& file) {
         // Fourteen pages without fonts come first, so an answer taken from the opening pages
         // alone would be wrong.
         pages(file, 14);
         file.AddPage("", "/Resources <</Font <</F " + file.Add(kFont) + ">> >>");
       },
       true},
      {"on no page",
       [&](auto& file) {
         pages(file, 2);
         file.Add(kFont);
       },
       true},
      {"a composite font",
       [&](auto& file) {
         file.AddPage("",
                      "/Resources <</Font <</F " +
                          file.Add("<</Type/Font /Subtype/Type0 /DescendantFonts[" + file.Add(kDescendant) + "]>>") +
                          ">> >>");
       },
       true},
      {"only a descendant",
       [&](auto& file) { file.AddPage("", "/Resources <</Font <</F " + file.Add(kDescendant) + ">> >>"); }, false},
      {"only a direct dictionary", [&](auto& file) { file.AddPage("", "/Resources <</Font <</F " + kFont + ">> >>"); },
       false},
      {"a missing object", [&](auto& file) { file.AddPage("", "/Resources <</Font <</F 99 0 R>> >>"); }, false},
      {"a font resource that is no font",
       [&](auto& file) { file.AddPage("", "/Resources <</Font <</F " + file.Add("<</Type/XObject>>") + ">> >>"); },
       false},
  };
  for (const Case& c : kCases) {
    test::PdfBuilder file;
    c.build(file);
    TZaltoPDF pdf;
    ASSERT_EQ(pdf.LoadFromString(file.Build(), u""), 1) << c.name;
    // Asked before FindFonts has run, and again after it, because the answer must not depend on
    // the list having been built.
    EXPECT_EQ(pdf.HasFonts(), c.has_fonts ? 1 : 0) << c.name;
    pdf.FindFonts();
    EXPECT_EQ(pdf.FontCount() > 0, c.has_fonts) << c.name;
    EXPECT_EQ(pdf.HasFonts(), c.has_fonts ? 1 : 0) << c.name << ", once listed";
  }

  TZaltoPDF made;
  EXPECT_EQ(made.HasFonts(), 0);
  made.AddStandardFont(4);
  EXPECT_EQ(made.HasFonts(), 1) << "a font added in memory is listed too";
}

}  // namespace
}  // namespace veldomark
