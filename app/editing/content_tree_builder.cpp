// Reads a page's content into its operator tree.
#include <QtMath>
#include <charconv>
#include <cmath>

#include "app/editing/content_operators.h"
#include "app/editing/content_tokenizer.h"
#include "app/editing/content_tree.h"
#include "app/model/util/geometry.h"

namespace veldomark::app {
namespace {

// Reads the whole text as one number: "+.5" gives 0.5, while "12x" and an empty text give nothing,
// because parsing must end exactly where the text does. The plus is dropped first since from_chars
// takes only a minus sign.
std::optional<double> ParseNumber(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  double value = 0;
  // Numbers in content have no exponent: "1e2" is no number, as renderers read it.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Digits after the point: "12.345" gives 3, "7" and "7." give 0.
int Decimals(std::string_view text) {
  const size_t dot = text.find('.');
  return dot == std::string_view::npos ? 0 : static_cast<int>(text.size() - dot - 1);
}

// Clamped before scaling, so a component outside 0 to 1 cannot spill into its neighbour's byte:
// 0.5 gives 128 and 1.2 gives 255.
int Component(double value) { return static_cast<int>(std::nearbyint(std::clamp(value, 0.0, 1.0) * 255)) & 0xFF; }
// Red sits in the lowest byte: pure red is 255, pure blue 65536 * 255 = 16711680.
int Rgb(double r, double g, double b) { return Component(r) + 256 * Component(g) + 65536 * Component(b); }

QPointF Translation(const QTransform& m) { return {m.dx(), m.dy()}; }

}  // namespace

/// One reading of a content: tokens in, nodes out.
class ContentTreeBuilder {
 public:
  // `bytes_` views the tree's own string, so Load fills that string first, and nothing may change
  // it while the builder reads.
  ContentTreeBuilder(ContentTree& tree, const QTransform& base) : tree_(tree), bytes_(tree.bytes_), base_(base) {}

  void Build() {
    constexpr std::size_t kBytesPerOperator = 12;  // Typical of real pages; saves growing the vector many times.
    tree_.nodes_.reserve(bytes_.size() / kBytesPerOperator + 1);
    // The root stands for an outermost "q" without bytes. It gives Ctm(), `parent_` and the text
    // lines a node to refer to before the content has set any matrix.
    ContentNode root;
    root.op = "q";
    root.matrix = base_;
    root.state = state_;
    root.bytes = {0, 0};
    tree_.nodes_.push_back(std::move(root));
    ContentTokenizer tokenizer(bytes_);
    for (ContentTokenItem token = tokenizer.Next(); !token.IsEnd() && !tree_.failure_; token = tokenizer.Next()) {
      Read(token);
    }
    if (tree_.failure_) return;
    if (in_text_) return Fail(bytes_.size(), "BT without ET");
    // States still saved at the end are restored by the end of the content, as renderers have it.
    if (!operands_.empty()) return Fail(operands_.front().start, "operands without an operator");
  }

  // Follows the most decimals seen in matrix and path operands, up to 5: "0.125" gives 3, nine
  // decimals give 5. Whole numbers alone give 2.
  int Precision() const { return std::clamp(decimals_ == 0 ? 2 : decimals_, 1, 5); }

 private:
  void Fail(std::size_t offset, std::string reason) {
    if (!tree_.failure_) tree_.failure_ = ContentLoadFailure{offset, std::move(reason)};
  }

  void Read(const ContentTokenItem& token) {
    if (!token.complete) return Fail(token.start, "unclosed " + std::string(token.text.substr(0, 2)));
    if (token.kind == ContentTokenKind::kInlineImage) return InlineImage(token);
    // Operands stand before their operator, so they wait in `operands_` until a keyword comes. The
    // words "true", "false" and "null" are values and wait with them.
    if (!token.IsKeyword() || token.text == "true" || token.text == "false" || token.text == "null") {
      operands_.push_back(token);
      return;
    }
    const ContentOpInfo* info = FindContentOperator(token.text);
    if (!info) {
      operands_.clear();  // An operator the editor does not know; a renderer ignores it too.
      return;
    }
    Operator(token, *info);
    operands_.clear();
  }

  void InlineImage(const ContentTokenItem& token) {
    if (!operands_.empty()) return Fail(operands_.front().start, "operands before an inline image");
    ContentNode& node = AddNode("EI", {token.start, token.End()});
    node.flags.is_object = true;
    node.state = state_;
  }

