// The objects of a page as the interpreter lists them: what each is, the state it is drawn with, and the bytes that
// draw it, which must be exactly those of its operators.
#include "engine/api/page_object_listing.h"

#include <gmock/gmock.h>

#include <span>

#include "engine/api/zalto_pdf.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A page's listing, and the bytes that its ranges count in.
struct Listed {
  PageObjectListing listing;
  std::vector<std::string> contents;  ///< By stream of the listing.

  std::string_view Bytes(const ListedRange& range) const {
    if (range.Empty()) return "(none)";
    return std::string_view(contents.at(range.stream)).substr(range.start, range.end - range.start);
  }
  std::vector<std::string_view> Bytes(std::span<const ListedRange> ranges) const {
    std::vector<std::string_view> bytes;
    for (const ListedRange& range : ranges) bytes.push_back(Bytes(range));
    return bytes;
  }
  const ListedState& State(int index) const { return listing.states.at(index); }
};

Listed List(const std::string& pdf) {
  TZaltoPDF engine;
  EXPECT_EQ(engine.LoadFromString(pdf, u""), 1);
  EXPECT_EQ(engine.SelectPage(1), 1);
  Listed listed{engine.GetPageObjectListing(), {}};
  for (const ListedStream& stream : listed.listing.streams) {
    listed.contents.push_back(stream.object_number == 0 ? engine.GetPageContentToString()
                                                        : engine.GetObjectAsStreamToString(stream.object_number));
  }
  return listed;
}

/// A page of 200 points square whose resources are given.
std::string PageWith(std::string_view content, const std::string& resources, PdfBuilder pdf = {}) {
  pdf.AddPage(content, "/Resources <<" + resources + ">>");
  return pdf.Build();
}

const std::string kHelvetica = "/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >>";

TEST(PageObjectListing, TextRunsCarryTheirFontStateAndTheOperatorsThatPlaceAndShowThem) {
  const Listed listed =
      List(PageWith("BT /F1 12 Tf 72 150 Td (Hello) Tj ( World) Tj\n"
                    "0 -14 Td 2 Tr [(A) -250 (B)] TJ 1 0 0 1 10 20 Tm 0 5 Td (C) Tj ET",
                    kHelvetica));
  const PageObjectListing& listing = listed.listing;
  ASSERT_TRUE(listing.complete) << listing.error;
  ASSERT_EQ(listing.texts.size(), 4u);
  const ListedText& hello = listing.texts[0];
  EXPECT_EQ(listed.Bytes(hello.show), "(Hello) Tj");
  EXPECT_THAT(listed.Bytes(listed.listing.PlacingOf(hello)), ElementsAre("72 150 Td"));
  EXPECT_FALSE(hello.continues);
  EXPECT_EQ(listed.listing.TextOf(hello), u"Hello");
  EXPECT_EQ(listed.listing.CodesOf(hello), "Hello");
  EXPECT_EQ(hello.size, 12);
  EXPECT_EQ(hello.text_matrix, Matrix::Translation(72, 150));
  EXPECT_NEAR(hello.advance.x, 12 * 2.278, 1e-9);  // The widths of "Hello" in Helvetica: 722 556 222 222 556.
  const ListedFont& font = listing.fonts.at(hello.font);
  EXPECT_EQ(font.resource_name, "F1");
  EXPECT_EQ(font.base_font, "Helvetica");
  EXPECT_FALSE(font.vertical);
  EXPECT_NEAR(font.font_matrix.a, 0.001, 1e-12);

  const ListedText& world = listing.texts[1];
  EXPECT_EQ(listed.Bytes(world.show), "( World) Tj");
  EXPECT_THAT(listed.listing.PlacingOf(world), IsEmpty());
  EXPECT_TRUE(world.continues);
  EXPECT_NEAR(world.text_matrix.e, 72 + hello.advance.x, 1e-9);

  const ListedText& kerned = listing.texts[2];
  EXPECT_EQ(listed.Bytes(kerned.show), "[(A) -250 (B)] TJ");
  EXPECT_THAT(listed.Bytes(listed.listing.PlacingOf(kerned)), ElementsAre("0 -14 Td"));
  EXPECT_EQ(kerned.render_mode, 2);
  EXPECT_EQ(listed.listing.TextOf(kerned), u"AB");

  // A Tm sets the place anew: what moved the pen before it no longer counts.
  const ListedText& placed = listing.texts[3];
  EXPECT_THAT(listed.Bytes(listed.listing.PlacingOf(placed)), ElementsAre("1 0 0 1 10 20 Tm", "0 5 Td"));
  EXPECT_EQ(placed.text_matrix, Matrix::Translation(10, 25));
  EXPECT_EQ(listed.Bytes(listed.State(placed.state).fill.color_operator), "(none)");

  // The runs placed from one another share a block; the Tm begins another.
  EXPECT_EQ(world.text_block, hello.text_block);
  EXPECT_EQ(kerned.text_block, hello.text_block);
  EXPECT_NE(placed.text_block, hello.text_block);
}

