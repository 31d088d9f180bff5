/*
 * Builds a list of a content's operators, each with its operands, path points and the graphics
 * state it leaves, while the interpreter runs. The interpreter reports an operator after applying
 * it; Operator then rereads the operands from the content bytes, follows saves, colours, fonts and
 * paths, and appends the result. Operators refer to states and points by index, so equal
 * neighbours share one entry, and operator indices count over the whole content even when batches
 * empty the list. StopAt has to be called before the run, because the stacks it needs grow with
 * each q. Once the run is over, CheckEnd looks at what follows the last operator, and Flush hands
 * on the final batch.
 */
#include "engine/api/content_operator_reader.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/api/content_operator_table.h"
#include "engine/api/content_token_kinds.h"
#include "engine/core/content_lexer.h"
#include "engine/core/syntax.h"
#include "engine/render/interpreter/content_run.h"

namespace veldomark {
namespace {

using Kind = PDFContentToken::Kind;
using enum ContentOperatorKind;

// Empty for sc, scn and their stroking forms, which tells SetColor to keep the colour space in
// force.
std::string_view DeviceSpaceOf(std::string_view op) {
  if (op == "g" || op == "G") return "DeviceGray";
  if (op == "rg" || op == "RG") return "DeviceRGB";
  if (op == "k" || op == "K") return "DeviceCMYK";
  return {};
}

// Meant for colour operators, where capitals stroke and small letters fill: RG strokes, rg fills.
// The name must not be empty, since front() is read unchecked.
bool IsStroking(std::string_view op) { return op.front() >= 'A' && op.front() <= 'Z'; }

/// Its bits, so that even the sign of a zero tells two apart.
void AppendMatrix(std::string& into, const Matrix& m) {
  for (const double value : {m.a, m.b, m.c, m.d, m.e, m.f})
    into.append(reinterpret_cast<const char*>(&value), sizeof value);
}

/// A render mode whose glyphs are added to the clip at the end of their text object.
constexpr int kFirstClippingMode = 4;

}  // namespace

int ContentOperatorReader::EnterContent(const TPDFStream* /*form*/, std::string_view /*content*/,
                                        const TPDFGraphicsState& /*state*/) {
  return 0;
}

// Operands are appended to the shared list and counted in op, so they lie in one run from
// op.first_operand. One that is not closed is still added, and only the result tells of it.
bool ContentOperatorReader::ReadOwnOperands(ContentOperator& op, std::string_view name) {
  ContentLexer lexer(content_, op.start);
  bool closed = true;
  for (ContentToken token = lexer.Next(); token.kind != ContentTokenKind::kEnd && token.start < op.end;
       token = lexer.Next()) {
    // Only the operator's own keyword ends the operands; another keyword before it is kept as an
    // operand.
    if (token.kind == ContentTokenKind::kKeyword && token.text == name) break;
    closed &= token.complete;
    ContentOperand operand{.kind = ToPDFTokenKind(token.kind), .start = token.start, .end = token.End()};
    if (token.kind == ContentTokenKind::kArrayOpen) {
      // As the interpreter reads an array: up to the first "]", whatever stands between.
      for (token = lexer.Next(); token.kind != ContentTokenKind::kEnd && token.kind != ContentTokenKind::kArrayClose;
           token = lexer.Next()) {
        closed &= token.complete;
      }
      // The whole array is one operand: "[3 2] 0 d" gives two, the array and the 0. Without a "]"
      // it reaches to the end of the operator and counts as not closed.
      operand.end = token.kind == ContentTokenKind::kEnd ? op.end : token.End();
      closed &= token.kind == ContentTokenKind::kArrayClose;
    } else if (token.kind == ContentTokenKind::kNumber) {
      // A number that cannot be read is stored as 0; AreSoundOperands reads the bytes again and so
      // still tells it from a real 0.
      operand.number = ReadContentNumber(token.text).value_or(0);
    }
    list_.operands.push_back(operand);
    ++op.operand_count;
  }
  return closed;
}

std::span<const ContentOperand> ContentOperatorReader::OwnOperands(const ContentOperator& op) const {
  // A view into the shared list, good only until operands are next added or Flush clears them.
  return std::span(list_.operands).subspan(op.first_operand, op.operand_count);
}

// Counts neighbouring numbers that have a single byte between them and a stream start right after
// it. If "1" ends at offset 10 and "5" starts at 11, the pair counts when 11 is in stream_starts_.
// The binary search needs those starts in ascending order.
size_t ContentOperatorReader::CutNumbers(std::span<const ContentOperand> operands) const {
  using Kind = PDFContentToken::Kind;
  size_t cut = 0;
  for (size_t i = 1; i < operands.size(); ++i) {
    const ContentOperand &before = operands[i - 1], &after = operands[i];
    if (before.kind != Kind::kNumber || after.kind != Kind::kNumber) continue;
    // The two stand apart by the line end alone that joins one stream to the next.
    if (after.start != before.end + 1 || !std::ranges::binary_search(stream_starts_, after.start)) continue;
    ++cut;
  }
  return cut;
}

// Keeps saved_ as deep as the engine's own stack by comparing depths after the engine has acted. A
// Q without a q leaves both depths equal, so nothing is popped from an empty stack.
void ContentOperatorReader::FollowSaves(const ContentRun& run, const ContentOperator& op) {
  // A q beyond the deepest that the engine honours saves nothing, and the Q that matches it restores nothing.
  if (op.kind == kSave && run.saved_states.size() > saved_.size()) {
    saved_.push_back(in_force_);
    if (stop_) saved_unvalued_.push_back(unvalued_);
    // Set after the copy is pushed, so the matching Q brings back the index of the enclosing q. As
    // op.save is filled in before this, "q q Q Q" at indices 0 to 3 gets none, 0, 1 and 0.
    in_force_.save = NextIndex();
  } else if (op.kind == kRestore && run.saved_states.size() < saved_.size()) {
    in_force_ = std::move(saved_.back());
    saved_.pop_back();
    // A clip gathered since the q goes out of force with its Q, so its bytes are dropped too.
    if (stop_) {
      unvalued_ = std::move(saved_unvalued_.back());
      saved_unvalued_.pop_back();
    }
  }
}

// Gathers raw bytes for state that has no field of its own in the list, and holds those of a path
// or text object back until it is known whether they clip.
void ContentOperatorReader::FollowUnvalued(const ContentRun& run, const ContentOperator& op) {
  const std::string_view bytes = content_.substr(op.start, op.end - op.start);
  switch (op.kind) {
    case kPathStart:
    case kPathSegment:
    case kPathClose:
    case kClip:
      // FollowPath runs later, so in_path_ still tells whether a path was open before this
      // operator. The first building operator starts the bytes afresh; a W does not.
      if (!in_path_ && op.kind != kClip) {
        path_bytes_.clear();
        path_clips_ = false;
      }
      // The same bytes under another matrix clip another area, so each piece carries the matrix it
      // was drawn with.
      AppendMatrix(path_bytes_, run.state.ctm);
      path_bytes_ += bytes;
      path_clips_ |= op.kind == kClip;
      break;
    case kPaint:
    case kCloseAndPaint:
      // Only a path with W or W* outlives its painting: "0 0 9 9 re W n" is kept, "0 0 9 9 re f"
      // leaves nothing.
      if (path_clips_) (unvalued_ += path_bytes_) += bytes;
      path_bytes_.clear();
      path_clips_ = false;
      break;
    case kGraphicsState:
      unvalued_ += bytes;
      break;
    case kBeginText:
      in_text_ = true;
      text_start_ = op.start;
      text_clips_ = false;
      break;
    case kTextShow:
    case kTextShowOnNextLine:
      // What counts is the mode when text is shown; a clipping mode set after the last show adds
      // nothing to the clip.
      text_clips_ |= run.state.text.rendering_mode >= kFirstClippingMode;
      break;
    case kEndText:
      // Whether the object clips is known only here, so the bytes are taken from the remembered BT
      // through ET.
      if (in_text_ && text_clips_) {
        AppendMatrix(unvalued_, run.state.ctm);
        unvalued_ += content_.substr(text_start_, op.end - text_start_);
      }
      in_text_ = text_clips_ = false;
      break;
    case kMarkedContent:
      if (op.name != "EMC") {
        marked_content_.emplace_back(bytes);
      } else if (!marked_content_.empty()) {
        // An EMC with nothing open is passed over, so the stack holds just the BMC and BDC
        // operators still open.
        marked_content_.pop_back();
      }
      break;
    default:
      break;
  }
}

// Keeps values only. Operator indices are places in this one reading and are cleared, as is the
// line matrix, which the next BT sets anew.
ContentReadEnd::Level ContentOperatorReader::LevelOf(const TPDFGraphicsState& state, const InForce& in_force,
                                                     std::string unvalued) const {
  ContentReadEnd::Level level{StateOf(state, in_force), std::move(unvalued)};
  ContentOperatorState& kept = level.state;
  kept.line_matrix = {};
  kept.ctm_operator = kept.line_operator = kept.font_operator = ContentOperatorState::kNone;
  for (ContentSideState* side : {&kept.fill, &kept.stroke})
    side->color_operator = side->space_operator = ContentSideState::kNone;
  return level;
}

void ContentOperatorReader::StopAfter(const ContentRun& run, const ContentOperator& op) {
  // Inside a text object or a path, what follows depends on what came before it. Bytes left in
  // path_bytes_ with no path open belong to a W still waiting for its painting operator.
  if (!stop_ || op.end < stop_->after || in_text_ || in_path_ || !path_bytes_.empty()) return;
  // Each honoured q has its saved state in both; where they differ, what follows could not be told.
  if (run.saved_states.size() != saved_.size()) return;
  ContentReadEnd end{.offset = op.end, .levels = {}, .marked_content = marked_content_};
  // One level for each open q, outermost first, then the state in force. The run's states, saved_
  // and saved_unvalued_ are read side by side and must have equal depth.
  end.levels.reserve(saved_.size() + 1);
  for (size_t i = 0; i < saved_.size(); ++i)
    end.levels.push_back(LevelOf(run.saved_states[i], saved_[i], saved_unvalued_[i]));
  end.levels.push_back(LevelOf(run.state, in_force_, unvalued_));
  list_.stopped = std::move(end);
  // Makes Operator ignore whatever is still reported before the run ends.
  stopped_ = true;
  run.session.SpendAll(op.end);  // Ends the run at its next token.
}

// Gives the operators of one path the same number, from the first building operator to the
// painting one. In "re W n" all three share it, and the next m or re takes a new one.
void ContentOperatorReader::FollowPath(const ContentRun& run, ContentOperator& op) {
  const bool builds = op.kind == kPathStart || op.kind == kPathSegment || op.kind == kPathClose;
  if (builds && !in_path_) {
    in_path_ = true;
    ++path_;
  }
  if (builds || ((op.kind == kCloseAndPaint || op.kind == kPaint || op.kind == kClip) && in_path_)) op.path = path_;
  if (op.kind == kPathStart) subpath_start_ = run.state.ctm.Apply(run.figure_start);
  // Both points are kept with the matrix applied. Closing goes back to the start of the subpath:
  // after "10 10 m 50 10 l h" the current point is that of 10 10.
  if (builds) current_point_ = op.kind == kPathClose ? subpath_start_ : run.state.ctm.Apply(run.current_point);
  if (op.kind == kCloseAndPaint) current_point_ = subpath_start_;
  if (op.kind == kCloseAndPaint || op.kind == kPaint) in_path_ = false;
  const ContentPathPoints points{current_point_, subpath_start_};
  // Shared only when equal to the bit, so that even the sign of a zero stays.
  if (list_.points.empty() || std::memcmp(&list_.points.back(), &points, sizeof points) != 0)
    list_.points.push_back(points);
  op.points = static_cast<int>(list_.points.size()) - 1;
}

void ContentOperatorReader::SetColor(const ContentOperator& op, int index) {
  ContentSideState& side = IsStroking(op.name) ? in_force_.stroke : in_force_.fill;
  if (op.kind == kColorSpace) {
    side.space_operator = index;
    // Choosing a space resets the colour, so no operator has set it yet and the old components
    // must not linger.
    side.color_operator = ContentSideState::kNone;
    side.components.clear();
    side.pattern.clear();
    const std::span<const ContentOperand> operands = OwnOperands(op);
    // Without a name as last operand, the space recorded before stays.
    if (!operands.empty() && operands.back().kind == Kind::kName) {
      const ContentOperand& name = operands.back();
      side.space = DecodeName(content_.substr(name.start + 1, name.end - name.start - 1));
    }
    return;
  }
  side.color_operator = index;
  side.components.clear();
  side.pattern.clear();
  const std::string_view device = DeviceSpaceOf(op.name);
  if (!device.empty()) {
    // A device operator sets space and colour at once, so an earlier cs or CS no longer accounts
    // for the space.
    side.space_operator = ContentSideState::kNone;
    side.space = device;
  }
  for (const ContentOperand& operand : OwnOperands(op)) {
    if (operand.kind == Kind::kNumber) side.components.push_back(operand.number);
    if (operand.kind == Kind::kName)
      side.pattern = DecodeName(content_.substr(operand.start + 1, operand.end - operand.start - 1));
  }
  // What a device operator took, when more numbers stand before it.
  const size_t taken = device == "DeviceGray" ? 1 : device == "DeviceRGB" ? 3 : device == "DeviceCMYK" ? 4 : 0;
  // The engine takes the last operands, so the surplus goes from the front: "9 1 0 0 rg" keeps 1 0
  // 0.
  if (taken > 0 && side.components.size() > taken) {
    side.components.erase(side.components.begin(), side.components.end() - static_cast<std::ptrdiff_t>(taken));
  }
}

void ContentOperatorReader::SetFont(const ListenedOperator& heard, int index) {
  // Recorded even when the name below is not taken over. The name is stored with its leading
  // slash, unlike those of colour spaces and patterns.
  in_force_.font_operator = index;
  // The engine takes the size from the top and the name from below it; a font it cannot select leaves the one in
  // force, as does a name operand that is none.
  if (heard.operands.size() >= 2 && heard.operands[heard.operands.size() - 2].starts_with('/')) {
    in_force_.font = heard.operands[heard.operands.size() - 2];
  }
}

// Must compare every field that StateOf fills. One left out here would let an operator that
// changes only that field share the state before it.
bool ContentOperatorReader::Holds(const ContentOperatorState& state, const TPDFGraphicsState& run) const {
  const TextState& text = run.text;
  const LineStyle& line = run.line;
  return state.ctm == run.ctm && state.line_matrix == text.line_matrix &&
         state.ctm_operator == in_force_.ctm_operator && state.line_operator == in_force_.line_operator &&
         state.font_operator == in_force_.font_operator && state.font_size == text.size &&
         state.char_spacing == text.char_spacing && state.word_spacing == text.word_spacing &&
         state.horizontal_scaling == text.scaling && state.leading == text.leading && state.rise == text.rise &&
         state.render_mode == text.rendering_mode && state.line_width == line.width && state.line_cap == line.cap &&
         state.line_join == line.join && state.miter_limit == line.miter_limit && state.dash_phase == line.dash_phase &&
         state.dashes == line.dashes && state.font == in_force_.font && state.fill == in_force_.fill &&
         state.stroke == in_force_.stroke;
}

// Takes the operators in force as an argument, since LevelOf also builds the states of saved
// levels.
ContentOperatorState ContentOperatorReader::StateOf(const TPDFGraphicsState& run, const InForce& in_force) {
  const TextState& text = run.text;
  const LineStyle& line = run.line;
  return {.ctm = run.ctm,
          .ctm_operator = in_force.ctm_operator,
          .line_matrix = text.line_matrix,
          .line_operator = in_force.line_operator,
          .font_operator = in_force.font_operator,
          .font = in_force.font,
          .font_size = text.size,
          .char_spacing = text.char_spacing,
          .word_spacing = text.word_spacing,
          .horizontal_scaling = text.scaling,
          .leading = text.leading,
          .rise = text.rise,
          .render_mode = text.rendering_mode,
          .line_width = line.width,
          .line_cap = line.cap,
          .line_join = line.join,
          .miter_limit = line.miter_limit,
          .dashes = line.dashes,
          .dash_phase = line.dash_phase,
          .fill = in_force.fill,
          .stroke = in_force.stroke};
}

// Only the newest entry is compared, so a state that comes back is stored again: with a width of 1
// in force, "q 2 w Q" leaves three entries.
int ContentOperatorReader::AddState(const ContentRun& run) {
  // Nearly every operator leaves the state as it was: that is known without making a state to compare.
  if (!list_.states.empty() && Holds(list_.states.back(), run.state)) return static_cast<int>(list_.states.size()) - 1;
  list_.states.push_back(StateOf(run.state, in_force_));
  return static_cast<int>(list_.states.size()) - 1;
}

void ContentOperatorReader::Operator(const ContentRun& run, const ListenedOperator& heard) {
  const ContentOperatorEntry* entry = FindContentOperatorEntry(heard.name);
  // Operators not in the table are passed over and take no index.
  if (!entry || stopped_) return;
  try {
    // Taken before the operator is appended, so it is the operator's own index, which SetColor and
    // SetFont record.
    const int index = NextIndex();
    ContentOperator op{.name = NameOf(*entry),
                       .kind = entry->kind,
                       .start = heard.bytes.start,
                       .end = heard.bytes.end,
                       .first_operand = static_cast<uint32_t>(list_.operands.size()),
                       .save = in_force_.save};
    const bool closed = ReadOwnOperands(op, entry->name);
    op.sound = closed && AreSoundOperands(*entry, OwnOperands(op), content_);
    if (!op.sound && closed && !stream_starts_.empty()) {
      const std::span<const ContentOperand> operands = OwnOperands(op);
      // A number split between two streams reads as two and makes the count too high. With "1"
      // ending one stream and "0 0 0 rg" starting the next, cut is 1 and the last three operands
      // are tested.
      const size_t cut = CutNumbers(operands);
      // The engine draws an operator by its last operands, as many as it takes.
      op.sound = cut > 0 && cut < operands.size() && AreSoundOperands(*entry, operands.subspan(cut), content_);
    }
    if (op.kind == kInlineImage) op.sound &= content_.substr(0, op.end).ends_with("EI");
    // Has to come before the operator is appended, as NextIndex must still give the index of this
    // q.
    FollowSaves(run, op);
    switch (op.kind) {
      case kConcat:
        in_force_.ctm_operator = index;
        break;
      case kBeginText:
        in_force_.line_operator = ContentOperator::kNone;
        break;
      case kTextPosition:
      case kTextShowOnNextLine:
        in_force_.line_operator = index;
        break;
      case kTextState:
        // The values the other text state operators set are read from the run's state; only the
        // font needs following here.
        if (op.name == "Tf") SetFont(heard, index);
        break;
      case kColor:
      case kColorSpace:
        // Colour operators do nothing in an uncoloured glyph or pattern, and after d1.
        if (!run.source.ignore_color) SetColor(op, index);
        break;
      default:
        break;
    }
    if (stop_) FollowUnvalued(run, op);
    FollowPath(run, op);
    // Comes after every change to in_force_, so the state is the one that holds after this
    // operator.
    op.state = AddState(run);
    list_.operators.push_back(op);
    // A copy, because the Flush below may empty the list that holds the operator.
    last_ = op;
    if (batches_ && list_.operators.size() >= batch_size_) Flush();
    StopAfter(run, op);
  } catch (const std::bad_alloc&) {
    list_.out_of_memory = true;
    throw;  // Ends the run.
  }
}

void ContentOperatorReader::Flush() {
  if (!batches_ || list_.operators.empty()) return;
  batches_->Take(list_, handed_);
  // Added before the clear, while size() still counts the batch, so NextIndex goes on without a
  // gap. States and points are not cleared here, as later operators still refer to them by index.
  handed_ += list_.operators.size();
  list_.operators.clear();
  list_.operands.clear();
}

// Reports the first token left open and its offset, and leaves the list's verdict alone when there
// is none.
void ContentOperatorReader::CheckEnd() {
  const auto fail = [&](std::string reason, size_t offset) {
    list_.complete = false;
    list_.error = std::move(reason);
    list_.error_offset = offset;
  };
  if (last_ && last_->kind == kInlineImage && !content_.substr(0, last_->end).ends_with("EI")) {
    return fail("unclosed inline image", last_->start);
  }
  // What follows the last operator is operands of nothing, which the engine leaves; but one that the content ends
  // inside would take in whatever is written after it.
  ContentLexer lexer(content_, LastEnd());
  for (ContentToken token = lexer.Next(); token.kind != ContentTokenKind::kEnd; token = lexer.Next()) {
    if (token.kind == ContentTokenKind::kArrayOpen) {
      const size_t start = token.start;
      // Stops at an open token inside the array as well, so "[(ab" is reported as an unclosed
      // array at the bracket, not as a string.
      do {
        token = lexer.Next();
      } while (token.kind != ContentTokenKind::kEnd && token.kind != ContentTokenKind::kArrayClose && token.complete);
      if (token.kind != ContentTokenKind::kArrayClose) return fail("unclosed array", start);
    } else if (!token.complete) {
      return fail(token.kind == ContentTokenKind::kDictionary ? "unclosed dictionary" : "unclosed string", token.start);
    }
  }
}

}  // namespace veldomark
