#include "engine/render/interpreter/content_run.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "engine/core/objects.h"
#include "engine/render/interpreter/content_listener.h"
#include "engine/render/interpreter/operators.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

constexpr size_t kDeepestSave = 1 << 14;
constexpr int kProgressBase = 2000;

/// Content that decodes to less than this is read whole, and a form's is kept for the page.
constexpr size_t kWholeContent = size_t{1} << 22;
/// What the window holds past the lexer after it moves; it moves when less than kReadAhead is left.
constexpr size_t kWindowSize = size_t{1} << 20;
constexpr size_t kReadAhead = size_t{1} << 16;
/// A token that ends less than this short of the window's end may go on past it, and is read again with more: an
/// inline image's end is known by a few tokens after it.
constexpr size_t kTrailing = 4096;
/// No token is read further than this for its end, as a string or inline image that is never closed.
constexpr size_t kLongestToken = size_t{1} << 26;

/// Reports each new whole percentage of a content stream.
class RunProgress {
 public:
  explicit RunProgress(const TGDIPlusSettings& settings) : settings_(settings) {}

  void Reach(double fraction) {
    const int percent = static_cast<int>(fraction * 100);
    if (percent > reported_) settings_.SendProgress(kProgressBase + (reported_ = percent));
  }

 private:
  const TGDIPlusSettings& settings_;
  int reported_ = -1;
};

bool IsWithin(std::string_view token, std::string_view range) {
  const std::less_equal<const char*> at_most;
  return at_most(range.data(), token.data()) && at_most(token.data() + token.size(), range.data() + range.size());
}

/// A token that starts as a number and goes on with letters ("1e2") is no number in PDF. Other readers take it for an
/// unknown operator, which discards the operands before it; the operator after it takes its missing last operands
/// as zeros, so that a shape with them draws nothing.
bool IsMalformedNumber(std::string_view token) {
  // Asked of every token: the test of its first character is spelt out, where a search of the characters that start
  // a number would call the library for each.
  const char first = token[0];
  const bool starts_as_number = (first >= '0' && first <= '9') || first == '.' || first == '-' || first == '+';
  return starts_as_number &&
         std::ranges::any_of(token.substr(1), [](char c) { return IsAsciiLetter(static_cast<unsigned char>(c)); });
}

constexpr size_t kNoOperand = SIZE_MAX;
constexpr size_t kListedOperands = 6;

size_t OffsetOf(const ContentRun& run, std::string_view token) {
  return run.window.Origin() + static_cast<size_t>(token.data() - run.lexer.Content().data());
}

/// A keyword that stands for a value rather than for an operator.
bool IsKeywordOperand(std::string_view token) { return token == "true" || token == "false" || token == "null"; }

/// Records in the state where the operator that set a part of it stands.
void MarkState(TPDFGraphicsState& state, std::string_view op, const OperatorBytes& bytes) {
  StateMarks& marks = state.marks;
  if (op == "g" || op == "rg" || op == "k") {
    marks.fill_color = bytes;
    marks.fill_space = {};
  } else if (op == "sc" || op == "scn") {
    marks.fill_color = bytes;
  } else if (op == "cs") {
    marks.fill_space = bytes;
    marks.fill_color = {};
  } else if (op == "G" || op == "RG" || op == "K") {
    marks.stroke_color = bytes;
    marks.stroke_space = {};
  } else if (op == "SC" || op == "SCN") {
    marks.stroke_color = bytes;
  } else if (op == "CS") {
    marks.stroke_space = bytes;
    marks.stroke_color = {};
  } else if (op == "Tf") {
    marks.font = bytes;
  } else if (op == "cm") {
    marks.ctm = bytes;
  } else if (op == "W" || op == "W*") {
    marks.clip = bytes;
  }
}

/// Carries out an operator of listed content, and tells the listener where it stood. An array is an operand, not
/// an operator: `first_operand` goes on past it.
bool ExecuteListedOperator(ContentRun& run, std::string_view token, size_t& first_operand) {
  const size_t start = first_operand != kNoOperand ? first_operand : OffsetOf(run, token);
  if (token == "[") {
    first_operand = start;
    return ExecuteOperator(run, token);
  }
  std::array<std::string_view, kListedOperands> operands;
  const std::span<const std::string_view> top = run.operands.Top(kListedOperands);
  const auto last = std::ranges::copy(top, operands.begin()).out;
  if (!ExecuteOperator(run, token)) return false;
  first_operand = kNoOperand;
  const OperatorBytes bytes{run.content, start, run.Offset()};
  MarkState(run.state, token, bytes);
  run.session.listener->Operator(run, {token, bytes, std::span(operands.begin(), last)});
  return true;
}

