#include "app/editing/writers/text_retype.h"

#include <gmock/gmock.h>

#include <map>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/engine_page_fonts.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/content/text_runs.h"
#include "app/editing/editor_context.h"
#include "app/model/settings/settings.h"
#include "engine/api/page_object_listing.h"
#include "engine/api/zalto_pdf.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

/// A font that has the characters it is given, each its own one-byte code.
class FakeEncoding final : public TextEncoding {
 public:
  explicit FakeEncoding(std::u32string characters, bool vertical = false, std::optional<double> width = std::nullopt)
      : characters_(std::move(characters)), vertical_(vertical), width_(width) {}
  std::optional<std::string> Codes(char32_t c) override {
    if (characters_.find(c) == std::u32string::npos) return std::nullopt;
    return std::string(1, static_cast<char>(c));
  }
  bool TwoByteCodes() const override { return false; }
  bool Vertical() const override { return vertical_; }
  std::optional<double> Width(char32_t) override { return width_; }

 private:
  std::u32string characters_;
  bool vertical_;
  std::optional<double> width_;
};

class FakeFonts final : public PageFonts {
 public:
  TextEncoding* Encoding(std::string_view name) override {
    const auto it = fonts_.find(std::string(name));
    return it == fonts_.end() ? nullptr : &it->second;
  }
  std::optional<FallbackFont> Fallback(char32_t c, std::string_view) override {
    if (!installed_ || !installed_->Codes(c)) return std::nullopt;
    return FallbackFont{"/Installed", "Installed Sans", &*installed_};
  }
  void Add(std::string name, std::u32string characters, bool vertical = false,
           std::optional<double> width = std::nullopt) {
    fonts_.emplace(std::piecewise_construct, std::forward_as_tuple(std::move(name)),
                   std::forward_as_tuple(std::move(characters), vertical, width));
  }
  void Install(std::u32string characters) { installed_.emplace(std::move(characters)); }

 private:
  std::map<std::string, FakeEncoding> fonts_;
  std::optional<FakeEncoding> installed_;
};

/// Gives `object`, placed by its node of `tree`, the operators of its line as the engine lists `tree`'s content on a
/// page, where the text reaches as far as the last run that starts inside its corners, as the extraction would join
/// them.
void ListLine(const ContentTree& tree, PageObject& object) {
  // Each font that the content names is a standard one: the listing draws only what a font shows.
  std::string fonts;
  for (int i = 0; i < tree.NodeCount(); ++i) {
    const std::vector<ContentValue> operands = tree.OperandValues(i);
    if (tree.Node(i).op == "Tf" && !operands.empty() && operands[0].IsName())
      fonts += "/" + operands[0].bytes + " << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> ";
  }
  TZaltoPDF engine;
  ASSERT_EQ(engine.LoadFromString(test::OnePagePdf(tree.Bytes(), "/Resources << /Font << " + fonts + ">> >>"), u""), 1);
  const PageObjectListing listing = engine.GetPageObjectListing();
  const ByteRange placer = tree.Node(object.content_node).bytes;
  for (std::size_t i = 0; i < listing.texts.size(); ++i) {
    const ListedText& run = listing.texts[i];
    const ListedRange& bytes = run.placing.Empty() ? run.show : listing.PlacingOf(run).back();
    if (run.continues || ByteRange{bytes.start, bytes.end} != placer) continue;
    object.content_bytes = placer;
    object.listed = {ListedPlace::Kind::kText, static_cast<int>(i)};
    const Rect extent = object.corners.Box();
    for (const ListedText& text : listing.texts) {
      if (extent.Contains(listing.PlaceOf(text).start)) object.last_show = std::max(object.last_show, text.show_number);
    }
    const ListedTextRuns runs(listing, std::span(&object, 1));
    object.line = runs.OperatorsOf(runs.RunsFrom(i, object.last_show));
    return;
  }
}

/// The content with the line whose positioning operator is the first Td retyped, or the refusal.
std::string Retyped(std::string content, std::u16string_view text, FakeFonts& fonts, Rect extent = {0, 0, 400, 400},
                    QString title = {}) {
  const ContentTree tree = ContentTree::Load(std::move(content));
  PageObject object;
  object.kind = ObjectKind::kText;
  object.title = std::move(title);
  object.corners = Corners::OfBox(extent);
  for (int i = 0; i < tree.NodeCount() && object.content_node == kNoNode; ++i) {
    if (tree.Node(i).op == "Td" || tree.Node(i).op == "'") object.content_node = i;
  }
  if (object.content_node != kNoNode) ListLine(tree, object);
  const RetypeEdits edits = RetypeTextEdits(tree, object, text, fonts);
  if (!edits.refusal.isEmpty()) return "refused: " + edits.refusal.toStdString();
  return edits.edits.ApplyTo(tree.Bytes()).value_or("not applied");
}

