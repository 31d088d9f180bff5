// The operators of one content as the engine reads them to draw it: each with its bytes, its operands and the state
// that it leaves in force. An editor that rewrites exactly these bytes changes what was drawn, and nothing else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/api/content_tokens.h"
#include "engine/api/content_values.h"
#include "platform/system/geometry.h"

namespace veldomark {

/// What an operator does, by families.
enum class ContentOperatorKind : uint8_t {
  kSave,                // q
  kRestore,             // Q
  kConcat,              // cm
  kBeginText,           // BT
  kEndText,             // ET
  kTextPosition,        // Tm Td TD T*
  kTextShow,            // Tj TJ
  kTextShowOnNextLine,  // ' "
  kTextState,           // Tc Tw Tz TL Ts Tr Tf
  kPathStart,           // m re: may begin a path
  kPathSegment,         // l c v y
  kPathClose,           // h
  kCloseAndPaint,       // b b* s
  kPaint,               // B B* f f* F n S
  kClip,                // W W*
  kColor,               // g rg k sc scn, and their stroking forms
  kColorSpace,          // cs CS
  kLineState,           // w J j M d
  kXObject,             // Do
  kInlineImage,         // BI through its EI
  kShading,             // sh
  kGraphicsState,       // gs ri i
  kMarkedContent,       // BMC BDC EMC
  kGlyphMetrics,        // d0 d1
};

/// One operand, as written. An array is one operand, from its "[" to its "]".
struct ContentOperand {
  PDFContentToken::Kind kind = PDFContentToken::Kind::kOther;  ///< kArrayOpen for an array.
  size_t start = 0;
  size_t end = 0;
  /// As the engine reads a number; 0 for an operand of another kind.
  double number = 0;
};

/// The colour of one side, fill or stroke.
struct ContentSideState {
  static constexpr int kNone = -1;

  /// The operator that set the colour; kNone for the initial colour of the space in force.
  int color_operator = kNone;
  /// The colour-space operator in force; kNone for the device space that g, rg and k choose, or the initial one.
  int space_operator = kNone;
  /// "DeviceGray", "DeviceRGB" or "DeviceCMYK" for a device space; otherwise the colour-space operator's operand,
  /// without its slash.
  std::string space = "DeviceGray";
  /// The numbers that the colour operator gave, in order; empty for the initial colour.
  std::vector<double> components;
  /// The name that a colour operator gave after its numbers (a pattern), without its slash.
  std::string pattern;

  bool operator==(const ContentSideState&) const = default;
};

/// What the engine holds in force after an operator. Matrices map into the space that the content starts in.
struct ContentOperatorState {
  static constexpr int kNone = -1;

  Matrix ctm;
  int ctm_operator = kNone;  ///< The cm that made `ctm`; kNone for the matrix the content starts with.
  /// Text space to user space at the start of the current line.
  Matrix line_matrix;
  /// The Tm, Td, TD, T*, ' or " that set `line_matrix`; kNone at the start of a text object (or before any).
  int line_operator = kNone;

  int font_operator = kNone;  ///< The Tf in force; kNone before any.
  std::string font;           ///< Its name operand as written, with its slash; empty before any.
  double font_size = 12;
  double char_spacing = 0;
  double word_spacing = 0;
  double horizontal_scaling = 100;  ///< Percent.
  double leading = 0;
  double rise = 0;
  int render_mode = 0;

  double line_width = 1;
  int line_cap = 0;
  int line_join = 0;
  double miter_limit = 10;
  std::vector<double> dashes;
  double dash_phase = 0;

  ContentSideState fill;
  ContentSideState stroke;

  bool operator==(const ContentOperatorState&) const = default;
};

/// An operator's name, as a small value that reads as the name; empty when none.
class ContentOperatorName {
 public:
  ContentOperatorName() = default;
  /// Of the interpreter's operator `entry`, counted in its table.
  explicit ContentOperatorName(uint8_t entry) : entry_(entry) {}

