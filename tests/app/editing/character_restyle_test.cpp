// A font, size, colour or render mode given to some characters of a line, across its runs, through the real engine:
// the selected characters take it, the others keep theirs, and the rest of the line moves so that no word prints over
// another and none is lost.
#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/line_text.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/editor_context.h"
#include "app/editing/properties/object_property_edits.h"
#include "app/editing/writers/line_retype.h"
#include "app/model/documents/doc_item.h"
#include "app/model/documents/engine_session.h"
#include "app/model/settings/settings.h"
#include "engine/api/page_object_listing.h"
#include "engine/api/zalto_pdf.h"
#include "tests/app/editing/listed_page.h"
#include "tests/support/app/subset_font.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/picture.h"

namespace veldomark::app {
namespace {

using test::PdfWord;

constexpr std::string_view kFonts =
    "/F1 << /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >> "
    "/F2 << /Type /Font /Subtype /Type1 /BaseFont /Times-Italic >> ";

/// An author line as typesetters draw it: names in one font, kerned, and marks raised in another, each run placed by
/// an operator of its own; a line under it. The document also holds "ABCDEF+Sans", a subset that has only the
/// glyphs of "Andreas Gal" and "Second line".
std::string AuthorsPdf() {
  test::PdfBuilder builder;
  const std::string sans = test::AddSubsetFont(builder, "ABCDEF+Sans", U"Andreas GlSecondli");
  builder.AddPage(
      "BT /F1 10.9589 Tf 20 142 Td [(Andreas)-250(Gal)]TJ /F2 7.9701 Tf 55.0789 3.9588 Td [(*)]TJ 4.7323 0 Td "
      "[(+)]TJ /F1 10.9589 Tf 7.0846 -3.9588 Td [(,)-250(Brendan)-250(Eich)]TJ /F2 7.9701 Tf 65.4351 3.9588 Td "
      "[(*)]TJ /F1 10.9589 Tf 4.7323 -3.9588 Td [(,)-250(Mik)10(e)-250(Sha)20(v)15(er)]TJ -132.3 -12.9514 Td "
      "(Second line) Tj ET",
      "/MediaBox [0 0 400 200] /Resources << /Font << " + std::string(kFonts) + "/F4 " + sans + " >> >>");
  return builder.Build();
}

/// The same names drawn by a form that only the page draws, in the blue in force there, the form's own resources
/// holding its fonts.
std::string FormPdf() {
  test::PdfBuilder builder;
  const std::string form = builder.AddStream(
      "/Type /XObject /Subtype /Form /BBox [0 0 400 200] /Resources << /Font << " + std::string(kFonts) + ">> >>",
      "BT /F1 10.9589 Tf 20 142 Td [(Andreas)-250(Gal)]TJ /F2 7.9701 Tf 55.0789 3.9588 Td (*) Tj /F1 10.9589 Tf "
      "4.7323 -3.9588 Td [(,)-250(Brendan)-250(Eich)]TJ ET BT /F1 10.9589 Tf 20 129 Td (Second line) Tj ET");
  builder.AddPage("q 0 0 1 rg /Fm1 Do Q", "/MediaBox [0 0 400 200] /Resources << /XObject << /Fm1 " + form + " >> >>");
  return builder.Build();
}

PropertyEdit FontEdit(const char* name) {
  PropertyEdit edit{.row = InspectorRow::kFont};
  edit.value.font_name = name;
  return edit;
}
PropertyEdit SizeEdit(double size) {
  PropertyEdit edit{.row = InspectorRow::kTextSize, .unit = Unit::kPoints};
  edit.value.text_size = size;
  return edit;
}
PropertyEdit ColorEdit(int color) {
  PropertyEdit edit{.row = InspectorRow::kTextColor};
  edit.value.text_color = EditorColor{color};
  return edit;
}
PropertyEdit OutlineEdit() {
  PropertyEdit edit{.row = InspectorRow::kStyle};
  edit.value.paint = PaintStyle::kStroke;
  return edit;
}

constexpr int kRed = 0x0000FF;

/// Whether a listed run has what the edit gave.
using Takes = bool (*)(const PageObjectListing& listing, const ListedText& run);
bool InHelvetica(const PageObjectListing& l, const ListedText& r) { return l.fonts[r.font].base_font == "Helvetica"; }
bool InSans(const PageObjectListing& l, const ListedText& r) { return l.fonts[r.font].base_font == "ABCDEF+Sans"; }
bool Sized(const PageObjectListing&, const ListedText& r) { return std::abs(r.size - 16) < 1e-3; }
bool Red(const PageObjectListing& l, const ListedText& r) {
  return l.states[r.state].fill.components == std::vector<double>{1, 0, 0};
}
bool Outlined(const PageObjectListing&, const ListedText& r) { return r.render_mode == 1; }

std::string WithoutBlanks(std::u16string_view text) {
  std::string kept;
  for (const char16_t c : text) {
    if (c != u' ') kept += static_cast<char>(c);
  }
  return kept;
}

/// What the listing's runs show, all of them and those that have what the edit gave, blanks left out, and the
/// colours that the others are drawn in.
struct ListedRuns {
  std::string all;
  std::string taking;
  std::set<TColor> others_drawn_in;
};

ListedRuns RunsOf(const std::string& pdf, Takes takes) {
  TZaltoPDF engine;
  EXPECT_TRUE(engine.LoadFromString(pdf, u""));
  EXPECT_EQ(engine.SelectPage(1), 1);
  const PageObjectListing listing = engine.GetPageObjectListing();
  ListedRuns runs;
  for (const ListedText& run : listing.texts) {
    const std::string shown = WithoutBlanks(listing.TextOf(run));
    runs.all += shown;
    if (takes(listing, run)) {
      runs.taking += shown;
    } else {
      runs.others_drawn_in.insert(listing.states[run.state].fill.color);
    }
  }
  return runs;
}

/// The words of the line above y 62 in pdftotext's frame, left to right.
std::vector<PdfWord> LineWords(const std::string& pdf) {
  std::vector<PdfWord> words;
  for (const PdfWord& word : test::PdfWords(pdf)) {
    if (word.bottom < 62) words.push_back(word);
  }
  std::ranges::sort(words, {}, &PdfWord::left);
  return words;
}

std::string Squeezed(const std::vector<PdfWord>& words) {
  std::string text;
  for (const PdfWord& word : words) text += word.text;
  return text;
}

/// Every character of the line kept, in order, and no two words printed over each other.
void ExpectEveryWordApart(const std::vector<PdfWord>& before, const std::vector<PdfWord>& after,
                          const std::string& what) {
  EXPECT_EQ(Squeezed(after), Squeezed(before)) << what << ": every character, in order";
  for (std::size_t i = 1; i < after.size(); ++i) {
    EXPECT_GT(after[i].left, after[i - 1].right - 0.05)
        << what << ": " << after[i - 1].text << " and " << after[i].text << " overlap";
  }
}

/// The words of the line that hold none of the `touched` ones are where they were, and, one point a pixel, not a
/// pixel of the page differs outside the columns of the touched words.
void ExpectDrawnAsBeforeOutside(const std::string& pdf, const std::string& saved, const std::set<std::string>& touched,
                                const std::string& what) {
  const std::vector<PdfWord> before = LineWords(pdf), after = LineWords(saved);
  ASSERT_EQ(after.size(), before.size()) << what;
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (touched.contains(before[i].text)) continue;
    EXPECT_NEAR(after[i].left, before[i].left, 0.1) << what << ": " << before[i].text;
    EXPECT_NEAR(after[i].right, before[i].right, 0.1) << what << ": " << before[i].text;
  }
  const test::Picture old_picture = test::PopplerPicture(pdf), picture = test::PopplerPicture(saved);
  ASSERT_EQ(picture.width, old_picture.width);
  std::size_t differing = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const bool in_touched = std::ranges::any_of(before, [&](const PdfWord& word) {
        return touched.contains(word.text) && x >= word.left - 1 && x <= word.right + 1;
      });
      if (!in_touched && !picture.At(x, y).Near(old_picture.At(x, y), 0)) ++differing;
    }
  }
  EXPECT_EQ(differing, 0u) << what << ": pixels that differ outside the selection";
}