/// Listing is a separate instance, so that drawing pays nothing for it.
template <bool kListing>
void RunTokens(ContentRun& run) {
  const bool reports = static_cast<bool>(run.session.settings.progress_window);
  RunProgress progress(run.session.settings);
  bool after_malformed_number = false;
  [[maybe_unused]] size_t first_operand = kNoOperand;
  for (;;) {
    const std::string_view token = run.NextToken();
    if (reports) progress.Reach(run.window.Progress(run.lexer.Position()));
    if (!run.PayForReading() || token.empty()) return;
    if constexpr (kListing) {
      if (first_operand == kNoOperand) first_operand = OffsetOf(run, token);
    }
    if (IsMalformedNumber(token)) {
      run.operands.Drop(SIZE_MAX);
      after_malformed_number = true;
      continue;
    }
    if (MayBeOperator(token)) {
      if (std::exchange(after_malformed_number, false)) {
        const size_t needed = FewestOperands(token);
        for (size_t given = run.operands.Top(needed).size(); given < needed; ++given) run.operands.PushOperand("0");
      }
      if constexpr (kListing) {
        if (ExecuteListedOperator(run, token, first_operand)) {
          if (run.session.listing_ended) return;
          if (--run.session.budget < 0) return run.session.SpendAll(run.Offset());
          continue;
        }
        // An operator that is not carried out still ends the operands of the next one.
        if (IsAsciiLetter(static_cast<unsigned char>(token[0])) && !IsKeywordOperand(token)) {
          first_operand = kNoOperand;
        }
      } else if (ExecuteOperator(run, token)) {
        if (--run.session.budget < 0) return run.session.SpendAll(run.Offset());
        continue;
      }
    }
    run.operands.PushOperand(token);
  }
}

}  // namespace

std::string FailureText(std::string_view message, size_t position) {
  return "Rendering exception: " + std::string(message) + "\r\nToken position " + std::to_string(position + 1);
}

namespace {

/// A form's content, kept for the page when it is small, as nearly all are: many are drawn again and again.
ContentWindow LoadContent(RenderSession& session, const TPDFStream& stream) {
  if (const auto* known = session.cache.contents.Find(&stream)) return ContentWindow(*known);
  auto feed = std::make_unique<ContentFeed>(std::vector{&stream});
  std::string first = feed->ReadUpTo(kWholeContent);
  if (!feed->Ended()) return ContentWindow(std::move(feed), std::move(first));
  auto content = std::make_shared<const std::string>(std::move(first));
  return ContentWindow(session.cache.contents.Add(&stream, content, content->size()));
}

}  // namespace

ContentWindow OpenContent(std::vector<const TPDFStream*> streams) {
  auto feed = std::make_unique<ContentFeed>(std::move(streams));
  std::string first = feed->ReadUpTo(kWholeContent);
  return ContentWindow(std::move(feed), std::move(first));
}

ContentRun::ContentRun(RenderSession& session, ContentWindow content, const ContentSource& source,
                       TPDFGraphicsState initial)
    : session(session),
      canvas(session.canvas),
      source(source),
      window(std::move(content)),
      complete(window.IsComplete()),
      lexer(window.Bytes()),
      state(std::move(initial)),
      page_matrix(state.ctm),
      shared_(window.Reading().get()) {
  state.text.matrix = state.text.line_matrix = {};
}

std::string_view ContentRun::NextSharedToken() {
  // An operator that reads on by itself, as an inline image's does, moves the lexer: it cuts the rest from there.
  if (lexer.Position() != shared_end_) {
    shared_ = nullptr;
    return NextToken();
  }
  if (shared_next_ == shared_known_) {
    shared_known_ = shared_->WaitBeyond(shared_next_);
    if (shared_next_ == shared_known_) {
      if (!shared_->Finished()) {  // The reading was given up: the rest is cut here.
        shared_ = nullptr;
        return NextToken();
      }
      lexer.Seek(shared_end_ = shared_->EndPosition());
      return {};
    }
  }
  const TokenSpan token = shared_->At(shared_next_++);
  lexer.Seek(shared_end_ = size_t{token.start} + token.size);
  return window.Bytes().substr(token.start, token.size);
}

std::string_view ContentRun::NextTokenReadingOn() {
  if (window.Bytes().size() - lexer.Position() < kReadAhead) Slide(lexer.Position(), kWindowSize);
  for (;;) {
    const ContentLexer before = lexer;
    const std::string_view token = lexer.NextToken();
    const size_t size = window.Bytes().size();
    if (lexer.Position() + kTrailing <= size || window.IsComplete()) return token;
    if (token.empty()) {
      if (!PayForReading()) return {};
      // Blanks and comments up to the window's end, which go, but for a comment that may go on past it.
      const std::string_view passed = window.Bytes().substr(before.Position());
      const auto line_end = std::find_if(passed.rbegin(), passed.rend(), [](char c) { return c == '\r' || c == '\n'; });
      const size_t comment = passed.find('%', passed.rend() - line_end);
      Slide(size, kWindowSize);
      if (comment != std::string_view::npos && !PassCommentEnd()) return {};
      continue;
    }
    const size_t held = size - before.Position();
    if (held >= kLongestToken) return token;
    lexer = before;
    Slide(lexer.Position(), std::max(2 * held, kWindowSize));
  }
}

