/*
 * Checks how ContentTree reads a content stream into nodes and what it can tell about them
 * afterwards. A test loads a short content, picks nodes by operator with NodeOf or lists them with
 * Shape, and asks the tree for the parent, bytes, matrix or graphics state of a node. Node 0 is
 * the root, which stands for no operator of the content, so counts and loops leave it out where
 * operators are meant. Broken input is covered in two degrees: a load that fails but keeps what it
 * has read, and operators that are marked as damaged in a load that succeeds. The last test loads
 * in a child process with little memory left.
 */
#include "app/editing/content/content_tree.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "app/editing/content/content_tree_labels.h"
#include "engine/api/content_operator_table.h"

namespace veldomark::app {
namespace {

/// The nodes' operators, each followed by its parent's index: "q0 cm1".
std::string Shape(const ContentTree& tree) {
  std::string shape;
  // The first node is skipped, as it is the root. A Q shows only through the parents of the nodes
  // after it.
  for (const ContentNode& node : tree.Nodes().subspan(1)) {
    shape += (shape.empty() ? "" : " ") + std::string(node.op) + std::to_string(node.parent);
  }
  return shape;
}

const ContentNode& NodeOf(const ContentTree& tree, std::string_view op, int nth = 0) {
  for (const ContentNode& node : tree.Nodes().subspan(1)) {
    // The count goes down only on a matching operator, since the comparison before it cuts the
    // test short; nth = 0 is therefore the first match.
    if (node.op == op && nth-- == 0) return node;
  }
  throw std::runtime_error("no " + std::string(op));
}

TEST(ContentTreeTest, NestsOperatorsBySavedStatesAndRestoresTheStateOfEach) {
  const ContentTree tree = ContentTree::Load("q 1 0 0 1 100 200 cm Q q 2 w q 3 w Q 0 0 m Q 0 0 m");
  ASSERT_FALSE(tree.LoadFailed());
  // Indices start at 1 and Q takes none: q1 cm2 q3 w4 q5 w6 m7 m8. The first m has parent 3
  // because the inner q has been closed again.
  EXPECT_EQ(Shape(tree), "q0 cm1 q0 w3 q3 w5 m3 m0");
  EXPECT_EQ(tree.Matrix(NodeOf(tree, "cm")), QTransform(1, 0, 0, 1, 100, 200));
  EXPECT_EQ(tree.CurrentPoint(NodeOf(tree, "cm")), QPointF(100, 200));
  // The inner "3 w" is undone by its Q, which leaves 2; the outer Q brings back the default of 1.
  EXPECT_EQ(tree.State(NodeOf(tree, "m")).line.line_width, 2);
  EXPECT_EQ(tree.State(NodeOf(tree, "m", 1)).line.line_width, 1);
  EXPECT_EQ(tree.Matrix(NodeOf(tree, "m", 1).ctm_node), QTransform());
  EXPECT_EQ(tree.State(0).line.miter_limit, 10);  // The default of the format, not 1.
}

TEST(ContentTreeTest, KeepsTheNameOfEveryOperatorThatTheEngineCarriesOut) {
  for (const ContentOperatorEntry& entry : ContentOperatorEntries()) {
    EXPECT_EQ(std::string_view(ContentOpName(entry.name)), entry.name);
  }
}

TEST(ContentTreeTest, GivesEachNodeItsStretchOfTheContent) {
  // The "(" in the comment must not open a string, or all that follows would be swallowed. The
  // blank after \x80 also ends the escape in C++.
  const ContentTree tree = ContentTree::Load(
      "BT /F1 12 Tf 1 0 0 1 72 700 Tm <4869> Tj [(A)-120(B)] TJ (x) ' ET %(comment\n"
      "BI /W 1 /H 1 /BPC 8 /CS /G ID \x80 EI /P0 scn 10 20 m 30 40 l S");
  ASSERT_FALSE(tree.LoadFailed()) << tree.Failure()->reason;
  // A node's bytes run from its first operand to the end of its operator's name.
  const auto text = [&](std::string_view op) { return std::string(tree.Text(NodeOf(tree, op).bytes)); };
  EXPECT_EQ(text("Tf"), "/F1 12 Tf");
  EXPECT_EQ(text("Tm"), "1 0 0 1 72 700 Tm");
  EXPECT_EQ(text("Tj"), "<4869> Tj");
  EXPECT_EQ(text("TJ"), "[(A)-120(B)] TJ");
  EXPECT_EQ(text("'"), "(x) '");
  // An inline image is a single node, named after its EI but reaching back to the BI.
  EXPECT_EQ(text("EI"), "BI /W 1 /H 1 /BPC 8 /CS /G ID \x80 EI");
  EXPECT_EQ(text("scn"), "/P0 scn");
  EXPECT_EQ(text("l"), "30 40 l");

  const ContentNode& tj = NodeOf(tree, "Tj");
  EXPECT_EQ(tree.Node(tj.text_node).op, "Tm");
  EXPECT_EQ(tree.State(tj).text.font_name, "/F1");
  EXPECT_EQ(tree.State(tj).text.font_size, 12);
  EXPECT_EQ(tree.Matrix(NodeOf(tree, "'")), QTransform(1, 0, 0, 1, 72, 700));  // Leading 0.
  EXPECT_TRUE(NodeOf(tree, "EI").flags.is_object);

  const int l = tree.NodeAt(NodeOf(tree, "l").bytes.start + 1);
  EXPECT_EQ(tree.Node(l).op, "l");
  // For a path segment the current point is where it starts, here the 10 20 of the m, and the
  // matrix's translation is where it ends.
  EXPECT_EQ(tree.CurrentPoint(l), QPointF(10, 20));
  EXPECT_EQ(tree.Matrix(l).dx(), 30);
  // Bytes that belong to no operator, such as a comment, have no node.
  EXPECT_EQ(tree.NodeAt(tree.Bytes().find("comment")), kNoNode);
}

TEST(ContentTreeTest, ReadsColoursAndLineStateAsInForce) {
  const ContentTree tree =
      ContentTree::Load("/CS0 cs 0.5 g 1 0 0 rg 0 0 0 1 k 0.2 0.4 0.6 sc 2 J 1 j [3 2] 1 d 0 0 m 1 1 l S");
  ASSERT_FALSE(tree.LoadFailed());
  // 0.5 * 255 = 127.5 is rounded up to 128, and a grey is kept as that one level. For rg the
  // lowest byte is red, so pure red is 255.
  EXPECT_EQ(tree.State(NodeOf(tree, "g")).fill.value, 128);
  EXPECT_EQ(tree.State(NodeOf(tree, "g")).fill.kind, ColorKind::kGray);
  EXPECT_EQ(tree.State(NodeOf(tree, "rg")).fill.value, 255);
  EXPECT_EQ(tree.State(NodeOf(tree, "k")).fill.value, 0);
  EXPECT_EQ(tree.State(NodeOf(tree, "k")).fill.kind, ColorKind::kCmyk);
  // An operator of the colour space keeps the bytes that restore it.
  const ContentColor& fill = tree.State(NodeOf(tree, "l")).fill;
  // The sc has three operands and reads as RGB, although the k before it had set a CMYK colour.
  EXPECT_EQ(fill.kind, ColorKind::kRgb);
  EXPECT_EQ(tree.Text(fill.op_bytes), "0.2 0.4 0.6 sc");
  EXPECT_TRUE(fill.space_bytes.Empty());                    // The k after cs set a space of its own.
  EXPECT_EQ(tree.State(NodeOf(tree, "g")).stroke.op, "G");  // No stroking colour yet: its form follows the fill's.
  const LineState& line = tree.State(NodeOf(tree, "l")).line;
  EXPECT_EQ(line.dash_array, "[3 2]");
  EXPECT_EQ(line.dash_phase, 1);
  EXPECT_EQ(line.line_cap, 2);
  EXPECT_EQ(NodeOf(tree, "l").path_index, 0);
}

TEST(ContentTreeTest, ComposesMatricesInFullPrecisionAndEachTextObjectAfresh) {
  const ContentTree tree = ContentTree::Load(
      "BT 1 0 0 1 10 10 Tm ET 0.3333 0 0 0.3333 0 0 cm BT 100 100 Td 14 TL T* (a) Tj ET 7 0 0 7 1 1 cm "
      "10 10 -5 -5 re f");
  ASSERT_FALSE(tree.LoadFailed());
  // 100 * 0.3333 = 33.33. Had the 10 of the first text object's Tm lived on, the result would be
  // 110 * 0.3333 = 36.663.
  EXPECT_DOUBLE_EQ(tree.Matrix(NodeOf(tree, "Td")).dx(), 33.33);  // From the identity, not from the earlier text.
  // T* goes down by the leading that TL has just set, before the CTM scales the result.
  EXPECT_DOUBLE_EQ(tree.Matrix(NodeOf(tree, "T*")).dy(), (100 - 14) * 0.3333);
  EXPECT_EQ(tree.State(NodeOf(tree, "T*")).text.leading, 14);
  EXPECT_EQ(tree.Precision(), 4);
  // The rectangle is normalised to its lower-left corner and composed with the CTM.
  const QTransform re = tree.Matrix(NodeOf(tree, "re"));
  // "10 10 -5 -5 re" spans 5 to 10 both ways, so it is a unit square scaled by 5 and moved to 5 5.
  // The later cm applies first, then the 0.3333: x = (5 * 7 + 1) * 0.3333.
  EXPECT_DOUBLE_EQ(re.m11(), 5 * 7 * 0.3333);
  EXPECT_DOUBLE_EQ(re.dx(), (5 * 7 + 1) * 0.3333);
}

TEST(ContentTreeTest, PrecisionIsThatOfPositionsBetweenTwoAndFive) {
  // A line width is no position, so its eight decimals leave the result at 2, while the seven
  // decimals of a translation are cut to 5.
  const std::pair<std::string, int> cases[] = {
      {"1.25 0 0 1.5 0 0 cm", 2}, {"0.12345678 w", 2}, {"1 0 0 1 0.1234567 0 cm", 5}, {"0 0 m 1.5 1 l S", 1}};
  for (const auto& [content, precision] : cases)
    EXPECT_EQ(ContentTree::Load(content).Precision(), precision) << content;
}

TEST(ContentTreeTest, AContentWhoseEndCannotBeReadFailsTheLoadAndKeepsTheNodesBeforeIt) {
  const struct {
    std::string_view content;
    int kept;
    // Where the unfinished string, array or image begins, not where the content runs out: the "("
    // of "(trunc" is byte 15.
    std::size_t offset;
    std::string_view reason;
  } cases[] = {
      {"BT (abc) Tj ET (trunc", 3, 15, "unclosed string"},
      {"BI /W 1 /H 1 ID abc", 1, 0, "unclosed inline image"},
      {"0 0 m [1 2", 1, 6, "unclosed array"},
  };
  for (const auto& [content, kept, offset, reason] : cases) {
    const ContentTree tree = ContentTree::Load(std::string(content));
    ASSERT_TRUE(tree.LoadFailed()) << content;
    // The root is taken off the count. The inline image counts as one kept node even though the
    // failure lies at byte 0.
    EXPECT_EQ(tree.NodeCount() - 1, kept) << content;
    EXPECT_EQ(tree.Failure()->offset, offset) << content;
    EXPECT_EQ(tree.Failure()->reason, reason) << content;
  }
}

TEST(ContentTreeTest, ReadsWhatTheEngineForgivesAsItDrawsItAndMarksTheOperatorsItReadsOtherwise) {
  const struct {
    std::string_view content;
    std::string_view damaged;  ///< The operators whose bytes say other than what is drawn.
  } cases[] = {
      {"BT /F1 12 Tf", ""},                        // BT without ET
      {"BT BT (a) Tj ET", ""},                     // BT inside a text object
      {"0 0 m 5 5 l S Q BT (a) Tj ET", ""},        // a Q that restores nothing
      {"0 0 m q 1 w", ""},                         // a state saved to the end
      {"0 0 m 5 5", ""},                           // operands of nothing
      {"BT (a) Tj ETBT 0 -9 Td (b) Tj ET", ""},    // no operator: the text object goes on
      {"0 0 m 1 l", "l"},                          // too few operands
      {"BT 1 2 Tf /a 0 Td 12 Tj ET", "Tf Td Tj"},  // operands of the wrong kind
      {"1e2 w 3 (x) ' [3 /a] 0 d /a 0.2 scn", "w ' d scn"},
  };
  for (const auto& [content, damaged] : cases) {
    const ContentTree tree = ContentTree::Load(std::string(content));
    // Damage is no failure: the load succeeds, and the bytes stay exactly as given, so that
    // offsets into them hold.
    EXPECT_FALSE(tree.LoadFailed()) << content;
    std::string marked;
    for (const ContentNode& node : tree.Nodes()) {
      if (node.flags.damaged) marked += (marked.empty() ? "" : " ") + std::string(node.op);
    }
    EXPECT_EQ(marked, damaged) << content;
    EXPECT_EQ(tree.Bytes(), content);
  }
  // The state is the engine's: "1e2" is no number, and ETBT ends no text object.
  const ContentTree damaged = ContentTree::Load("2 w 1e2 w 0 0 m");
  // The unreadable operand counts as 0; it neither becomes 100 nor leaves the earlier width of 2
  // in force.
  EXPECT_EQ(damaged.State(NodeOf(damaged, "m")).line.line_width, 0);
  const ContentTree etbt = ContentTree::Load("BT 1 0 0 1 5 5 Tm (a) Tj ETBT 0 -9 Td (b) Tj ET");
  // The Td moves on from the Tm: 5 - 9 = -4. A new text object would have started at the identity
  // and given 0 -9.
  EXPECT_EQ(etbt.Matrix(NodeOf(etbt, "Td")), QTransform(1, 0, 0, 1, 5, -4));
  EXPECT_EQ(etbt.Node(NodeOf(etbt, "Td").text_node).op, "Tm");
  // An ET that ends nothing is carried out all the same; Q is no node.
  EXPECT_EQ(Shape(ContentTree::Load("BT ET ET q Q 0 0 m")), "BT0 ET0 ET0 q0 m0");
}

TEST(ContentTreeTest, AContentOfMoreOperatorsThanAReadingHandsOnAtOnceKeepsWhatItsStartPutInForce) {
  // So many shows put a long distance between the operators that set the state and those at the
  // end that rely on it.
  constexpr int kShows = 150'000;
  std::string content = "q 0 0 1 RG /CS0 cs 0.3 sc 2 0 0 2 5 5 cm BT /F1 9 Tf 1 0 0 1 10 10 Tm";
  for (int i = 0; i < kShows; ++i) content += " (a) Tj";
  content += " ET 0 0 m 5 5 l S Q 7 7 m";
  const ContentTree tree = ContentTree::Load(content);
  ASSERT_FALSE(tree.LoadFailed());
  // The root, the eight operators from q to Tm, the shows, and then ET, m, l, S and the last m.
  // The Q adds no node.
  ASSERT_EQ(tree.NodeCount(), 1 + 8 + kShows + 5);
  const int last_show = 8 + kShows;
  EXPECT_EQ(tree.Node(last_show).op, "Tj");
  EXPECT_EQ(tree.Node(last_show).text_node, 8);
  EXPECT_EQ(tree.Node(last_show).parent, 1);
  EXPECT_EQ(tree.State(last_show).text.font_name, "/F1");
  const ContentNode& line = NodeOf(tree, "l");
  EXPECT_EQ(line.parent, 1);
  EXPECT_EQ(line.ctm_node, 5);
  EXPECT_EQ(tree.CurrentPoint(line), QPointF(5, 5));  // Where the segment starts, in page space.
  // The segment's end at 5 is scaled by 2 and shifted by 5, which gives 15.
  EXPECT_EQ(tree.Matrix(line).dx(), 15);
  const ContentState& state = tree.State(line);
  EXPECT_EQ(tree.Text(state.stroke.op_bytes), "0 0 1 RG");
  EXPECT_EQ(tree.Text(state.fill.op_bytes), "0.3 sc");
  EXPECT_EQ(tree.Text(state.fill.space_bytes), "/CS0 cs");
  // After the Q the last m is back under the root and free of the cm, so its 7 stays 7.
  EXPECT_EQ(tree.Node(tree.NodeCount() - 1).parent, kRootNode);
  EXPECT_EQ(tree.Matrix(tree.NodeCount() - 1).dx(), 7);
}

TEST(ContentTreeTest, FindsObjectsByTheirIdentifier) {
  ContentTree tree = ContentTree::Load("BT 1 0 0 1 5 5 Tm (a) Tj 0 -9 Td (b) Tj ET");
  // Nodes are BT 1, Tm 2, Tj 3, Td 4, Tj 5 and ET 6. The identifiers are set out of order on
  // purpose: the lookup must go by the index in the content, not by the order of the calls.
  tree.SetObjectId(4, "O1_0_1_b");
  tree.SetObjectId(2, "O1_0_0_a");
  EXPECT_EQ(tree.FindObject("O1_0_1_b"), 4);
  EXPECT_EQ(tree.FindObject("O1_0_0_a"), 2);
  // An object whose operators are several nodes is found by its first.
  tree.SetObjectId(5, "O1_0_1_b");
  EXPECT_EQ(tree.FindObject("O1_0_1_b"), 4);
  tree.SetObjectId(3, "O1_0_1_b");
  EXPECT_EQ(tree.FindObject("O1_0_1_b"), 3);
  EXPECT_EQ(tree.ObjectId(5), "O1_0_1_b");
  // An empty identifier takes the old one away, from the node and from the lookup.
  tree.SetObjectId(2, "");
  EXPECT_EQ(tree.FindObject("O1_0_0_a"), kNoNode);
  EXPECT_EQ(tree.ObjectId(2), "");
  EXPECT_EQ(tree.FollowingSiblings(2), (std::vector<int>{3, 4, 5, 6}));
  // A Tm places text but is no part of the CTM, which stays the identity without a cm.
  EXPECT_EQ(tree.CtmAt(3), QTransform());
}

}  // namespace
}  // namespace veldomark::app