/// Gives `selected` (the first place where the line's characters hold it) of the line that starts with `line_start`
/// the edit's value; the saved file and the outcome.
std::pair<std::string, ContentEditOutcome> Restyled(const std::string& pdf, const QString& selected,
                                                    const PropertyEdit& edit, const char* line_start = "Andreas") {
  TZaltoPDF engine;
  EXPECT_TRUE(engine.LoadFromString(pdf, u""));
  const PageFrame frame = SelectEditorPage(engine, 1).value_or(PageFrame{});
  std::shared_ptr<const PageObjectListing> listing;
  std::vector<PageObject> objects = ListPageObjects(engine, frame, ExtractionSettings{}, &listing);
  const auto first = std::ranges::find_if(objects, [&](const PageObject& o) { return o.title.startsWith(line_start); });
  EXPECT_NE(first, objects.end());
  if (first == objects.end()) return {};
  const LineText line = LineText::Of(objects, *listing, static_cast<int>(first - objects.begin()));
  const qsizetype at = line.Text().indexOf(selected);
  EXPECT_GE(at, 0) << selected.toStdString() << " in " << line.Text().toStdString();
  const std::vector<LineText::Selected> selection = line.Selection(at, at + selected.size());
  EXPECT_FALSE(selection.empty());
  if (selection.empty()) return {};
  const std::optional<ContentTree> tree =
      LoadContentFor(engine, objects, objects[static_cast<std::size_t>(selection.front().object)]);
  EXPECT_TRUE(tree);
  if (!tree) return {};
  std::vector<PageObject> parts;
  std::vector<CharacterRange> ranges;
  for (const LineText::Selected& part : selection) {
    parts.push_back(objects[static_cast<std::size_t>(part.object)]);
    ranges.push_back({part.from, part.to});
  }
  const ContentEditOutcome outcome = RestyleLineParts(engine, frame, *tree, parts, ranges, edit, listing.get());
  return {engine.SaveToString(), outcome};
}