/// A one-page document's objects before and after the first one's text is retyped as `typed`; none after where the
/// retype is refused or not stored.
struct RetypedPage {
  std::vector<PageObject> before, after;
};

RetypedPage RetypeFirstObject(std::string_view content, const QString& typed) {
  RetypedPage page;
  TZaltoPDF engine;
  if (!engine.LoadFromString(test::OnePagePdf(content), u"")) return page;
  const PageFrame frame = SelectEditorPage(engine, 1).value();
  ContentTree tree = ContentTree::Load(engine.GetPageContentToString());
  page.before = ListPageObjects(engine, frame, ExtractionSettings{}, tree);
  if (page.before.empty() || !RetypeText(engine, frame, tree, page.before[0], typed).stored) return page;
  ContentTree edited = ContentTree::Load(engine.GetPageContentToString());
  page.after = ListPageObjects(engine, frame, ExtractionSettings{}, edited);
  return page;
}

TEST(TextRetypeTest, ReplacesEveryShowingOperatorOfTheLineAndNoOther) {
  FakeFonts fonts;
  fonts.Add("/F1", U"abcxyz()\\ \u05D0\u05D1");
  struct Case {
    const char* content;
    std::u16string text;
    const char* expected;
  };
  const Case cases[] = {
      // The line's kerning, on average between its glyphs, spaces the new text alike; a blank between words keeps
      // to the glyph before it, which readers need to see it.
      {"BT /F1 9 Tf 10 10 Td (a) Tj (b) Tj [(c) -20 (x)] TJ 0 -12 Td (y) Tj ET", u"zz",
       "BT /F1 9 Tf 10 10 Td [(z) -7 (z)] TJ   0 -12 Td (y) Tj ET"},
      {"BT /F1 9 Tf 10 10 Td (a) Tj (b) Tj [(c) -20 (x)] TJ 0 -12 Td (y) Tj ET", u"z z",
       "BT /F1 9 Tf 10 10 Td [(z ) -14 (z)] TJ   0 -12 Td (y) Tj ET"},
      // A number as wide as a blank stands for one: it is no kerning.
      {"BT /F1 9 Tf 10 10 Td [(a) -250 (b)] TJ ET", u"ba", "BT /F1 9 Tf 10 10 Td [(ba)] TJ ET"},
      // A line that sets its words apart by gaps, and shows no blank, has its new words set apart alike.
      {"BT /F1 9 Tf 10 10 Td [(ab) -700 (c) -500 (x)] TJ ET", u"x c ab",
       "BT /F1 9 Tf 10 10 Td [(x) -600 (c) -600 (ab)] TJ ET"},
      {"BT /F1 9 Tf 10 10 Td [(a) 120 (b)] TJ ET", u"a(b\\c", "BT /F1 9 Tf 10 10 Td [(a\\(b\\\\c)] TJ ET"},
      {"BT /F1 9 Tf 12 TL (a) ' ET", u"x", "BT /F1 9 Tf 12 TL T* (x) Tj ET"},
      {"BT /F1 9 Tf <0061> Tj 10 10 Td <0062> Tj ET", u"c", "BT /F1 9 Tf <0061> Tj 10 10 Td (c) Tj ET"},
      // The blank run that the extraction leaves out of the line's text still places it.
      {"BT /F1 9 Tf 10 10 Td [( ) -228 (ab)] TJ ET", u"xy", "BT /F1 9 Tf 10 10 Td [( xy)] TJ ET"},
      // The blank after it too keeps it apart from what follows; one that its own operator places does so by
      // where it stands, and is not drawn again after the new text.
      {"BT /F1 9 Tf 10 10 Td [(ab) 30 (c )] TJ 0 -12 Td (y) Tj ET", u"cba",
       "BT /F1 9 Tf 10 10 Td [(c) 10 (b) 10 (a) 10 ( )] TJ 0 -12 Td (y) Tj ET"},
      {"BT /F1 9 Tf 10 10 Td (ab) Tj 10 0 Td ( ) Tj ET", u"ba", "BT /F1 9 Tf 10 10 Td (ba) Tj 10 0 Td  ET"},
      // A mark raised off the baseline is a text of its own, which stays.
      {"BT /F1 9 Tf 10 10 Td (ab) Tj 3 Ts (x) Tj 0 Ts (cz) Tj ET", u"zc ba",
       "BT /F1 9 Tf 10 10 Td (zc ba) Tj 3 Ts (x) Tj 0 Ts  ET"},
      // Right-to-left text, typed in reading order, is drawn from its last letter.
      {"BT /F1 9 Tf 10 10 Td (a) Tj ET", u"\u05D0\u05D1", "BT /F1 9 Tf 10 10 Td (\xD1\xD0) Tj ET"},
  };
  for (const Case& c : cases) EXPECT_EQ(Retyped(c.content, c.text, fonts), c.expected) << c.content;
}

