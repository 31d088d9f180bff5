/*
 * Reads short pieces of PDF content and checks the list that comes back: operators with their byte
 * ranges, their operands, and the graphics state and path points after each one. An operator
 * refers to its operands and state by index, so it is looked up through the list that holds it.
 * Malformed operators stay in the list, marked as not sound, with the values the engine would draw
 * with. Later tests read the same kind of content in batches, stop early or read to an end, and
 * hold the result against a whole reading.
 */
#include "engine/api/content_operators.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "engine/api/content_operator_table.h"
#include "engine/render/interpreter/operators.h"

namespace veldomark {
namespace {

/// The operators' names, each followed by "!" when it is not sound: "q cm! Q".
std::string Names(const ContentOperatorList& list) {
  std::string names;
  for (const ContentOperator& op : list.operators) {
    names += (names.empty() ? "" : " ") + std::string(op.name) + (op.sound ? "" : "!");
  }
  return names;
}

// Counts from 0 and only among operators of that name, because nth is lowered after the name has
// matched. The reference points into the list, which must outlive it. A missing name throws, so a
// test fails there instead of reading a wrong operator.
const ContentOperator& Nth(const ContentOperatorList& list, std::string_view name, int nth = 0) {
  for (const ContentOperator& op : list.operators) {
    if (op.name == name && nth-- == 0) return op;
  }
  throw std::runtime_error("no " + std::string(name));
}

/// Takes the operators of a reading in batches, and keeps none.
struct IgnoredBatches final : ContentOperatorBatches {
  void Take(const ContentOperatorList& /*list*/, size_t /*first*/) override {}
};

// The end is exclusive, as in the ranges of operators and operands.
std::string_view BytesOf(std::string_view content, size_t start, size_t end) {
  return content.substr(start, end - start);
}

TEST(ReadContentOperatorsTest, GivesEachOperatorItsBytesAndItsOperands) {
  // The parenthesis in the comment must not open a string, and the comment must end at the line
  // end so that BI is seen. The image is one pixel of 8 bits, so its data is the single byte 0x80.
  const std::string content =
      "BT /F1 12 Tf 1 0 0 1 72 700 Tm <4869> Tj [(A)-120(B)] TJ (x) ' ET %(comment\n"
      "BI /W 1 /H 1 /BPC 8 /CS /G ID \x80 EI /P0 scn 10 20 m 30 40 l S";
  const ContentOperatorList list = ReadContentOperators(content);
  ASSERT_TRUE(list.complete) << list.error;
  // An inline image is one operator named BI: neither ID nor EI is listed.
  EXPECT_EQ(Names(list), "BT Tf Tm Tj TJ ' ET BI scn m l S");
  // An operator's range starts at its first operand and ends behind its name; for BI it reaches
  // past EI.
  const std::pair<std::string_view, std::string_view> bytes[] = {
      {"Tf", "/F1 12 Tf"}, {"Tm", "1 0 0 1 72 700 Tm"},
      {"Tj", "<4869> Tj"}, {"TJ", "[(A)-120(B)] TJ"},
      {"'", "(x) '"},      {"BI", "BI /W 1 /H 1 /BPC 8 /CS /G ID \x80 EI"},
      {"scn", "/P0 scn"},  {"l", "30 40 l"},
  };
  for (const auto& [name, text] : bytes) {
    const ContentOperator& op = Nth(list, name);
    EXPECT_EQ(BytesOf(content, op.start, op.end), text) << name;
  }
  const ContentOperator& tj = Nth(list, "TJ");
  ASSERT_EQ(tj.operand_count, 1u);  // An array is one operand.
  const ContentOperand& array = list.operands[tj.first_operand];
  EXPECT_EQ(array.kind, PDFContentToken::Kind::kArrayOpen);
  EXPECT_EQ(BytesOf(content, array.start, array.end), "[(A)-120(B)]");
  const ContentOperator& tm = Nth(list, "Tm");
  ASSERT_EQ(tm.operand_count, 6u);
  EXPECT_EQ(list.operands[tm.first_operand + 5].number, 700);
  // The pattern's name comes without its slash, unlike the font's name in the next test, which is
  // kept as written.
  EXPECT_EQ(list.StateOf(Nth(list, "scn")).fill.pattern, "P0");
  // Decoded: a string's bytes, an array element by element, an inline image's entries.
  const std::vector<ContentValue> shown = list.OperandValues(Nth(list, "Tj"));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].bytes, "Hi");
  const std::vector<ContentValue> kerned = list.OperandValues(tj);
  ASSERT_EQ(kerned.size(), 1u);
  ASSERT_EQ(kerned[0].elements.size(), 3u);
  EXPECT_EQ(kerned[0].elements[1].number, -120);
  EXPECT_EQ(kerned[0].elements[2].bytes, "B");
  const std::vector<ContentValue> image = list.OperandValues(Nth(list, "BI"));
  ASSERT_EQ(image.size(), 1u);
  ASSERT_TRUE(image[0].Find("CS"));
  // The abbreviations of an inline image stay as they are: the key is "CS" and the value "G", not
  // their long forms.
  EXPECT_EQ(image[0].Find("CS")->bytes, "G");
}

