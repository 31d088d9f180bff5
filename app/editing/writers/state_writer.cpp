#include "app/editing/writers/state_writer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/editing/content/content_scope.h"
#include "app/editing/content/content_tokenizer.h"
#include "app/editing/content/text_line.h"

namespace veldomark::app {
namespace {

bool IsColor(StateKey key) { return key == StateKey::kFillColor || key == StateKey::kStrokeColor; }

bool IsTextKey(StateKey key) { return key >= StateKey::kFontName && key <= StateKey::kRise; }

bool FillsOrStrokes(std::string_view op, bool stroke) {
  static constexpr std::string_view kFilling[] = {"f", "F", "f*", "B", "B*", "b", "b*"};
  static constexpr std::string_view kStroking[] = {"S", "s", "B", "B*", "b", "b*"};
  return stroke ? std::ranges::find(kStroking, op) != std::end(kStroking)
                : std::ranges::find(kFilling, op) != std::end(kFilling);
}

/// Whether an operator sets the value of `key`.
bool Sets(StateKey key, std::string_view op) {
  switch (key) {
    case StateKey::kFillColor:
      return op == "g" || op == "rg" || op == "k" || op == "sc" || op == "scn" || op == "cs";
    case StateKey::kStrokeColor:
      return op == "G" || op == "RG" || op == "K" || op == "SC" || op == "SCN" || op == "CS";
    case StateKey::kLineWidth:
      return op == "w";
    case StateKey::kDash:
      return op == "d";
    case StateKey::kLineCap:
      return op == "J";
    case StateKey::kLineJoin:
      return op == "j";
    case StateKey::kMiterLimit:
      return op == "M";
    case StateKey::kFontName:
    case StateKey::kFontSize:
      return op == "Tf";
    case StateKey::kRenderMode:
      return op == "Tr";
    case StateKey::kCharSpacing:
      return op == "Tc" || op == "\"";
    case StateKey::kWordSpacing:
      return op == "Tw" || op == "\"";
    case StateKey::kHorzScaling:
      return op == "Tz";
    case StateKey::kRise:
      return op == "Ts";
    case StateKey::kPaintMode:
      return false;
  }
  return false;
}

/// Whether what the operator draws, or how it reads its operands, depends on the value of `key`.
bool Uses(StateKey key, const ContentNode& node) {
  if (node.flags.is_text_show) return true;  // Texts may be filled, stroked or both.
  const bool stroke = key == StateKey::kStrokeColor;
  switch (key) {
    case StateKey::kFillColor:
    case StateKey::kStrokeColor:
      // Forms and stencil masks paint in the colour in force; "sc" reads its components in the space in force.
      return node.op == "Do" || node.op == "EI" || FillsOrStrokes(node.op, stroke) ||
             node.op == (stroke ? "SC" : "sc") || node.op == (stroke ? "SCN" : "scn");
    case StateKey::kLineWidth:
    case StateKey::kDash:
    case StateKey::kLineCap:
    case StateKey::kLineJoin:
    case StateKey::kMiterLimit:
      return node.op == "Do" || FillsOrStrokes(node.op, true);
    default:
      return false;
  }
}

std::string DefaultText(StateKey key) {
  switch (key) {
    case StateKey::kFillColor:
      return "0 g";
    case StateKey::kStrokeColor:
      return "0 G";
    case StateKey::kLineWidth:
      return "1 w";
    case StateKey::kDash:
      return "[] 0 d";
    case StateKey::kLineCap:
      return "0 J";
    case StateKey::kLineJoin:
      return "0 j";
    case StateKey::kMiterLimit:
      return "10 M";
    case StateKey::kRenderMode:
      return "0 Tr";
    case StateKey::kCharSpacing:
      return "0 Tc";
    case StateKey::kWordSpacing:
      return "0 Tw";
    case StateKey::kHorzScaling:
      return "100 Tz";
    case StateKey::kRise:
      return "0 Ts";
    default:
      return {};  // No font is in force before the first Tf.
  }
}

/// A name as the format writes it, with the bytes that may not stand in one as #xx.
std::string NameText(std::string_view name) {
  static constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string text = "/";
  for (const unsigned char c : name) {
    if (c <= ' ' || c > '~' || std::string_view("#%()/<>[]{}").find(static_cast<char>(c)) != std::string_view::npos) {
      text += '#';
      text += kHex[c >> 4];
      text += kHex[c & 15];
    } else {
      text += static_cast<char>(c);
    }
  }
  return text;
}

/// "[3 2] 0" checked and written anew; empty when it is no dash pattern.
std::string DashText(std::string_view text, int decimals) {
  ContentTokenizer tokens(text);
  ContentTokenItem token = tokens.Next();
  if (token.kind != ContentTokenKind::kArrayOpen) return {};
  std::string array = "[";
  for (token = tokens.Next(); token.kind == ContentTokenKind::kNumber; token = tokens.Next()) {
    const double length = std::strtod(std::string(token.text).c_str(), nullptr);
    if (!(length >= 0) || !std::isfinite(length)) return {};
    if (array.size() > 1) array += ' ';
    array += FormatNumber(length, decimals);
  }
  if (token.kind != ContentTokenKind::kArrayClose) return {};
  const ContentTokenItem phase = tokens.Next();
  if (phase.kind != ContentTokenKind::kNumber || !tokens.Next().IsEnd()) return {};
  return array + "] " + FormatNumber(std::strtod(std::string(phase.text).c_str(), nullptr), decimals) + " d";
}

std::string ColorText(int color, ColorKind kind_in_force, bool replacing, bool stroke, int decimals) {
  const double r = (color & 0xFF) / 255.0, g = ((color >> 8) & 0xFF) / 255.0, b = ((color >> 16) & 0xFF) / 255.0;
  const auto n = [&](double value) { return FormatNumber(value, std::max(decimals, 3)) + ' '; };
  std::string text;
  std::string op;
  const bool grey = (color & 0xFF) == ((color >> 8) & 0xFF) && (color & 0xFF) == ((color >> 16) & 0xFF);
  if (kind_in_force == ColorKind::kGray && replacing && grey) {
    // A grey operator stays grey for a grey; any other colour takes an RGB one in its place, as a grey level would
    // show another colour than the one chosen.
    text = n(r);
    op = "g";
  } else if (kind_in_force == ColorKind::kCmyk) {
    const double k = 1 - std::max({r, g, b});
    const auto part = [&](double v) { return k >= 1 ? 0.0 : (1 - v - k) / (1 - k); };
    text = n(part(r)) + n(part(g)) + n(part(b)) + n(k);
    op = "k";
  } else {
    text = n(r) + n(g) + n(b);
    op = "rg";
  }
  if (stroke) std::ranges::transform(op, op.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
  return text + op;
}

}  // namespace

ContentWrite StateWriter::ApplyTextState(std::string_view object_id, StateKey key, const StateValue& value,
                                         const std::optional<Rect>& line_box) const {
  if (tree_.LoadFailed()) return ContentWrite::Refused(LoadRefusal(tree_));
  if (key == StateKey::kPaintMode) return ContentWrite::Refused(WriteRefusal::kUnsupportedOperator);
  int p = FindObjectNode(tree_, object_id, &ContentNodeFlags::is_matrix_op);
  if (p == kNoNode) return ContentWrite::Refused(WriteRefusal::kObjectNotFound);
  if (tree_.Node(p).op == "cm") {
    // A text placed by a "cm": its own operators start at its first text-showing one.
    while (++p < tree_.NodeCount() && !tree_.Node(p).flags.is_text_show) {
    }
    if (p >= tree_.NodeCount()) return ContentWrite::Refused(WriteRefusal::kObjectNotFound);
    if (tree_.Node(p).text_node != kRootNode) p = tree_.Node(p).text_node;
  }
  std::vector<int> shown = TextShownBy(tree_, p);
  if (line_box && tree_.Node(p).op != "cm") {
    if (std::vector<int> line = TextLineOf(tree_, p, *line_box).shows; !line.empty()) shown = std::move(line);
  }
  if (shown.empty()) return ContentWrite::Refused(WriteRefusal::kObjectNotFound);
  const ContentNode& first = tree_.Node(shown.front());
  if (first.op == "\"" && Sets(key, first.op)) return ContentWrite::Refused(WriteRefusal::kUnsupportedOperator);
  for (int i = shown.front() + 1; i <= shown.back(); ++i) {
    if (tree_.Node(i).op == "\"" && Sets(key, "\"")) return ContentWrite::Refused(WriteRefusal::kUnsupportedOperator);
  }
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
      ContentTokenizer tokens(tree_.Text(tree_.Node(setter).bytes));
      const ContentTokenItem name = tokens.Next(), size = tokens.Next();
      if (name.kind != ContentTokenKind::kName || size.kind != ContentTokenKind::kNumber) return {};
      if (key == StateKey::kFontName) return NameText(value.text) + ' ' + std::string(size.text) + " Tf";
      if (tree_.State(run).matrix_scale == 0) return {};
      return std::string(name.text) + ' ' +
             FormatNumber(value.number / tree_.State(run).matrix_scale, std::max(decimals, 4)) + " Tf";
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

  // The painting operator itself: keep its fill rule and whether it closes the path.
  const std::string_view old = tree_.Node(path.painting).op;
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
  result.edits.Replace(tree_.Node(path.painting).bytes.start, tree_.Node(path.painting).bytes.end, op);
  return result;
}

ContentWrite StateWriter::Apply(Span object, StateKey key, const StateValue& value, double font_scale) const {
  const ContentNode& first = tree_.Node(object.first);
  const int scope = first.parent;
  const bool stroke = key == StateKey::kStrokeColor;
  const int decimals = tree_.Precision();

  // The operator in force, and whether an extended graphics state may have changed the value since.
  int in_force = kNoNode;
  bool graphics_state_since = false;
  for (int i = object.first - 1; i > 0 && in_force == kNoNode; --i) {
    const ContentNode& n = tree_.Node(i);
    if (!IsInside(tree_, object.first, n.parent)) continue;  // In a group closed before the object.
    if (Sets(key, n.op)) in_force = i;
    if (n.op == "gs") graphics_state_since = true;
  }

  const auto counts_users = [&](int from, int walk_scope, int until) {
    int users = 0;
    int overridden = kNoNode;  // A nested group in which another operator of the key is in force.
    for (int i = from + 1; i < until && IsInside(tree_, i, walk_scope); ++i) {
      if (i >= object.first && i <= object.last) continue;
      if (overridden != kNoNode && !IsInside(tree_, i, overridden)) overridden = kNoNode;
      const ContentNode& n = tree_.Node(i);
      if (overridden == kNoNode && Uses(key, n)) ++users;
      if (Sets(key, n.op)) {
        if (n.parent == walk_scope) break;
        if (overridden == kNoNode) overridden = n.parent;
      }
    }
    return users;
  };

  // The new operator.
  const ContentColor& color_in_force = stroke ? tree_.State(first).stroke : tree_.State(first).fill;
  const bool may_replace = in_force != kNoNode && tree_.Node(in_force).parent == scope && !graphics_state_since &&
                           tree_.Node(in_force).op != "\"" && counts_users(in_force, scope, object.first) == 0;
  std::string text;
  switch (key) {
    case StateKey::kFillColor:
    case StateKey::kStrokeColor:
      text = ColorText(value.color, color_in_force.kind, may_replace, stroke, decimals);
      break;
    case StateKey::kLineWidth:
      if (!(value.number >= 0)) return ContentWrite::Refused(WriteRefusal::kBadValue);
      text = FormatNumber(value.number, decimals) + " w";
      break;
    case StateKey::kDash:
      text = DashText(value.text, decimals);
      break;
    case StateKey::kLineCap:
    case StateKey::kLineJoin:
      if (value.number < 0 || value.number > 2) return ContentWrite::Refused(WriteRefusal::kBadValue);
      text = std::to_string(static_cast<int>(value.number)) + (key == StateKey::kLineCap ? " J" : " j");
      break;
    case StateKey::kMiterLimit:
      if (!(value.number >= 1)) return ContentWrite::Refused(WriteRefusal::kBadValue);
      text = FormatNumber(value.number, decimals) + " M";
      break;
    case StateKey::kFontName:
      if (value.text.empty()) return ContentWrite::Refused(WriteRefusal::kBadValue);
      text =
          NameText(value.text) + ' ' + FormatNumber(tree_.State(first).text.font_size, std::max(decimals, 4)) + " Tf";
      break;
    case StateKey::kFontSize:
      if (tree_.State(first).text.font_name.empty() || font_scale == 0 || !(value.number > 0)) {
        return ContentWrite::Refused(WriteRefusal::kBadValue);
      }
      text = tree_.State(first).text.font_name + ' ' + FormatNumber(value.number / font_scale, std::max(decimals, 4)) +
             " Tf";
      break;
    case StateKey::kRenderMode:
      if (value.number < 0 || value.number > 7) return ContentWrite::Refused(WriteRefusal::kBadValue);
      text = std::to_string(static_cast<int>(value.number)) + " Tr";
      break;
    case StateKey::kCharSpacing:
      text = FormatNumber(value.number, decimals) + " Tc";
      break;
    case StateKey::kWordSpacing:
      text = FormatNumber(value.number, decimals) + " Tw";
      break;
    case StateKey::kHorzScaling:
      text = FormatNumber(value.number, decimals) + " Tz";
      break;
    case StateKey::kRise:
      text = FormatNumber(value.number, decimals) + " Ts";
      break;
    case StateKey::kPaintMode:
      return ContentWrite::Refused(WriteRefusal::kUnsupportedOperator);
  }
  if (text.empty()) return ContentWrite::Refused(WriteRefusal::kBadValue);

  ContentWrite result;
  const std::string_view bytes = tree_.Bytes();
  // The runs of a line that set the key again take the new value as well. An operator that something else drawn
  // between the runs relies on (a rule under a link) stays, and the new value is written again before the next run.
  int last_inner = kNoNode;
  int written_before = kNoNode;  // The run before which the new value was last written again.
  for (int i = object.first + 1; i < object.last && !object.shows.empty(); ++i) {
    if (!Sets(key, tree_.Node(i).op)) continue;
    std::string inner = IsColor(key) || key == StateKey::kFontName || key == StateKey::kFontSize
                            ? InnerSetting(i, object, key, value)
                            : text;
    if (inner.empty()) return ContentWrite::Refused(WriteRefusal::kCannotIsolate);
    last_inner = i;
    const int next_run = *std::ranges::upper_bound(object.shows, i);
    bool shared = false;
    for (int k = i + 1; k < next_run && !shared; ++k) {
      shared = !tree_.Node(k).flags.is_text_show && !Sets(key, tree_.Node(k).op) && Uses(key, tree_.Node(k));
    }
    if (!shared) {
      ReplaceSeparated(result.edits, bytes, tree_.Node(i).bytes, std::move(inner));
    } else if (written_before != next_run) {
      InsertSeparatedBefore(result.edits, bytes, tree_.Node(next_run).bytes.start, std::move(inner));
      written_before = next_run;
    }
  }
  if (may_replace) {
    // Nothing else relies on the operator in force before the object: it takes the new value. Whatever follows the
    // object and relied on it gets the old value back.
    ReplaceSeparated(result.edits, bytes, tree_.Node(in_force).bytes, std::move(text));
  } else {
    InsertSeparatedBefore(result.edits, bytes, first.bytes.start, std::move(text));
  }
  const int walk_from = may_replace ? in_force : object.first;
  if (counts_users(walk_from, scope, tree_.NodeCount()) == 0) return result;

  // Restore the old value by repeating what set it, so that its colour space, kind and exact numbers come back.
  std::string restoring;
  if (IsColor(key)) {
    // After a run that set its own colour, what follows had that one.
    const ContentNode& last = tree_.Node(last_inner != kNoNode ? object.last : object.first);
    const ContentColor& color_after = stroke ? tree_.State(last).stroke : tree_.State(last).fill;
    for (const ByteRange range : {color_after.space_bytes, color_after.op_bytes}) {
      if (!range.Empty()) restoring += std::string(restoring.empty() ? "" : "\n") + std::string(tree_.Text(range));
    }
    if (restoring.empty()) restoring = DefaultText(key);
  } else if (last_inner != kNoNode) {
    restoring = tree_.Text(tree_.Node(last_inner).bytes);
  } else if (in_force != kNoNode && tree_.Node(in_force).op != "\"") {
    restoring = tree_.Text(tree_.Node(in_force).bytes);
  } else if (in_force != kNoNode) {
    restoring = FormatNumber(key == StateKey::kCharSpacing ? tree_.State(first).text.char_spacing
                                                           : tree_.State(first).text.word_spacing,
                             std::max(decimals, 4)) +
                (key == StateKey::kCharSpacing ? " Tc" : " Tw");
  } else {
    restoring = DefaultText(key);
    if (restoring.empty()) return ContentWrite::Refused(WriteRefusal::kCannotIsolate);
  }
  InsertSeparatedAfter(result.edits, bytes, tree_.Node(object.last).bytes.end, std::move(restoring));
  return result;
}

}  // namespace veldomark::app