  // The returned reference lasts only until the next node is added, which may move the vector. The
  // node refers to the matrix in force before its operator.
  ContentNode& AddNode(std::string_view op, ByteRange bytes) {
    ContentNode node;
    node.op = op;
    node.parent = parent_;
    node.bytes = bytes;
    node.ctm_node = ctm_node_;
    tree_.nodes_.push_back(std::move(node));
    return tree_.nodes_.back();
  }

  int LastIndex() const { return tree_.NodeCount() - 1; }
  ContentNode& Last() { return tree_.nodes_.back(); }
  // The current matrix is not stored apart: it is that of the node that last set it, a "cm", a "q"
  // or the root.
  const QTransform& Ctm() const { return tree_.nodes_[static_cast<size_t>(ctm_node_)].matrix; }

  /// The operand `from_end` places before the operator (0: the nearest), which must be a number.
  std::optional<double> Number(int from_end) {
    const ContentTokenItem& token = operands_[operands_.size() - 1 - static_cast<size_t>(from_end)];
    const auto value = token.kind == ContentTokenKind::kNumber ? ParseNumber(token.text) : std::nullopt;
    if (!value) Fail(token.start, "not a number: " + std::string(token.text.substr(0, 20)));
    return value;
  }

  void Operator(const ContentTokenItem& token, const ContentOpInfo& info) {
    if (info.op == ContentOp::kSave) return Save(token);
    if (info.op == ContentOp::kRestore) return Restore();
    if (info.op == ContentOp::kOther) return;
    const int count = info.operands >= 0 ? info.operands : static_cast<int>(operands_.size());
    if (static_cast<int>(operands_.size()) < count)
      return Fail(token.start, "too few operands for " + std::string(token.text));
    // Takes the operands nearest the operator: in "5 0.5 g", with one operand wanted, the node
    // covers "0.5 g" and the stray 5 stays out of its range.
    const std::span<const ContentTokenItem> operands(operands_.end() - count, operands_.end());
    const std::size_t start = operands.empty() ? token.start : operands.front().start;
    ContentNode& node = AddNode(token.text, {start, token.End()});
    node.flags = {
        IsMatrixOp(info.op),
        IsTextShow(info.op) || IsPathOp(info.op) || info.op == ContentOp::kXObject || info.op == ContentOp::kShade,
        IsTextShow(info.op), IsPathOp(info.op)};
    if (node.flags.is_matrix_op) node.matrix = QTransform();
    if (IsMatrixOp(info.op) || IsPathOp(info.op)) {
      for (const auto& operand : operands) decimals_ = std::max(decimals_, Decimals(operand.text));
    }
    if (!Apply(info, operands)) return tree_.nodes_.pop_back();  // A damaged operator makes no node.
    // Copied after Apply, so a node holds the state that its own operator leaves: that of "3 w"
    // already has width 3.
    Last().state = state_;
  }

