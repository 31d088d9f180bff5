// How a listing of a page's objects follows the interpreter as it goes through the content.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/render/interpreter/content_observer.h"

namespace veldomark {

struct ContentRun;
class TPDFStream;

/// The pieces that a page's content is joined from: each stream of its Contents, joined as ContentJoiner says.
struct ContentPiece {
  const TPDFStream* stream = nullptr;
  size_t start = 0;  ///< In the joined content.
};

/// An operator of listed content, as the interpreter carried it out.
struct ListenedOperator {
  std::string_view name;
  OperatorBytes bytes;
  /// The last operands, at most six, as written; what a path or colour operator read.
  std::span<const std::string_view> operands;
};

/// Where the page's content may be taken up rather than run from its start: after an operator of its own, at the
/// outermost level (outside q, text objects, marked content and paths, with no operand left), where a run through
/// the same bytes before had this state and had spent this much.
struct ContentResumption {
  size_t offset = 0;  ///< In the page's content: the end of that operator.
  /// The state's values. What it points at (colour spaces, patterns, the font) is found again by carrying out once
  /// more the operators that its marks name, which must then give the colours and the font that it had.
  TPDFGraphicsState state;
  bool has_font = false;
  Point current_point;
  Point figure_start;
  int64_t budget = 0;
  int64_t unpaid_reading = 0;
  size_t content_bytes = 0;
  int listed_shows = 0;
  int listed_images = 0;
};

/// Told of the page's own content and of the forms that it (or a form that it draws) draws with Do; not of glyph
/// procedures, patterns, soft masks or annotations. A content's operators are reported after they have run, and the
/// state that the run holds is the one they leave.
class ContentListener {
 public:
  virtual ~ContentListener() = default;

  /// Before the page's content runs; `whole` is false when the content goes on past what will run. `content` is
  /// what runs, joined from the pieces, for the listener to keep if it wants it.
  virtual void PageContent(std::span<const ContentPiece> /*pieces*/, bool /*whole*/,
                           const std::shared_ptr<const std::string>& /*content*/) {}
  /// After PageContent: where the page's content may be taken up, rather than from its start.
  virtual std::optional<ContentResumption> Resumption() { return std::nullopt; }
  /// The page's content is taken up at the resumption, in the state that `run` holds there; before EnterContent. False
  /// when the listener cannot go on from there after all: the content then runs from its start.
  virtual bool Resumed(const ContentRun& /*run*/) { return false; }
  /// A content starts: the page's (`form` null) or a form's. Returns the number that its operators' bytes carry.
  virtual int EnterContent(const TPDFStream* form, std::string_view content, const TPDFGraphicsState& state) = 0;
  virtual void LeaveContent() = 0;
  virtual void Operator(const ContentRun& run, const ListenedOperator& op) = 0;
  /// A text-showing operator that shows something, before the pen moves by `advance` (in text space); the operator
  /// itself follows.
  virtual void ShowText(const ContentRun& run, std::span<const TextElement> elements, Point advance) = 0;
};

}  // namespace veldomark
