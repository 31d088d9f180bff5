// Makes a page's operator tree of the engine's reading of its content.
#include <QtMath>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "app/editing/content/content_tree.h"
#include "app/model/util/geometry.h"
#include "engine/api/content_operators.h"

namespace veldomark::app {
namespace {

using Kind = ContentOperatorKind;

constexpr std::string_view kOutOfMemoryReason = "out of memory";
constexpr int kNoOperator = ContentOperator::kNone;

ColorKind KindOfSpace(std::string_view space) {
  if (space == "DeviceGray") return ColorKind::kGray;
  if (space == "DeviceRGB") return ColorKind::kRgb;
  if (space == "DeviceCMYK") return ColorKind::kCmyk;
  return ColorKind::kNone;
}

QTransform ToTransform(const Matrix& m) { return {m.a, m.b, m.c, m.d, m.e, m.f}; }
Matrix ToMatrix(const QTransform& m) { return {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()}; }
QPointF ToPointF(Point p) { return {p.x, p.y}; }

/// Equal to the bit, so that sharing one keeps even the sign of a zero.
template <std::size_t N>
bool Identical(const std::array<double, N>& x, const std::array<double, N>& y) {
  return std::memcmp(x.data(), y.data(), sizeof x) == 0;
}
bool Identical(const Matrix& a, const Matrix& b) {
  return Identical(std::array{a.a, a.b, a.c, a.d, a.e, a.f}, std::array{b.a, b.b, b.c, b.d, b.e, b.f});
}
bool Identical(const ContentNodePoints& a, const ContentNodePoints& b) {
  return Identical(std::array{a.subpath_start.x(), a.subpath_start.y(), a.current_point.x(), a.current_point.y()},
                   std::array{b.subpath_start.x(), b.subpath_start.y(), b.current_point.x(), b.current_point.y()});
}

/// "[3 2]": the lengths in their shortest exact form, single blanks between them.
std::string DashText(const std::vector<double>& dashes) {
  std::string text = "[";
  for (const double dash : dashes) {
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, dash);
    if (text.size() > 1) text += ' ';
    text.append(buffer, written.ptr);
  }
  return text + "]";
}

ContentNodeFlags FlagsOf(const ContentOperator& op) {
  const bool path = op.kind == Kind::kPathStart || op.kind == Kind::kPathSegment || op.kind == Kind::kPathClose ||
                    op.kind == Kind::kCloseAndPaint;
  const bool show = op.kind == Kind::kTextShow || op.kind == Kind::kTextShowOnNextLine;
  return {.is_matrix_op =
              op.kind == Kind::kConcat || op.kind == Kind::kTextPosition || op.kind == Kind::kTextShowOnNextLine,
          .is_object =
              path || show || op.kind == Kind::kXObject || op.kind == Kind::kShading || op.kind == Kind::kInlineImage,
          .is_text_show = show,
          .is_path_op = path,
          .damaged = !op.sound};
}

/// The tree leaves out what the editor follows nowhere: Q (its q holds what it closes), marked content, rendering
/// intents, flatness and glyph metrics.
bool MakesNode(const ContentOperator& op) {
  switch (op.kind) {
    case Kind::kRestore:
    case Kind::kMarkedContent:
    case Kind::kGlyphMetrics:
      return false;
    case Kind::kGraphicsState:
      return op.name == "gs";
    default:
      return true;
  }
}

/// How far the decimals of numbers written in a matrix or path operator go.
int DecimalsOf(std::string_view number) {
  const size_t dot = number.find('.');
  return dot == std::string_view::npos ? 0 : static_cast<int>(number.size() - dot - 1);
}

}  // namespace

/// How many operators the engine's reading hands on at a time: the nodes are made as it goes, and a long content is
/// never held as a whole list of operators beside its tree.
constexpr size_t kOperatorBatch = 1 << 16;