TEST(TextRetypeTest, WritesEachCharacterInTheLinesFontThatHasItAndKeepsTheStateAfter) {
  FakeFonts fonts;
  fonts.Add("/Main", U"abcd");
  fonts.Add("/Sym", U"{}a");  // Also has an "a", which the line's main font shows.
  const std::string line = "BT /Sym 9 Tf 10 10 Td ({) Tj /Main 9 Tf 5 0 Td (abcd) Tj /Sym 9 Tf 30 0 Td (}) Tj ET";
  EXPECT_EQ(
      Retyped(line, u"}dca{", fonts, {10, 10, 60, 20}),
      "BT /Sym 9 Tf 10 10 Td (}) Tj /Main 9 Tf (dca) Tj /Sym 9 Tf ({) Tj /Main 9 Tf 5 0 Td  /Sym 9 Tf 30 0 Td  ET");

  FakeFonts vertical;
  vertical.Add("/V", U"ab", true);
  EXPECT_EQ(Retyped("BT /V 9 Tf 10 10 Td [(a) 20 (b) 40 (a)] TJ ET", u"b a", vertical),
            "BT /V 9 Tf 10 10 Td [(b) 280 (a)] TJ ET")
      << "down the page, a gap is a positive number";

  FakeFonts without_blank;
  without_blank.Add("/Main", U"ab");
  EXPECT_EQ(Retyped("BT /Main 9 Tf 10 10 Td (ab) Tj ET", u"a b", without_blank),
            "BT /Main 9 Tf 10 10 Td [(a) -250 (b)] TJ ET")
      << "a blank that no font shows becomes a gap";
}

TEST(TextRetypeTest, EachRunOfALineInSeveralFontsKeepsItsFont) {
  FakeFonts fonts;
  for (const char* name : {"/A", "/B", "/C"}) fonts.Add(name, U"abcdefxyz ");
  const std::string line = "BT /A 9 Tf 10 10 Td (ab ) Tj /B 8 Tf (cd ) Tj /C 9 Tf (ef) Tj ET";
  struct Case {
    std::u16string text;
    const char* expected;
  };
  const Case cases[] = {
      // Words that move take their fonts along.
      {u"ef cd ab", "BT /A 9 Tf 10 10 Td /C 9 Tf (ef ) Tj /B 8 Tf (cd ) Tj /A 9 Tf (ab) Tj /B 8 Tf  /C 9 Tf  ET"},
      // What is typed goes into the run at the caret; a changed word stays in the font of the word it replaces.
      {u"ab cdx ef", "BT /A 9 Tf 10 10 Td (ab ) Tj /B 8 Tf (cdx ) Tj /C 9 Tf (ef) Tj /A 9 Tf /B 8 Tf  /C 9 Tf  ET"},
      {u"ab yz ef", "BT /A 9 Tf 10 10 Td (ab ) Tj /B 8 Tf (yz ) Tj /C 9 Tf (ef) Tj /A 9 Tf /B 8 Tf  /C 9 Tf  ET"},
      {u"ab cd ef xyz",
       "BT /A 9 Tf 10 10 Td (ab ) Tj /B 8 Tf (cd ) Tj /C 9 Tf (ef xyz) Tj /A 9 Tf /B 8 Tf  /C 9 Tf  ET"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Retyped(line, c.text, fonts, {0, 0, 400, 400}, "ab cd ef"), c.expected)
        << QString::fromStdU16String(c.text).toStdString();
  }
  // Words set apart by gaps: within a run the new ones are too, and between two runs the first ends with a blank,
  // so that they still touch.
  EXPECT_EQ(Retyped("BT /A 9 Tf 10 10 Td [(ab) -600 (x)] TJ /B 8 Tf [(cd)] TJ ET", u"cd x ab", fonts, {0, 0, 400, 400},
                    "ab x cd"),
            "BT /A 9 Tf 10 10 Td /B 8 Tf [(cd )] TJ /A 9 Tf [(x) -600 (ab)] TJ /B 8 Tf  ET");
}

