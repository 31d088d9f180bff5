// How a listing of a page's objects follows the interpreter as it goes through the content.
#pragma once

#include <memory>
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
  /// A content starts: the page's (`form` null) or a form's. Returns the number that its operators' bytes carry.
  virtual int EnterContent(const TPDFStream* form, std::string_view content, const TPDFGraphicsState& state) = 0;
  virtual void LeaveContent() = 0;
  virtual void Operator(const ContentRun& run, const ListenedOperator& op) = 0;
  /// A text-showing operator that shows something, before the pen moves by `advance` (in text space); the operator
  /// itself follows.
  virtual void ShowText(const ContentRun& run, std::span<const TextElement> elements, Point advance) = 0;
};

}  // namespace veldomark