/// One translation of the engine's reading: operators in, nodes out.
class ContentTreeBuilder final : public ContentOperatorBatches {
 public:
  /// `expected_end`: how far the reading is expected to go, which room is made for.
  ContentTreeBuilder(ContentTree& tree, const QTransform& base, size_t expected_end)
      : tree_(tree), base_(base), expected_end_(expected_end) {
    tree_.Reset(base_);
  }

  void Take(const ContentOperatorList& list, size_t first) override {
    list_ = &list;
    Reserve(list);
    for (size_t i = 0; i < list.operators.size(); ++i) {
      const ContentOperator& op = list.operators[i];
      latest_path_ = std::max(latest_path_, op.path);
      if (op.kind == Kind::kColor || op.kind == Kind::kColorSpace)
        color_operators_.push_back({static_cast<int>(first + i), op.name, op.start, op.end});
      if (MakesNode(op)) {
        node_of_.push_back(tree_.NodeCount());
        tree_.nodes_.push_back(NodeOf(op, previous_ ? &*previous_ : nullptr));
      } else {
        node_of_.push_back(kNoNode);
      }
      previous_ = op;
    }
  }

  int Precision() const { return std::clamp(decimals_ == 0 ? 2 : decimals_, 1, 5); }

 private:
  /// What the nodes' colours keep of a colour or colour-space operator, which may have been read batches before.
  struct ColorOperator {
    int index = kNoOperator;
    ContentOperatorName name;
    size_t start = 0;
    size_t end = 0;
  };

  const ColorOperator& At(int index) const {
    return *std::ranges::lower_bound(color_operators_, index, {}, &ColorOperator::index);
  }

  /// Makes room for as many nodes as the rest of the content holds at the density of operators read so far (at most
  /// one for every two bytes): doubling would hold the nodes and their copy at once on a page of millions of them.
  void Reserve(const ContentOperatorList& batch) {
    if (batch.operators.empty()) return;
    const double read = static_cast<double>(std::max<size_t>(batch.operators.back().end, 1));
    const double share_left = std::max(0.0, static_cast<double>(expected_end_) - read) / read;
    const auto reserve = [&](auto& items, size_t needed, size_t most) {
      if (needed <= items.capacity()) return;
      const auto expected = static_cast<size_t>(static_cast<double>(needed) * (1 + share_left * kReserveMargin));
      items.reserve(std::max({needed, std::min(expected, most), items.capacity() + items.capacity() / 2}));
    };
    const size_t most = expected_end_ / 2 + 2;
    reserve(tree_.nodes_, tree_.nodes_.size() + static_cast<size_t>(std::ranges::count_if(batch.operators, MakesNode)),
            most);
    reserve(node_of_, node_of_.size() + batch.operators.size(), most);
  }
  static constexpr double kReserveMargin = 1.25;

  /// The node of an operator; `otherwise` when there is none.
  int NodeOfOperator(int index, int otherwise) const {
    return index == kNoOperator ? otherwise : node_of_[static_cast<size_t>(index)];
  }
  int CtmNode(const ContentOperatorState& state, const ContentOperator& op) const {
    return NodeOfOperator(state.ctm_operator, NodeOfOperator(op.save, kRootNode));
  }
  std::span<const ContentOperand> OperandsOf(const ContentOperator& op) const {
    return std::span(list_->operands).subspan(op.first_operand, op.operand_count);
  }
  std::string_view TextOf(const ContentOperand& operand) const {
    return std::string_view(tree_.bytes_).substr(operand.start, operand.end - operand.start);
  }

