// The operators of a page's content, one node each, with the graphics and text state in force after each, so that
// the editor can find what draws an object and what styles it, and rewrite just those bytes.
#pragma once

#include <QPointF>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/api/content_operators.h"
#include "engine/api/content_values.h"

namespace veldomark::app {

/// A stretch of the tree's bytes, [start, end).
struct ByteRange {
  std::size_t start = 0;
  std::size_t end = 0;

  bool Empty() const { return start == end; }
  bool operator==(const ByteRange&) const = default;
};

/// How many components a colour in force has. The numbers are those that the inspector shows.
enum class ColorKind : std::uint8_t { kNone = 0, kGray = 1, kRgb = 3, kCmyk = 4 };

/// A colour's value and kind, as `ContentColor` holds them.
struct ComponentColor {
  ColorKind kind = ColorKind::kNone;
  int value = 0;
};
/// One component is a grey level, three are red, green and blue, four are cyan, magenta, yellow and black; any other
/// count is a colour of no kind (a pattern, a separation with several inks).
ComponentColor ColorOfComponents(std::span<const double> components);

/// No colour operator has been seen.
inline constexpr int kNoColor = 536870911;

struct ContentColor {
  /// Red + 256 × green + 65536 × blue, components 0..255; the level 0..255 alone for grey.
  int value = 0;
  ColorKind kind = ColorKind::kNone;
  /// The operator that set it ("g", "rg", "k", "sc", "scn", or their stroking forms), or the colour-space operator
  /// ("cs", "CS") whose initial colour it is; empty when none did, or the other side's form while only it is set.
  std::string op;
  /// The bytes of that operator with its operands, and of the colour-space operator in force before it (empty when
  /// there is none), so that the colour can be restored exactly by repeating them.
  ByteRange op_bytes;
  ByteRange space_bytes;
};

struct TextState {
  double leading = 0;
  double char_spacing = 0;
  double word_spacing = 0;
  int render_mode = 0;
  double rise = 0;
  double font_size = 1;
  double horz_scaling = 100;
  /// With its slash, as written: "/F1".
  std::string font_name;
};

struct LineState {
  double line_width = 1;
  double miter_limit = 10;
  int line_cap = 0;
  int line_join = 0;
  /// The lengths as the engine reads them, in their shortest form with "." decimals and single blanks: "[3 2]".
  std::string dash_array = "[]";
  double dash_phase = 0;
};

/// What an operator leaves in force.
struct ContentState {
  ContentColor fill;
  ContentColor stroke;
  /// Of the most recent matrix operator: the larger of its two scales, and its rotation in degrees.
  double matrix_scale = 1;
  double matrix_angle = 0;
  TextState text;
  LineState line;
};

struct ContentNodeFlags {
  bool is_matrix_op = false;  ///< cm Tm Td TD T* ' "
  bool is_object = false;     ///< Draws something: Do, EI, a text-showing or a path operator.
  bool is_text_show = false;  ///< Tj TJ ' "
  bool is_path_op = false;    ///< b b* c h l m re s v y
  /// Its own operands are not what the operator takes (too few, too many, of another kind, a number such as "1e2"):
  /// the engine draws it as it reads them, which is not what its bytes say, so no edit may touch them.
  bool damaged = false;
};

/// An operator's name as a small value. Every operator that the engine carries out has at most three letters.
class ContentOpName {
 public:
  static constexpr std::size_t kLongest = 3;

  ContentOpName() = default;
  ContentOpName(const char* name) : ContentOpName(std::string_view(name)) {}
  ContentOpName(std::string_view name) : size_(static_cast<std::uint8_t>(std::min(name.size(), kLongest))) {
    name.copy(text_.data(), size_);
  }
  /// Borrows the node that holds it.
  operator std::string_view() const { return {text_.data(), size_}; }
  bool empty() const { return size_ == 0; }
  friend bool operator==(const ContentOpName& name, std::string_view other) { return std::string_view(name) == other; }

