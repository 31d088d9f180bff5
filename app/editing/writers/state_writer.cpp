#include "app/editing/writers/state_writer.h"

#include <algorithm>

#include "app/editing/content/content_scope.h"
#include "app/editing/content/line_nodes.h"
#include "app/editing/writers/state_settings.h"

namespace veldomark::app {
namespace {

/// The operator from which a text's own operators start: a text placed by a "cm" starts at its first text-showing
/// one (or at the positioning operator that places it); kNoNode when it shows nothing.
int TextStart(const ContentTree& tree, int placing) {
  if (tree.Node(placing).op != "cm") return placing;
  int p = placing;
  while (++p < tree.NodeCount() && !tree.Node(p).flags.is_text_show) {
  }
  if (p >= tree.NodeCount()) return kNoNode;
  return tree.Node(p).text_node != kRootNode ? tree.Node(p).text_node : p;
}

/// Whether a double quote among the shows sets the key itself: its spacings cannot be told apart from its show.
bool QuoteSets(const ContentTree& tree, const std::vector<int>& shown, StateKey key) {
  for (int i = shown.front(); i <= shown.back(); ++i) {
    if (tree.Node(i).op == "\"" && Sets(key, "\"")) return true;
  }
  return false;
}

}  // namespace

ContentWrite StateWriter::ApplyTextState(std::string_view object_id, StateKey key, const StateValue& value,
                                         const LineOperators* line) const {
  if (tree_.LoadFailed()) return ContentWrite::Refused(LoadRefusal(tree_));
  if (key == StateKey::kPaintMode) return ContentWrite::Refused(WriteRefusal::kUnsupportedOperator);
  const int placing = FindObjectNode(tree_, object_id, &ContentNodeFlags::is_matrix_op);
  if (placing == kNoNode) return ContentWrite::Refused(WriteRefusal::kObjectNotFound);
  const int p = TextStart(tree_, placing);
  if (p == kNoNode) return ContentWrite::Refused(WriteRefusal::kObjectNotFound);
  std::vector<int> shown = TextShownBy(tree_, p);
  if (line && tree_.Node(p).op != "cm") {
    if (std::vector<int> shows = LineNodesOf(tree_, p, *line).shows; !shows.empty()) shown = std::move(shows);
  }
  if (shown.empty()) return ContentWrite::Refused(WriteRefusal::kObjectNotFound);
  if (QuoteSets(tree_, shown, key)) return ContentWrite::Refused(WriteRefusal::kUnsupportedOperator);
  const ContentNode& first = tree_.Node(shown.front());
  return Apply({shown.front(), shown.back(), shown}, key, value, tree_.State(first).matrix_scale);
}

std::string StateWriter::InnerSetting(int setter, const Span& object, StateKey key, const StateValue& value) const {
  const int decimals = tree_.Precision();
  // The state of the run that the operator sets: that of the next text it shows.
  const auto next = std::ranges::upper_bound(object.shows, setter);
  const ContentNode& run = tree_.Node(next == object.shows.end() ? object.last : *next);
  switch (key) {
    case StateKey::kFontName:
    case StateKey::kFontSize: {
      const std::vector<ContentValue> operands = tree_.OperandValues(setter);
      if (operands.size() < 2 || !operands[0].IsName() || !operands[1].IsNumber()) return {};
      // Each keeps what else it says: a size its font, a font its size.
      if (key == StateKey::kFontName) return OperatorText("Tf", {ContentValue::Name(value.text), operands[1]});
      if (tree_.State(run).matrix_scale == 0) return {};
      return OperatorText("Tf", {operands[0], ContentValue::Number(value.number / tree_.State(run).matrix_scale,
                                                                   std::max(decimals, 4))});
    }
    case StateKey::kFillColor:
    case StateKey::kStrokeColor: {
      const bool stroke = key == StateKey::kStrokeColor;
      return ColorText(value.color, (stroke ? tree_.State(run).stroke : tree_.State(run).fill).kind, true, stroke,
                       decimals);
    }
    default:
      return {};
  }
}

ContentWrite StateWriter::ApplyPathState(std::string_view object_id, StateKey key, const StateValue& value) const {
  if (tree_.LoadFailed()) return ContentWrite::Refused(LoadRefusal(tree_));
  if (IsTextKey(key)) return ContentWrite::Refused(WriteRefusal::kUnsupportedOperator);
  const int p = FindObjectNode(tree_, object_id, &ContentNodeFlags::is_path_op);
  if (p == kNoNode) return ContentWrite::Refused(WriteRefusal::kObjectNotFound);
  const PathNodes path = PathAround(tree_, p);
  if (path.painting == kNoNode) return ContentWrite::Refused(WriteRefusal::kUnsupportedOperator);
  if (key != StateKey::kPaintMode) return Apply({path.first, path.painting}, key, value, 1);
  return ApplyPaintMode(path.painting, value);
}

ContentWrite StateWriter::ApplyPaintMode(int painting, const StateValue& value) const {
  // The painting operator itself: keep its fill rule and whether it closes the path.
  const std::string_view old = tree_.Node(painting).op;
  const bool even_odd = old.ends_with('*');
  const bool closes = old == "s" || old == "b" || old == "b*";
  std::string op;
  switch (static_cast<int>(value.number)) {
    case 0:
      op = even_odd ? "f*" : "f";
      break;
    case 1:
      op = closes ? "s" : "S";
      break;
    case 2:
      op = std::string(closes ? "b" : "B") + (even_odd ? "*" : "");
      break;
    case 3:
      op = "n";
      break;
    default:
      return ContentWrite::Refused(WriteRefusal::kBadValue);
  }
  ContentWrite result;
  result.edits.Replace(tree_.Node(painting).bytes.start, tree_.Node(painting).bytes.end, OperatorText(op, {}));
  return result;
}

StateWriter::InForce StateWriter::InForceBefore(const Span& object, StateKey key) const {
  InForce found;
  for (int i = object.first - 1; i > 0 && found.node == kNoNode; --i) {
    const ContentNode& n = tree_.Node(i);
    if (!IsInside(tree_, object.first, n.parent)) continue;  // In a group closed before the object.
    if (Sets(key, n.op)) found.node = i;
    if (n.op == "gs") found.graphics_state_since = true;
  }
  return found;
}

int StateWriter::CountUsers(const Span& object, StateKey key, int from, int scope, int until) const {
  int users = 0;
  int overridden = kNoNode;  // A nested group in which another operator of the key is in force.
  for (int i = from + 1; i < until && IsInside(tree_, i, scope); ++i) {
    if (i >= object.first && i <= object.last) continue;
    if (overridden != kNoNode && !IsInside(tree_, i, overridden)) overridden = kNoNode;
    const ContentNode& n = tree_.Node(i);
    if (overridden == kNoNode && Uses(key, n)) ++users;
    if (Sets(key, n.op)) {
      if (n.parent == scope) break;
      if (overridden == kNoNode) overridden = n.parent;
    }
  }
  return users;
}

bool StateWriter::RewriteRunSettings(const Span& object, StateKey key, const StateValue& value, const std::string& text,
                                     ContentEdits& edits, int& last_inner) const {
  const std::string_view bytes = tree_.Bytes();
  int written_before = kNoNode;  // The run before which the new value was last written again.
  for (int i = object.first + 1; i < object.last && !object.shows.empty(); ++i) {
    if (!Sets(key, tree_.Node(i).op)) continue;
    std::string inner = IsColor(key) || key == StateKey::kFontName || key == StateKey::kFontSize
                            ? InnerSetting(i, object, key, value)
                            : text;
    if (inner.empty()) return false;
    last_inner = i;
    const int next_run = *std::ranges::upper_bound(object.shows, i);
    bool shared = false;
    for (int k = i + 1; k < next_run && !shared; ++k) {
      shared = !tree_.Node(k).flags.is_text_show && !Sets(key, tree_.Node(k).op) && Uses(key, tree_.Node(k));
    }
    if (!shared) {
      ReplaceSeparated(edits, bytes, tree_.Node(i).bytes, std::move(inner));
    } else if (written_before != next_run) {
      InsertSeparatedBefore(edits, bytes, tree_.Node(next_run).bytes.start, std::move(inner));
      written_before = next_run;
    }
  }
  return true;
}

std::string StateWriter::RestoringText(const Span& object, StateKey key, const InForce& in_force,
                                       int last_inner) const {
  const ContentNode& first = tree_.Node(object.first);
  if (IsColor(key)) {
    // After a run that set its own colour, what follows had that one.
    const bool stroke = key == StateKey::kStrokeColor;
    const ContentNode& last = tree_.Node(last_inner != kNoNode ? object.last : object.first);
    const ContentColor& color_after = stroke ? tree_.State(last).stroke : tree_.State(last).fill;
    std::string restoring;
    for (const ByteRange range : {color_after.space_bytes, color_after.op_bytes}) {
      if (!range.Empty()) restoring += std::string(restoring.empty() ? "" : "\n") + std::string(tree_.Text(range));
    }
    if (!restoring.empty()) return restoring;
    // A form's content that sets no colour of its own draws in the one that the page draws it in.
    const std::string& inherited = stroke ? inherited_.stroke : inherited_.fill;
    return inherited.empty() ? DefaultText(key) : inherited;
  }
  if (last_inner != kNoNode) return std::string(tree_.Text(tree_.Node(last_inner).bytes));
  if (in_force.node != kNoNode && tree_.Node(in_force.node).op != "\"") {
    return std::string(tree_.Text(tree_.Node(in_force.node).bytes));
  }
  if (in_force.node != kNoNode) {
    const TextState& text = tree_.State(first).text;
    const bool char_spacing = key == StateKey::kCharSpacing;
    return OperatorText(
        char_spacing ? "Tc" : "Tw",
        {ContentValue::Number(char_spacing ? text.char_spacing : text.word_spacing, std::max(tree_.Precision(), 4))});
  }
  return DefaultText(key);
}

ContentWrite StateWriter::Apply(Span object, StateKey key, const StateValue& value, double font_scale) const {
  const ContentNode& first = tree_.Node(object.first);
  const int scope = first.parent;

  // The operator in force, and whether an extended graphics state may have changed the value since.
  const InForce in_force = InForceBefore(object, key);
  const bool may_replace = in_force.node != kNoNode && tree_.Node(in_force.node).parent == scope &&
                           !in_force.graphics_state_since && tree_.Node(in_force.node).op != "\"" &&
                           CountUsers(object, key, in_force.node, scope, object.first) == 0;
  if (key == StateKey::kPaintMode) return ContentWrite::Refused(WriteRefusal::kUnsupportedOperator);
  std::string text = SettingText(
      key, value,
      {.state = tree_.State(first), .replacing = may_replace, .font_scale = font_scale, .decimals = tree_.Precision()});
  if (text.empty()) return ContentWrite::Refused(WriteRefusal::kBadValue);

  ContentWrite result;
  const std::string_view bytes = tree_.Bytes();
  // The runs of a line that set the key again take the new value as well. An operator that something else drawn
  // between the runs relies on (a rule under a link) stays, and the new value is written again before the next run.
  int last_inner = kNoNode;
  if (!RewriteRunSettings(object, key, value, text, result.edits, last_inner)) {
    return ContentWrite::Refused(WriteRefusal::kCannotIsolate);
  }
  if (may_replace) {
    // Nothing else relies on the operator in force before the object: it takes the new value. Whatever follows the
    // object and relied on it gets the old value back.
    ReplaceSeparated(result.edits, bytes, tree_.Node(in_force.node).bytes, std::move(text));
  } else {
    InsertSeparatedBefore(result.edits, bytes, first.bytes.start, std::move(text));
  }
  const int walk_from = may_replace ? in_force.node : object.first;
  if (CountUsers(object, key, walk_from, scope, tree_.NodeCount()) == 0) return result;

  // Restore the old value by repeating what set it, so that its colour space, kind and exact numbers come back.
  std::string restoring = RestoringText(object, key, in_force, last_inner);
  if (restoring.empty()) return ContentWrite::Refused(WriteRefusal::kCannotIsolate);
  InsertSeparatedAfter(result.edits, bytes, tree_.Node(object.last).bytes.end, std::move(restoring));
  return result;
}

}  // namespace veldomark::app
