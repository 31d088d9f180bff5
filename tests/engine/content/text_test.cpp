/*
 * Checks text drawing, wrapping, boxes and fitting on a painter, and the HTML parser, colours and
 * layout built on them. The fixture's Courier makes every width a multiple of 6, so expected
 * breaks and positions can be worked out by hand. Measuring functions must leave the painter's
 * output empty, while drawing functions are judged by the operators they write.
 */
#include <gmock/gmock.h>

#include "engine/content/html/html_colors.h"
#include "engine/content/html/html_parser.h"
#include "engine/content/html/html_text.h"
#include "engine/content/text/multi_line_text.h"
#include "engine/content/text/positioned_text.h"
#include "engine/content/text/single_line_text.h"
#include "engine/content/text/text_box.h"
#include "engine/content/text/text_metrics.h"
#include "engine/fonts/pdf_font.h"
#include "platform/system/unicode.h"
#include "tests/support/memory_store.h"

namespace veldomark {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

/// Courier at 10 points, in which every character is 6 points wide.
class PainterText : public testing::Test {
 protected:
  PainterText() {
    font_.NewStandardFont(TPDFStdFont::kCourier);
    painter_.SelectFont(&font_, 10);
    painter_.HTMLSettings().normal_font = &font_;
  }

  std::string Wrapped(int characters, std::u16string_view text) {
    return WideToUtf8(GetWrappedWideTextBreakString(painter_, characters * 6, text, u"|", u"\n"));
  }