TEST(TextRetypeTest, EachRunKeepsItsColourAndRenderModeAndTheLineItsSpacing) {
  FakeFonts fonts;
  fonts.Add("/A", U"abcdef ");
  const std::string line = "BT /A 9 Tf 10 10 Td (ab ) Tj 1 0 0 rg 2 Tc (cd ) Tj 0 g 0 Tc 1 Tr (ef) Tj ET";
  EXPECT_EQ(Retyped("BT /A 9 Tf 10 10 Td(ab ) Tj 1 0 0 rg (cd) Tj ET", u"cd ab", fonts, {0, 0, 400, 400}, "ab cd"),
            "BT /A 9 Tf 10 10 Td 1 0 0 rg (cd ) Tj 0 g (ab) Tj 1 0 0 rg  ET")
      << "kept apart from the operator before";
  EXPECT_EQ(Retyped(line, u"ef cd ab", fonts, {0, 0, 400, 400}, "ab cd ef"),
            "BT /A 9 Tf 10 10 Td 1 Tr 0 g (ef ) Tj 0 Tr 1 0 0 rg (cd ) Tj 0 g (ab) Tj "
            "1 0 0 rg 2 Tc  0 g 0 Tc 1 Tr  ET");
}

TEST(TextRetypeTest, ALineKernedPieceByPieceTakesTheSpacingOfMostOfIt) {
  // A converter of PostScript kerns a line by giving each piece a spacing of its own.
  FakeFonts fonts;
  fonts.Add("/A", U"abcdef ");
  EXPECT_EQ(
      Retyped("BT /A 9 Tf 10 10 Td -1.5 Tc -0.5 Tw (ab c) Tj 0 Tc 12 0 Td 0 Tw (d e f) Tj ET", u"f e d c ab", fonts),
      "BT /A 9 Tf 10 10 Td -1.5 Tc -0.5 Tw 0 Tc 0 Tw (f e d c ab) Tj -1.5 Tc -0.5 Tw 0 Tc 12 0 Td 0 Tw  ET");

  const std::string pdf = test::OnePagePdf(
      "BT /F1 12 Tf 50 150 Td -1.5 Tc -1 Tw (AVA To) Tj 0 Tc 0 Tw 31.35 0 Td (day the wind blows) Tj 101.38 0 Td "
      "-0.8 Tc (Wave) Tj 0 Tc 27.47 0 Td ( after wave on the shore) Tj ET");
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(pdf, u""));
  const PageFrame frame = SelectEditorPage(engine, 1).value();
  ContentTree tree = ContentTree::Load(engine.GetPageContentToString());
  const std::vector<PageObject> objects = ListPageObjects(engine, frame, ExtractionSettings{}, tree);
  ASSERT_EQ(objects.size(), 1u);
  const QString old_text = objects[0].title;
  QStringList words = old_text.split(' ');
  std::ranges::reverse(words);
  ASSERT_TRUE(RetypeText(engine, frame, tree, objects[0], words.join(' ')).stored);
  ContentTree edited = ContentTree::Load(engine.GetPageContentToString());
  const std::vector<PageObject> after = ListPageObjects(engine, frame, ExtractionSettings{}, edited);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].title, words.join(' '));
  const double width = objects[0].corners.Box().Width(), new_width = after[0].corners.Box().Width();
  EXPECT_NEAR(new_width, width, 0.05 * width) << "neither squeezed nor spread by the first piece's spacing";
}

TEST(TextRetypeTest, ALineThatSetsItsWordsApartBySpacingKeepsItsLengthWithItsWordsReversed) {
  struct Case {
    const char* content;
    const char* old;
    const char* typed;
    const char* why;
  };
  const Case cases[] = {
      {"BT /F1 11 Tf -1.4 Tc 50 150 Td (P) Tj 0.25 Tc (u) Tj -2.2 Tc (r) Tj -0.25 Tc (po) Tj 2.5 Tc (ses) Tj ET",
       "Purpos e s", "s e Purpos",
       "a touched-up word: each piece with a spacing of its own, the widest read as blanks"},
      {"BT /F1 12 Tf 50 150 Td 10 Tc (ab cd) Tj ET", "a b c d", "d c b a",
       "letters set apart by a wide spacing, which reads as a blank between each two"},
      {"BT /F1 12 Tf 50 150 Td [(12.5) -8 (  ) -2500 (7.25) 1300 (  ) -2500 (130.0)] TJ ET", "12.5 7.25 130.0",
       "130.0 7.25 12.5", "a table's row drawn as one line, its columns placed by numbers past its blanks"},
  };
  for (const Case& c : cases) {
    const RetypedPage page = RetypeFirstObject(c.content, c.typed);
    ASSERT_EQ(page.before.size(), 1u) << c.why;
    ASSERT_EQ(page.before[0].title, c.old) << c.why;
    ASSERT_EQ(page.after.size(), 1u) << c.why;
    EXPECT_EQ(page.after[0].title, c.typed) << c.why;
    const Rect box = page.before[0].corners.Box(), new_box = page.after[0].corners.Box();
    EXPECT_NEAR(new_box.x0, box.x0, 0.5) << c.why;
    EXPECT_NEAR(new_box.Width(), box.Width(), 0.03 * box.Width()) << c.why << ": its blanks drawn as it drew them";
  }
}