/// The listing's lines, each its runs' texts joined by "|", the lines by " / ".
std::string LinesOf(const PageObjectListing& listing) {
  std::string lines;
  for (const ListedLine& line : listing.lines) {
    if (!lines.empty()) lines += " / ";
    std::string runs;
    for (const uint32_t run : listing.RunsOf(line)) {
      EXPECT_EQ(listing.texts[run].line, &line - listing.lines.data());
      if (!runs.empty()) runs += "|";
      for (const char16_t c : listing.TextOf(listing.texts[run])) runs += static_cast<char>(c);
    }
    lines += runs;
  }
  return lines;
}

TEST(PageObjectListing, TextRunsMakeTheLinesThatAReaderSees) {
  const std::string fonts =
      "/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >> /F2 << /Type /Font /Subtype /Type1 "
      "/BaseFont /Times-Italic >> >>";
  const struct {
    const char* content;
    const char* lines;
  } cases[] = {
      // An author line: names in one font, marks raised in another, each run placed from the one before.
      {"BT /F1 10.9589 Tf 120 142 Td [(Andreas)-250(Gal)]TJ /F2 7.9701 Tf 55.0789 3.9588 Td [(*)]TJ 4.7323 0 Td "
       "[(+)]TJ /F1 10.9589 Tf 7.0846 -3.9588 Td [(, Brendan Eich)]TJ -60 -12.9514 Td (Second line) Tj ET",
       "AndreasGal|*|+|, Brendan Eich / Second line"},
      // Words placed one by one, in text objects of their own too.
      {"BT /F1 12 Tf 1 0 0 1 50 150 Tm (Hello) Tj 1 0 0 1 80.7 150 Tm (wide) Tj ET "
       "BT /F1 12 Tf 110 150 Td (world) Tj ET",
       "Hello|wide|world"},
      {"BT /F1 12 Tf 50 30 Td (H) Tj 8.664 0 Td (i) Tj 3.336 0 Td ( ) Tj 3 0 Td (!) Tj ET", "H|i| |!"},
      {"BT /F1 12 Tf 0 1 -1 0 100 20 Tm (Up) Tj (wards) Tj ET", "Up|wards"},
      // Columns a gutter apart, a word printed over itself, a run written under the line and one turned.
      {"BT /F1 9 Tf 50 100 Td (Left column) Tj 100 0 Td (Right column) Tj ET", "Left column / Right column"},
      {"BT /F1 12 Tf 50 50 Td (Bold) Tj 0.3 0 Td (Bold) Tj ET", "Bold / Bold"},
      // A move of the pen far along the line, which shows nothing, is a gap all the same.
      {"BT /F1 12 Tf 50 50 Td (Near) Tj [-20000] TJ (Far) Tj ET", "Near| / Far"},
      {"BT /F1 12 Tf 50 50 Td (Near) Tj [-200] TJ (Far) Tj ET", "Near||Far"},
      {"BT /F1 12 Tf 50 50 Td (Top) Tj 0 -12 Td (Under) Tj ET", "Top / Under"},
      {"BT /F1 12 Tf 50 50 Td (Flat) Tj 0 1 -1 0 70 50 Tm (Turned) Tj ET", "Flat / Turned"},
  };
  for (const auto& [content, lines] : cases) {
    EXPECT_EQ(LinesOf(List(PageWith(content, fonts)).listing), lines) << content;
  }
}