  ContentNode NodeOf(const ContentOperator& op, const ContentOperator* previous) {
    const ContentOperatorState& state = list_->StateOf(op);
    const ContentOperatorState* before = previous ? &list_->StateOf(*previous) : nullptr;
    ContentNode node;
    ContentNodePoints points;
    node.op = op.kind == Kind::kInlineImage ? std::string_view("EI") : std::string_view(op.name);
    node.flags = FlagsOf(op);
    node.parent = NodeOfOperator(op.save, kRootNode);
    node.bytes = {op.start, op.end};
    node.state_entry = StateAt(op);
    // A cm's own matrix is composed with the one in force before it.
    if (op.kind != Kind::kConcat) {
      node.ctm_node = CtmNode(state, op);
    } else {
      node.ctm_node = before ? CtmNode(*before, op) : NodeOfOperator(op.save, kRootNode);
    }
    const std::span<const ContentOperand> operands = OperandsOf(op);
    if (node.flags.is_matrix_op || node.flags.is_path_op) {
      for (const ContentOperand& operand : operands) {
        if (operand.kind == PDFContentToken::Kind::kNumber)
          decimals_ = std::max(decimals_, DecimalsOf(TextOf(operand)));
      }
    }
    switch (op.kind) {
      case Kind::kSave:
        SetMatrix(node, ToTransform(state.ctm));
        break;
      case Kind::kConcat: {
        const QTransform m = SetMatrix(node, ToTransform(state.ctm));
        points.current_point = {m.dx(), m.dy()};
        KeepOperands(node, operands);
        break;
      }
      case Kind::kTextPosition:
      case Kind::kTextShowOnNextLine:
        SetMatrix(node, ToTransform(state.line_matrix * state.ctm));
        node.text_node =
            op.name == "Tm" ? kRootNode : NodeOfOperator(before ? before->line_operator : kNoOperator, kRootNode);
        if (op.kind == Kind::kTextPosition && op.name != "T*") KeepOperands(node, operands);
        break;
      case Kind::kTextShow:
        node.text_node = NodeOfOperator(state.line_operator, kRootNode);
        break;
      case Kind::kColor:
        node.path_index = latest_path_;
        break;
      default:
        break;
    }
    if (node.flags.is_path_op || op.kind == Kind::kPaint || op.kind == Kind::kClip) {
      node.path_index = op.path;
      points.subpath_start = ToPointF(list_->SubpathStart(op));
      points.current_point = Path(node, op, operands, previous ? ToPointF(list_->CurrentPoint(*previous)) : QPointF());
    }
    node.points_entry = SharePoints(points);
    return node;
  }

  /// Gives the node `matrix`; runs of nodes with the same one (a "q" after each "Q") share it.
  QTransform SetMatrix(ContentNode& node, const QTransform& matrix) {
    std::vector<veldomark::Matrix>& matrices = tree_.matrices_;
    const veldomark::Matrix terms = ToMatrix(matrix);
    if (!Identical(matrices.back(), terms)) matrices.push_back(terms);
    node.matrix_entry = static_cast<std::int32_t>(matrices.size() - 1);
    return matrix;
  }

  /// Runs of nodes that leave the same points (all but path operators) share them.
  std::int32_t SharePoints(const ContentNodePoints& points) {
    std::vector<ContentNodePoints>& all = tree_.points_;
    if (!Identical(all.back(), points)) all.push_back(points);
    return static_cast<std::int32_t>(all.size() - 1);
  }

  /// The operands of a matrix operator, right-aligned.
  void KeepOperands(ContentNode& node, std::span<const ContentOperand> operands) {
    MatrixOperands kept{};
    const size_t count = std::min(operands.size(), kept.size());
    const size_t first = kept.size() - count;
    for (size_t i = 0; i < count; ++i) {
      const ContentOperand& operand = operands[operands.size() - count + i];
      kept[first + i] = {operand.start, operand.end};
    }
    node.operands_entry = static_cast<std::int32_t>(tree_.operands_.size());
    tree_.operands_.push_back(kept);
  }