TEST(TextRetypeTest, ALineDownThePageThatItsSpacingAloneSetsApartDrawsNoBlank) {
  // The extraction reads blanks in the gaps that a wide spacing leaves between the glyphs: drawn as glyphs, the new
  // blanks would each take a step more, and the line would run past its place.
  FakeFonts fonts;
  fonts.Add("/V", U"ABC ", true);
  EXPECT_EQ(Retyped("BT /V 24 Tf -40 Tc 100 340 Td (ABC) Tj ET", u"C B A", fonts, {100, 60, 124, 340}, "A B C"),
            "BT /V 24 Tf -40 Tc 100 340 Td (CBA) Tj ET");
  // One that draws its blanks keeps drawing them.
  EXPECT_EQ(Retyped("BT /V 24 Tf 100 340 Td (A B) Tj ET", u"B A", fonts, {100, 60, 124, 340}, "A B"),
            "BT /V 24 Tf 100 340 Td (B A) Tj ET");
}

TEST(TextRetypeTest, BlanksDrawnByAnotherCodeBeforeTheTextStillHoldItsPlace) {
  // Code 2 names the glyph of a blank, which the font may draw narrower than its own blank: the extraction reads
  // both as blanks.
  const std::string pdf =
      test::OnePagePdf("BT /F1 12 Tf 50 150 Td (\\002 \\002Hello world  ) Tj ET",
                       "/Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
                       "/Encoding << /Differences [2 /uni0020] >> >> >> >>");
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(pdf, u""));
  const PageFrame frame = SelectEditorPage(engine, 1).value();
  ContentTree tree = ContentTree::Load(engine.GetPageContentToString());
  const std::vector<PageObject> objects = ListPageObjects(engine, frame, ExtractionSettings{}, tree);
  ASSERT_EQ(objects.size(), 1u);
  ASSERT_EQ(objects[0].title, "   Hello world  ");
  ASSERT_TRUE(RetypeText(engine, frame, tree, objects[0], "world Hello").stored);
  const std::string content = engine.GetPageContentToString();
  EXPECT_THAT(content, testing::HasSubstr("(\002 \002world Hello  ) Tj")) << "its words start where they started";
}

TEST(TextRetypeTest, BlanksWhoseCodeHasNoWidthDoNotDrawTheNewTextCloser) {
  // Code 2 names the glyph of a blank, and lies outside the font's widths, which give it none: the line is as long as
  // its letters and its true blanks, and the new text, made of the same glyphs, needs no kerning to keep that length.
  std::string widths = "250 ";  // The blank's, then every other code's.
  for (int code = '!'; code <= '~'; ++code) widths += "500 ";
  const std::string pdf =
      test::OnePagePdf("BT /F1 20 Tf 10 150 Td (\\002 \\002 Notes \\002 \\002 2041 \\002 \\002) Tj ET",
                       "/Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
                       "/FirstChar 32 /LastChar 126 /Widths [" +
                           widths +
                           "] /Encoding << /Differences [2 /uni0020] >> "
                           ">> >> >>");
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(pdf, u""));
  const PageFrame frame = SelectEditorPage(engine, 1).value();
  ContentTree tree = ContentTree::Load(engine.GetPageContentToString());
  const std::vector<PageObject> objects = ListPageObjects(engine, frame, ExtractionSettings{}, tree);
  ASSERT_EQ(objects.size(), 1u);
  ASSERT_TRUE(RetypeText(engine, frame, tree, objects[0], "2041 Notes").stored);
  const std::string edited = engine.SaveToString();
  EXPECT_THAT(engine.GetPageContentToString(), testing::Not(testing::HasSubstr("TJ"))) << "no kerning";
  std::map<std::string, test::PdfWord> words;
  for (const test::PdfWord& w : test::PdfWords(edited)) words[w.text] = w;
  ASSERT_TRUE(words.contains("2041") && words.contains("Notes"));
  const test::PdfWord *year = &words["2041"], *word = &words["Notes"];
  EXPECT_NEAR(word->right - word->left, 50, 0.5) << "its letters as wide as the font makes them";
  EXPECT_NEAR(word->left - year->right, 5, 0.5) << "a blank apart";
}