TEST(PageObjectListing, ALineShownAgainAtItsPlaceSaysWhichEarlierLineItRepeats) {
  const std::string fonts =
      "/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >> /F2 << /Type /Font /Subtype /Type1 "
      "/BaseFont /Times-Italic >> >>";
  const struct {
    const char* content;
    std::vector<int> repeats;  // Of each line.
  } cases[] = {
      // An outline, the fill over it and a shadow a little off all repeat the first.
      {"BT /F1 12 Tf 1 Tr 40 150 Td (Twice) Tj 0 Tr 0 0 Td (Twice) Tj 0.8 -0.8 Td (Twice) Tj ET", {-1, 0, 0}},
      // A line of two runs shown again in its own text object, under another saved state.
      {"BT /F1 12 Tf 40 150 Td (Bo) Tj /F2 12 Tf (ld) Tj ET q BT /F1 12 Tf 40.3 150 Td (Bo) Tj /F2 12 Tf (ld) Tj ET Q",
       {-1, 0}},
      // The same words on the next line, other words at the same place, the same codes in another font or size.
      {"BT /F1 12 Tf 40 150 Td (Same) Tj 0 -12 Td (Same) Tj ET", {-1, -1}},
      {"BT /F1 12 Tf 40 150 Td (Same) Tj 0 0 Td (Other) Tj ET", {-1, -1}},
      {"BT /F1 12 Tf 40 150 Td (Same) Tj /F2 12 Tf 0 0 Td (Same) Tj /F1 11 Tf 0 0 Td (Same) Tj ET", {-1, -1, -1}},
      // Only as much as a line shows is the same: a line that goes on further is no copy.
      {"BT /F1 12 Tf 40 150 Td (Same) Tj 0 -30 Td (Next) Tj ET BT /F1 12 Tf 40 150 Td (Same) Tj ( more) Tj ET",
       {-1, -1, -1}},
  };
  for (const auto& [content, repeats] : cases) {
    const PageObjectListing listing = List(PageWith(content, fonts)).listing;
    std::vector<int> found;
    for (const ListedLine& line : listing.lines) found.push_back(line.repeats);
    EXPECT_EQ(found, repeats) << content;
  }
}

TEST(PageObjectListing, PathsGoToTheirPaintingOperatorWithTheirSegmentsAndColours) {
  const Listed listed =
      List(PageWith("q 1 0 0 RG 2 w [3 1] 0 d 10 10 m 50 60 l 1 2 3 4 5 6 c h S Q\n"
                    "/CS0 cs 0.1 0.2 0.3 sc 10 10 30 40 re f*\n"
                    "5 5 m 6 6 l n 0 0 100 100 re W n q 0.5 g 1 1 m 2 2 l 3 3 v b Q",
                    "/ColorSpace << /CS0 /DeviceRGB >>"));
  const PageObjectListing& listing = listed.listing;
  ASSERT_EQ(listing.paths.size(), 4u);  // A path ended by n alone draws nothing.

  const ListedPath& stroked = listing.paths[0];
  EXPECT_EQ(listed.Bytes(stroked.painting), "S");
  EXPECT_TRUE(stroked.strokes);
  EXPECT_FALSE(stroked.fills);
  ASSERT_EQ(listing.SegmentsOf(stroked).size(), 4u);
  EXPECT_EQ(listed.Bytes(listing.SegmentsOf(stroked)[1].bytes), "50 60 l");
  EXPECT_EQ(listing.SegmentsOf(stroked)[1].points[0], (Point{50, 60}));
  EXPECT_EQ(listing.SegmentsOf(stroked)[2].kind, ListedSegmentKind::kCurveTo);
  EXPECT_EQ(listing.SegmentsOf(stroked)[2].points[2], (Point{5, 6}));
  EXPECT_EQ(listing.SegmentsOf(stroked)[3].kind, ListedSegmentKind::kClose);
  const ListedState& stroke_state = listed.State(stroked.state);
  EXPECT_EQ(stroke_state.line_width, 2);
  EXPECT_THAT(stroke_state.dashes, ElementsAre(3, 1));
  EXPECT_EQ(stroke_state.stroke.space, "DeviceRGB");
  EXPECT_THAT(stroke_state.stroke.components, ElementsAre(1, 0, 0));
  EXPECT_EQ(stroke_state.stroke.color, MakeColor(255, 0, 0));
  EXPECT_EQ(listed.Bytes(stroke_state.stroke.color_operator), "1 0 0 RG");

  const ListedPath& filled = listing.paths[1];
  EXPECT_TRUE(filled.fills);
  EXPECT_TRUE(filled.even_odd);
  EXPECT_EQ(listing.SegmentsOf(filled)[0].kind, ListedSegmentKind::kRectangle);
  EXPECT_EQ(listing.SegmentsOf(filled)[0].points[1], (Point{30, 40}));
  const ListedState& fill_state = listed.State(filled.state);
  EXPECT_EQ(fill_state.fill.space, "CS0");
  EXPECT_EQ(listed.Bytes(fill_state.fill.space_operator), "/CS0 cs");
  EXPECT_THAT(fill_state.fill.components, ElementsAre(0.1, 0.2, 0.3));
  // Q gave back the stroke colour in force before q.
  EXPECT_EQ(listed.Bytes(fill_state.stroke.color_operator), "(none)");
  EXPECT_EQ(fill_state.line_width, 1);

  EXPECT_TRUE(listing.paths[2].clips);
  EXPECT_FALSE(listing.paths[2].fills || listing.paths[2].strokes);
  const ListedPath& closed = listing.paths[3];
  EXPECT_TRUE(closed.closes && closed.fills && closed.strokes);
  EXPECT_EQ(listing.SegmentsOf(closed)[2].kind, ListedSegmentKind::kCurveFromCurrent);
  EXPECT_EQ(listed.State(closed.state).fill.space, "DeviceGray");
  EXPECT_THAT(listed.State(closed.state).fill.components, ElementsAre(0.5));
  EXPECT_LT(listing.paths[0].order, listing.paths[3].order);
}