 private:
  std::array<char, kLongest> text_{};
  std::uint8_t size_ = 0;
};

inline constexpr int kNoNode = -1;
/// The root stands for the whole page; its index is always 0.
inline constexpr int kRootNode = 0;

/// Nodes are small (64 bytes): what most operators share or lack (their state, matrix, operands, object) is kept by the
/// tree in tables and read through it (`ContentTree::State`, `Matrix`, `Operands`, `ObjectId`).
struct ContentNode {
  /// From the first operand (or the operator when it has none) to the end of the operator; empty on the root. An
  /// inline image's "EI" node covers it from "BI".
  ByteRange bytes;
  /// The "q" node that holds this one, or the root; kNoNode for the root.
  int parent = kNoNode;
  /// The path the node belongs to, counted from 0 over the page; -1 when none.
  int path_index = -1;
  /// The node whose matrix is the transformation in force here (for "cm", before it); kNoNode on the root.
  int ctm_node = kNoNode;
  /// For text operators, the positioning node that this one continues (the root at the start of a text object).
  int text_node = kNoNode;
  /// Where the tree keeps the node's state, matrix, points, operands and object id.
  std::int32_t state_entry = 0;
  std::int32_t points_entry = 0;
  std::int32_t matrix_entry = 0;
  std::int32_t operands_entry = -1;
  std::int32_t object_entry = -1;
  /// The operator as written; "q" for the root and for each saved state.
  ContentOpName op;
  ContentNodeFlags flags;
};

/// Where a node leaves the path that it builds, in page space.
struct ContentNodePoints {
  QPointF subpath_start;
  /// For path operators the current point before the operator: where the segment starts; for "cm" its origin.
  QPointF current_point;
};

/// The operands of a matrix operator, right-aligned: the last operand in the sixth.
using MatrixOperands = std::array<ByteRange, 6>;

/// Why a load failed, for messages and tests.
struct ContentLoadFailure {
  std::size_t offset = 0;
  std::string reason;
};

/// The operator tree of one page's content, as the engine reads it to draw it: one node for each operator that it
/// carries out (but Q, marked content, ri, i, d0 and d1), nested by q. It owns the bytes that every node's positions
/// refer to. After a failed load the nodes made so far stay, so that the page's objects can still be listed, but
/// nothing may be written.
class ContentTree {
 public:
  ContentTree() = default;
  /// Reads `content` whole; see `LoadFailed`. The content of a form XObject starts under `base`, the matrix that maps
  /// its space to the page's, and belongs to the stream object `stream_object`; 0 stands for the page's own content.
  /// A page's content joined from several streams says where each after the first starts (`stream_starts`), so
  /// that an operator whose number a stream's end cut in two is read as the engine draws it.
  static ContentTree Load(std::string content, const QTransform& base = QTransform(), int stream_object = 0,
                          std::span<const std::size_t> stream_starts = {});
  /// Reads `content` as Load does, but only as far as a write to the operators before `through` needs: up to the
  /// first point at or after it where what follows starts afresh (no text object open, no path being built), which
  /// `Reach` gives. The tree holds the whole content's bytes, and nodes of that stretch alone.
  static ContentTree LoadStretch(std::string content, std::size_t through, std::span<const std::size_t> stream_starts);
  /// The tree of a content too long to be read, which failed for want of memory without reading it.
  static ContentTree TooLong();

  /// Where the content is stored: 0 for the page's own, else the number of the form XObject's stream.
  int StreamObject() const { return stream_object_; }

  const std::string& Bytes() const { return bytes_; }
  /// Where the streams of a page's content after its first start in `Bytes()`, as it was read.
  std::span<const std::size_t> StreamStarts() const { return stream_starts_; }
  std::string_view Text(ByteRange range) const {
    return std::string_view(bytes_).substr(range.start, range.end - range.start);
  }

  /// A content that cannot be written: one whose end the engine could not read (a string, array, dictionary or
  /// inline image that it ends inside, which would take in what is written after it), or one too large for the
  /// memory left. Writers refuse such a tree. A damaged operator elsewhere does not fail it: see
  /// `ContentNodeFlags::damaged`.
  bool LoadFailed() const { return failure_.has_value(); }
  /// Whether it failed for want of memory, rather than because the content is damaged.
  bool OutOfMemory() const;
  const std::optional<ContentLoadFailure>& Failure() const { return failure_; }

  /// Where the nodes end: the end of the content, or of a stretch (`LoadStretch`) that what follows it does not
  /// depend on but for the state it leaves in force (`StretchEnd`). Edits past it cannot be made from this tree.
  std::size_t Reach() const { return reach_; }
  bool Whole() const { return reach_ >= bytes_.size(); }
  /// What the stretch leaves in force at `Reach`, for what follows it; none for a whole tree.
  const std::optional<ContentReadEnd>& StretchEnd() const { return stretch_end_; }

  /// The number of decimals the writers use for this page: the most found in a matrix or path operand, at most 5,
  /// and 2 when none has any.
  int Precision() const { return precision_; }

  /// In reading order, the root first. Parents come before their children.
  std::span<const ContentNode> Nodes() const { return nodes_; }
  const ContentNode& Node(int index) const { return nodes_[static_cast<std::size_t>(index)]; }
  int NodeCount() const { return static_cast<int>(nodes_.size()); }