TEST(TextRetypeTest, ALineThatWidensSomeOfItsBlanksWidensAsManyOfTheNewOnes) {
  // A running head: its parts set apart by blanks that the word spacing widens, two of its words by a gap.
  const std::string pdf =
      test::OnePagePdf("BT /F1 10 Tf 20 150 Td 80 Tw [(HEAD\\(1\\) User) -250 (Commands HEAD\\(1\\))] TJ ET");
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(pdf, u""));
  const PageFrame frame = SelectEditorPage(engine, 1).value();
  ContentTree tree = ContentTree::Load(engine.GetPageContentToString());
  const std::vector<PageObject> objects = ListPageObjects(engine, frame, ExtractionSettings{}, tree);
  ASSERT_EQ(objects.size(), 1u);
  ASSERT_TRUE(RetypeText(engine, frame, tree, objects[0], "HEAD(1) Commands User HEAD(1)").stored);
  ContentTree edited = ContentTree::Load(engine.GetPageContentToString());
  const std::vector<PageObject> after = ListPageObjects(engine, frame, ExtractionSettings{}, edited);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].title, "HEAD(1) Commands User HEAD(1)");
  EXPECT_NEAR(after[0].corners.Box().x1, objects[0].corners.Box().x1, 1) << "it runs no further";
}

TEST(TextRetypeTest, LineDrawnFromTheRightTakesTheTypedTextInReadingOrderEachGlyphLeftOfTheOneBefore) {
  FakeFonts fonts;
  fonts.Add("/R", U"abcxyz\u05D0\u05D1", false, 500);
  fonts.Add("/B", U" ", false, 250);
  struct Case {
    const char* content;
    const char* old;
    std::u16string text;
    const char* expected;
  };
  const Case cases[] = {
      // Each number steps back over the glyph before and the next one: 10 and 10 at a size of 2, scaled by half.
      {"BT /R 2 Tf 50 Tz 100 10 Td [(a) 1000 (b) 1000 (c)] TJ ET", "abc", u"\u05D0\u05D1x",
       "BT /R 2 Tf 50 Tz 100 10 Td [(\xD0) 1000 (\xD1) 1000 (x)] TJ ET"},
      // The marks that the listing puts around right-to-left words are dropped, and a blank in another font keeps it.
      {"BT /R 10 Tf 100 10 Td [(a) 1000 (b)] TJ /B 10 Tf [750 ( )] TJ /R 10 Tf [750 (c)] TJ ET", "ab c",
       u"\u202B\u05D0\u202C \u202B\u05D1\u202C",
       "BT /R 10 Tf 100 10 Td [(\xD0)] TJ /B 10 Tf [750 ( )] TJ /R 10 Tf [750 (\xD1)] TJ /B 10 Tf  /R 10 Tf  ET"},
      // Left-to-right words in it are drawn forwards, each as a whole left of what comes before.
      {"BT /R 10 Tf 100 10 Td [(a) 1000 (b)] TJ /B 10 Tf [750 ( )] TJ /R 10 Tf [750 (c)] TJ ET", "ab c",
       u"\u05D0 ab \u05D1",
       "BT /R 10 Tf 100 10 Td [(\xD0)] TJ /B 10 Tf [750 ( )] TJ /R 10 Tf [1250 (ab)] TJ /B 10 Tf [1250 ( )] TJ "
       "/R 10 Tf [750 (\xD1)] TJ /B 10 Tf  /R 10 Tf  ET"},
      // A number now and then that steps back over one glyph, as an accent is set, leaves the line drawn forwards.
      {"BT /R 10 Tf 100 10 Td [(ab) 500 (c)] TJ ET", "abc", u"xyz", "BT /R 10 Tf 100 10 Td [(xyz)] TJ ET"},
      // Numbers narrower than the glyphs before them only set the glyphs closer.
      {"BT /R 10 Tf 100 10 Td [(a) 300 (b) 300 (c)] TJ ET", "abc", u"xyz", "BT /R 10 Tf 100 10 Td [(xyz)] TJ ET"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Retyped(c.content, c.text, fonts, {0, 0, 400, 400}, c.old), c.expected) << c.content;
  }
}