TEST(CharacterRestyle, TheSelectedCharactersTakeTheNewStyleAndTheRestOfTheLineMovesAlong) {
  const std::string authors = AuthorsPdf();
  const std::string form = FormPdf();
  // "Mike" made larger: its run is drawn by three shows, one after the other.
  const std::string parted = Restyled(authors, "Mike", SizeEdit(16)).first;
  const struct {
    const char* what;
    const std::string& pdf;
    const char* selected;
    PropertyEdit edit;
    Takes takes;
    /// A word that the selection leaves alone, which is drawn as before: as wide, its kerning kept.
    const char* untouched;
    /// What the runs that took the new style show, blanks left out; by default the selection.
    const char* taken = nullptr;
    bool notice = false;
  } cases[] = {
      {"the start of a run", authors, "Andreas", FontEdit("Helvetica"), InHelvetica, "Shaver"},
      {"the middle of a run", authors, "dre", SizeEdit(16), Sized, "Shaver"},
      {"the end of a run", authors, "Gal", ColorEdit(kRed), Red, "Shaver"},
      {"across two runs, a name and its mark", authors, "Gal*", SizeEdit(16), Sized, "Shaver"},
      {"across three runs, marks among them", authors, "Gal*+, Brendan", FontEdit("Helvetica"), InHelvetica, "Shaver"},
      {"a selection that ends at a run's end", authors, "Brendan Eich", ColorEdit(kRed), Red, "Shaver"},
      {"kerning inside the selection, and in the run before it", authors, "Shav", SizeEdit(16), Sized, "Mike"},
      {"a render mode", authors, "Mike", OutlineEdit(), Outlined, "Shaver"},
      {"a font that lacks some of the characters", authors, "Brendan", FontEdit("ABCDEF+Sans"), InSans, "Eich",
       "rendan", true},
      {"a run inside a form", form, "Brendan", SizeEdit(16), Sized, "Eich"},
      {"a colour in a form that the page draws in another", form, "Brendan", ColorEdit(kRed), Red, "Eich"},
      {"a run that an earlier style parted", parted, "Mike", ColorEdit(kRed), Red, "Shaver"},
  };
  for (const auto& c : cases) {
    const std::vector<PdfWord> before = LineWords(c.pdf);
    const auto [saved, outcome] = Restyled(c.pdf, c.selected, c.edit);
    ASSERT_TRUE(outcome.stored) << c.what << ": " << outcome.message.toStdString();
    EXPECT_EQ(!outcome.message.isEmpty(), c.notice) << c.what << ": " << outcome.message.toStdString();
    EXPECT_TRUE(test::IsSoundPdf(saved)) << c.what;

    const std::vector<PdfWord> after = LineWords(saved);
    EXPECT_EQ(Squeezed(after), Squeezed(before)) << c.what << ": every character, in order";
    for (std::size_t i = 1; i < after.size(); ++i) {
      EXPECT_GT(after[i].left, after[i - 1].right - 0.05)
          << c.what << ": " << after[i - 1].text << " and " << after[i].text << " overlap";
    }
    const auto width = [&](const std::vector<PdfWord>& words) {
      const auto word = std::ranges::find(words, std::string(c.untouched), &PdfWord::text);
      return word == words.end() ? -1 : word->right - word->left;
    };
    EXPECT_GT(width(before), 0) << c.what;
    EXPECT_NEAR(width(after), width(before), 0.01) << c.what << ": " << c.untouched << " is drawn as before";
    const ListedRuns runs = RunsOf(saved, c.takes), old_runs = RunsOf(c.pdf, c.takes);
    EXPECT_EQ(runs.all, old_runs.all) << c.what;
    EXPECT_TRUE(std::ranges::includes(old_runs.others_drawn_in, runs.others_drawn_in))
        << c.what << ": the other characters keep their colours";
    EXPECT_EQ(runs.taking, WithoutBlanks(QString(c.taken ? c.taken : c.selected).toStdU16String())) << c.what;
    EXPECT_THAT(test::PdfText(saved), testing::HasSubstr("Second line")) << c.what;
  }
}

