// Reads a page's content into its operator tree.
#include <QtMath>
#include <cmath>
#include <new>
#include <vector>

#include "app/editing/content/content_operands.h"
#include "app/editing/content/content_operators.h"
#include "app/editing/content/content_tokenizer.h"
#include "app/editing/content/content_tree.h"
#include "app/model/util/geometry.h"

namespace veldomark::app {
namespace {

QPointF Translation(const QTransform& m) { return {m.dx(), m.dy()}; }

constexpr std::string_view kOutOfMemoryReason = "out of memory";

}  // namespace

/// One reading of a content: tokens in, nodes out.
class ContentTreeBuilder {
 public:
  ContentTreeBuilder(ContentTree& tree, const QTransform& base) : tree_(tree), bytes_(tree.bytes_), base_(base) {}

  void Build() {
    constexpr std::size_t kBytesPerOperator = 12;  // Typical of real pages; saves growing the vector many times.
    tree_.nodes_.reserve(bytes_.size() / kBytesPerOperator + 1);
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

  int Precision() const { return std::clamp(decimals_ == 0 ? 2 : decimals_, 1, 5); }

 private:
  void Fail(std::size_t offset, std::string reason) { RecordLoadFailure(tree_.failure_, offset, std::move(reason)); }

  void Read(const ContentTokenItem& token) {
    if (!token.complete) return Fail(token.start, "unclosed " + std::string(token.text.substr(0, 2)));
    if (token.kind == ContentTokenKind::kInlineImage) return InlineImage(token);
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
  const QTransform& Ctm() const { return tree_.nodes_[static_cast<size_t>(ctm_node_)].matrix; }

  void Operator(const ContentTokenItem& token, const ContentOpInfo& info) {
    if (info.op == ContentOp::kSave) return Save(token);
    if (info.op == ContentOp::kRestore) return Restore();
    if (info.op == ContentOp::kOther) return;
    const int count = info.operands >= 0 ? info.operands : static_cast<int>(operands_.size());
    if (static_cast<int>(operands_.size()) < count)
      return Fail(token.start, "too few operands for " + std::string(token.text));
    const ContentOperands operands({operands_.end() - count, operands_.end()}, token.start, tree_.failure_);
    ContentNode& node = AddNode(token.text, {operands.Start(), token.End()});
    node.flags = {
        IsMatrixOp(info.op),
        IsTextShow(info.op) || IsPathOp(info.op) || info.op == ContentOp::kXObject || info.op == ContentOp::kShade,
        IsTextShow(info.op), IsPathOp(info.op)};
    if (node.flags.is_matrix_op) node.matrix = QTransform();
    if (IsMatrixOp(info.op) || IsPathOp(info.op)) decimals_ = std::max(decimals_, operands.Decimals());
    if (!Apply(info, operands)) return tree_.nodes_.pop_back();  // A damaged operator makes no node.
    Last().state = state_;
  }

  /// Whether all of the operator's operands are numbers.
  static bool TakesNumbers(const ContentOpInfo& info) {
    return info.operands > 0 && info.op != ContentOp::kFont && info.op != ContentOp::kColorSpace &&
           info.op != ContentOp::kXObject && info.op != ContentOp::kShade && info.op != ContentOp::kExtGState &&
           !IsTextShow(info.op);
  }

  bool Apply(const ContentOpInfo& info, const ContentOperands& operands) {
    const int index = LastIndex();
    ContentNode& node = Last();
    std::array<double, 6> numbers{};
    if (TakesNumbers(info)) {
      const auto read = operands.Numbers();
      if (!read) return false;
      numbers = *read;
      if (node.flags.is_matrix_op) {
        const std::size_t first = node.operands.size() - operands.Items().size();
        for (std::size_t i = 0; i < operands.Items().size(); ++i) {
          node.operands[first + i] = {operands.Items()[i].start, operands.Items()[i].End()};
        }
      }
    }
    const auto [a, b, c, d, e, f] = numbers;
    switch (info.op) {
      case ContentOp::kConcat:
        node.matrix = QTransform(a, b, c, d, e, f) * Ctm();
        node.ctm_node = ctm_node_;
        ctm_node_ = index;
        state_.current_point = node.current_point = Translation(node.matrix);
        return Scale(node);
      case ContentOp::kTextMatrix:
        if (!InText(node)) return false;
        node.matrix = QTransform(a, b, c, d, e, f) * Ctm();
        node.ctm_node = ctm_node_;
        node.text_node = kRootNode;
        text_node_ = index;
        return Scale(node);
      case ContentOp::kTextMoveLeading:
        state_.text.leading = -f;
        [[fallthrough]];
      case ContentOp::kTextMove:
        return InText(node) && LineMove(node, index, e, f);
      case ContentOp::kNextLine:
        return InText(node) && LineMove(node, index, 0, -state_.text.leading);
      case ContentOp::kQuote:
        return InText(node) && Shown(node, operands) && LineMove(node, index, 0, -state_.text.leading);
      case ContentOp::kDoubleQuote: {
        const auto word = operands.Number(2), character = operands.Number(1);
        if (!word || !character || !InText(node) || !Shown(node, operands)) return false;
        state_.text.word_spacing = *word;
        state_.text.char_spacing = *character;
        return LineMove(node, index, 0, -state_.text.leading);
      }
      case ContentOp::kShowText:
        if (!InText(node) || !Shown(node, operands)) return false;
        node.text_node = text_node_;
        return true;
      case ContentOp::kShowArray:
        if (!InText(node) || !operands.IsArray("TJ without an array")) return false;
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
        const auto size = operands.Number(0);
        const auto name = size ? operands.Name(1) : std::nullopt;
        if (!name) return false;
        state_.text.font_name = *name;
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
        return Dash(operands);
      case ContentOp::kClip:
        node.path_index = path_counter_;
        return true;
      case ContentOp::kGray:
      case ContentOp::kRgb:
      case ContentOp::kCmyk:
        return SetColor(info, node, ColorOf(std::span(numbers).last(operands.Items().size())));
      case ContentOp::kColorN: {
        const auto components = operands.Components();
        return components && SetColor(info, node, ColorOf(*components), true);
      }
      case ContentOp::kColorSpace:
        return operands.Name(0) && SetSpace(info, node);
      case ContentOp::kXObject:
      case ContentOp::kShade:
      case ContentOp::kExtGState:
        return operands.Name(0).has_value();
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

  /// The string that the operator shows is its last operand; a show that positions nothing starts at it.
  static bool Shown(ContentNode& node, const ContentOperands& operands) {
    const auto string = operands.String(0);
    if (string && !node.flags.is_matrix_op) node.bytes.start = string->start;
    return string.has_value();
  }

  /// A line move in text space: relative to the line it continues, or to the text object's start.
  bool LineMove(ContentNode& node, int index, double tx, double ty) {
    node.ctm_node = ctm_node_;
    node.text_node = text_node_;
    const QTransform& base = text_node_ == kRootNode ? Ctm() : tree_.nodes_[static_cast<size_t>(text_node_)].matrix;
    node.matrix = QTransform(1, 0, 0, 1, tx, ty) * base;
    text_node_ = index;
    return Scale(node);
  }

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

  bool Dash(const ContentOperands& operands) {
    auto dash = operands.Dash();
    if (!dash) return false;
    state_.line.dash_array = std::move(dash->array);
    state_.line.dash_phase = dash->phase;
    return true;
  }

  bool SetColor(const ContentOpInfo& info, ContentNode& node, OperandColor value, bool keep_space = false) {
    ContentColor& color = info.stroking ? state_.stroke : state_.fill;
    ByteRange& space = info.stroking ? stroke_space_ : fill_space_;
    if (!keep_space) space = {};
    color = {value.value, value.kind, node.op, node.bytes, space};
    ContentColor& other = info.stroking ? state_.fill : state_.stroke;
    if (other.op.empty()) {
      // Until the other colour is set, writers take its operator's form from this one.
      other.kind = value.kind;
      other.op = info.stroking ? QByteArray::fromStdString(node.op).toLower().toStdString()
                               : QByteArray::fromStdString(node.op).toUpper().toStdString();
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

  bool Path(ContentOp op, ContentNode& node, const std::array<double, 6>& n) {
    const QTransform& ctm = Ctm();
    node.ctm_node = ctm_node_;
    const auto page = [&](double x, double y) { return ctm.map(QPointF(x, y)); };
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
    if (op == ContentOp::kPaint || op == ContentOp::kClosePath) in_path_ = false;
    node.path_index = path_counter_;
    node.subpath_start = subpath_start_;
    return true;
  }

  void Save(const ContentTokenItem& token) {
    if (!operands_.empty()) return Fail(operands_.front().start, "operands before q");
    ContentNode& node = AddNode("q", {token.start, token.End()});
    node.ctm_node = ctm_node_;
    node.matrix = Ctm();
    node.state = state_;
    saves_.push_back({state_, fill_space_, stroke_space_});
    parent_ = ctm_node_ = LastIndex();
  }

  void Restore() {
    if (!operands_.empty()) return Fail(operands_.front().start, "operands before Q");
    if (saves_.empty()) return;  // Restores nothing: renderers ignore it, and so it stays as it stands.
    const ContentNode& save = tree_.nodes_[static_cast<size_t>(parent_)];
    state_ = saves_.back().state;
    fill_space_ = saves_.back().fill_space;
    stroke_space_ = saves_.back().stroke_space;
    saves_.pop_back();
    ctm_node_ = parent_;  // The "q" holds the matrix that was in force there.
    parent_ = save.parent;
  }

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
  int text_node_ = kRootNode;
  int path_counter_ = -1;
  bool in_path_ = false;
  bool in_text_ = false;
  QPointF subpath_start_;
  int decimals_ = 0;
};

bool ContentTree::OutOfMemory() const { return failure_ && failure_->reason == kOutOfMemoryReason; }

ContentTree ContentTree::Load(std::string content, const QTransform& base, int stream_object) {
  ContentTree tree;
  tree.bytes_ = std::move(content);
  tree.stream_object_ = stream_object;
  try {
    ContentTreeBuilder builder(tree, base);
    builder.Build();
    tree.precision_ = builder.Precision();
  } catch (const std::bad_alloc&) {
    // A content too large to read in the memory left: nothing of it can be edited, and what the page shows is
    // still listed.
    std::vector<ContentNode>().swap(tree.nodes_);
    tree.objects_.clear();
    ContentNode root;
    root.op = "q";
    root.matrix = base;
    tree.nodes_.push_back(std::move(root));
    tree.failure_ = ContentLoadFailure{0, std::string(kOutOfMemoryReason)};
  }
  return tree;
}

}  // namespace veldomark::app