TEST(TextRetypeTest, ALineKernedByMovesKeepsItsLengthAndStaysClearOfWhatFollows) {
  // Each kerned pair moved to by a "Td", then a link placed where the line ends; and a line condensed by its matrix.
  struct Case {
    const char* content;
    const char* typed;
  };
  const Case cases[] = {
      {"BT 1 0 0 1 20 150 Tm /F1 12 Tf (W) Tj 10.3 0 Td [(AVE) -250 (T)] TJ 32.84 0 Td (o) Tj 6.672 0 Td "
       "[(day) -250 (W)] TJ 32.47 0 Td (ave) Tj 1 0 0 1 121.63 150 Tm [-250 (link)] TJ ET",
       "Wave Today WAVE"},
      {"BT 0.8 0 0 1 20 150 Tm /F1 12 Tf (Condensed by the text matrix) Tj ET", "matrix text the by Condensed"},
  };
  for (const Case& c : cases) {
    const RetypedPage page = RetypeFirstObject(c.content, c.typed);
    ASSERT_FALSE(page.before.empty()) << c.content;
    ASSERT_EQ(page.after.size(), page.before.size()) << c.content << ": retyped, and no object more or less";
    EXPECT_EQ(page.after[0].title, c.typed);
    const double width = page.before[0].corners.Box().Width();
    EXPECT_NEAR(page.after[0].corners.Box().Width(), width, 0.01 * width) << c.content;
  }
}

TEST(TextRetypeTest, WritesWhatTheLinesFontsLackInAnInstalledFont) {
  FakeFonts fonts;
  fonts.Add("/F1", U"ab");
  fonts.Install(U"\u00E9");
  EXPECT_EQ(Retyped("BT /F1 9 Tf 10 10 Td (a) Tj ET", u"a\u00E9b", fonts),
            "BT /F1 9 Tf 10 10 Td (a) Tj /Installed 9 Tf (\xE9) Tj /F1 9 Tf (b) Tj ET");
}

TEST(TextRetypeTest, RefusesWhatItCannotWriteFaithfully) {
  FakeFonts fonts;
  fonts.Add("/F1", U"ab");
  EXPECT_EQ(Retyped("BT /F1 9 Tf 10 10 Td (a) Tj ET", u"a\u00E9b\u00E9", fonts),
            "refused: " +
                Tr("Les polices de ce texte ne contiennent pas ces caractères : %s", QString("\u00E9")).toStdString());
  EXPECT_THAT(Retyped("BT /F2 9 Tf 10 10 Td (a) Tj ET", u"a", fonts), testing::StartsWith("refused"));
  EXPECT_THAT(Retyped("BT /F1 9 Tf 10 10 Td (a) Tj ET [(b", u"b", fonts), testing::StartsWith("refused"))
      << "a content that ends inside an array";
}

TEST(TextRetypeTest, RetypedLineIsWhatOutsideToolsRead) {
  const std::string pdf = test::OnePagePdf(
      "BT /F1 12 Tf 50 150 Td (Old) Tj ( words) Tj ET BT /F1 12 Tf 50 100 Td [(Kept) 200 ( line)] TJ ET");
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(pdf, u""));
  const PageFrame frame = SelectEditorPage(engine, 1).value();
  ContentTree tree = ContentTree::Load(engine.GetPageContentToString());
  const std::vector<PageObject> objects = ListPageObjects(engine, frame, ExtractionSettings{}, tree);
  ASSERT_GE(objects.size(), 2u);
  ASSERT_EQ(objects[0].title, "Old words");

  const ContentEditOutcome outcome =
      RetypeText(engine, frame, tree, objects[0], QString::fromUtf16(u"New (text) \\ here \u65E5"));
  ASSERT_TRUE(outcome.stored) << outcome.message.toStdString();
  EXPECT_THAT(outcome.message.toStdString(), testing::HasSubstr("\u65E5")) << "says which font shows it";
  const std::string edited = engine.SaveToString();
  EXPECT_TRUE(test::IsSoundPdf(edited));
  const std::string text = test::PdfText(edited);
  EXPECT_THAT(text, testing::HasSubstr("New (text) \\ here \u65E5"));
  EXPECT_THAT(text, testing::HasSubstr("Kept line"));
  EXPECT_THAT(text, testing::Not(testing::HasSubstr("Old")));
}

TEST(TextRetypeTest, ARetypedLineDropsTheActualTextThatSaidWhatItsOldGlyphsWere) {
  // As browsers write a ligature, and as tagged files write a span; the second line's span is not retyped.
  const std::string pdf = test::OnePagePdf(
      "BT /F1 12 Tf 50 150 Td /Span <</MCID 4 /ActualText (fi) >> BDC (X) Tj EMC (le words) Tj ET "
      "BT /F1 12 Tf 50 100 Td /Span <</ActualText <FEFF004B0065007000740020006C0069006E0065> >> BDC (Xxxx) Tj EMC ET");
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(pdf, u""));
  const PageFrame frame = SelectEditorPage(engine, 1).value();
  ContentTree tree = ContentTree::Load(engine.GetPageContentToString());
  const std::vector<PageObject> objects = ListPageObjects(engine, frame, ExtractionSettings{}, tree);
  ASSERT_GE(objects.size(), 2u);
  ASSERT_EQ(objects[0].title, "Xle words");

  const ContentEditOutcome outcome = RetypeText(engine, frame, tree, objects[0], "words file");
  ASSERT_TRUE(outcome.stored) << outcome.message.toStdString();
  const std::string edited = engine.SaveToString();
  EXPECT_TRUE(test::IsSoundPdf(edited));
  const std::string text = test::PdfText(edited);
  EXPECT_THAT(text, testing::HasSubstr("words file"));
  EXPECT_THAT(text, testing::HasSubstr("Kept line")) << "another line's span keeps what it says";
  const std::string content = engine.GetPageContentToString();
  EXPECT_THAT(content, testing::HasSubstr("/MCID 4")) << "the span's other entries stay";
  EXPECT_THAT(content, testing::Not(testing::HasSubstr("(fi)")));
}