TEST(CharacterRestyle, CharactersLeftAloneKeepTheirPlacesWhereOperatorsPlaceTheShowsAlongTheLine) {
  // Three shows on one baseline under a character spacing and a horizontal scaling, parted within words as
  // typesetters part them: the second placed by a "Td" a little further than the pen ends, the third by a "Tm" of
  // the same matrix a little back.
  const std::string pdf = test::OnePagePdf(
      "BT /F1 12 Tf 0.3 Tc 90 Tz 1 0 0 1 20 142 Tm [(Alpha)-120( Be)]TJ 45.15 0 Td (ta Gam) Tj "
      "1 0 0 1 97.8628 142 Tm [(ma)-200( Delta)]TJ ET BT /F1 12 Tf 20 129 Td (Second line) Tj ET",
      "/MediaBox [0 0 400 200] /Resources << /Font << " + std::string(kFonts) + ">> >>");
  const struct {
    const char* what;
    const char* selected;
    PropertyEdit edit;
    /// The words that hold selected characters; the others are drawn where and as they were.
    std::set<std::string> touched;
    /// The font is left as it was: outside the touched words, the page is drawn as before.
    bool same_picture = true;
  } cases[] = {
      {"inside the first show", "lph", ColorEdit(kRed), {"Alpha"}},
      {"across the positioning operator", "Beta", ColorEdit(kRed), {"Beta"}},
      {"across both", "Beta Gamma", ColorEdit(kRed), {"Beta", "Gamma"}},
      {"in the show that a matrix places", "elt", ColorEdit(kRed), {"Delta"}},
      {"a larger size inside the first show", "Alpha", SizeEdit(16), {"Alpha"}, false},
  };
  const std::vector<PdfWord> before = LineWords(pdf);
  ASSERT_EQ(Squeezed(before), "AlphaBetaGammaDelta");
  for (const auto& c : cases) {
    const auto [saved, outcome] = Restyled(pdf, c.selected, c.edit, "Alpha");
    ASSERT_TRUE(outcome.stored) << c.what << ": " << outcome.message.toStdString();
    EXPECT_TRUE(test::IsSoundPdf(saved)) << c.what;
    const std::vector<PdfWord> after = LineWords(saved);
    ASSERT_EQ(Squeezed(after), Squeezed(before)) << c.what << ": every character, in order";
    for (std::size_t i = 1; i < after.size(); ++i) {
      EXPECT_GT(after[i].left, after[i - 1].right - 0.05)
          << c.what << ": " << after[i - 1].text << " and " << after[i].text << " overlap";
    }
    EXPECT_EQ(RunsOf(saved, c.edit.row == InspectorRow::kTextColor ? Red : Sized).taking,
              WithoutBlanks(QString(c.selected).toStdU16String()))
        << c.what;
    if (c.same_picture) ExpectDrawnAsBeforeOutside(pdf, saved, c.touched, c.what);
  }
}

/// The distance from the end of word `left` to the start of word `right` on the line.
double GapBetween(const std::vector<PdfWord>& words, const std::string& left, const std::string& right) {
  const auto a = std::ranges::find(words, left, &PdfWord::text), b = std::ranges::find(words, right, &PdfWord::text);
  return a == words.end() || b == words.end() ? -1 : b->left - a->right;
}

TEST(CharacterRestyle, TheGapsInsideTheSelectionStayAndGrowWithItsSize) {
  // A word gap and a kern inside the words, both "TJ" numbers, in a line without character spacing: the blank is
  // 250 thousandths in Times and 278 in Helvetica.
  const std::string pdf = test::OnePagePdf(
      "BT /F1 12 Tf 20 142 Td [(Alpha)-200( Beta)-150( Gam)30(ma)-250(Delta)]TJ ET "
      "BT /F1 12 Tf 20 129 Td (Second line) Tj ET",
      "/MediaBox [0 0 400 200] /Resources << /Font << " + std::string(kFonts) + ">> >>");
  const struct {
    const char* what;
    const char* selected;
    PropertyEdit edit;
    Takes takes;
    /// The words that hold selected characters; where the font and size stay, the rest is drawn as before.
    std::set<std::string> touched;
    /// The gap from "Alpha" to "Beta" after the edit, from the one before.
    double scale = 1;
    double plus = 0;
  } cases[] = {
      {"a colour across a word gap", "pha  Be", ColorEdit(kRed), Red, {"Alpha", "Beta"}},
      {"a colour across a kern", "amm", ColorEdit(kRed), Red, {"Gamma"}},
      {"a colour across both", "ta Gamma De", ColorEdit(kRed), Red, {"Beta", "Gamma", "Delta"}},
      {"a size across a word gap", "Alpha  Beta", SizeEdit(16), Sized, {}, 16.0 / 12},
      {"a font across a word gap", "Alpha  Beta", FontEdit("Helvetica"), InHelvetica, {}, 1, (278.0 - 250) * 12 / 1000},
  };
  const std::vector<PdfWord> before = LineWords(pdf);
  ASSERT_EQ(Squeezed(before), "AlphaBetaGammaDelta");
  for (const auto& c : cases) {
    const auto [saved, outcome] = Restyled(pdf, c.selected, c.edit, "Alpha");
    ASSERT_TRUE(outcome.stored) << c.what << ": " << outcome.message.toStdString();
    EXPECT_TRUE(test::IsSoundPdf(saved)) << c.what;
    const std::vector<PdfWord> after = LineWords(saved);
    ExpectEveryWordApart(before, after, c.what);
    EXPECT_EQ(RunsOf(saved, c.takes).taking, WithoutBlanks(QString(c.selected).toStdU16String())) << c.what;
    EXPECT_NEAR(GapBetween(after, "Alpha", "Beta"), GapBetween(before, "Alpha", "Beta") * c.scale + c.plus, 0.02)
        << c.what;
    // What follows the selection moves by as much as it grew, no further.
    EXPECT_NEAR(GapBetween(after, "Beta", "Gamma"), GapBetween(before, "Beta", "Gamma"), 0.02) << c.what;
    if (!c.touched.empty()) ExpectDrawnAsBeforeOutside(pdf, saved, c.touched, c.what);
  }
}

