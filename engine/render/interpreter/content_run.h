// The interpreter: one run through one content stream.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/content_lexer.h"
#include "engine/render/interpreter/content_observer.h"
#include "engine/render/interpreter/content_window.h"
#include "engine/render/interpreter/operand_stack.h"
#include "engine/render/interpreter/render_session.h"

namespace veldomark {

struct ContentSource {
  const TPDFDictionary* resources = nullptr;
  /// The colour operators do nothing, as in an uncoloured pattern and after d1.
  bool ignore_color = false;
  /// The content is a glyph procedure, whose bytes stay where they are for as long as the page is drawn.
  bool is_glyph = false;
  /// The session's listener follows the content: the page's own, and the forms that listed content draws with Do.
  bool listed = false;
  /// The form whose stream the content is; null for the page's content.
  const TPDFStream* form = nullptr;
  /// The content is a form that Do draws: a clip still pending at its end applies at the caller's next painting.
  bool passes_clip_on = false;
};

/// Carries out a content stream from the given state, and leaves the canvas's clip and mask as it found them.
/// A failure ends this stream only: it becomes the session's error text, and the result is false.
bool InterpretContent(RenderSession& session, ContentWindow content, const ContentSource& source,
                      TPDFGraphicsState state);
inline bool InterpretContent(RenderSession& session, std::string_view content, const ContentSource& source,
                             TPDFGraphicsState state) {
  return InterpretContent(session, ContentWindow(content), source, std::move(state));
}

/// The page's own content, listed: from where the session's listener takes it up again (ContentListener::Resumption)
/// when the state there can be found again, else from its start.
bool InterpretListedPage(RenderSession& session, std::string_view content, const ContentSource& source,
                         TPDFGraphicsState state);

/// The content of `streams`, read whole when it is small and otherwise a window at a time; see ContentFeed.
ContentWindow OpenContent(std::vector<const TPDFStream*> streams);

/// The same for content that other content calls. It is skipped, with an error text, when `identity` is running
/// already or the nesting is excessive.
void InterpretNestedContent(RenderSession& session, const void* identity, ContentWindow content,
                            const ContentSource& source, TPDFGraphicsState state);

/// The same for a form, an appearance or a pattern cell. Its own resources replace those of `inherited`.
void InterpretStream(RenderSession& session, const TPDFStream& stream, ContentSource inherited,
                     TPDFGraphicsState state);

/// Saves the canvas's clip and mask for the length of a scope.
class [[nodiscard]] SavedCanvasState {
 public:
  explicit SavedCanvasState(TPDFPintura& canvas) : canvas_(canvas) { canvas.SaveState(); }
  ~SavedCanvasState() { canvas_.RestoreState(); }
  SavedCanvasState(const SavedCanvasState&) = delete;
  SavedCanvasState& operator=(const SavedCanvasState&) = delete;

 private:
  TPDFPintura& canvas_;
};

/// The state of a run, on which the operators (see operators.h) work.
struct ContentRun {
  ContentRun(RenderSession& session, ContentWindow content, const ContentSource& source, TPDFGraphicsState state);

  /// The next token, read through `lexer`, with the window moved on where the content is read a window at a time.
  std::string_view NextToken() {
    if (shared_) return NextSharedToken();
    return complete ? lexer.NextToken() : NextTokenReadingOn();
  }
  /// Where the lexer stands in the whole content, which the window may show only a part of.
  size_t Offset() const { return window.Origin() + lexer.Position(); }
  /// When what was read up to `end`, a position in the window, may go on past the window, reads further and returns
  /// true: what was read must then be read again from the lexer's position, which the window has moved.
  bool ReadsFurther(size_t end);
  /// Pays the session for the bytes read since the last payment and for a token; false, and the page's work ended,
  /// once the budget is spent.
  bool PayForReading();
  /// Goes on from `offset` of content read whole, as though what lies before it had been read and paid for.
  void TakeUpAt(size_t offset);

  /// The entry of that name in one kind of resources, such as "Font"; null when there is none.
  TPDFObject* FindResource(std::string_view kind, std::string_view name) const;
  void SaveGraphicsState();
  /// Does nothing without a saved state.
  void RestoreGraphicsState();

  RenderSession& session;
  TPDFPintura& canvas;
  ContentSource source;
  ContentWindow window;
  bool complete;  ///< Whether the window holds all that is left of the content.
  ContentLexer lexer;
  OperandStack operands;
  size_t array_count = 0;  ///< The operands that the last array left.

  TPDFGraphicsState state;
  std::vector<TPDFGraphicsState> saved_states;
  size_t unsaved_states = 0;  ///< The q operators beyond the deepest that is honoured.
  const Matrix page_matrix;   ///< The matrix at the start, to which this content's patterns are anchored.

  Point current_point;
  Point figure_start;
  bool has_text_clip = false;        ///< Glyphs have been added to the clip since BT.
  bool visible = true;               ///< As optional content has it.
  std::vector<bool> marked_content;  ///< `visible` at the start of each open section.
  std::vector<TextElement> text_elements;
  int content = -1;  ///< The listener's number for this content; -1 when it is not listed.
  /// The number of the latest text show and image drawing of listed content, as the session counts them; -1 before
  /// the first, or in content that is not listed.
  int show = -1;
  int image = -1;

 private:
  std::string_view NextTokenReadingOn();
  /// The next token of the shared reading, leaving the lexer after it as though it had cut it.
  std::string_view NextSharedToken();
  /// Passes over the rest of a comment that went on past the window's end, however long, up to its line's end; false
  /// once the budget is spent.
  bool PassCommentEnd();
  /// Moves the window to `keep`, where the lexer then stands, holding `ahead` bytes past it.
  void Slide(size_t keep, size_t ahead);

  /// The reading whose tokens the run takes, while it takes them; null once the lexer cuts them.
  ContentReading* shared_ = nullptr;
  size_t shared_next_ = 0;   ///< The number of the next token to take.
  size_t shared_known_ = 0;  ///< How many tokens the reading was last known to have.
  size_t shared_end_ = 0;    ///< Where the last token taken ends: where the lexer stands unless an operator moved it.
  std::vector<char> kept_operands_;  ///< The bytes of operands that the window has moved past.
  size_t paid_to_ = 0;               ///< Where the reading paid for ends, in the whole content.
};

}  // namespace veldomark