bool ContentRun::PassCommentEnd() {
  for (;;) {
    const std::string_view bytes = window.Bytes();
    const size_t end = bytes.find_first_of("\r\n");
    if (end != std::string_view::npos || window.IsComplete()) {
      lexer.Rebase(bytes, std::min(end, bytes.size()));
      return true;
    }
    if (!PayForReading()) return false;
    Slide(bytes.size(), kWindowSize);
  }
}

bool ContentRun::PayForReading() {
  const size_t offset = Offset();
  const bool paid = session.PayForReading(offset - std::min(paid_to_, offset));
  paid_to_ = offset;
  if (!paid) session.SpendAll(offset);
  return paid;
}

bool ContentRun::ReadsFurther(size_t end) {
  const size_t held = window.Bytes().size() - lexer.Position();
  if (window.IsComplete() || end + kTrailing <= window.Bytes().size() || held >= kLongestToken) return false;
  Slide(lexer.Position(), std::max(2 * held, kWindowSize));
  return true;
}

void ContentRun::Slide(size_t keep, size_t ahead) {
  // The operands still to be taken point into the window, or into the bytes kept at an earlier move.
  const std::string_view bytes = window.Bytes();
  const std::string_view kept(kept_operands_.data(), kept_operands_.size());
  size_t size = 0;
  for (const std::string_view token : operands.Tokens()) {
    if (IsWithin(token, bytes) || IsWithin(token, kept)) size += token.size();
  }
  std::vector<char> keeping;
  keeping.reserve(size);
  for (std::string_view& token : operands.Tokens()) {
    if (!IsWithin(token, bytes) && !IsWithin(token, kept)) continue;
    const size_t at = keeping.size();
    keeping.insert(keeping.end(), token.begin(), token.end());
    token = {keeping.data() + at, token.size()};
  }
  kept_operands_ = std::move(keeping);
  window.Slide(keep, ahead);
  complete = window.IsComplete();
  lexer.Rebase(window.Bytes(), 0);
}

TPDFObject* ContentRun::FindResource(std::string_view kind, std::string_view name) const {
  const auto* entries = source.resources ? source.resources->Find<TPDFDictionary>(kind) : nullptr;
  return entries ? entries->Find(name) : nullptr;
}

void ContentRun::SaveGraphicsState() {
  if (saved_states.size() == kDeepestSave) {
    ++unsaved_states;
    return;
  }
  saved_states.push_back(state);
  canvas.SaveState();
}

void ContentRun::RestoreGraphicsState() {
  if (unsaved_states > 0) {
    --unsaved_states;
  } else if (!saved_states.empty()) {
    // The text matrices belong to the text object, not to the graphics state: a "Q" inside "BT" leaves the pen
    // where the shows before it moved it.
    const Matrix text_matrix = state.text.matrix;
    const Matrix line_matrix = state.text.line_matrix;
    state = std::move(saved_states.back());
    state.text.matrix = text_matrix;
    state.text.line_matrix = line_matrix;
    saved_states.pop_back();
    canvas.RestoreState();
  }
}

void ContentRun::TakeUpAt(size_t offset) {
  lexer.Seek(offset);
  paid_to_ = offset;
}