  bool Apply(const ContentOpInfo& info, std::span<const ContentTokenItem> operands) {
    const int index = LastIndex();
    ContentNode& node = Last();
    std::array<double, 6> numbers{};
    // Operators that take names or strings read their operands in their own cases below, and so do
    // those whose operand count is open.
    if (info.operands > 0 && info.op != ContentOp::kFont && info.op != ContentOp::kColorSpace &&
        info.op != ContentOp::kXObject && info.op != ContentOp::kShade && info.op != ContentOp::kExtGState &&
        !IsTextShow(info.op)) {
      for (int i = 0; i < info.operands; ++i) {
        const auto value = Number(info.operands - 1 - i);
        if (!value) return false;
        // Aligned to the right, so the last operand is always in `f`: "10 20 Td" gives e = 10 and
        // f = 20, and the three numbers of "rg" land in d, e and f. An operator read here may
        // therefore have six numbers at most.
        numbers[static_cast<size_t>(6 - info.operands + i)] = *value;
        if (node.flags.is_matrix_op) node.operands[static_cast<size_t>(6 - info.operands + i)] = Range(operands[i]);
      }
    }
    const auto [a, b, c, d, e, f] = numbers;
    switch (info.op) {
      case ContentOp::kConcat:
        // The new matrix applies before the current one: with "2 0 0 2 0 0 cm" in force, "1 0 0 1
        // 10 0 cm" moves by 20 in the outer space. `ctm_node_` changes only afterwards, since
        // Ctm() reads through it.
        node.matrix = QTransform(a, b, c, d, e, f) * Ctm();
        node.ctm_node = ctm_node_;
        ctm_node_ = index;
        state_.current_point = node.current_point = Translation(node.matrix);
        return Scale(node);
      case ContentOp::kTextMatrix:
        if (!InText(node)) return false;
        // Replaces the line matrix instead of adding to it, hence the current matrix as its only
        // base and the root as its text node. Later line moves start from this node.
        node.matrix = QTransform(a, b, c, d, e, f) * Ctm();
        node.ctm_node = ctm_node_;
        node.text_node = kRootNode;
        text_node_ = index;
        return Scale(node);
      case ContentOp::kTextMoveLeading:
        // "0 -12 TD" sets a leading of 12, so that a following "T*" moves by 0 -12 again.
        state_.text.leading = -f;
        [[fallthrough]];
      case ContentOp::kTextMove:
        return InText(node) && LineMove(node, index, e, f);
      case ContentOp::kNextLine:
        return InText(node) && LineMove(node, index, 0, -state_.text.leading);
      case ContentOp::kQuote:
        return InText(node) && Shown(node, operands.back()) && LineMove(node, index, 0, -state_.text.leading);
      case ContentOp::kDoubleQuote: {
        // Counted back from the string, which is operand 0: for 2 1 (Hi) the word spacing is 2 and
        // the character spacing 1.
        const auto word = Number(2), character = Number(1);
        if (!word || !character || !InText(node) || !Shown(node, operands.back())) return false;
        state_.text.word_spacing = *word;
        state_.text.char_spacing = *character;
        return LineMove(node, index, 0, -state_.text.leading);
      }
      case ContentOp::kShowText:
        if (!InText(node) || !Shown(node, operands.back())) return false;
        node.text_node = text_node_;
        return true;
      case ContentOp::kShowArray:
        if (!InText(node)) return false;
        if (operands.size() < 2 || operands.front().kind != ContentTokenKind::kArrayOpen ||
            operands.back().kind != ContentTokenKind::kArrayClose) {
          Fail(node.bytes.start, "TJ without an array");
          return false;
        }
        node.text_node = text_node_;
        return true;
      case ContentOp::kCharSpacing:
        state_.text.char_spacing = f;
        return true;
      case ContentOp::kWordSpacing:
        state_.text.word_spacing = f;
        return true;
      case ContentOp::kHorzScaling:
        state_.text.horz_scaling = f;
        return true;
      case ContentOp::kLeading:
        state_.text.leading = f;
        return true;
      case ContentOp::kRise:
        state_.text.rise = f;
        return true;
      case ContentOp::kRenderMode:
        state_.text.render_mode = static_cast<int>(std::nearbyint(f));
        return true;
      case ContentOp::kFont: {
        const auto size = Number(0);
        if (!size || !Name(operands[0])) return false;
        state_.text.font_name = operands[0].text;
        state_.text.font_size = *size;
        return true;
      }
      case ContentOp::kLineWidth:
        state_.line.line_width = f;
        return true;
      case ContentOp::kMiterLimit:
        state_.line.miter_limit = f;
        return true;
      case ContentOp::kLineCap:
        state_.line.line_cap = static_cast<int>(std::nearbyint(f));
        return true;
      case ContentOp::kLineJoin:
        state_.line.line_join = static_cast<int>(std::nearbyint(f));
        return true;
      case ContentOp::kDash:
        return Dash(node, operands);
      case ContentOp::kClip:
        // In "re W n" the path gets its number at "re", so the clip bears the number of the path
        // it clips with.
        node.path_index = path_counter_;
        return true;
      case ContentOp::kGray:
        return SetColor(info, node, ColorKind::kGray, Component(f));
      case ContentOp::kRgb:
        return SetColor(info, node, ColorKind::kRgb, Rgb(d, e, f));
      case ContentOp::kCmyk:
        // Black darkens each of the three: "0 1 1 0 k" gives (1, 0, 0), pure red, while a black of
        // 1 gives 0 for all of them.
        return SetColor(info, node, ColorKind::kCmyk, Rgb((1 - c) * (1 - f), (1 - d) * (1 - f), (1 - e) * (1 - f)));
      case ContentOp::kColorN:
        return ColorN(info, node, operands);
      case ContentOp::kColorSpace:
        if (!Name(operands[0])) return false;
        return SetSpace(info, node);
      case ContentOp::kXObject:
      case ContentOp::kShade:
      case ContentOp::kExtGState:
        return Name(operands[0]);
      case ContentOp::kBeginText:
        if (in_text_) {
          Fail(node.bytes.start, "BT inside a text object");
          return false;
        }
        in_text_ = true;
        text_node_ = kRootNode;  // Each text object starts at the identity text matrix.
        return true;
      case ContentOp::kEndText:
        if (!in_text_) return false;  // Ends nothing: renderers ignore it, and so it stays as it stands.
        in_text_ = false;
        return true;
      default:
        return Path(info.op, node, numbers);
    }
  }