  operator std::string_view() const;
  friend bool operator==(ContentOperatorName name, std::string_view other) { return std::string_view(name) == other; }

 private:
  static constexpr uint8_t kNoEntry = 0xFF;
  uint8_t entry_ = kNoEntry;
};

struct ContentOperator {
  static constexpr int kNone = -1;

  /// As written. An inline image is "BI".
  ContentOperatorName name;
  ContentOperatorKind kind = ContentOperatorKind::kSave;
  /// Its own operands are what the operator takes, of the kinds it takes, as the standard writes them. When not, the
  /// engine still draws it as it reads it (a missing number counts as 0, a surplus one is left over, a name where a
  /// number belongs reads as 0), but what it draws is not what its bytes say: rewriting them is unsafe.
  bool sound = true;
  /// From the first token after the previous operator to the operator's end; an inline image's through its EI.
  size_t start = 0;
  size_t end = 0;
  /// Its own operands: ContentOperatorList::operands from `first_operand`, `operand_count` of them.
  uint32_t first_operand = 0;
  uint32_t operand_count = 0;
  int state = 0;     ///< Into ContentOperatorList::states: what it leaves in force.
  int save = kNone;  ///< The q whose saved state the operator stands in; kNone outside any.
  int path = kNone;  ///< For path, clip and painting operators, the path they build, counted from 0.
  int points = 0;    ///< Into ContentOperatorList::points: where it leaves the current point.
};

/// Where the path being built stands, under the matrix in force where each point was set.
struct ContentPathPoints {
  Point current_point;
  Point subpath_start;
};

/// What a content read up to a point leaves in force for what follows it there: two contents whose readings end
/// alike at a point draw what follows that point alike. Only what the reading knows without resources is kept; what
/// it cannot value (a clipping path, an extended graphics state, a text that clips) is kept as its bytes.
struct ContentReadEnd {
  /// What one graphics state holds: the one in force, or one that an open q saved.
  struct Level {
    /// Without the operators that set it, and without the text matrices: see SameFor.
    ContentOperatorState state;
    /// The bytes of what set the state and cannot be valued here: each clipping path with the matrix of each of
    /// its operators, the gs, ri and i operators, a text object that clips with its matrix.
    std::string unvalued;

    bool operator==(const Level&) const = default;
  };

  /// Where the operator that the reading stopped after ends.
  size_t offset = 0;
  /// The saved states of the open q operators, outermost first, then the state in force.
  std::vector<Level> levels;
  /// The marked-content operators still open, outermost first, as written.
  std::vector<std::string> marked_content;

  /// Whether what follows is drawn alike after either end, where it sets the text matrices before it uses them, as
  /// every text object does (see ContentUsesTextPlacesInForce): a reading without fonts cannot tell where a show
  /// leaves the pen, and they are left out.
  bool SameFor(const ContentReadEnd& other) const;
};

struct ContentOperatorList {
  /// The content read, which the list borrows.
  std::string_view content;
  std::vector<ContentOperator> operators;
  std::vector<ContentOperand> operands;
  /// Each operator's state; operators that change nothing of it share one.
  std::vector<ContentOperatorState> states;
  /// Each operator's points; operators that move neither share them.
  std::vector<ContentPathPoints> points;
  /// False when the content's end could not be read: a string, array, dictionary or inline image that the content
  /// ends inside (what follows it would be read as part of it), or memory ran out. `error` and `error_offset` say
  /// why and where; the operators are those before it.
  bool complete = true;
  bool out_of_memory = false;
  std::string error;
  size_t error_offset = 0;
  /// Where a reading asked to stop did, and what it left in force there; none when it read to the end first.
  std::optional<ContentReadEnd> stopped;