TEST(CharacterRestyle, ShowsThatAMarkOrALineFeedSetsApartKeepTheirPlaces) {
  const std::string resources = "/MediaBox [0 0 400 200] /Resources << /Font << " + std::string(kFonts) + ">> >>";
  const std::string second = " BT /F1 12 Tf 20 129 Td (Second line) Tj ET";
  // A mark that a rise lifts stands between two shows of the line, and a "Td" that places nothing after them; a
  // "T*" under no leading goes back to the start of the line that a "Td" set further along.
  const std::string raised = test::OnePagePdf(
      "BT /F1 12 Tf 20 142 Td [(Alpha)-200( Beta)]TJ 4 Ts /F2 8 Tf (2) Tj 0 Ts /F1 12 Tf [( Gam)30(ma)-250(Delta)]TJ "
      "5 0 Td ET" +
          second,
      resources);
  const std::string fed = test::OnePagePdf(
      "BT /F1 12 Tf 0 TL 20 142 Td [(Alpha)-200( Be)]TJ 49.37 0 Td T* [(ta)-300( Gam)30(ma)-250(Delta)]TJ ET" + second,
      resources);
  const struct {
    const char* what;
    const std::string& pdf;
    const char* selected;
    PropertyEdit edit;
    Takes takes;
    std::set<std::string> touched;
    /// Grown, the selection moves what follows it on the line, the mark too, by as much; else it is drawn as before
    /// around the touched words.
    bool grows = false;
  } cases[] = {
      {"before a raised mark", raised, "lpha", ColorEdit(kRed), Red, {"Alpha"}},
      {"after a raised mark", raised, "Gamma", ColorEdit(kRed), Red, {"Gamma"}},
      {"a raised mark's neighbours", raised, "Beta", OutlineEdit(), Outlined, {"Beta"}},
      {"a size before a raised mark", raised, "Alpha", SizeEdit(16), Sized, {"Alpha"}, true},
      {"a font after a raised mark", raised, "Gam", FontEdit("Helvetica"), InHelvetica, {"Gamma"}, true},
      {"a size on both sides of a raised mark", raised, "ta  Gam", SizeEdit(16), Sized, {"Beta", "2", "Gamma"}, true},
      {"before a line feed", fed, "Alpha", ColorEdit(kRed), Red, {"Alpha"}},
      {"after a line feed", fed, "Delta", ColorEdit(kRed), Red, {"Delta"}},
      {"across a line feed", fed, "Beta", ColorEdit(kRed), Red, {"Beta", "Be", "ta"}},
  };
  for (const auto& c : cases) {
    const auto [saved, outcome] = Restyled(c.pdf, c.selected, c.edit, "Alpha");
    ASSERT_TRUE(outcome.stored) << c.what << ": " << outcome.message.toStdString();
    EXPECT_TRUE(test::IsSoundPdf(saved)) << c.what;
    const std::vector<PdfWord> before = LineWords(c.pdf), after = LineWords(saved);
    ExpectEveryWordApart(before, after, c.what);
    EXPECT_EQ(RunsOf(saved, c.takes).taking, WithoutBlanks(QString(c.selected).toStdU16String())) << c.what;
    if (!c.grows) {
      ExpectDrawnAsBeforeOutside(c.pdf, saved, c.touched, c.what);
      continue;
    }
    // A style of another size parts the touched words where pdftotext reads them: the others are found by their text.
    const double moved = after.back().left - before.back().left;
    EXPECT_GT(std::abs(moved), 1) << c.what;
    double touched_end = 0;
    for (const PdfWord& word : before) {
      if (c.touched.contains(word.text)) touched_end = std::max(touched_end, word.right);
    }
    for (const PdfWord& word : before) {
      if (c.touched.contains(word.text)) continue;
      const auto now = std::ranges::find(after, word.text, &PdfWord::text);
      ASSERT_NE(now, after.end()) << c.what << ": " << word.text;
      EXPECT_NEAR(now->left - word.left, word.left > touched_end ? moved : 0, 0.05) << c.what << ": " << word.text;
    }
  }
}