  /// The points of a path operator in page space: a b and c d the control points, e f the end point.
  /// Returns the node's current point.
  QPointF Path(ContentNode& node, const ContentOperator& op, std::span<const ContentOperand> operands,
               QPointF current) {
    std::array<double, 6> n{};
    const size_t count = std::min(operands.size(), n.size());
    for (size_t i = 0; i < count; ++i) n[n.size() - count + i] = operands[operands.size() - count + i].number;
    const QTransform ctm = ToTransform(list_->StateOf(op).ctm);
    const auto page = [&](double x, double y) { return ctm.map(QPointF(x, y)); };
    const QPointF end = ToPointF(list_->CurrentPoint(op));
    if (op.kind == Kind::kPathClose || op.kind == Kind::kCloseAndPaint) {
      SetMatrix(node, QTransform(0, 0, 0, 0, end.x(), end.y()));
      return end;
    }
    if (op.name == "m") {
      SetMatrix(node, QTransform(0, 0, 0, 0, end.x(), end.y()));
      return end;
    }
    if (op.name == "re") {
      const double x = n[2], y = n[3], w = n[4], h = n[5];
      QPointF corner(w < 0 ? x + w : x, h < 0 ? y + h : y);
      const double angle = tree_.State(node).matrix_angle;
      if (w < 0 && h < 0 && angle != 0) corner = RotatePoint({x, y}, corner, angle);
      const QTransform m = SetMatrix(node, QTransform(std::abs(w), 0, 0, std::abs(h), corner.x(), corner.y()) * ctm);
      return {m.dx(), m.dy()};
    }
    if (op.kind == Kind::kPathSegment) {
      const QPointF second = page(n[2], n[3]);
      const QPointF first = op.name == "c" ? page(n[0], n[1]) : QPointF();
      SetMatrix(node, op.name == "l" ? QTransform(0, 0, 0, 0, end.x(), end.y())
                                     : QTransform(first.x(), first.y(), second.x(), second.y(), end.x(), end.y()));
      return current;
    }
    return {};  // Painting and clipping operators.
  }

  /// Operators that leave the engine's state as it was share it, and so its translation: the entry of the tree's
  /// table that holds it.
  std::int32_t StateAt(const ContentOperator& op) {
    if (static_cast<size_t>(op.state) >= state_entries_.size()) state_entries_.resize(list_->states.size(), kNoEntry);
    std::int32_t& entry = state_entries_[static_cast<size_t>(op.state)];
    if (entry == kNoEntry) {
      entry = static_cast<std::int32_t>(tree_.states_.size());
      tree_.states_.push_back(StateOf(list_->StateOf(op)));
    }
    return entry;
  }

  ContentState StateOf(const ContentOperatorState& state) const {
    ContentState s;
    s.fill = ColorOfSide(state.fill, state.stroke, false);
    s.stroke = ColorOfSide(state.stroke, state.fill, true);
    // Of the most recent matrix operator in force.
    if (state.line_operator != kNoOperator || state.ctm_operator != kNoOperator) {
      const QTransform m =
          ToTransform(state.line_operator > state.ctm_operator ? state.line_matrix * state.ctm : state.ctm);
      double sx = std::hypot(m.m11(), m.m21());
      double sy = std::hypot(m.m12(), m.m22());
      if (m.m11() < 0) sx = -sx;
      if (m.m22() < 0) sy = -sy;
      s.matrix_scale = std::max(sx, sy);
      s.matrix_angle = qRadiansToDegrees(std::atan2(m.m12(), m.m22()));
    }
    s.text = {.leading = state.leading,
              .char_spacing = state.char_spacing,
              .word_spacing = state.word_spacing,
              .render_mode = state.render_mode,
              .rise = state.rise,
              .font_size = state.font_operator == kNoOperator ? 1 : state.font_size,
              .horz_scaling = state.horizontal_scaling,
              .font_name = state.font};
    s.line = {.line_width = state.line_width,
              .miter_limit = state.miter_limit,
              .line_cap = state.line_cap,
              .line_join = state.line_join,
              .dash_array = DashText(state.dashes),
              .dash_phase = state.dash_phase};
    return s;
  }