  bool InText(const ContentNode& node) {
    if (!in_text_) Fail(node.bytes.start, node.op + " outside a text object");
    return in_text_;
  }

  bool Name(const ContentTokenItem& token) {
    if (token.kind != ContentTokenKind::kName)
      Fail(token.start, "not a name: " + std::string(token.text.substr(0, 20)));
    return token.kind == ContentTokenKind::kName;
  }

  bool Shown(ContentNode& node, const ContentTokenItem& string) {
    if (string.kind != ContentTokenKind::kLiteralString && string.kind != ContentTokenKind::kHexString) {
      Fail(string.start, "not a string: " + std::string(string.text.substr(0, 20)));
      return false;
    }
    // A show that is no matrix operator starts at its string, leaving out what stands before it;
    // the others keep the range from their first operand.
    if (!node.flags.is_matrix_op) node.bytes.start = string.start;
    return true;
  }

  ByteRange Range(const ContentTokenItem& token) const { return {token.start, token.End()}; }

  /// A line move in text space: relative to the line it continues, or to the text object's start.
  bool LineMove(ContentNode& node, int index, double tx, double ty) {
    node.ctm_node = ctm_node_;
    node.text_node = text_node_;
    const QTransform& base = text_node_ == kRootNode ? Ctm() : tree_.nodes_[static_cast<size_t>(text_node_)].matrix;
    // The move is scaled by the line it starts from: after "12 0 0 12 72 700 Tm" with an identity
    // current matrix, "0 -1.5 Td" gives a height of 700 - 18 = 682. This node then becomes the
    // line from which the next move starts.
    node.matrix = QTransform(1, 0, 0, 1, tx, ty) * base;
    text_node_ = index;
    return Scale(node);
  }

  // Signs each axis, then keeps the larger value: scales of 2 and 3 give 3, a half turn gives -1.
  // A quarter turn, "0 1 -1 0", gives scale 1 and angle 90. It always returns true so that a case
  // can end with it.
  bool Scale(ContentNode& node) {
    const QTransform& m = node.matrix;
    double sx = std::hypot(m.m11(), m.m21());
    double sy = std::hypot(m.m12(), m.m22());
    if (m.m11() < 0) sx = -sx;
    if (m.m22() < 0) sy = -sy;
    state_.matrix_scale = std::max(sx, sy);
    state_.matrix_angle = qRadiansToDegrees(std::atan2(m.m12(), m.m22()));
    return true;
  }

  bool Dash(ContentNode& node, std::span<const ContentTokenItem> operands) {
    if (operands.size() < 3 || operands.front().kind != ContentTokenKind::kArrayOpen ||
        operands[operands.size() - 2].kind != ContentTokenKind::kArrayClose) {
      Fail(node.bytes.start, "d without an array and a phase");
      return false;
    }
    const auto phase = Number(0);
    if (!phase) return false;
    // Built aside and stored only once each length has parsed. "[3 2] 0 d" comes as five tokens,
    // of which the two after the bracket are kept, giving "[3 2]"; "[] 0 d" gives "[]".
    std::string array = "[";
    for (const auto& item : operands.subspan(1, operands.size() - 3)) {
      if (!ParseNumber(item.text)) {
        Fail(item.start, "not a dash length");
        return false;
      }
      if (array.size() > 1) array += ' ';
      array += item.text;
    }
    state_.line.dash_array = array + "]";
    state_.line.dash_phase = *phase;
    return true;
  }