  /// What the operator leaves in force.
  const ContentState& State(const ContentNode& node) const { return states_[Entry(node.state_entry)]; }
  const ContentState& State(int index) const { return State(Node(index)); }
  /// By operator: the composed matrix in page space (matrix operators, "q", the root), the rectangle's matrix
  /// [w 0 0 h x y] ("re"), or the segment's points (a b, c d: control points; e f: end point); zero otherwise.
  /// Composed in full precision.
  QTransform Matrix(const ContentNode& node) const {
    const veldomark::Matrix& m = matrices_[Entry(node.matrix_entry)];
    return {m.a, m.b, m.c, m.d, m.e, m.f};
  }
  QTransform Matrix(int index) const { return Matrix(Node(index)); }
  const QPointF& SubpathStart(const ContentNode& node) const { return points_[Entry(node.points_entry)].subpath_start; }
  const QPointF& SubpathStart(int index) const { return SubpathStart(Node(index)); }
  const QPointF& CurrentPoint(const ContentNode& node) const { return points_[Entry(node.points_entry)].current_point; }
  const QPointF& CurrentPoint(int index) const { return CurrentPoint(Node(index)); }
  /// The operands of "cm", "Tm", "Td" and "TD"; all empty for other operators.
  const MatrixOperands& Operands(const ContentNode& node) const;
  const MatrixOperands& Operands(int index) const { return Operands(Node(index)); }
  /// The node's operands, decoded as the engine reads them; their places are offsets in `Bytes()`.
  std::vector<ContentValue> OperandValues(const ContentNode& node) const {
    return ReadContentValues(bytes_, node.bytes.start, node.bytes.end);
  }
  std::vector<ContentValue> OperandValues(int index) const { return OperandValues(Node(index)); }
  /// The page object this node draws or positions, set by whoever lists the page's objects; empty when none.
  std::string_view ObjectId(const ContentNode& node) const;
  std::string_view ObjectId(int index) const { return ObjectId(Node(index)); }

  /// The node whose bytes hold `offset`; kNoNode when none does (operands of nothing, blanks, comments).
  int NodeAt(std::size_t offset) const;
  /// The first node that carries `object_id`, in reading order; kNoNode when none.
  int FindObject(std::string_view object_id) const;
  void SetObjectId(int index, std::string_view object_id);
  /// Makes room for `count` identifiers in all, as the listing of a page's objects is about to give them.
  void ReserveObjectIds(std::size_t count);

  /// The matrix in force at a node: that of its `ctm_node`; identity when it has none.
  QTransform CtmAt(int index) const;
  /// The siblings after `index` under the same parent, in order; `index` itself excluded.
  std::vector<int> FollowingSiblings(int index) const;

 private:
  friend class ContentTreeBuilder;

  static ContentTree Read(std::string content, const QTransform& base, int stream_object,
                          std::span<const std::size_t> stream_starts, std::optional<std::size_t> through);
  static std::size_t Entry(std::int32_t entry) { return static_cast<std::size_t>(entry); }
  /// The root alone, under `base`, with the initial state.
  void Reset(const QTransform& base);

  std::string bytes_;
  std::vector<std::size_t> stream_starts_;
  std::vector<ContentNode> nodes_;
  std::vector<ContentState> states_;
  /// The first is the zero matrix of the nodes that have none.
  /// Kept as their six terms, half of what a QTransform takes: a page may hold millions of path operators.
  std::vector<veldomark::Matrix> matrices_;
  /// The first is the origin, for the nodes that are on no path.
  std::vector<ContentNodePoints> points_;
  std::vector<MatrixOperands> operands_;
  /// An identifier that many nodes carry is kept once; a page may have millions of objects.
  struct ObjectEntry {
    std::string id;
    /// Its first node in reading order; kNoNode once that node carries another.
    int first_node = kNoNode;
  };
  struct IdHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view id) const { return std::hash<std::string_view>()(id); }
  };
  /// The entry of `object_id`; -1 when none has it.
  int EntryOf(std::string_view object_id) const;
  std::vector<ObjectEntry> object_entries_;
  /// The entries by the hash of their identifier, which they hold themselves: one string for each, made once. An
  /// identifier whose hash another already has is kept apart by name.
  std::unordered_map<std::size_t, int> entry_of_hash_;
  std::unordered_map<std::string, int, IdHash, std::equal_to<>> entry_of_id_;
  std::optional<ContentLoadFailure> failure_;
  std::size_t reach_ = 0;
  std::optional<ContentReadEnd> stretch_end_;
  int precision_ = 2;
  int stream_object_ = 0;
};

}  // namespace veldomark::app