TEST(PageObjectListing, EachObjectKnowsTheClipsInForceWithinOneAnother) {
  PdfBuilder pdf;
  const std::string form =
      pdf.AddStream("/Subtype /Form /BBox [0 0 100 100] /Resources << " + kHelvetica + " >>",
                    "q 1 1 50 50 re W* n BT /F1 10 Tf 3 4 Td (Inner) Tj ET Q BT /F1 10 Tf 3 20 Td (Outer) Tj ET");
  const Listed listed =
      List(PageWith("BT /F1 10 Tf 5 5 Td (Unclipped) Tj ET q 0 0 150 150 re W n q 10 10 m 90 10 l 50 90 l h W n "
                    "10 10 5 5 re f Q /Fm1 Do Q BT /F1 10 Tf 5 180 Td (After) Tj ET",
                    kHelvetica + "/XObject << /Fm1 " + form + " >>", pdf));
  const PageObjectListing& listing = listed.listing;
  ASSERT_TRUE(listing.complete) << listing.error;
  ASSERT_EQ(listing.clips.size(), 3u);
  const auto clip_of = [&](int state) { return listed.State(state).clip; };
  // The page's rectangle, the triangle within it, and the form's own rectangle within the page's.
  EXPECT_EQ(listed.Bytes(listing.clips[0].bytes), "W");
  EXPECT_EQ(listing.clips[0].parent, -1);
  EXPECT_EQ(listing.clips[1].parent, 0);
  EXPECT_EQ(listing.clips[2].parent, 0);
  EXPECT_EQ(listed.Bytes(listing.clips[2].bytes), "W*");
  ASSERT_GE(listing.clips[0].path, 0);
  EXPECT_EQ(listed.Bytes(listing.SegmentsOf(listing.paths[listing.clips[0].path])[0].bytes), "0 0 150 150 re");
  EXPECT_EQ(listing.SegmentsOf(listing.paths[listing.clips[1].path]).size(), 4u);
  ASSERT_EQ(listing.texts.size(), 4u);
  EXPECT_EQ(clip_of(listing.texts[0].state), -1);
  EXPECT_EQ(clip_of(listing.texts[1].state), 2);  // Inner
  EXPECT_EQ(clip_of(listing.texts[2].state), 0);  // Outer: Q gave back the page's clip.
  EXPECT_EQ(clip_of(listing.texts[3].state), -1);
  const auto filled = std::ranges::find_if(listing.paths, &ListedPath::fills);
  ASSERT_NE(filled, listing.paths.end());
  EXPECT_EQ(clip_of(filled->state), 1);
}

