#include "app/editing/writers/state_writer.h"

#include <gtest/gtest.h>

#include "app/editing/content/page_object.h"
#include "app/editing/properties/dash_text.h"
#include "tests/support/app/french_numbers.h"

namespace veldomark::app {
namespace {

ContentTree Marked(std::string content, std::string_view op, int nth = 0) {
  ContentTree tree = ContentTree::Load(std::move(content));
  for (int i = 1; i < tree.NodeCount(); ++i) {
    if (tree.Node(i).op == op && nth-- == 0) {
      tree.SetObjectId(i, "obj");
      break;
    }
  }
  return tree;
}

struct Case {
  std::string content;
  std::string_view op;  ///< Of the object's node.
  int nth;
  StateKey key;
  StateValue value;
  std::string expected;
};

std::string Written(const Case& c, bool path) {
  const ContentTree tree = Marked(c.content, c.op, c.nth);
  const StateWriter writer(tree);
  const ContentWrite write =
      path ? writer.ApplyPathState("obj", c.key, c.value) : writer.ApplyTextState("obj", c.key, c.value);
  if (!write.Ok()) return "refused: " + RefusalText(write.refusal).toStdString();
  return write.edits.ApplyTo(tree.Bytes()).value_or("(overlapping edits)");
}

constexpr int kRed = 255;

TEST(StateWriterTest, RestylesOneTextAndGivesWhatFollowsTheOldValueBack) {
  const Case cases[] = {
      // Nothing else relies on the colour: it is replaced.
      {"0 0 1 rg BT 1 0 0 1 5 5 Tm (a) Tj ET",
       "Tm",
       0,
       StateKey::kFillColor,
       {.color = kRed},
       "1 0 0 rg BT 1 0 0 1 5 5 Tm (a) Tj ET"},
      // The next line relies on the size: it gets the old operator back, before its own positioning.
      {"BT /F1 12 Tf 1 0 0 1 50 700 Tm (a) Tj 0 -14 Td (b) Tj ET",
       "Tm",
       0,
       StateKey::kFontSize,
       {.number = 16},
       "BT /F1 16 Tf 1 0 0 1 50 700 Tm (a) Tj\n/F1 12 Tf 0 -14 Td (b) Tj ET"},
      // The state outlives ET.
      {"BT /F1 12 Tf 1 0 0 1 5 5 Tm (a) Tj ET BT 1 0 0 1 5 50 Tm (b) Tj ET",
       "Tm",
       0,
       StateKey::kCharSpacing,
       {.number = 2},
       "BT /F1 12 Tf 1 0 0 1 5 5 Tm 2 Tc\n(a) Tj\n0 Tc ET BT 1 0 0 1 5 50 Tm (b) Tj ET"},
      // A text shown by several operators is restyled whole.
      {"BT /F1 12 Tf 1 0 0 1 5 5 Tm (a) Tj (b) Tj ET BT 1 0 0 1 5 50 Tm (c) Tj ET",
       "Tm",
       0,
       StateKey::kRise,
       {.number = 3},
       "BT /F1 12 Tf 1 0 0 1 5 5 Tm 3 Ts\n(a) Tj (b) Tj\n0 Ts ET BT 1 0 0 1 5 50 Tm (c) Tj ET"},
      // A grey operator replaced stays grey for a grey, and takes RGB for another colour; a new one is in RGB.
      {"0.5 g BT 1 0 0 1 5 5 Tm (a) Tj ET",
       "Tm",
       0,
       StateKey::kFillColor,
       {.color = 0x333333},
       "0.2 g BT 1 0 0 1 5 5 Tm (a) Tj ET"},
      {"0.5 g BT 1 0 0 1 5 5 Tm (a) Tj ET",
       "Tm",
       0,
       StateKey::kFillColor,
       {.color = kRed},
       "1 0 0 rg BT 1 0 0 1 5 5 Tm (a) Tj ET"},
      {"BT 0.5 G 1 Tr 1 0 0 1 5 5 Tm (a) Tj 1 0 0 1 5 50 Tm (b) Tj ET",
       "Tm",
       0,
       StateKey::kStrokeColor,
       {.color = kRed},
       "BT 1 0 0 RG 1 Tr 1 0 0 1 5 5 Tm (a) Tj\n0.5 G 1 0 0 1 5 50 Tm (b) Tj ET"},
      {"0.5 g BT 1 0 0 1 5 5 Tm (a) Tj 1 0 0 1 5 50 Tm (b) Tj ET",
       "Tm",
       1,
       StateKey::kFillColor,
       {.color = kRed},
       "0.5 g BT 1 0 0 1 5 5 Tm (a) Tj 1 0 0 1 5 50 Tm 1 0 0 rg\n(b) Tj ET"},
      {"BT /F1 12 Tf 1 0 0 1 5 5 Tm (a) Tj ET",
       "Tm",
       0,
       StateKey::kFontName,
       {.text = "F 2"},
       "BT /F#202 12 Tf 1 0 0 1 5 5 Tm (a) Tj ET"},
  };
  for (const Case& c : cases) EXPECT_EQ(Written(c, false), c.expected) << c.content;
}

TEST(StateWriterTest, RestylesOnePathAmongOthersThatShareItsState) {
  const Case cases[] = {
      // Three paths under one CMYK colour: the middle one gets its own, and the last the old one back.
      {"0 0 0 1 k 0 0 5 5 re f 10 0 5 5 re f 20 0 5 5 re f",
       "re",
       1,
       StateKey::kFillColor,
       {.color = kRed},
       "0 0 0 1 k 0 0 5 5 re f 0 1 1 0 k\n10 0 5 5 re f\n0 0 0 1 k 20 0 5 5 re f"},
      // An operator in a group closed before the path is not in force there, and the restored colour space comes
      // back with its colour.
      {"q 0.5 g 0 0 5 5 re f Q /CS0 cs 0.2 0.4 0.6 sc 10 0 5 5 re f 0.1 0.1 0.1 sc 20 0 5 5 re f",
       "re",
       1,
       StateKey::kFillColor,
       {.color = kRed},
       "q 0.5 g 0 0 5 5 re f Q /CS0 cs 1 0 0 rg 10 0 5 5 re f\n/CS0 cs\n0.2 0.4 0.6 sc 0.1 0.1 0.1 sc 20 0 5 5 re f"},
      // A width for every path counts the others too, inside a saved state of their own or not.
      {"2 w 0 0 m 5 5 l S q 10 0 m 15 5 l S Q",
       "l",
       0,
       StateKey::kLineWidth,
       {.number = 4},
       "4 w 0 0 m 5 5 l S\n2 w q 10 0 m 15 5 l S Q"},
      {"2 w 0 0 m 5 5 l S q 1 w 10 0 m 15 5 l S Q",
       "l",
       0,
       StateKey::kLineWidth,
       {.number = 4},
       "4 w 0 0 m 5 5 l S q 1 w 10 0 m 15 5 l S Q"},
      {"[3 2] 0 d 0 0 m 5 5 l S",
       "l",
       0,
       StateKey::kDash,
       {.number = 1, .dashes = {1.5, 0.5}},
       "[1.5 0.5] 1 d 0 0 m 5 5 l S"},
      {"0 0 m 5 5 l f* 1 1 m 2 2 l S", "l", 0, StateKey::kPaintMode, {.number = 2}, "0 0 m 5 5 l B* 1 1 m 2 2 l S"},
      {"0 0 m 5 5 l s", "l", 0, StateKey::kPaintMode, {.number = 0}, "0 0 m 5 5 l f"},
  };
  for (const Case& c : cases) EXPECT_EQ(Written(c, true), c.expected) << c.content;
}

TEST(StateWriterTest, WritesTheInspectorsDashAsTheContentReadsItWhateverTheUsersLocale) {
  const test::FrenchNumbers french;
  for (const char* typed : {"[1.5 0.5] 0.25", "[1,5 0,5] 0,25"}) {
    const std::optional<DashPattern> dash = DashPatternInPoints(typed, Unit::kPoints);
    ASSERT_TRUE(dash) << typed;
    const Case c{
        "[3 2] 0 d 0 0 m 5 5 l S", "l", 0, StateKey::kDash, {.number = dash->phase, .dashes = dash->lengths}, ""};
    EXPECT_EQ(Written(c, true), "[1.5 0.5] 0.25 d 0 0 m 5 5 l S") << typed;
  }
}

TEST(StateWriterTest, RefusesDamagedContentAndValuesItCannotWrite) {
  const Case cases[] = {
      {"0 0 m 5 5 l S (x", "l", 0, StateKey::kLineWidth, {.number = 4}, ""},
      {"0 0 m 5 5 l S", "l", 0, StateKey::kDash, {.dashes = {3, -1}}, ""},
      {"0 0 m 5 5 l S", "l", 0, StateKey::kLineCap, {.number = 7}, ""},
  };
  for (const Case& c : cases) EXPECT_TRUE(Written(c, true).starts_with("refused")) << c.content;
}

/// The operators of the line that the marked node places, as the engine lists them: the shows and positioning
/// operators after it that stand before `end`.
LineOperators LineBefore(const ContentTree& tree, std::size_t end) {
  LineOperators line;
  const int anchor = tree.FindObject("obj");
  for (int i = anchor + 1; i < tree.NodeCount() && tree.Node(i).bytes.end <= end; ++i) {
    const ContentNode& node = tree.Node(i);
    if (node.flags.is_text_show) line.shows.push_back(node.bytes);
    if (node.flags.is_matrix_op && node.op != "cm") line.placers.push_back(node.bytes);
  }
  return line;
}

TEST(StateWriterTest, RestylesEveryRunOfALineEachKeepingWhatElseItSays) {
  const std::string line = "BT /F1 9 Tf 0 g 10 10 Td (a) Tj /F2 8 Tf 0 0 1 rg 20 0 Td (b) Tj ET BT 10 50 Td (c) Tj ET";
  struct LineCase {
    StateKey key;
    StateValue value;
    std::string expected;
  };
  const LineCase cases[] = {
      {StateKey::kFontSize,
       {.number = 12},
       "BT /F1 12 Tf 0 g 10 10 Td (a) Tj /F2 12 Tf 0 0 1 rg 20 0 Td (b) Tj\n/F2 8 Tf ET BT 10 50 Td (c) Tj ET"},
      {StateKey::kFontName,
       {.text = "F3"},
       "BT /F3 9 Tf 0 g 10 10 Td (a) Tj /F3 8 Tf 0 0 1 rg 20 0 Td (b) Tj\n/F2 8 Tf ET BT 10 50 Td (c) Tj ET"},
      {StateKey::kFillColor,
       {.color = kRed},
       "BT /F1 9 Tf 1 0 0 rg 10 10 Td (a) Tj /F2 8 Tf 1 0 0 rg 20 0 Td (b) Tj\n0 0 1 rg ET BT 10 50 Td (c) Tj ET"},
  };
  // A rule drawn between the runs keeps its own colour.
  const std::string ruled = "BT /F1 9 Tf 10 10 Td (a) Tj ET 0 0 1 rg 10 8 20 1 re f BT 20 10 Td (b) Tj ET";
  const ContentTree tree = Marked(ruled, "Td");
  const LineOperators ruled_line = LineBefore(tree, ruled.size());
  const ContentWrite write =
      StateWriter(tree).ApplyTextState("obj", StateKey::kFillColor, {.color = kRed}, &ruled_line);
  ASSERT_TRUE(write.Ok());
  EXPECT_EQ(write.edits.ApplyTo(tree.Bytes()).value_or("(overlapping edits)"),
            "BT /F1 9 Tf 10 10 Td 1 0 0 rg\n(a) Tj ET 0 0 1 rg 10 8 20 1 re f BT 20 10 Td 1 0 0 rg\n(b) Tj ET");
  for (const LineCase& c : cases) {
    const ContentTree tree = Marked(line, "Td");
    const LineOperators first_line = LineBefore(tree, line.find("ET BT"));
    const ContentWrite write = StateWriter(tree).ApplyTextState("obj", c.key, c.value, &first_line);
    ASSERT_TRUE(write.Ok()) << c.expected;
    EXPECT_EQ(write.edits.ApplyTo(tree.Bytes()).value_or("(overlapping edits)"), c.expected);
  }
}

}  // namespace
}  // namespace veldomark::app