namespace {

/// Runs content from where its run stands, and leaves the run's saved states restored.
bool Run(RenderSession& session, ContentRun& run, const ContentSource& source) {
  // The listing keeps the bytes of what it lists, so only content read whole is listed: a form too large for that is
  // drawn, and its use listed, but not its objects.
  ContentListener* listener = source.listed && run.window.IsWhole() ? session.listener : nullptr;
  bool completed = true;
  try {
    if (listener) {
      run.content = listener->EnterContent(source.form, run.window.Bytes(), run.state);
      RunTokens<true>(run);
    } else {
      RunTokens<false>(run);
    }
  } catch (const std::exception& failure) {
    session.error = FailureText(failure.what(), run.Offset());
    completed = false;
  }
  while (!run.saved_states.empty()) run.RestoreGraphicsState();
  if (run.content >= 0) listener->LeaveContent();
  return completed;
}

/// Carries out once more the operator that stands at `mark`, which only sets the state; false when it cannot be.
bool CarryOutAgain(ContentRun& run, const OperatorBytes& mark) {
  const std::string_view content = run.window.Bytes();
  if (mark.Empty()) return true;
  if (mark.content != 0 || mark.start > mark.end || mark.end > content.size()) return false;
  ContentLexer lexer(content.substr(0, mark.end), mark.start);
  run.operands.Drop(SIZE_MAX);
  for (std::string_view token = lexer.NextToken(); !token.empty(); token = lexer.NextToken()) {
    if (lexer.Position() == mark.end)
      return MayBeOperator(token) && ExecuteOperator(run, token) && run.operands.Top(1).empty();
    if (MayBeOperator(token) || IsMalformedNumber(token) || token == "[") return false;
    run.operands.PushOperand(token);
  }
  return false;
}

/// Gives the run the state that `at` describes, from its place on; false when what the state points at cannot be
/// found again as it was.
bool TakeUp(ContentRun& run, const ContentResumption& at) {
  const TPDFGraphicsState& values = at.state;
  const StateMarks& marks = values.marks;
  if (!run.window.IsComplete() || at.offset > run.window.Bytes().size()) return false;
  // The spaces before the colours that were chosen in them; the matrix and the clip are values of the state.
  for (const OperatorBytes* mark :
       {&marks.fill_space, &marks.fill_color, &marks.stroke_space, &marks.stroke_color, &marks.font}) {
    if (!CarryOutAgain(run, *mark)) return false;
  }
  TPDFGraphicsState& state = run.state;
  const auto same_color = [](const PaintState& found, const PaintState& was) {
    return found.color == was.color && found.paints_nothing == was.paints_nothing;
  };
  if (!same_color(state.fill, values.fill) || !same_color(state.stroke, values.stroke) ||
      (state.text.font != nullptr) != at.has_font)
    return false;
  const auto take_values = [](PaintState& side, const PaintState& was) {
    side.page_matrix = was.page_matrix;
    side.alpha = was.alpha;
  };
  take_values(state.fill, values.fill);
  take_values(state.stroke, values.stroke);
  TPDFFontCollectionData* font = state.text.font;
  state.ctm = values.ctm;
  state.line = values.line;
  state.blend_mode = values.blend_mode;
  state.soft_mask = values.soft_mask;
  state.text = values.text;
  state.text.font = font;
  state.marks = marks;
  run.current_point = at.current_point;
  run.figure_start = at.figure_start;
  run.TakeUpAt(at.offset);
  return true;
}

}  // namespace

bool InterpretContent(RenderSession& session, ContentWindow content, const ContentSource& source,
                      TPDFGraphicsState state) {
  TPDFPintura::Interruption interruption(session.canvas);
  if (source.passes_clip_on) interruption.PassOnPendingClip();
  const SavedCanvasState saved(session.canvas);
  ContentRun run(session, std::move(content), source, std::move(state));
  return Run(session, run, source);
}

bool InterpretListedPage(RenderSession& session, std::string_view content, const ContentSource& source,
                         TPDFGraphicsState state) {
  const TPDFPintura::Interruption interruption(session.canvas);
  const SavedCanvasState saved(session.canvas);
  std::optional<ContentRun> run;
  run.emplace(session, ContentWindow(content), source, state);
  if (const std::optional<ContentResumption> at = session.listener->Resumption()) {
    bool taken_up = false;
    try {
      taken_up = TakeUp(*run, *at) && session.listener->Resumed(*run);
    } catch (const std::exception&) {
      taken_up = false;  // What the state pointed at cannot be had: the content runs from its start.
    }
    if (taken_up) {
      session.budget = at->budget;
      session.unpaid_reading = at->unpaid_reading;
      session.content_bytes = at->content_bytes;
      session.listed_shows = at->listed_shows;
      session.listed_images = at->listed_images;
    } else {
      run.emplace(session, ContentWindow(content), source, std::move(state));
    }
  }
  return Run(session, *run, source);
}

void InterpretNestedContent(RenderSession& session, const void* identity, ContentWindow content,
                            const ContentSource& source, TPDFGraphicsState state) {
  const auto level = session.running.Enter(identity);
  if (session.budget < 0) return;  // The page has stopped.
  session.budget -= RenderSession::kNestedContentFee;
  if (level && session.budget >= 0) {
    InterpretContent(session, std::move(content), source, std::move(state));
  } else if (session.budget < 0) {
    session.SpendAll(0);
  } else {
    session.error = FailureText("Content calls itself or is nested too deeply", 0);
  }
}

void InterpretStream(RenderSession& session, const TPDFStream& stream, ContentSource inherited,
                     TPDFGraphicsState state) {
  if (const auto* own = stream.Dictionary()->Find<TPDFDictionary>("Resources")) inherited.resources = own;
  inherited.is_glyph = false;
  inherited.form = &stream;
  InterpretNestedContent(session, &stream, LoadContent(session, stream), inherited, std::move(state));
}

}  // namespace veldomark