TEST(ReadContentOperatorsTest, GivesTheStateInForceAfterEachOperator) {
  const std::string content =
      "2 0 0 2 10 10 cm q 1 0 0 1 5 0 cm 3 w [3 2] 1 d /CS0 cs 0.2 0.4 0.6 sc BT /F#31 9 Tf 2 Tc 14 TL 0 5 Td T* "
      "(a) Tj ET Q 0 0 m 1 0 0 RG 4 4 l S 1 0 0 1 0 0 cm 0.5 G";
  // The second argument is the matrix in force before the content, so every point and matrix below
  // is raised by 100.
  const ContentOperatorList list = ReadContentOperators(content, Matrix::Translation(0, 100));
  ASSERT_TRUE(list.complete) << list.error;

  const ContentOperatorState& shown = list.StateOf(Nth(list, "Tj"));
  // The second cm moves by 5 in a space already scaled by 2: 5 * 2 + 10 = 20. The height is 0 * 2
  // + 10 + 100 = 110.
  EXPECT_EQ(shown.ctm, (Matrix{2, 0, 0, 2, 20, 110}));
  // 5 up and a leading of 14 down give -9.
  EXPECT_EQ(shown.line_matrix, (Matrix{1, 0, 0, 1, 0, -9}));  // Td, then T* one leading down.
  // The state names the operator that last set a value by its index in the list; the index is
  // signed, as kNone stands for a value that no operator has set.
  EXPECT_EQ(list.operators[static_cast<size_t>(shown.line_operator)].name, "T*");
  EXPECT_EQ(shown.font, "/F#31");  // As written.
  EXPECT_EQ(shown.font_size, 9);
  EXPECT_EQ(shown.char_spacing, 2);
  EXPECT_EQ(shown.line_width, 3);
  EXPECT_EQ(shown.dashes, (std::vector<double>{3, 2}));
  EXPECT_EQ(shown.fill.space, "CS0");
  EXPECT_EQ(shown.fill.components, (std::vector<double>{0.2, 0.4, 0.6}));
  EXPECT_EQ(list.operators[static_cast<size_t>(shown.fill.space_operator)].name, "cs");
  EXPECT_EQ(list.operators[static_cast<size_t>(shown.fill.color_operator)].name, "sc");
  EXPECT_EQ(Nth(list, "Tj").save, 1);  // Inside the q, the operator with index 1.

  // Q brings back what q saved, the operators that set it included.
  const ContentOperator& move = Nth(list, "m");
  const ContentOperatorState& after = list.StateOf(move);
  EXPECT_EQ(move.save, ContentOperator::kNone);
  EXPECT_EQ(after.ctm, (Matrix{2, 0, 0, 2, 10, 110}));
  // Index 0 is the first cm. The one inside q no longer counts.
  EXPECT_EQ(after.ctm_operator, 0);
  EXPECT_EQ(after.line_width, 1);
  EXPECT_EQ(after.fill.color_operator, ContentSideState::kNone);
  EXPECT_EQ(after.fill.space, "DeviceGray");
  EXPECT_EQ(after.font_operator, ContentOperatorState::kNone);

  // Points are under the matrix in force where they were set; paths are counted from 0.
  const ContentOperator& line = Nth(list, "l");
  // 4 * 2 + 10 = 18 and 4 * 2 + 110 = 118. The cm that follows S must not move these points.
  EXPECT_EQ(list.CurrentPoint(line), (Point{18, 118}));
  EXPECT_EQ(list.SubpathStart(line), (Point{10, 110}));
  EXPECT_EQ(line.path, 0);
  EXPECT_EQ(Nth(list, "S").path, 0);
  // A colour set between m and l belongs to no path, though the path around it goes on.
  EXPECT_EQ(Nth(list, "RG").path, ContentOperator::kNone);
  // G sets the space along with the component, so the RGB of the RG before it is gone.
  EXPECT_EQ(list.StateOf(Nth(list, "G")).stroke.components, (std::vector<double>{0.5}));
  EXPECT_EQ(list.StateOf(Nth(list, "G")).stroke.space, "DeviceGray");
  // Operators that change nothing share a state.
  EXPECT_EQ(Nth(list, "l").state, Nth(list, "S").state);
}

