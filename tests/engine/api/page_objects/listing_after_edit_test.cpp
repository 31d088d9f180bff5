// A listing after an edit goes through only what the edit changed, and must list exactly what a listing of the whole
// page lists: every object with its bytes, numbers, indices and pools.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>

#include "engine/api/listing_checkpoints.h"
#include "engine/api/page_object_listing.h"
#include "engine/api/zalto_pdf.h"
#include "tests/support/long_pages.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::test {
namespace {

constexpr int kBlocks = 1000;

/// A page long enough for many checkpoints: paths in saved states, text lines in two fonts, pairs of runs on one
/// baseline, images and forms drawn here and there, a colour, a colour space and a clip set at the outermost level, a
/// run shown outside a text object, lines that show in the font chosen far above them, a line far down in the font of
/// the first, and near the end a font chosen by a graphics state dictionary.
std::string BasePage() {
  std::string content = "BT /F1 12 Tf 20 150 Td (Hello typing) Tj ET\n";
  for (int i = 0; i < kBlocks; ++i) {
    const std::string n = std::to_string(i);
    content += "q 1 0 0 1 " + n + " 0 cm 0 0 m 5 5 l S Q\n";
    // From 600 to 800 the lines show in the font that the line at 590 chose.
    const std::string font = i > 590 && i < 800 ? "" : "/F2 9 Tf ";
    if (i % 10 == 0) content += "BT " + font + "10 " + std::to_string(i % 190) + " Td (line " + n + ") Tj ET\n";
    if (i % 25 == 0) content += "BT /F2 9 Tf 10 40 Td (left" + n + ") Tj ET BT /F2 9 Tf 40 40 Td (right) Tj ET\n";
    if (i % 40 == 0) content += "q 10 0 0 10 " + n + " 20 cm /Im1 Do Q\n";
    if (i % 60 == 0) content += "/Fm1 Do\n";
    if (i == 150) content += "0.5 g 0 0 m 50 50 l 50 0 l f\n";
    if (i == 170) content += "0 0 180 180 re W n\n";
    if (i == 300) content += "BT /F3 10 Tf 5 5 Td (late font) Tj ET\n";
    if (i == 245) content += "(stray) Tj\n";  // Outside a text object, from where the last one left the pen.
    if (i == 320) content += "q 2 0 0 2 0 0 cm BI /W 1 /H 1 /CS /G /BPC 8 ID \x80 EI Q\n";
    if (i == 500) content += "/CS0 cs 0.1 0.2 0.3 sc\n";
    if (i == 800) content += "0.3 0.2 0.1 sc 0 0 m 4 4 l 4 0 l f\n";                 // In the space chosen at 500.
    if (i == 850) content += "BT /F1 8 Tf 30 30 Td (the first font again) Tj ET\n";  // Held in the resources.
    if (i == 960) content += "/GS2 gs BT 5 5 Td (after the state) Tj ET\n";
  }
  return content;
}

struct Page {
  std::string content;
  std::string form = "BT /F2 8 Tf (form text) Tj ET 0 0 m 3 3 l S";
  std::string font_size = "9";  ///< Of the form's graphics state, which no content uses.
  /// Of the font that the first line and one far down are shown in, held in the page's resources themselves.
  std::string first_font = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
  std::string lines_font = "/Times-Roman";  ///< That the lines all down the page are shown in, and the form's.
  std::string late_font = "/Courier";       ///< That one line far down the page is shown in.
  /// Objects before the image, which number it and those after it otherwise, as a save may.
  int renumbered = 0;
  /// The same before the font that one line far down the page is shown in, which comes after all the others.
  int late_font_renumbered = 0;
};

std::string FileOf(const Page& page) {
  PdfBuilder pdf;
  const std::string times = pdf.Add("<< /Type /Font /Subtype /Type1 /BaseFont " + page.lines_font + " >>");
  const std::string state = pdf.Add("<< /Type /ExtGState /LW " + page.font_size + " >>");
  const std::string oblique = pdf.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Oblique >>");
  for (int i = 0; i < page.renumbered; ++i) pdf.Add("null");
  const std::string image = pdf.AddStream(
      "/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8", "\x40");
  const std::string form = pdf.AddStream(
      "/Type /XObject /Subtype /Form /BBox [0 0 50 50] /Resources << /Font << /F2 " + times + " >> >>", page.form);
  const std::string first_font = page.first_font.starts_with("<<") ? page.first_font : pdf.Add(page.first_font);
  for (int i = 0; i < page.late_font_renumbered; ++i) pdf.Add("null");
  const std::string courier = pdf.Add("<< /Type /Font /Subtype /Type1 /BaseFont " + page.late_font + " >>");
  pdf.AddPage(page.content, "/Resources << /Font << /F1 " + first_font + " /F2 " + times + " /F3 " + courier +
                                " >> /XObject << /Im1 " + image + " /Fm1 " + form + " >> /ExtGState << /GS1 " + state +
                                " /GS2 << /Font [" + oblique +
                                " 11] >> >> /ColorSpace << /CS0 [/CalRGB << /WhitePoint [0.9505 1 1.089] >>] >> >>");
  return pdf.Build();
}

std::string Replaced(std::string text, std::string_view what, std::string_view with) {
  const size_t at = text.find(what);
  EXPECT_NE(at, std::string::npos) << what;
  return at == std::string::npos ? text : text.replace(at, what.size(), with);
}

template <typename Items>
void ExpectSameItems(const Items& got, const Items& want, std::string_view what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  const auto [differs, _] = std::ranges::mismatch(got, want);
  EXPECT_TRUE(differs == got.end()) << what << " differ from item " << (differs - got.begin());
}

void ExpectSameListing(const PageObjectListing& got, const PageObjectListing& want) {
  ExpectSameItems(got.streams, want.streams, "streams");
  ExpectSameItems(got.fonts, want.fonts, "fonts");
  ExpectSameItems(got.states, want.states, "states");
  ExpectSameItems(got.texts, want.texts, "texts");
  ExpectSameItems(got.images, want.images, "images");
  ExpectSameItems(got.paths, want.paths, "paths");
  ExpectSameItems(got.forms, want.forms, "forms");
  ExpectSameItems(got.lines, want.lines, "lines");
  ExpectSameItems(got.clips, want.clips, "clips");
  ExpectSameItems(got.placing_pool, want.placing_pool, "placing");
  ExpectSameItems(got.segment_pool, want.segment_pool, "segments");
  ExpectSameItems(got.line_runs, want.line_runs, "line runs");
  EXPECT_TRUE(got.code_pool == want.code_pool);
  EXPECT_TRUE(got.text_pool == want.text_pool);
  EXPECT_EQ(got.complete, want.complete);
  EXPECT_EQ(got.error, want.error);
  ASSERT_TRUE(got.checkpoints && want.checkpoints);
  EXPECT_EQ(got.checkpoints->end.operators, want.checkpoints->end.operators);
  // The work that the page spent, down to the bytes read that have not yet made up a unit of it.
  EXPECT_EQ(got.checkpoints->end.budget, want.checkpoints->end.budget);
  EXPECT_EQ(got.checkpoints->end.unpaid_reading, want.checkpoints->end.unpaid_reading);
  EXPECT_EQ(got.checkpoints->end.content_bytes, want.checkpoints->end.content_bytes);
}

/// That the listing after an edit that took the listing before over by moving it is the one that copying it gives,
/// down to its checkpoints and what it says it took over.
void ExpectSameAsCopied(const PageObjectListing& moved, const PageObjectListing& copied) {
  ExpectSameListing(moved, copied);
  EXPECT_EQ(moved.takeover, copied.takeover);
  ASSERT_TRUE(moved.checkpoints && copied.checkpoints);
  const ListingCheckpoints& got = *moved.checkpoints;
  const ListingCheckpoints& want = *copied.checkpoints;
  EXPECT_TRUE(got.content && want.content && *got.content == *want.content);
  ExpectSameItems(got.points, want.points, "checkpoints");
  EXPECT_EQ(got.end, want.end);
  EXPECT_EQ(got.operators_taken_over, want.operators_taken_over);
  EXPECT_EQ(got.operators_taken_before, want.operators_taken_before);
}

/// How a listing after the edit is expected to come about.
enum class Expect { kTakesOver, kListsWhole };

/// Where the listing after an edit takes the content up: at the last checkpoint of the listing before that comes
/// before this piece of the page (its first line, for one that starts at the top), or before the edit for none.
using StartsBefore = std::string_view;
constexpr StartsBefore kTheEdit;
constexpr StartsBefore kTheTop = "BT /F1 12 Tf 20 150 Td";
/// What follows the first line: the end of its text object has a checkpoint of its own.
constexpr StartsBefore kAfterTheTop = "q 1 0 0 1 0 0 cm";
constexpr StartsBefore kTheLateFont = "BT /F3 10 Tf 5 5 Td (late font)";
constexpr StartsBefore kTheStateWithAFont = "/GS2 gs";

struct Edit {
  std::string_view name;
  Page (*edited)(const Page& base);
  Expect expect;
  StartsBefore starts_before = kTheEdit;
};

const Edit kEdits[] = {
    {"retype", [](const Page& p) { return Page{Replaced(p.content, "(Hello typing)", "(Hello typingx)")}; },
     Expect::kTakesOver, kTheTop},
    {"move", [](const Page& p) { return Page{Replaced(p.content, "20 150 Td", "21.5 150 Td")}; }, Expect::kTakesOver,
     kTheTop},
    {"delete a line",
     [](const Page& p) { return Page{Replaced(p.content, "BT /F2 9 Tf 10 50 Td (line 50) Tj ET\n", "")}; },
     Expect::kTakesOver},
    {"restyle the first line's font, which stays in force until the next Tf",
     [](const Page& p) { return Page{Replaced(p.content, "/F1 12 Tf", "/F1 14 Tf")}; }, Expect::kTakesOver, kTheTop},
    // The colour stays in force after the text object, until a later one is chosen.
    {"recolour a line inside its text object",
     [](const Page& p) { return Page{Replaced(p.content, "BT /F2 9 Tf 10 30 Td", "BT 1 0 0 rg /F2 9 Tf 10 30 Td")}; },
     Expect::kTakesOver},
    {"an edit inside q and Q",
     [](const Page& p) {
       return Page{Replaced(p.content, "q 1 0 0 1 77 0 cm 0 0 m 5 5 l S Q", "q 1 0 0 1 77 0 cm 0 0 m 6 5 l S Q")};
     },
     Expect::kTakesOver},
    {"a line width set for all that follows",
     [](const Page& p) { return Page{Replaced(p.content, "q 1 0 0 1 90 0 cm", "3 w q 1 0 0 1 90 0 cm")}; },
     Expect::kListsWhole},
    // Within it, a later clip is in force from a W after the edit.
    {"a clip set for all that follows",
     [](const Page& p) { return Page{Replaced(p.content, "q 1 0 0 1 90 0 cm", "0 0 90 90 re W n q 1 0 0 1 90 0 cm")}; },
     Expect::kTakesOver},
    {"a text in a form",
     [](const Page& p) {
       return Page{p.content, Replaced(p.form, "(form text)", "(form texts)")};
     },
     Expect::kListsWhole, kAfterTheTop},
    {"a graphics state that nothing uses",
     [](const Page& p) {
       Page edited{p.content};
       edited.font_size = "10";
       return edited;
     },
     Expect::kListsWhole, kTheTop},
    {"a font shown earlier than before",
     [](const Page& p) {
       return Page{Replaced(p.content, "(Hello typing) Tj ET", "(Hello typing) Tj ET BT /F3 9 Tf (x) Tj ET")};
     },
     Expect::kTakesOver, kTheTop},
    {"a form and an image drawn before the others",
     [](const Page& p) {
       return Page{
           Replaced(p.content, "(Hello typing) Tj ET", "(Hello typing) Tj ET q /Fm1 Do Q q 5 0 0 5 0 0 cm /Im1 Do Q")};
     },
     Expect::kTakesOver, kTheTop},
    {"a run added on the baseline of the pair of runs after it",
     [](const Page& p) {
       return Page{Replaced(p.content, "(left100) Tj ET", "(left100) Tj ET BT /F2 9 Tf 60 40 Td (more) Tj ET")};
     },
     Expect::kTakesOver},
    // As a retype does that puts characters into the font, or makes an object of its own of it.
    {"a retype in the first line's font, which changes",
     [](const Page& p) {
       Page edited{Replaced(p.content, "(Hello typing)", "(Hello typing\\351)")};
       edited.first_font = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";
       return edited;
     },
     Expect::kTakesOver, kTheTop},
    {"a font that lines all down the page are shown in, which changes",
     [](const Page& p) {
       Page edited{Replaced(p.content, "(line 10)", "(line ten)")};
       edited.lines_font = "/Times-Bold";
       return edited;
     },
     Expect::kListsWhole, kAfterTheTop},
    // What follows the line in that font is taken over; the line itself is listed anew.
    {"a retype at the top, and a font that a line further down is shown in, which changes",
     [](const Page& p) {
       Page edited{Replaced(p.content, "(Hello typing)", "(Hello)")};
       edited.late_font = "/Courier-Bold";
       return edited;
     },
     Expect::kTakesOver, kTheTop},
    // A show outside a text object goes on from where the line before it left the pen.
    {"a retype of the line before a show outside a text object",
     [](const Page& p) { return Page{Replaced(p.content, "(line 240)", "(line 240 and more)")}; }, Expect::kTakesOver},
    {"the same image and form under other numbers",
     [](const Page& p) {
       Page edited{Replaced(p.content, "(Hello typing)", "(Hello)")};
       edited.renumbered = 2;
       return edited;
     },
     Expect::kListsWhole, kTheTop},
    // No mark says which font a graphics state dictionary chose.
    {"a font chosen by a graphics state dictionary",
     [](const Page& p) { return Page{Replaced(p.content, "(Hello typing) Tj ET", "(Hello typing) Tj ET /GS2 gs")}; },
     Expect::kListsWhole, kTheTop},
    // As in a glyph's procedure, the colour operators after it do nothing: the grey chosen at 150 is not.
    {"a d1 in the page's own content",
     [](const Page& p) { return Page{Replaced(p.content, "(line 100) Tj ET", "(line 100) Tj ET d1")}; },
     Expect::kListsWhole},
    {"a path added at the end", [](const Page& p) { return Page{p.content + "0 0 m 9 9 l S\n"}; }, Expect::kListsWhole,
     kTheStateWithAFont},
    {"two edits far apart",
     [](const Page& p) {
       return Page{Replaced(Replaced(p.content, "(Hello typing)", "(Hi)"), "(line 100)", "(line one hundred)")};
     },
     Expect::kTakesOver, kTheTop},
    {"a retype of the last line",
     [](const Page& p) { return Page{Replaced(p.content, "(line 990)", "(line nine hundred and ninety)")}; },
     Expect::kListsWhole, kTheStateWithAFont},
    // The lines below show in the font chosen at 590 and a path is filled in the space chosen at 500, inside the clip
    // set at 170.
    {"a retype in the middle, after a font, a colour space and a clip chosen far above",
     [](const Page& p) { return Page{Replaced(p.content, "(line 750)", "(line seven fifty)")}; }, Expect::kTakesOver},
    {"two edits far apart below the top",
     [](const Page& p) {
       return Page{Replaced(Replaced(p.content, "(line 300)", "(line three hundred)"), "(line 450)", "(line 4)")};
     },
     Expect::kTakesOver},
    // What was shown in the font before the edit is not taken as it stands: the listing names the font's object.
    {"the late font under another number, and an edit far below its line",
     [](const Page& p) {
       Page edited{Replaced(p.content, "(line 750)", "(line seven fifty)")};
       edited.late_font_renumbered = 1;
       return edited;
     },
     Expect::kTakesOver, kTheLateFont},
    // As the editor reads a page again after a restyle or a removal.
    {"nothing changed", [](const Page& p) { return p; }, Expect::kListsWhole, kTheEdit},
    {"an edit after a font chosen by a graphics state dictionary",
     [](const Page& p) { return Page{Replaced(p.content, "(after the state)", "(after the states)")}; },
     Expect::kListsWhole, kTheStateWithAFont},
};

uint64_t TakenOver(const PageObjectListing& listing) {
  return listing.checkpoints ? listing.checkpoints->operators_taken_over : 0;
}

/// That `relisted` says where it took `previous` over, and truly: each path, text and image from there on is the
/// one before under its new number, its bytes in the page's content moved by the shift.
void ExpectTakeoverSaid(const PageObjectListing& relisted, const PageObjectListing& previous) {
  ASSERT_EQ(relisted.takeover.has_value(), TakenOver(relisted) > 0);
  if (!relisted.takeover) return;
  const ListingTakeover& from = *relisted.takeover;
  const auto moved = [&](ListedRange range) {
    if (range.stream == 0) range = {.stream = 0, .start = from.Moved(range.start), .end = from.Moved(range.end)};
    return range;
  };
  ASSERT_EQ(relisted.paths.size() - from.after.paths, previous.paths.size() - from.before.paths);
  for (size_t old = from.before.paths; old < previous.paths.size(); ++old) {
    const ListedPath& was = previous.paths[old];
    const ListedPath& is = relisted.paths[from.Path(old)];
    EXPECT_EQ(is.painting, moved(was.painting)) << old;
    const auto was_segments = previous.SegmentsOf(was);
    const auto is_segments = relisted.SegmentsOf(is);
    ASSERT_EQ(is_segments.size(), was_segments.size()) << old;
    for (ptrdiff_t s = 0; s < std::ssize(was_segments); ++s) {
      EXPECT_EQ(is_segments[s].bytes, moved(was_segments[s].bytes)) << old << " " << s;
    }
  }
  ASSERT_EQ(relisted.texts.size() - from.after.texts, previous.texts.size() - from.before.texts);
  for (size_t old = from.before.texts; old < previous.texts.size(); ++old) {
    EXPECT_EQ(relisted.texts[old - from.before.texts + from.after.texts].show, moved(previous.texts[old].show));
  }
  ASSERT_EQ(relisted.images.size() - from.after.images, previous.images.size() - from.before.images);
  ASSERT_EQ(relisted.forms.size() - from.after.forms, previous.forms.size() - from.before.forms);
}

uint64_t TakenBefore(const PageObjectListing& listing) {
  return listing.checkpoints ? listing.checkpoints->operators_taken_before : 0;
}

/// The operators before the last checkpoint of `previous` that stands before `offset` of its content; 0 for none.
uint64_t OperatorsBefore(const PageObjectListing& previous, size_t offset) {
  uint64_t operators = 0;
  for (const ListingCheckpoint& point : previous.checkpoints->points) {
    if (point.offset < offset) operators = point.counts.operators;
  }
  return operators;
}

/// Where a listing after `edit` must take the content up, from `previous`, a listing of the page before it.
uint64_t ExpectedStart(const Edit& edit, const PageObjectListing& previous, const std::string& base,
                       const std::string& edited) {
  if (edit.starts_before == kTheEdit) {
    const size_t start = ChangedStretch::Between(base, edited).start;
    return OperatorsBefore(previous, start > kCheckpointLookPast ? start - kCheckpointLookPast : 0);
  }
  const size_t at = base.find(edit.starts_before);
  EXPECT_NE(at, std::string::npos) << edit.starts_before;
  return OperatorsBefore(previous, at);
}

/// That `relisted` says what it took as it stood from `previous`, and truly: the counts at the checkpoint where it
/// started, the paths ahead of it where they were.
void ExpectResumptionSaid(const PageObjectListing& relisted, const PageObjectListing& previous) {
  ASSERT_EQ(relisted.resumed.has_value(), TakenBefore(relisted) > 0);
  if (!relisted.resumed) return;
  const auto point = std::ranges::find(previous.checkpoints->points, TakenBefore(relisted),
                                       [](const ListingCheckpoint& p) { return p.counts.operators; });
  ASSERT_NE(point, previous.checkpoints->points.end());
  EXPECT_EQ(*relisted.resumed, (ListingTakeover::Counts{.texts = point->counts.texts,
                                                        .images = point->counts.images,
                                                        .paths = point->counts.paths,
                                                        .forms = point->counts.forms}));
  ASSERT_LE(relisted.resumed->paths, std::min(relisted.paths.size(), previous.paths.size()));
  for (size_t p = 0; p < relisted.resumed->paths; ++p) {
    EXPECT_EQ(relisted.paths[p].painting, previous.paths[p].painting) << p;
  }
}

TEST(ListingAfterEdit, EqualsAListingOfTheWholePage) {
  const Page base{BasePage()};
  TZaltoPDF before;
  ASSERT_EQ(before.LoadFromString(FileOf(base), u""), 1);
  ASSERT_EQ(before.SelectPage(1), 1);
  const PageObjectListing listed = before.GetPageObjectListing();
  ASSERT_TRUE(listed.complete) << listed.error;
  ASSERT_TRUE(listed.checkpoints);
  ASSERT_GT(listed.checkpoints->points.size(), 4u);
  for (const Edit& edit : kEdits) {
    SCOPED_TRACE(edit.name);
    // The edited file is read afresh, as the editor's worker reads each state of the document.
    const Page edited = edit.edited(base);
    TZaltoPDF after;
    ASSERT_EQ(after.LoadFromString(FileOf(edited), u""), 1);
    ASSERT_EQ(after.SelectPage(1), 1);
    const PageObjectListing whole = after.GetPageObjectListing();
    const PageObjectListing relisted = after.GetPageObjectListing(listed);
    ExpectSameListing(relisted, whole);
    EXPECT_FALSE(whole.takeover) << "a listing of the whole page takes nothing over";
    EXPECT_EQ(TakenOver(relisted) > 0, edit.expect == Expect::kTakesOver) << TakenOver(relisted);
    ExpectTakeoverSaid(relisted, listed);
    ExpectResumptionSaid(relisted, listed);
    EXPECT_EQ(TakenBefore(relisted), ExpectedStart(edit, listed, base.content, edited.content));
    ExpectSameAsCopied(after.GetPageObjectListing(PageObjectListing(listed)), relisted);

    // Undone, from the listing after the edit: its checkpoints serve as well as those of a whole listing.
    const PageObjectListing undone = before.GetPageObjectListing(relisted);
    ExpectSameListing(undone, listed);
    EXPECT_EQ(TakenOver(undone) > 0, TakenOver(relisted) > 0);
    ExpectTakeoverSaid(undone, relisted);
    ExpectResumptionSaid(undone, relisted);
    EXPECT_EQ(TakenBefore(undone), ExpectedStart(edit, relisted, base.content, edited.content));
    ExpectSameAsCopied(before.GetPageObjectListing(PageObjectListing(relisted)), undone);
  }
}

TEST(ListingAfterEdit, KeepsThePenThatAShowOutsideATextObjectGoesOnFrom) {
  const std::string paths = Repeated("0 0 m 5 5 l S\n", 1000);
  const std::string content = "BT /F1 12 Tf 20 150 Td (Hello) Tj ET\n" + paths + "(stray) Tj\n" + paths;
  TZaltoPDF before;
  ASSERT_EQ(before.LoadFromString(FileOf(Page{content}), u""), 1);
  ASSERT_EQ(before.SelectPage(1), 1);
  TZaltoPDF after;
  ASSERT_EQ(after.LoadFromString(FileOf(Page{Replaced(content, "(Hello)", "(Hello there)")}), u""), 1);
  ASSERT_EQ(after.SelectPage(1), 1);
  const PageObjectListing relisted = after.GetPageObjectListing(before.GetPageObjectListing());
  ExpectSameListing(relisted, after.GetPageObjectListing());
}

// The checkpoints that a listing took over from the listing before it still say that a show outside a text object
// further on reads their text matrices: a later edit that moves the pen is not taken over before that show.
TEST(ListingAfterEdit, KnowsWhatReadsTheTextMatricesAfterItTookOver) {
  const std::string paths = Repeated("0 0 m 5 5 l S\n", 1500);
  const std::string content = "BT /F1 12 Tf 20 150 Td (Hello) Tj ET\n0 0 m 1 1 l S\n" + paths + "(stray) Tj\n" + paths;
  const auto listing_of = [](TZaltoPDF& engine, const std::string& page, const PageObjectListing* previous) {
    EXPECT_EQ(engine.LoadFromString(FileOf(Page{page}), u""), 1);
    EXPECT_EQ(engine.SelectPage(1), 1);
    return previous ? engine.GetPageObjectListing(*previous) : engine.GetPageObjectListing();
  };
  TZaltoPDF first, second, third;
  const PageObjectListing listed = listing_of(first, content, nullptr);
  const std::string moved = Replaced(content, "0 0 m 1 1 l S", "0 0 m 2 1 l S");
  const PageObjectListing relisted = listing_of(second, moved, &listed);
  ASSERT_GT(TakenOver(relisted), 0u);
  const PageObjectListing retyped = listing_of(third, Replaced(moved, "(Hello)", "(Hello there)"), &relisted);
  ExpectSameListing(retyped, third.GetPageObjectListing());
}

TEST(ListingAfterEdit, TakesOverNothingFromAnotherPage) {
  const std::string content = BasePage();
  const auto listing_of = [](const std::string& file) {
    TZaltoPDF engine;
    EXPECT_EQ(engine.LoadFromString(file, u""), 1);
    EXPECT_EQ(engine.SelectPage(1), 1);
    return engine.GetPageObjectListing();
  };
  // The same content over other resources: the fonts are others, and so would be every run's advance.
  const PageObjectListing other = listing_of(Replaced(FileOf(Page{content}), "/Times-Roman", "/Courier"));
  TZaltoPDF engine;
  ASSERT_EQ(engine.LoadFromString(FileOf(Page{Replaced(content, "(Hello typing)", "(Hello)")}), u""), 1);
  ASSERT_EQ(engine.SelectPage(1), 1);
  const PageObjectListing relisted = engine.GetPageObjectListing(other);
  EXPECT_EQ(TakenOver(relisted), 0u);
  ExpectSameListing(relisted, engine.GetPageObjectListing());

  // A listing that ended at a fault says nothing of what follows it.
  PageObjectListing faulty = listing_of(FileOf(Page{content}));
  faulty.complete = false;
  EXPECT_EQ(TakenOver(engine.GetPageObjectListing(faulty)), 0u);
}

}  // namespace
}  // namespace veldomark::test
