// Where an edit of a line's characters goes among the texts that the line is made of.
#include "app/editing/content/line_text.h"

#include <gmock/gmock.h>

namespace veldomark::app {

// Lets a failed comparison show the object and its text. GoogleTest finds it through the namespace
// of the type, so it stands here and not in the unnamed namespace below.
void PrintTo(const LineText::Retyped& part, std::ostream* out) {
  *out << part.object << ": \"" << part.text.toStdString() << '"';
}

namespace {

using Retyped = LineText::Retyped;

/// An author's name, the marks raised after it and the next name, each a text of its own, touching.
LineText Authors() {
  // The numbers name objects and differ on purpose from the positions 0 to 2 in the line. The
  // parts cover characters 0 to 11, 11 to 13 and 13 to 22, the offsets that the carets and
  // selections below count in.
  const int objects[] = {3, 4, 5};
  const QString texts[] = {"Andreas Gal", "*+", ", Brendan"};
  return LineText(objects, texts, {});
}

/// A label and a number that a gap sets apart.
LineText Total() {
  const int objects[] = {7, 8};
  const QString texts[] = {"Total", "42"};
  // A true flag puts a blank before its part. "Total" covers 0 to 5, the blank is character 5 and
  // belongs to neither part, and "42" covers 6 to 8.
  const bool apart[] = {false, true};
  return LineText(objects, texts, apart);
}

// One edit of a line: `edited` is the whole line after it, `caret` the offset just past the
// change, and `parts` holds only the parts whose text changes. `prefer` is an object number such
// as 4 or 5, not a position; -1 states no preference.
struct EditCase {
  const char* what;
  LineText (*line)();
  QString edited;
  qsizetype caret;
  std::vector<Retyped> parts;
  int prefer = -1;  ///< The part that the caret was put in.
};

void PrintTo(const EditCase& c, std::ostream* out) { *out << c.what; }

class LineTextEdit : public testing::TestWithParam<EditCase> {};

TEST_P(LineTextEdit, GoesIntoThePartsItTouches) {
  const EditCase& c = GetParam();
  EXPECT_EQ(c.line().Edit(c.edited, c.caret, c.prefer), c.parts) << c.what;
}

// The caret settles what the text leaves open: in "Andreas Gal**+, Brendan" either star could be
// the new one, but caret 12 makes it character 11, at the end of the name. Without a preference,
// text typed where two parts touch goes to the earlier one. A selection across parts puts the
// typed text in the first, empties those between and leaves the last its remainder. Deleting only
// the blank changes no part, since no part holds it.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineTextEdit,
    testing::Values(
        EditCase{"typed at a part's end goes on with it",
                 Authors,
                 "Andreas Gal Galilei*+, Brendan",
                 19,
                 {{3, "Andreas Gal Galilei"}}},
        EditCase{"a character typed before an equal one goes where it was typed",
                 Authors,
                 "Andreas Gal**+, Brendan",
                 12,
                 {{3, "Andreas Gal*"}}},
        EditCase{"typed at the start of the part that the caret was put in",
                 Authors,
                 "Andreas Gal*+and, Brendan",
                 16,
                 {{5, "and, Brendan"}},
                 5},
        EditCase{"typed at the end of the part that the caret was put in",
                 Authors,
                 "Andreas Gal*+and, Brendan",
                 16,
                 {{4, "*+and"}},
                 4},
        EditCase{"a selection typed over from the start of the part that the caret was put in",
                 Authors,
                 "Andreas Gal*+X Brendan",
                 15,
                 {{5, "X Brendan"}},
                 5},
        EditCase{"typed at the line's start", Authors, "XAndreas Gal*+, Brendan", 1, {{3, "XAndreas Gal"}}},
        EditCase{"typed at the line's end", Authors, "Andreas Gal*+, Brendan Jr", 25, {{5, ", Brendan Jr"}}},
        EditCase{"typed inside a part", Authors, "Andreas Gal*+, Brenddan", 20, {{5, ", Brenddan"}}},
        EditCase{"a selection over three parts typed over",
                 Authors,
                 "Andreas Zrendan",
                 9,
                 {{3, "Andreas Z"}, {4, ""}, {5, "rendan"}}},
        EditCase{"a selection over two parts deleted", Authors, "Andreas Gal*Brendan", 12, {{4, "*"}, {5, "Brendan"}}},
        EditCase{"a part's last character deleted", Authors, "Andreas Gal*, Brendan", 12, {{4, "*"}}},
        EditCase{"nothing changed", Authors, "Andreas Gal*+, Brendan", 5, {}},
        EditCase{"the blank between parts deleted alone", Total, "Total42", 5, {}},
        EditCase{"typed before the blank between parts", Total, "Totalx 42", 6, {{7, "Totalx"}}},
        EditCase{"typed after it", Total, "Total x42", 7, {{8, "x42"}}},
        EditCase{"the blank typed over", Total, "Total-42", 6, {{7, "Total-"}}},
        EditCase{"a selection from the blank on typed over", Total, "Totaly", 6, {{7, "Totaly"}, {8, ""}}}));

TEST(LineText, JoinsItsPartsWithABlankWhereTheyStandApart) {
  EXPECT_EQ(Authors().Text(), "Andreas Gal*+, Brendan");
  EXPECT_EQ(Total().Text(), "Total 42");
  const LineText::Part* number = Total().PartOf(8);
  ASSERT_TRUE(number);
  EXPECT_EQ(number->start, 6);
  EXPECT_EQ(number->size, 2);
  // 5 is an object of the other sample line, so this line has no part for it.
  EXPECT_FALSE(Total().PartOf(5));
}

TEST(LineText, ASelectionTakesOfEachPartTheCharactersItHolds) {
  using Selected = LineText::Selected;
  const struct {
    const char* what;
    LineText (*line)();
    // Offsets in the joined line, the end not included, while the expected ranges count from each
    // part's own start. Selecting 8 to 15 takes 8 to 11 of the name, both marks as 0 to 2 and the
    // first two characters of the next part.
    qsizetype from, to;
    std::vector<Selected> parts;
  } cases[] = {
      {"inside one part", Authors, 2, 5, {{3, 2, 5}}},
      {"to a part's end", Authors, 8, 11, {{3, 8, 11}}},
      {"across three parts", Authors, 8, 15, {{3, 8, 11}, {4, 0, 2}, {5, 0, 2}}},
      {"the blank between two parts that stand apart, with the number", Total, 5, 8, {{8, 0, 2}}},
      {"the blank alone", Total, 5, 6, {}},
  };
  // Parts that the selection only touches are left out: 8 to 11 ends where the marks begin and
  // yields the name alone, and the blank by itself yields nothing.
  for (const auto& c : cases) EXPECT_EQ(c.line().Selection(c.from, c.to), c.parts) << c.what;
}

}  // namespace
}  // namespace veldomark::app