TEST(ReadContentOperatorsTest, ReadsWhatTheEngineToleratesAsItDrawsIt) {
  // An unknown operator is dropped together with its operands: in "1 2 foo 3 4 m" the m is sound
  // because 1 and 2 went with foo. A known one with wrong operands stays and gets the mark.
  const struct {
    std::string_view content;
    std::string_view names;
  } cases[] = {
      {"1e2 w 0 0 m", "w! m"},                                          // no number: the width is 0
      {"BT 5 5 Td (a) Tj ETBT 1 1 Td (b) Tj ET", "BT Td Tj Td Tj ET"},  // ETBT is no operator
      {"1 2 foo 3 4 m", "m"},                                           // an unknown operator
      {"Q q Q Q 0 0 m", "Q q Q Q m"},                                   // Q without q
      {"14 TL T* (a) ' ET", "TL T* ' ET"},                              // outside BT, and an ET that ends nothing
      {"0 0 m 1 l", "m l!"},                                            // too few operands
      {"5 (a) Tj 1 2 3 w", "Tj! w!"},                                   // too many
      {"BT 1 2 Tf /a 0 Td ET", "BT Tf! Td! ET"},                        // operands of the wrong kind
      {"[3 /a] 0 d /a 0.2 scn /P0 scn 0.1 /P1 scn", "d! scn! scn scn"},
      {"BT [(a) /b] TJ ET", "BT TJ! ET"},
      {"BT [(a) - (b)] TJ - - Td ET", "BT TJ Td ET"},  // a sign without digits is 0
  };
  for (const auto& [content, names] : cases) {
    const ContentOperatorList list = ReadContentOperators(content);
    EXPECT_TRUE(list.complete) << content;
    EXPECT_EQ(Names(list), names) << content;
  }
  // The values are those that the engine draws with.
  EXPECT_EQ(ReadContentOperators("1e2 w").StateOf(ReadContentOperators("1e2 w").operators[0]).line_width, 0);
  const ContentOperatorList etbt = ReadContentOperators("BT 5 5 Td (a) Tj ETBT 1 1 Td (b) Tj ET");
  // As ETBT starts no new text object, the second Td adds to the first: 5 + 1 = 6 both ways. A
  // real BT would have given 1.
  EXPECT_EQ(etbt.StateOf(Nth(etbt, "Td", 1)).line_matrix, Matrix::Translation(6, 6));
  const ContentOperatorList missing = ReadContentOperators("0 0 m 1 l");
  // Operands are counted from the end, so the lone 1 is the y and the missing x is 0.
  EXPECT_EQ(missing.CurrentPoint(Nth(missing, "l")), (Point{0, 1}));
  const ContentOperatorList font = ReadContentOperators("/F1 10 Tf 1 2 Tf");
  // The operands of the second Tf are 1 and 2: the 1 is no name, yet the 2 still counts as the
  // size.
  EXPECT_EQ(font.StateOf(font.operators[1]).font, "/F1");  // A name that is none leaves the font.
  EXPECT_EQ(font.StateOf(font.operators[1]).font_size, 2);
}