TEST(CharacterRestyle, AChangeThatOneRunCannotTakeChangesNothingAndSaysWhy) {
  // The mark's show has an operand too many, which the engine passes over as it draws: no edit may replace it.
  const std::string pdf = test::OnePagePdf(
      "BT /F1 10.9589 Tf 20 142 Td (Andreas Gal) Tj /F2 7.9701 Tf 55.0789 3.9588 Td 5 (*) Tj /F1 10.9589 Tf "
      "4.7323 -3.9588 Td (, Brendan Eich) Tj ET",
      "/MediaBox [0 0 400 200] /Resources << /Font << " + std::string(kFonts) + ">> >>");
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(pdf, u""));
  const auto [saved, outcome] = Restyled(pdf, "Gal*, Brendan", SizeEdit(16));
  EXPECT_FALSE(outcome.stored);
  EXPECT_FALSE(outcome.message.isEmpty()) << "the refusal says why";
  EXPECT_EQ(LineWords(saved).size(), LineWords(pdf).size());
  EXPECT_EQ(RunsOf(saved, Sized).taking, "") << "the runs written before the refusal are put back";
}

/// A form that the page draws in a spot colour that only the page's resources name, and the form's object number.
/// A restyle gives that colour back to what follows a run of another colour; the mark's show has an operand too many,
/// so that no edit may replace it.
std::pair<std::string, int> RefusingFormPdf() {
  test::PdfBuilder builder;
  const std::string roman = builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>");
  const std::string italic = builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Times-Italic >>");
  const std::string form = builder.AddStream(
      "/Type /XObject /Subtype /Form /BBox [0 0 400 200] /Resources << /Font << /F1 " + roman + " /F2 " + italic +
          " >> >>",
      "BT /F1 10.9589 Tf 20 142 Td (Andreas Gal) Tj /F2 7.9701 Tf 55.0789 3.9588 Td 5 (*) Tj /F1 10.9589 Tf "
      "4.7323 -3.9588 Td (, Brendan Eich) Tj ET");
  builder.AddPage("q /CS0 cs 0.7 scn /Fm1 Do Q",
                  "/MediaBox [0 0 400 200] /Resources << /XObject << /Fm1 " + form +
                      " >> /ColorSpace << /CS0 [/Separation /Spot /DeviceRGB << /FunctionType 2 /Domain [0 1] "
                      "/C0 [1 1 1] /C1 [0 0.5 0] /N 1 >>] >> >>");
  return {builder.Build(), std::stoi(form)};
}

/// The text of object `number` of `file`.
std::string ObjectOf(const std::string& file, int number) {
  TZaltoPDF engine;
  EXPECT_TRUE(engine.LoadFromString(file, u""));
  return engine.GetObjectToString(number);
}

TEST(CharacterRestyle, ARefusalInAFormLeavesItsResourcesAsTheyWere) {
  const auto [pdf, form_number] = RefusingFormPdf();
  const auto form_object = [&](const std::string& file) { return ObjectOf(file, form_number); };
  ASSERT_THAT(form_object(pdf), testing::HasSubstr("/Font"));
  for (const auto& [what, selected, edit] :
       {std::tuple{"the damaged run alone", "*", ColorEdit(kRed)},
        std::tuple{"across it, the run after it written first", "Gal*, Brendan", ColorEdit(kRed)},
        std::tuple{"a size across it", "Gal*, Brendan", SizeEdit(16)}}) {
    const auto [saved, outcome] = Restyled(pdf, selected, edit);
    EXPECT_FALSE(outcome.stored) << what;
    EXPECT_FALSE(outcome.message.isEmpty()) << what;
    EXPECT_EQ(form_object(saved), form_object(pdf)) << what << ": the form's resources take no colour space";
  }
}

std::size_t ContentSize(const std::string& pdf) {
  TZaltoPDF engine;
  EXPECT_TRUE(engine.LoadFromString(pdf, u""));
  EXPECT_EQ(engine.SelectPage(1), 1);
  return engine.GetPageContentToString().size();
}

TEST(CharacterRestyle, RestylingTheSameCharactersAgainWritesOnlyTheStateInForce) {
  // Characters in the middle of a kerned run, at the end of one, and at the start of the line, given red and black
  // by turns: each pair of restyles leaves the page drawn as after the first pair, in a content no longer.
  for (const char* selected : {"Mike", "Eich", "Andr"}) {
    std::string pdf = AuthorsPdf();
    std::vector<std::size_t> sizes;
    std::vector<test::Picture> pictures;
    for (int turn = 0; turn < 10; ++turn) {
      const auto [saved, outcome] = Restyled(pdf, selected, ColorEdit(turn % 2 == 0 ? kRed : 0));
      ASSERT_TRUE(outcome.stored) << selected << " " << turn << ": " << outcome.message.toStdString();
      pdf = saved;
      if (turn % 2 == 1) sizes.push_back(ContentSize(pdf)), pictures.push_back(test::PopplerPicture(pdf));
    }
    EXPECT_EQ(Squeezed(LineWords(pdf)), Squeezed(LineWords(AuthorsPdf()))) << selected;
    for (std::size_t i = 1; i < sizes.size(); ++i) {
      EXPECT_LE(sizes[i], sizes.front()) << selected << ": the content after " << 2 * (i + 1) << " restyles";
      EXPECT_EQ(pictures[i].pixels, pictures.front().pixels) << selected << ": drawn as after two restyles";
    }
  }
}