TEST(PageObjectListing, ImagesAndFormsAreListedWithTheirOwnStreams) {
  PdfBuilder pdf;
  const std::string image = pdf.AddStream(
      "/Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray "
      "/BitsPerComponent 8",
      "\x80");
  const std::string form = pdf.AddStream("/Subtype /Form /BBox [0 0 100 100] /Matrix [1 0 0 1 5 6] /Resources << " +
                                             kHelvetica + " /XObject << /Im1 " + image + " >> >>",
                                         "BT /F1 10 Tf 3 4 Td (In form) Tj ET q 5 0 0 5 0 0 cm /Im1 Do Q");
  const Listed listed =
      List(PageWith("q 100 0 0 50 10 20 cm /Im1 Do Q\n"
                    "q 2 0 0 2 0 0 cm BI /W 1 /H 1 /BPC 8 /CS /G ID \x80 EI Q\n"
                    "q 1 0 0 1 30 40 cm /Fm1 Do Q /Fm1 Do",
                    kHelvetica + "/XObject << /Im1 " + image + " /Fm1 " + form + " >>", pdf));
  const PageObjectListing& listing = listed.listing;
  ASSERT_TRUE(listing.complete) << listing.error;
  ASSERT_EQ(listing.images.size(), 4u);
  EXPECT_EQ(listing.images[0].name, "Im1");
  EXPECT_EQ(listing.images[0].object_number, std::stoi(image));
  EXPECT_EQ(listed.Bytes(listing.images[0].bytes), "/Im1 Do");
  EXPECT_EQ(listed.State(listing.images[0].state).ctm, (Matrix{100, 0, 0, 50, 10, 20}));
  EXPECT_EQ(listed.Bytes(listed.State(listing.images[0].state).ctm_operator), "100 0 0 50 10 20 cm");
  EXPECT_TRUE(listing.images[1].inline_image);
  EXPECT_EQ(listed.Bytes(listing.images[1].bytes), "BI /W 1 /H 1 /BPC 8 /CS /G ID \x80 EI");

  ASSERT_EQ(listing.forms.size(), 2u);
  ASSERT_EQ(listing.streams.size(), 2u);
  const ListedForm& first = listing.forms[0];
  EXPECT_EQ(first.name, "Fm1");
  EXPECT_EQ(listed.Bytes(first.bytes), "/Fm1 Do");
  EXPECT_EQ(first.matrix, Matrix::Translation(5, 6));
  EXPECT_EQ(listed.State(first.state).ctm, Matrix::Translation(30, 40));
  EXPECT_EQ(listing.streams[first.stream].object_number, std::stoi(form));
  EXPECT_EQ(listing.forms[1].stream, first.stream);  // Drawn twice, one stream.

  // What a form draws is in its own stream, once for each drawing, in page space.
  ASSERT_EQ(listing.texts.size(), 2u);
  const ListedText& in_form = listing.texts[0];
  EXPECT_EQ(in_form.form, 0);
  EXPECT_EQ(in_form.show.stream, first.stream);
  EXPECT_EQ(listed.Bytes(in_form.show), "(In form) Tj");
  EXPECT_THAT(listed.Bytes(listed.listing.PlacingOf(in_form)), ElementsAre("3 4 Td"));
  EXPECT_EQ(listed.State(in_form.state).ctm, Matrix::Translation(35, 46));
  EXPECT_EQ(listed.Bytes(listed.State(in_form.state).ctm_operator), "1 0 0 1 30 40 cm");  // In the page's content.
  EXPECT_EQ(listed.Bytes(listed.State(listing.images[2].state).ctm_operator), "5 0 0 5 0 0 cm");
  EXPECT_EQ(listing.texts[1].form, 1);
  EXPECT_EQ(listed.State(listing.texts[1].state).ctm, Matrix::Translation(5, 6));
  EXPECT_EQ(listing.images[2].form, 0);
  EXPECT_EQ(listed.Bytes(listing.images[2].bytes), "/Im1 Do");
  EXPECT_EQ(listing.images[2].bytes.stream, first.stream);
  EXPECT_LT(first.order, in_form.order);
}