TEST(ReadContentOperatorsTest, ReadsANumberThatAStreamsEndCutAsTheEngineDrawsIt) {
  // Two streams, "BT 40 1" and "00 Td ... ET", joined by a line end: the engine draws "1 0 Td".
  const std::string content = "BT 40 1\n00 Td (a) Tj ET";
  // Offset 8, the first byte of the second stream. The reader can't tell from the joined text
  // where a stream ended, so it is told where streams start.
  const size_t second = content.find("00 Td");
  // Td gets the operands 40, 1 and 00 and uses the last two. The one too many is excused only if a
  // number touches the stream's end and another number follows: a blank before the line end, a
  // second surplus operand or a name after the cut each leave the operator unsound.
  const struct {
    std::string_view why;
    std::string_view content;
    std::vector<size_t> starts;
    std::string_view names;
  } cases[] = {
      {"cut by the stream's end", content, {second}, "BT Td Tj ET"},
      {"in one stream", content, {}, "BT Td! Tj ET"},
      {"apart before the stream's end", "BT 40 1 \n00 Td (a) Tj ET", {second + 1}, "BT Td! Tj ET"},
      {"and one more besides", "BT 9 40 1\n00 Td ET", {std::string_view("BT 9 40 1\n").size()}, "BT Td! ET"},
      {"a name after the cut", "BT 1\n/F1 12 Tf ET", {std::string_view("BT 1\n").size()}, "BT Tf! ET"},
  };
  for (const auto& [why, text, starts, names] : cases) {
    const ContentOperatorList list = ReadContentOperators(text, {}, starts);
    EXPECT_EQ(Names(list), names) << why;
  }
  const ContentOperatorList cut = ReadContentOperators(content, {}, std::vector{second});
  EXPECT_EQ(cut.StateOf(Nth(cut, "Td")).line_matrix, Matrix::Translation(1, 0));
}

TEST(ReadContentOperatorsTest, AContentEndingInsideAnOperandIsIncomplete) {
  // The offset is where the unclosed token opens: 15 is the parenthesis of "(trunc". Only the
  // inline image still gives an operator, marked unsound; an unclosed string, array or dictionary
  // gives none.
  const struct {
    std::string_view content;
    std::string_view names;
    size_t offset;
    std::string_view error;
  } cases[] = {
      {"BT (abc) Tj ET (trunc", "BT Tj ET", 15, "unclosed string"},
      {"0 0 m BI /W 1 /H 1 ID abc", "m BI!", 6, "unclosed inline image"},
      {"0 0 m [1 2", "m", 6, "unclosed array"},
      {"0 0 m << /A 1", "m", 6, "unclosed dictionary"},
  };
  for (const auto& [content, names, offset, error] : cases) {
    const ContentOperatorList list = ReadContentOperators(content);
    EXPECT_FALSE(list.complete) << content;
    EXPECT_EQ(Names(list), names) << content;
    EXPECT_EQ(list.error_offset, offset) << content;
    EXPECT_EQ(list.error, error) << content;
  }
  // Operands of nothing at the end are left, as the engine leaves them.
  EXPECT_TRUE(ReadContentOperators("0 0 m 5 5").complete);
}

/// Everything that the list says of each operator, its operands and the state it leaves, one line each.
class Transcript final : public ContentOperatorBatches {
 public:
  // The number of the batch's first operator must equal the count taken so far, so batches arrive
  // in order, without gaps or repeats.
  void Take(const ContentOperatorList& list, size_t first) override {
    EXPECT_EQ(first, next_);
    for (const ContentOperator& op : list.operators) Add(list, op);
    next_ += list.operators.size();
  }

  // Writes values and whole-reading indices such as save, path and the operators that set a state.
  // The indices first_operand and state are followed but not written, so they may differ between a
  // batch and a whole list without upsetting the comparison.
  void Add(const ContentOperatorList& list, const ContentOperator& op) {
    const ContentPathPoints& points = list.PointsOf(op);
    const ContentOperatorState& state = list.StateOf(op);
    text_ += std::string(op.name) + (op.sound ? " " : "! ") + std::to_string(op.start) + "-" + std::to_string(op.end) +
             " save " + std::to_string(op.save) + " path " + std::to_string(op.path) + " at " +
             std::to_string(points.current_point.x) + "," + std::to_string(points.subpath_start.y) + " font " +
             state.font + " " + std::to_string(state.font_operator) + " ctm " + std::to_string(state.ctm_operator) +
             " line " + std::to_string(state.line_operator) + " fill " + std::to_string(state.fill.color_operator) +
             "/" + std::to_string(state.fill.space_operator) + " stroke " +
             std::to_string(state.stroke.color_operator) + " width " + std::to_string(state.line_width) + ":";
    // Looks the operands up in the list that came with the batch, so that list has to carry the
    // operands of its own operators.
    for (const ContentOperand& operand : std::span(list.operands).subspan(op.first_operand, op.operand_count))
      text_ += " " + std::to_string(operand.start) + "-" + std::to_string(operand.end) + "=" +
               std::to_string(operand.number);
    text_ += "\n";
  }

  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  // How many operators have been taken, which is the number the next batch must start with.
  size_t next_ = 0;
};