  // Operators that bring their own space, such as "rg", drop the remembered range of the colour
  // space operator. ColorN passes `keep_space`, since its components have a meaning only in the
  // space set before.
  bool SetColor(const ContentOpInfo& info, ContentNode& node, ColorKind kind, int value, bool keep_space = false) {
    ContentColor& color = info.stroking ? state_.stroke : state_.fill;
    ByteRange& space = info.stroking ? stroke_space_ : fill_space_;
    if (!keep_space) space = {};
    color = {value, kind, node.op, node.bytes, space};
    ContentColor& other = info.stroking ? state_.fill : state_.stroke;
    if (other.op.empty()) {
      // Until the other colour is set, writers take its operator's form from this one.
      other.kind = kind;
      other.op = info.stroking ? QByteArray::fromStdString(node.op).toLower().toStdString()
                               : QByteArray::fromStdString(node.op).toUpper().toStdString();
      // No operator of the content set this other colour, so it has no bytes to point to; its
      // value is left as it was.
      other.op_bytes = {};
    }
    node.path_index = path_counter_;
    return true;
  }

  /// A colour space starts at its initial colour, which only repeating the operator restores.
  bool SetSpace(const ContentOpInfo& info, const ContentNode& node) {
    (info.stroking ? stroke_space_ : fill_space_) = node.bytes;
    ContentColor& color = info.stroking ? state_.stroke : state_.fill;
    color.value = 0;
    color.op_bytes = {};
    color.space_bytes = node.bytes;
    return true;
  }

  bool ColorN(const ContentOpInfo& info, ContentNode& node, std::span<const ContentTokenItem> operands) {
    // A pattern or a separation may end in a name; the components are the numbers before it.
    if (!operands.empty() && operands.back().kind == ContentTokenKind::kName)
      operands = operands.first(operands.size() - 1);
    std::vector<double> components;
    for (const auto& item : operands) {
      const auto value = item.kind == ContentTokenKind::kNumber ? ParseNumber(item.text) : std::nullopt;
      if (!value) {
        Fail(item.start, "not a colour component");
        return false;
      }
      components.push_back(*value);
    }
    // The number of components alone picks the kind: "0.5 scn" counts as gray 128 whatever the
    // colour space, and a pattern's lone name, with no component left, gives kNone and value 0.
    const size_t n = components.size();
    if (n == 4) {
      const auto [c, m, y, k] = std::array{components[0], components[1], components[2], components[3]};
      return SetColor(info, node, ColorKind::kCmyk, Rgb((1 - c) * (1 - k), (1 - m) * (1 - k), (1 - y) * (1 - k)), true);
    }
    if (n == 3) return SetColor(info, node, ColorKind::kRgb, Rgb(components[0], components[1], components[2]), true);
    if (n == 1) return SetColor(info, node, ColorKind::kGray, Component(components[0]), true);
    return SetColor(info, node, ColorKind::kNone, 0, true);
  }