  ContentColor ColorOfSide(const ContentSideState& side, const ContentSideState& other, bool stroking) const {
    ContentColor color;
    const ByteRange space = side.space_operator == kNoOperator
                                ? ByteRange{}
                                : ByteRange{At(side.space_operator).start, At(side.space_operator).end};
    if (side.color_operator != kNoOperator) {
      const ColorOperator& op = At(side.color_operator);
      const ComponentColor value = ColorOfComponents(side.components);
      return {value.value, value.kind, std::string(op.name), {op.start, op.end}, space};
    }
    if (side.space_operator != kNoOperator) {
      // A colour space starts at its initial colour, which only repeating the operator restores.
      return {0, KindOfSpace(side.space), std::string(At(side.space_operator).name), {}, space};
    }
    if (other.color_operator != kNoOperator) {
      // Until this colour is set, writers take its operator's form from the other's.
      color.kind = ColorOfComponents(other.components).kind;
      color.op = At(other.color_operator).name;
      std::ranges::transform(color.op, color.op.begin(), [&](char c) {
        return static_cast<char>(stroking ? std::toupper(static_cast<unsigned char>(c))
                                          : std::tolower(static_cast<unsigned char>(c)));
      });
    }
    return color;
  }

  ContentTree& tree_;
  /// The batch being translated, with every state and point read so far.
  const ContentOperatorList* list_ = nullptr;
  QTransform base_;
  size_t expected_end_;
  std::vector<int> node_of_;
  std::vector<ColorOperator> color_operators_;
  std::optional<ContentOperator> previous_;
  static constexpr std::int32_t kNoEntry = -1;
  std::vector<std::int32_t> state_entries_;
  int latest_path_ = kNoOperator;
  int decimals_ = 0;
};

bool ContentTree::OutOfMemory() const { return failure_ && failure_->reason == kOutOfMemoryReason; }

ContentTree ContentTree::TooLong() {
  ContentTree tree;
  tree.failure_ = ContentLoadFailure{0, std::string(kOutOfMemoryReason)};
  return tree;
}

ContentTree ContentTree::Load(std::string content, const QTransform& base, int stream_object,
                              std::span<const std::size_t> stream_starts) {
  return Read(std::move(content), base, stream_object, stream_starts, std::nullopt);
}

ContentTree ContentTree::LoadStretch(std::string content, std::size_t through,
                                     std::span<const std::size_t> stream_starts) {
  return Read(std::move(content), QTransform(), 0, stream_starts, through);
}

ContentTree ContentTree::Read(std::string content, const QTransform& base, int stream_object,
                              std::span<const std::size_t> stream_starts, std::optional<std::size_t> through) {
  ContentTree tree;
  tree.bytes_ = std::move(content);
  tree.stream_object_ = stream_object;
  tree.reach_ = tree.bytes_.size();
  try {
    tree.stream_starts_.assign(stream_starts.begin(), stream_starts.end());
    ContentTreeBuilder builder(tree, base, std::min(tree.bytes_.size(), through.value_or(tree.bytes_.size())));
    const veldomark::Matrix start = ToMatrix(base);
    ContentOperatorList list =
        through ? ReadContentOperatorsInBatches(tree.bytes_, start, stream_starts, builder, kOperatorBatch,
                                                ContentReadStop{*through})
                : ReadContentOperatorsInBatches(tree.bytes_, start, stream_starts, builder, kOperatorBatch);
    if (list.out_of_memory) throw std::bad_alloc();
    tree.precision_ = builder.Precision();
    if (!list.complete) tree.failure_ = ContentLoadFailure{list.error_offset, list.error};
    if (list.stopped) {
      tree.reach_ = list.stopped->offset;
      tree.stretch_end_ = std::move(list.stopped);
    }
  } catch (const std::bad_alloc&) {
    // A content too large to read in the memory left: nothing of it can be edited, and what the page shows is
    // still listed.
    tree.Reset(base);
    tree.reach_ = tree.bytes_.size();
    tree.stretch_end_.reset();
    tree.failure_ = ContentLoadFailure{0, std::string(kOutOfMemoryReason)};
  }
  return tree;
}

}  // namespace veldomark::app