TEST(ReadContentOperatorsTest, InBatchesGivesTheOperatorsAndStatesOfTheWholeReading) {
  const struct {
    std::string_view content;
    std::vector<size_t> stream_starts;
  } cases[] = {
      {"q 1 0 0 1 5 5 cm /CS0 cs 0.5 sc 2 w BT /F1 12 Tf 1 2 Td (a) Tj ET 0 0 m 3 4 l h S Q 1 g 0 0 5 5 re f", {}},
      {"q q q 0 0 1 RG Q 10 10 m 20 20 l Q S Q BT /F2 9 Tf 5 TL T* (b) ' ET", {}},
      {"BT (abc) Tj ET (trunc", {}},
      {"0 0 m BI /W 1 /H 1 ID abc", {}},
      {"0 0 m 1 2 3 4 5 6 c 7 8 l", {}},
      {"BT 40 1\n00 Td (a) Tj ET", {8}},  // A number that the end of the first stream cut in two.
  };
  // The whole reading is written down once and then compared with each batch size. Size 1 makes
  // every state, saved level and open path cross a batch border; 1000 is more than any case has,
  // so it goes in one piece.
  for (const auto& [content, stream_starts] : cases) {
    Transcript whole;
    const ContentOperatorList list = ReadContentOperators(content, Matrix::Translation(3, 4), stream_starts);
    for (const ContentOperator& op : list.operators) whole.Add(list, op);
    for (const size_t batch : {1, 2, 5, 1000}) {
      SCOPED_TRACE(std::string(content) + " in batches of " + std::to_string(batch));
      Transcript batched;
      const ContentOperatorList rest =
          ReadContentOperatorsInBatches(content, Matrix::Translation(3, 4), stream_starts, batched, batch);
      EXPECT_EQ(batched.Text(), whole.Text());
      // The operators have all gone to Take; the list returned carries only how the reading ended.
      EXPECT_TRUE(rest.operators.empty());
      EXPECT_EQ(rest.complete, list.complete);
      EXPECT_EQ(rest.error, list.error);
      EXPECT_EQ(rest.error_offset, list.error_offset);
    }
  }
}

// Two tables in different places give the operand counts, and a changed entry in one must be
// matched in the other, or reading and drawing would disagree about which operators are sound.
TEST(ReadContentOperatorsTest, TakesAsManyOperandsAsTheInterpreter) {
  for (const ContentOperatorEntry& entry : ContentOperatorEntries()) {
    EXPECT_EQ(entry.operands.size(), FewestOperands(entry.name)) << entry.name;
  }
}

TEST(ReadContentNumberTest, ReadsNumbersAsTheEngine) {
  // A sign or a point without digits is 0, while an exponent is no number at all. That is why "1e2
  // w" above gives a width of 0 and is unsound.
  const std::pair<std::string_view, std::optional<double>> cases[] = {
      {"12", 12},           {"-.5", -0.5}, {"+3.25", 3.25}, {"1e2", std::nullopt},
      {"/a", std::nullopt}, {".", 0},      {"-", 0},        {"", std::nullopt},
  };
  for (const auto& [token, number] : cases) EXPECT_EQ(ReadContentNumber(token), number) << token;
}