  const ContentOperatorState& StateOf(const ContentOperator& op) const { return states[static_cast<size_t>(op.state)]; }
  /// After the operator.
  const Point& CurrentPoint(const ContentOperator& op) const { return PointsOf(op).current_point; }
  const Point& SubpathStart(const ContentOperator& op) const { return PointsOf(op).subpath_start; }
  const ContentPathPoints& PointsOf(const ContentOperator& op) const { return points[static_cast<size_t>(op.points)]; }
  /// The operator's operands, decoded: numbers, names and strings as the engine reads them, arrays element by
  /// element, dictionaries (an inline image's entries, marked content's properties) entry by entry.
  std::vector<ContentValue> OperandValues(const ContentOperator& op) const {
    return ReadContentValues(content, op.start, op.end);
  }
};

/// Goes through `content` as the interpreter does when it draws it, from `start` (the matrix in force where the
/// content starts) and without resources: fonts, colour spaces and forms are not looked up, and nothing is drawn.
/// The result borrows `content`. Memory grows with the operators read.
///
/// `stream_starts` says where each stream of a page's content after its first starts in `content`, as
/// GetPageContentToString joins them. A number that a stream's end cuts in two reads as two, one operand more than
/// its operator takes, of which the engine draws the last ones: such an operator is sound where those are what it
/// takes, since it is drawn as that reading says.
ContentOperatorList ReadContentOperators(std::string_view content, const Matrix& start = {},
                                         std::span<const size_t> stream_starts = {});

/// Takes the operators of a content as they are read, some at a time (see ReadContentOperatorsInBatches).
class ContentOperatorBatches {
 public:
  virtual ~ContentOperatorBatches() = default;
  /// `list.operators` holds the operators counted from `first` over the whole content, `list.operands` their own
  /// operands alone, and `list.states` and `list.points` all that were read so far; the operators and operands go
  /// once this returns, the states and points stay.
  virtual void Take(const ContentOperatorList& list, size_t first) = 0;
};

/// Reads as ReadContentOperators does, handing the operators on to `batches` every `batch_size` of them and at the
/// end, so that a content of millions of operators is never held as one list. The result holds no operators; the
/// rest of it (whether the content was read whole, why not, the states and points) is as ReadContentOperators
/// gives it. Where `batches` runs out of memory, the reading ends as it does when its own memory runs out.
ContentOperatorList ReadContentOperatorsInBatches(std::string_view content, const Matrix& start,
                                                  std::span<const size_t> stream_starts,
                                                  ContentOperatorBatches& batches, size_t batch_size);

/// Where a reading may stop: after the first operator that ends at `after` or later and leaves no text object open
/// and no path being built, so that what follows it starts afresh but for the state in force (`stopped`).
struct ContentReadStop {
  size_t after = 0;
};

/// Reads as ReadContentOperatorsInBatches does, up to `stop`: a write that changes only the operators before that
/// point reads no further. What follows is only gone through for the end of the content: one that ends inside a
/// string, an array or a dictionary fails the reading (`complete`) as it does a whole one.
ContentOperatorList ReadContentOperatorsInBatches(std::string_view content, const Matrix& start,
                                                  std::span<const size_t> stream_starts,
                                                  ContentOperatorBatches& batches, size_t batch_size,
                                                  ContentReadStop stop);

/// Reads `content` whole, as ReadContentOperators does, and gives what it leaves in force at its end (`stopped`)
/// when its last operator ends there (white space after it aside) and leaves no text object open and no path being
/// built; none otherwise.
ContentOperatorList ReadContentOperatorsToEnd(std::string_view content, const Matrix& start = {});

/// Whether what `content` draws may depend on the text matrices in force where it starts: an operator that places
/// or shows text, or draws a form, which starts with them, comes before any BT or Tm sets them anew.
bool ContentUsesTextPlacesInForce(std::string_view content);

/// A number as the engine reads it in content: none for a token that is not one, such as "1e2"; 0 for signs or a
/// point without digits ("-", "."), as the interpreter draws them.
std::optional<double> ReadContentNumber(std::string_view token);

/// Whether the byte keeps tokens of content apart without being part of either: white space.
bool IsContentWhitespace(char c);

}  // namespace veldomark