/// The positioning operators of the page's first text object.
int PlacersOfFirstText(const std::string& pdf) {
  TZaltoPDF engine;
  EXPECT_TRUE(engine.LoadFromString(pdf, u""));
  EXPECT_EQ(engine.SelectPage(1), 1);
  const std::string content = engine.GetPageContentToString();
  const std::string text = content.substr(0, content.find("ET"));
  int count = 0;
  for (const std::string_view op : {" Td", " Tm", "T*"}) {
    for (std::size_t at = text.find(op); at != std::string::npos; at = text.find(op, at + 1)) ++count;
  }
  return count;
}

TEST(CharacterRestyle, APartedLineKeepsNoOperatorThatPlacesNothing) {
  const std::string resources = "/MediaBox [0 0 400 200] /Resources << /Font << " + std::string(kFonts) + ">> >>";
  const struct {
    const char* what;
    std::string pdf;
    const char* selected;
    /// Those left in the text object after the restyle: the line's own, and what places the texts after it.
    int placers;
  } cases[] = {
      {"shows that a Td and a Tm place along the line",
       test::OnePagePdf("BT /F1 12 Tf 1 0 0 1 20 142 Tm [(Alpha)-120( Be)]TJ 45.15 0 Td (ta Gam) Tj "
                        "1 0 0 1 97.8628 142 Tm [(ma)-200( Delta)]TJ ET BT /F1 12 Tf 20 129 Td (Second line) Tj ET",
                        resources),
       "Gamma", 1},
      {"the same, a line that the same text object places from theirs after them",
       test::OnePagePdf("BT /F1 12 Tf 20 142 Td [(Alpha)-120( Be)]TJ 48.06 0 Td (ta Gamma) Tj -48.06 -13 Td "
                        "(Second line) Tj ET",
                        resources),
       "Gamma", 3},
  };
  for (const auto& c : cases) {
    ASSERT_GT(PlacersOfFirstText(c.pdf), 1) << c.what;
    const auto [red, outcome] = Restyled(c.pdf, c.selected, ColorEdit(kRed), "Alpha");
    ASSERT_TRUE(outcome.stored) << c.what << ": " << outcome.message.toStdString();
    EXPECT_EQ(PlacersOfFirstText(red), c.placers) << c.what;
    EXPECT_TRUE(test::IsSoundPdf(red)) << c.what;
    // Given its colour back, the line is drawn as it was, in a content no longer than the restyled one.
    const auto [black, back] = Restyled(red, c.selected, ColorEdit(0), "Alpha");
    ASSERT_TRUE(back.stored) << c.what << ": " << back.message.toStdString();
    EXPECT_LE(ContentSize(black), ContentSize(red)) << c.what;
    EXPECT_EQ(test::PopplerPicture(black).pixels, test::PopplerPicture(c.pdf).pixels) << c.what;
    ExpectEveryWordApart(LineWords(c.pdf), LineWords(black), c.what);
  }
}

/// A colour of a space that only resources can name, as the page sets it before its text or before the form that
/// draws the text; the form has resources of its own, which may give the space's name to another.
struct NamedColor {
  const char* what;
  /// The page's resources that name it, and the operators that set it.
  std::string resources;
  const char* set;
};

std::string NamedColorPdf(const NamedColor& color, bool in_form, const char* form_colour_spaces) {
  test::PdfBuilder builder;
  const std::string line =
      "BT /F1 10.9589 Tf 20 142 Td (Andreas Gal, Brendan Eich) Tj ET BT /F1 10.9589 Tf 20 129 Td (Second line) Tj ET";
  std::string resources = color.resources;
  if (!in_form) {
    builder.AddPage(std::string(color.set) + " " + line,
                    "/MediaBox [0 0 400 200] /Resources << /Font << " + std::string(kFonts) + ">> " + resources + ">>");
    return builder.Build();
  }
  const std::string form =
      builder.AddStream("/Type /XObject /Subtype /Form /BBox [0 0 400 200] /Resources << /Font << " +
                            std::string(kFonts) + ">> " + form_colour_spaces + ">>",
                        line);
  builder.AddPage("q " + std::string(color.set) + " /Fm1 Do Q",
                  "/MediaBox [0 0 400 200] /Resources << /XObject << /Fm1 " + form + " >> " + resources + ">>");
  return builder.Build();
}

/// The colours that the runs of `pdf` other than red ones are drawn in, in their order, as the listing has them: the
/// colour drawn, whether a pattern draws it, and the components.
std::vector<std::string> OtherColors(const std::string& pdf) {
  TZaltoPDF engine;
  EXPECT_TRUE(engine.LoadFromString(pdf, u""));
  EXPECT_EQ(engine.SelectPage(1), 1);
  const PageObjectListing listing = engine.GetPageObjectListing();
  std::vector<std::string> colors;
  for (const ListedText& run : listing.texts) {
    const ListedColor& fill = listing.states[run.state].fill;
    if (Red(listing, run)) continue;
    std::string text = std::to_string(fill.color) + (fill.pattern.empty() ? " plain" : " pattern");
    for (const double component : fill.components) text += " " + std::to_string(component);
    colors.push_back(text);
  }
  return colors;
}