  // The font is built on the store, and the painter points to the font. Members are destroyed in
  // reverse, so this order lets each outlive its users.
  test::MemoryStore store_;
  TPDFFont font_{store_, "F1"};
  TPDFPainter painter_;
};

TEST_F(PainterText, ConsecutiveLinesShareOneTextObject) {
  painter_.SetTextAlign(TPDFAlignment::kRight);
  DrawWideText(painter_, {100, 700}, u"A(");
  AppendText(painter_, u"\u00A0");
  // "A(" is 12 wide and right aligned at 100, so it starts at 88. The appended text goes on at
  // 100, where the first ended.
  EXPECT_EQ(painter_.Source(),
            "0 Tr\n/F1 10 Tf\n0 0 0 rg\n100 Tz\n0 Ts\n0 Tw 0 Tc\nBT\n"
            "1 0 0 1 88 700 Tm\n(A\\()Tj\n1 0 0 1 100 700 Tm\n( )Tj\nET\n");
}

TEST_F(PainterText, UnderlinesBorrowThePenAndGiveItBack) {
  painter_.SetTextUnderline(TPDFUnderlineStyle::kDouble);
  painter_.SetUnderlineCustomDash("2 1", 0);
  DrawText(painter_, {0, 100}, "ab");
  DrawLine(painter_, {}, {1, 1});
  // The underline uses its own dash. Before the next line is drawn, the pen's colour, width and
  // solid dash are written again.
  EXPECT_THAT(painter_.Source(), EndsWith("[ 2 1 ] 0 d\n0 98.75 m 12 98.75 l S\n0 97.5 m 12 97.5 l S\n"
                                          "0 0 0 RG\n1 w\n[] 0 d\n0 0 m 1 1 l S\n"));
}

TEST_F(PainterText, StateTextWorksInAnotherPainterAndForgetsFreedFonts) {
  painter_.SetTextRise(3);
  painter_.SetUnderlineWidth(2);
  painter_.SetTextAlign(TPDFAlignment::kCenter);
  TPDFPainter other;
  other.SetState(painter_.GetState());
  EXPECT_EQ(other.GetState(), painter_.GetState());
  EXPECT_EQ(other.SelFont(), &font_);
  EXPECT_EQ(other.State().text.rise_line, "3 Ts");

  std::string stale;
  {
    TPDFFont freed(store_, "F2");
    painter_.SelectFont(&freed, 8);
    stale = painter_.GetState();
  }
  // The state text outlives its font, which died at the end of the block. Restoring it must leave
  // no font selected rather than a dangling pointer.
  other.SetState(stale);
  EXPECT_EQ(other.SelFont(), nullptr);
}

TEST_F(PainterText, BreaksLines) {
  // Seven characters are 42 points, which "one two" fills exactly, and both spaces at the break
  // are dropped.
  EXPECT_EQ(Wrapped(7, u"one two  three"), "one two|three|");
  EXPECT_EQ(Wrapped(7, u"  a\n\nb"), "  a\n|\n|b|");
  EXPECT_EQ(Wrapped(3, u"x abcdefg h"), "x|abc|def|g h|");
  // With a space later in the text the line breaks after the semicolon, but without one, as in the
  // next case, it is cut at the full width.
  EXPECT_EQ(Wrapped(4, u"aa;bbb c"), "aa;|bbb|c|");
  EXPECT_EQ(Wrapped(4, u"aa;bbb"), "aa;b|bb|");
  // No width at all still takes one character a line, so wrapping comes to an end.
  EXPECT_EQ(Wrapped(0, u"abc"), "a|b|c|");
  EXPECT_EQ(GetWrappedText(painter_, 60, "  a", "|", ""), "a|");
}

TEST_F(PainterText, JustifiesAllButTheLastLine) {
  painter_.SetTextAlign(TPDFAlignment::kJustified);
  DrawWrappedWideText(painter_, {}, 40, u"aa bb cccccc dd", u"");
  // "aa bb" is 30 wide, so its one space takes the 10 left over. "cccccc" has no space, so its
  // spare 4 points are shared by the 5 gaps between letters, 0.8 each.
  EXPECT_THAT(painter_.Source(), EndsWith("10 Tw\n(aa bb)'\n0 Tw\n0.8 Tc\n(cccccc)'\n0 Tc\n(dd)'\nET\n"));
}

TEST_F(PainterText, BoxesKeepTheLinesThatFit) {
  // A width of 8 holds one character, so the five letters need five lines.
  const auto lines_drawn = [&](double lines_high, int code) {
    return DrawWideTextBox(painter_, {0, 100, 8, lines_high * TextHeight(painter_)}, u"a b c d e",
                           TextBoxOptions::FromBoxCode(code), u"");
  };
  EXPECT_EQ(lines_drawn(9, 0), 5);
  EXPECT_EQ(lines_drawn(3.5, 1), 3);
  EXPECT_EQ(lines_drawn(0.5, 2), 1);
  EXPECT_EQ(lines_drawn(9, 3), 1);
}

TEST_F(PainterText, FittingGrowsOnlyWhenAllowed) {
  FitWideTextBox(painter_, {0, 0, 60, 500}, u"abcde", TextBoxOptions::FromFitCode(100), u"");
  EXPECT_THAT(painter_.Source(), HasSubstr("/F1 10 Tf"));
  FitWideTextBox(painter_, {0, 0, 60, 500}, u"abcde", TextBoxOptions::FromFitCode(1100), u"");
  // Five characters at 0.6 of the size fill 60 points at size 20, and 15 points at size 5. The
  // patterns leave room for a result just below.
  EXPECT_THAT(painter_.Source(), testing::ContainsRegex("/F1 (20|19.99[0-9]*) Tf"));
  FitTextBox(painter_, {0, 0, 15, 500}, "abcde", TextBoxOptions::FromFitCode(100), "");
  EXPECT_THAT(painter_.Source(), testing::ContainsRegex("/F1 (5|4.9[0-9]*) Tf"));
  // Fitting must put back the size it changed.
  EXPECT_EQ(painter_.TextSize(), 10);
}

TEST_F(PainterText, SpacedTextAtAnAngleTurnsOutsideTheTextObject) {
  const double advances[] = {10, 12, 8};
  DrawSpacedText(painter_, {5, 6}, 900, u"abc", advances);
  // The angle is in tenths of a degree, so 900 is a quarter turn. A cm isn't allowed between BT
  // and ET, so the turn comes first, inside q and Q.
  EXPECT_THAT(painter_.Source(), testing::StartsWith("q\n1 0 0 1 5 6 cm\n0 1 -1 0 0 0 cm\n"));
  EXPECT_THAT(painter_.Source(), EndsWith("0 0 Td\n(a)Tj\n10 0 Td\n(b)Tj\n12 0 Td\n(c)Tj\nET\nQ\n"));
}

TEST(HTMLParser, CutsTagsAndWords) {
  const auto elements = [](std::u16string_view text) {
    THTMLParser parser;
    parser.Parse(text);
    std::vector<std::string> outputs;
    for (const THTMLElement& element : parser.Elements()) {
      const auto* tag = std::get_if<THTMLTag>(&element.content);
      outputs.push_back(tag ? tag->Output() : WideToUtf8(std::get<THTMLWords>(element.content).Output()));
    }
    return outputs;
  };
  // A bracket that forms no tag stays text, runs of white space become one space, and entities are
  // decoded.
  EXPECT_THAT(elements(u"a>b<I>\t x \n &lt;&amp; <br/>x<y"), ElementsAre("a>b", "<i>", " x <&amp; ", "<br>", "x<y"));
  // The colour value is put in lower case but the link target keeps its case, and an attribute
  // without a value is dropped.
  EXPECT_THAT(elements(u"<FONT COLOR=RED  face=\"a b\" odd><a href=Page:3><br />"),
              ElementsAre("<font color=red face=\"a b\">", "<a href=Page:3>", "<br>"));
  EXPECT_THAT(elements(u"<a href=\"never closed>x"), ElementsAre("<a href=\"never closed>", "x"));
  EXPECT_THAT(elements(u"<stack><!--never closed"), ElementsAre());
}

TEST(HTMLColors, Resolve) {
  for (const char* red : {"red", " Red ", "#FF0000", "##FF0000"})
    EXPECT_EQ(ParseHTMLColor(red).FillLine(2), "1 0 0 rg");
  // Eight digits are read as CMYK, two for each ink, so FF gives 1.
  EXPECT_EQ(ParseHTMLColor("00FF00FF").FillLine(2), "0 1 0 1 k");
  for (const char* black : {"#F00", "lightgray", ""}) EXPECT_EQ(ParseHTMLColor(black).FillLine(2), "0 0 0 rg");
}

TEST_F(PainterText, HTMLIsMeasuredWithoutDrawing) {
  // A width of 60 holds ten characters. Tags take no room, so the first case breaks after "bbbb",
  // and the 26 letters need lines of 10, 10 and 6.
  const std::pair<std::u16string_view, int> line_counts[] = {{u"aaaa <span background=red>bbbb</span> cccc", 2},
                                                             {u"a<br><br>b", 3},
                                                             {u"abcdefghijklmnopqrstuvwxyz", 3},
                                                             {u"<ul><li>a<li>b</ul>c", 3},
                                                             {u"</b></p><p>", 0}};
  for (const auto& [html, count] : line_counts) EXPECT_EQ(GetHTMLTextLineCount(painter_, 60, html), count) << count;
  EXPECT_DOUBLE_EQ(GetHTMLTextWidth(painter_, 60, u"aaaa bbbb cccc"), 54);
  // The 5 points beyond two line heights are the gap between the paragraphs.
  EXPECT_DOUBLE_EQ(GetHTMLTextHeight(painter_, 60, u"<p>a</p><p>b</p>"), 2 * TextHeight(painter_) + 5);
  EXPECT_EQ(painter_.Written(), "");
}

TEST_F(PainterText, HTMLTooNarrowForACharacterStillAdvances) {
  const std::u16string rest = DrawHTMLTextBox(painter_, {0, 0, 2, 100}, u"ab c");
  // The "a" is used up although it is wider than the box. Otherwise a caller that draws the
  // returned rest in the next box would never finish.
  EXPECT_THAT(WideToUtf8(rest), EndsWith("</stack>b c "));
  EXPECT_THAT(painter_.Source(), Not(HasSubstr("(b")));
}

}  // namespace
}  // namespace veldomark