TEST(ReadContentOperatorsTest, AStoppedReadingEndsWhereWhatFollowsStartsAfreshAndSaysWhatItLeaves) {
  const std::string_view content = "1 0 0 RG q 2 w BT /F1 9 Tf (A) Tj ET 0 0 m 5 5 l S Q 0 0 1 1 re f";
  IgnoredBatches batches;
  const ContentOperatorList stopped =
      ReadContentOperatorsInBatches(content, {}, {}, batches, 16, {content.find("(A)")});
  ASSERT_TRUE(stopped.stopped);
  EXPECT_EQ(stopped.stopped->offset, content.find("ET") + 2) << "not inside the text object";
  // The outermost level comes first and the one in force last.
  ASSERT_EQ(stopped.stopped->levels.size(), 2u) << "the state that q saved, and the one in force";
  // The width was set after q, so the saved level keeps the initial 1 and the level in force has
  // 2.
  EXPECT_EQ(stopped.stopped->levels[0].state.line_width, 1);
  EXPECT_EQ(stopped.stopped->levels[1].state.line_width, 2);
  EXPECT_EQ(stopped.stopped->levels[1].state.font, "/F1");
  EXPECT_EQ(stopped.stopped->levels[0].state.stroke.components, (std::vector<double>{1, 0, 0}));

  // The goal is the start of the path, and the reading ends after the S that paints it. Ending
  // sooner would leave a half-built path to whatever follows.
  const ContentOperatorList in_path =
      ReadContentOperatorsInBatches(content, {}, {}, batches, 16, {content.find("0 0 m")});
  ASSERT_TRUE(in_path.stopped);
  EXPECT_EQ(in_path.stopped->offset, content.find(" S") + 2) << "not inside the path";

  // Read to its end, the same stretch ends alike; another colour before it does not.
  const std::string_view stretch = content.substr(0, stopped.stopped->offset);
  // Reading this cut-out stretch to its end must give a state equal to the one found by stopping
  // within the longer content.
  const ContentOperatorList again = ReadContentOperatorsToEnd(stretch);
  ASSERT_TRUE(again.stopped);
  EXPECT_TRUE(again.stopped->SameFor(*stopped.stopped));
  // The new operator is 8 characters long, like the one it replaces, so the offsets agree and the
  // colour alone makes the difference.
  const ContentOperatorList recoloured = ReadContentOperatorsToEnd("0 1 0 RG" + std::string(stretch.substr(8)));
  ASSERT_TRUE(recoloured.stopped);
  EXPECT_FALSE(recoloured.stopped->SameFor(*stopped.stopped));
  // Where a text object is open at the end there is no place to start afresh, so nothing is given.
  EXPECT_FALSE(ReadContentOperatorsToEnd("BT (A) Tj").stopped) << "a text object left open";
}

TEST(ReadContentOperatorsTest, AStoppedReadingFailsWhereTheContentEndsInsideAToken) {
  // What is written after such an end would be taken in: a reading that stops early fails as a whole one does.
  const struct {
    std::string_view tail;
    bool complete;
  } cases[] = {
      {" 0 0 1 1 re f", true}, {" [(B) 3] TJ (C) Tj", true}, {" (x", false}, {" [1 2", false}, {" << /A 1", false},
  };
  IgnoredBatches batches;
  // The content up to ET is the same in each case, so the reading stops at the same offset. What
  // varies is the tail behind it, which still decides whether the content is complete.
  for (const auto& c : cases) {
    const std::string content = "BT /F1 9 Tf (A) Tj ET" + std::string(c.tail);
    const ContentOperatorList whole = ReadContentOperators(content);
    // A goal of 0 lies at the BT itself, and the first place accepted is behind its ET.
    const ContentOperatorList stopped = ReadContentOperatorsInBatches(content, {}, {}, batches, 16, {0});
    ASSERT_TRUE(stopped.stopped) << content;
    EXPECT_EQ(stopped.stopped->offset, content.find("ET") + 2) << content;
    EXPECT_EQ(whole.complete, c.complete) << content;
    EXPECT_EQ(stopped.complete, c.complete) << content;
  }
}

TEST(ReadContentOperatorsTest, TellsWhetherContentStartsFromTheTextMatricesInForce) {
  // BT resets the text matrices and Tm sets them, so what comes later no longer depends on those
  // in force. Showing text, Td, T* or the quote operator before that does. Do counts as a use as
  // well, since the content does not tell what the form draws. Paths and marked content count as
  // neither.
  const struct {
    const char* content;
    bool uses;
  } cases[] = {
      {"0 0 m 5 5 l S q Q", false},
      {"BT 10 10 Td (A) Tj ET", false},
      {"1 0 0 1 5 5 Tm (A) Tj", false},
      {"(T*) Tj", true},
      {"0 -12 Td (A) Tj", true},
      {"T* BT ET", true},
      {"(A) ' BT ET", true},
      {"/Fm0 Do BT ET", true},
      {"/Tag BMC 0 0 m 5 5 l S EMC BT (A) Tj ET", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ContentUsesTextPlacesInForce(c.content), c.uses) << c.content;
}

}  // namespace
}  // namespace veldomark