namespace veldomark::app {
namespace {

TEST(ContentTreeLabelsTest, ShowTheOperatorAndTheStateRecordedForIt) {
  const ContentTree tree = ContentTree::Load("BT /F1 12 Tf 2 0 0 2 10 20 Tm (a) Tj ET 0 0 m 5 5 l f* [3 2] 0 d");
  std::vector<std::string> labels;
  // The root is included here and labels itself as a q. The Tj shows a size of 24, the 12 of the
  // Tf scaled by the 2 of the Tm, and the d at the end does not reach back to the m and l.
  for (const ContentNode& node : tree.Nodes()) labels.push_back(ContentNodeLabel(tree, node).toStdString());
  EXPECT_EQ(labels,
            (std::vector<std::string>{
                "[q] 1.0000 0.0000 0.0000 1.0000 0.0000 0.0000",
                "[BT] ",
                "[Tf] TFs=12.0000 TFn=/F1",
                "[Tm] 2.0000 0.0000 0.0000 2.0000 10.0000 20.0000",
                "[Tj] TL=0.0000 TC=0.0000 TW=0.0000 TZ=100.0000 TR=0 TS=0.0000 TFs=24.0000 TFn=/F1 TCLf=0 "
                "TCLfs=0 TCLfo= TCLb=0 TCLbs=0 TCLbo= X=0.0000 Y=0.0000",
                "[ET] ",
                "[m] CP=(0.0000/0.0000) Pt3=(0.0000/0.0000) LW=1.0000 LC=0 LJ=0 ML=10.0000 DA=[] DP=0.0000 PIdx=0",
                "[l] CP=(0.0000/0.0000) Pt3=(5.0000/5.0000) LW=1.0000 LC=0 LJ=0 ML=10.0000 DA=[] DP=0.0000 PIdx=0",
                "[f*] ",
                "[d] DA=[3 2] DP=0.0000",
            }));
}

/// Reads a large content under a limit of the address space a little above what the process already takes, and
/// exits with 0 when the tree says that the memory did not suffice.
[[noreturn]] void LoadUnderAMemoryLimit() {
  std::string content;
  // Three operators a line make six million nodes from 28 MB of text, too much for the room left
  // below. The text is built before the limit is set, so that only the tree has to fit.
  for (int i = 0; i < 2'000'000; ++i) content += "0 0 m 1 1 l S\n";
  long pages = 0;
  // The first number in statm is the size of the process's address space in pages.
  std::ifstream("/proc/self/statm") >> pages;
  constexpr rlim_t kRoom = 256ull << 20;
  const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + kRoom;
  const rlimit address_space{limit, limit};
  setrlimit(RLIMIT_AS, &address_space);
  const ContentTree tree = ContentTree::Load(std::move(content));
  // Only the root may be left, unlike after a truncated content. _Exit ends the process without
  // running destructors or exit handlers, which might need memory themselves.
  std::_Exit(tree.OutOfMemory() && tree.LoadFailed() && tree.NodeCount() == 1 ? 0 : 1);
}

TEST(ContentTreeTest, AContentTooLargeForTheMemoryLeftFailsToLoadAndDoesNotAbort) {
  // The limit applies to the child process that runs the statement, so the other tests keep their
  // memory.
  EXPECT_EXIT(LoadUnderAMemoryLimit(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace veldomark::app