TEST(TextRetypeTest, FindsTheFontByTheNameThatTheContentWrites) {
  // Escaped, and longer than some producers' limits.
  const std::string name = "/F#41" + std::string(250, 'x');
  const std::string pdf = test::OnePagePdf(
      "BT " + name + " 12 Tf 50 150 Td (Old words) Tj ET",
      "/Resources << /Font << " + name + " << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>");
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(pdf, u""));
  const PageFrame frame = SelectEditorPage(engine, 1).value();
  ContentTree tree = ContentTree::Load(engine.GetPageContentToString());
  const std::vector<PageObject> objects = ListPageObjects(engine, frame, ExtractionSettings{}, tree);
  ASSERT_EQ(objects.size(), 1u);
  const ContentEditOutcome outcome = RetypeText(engine, frame, tree, objects[0], "words Old");
  ASSERT_TRUE(outcome.stored) << outcome.message.toStdString();
  EXPECT_THAT(test::PdfText(engine.SaveToString()), testing::HasSubstr("words Old"));
}

TEST(TextRetypeTest, TheEnginesFontsSplitStringsIntoCodesByTheirCodeSpace) {
  test::PdfBuilder builder;
  // As a Shift-JIS CMap has them: one byte up to 0x80, two from 0x8140.
  const std::string cmap = builder.AddStream("/Type /CMap /CMapName /Mixed",
                                             "begincmap 2 begincodespacerange <00> <80> <8140> <9FFC> "
                                             "endcodespacerange 2 begincidrange <00> <80> 1 <8140> <9FFC> 200 "
                                             "endcidrange endcmap");
  const std::string font =
      builder.Add("<< /Type /Font /Subtype /Type0 /BaseFont /Cid /Encoding " + cmap +
                  " /DescendantFonts [<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Cid /CIDSystemInfo "
                  "<< /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> >>] >>");
  builder.AddPage("", "/Resources << /Font << /M " + font + " >> >>");
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(builder.Build(), u""));
  engine.SelectPage(1);
  const std::unique_ptr<PageFonts> fonts = EnginePageFontsOf(engine, 0);
  TextEncoding* encoding = fonts->Encoding("/M");
  ASSERT_TRUE(encoding);
  const std::vector<std::string_view> codes = encoding->SplitCodes("A\x81\x40 B");
  EXPECT_EQ(codes, (std::vector<std::string_view>{"A", "\x81\x40", " ", "B"}));
}

TEST(TextRetypeTest, TheEnginesFontsSayWhetherTheyWriteDownThePage) {
  test::PdfBuilder builder;
  const std::string cmap = builder.AddStream("/Type /CMap /CMapName /Down /WMode 1",
                                             "begincmap 1 begincodespacerange <0000> <FFFF> endcodespacerange "
                                             "1 begincidrange <0000> <FFFF> 0 endcidrange endcmap");
  const auto composite = [&](const std::string& encoding) {
    return builder.Add("<< /Type /Font /Subtype /Type0 /BaseFont /Cid /Encoding " + encoding +
                       " /DescendantFonts [<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Cid /CIDSystemInfo "
                       "<< /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> >>] >>");
  };
  builder.AddPage("", "/Resources << /Font << /H " + composite("/Identity-H") + " /V " + composite("/Identity-V") +
                          " /W " + composite(cmap) + " >> >>");
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(builder.Build(), u""));
  engine.SelectPage(1);
  const std::unique_ptr<PageFonts> fonts = EnginePageFontsOf(engine, 0);
  for (const auto& [name, vertical] : {std::pair("/H", false), {"/V", true}, {"/W", true}}) {
    TextEncoding* encoding = fonts->Encoding(name);
    ASSERT_TRUE(encoding) << name;
    EXPECT_EQ(encoding->Vertical(), vertical) << name;
  }
}

}  // namespace
}  // namespace veldomark::app