TEST(CharacterRestyle, WhatFollowsARecolouredRunKeepsAColourThatOnlyResourcesName) {
  const NamedColor colors[] = {
      {"a separation",
       "/ColorSpace << /CS0 [/Separation /Spot /DeviceRGB << /FunctionType 2 /Domain [0 1] /C0 [1 1 1] "
       "/C1 [0 0.5 0] /N 1 >>] >> ",
       "/CS0 cs 0.7 scn"},
      {"an indexed space", "/ColorSpace << /CS0 [/Indexed /DeviceRGB 1 <00FF0000FF80>] >> ", "/CS0 cs 1 scn"},
      {"a calibrated space named by an ICC profile's alternate",
       "/ColorSpace << /CS0 [/ICCBased << /N 3 /Alternate /DeviceRGB >>] >> ", "/CS0 cs 0.1 0.6 0.3 scn"},
      {"a pattern",
       "/Pattern << /P0 << /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 400 0] "
       "/Function << /FunctionType 2 /Domain [0 1] /C0 [0 1 0] /C1 [0 0 1] /N 1 >> >> >> >> ",
       "/Pattern cs /P0 scn"},
  };
  for (const NamedColor& color : colors) {
    for (const auto& [where, in_form, form_spaces] :
         {std::tuple{"on the page", false, ""}, std::tuple{"in a form", true, ""},
          std::tuple{"in a form that names another space so", true,
                     "/ColorSpace << /CS0 [/Indexed /DeviceRGB 0 <FF00FF>] >> /Pattern << /P0 1 0 R >> "}}) {
      const std::string what = std::string(color.what) + " " + where;
      const std::string pdf = NamedColorPdf(color, in_form, form_spaces);
      const std::vector<std::string> before = OtherColors(pdf);
      ASSERT_EQ(before.size(), 2u) << what;
      const auto [saved, outcome] = Restyled(pdf, "Brendan", ColorEdit(kRed));
      ASSERT_TRUE(outcome.stored) << what << ": " << outcome.message.toStdString();
      EXPECT_TRUE(test::IsSoundPdf(saved)) << what;
      const std::vector<std::string> after = OtherColors(saved);
      // The line is now drawn in three runs besides the red one: the two left alone keep the colour that it had.
      EXPECT_EQ(after, (std::vector{before[0], before[0], before[1]})) << what;
      EXPECT_EQ(Squeezed(LineWords(saved)), Squeezed(LineWords(pdf))) << what;
    }
  }
}

using WholeRunRestyle = test::WorkspaceFixture;

TEST_F(WholeRunRestyle, ARecolouredRunInAFormGivesWhatFollowsTheColourThatThePageDrawsTheFormIn) {
  TDocItem& document = Open("form.pdf", FormPdf());
  PageObjectList list = ListedObjects(workspace_, document);
  const auto run = std::ranges::find(list.Objects(), QString(", Brendan Eich"), &PageObject::title);
  ASSERT_NE(run, list.Objects().end());
  const int position = static_cast<int>(run - list.Objects().begin());
  ASSERT_TRUE(ApplyObjectProperty(workspace_, document, 1, list, std::span(&position, 1), ColorEdit(kRed)));

  const std::string saved = EngineScope(document)->SaveToString();
  const ListedRuns runs = RunsOf(saved, Red);
  EXPECT_EQ(runs.taking, ",BrendanEich");
  EXPECT_EQ(runs.others_drawn_in, std::set<TColor>{RunsOf(FormPdf(), Red).others_drawn_in}) << "the rest stays blue";
}

TEST_F(WholeRunRestyle, ARecolouredRunInAFormGivesTheFormTheSpaceOfTheColourThatFollowsItOnceItIsWritten) {
  // Written over the mark's show, whose operands no edit may touch, the colour goes before it.
  const auto [pdf, form_number] = RefusingFormPdf();
  TDocItem& document = Open("spot.pdf", pdf);
  PageObjectList list = ListedObjects(workspace_, document);
  const auto mark = std::ranges::find(list.Objects(), QString("*"), &PageObject::title);
  ASSERT_NE(mark, list.Objects().end());
  const int position = static_cast<int>(mark - list.Objects().begin());
  ASSERT_TRUE(ApplyObjectProperty(workspace_, document, 1, list, std::span(&position, 1), ColorEdit(kRed)));
  const std::string saved = EngineScope(document)->SaveToString();
  EXPECT_THAT(ObjectOf(saved, form_number), testing::HasSubstr("/ColorSpace"));
  EXPECT_TRUE(test::IsSoundPdf(saved));
  const ListedRuns runs = RunsOf(saved, Red);
  EXPECT_EQ(runs.taking, "*");
  EXPECT_EQ(runs.others_drawn_in, RunsOf(pdf, Red).others_drawn_in) << "what follows keeps the spot colour";
}

}  // namespace
}  // namespace veldomark::app