TEST(PageObjectListing, OffsetsCountThePagesStreamsAsTheContentJoinsThem) {
  PdfBuilder pdf;
  const std::string first = pdf.AddStream("", "q 1 0 0 1 5 5 cm");
  const std::string second = pdf.AddStream("", "0 0 10 10 re f Q % a comment that the line end closes");
  const std::string third = pdf.AddStream("", "BT /F1 9 Tf (x) Tj ET");
  const std::string page = pdf.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents [" + first + " " +
                                   second + " " + third + "] /Resources << " + kHelvetica + " >> >>");
  pdf.Set("2 0 R", "<< /Type /Pages /Count 1 /Kids [" + page + "] >>");
  const Listed listed = List(pdf.Build());
  const PageObjectListing& listing = listed.listing;
  ASSERT_EQ(listing.streams.size(), 1u);
  ASSERT_EQ(listing.streams[0].parts.size(), 3u);
  EXPECT_EQ(listing.streams[0].parts[1].object_number, std::stoi(second));
  EXPECT_EQ(listing.streams[0].parts[1].start, std::string_view("q 1 0 0 1 5 5 cm").size() + 1);
  EXPECT_EQ(listing.streams[0].size,
            listing.streams[0].parts[2].start + std::string_view("BT /F1 9 Tf (x) Tj ET").size());
  ASSERT_EQ(listing.paths.size(), 1u);
  EXPECT_EQ(listed.Bytes(listing.SegmentsOf(listing.paths[0])[0].bytes), "0 0 10 10 re");
  ASSERT_EQ(listing.texts.size(), 1u);
  EXPECT_EQ(listed.Bytes(listing.texts[0].show), "(x) Tj");
}

TEST(PageObjectListing, RangesKeepToTheirOwnOperators) {
  // Operators that are not carried out, malformed numbers and arrays stand between or inside operands.
  const Listed listed =
      List(PageWith("/Tag MP 1 0 0 RG /P <</MCID 0>> BDC 10 10 m 20 20 l S EMC\n"
                    "BX 5 5 m 1e2 6 l 7 7 l EX S BT /F1 9 Tf 1 2 Td [(a)] TJ ET\n"
                    "h 0 0 m 5 5 l h  h 1 w h 1 1e2 0 1 RG S",
                    kHelvetica));
  const PageObjectListing& listing = listed.listing;
  ASSERT_EQ(listing.paths.size(), 3u);
  EXPECT_EQ(listed.Bytes(listed.State(listing.paths[0].state).stroke.color_operator), "1 0 0 RG");
  EXPECT_EQ(listed.Bytes(listing.SegmentsOf(listing.paths[0])[0].bytes), "10 10 m");
  ASSERT_EQ(listing.SegmentsOf(listing.paths[1]).size(), 3u);
  EXPECT_EQ(listed.Bytes(listing.SegmentsOf(listing.paths[1])[0].bytes), "5 5 m");
  // The malformed number drops what stands before it; the missing operand reads as 0, as it is drawn.
  EXPECT_EQ(listed.Bytes(listing.SegmentsOf(listing.paths[1])[1].bytes), "1e2 6 l");
  EXPECT_EQ(listing.SegmentsOf(listing.paths[1])[1].points[0], (Point{6, 0}));
  ASSERT_EQ(listing.texts.size(), 1u);
  EXPECT_EQ(listed.Bytes(listing.texts[0].show), "[(a)] TJ");
  EXPECT_THAT(listed.State(listing.paths[2].state).stroke.components, ElementsAre(0, 1, 0)) << "as drawn after 1e2";
  // A close of nothing is no segment; closes one after the other are one.
  std::vector<std::string_view> closes;
  for (const ListedSegment& segment : listing.SegmentsOf(listing.paths[2]))
    closes.push_back(listed.Bytes(segment.bytes));
  EXPECT_THAT(closes, ElementsAre("0 0 m", "5 5 l", "h  h", "h"));
}

TEST(PageObjectListing, ADamagedPageListsWhatComesBeforeTheDamage) {
  const Listed missing = List(PageWith("", kHelvetica));
  EXPECT_TRUE(missing.listing.complete);
  EXPECT_THAT(missing.listing.texts, IsEmpty());

  // A text object that never ends, and text without a font, list what can be drawn.
  const Listed unended = List(PageWith("(no font) Tj BT /F1 9 Tf 1 2 Td (a) Tj /F9 9 Tf (b) Tj", kHelvetica));
  ASSERT_EQ(unended.listing.texts.size(), 2u);
  EXPECT_EQ(unended.listing.TextOf(unended.listing.texts[1]), u"b");  // An unknown font leaves the present one.
}

}  // namespace
}  // namespace veldomark::test