  bool Path(ContentOp op, ContentNode& node, const std::array<double, 6>& n) {
    const QTransform& ctm = Ctm();
    node.ctm_node = ctm_node_;
    const auto page = [&](double x, double y) { return ctm.map(QPointF(x, y)); };
    // The first "m" or "re" after a path has ended takes a new number and further ones join it, so
    // the operators of "m l re f" share one.
    const auto start_path = [&] {
      if (!in_path_) {
        in_path_ = true;
        ++path_counter_;
      }
    };
    switch (op) {
      case ContentOp::kMoveTo:
        start_path();
        subpath_start_ = page(n[4], n[5]);
        // The matrix serves as a store of points here: its translation is the end point, and for
        // curves the other four values hold the control points.
        node.matrix = QTransform(0, 0, 0, 0, subpath_start_.x(), subpath_start_.y());
        node.current_point = state_.current_point = subpath_start_;
        break;
      case ContentOp::kLineTo:
      case ContentOp::kCurve:
      case ContentOp::kShortCurve: {
        const QPointF end = page(n[4], n[5]);
        const QPointF second = page(n[2], n[3]);
        const QPointF first = op == ContentOp::kCurve ? page(n[0], n[1]) : QPointF();
        node.matrix = op == ContentOp::kLineTo
                          ? QTransform(0, 0, 0, 0, end.x(), end.y())
                          : QTransform(first.x(), first.y(), second.x(), second.y(), end.x(), end.y());
        // The node gets the point where the segment starts, so this must come before the state
        // moves on to the end.
        node.current_point = state_.current_point;
        state_.current_point = end;
        break;
      }
      case ContentOp::kClosePath:
      case ContentOp::kClose:
        node.current_point = state_.current_point = subpath_start_;
        node.matrix = QTransform(0, 0, 0, 0, subpath_start_.x(), subpath_start_.y());
        break;
      case ContentOp::kRectangle: {
        start_path();
        const double x = n[2], y = n[3], w = n[4], h = n[5];
        // A negative size is measured from the opposite corner: "100 50 -20 30 re" becomes corner
        // (80, 50) with a size of 20 by 30.
        QPointF corner(w < 0 ? x + w : x, h < 0 ? y + h : y);
        if (w < 0 && h < 0 && state_.matrix_angle != 0) corner = RotatePoint({x, y}, corner, state_.matrix_angle);
        node.matrix = QTransform(std::abs(w), 0, 0, std::abs(h), corner.x(), corner.y()) * ctm;
        subpath_start_ = node.current_point = state_.current_point = Translation(node.matrix);
        break;
      }
      case ContentOp::kPaint:
        break;
      default:
        return true;
    }
    // After these two the next "m" or "re" begins a new path. kClose shuts only the subpath, so
    // the path stays open and keeps its number.
    if (op == ContentOp::kPaint || op == ContentOp::kClosePath) in_path_ = false;
    node.path_index = path_counter_;
    node.subpath_start = subpath_start_;
    return true;
  }

  void Save(const ContentTokenItem& token) {
    if (!operands_.empty()) return Fail(operands_.front().start, "operands before q");
    ContentNode& node = AddNode("q", {token.start, token.End()});
    node.ctm_node = ctm_node_;
    // Copied here so that "Q" can return to this node for the matrix, whatever "cm" comes between.
    // It must be read before `ctm_node_` moves to this node.
    node.matrix = Ctm();
    node.state = state_;
    saves_.push_back({state_, fill_space_, stroke_space_});
    parent_ = ctm_node_ = LastIndex();
  }

  void Restore() {
    if (!operands_.empty()) return Fail(operands_.front().start, "operands before Q");
    if (saves_.empty()) return;  // Restores nothing: renderers ignore it, and so it stays as it stands.
    // `saves_` and `parent_` move together, so a saved state means that `parent_` is the innermost
    // open "q".
    const ContentNode& save = tree_.nodes_[static_cast<size_t>(parent_)];
    state_ = saves_.back().state;
    fill_space_ = saves_.back().fill_space;
    stroke_space_ = saves_.back().stroke_space;
    saves_.pop_back();
    ctm_node_ = parent_;  // The "q" holds the matrix that was in force there.
    // Comes after `ctm_node_` has taken the index of the "q"; the nodes that follow are siblings
    // of that "q", no longer its children.
    parent_ = save.parent;
  }

  // What one "q" keeps: the state, and the colour space ranges that the builder holds beside it.
  // The text line and the path number are not among them, so "Q" leaves both as they are.
  struct Saved {
    ContentState state;
    ByteRange fill_space;
    ByteRange stroke_space;
  };

  ContentTree& tree_;
  std::string_view bytes_;
  QTransform base_;
  std::vector<ContentTokenItem> operands_;
  ContentState state_;
  std::vector<Saved> saves_;
  ByteRange fill_space_;
  ByteRange stroke_space_;
  int parent_ = kRootNode;
  int ctm_node_ = kRootNode;
  // The node whose matrix starts the current text line; the root means that no line has been
  // placed since "BT".
  int text_node_ = kRootNode;
  int path_counter_ = -1;
  bool in_path_ = false;
  bool in_text_ = false;
  QPointF subpath_start_;
  int decimals_ = 0;
};

// Returns a tree even when reading failed, holding the failure and the nodes made before it, so
// callers must ask LoadFailed() first. The precision is taken after Build, which gathers the
// decimals it rests on.
ContentTree ContentTree::Load(std::string content, const QTransform& base, int stream_object) {
  ContentTree tree;
  tree.bytes_ = std::move(content);
  tree.stream_object_ = stream_object;
  ContentTreeBuilder builder(tree, base);
  builder.Build();
  tree.precision_ = builder.Precision();
  return tree;
}

}  // namespace veldomark::app
