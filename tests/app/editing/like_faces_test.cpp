// What a line's own font cannot draw is typed in an installed face like it.
#include <gmock/gmock.h>

#include <set>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/editor_context.h"
#include "app/editing/writers/text_retype.h"
#include "app/model/settings/settings.h"
#include "engine/api/zalto_pdf.h"
#include "platform/fonts/font_face.h"
#include "platform/fonts/subsetter.h"
#include "platform/system/numbers.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using testing::HasSubstr;
using testing::Not;

/// A page whose line "Vite vite" is shown in a WinAnsi subset of `file` named `base_font`, with the widths of every
/// code but only the glyphs of the line: "é" and the digits have codes and widths, and no glyph.
std::string SubsetLinePdf(const std::string& file, const std::string& base_font, int flags) {
  const auto face = FontFace::FromFile(file);
  EXPECT_TRUE(face);
  std::set<GlyphIndex> kept;
  for (const char32_t c : U"Vvite ") kept.insert(face->GlyphOfCharacter(c));
  const std::optional<FontSubset> subset = SubsetFont(*face, kept);
  EXPECT_TRUE(subset);
  std::string widths;
  for (char32_t code = 32; code <= 255; ++code) {
    const GlyphIndex glyph = face->GlyphOfCharacter(code);
    AppendInteger(widths, glyph ? static_cast<int>(std::lround(face->Advance(glyph))) : 0);
    widths += ' ';
  }
  test::PdfBuilder builder;
  const std::string program = builder.AddStream("", subset ? std::string(subset->face->Program()) : "");
  const std::string font = builder.Add(
      "<< /Type /Font /Subtype /TrueType /BaseFont /" + base_font + " /FirstChar 32 /LastChar 255 /Widths [" + widths +
      "] /Encoding /WinAnsiEncoding /FontDescriptor << /Type /FontDescriptor /FontName /" + base_font + " /Flags " +
      std::to_string(flags) + " /ItalicAngle -11 /FontFile2 " + program + " >> >>");
  builder.AddPage("BT /F1 24 Tf 40 300 Td (Vite vite) Tj ET",
                  "/MediaBox [0 0 400 400] /Resources << /Font << /F1 " + font + " >> >>");
  return builder.Build();
}

/// Retypes the page's one line with each of `texts` in turn, and gives the saved file with the last outcome's notice.
std::pair<std::string, std::string> Retyped(const std::string& pdf, std::initializer_list<QString> texts) {
  TZaltoPDF engine;
  EXPECT_TRUE(engine.LoadFromString(pdf, u""));
  engine.SetMeasurementUnits(0);
  const PageFrame frame = SelectEditorPage(engine, 1).value_or(PageFrame{});
  std::string notice;
  for (const QString& text : texts) {
    ContentTree tree = ContentTree::Load(engine.GetPageContentToString());
    std::vector<PageObject> objects = ListPageObjects(engine, frame, ExtractionSettings{}, tree);
    EXPECT_EQ(objects.size(), 1u);
    if (objects.empty()) return {};
    const ContentEditOutcome outcome = RetypeText(engine, frame, tree, objects.front(), text);
    EXPECT_TRUE(outcome.stored) << outcome.message.toStdString();
    notice = outcome.message.toStdString();
  }
  return {engine.SaveToString(), notice};
}

TEST(LikeFaces, DrawWhatASubsetLacksInAFaceOfItsKindAndSayWhichItWas) {
  struct Case {
    const char* file;
    const char* base_font;
    int flags;
    std::vector<std::string_view> face_holds;  ///< In the name of the installed face that draws "é 2027".
    std::string_view face_lacks;
  };
  const Case cases[] = {
      // Nothing in the name says what it is: the flags do (serif, italic).
      {"/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", "ABCDEF+Vitesse", 2 | 32 | 64, {"Roman-Italic"}, "Sans"},
      // The name says it, whatever the flags.
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "ABCDEF+CourierNewPSMT", 32, {"Mono"}, "Bold"},
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
       "ABCDEF+Arial-BoldMT",
       2 | 32,
       {"LiberationSans-Bold"},
       "Serif"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base_font);
    const auto [saved, notice] = Retyped(SubsetLinePdf(c.file, c.base_font, c.flags), {"Vite é 2027"});
    EXPECT_TRUE(test::IsSoundPdf(saved));
    EXPECT_THAT(test::PdfText(saved), HasSubstr("Vite é 2027"));
    const std::string fonts = test::OutputOnPdf(saved, {"pdffonts", "{}"});
    for (const std::string_view part : c.face_holds) {
      EXPECT_THAT(fonts, HasSubstr(std::string(part)));
      EXPECT_THAT(notice, HasSubstr(std::string(part))) << "the notice names the face";
    }
    EXPECT_THAT(notice, HasSubstr("é 2 0 7"));
    if (!c.face_lacks.empty()) {
      EXPECT_THAT(notice, Not(HasSubstr(std::string(c.face_lacks))));
    }
  }
}

TEST(LikeFaces, ALineWhoseFontHasEveryCharacterKeepsIt) {
  const auto [saved, notice] =
      Retyped(SubsetLinePdf("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", "ABCDEF+Vitesse", 34), {"vite Vite"});
  EXPECT_THAT(test::PdfText(saved), HasSubstr("vite Vite"));
  EXPECT_EQ(notice, "");
  EXPECT_THAT(test::OutputOnPdf(saved, {"pdffonts", "{}"}), Not(HasSubstr("Identity-H")));
}

TEST(LikeFaces, AreAddedOnceForEditAfterEdit) {
  const auto [saved, notice] =
      Retyped(SubsetLinePdf("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", "ABCDEF+Vitesse", 34),
              {"Vite é", "Vite é ö", "Vite ö 7"});
  EXPECT_THAT(test::PdfText(saved), HasSubstr("Vite ö 7"));
  const std::string fonts = test::OutputOnPdf(saved, {"pdffonts", "{}"});
  EXPECT_EQ(std::ranges::count(fonts, '\n'), 4) << fonts << "two lines of heading, the line's font and one added";
}

TEST(LikeFaces, NeverDrawLettersOrDigitsWithPictures) {
  // A line of check marks in the dingbats, typed into with digits, which fontconfig finds in the dingbats' look-alike
  // at the codes of its pictures.
  const std::string pdf = test::OnePagePdf(
      "BT /F1 24 Tf 40 300 Td (44) Tj ET",
      "/MediaBox [0 0 400 400] /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /ZapfDingbats >> "
      ">> >>");
  const auto [saved, notice] = Retyped(pdf, {"\u2714\u2714 30/5345"});
  EXPECT_THAT(test::PdfText(saved), HasSubstr("30/5345"));
  EXPECT_THAT(notice, HasSubstr("3 0 / 5 4"));
  EXPECT_THAT(notice, Not(HasSubstr("D050000L")));
  EXPECT_THAT(test::OutputOnPdf(saved, {"pdffonts", "{}"}), Not(HasSubstr("D050000L")));
}

}  // namespace
}  // namespace veldomark::app
