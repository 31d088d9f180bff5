#include "engine/render/interpreter/content_run.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "engine/core/objects.h"
#include "engine/render/interpreter/content_listener.h"
#include "engine/render/interpreter/operators.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

constexpr size_t kDeepestSave = 1 << 14;
constexpr int kProgressBase = 2000;

/// Reports each new whole percentage of a content stream.
class RunProgress {
 public:
  RunProgress(const TGDIPlusSettings& settings, size_t length) : settings_(settings), length_(length) {}

  void Reach(size_t position) {
    const int percent = length_ == 0 ? 0 : static_cast<int>(position * 100 / length_);
    if (percent > reported_) settings_.SendProgress(kProgressBase + (reported_ = percent));
  }

 private:
  const TGDIPlusSettings& settings_;
  size_t length_;
  int reported_ = -1;
};

/// A token that starts as a number and goes on with letters ("1e2") is no number in PDF. Other readers take it for an
/// unknown operator, which discards the operands before it; the operator after it takes its missing last operands
/// as zeros, so that a shape with them draws nothing.
bool IsMalformedNumber(std::string_view token) {
  constexpr std::string_view kNumberStart = "+-.0123456789";
  return kNumberStart.find(token[0]) != std::string_view::npos &&
         std::ranges::any_of(token, [](char c) { return IsAsciiLetter(static_cast<unsigned char>(c)); });
}

constexpr size_t kNoOperand = SIZE_MAX;
constexpr size_t kListedOperands = 6;

size_t OffsetOf(const ContentRun& run, std::string_view token) {
  return static_cast<size_t>(token.data() - run.lexer.Content().data());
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
  const OperatorBytes bytes{run.content, start, run.lexer.Position()};
  MarkState(run.state, token, bytes);
  run.session.listener->Operator(run, {token, bytes, std::span(operands.begin(), last)});
  return true;
}

/// Listing is a separate instance, so that drawing pays nothing for it.
template <bool kListing>
void RunTokens(ContentRun& run) {
  const bool reports = static_cast<bool>(run.session.settings.progress_window);
  RunProgress progress(run.session.settings, run.lexer.Content().size());
  bool after_malformed_number = false;
  [[maybe_unused]] size_t first_operand = kNoOperand;
  for (;;) {
    const std::string_view token = run.lexer.NextToken();
    if (reports) progress.Reach(run.lexer.Position());
    if (token.empty()) return;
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
        if (ExecuteListedOperator(run, token, first_operand)) continue;
        // An operator that is not carried out still ends the operands of the next one.
        if (IsAsciiLetter(static_cast<unsigned char>(token[0])) && !IsKeywordOperand(token)) {
          first_operand = kNoOperand;
        }
      } else if (ExecuteOperator(run, token)) {
        continue;
      }
    }
    run.operands.PushOperand(token);
  }
}

std::string FailureText(std::string_view message, size_t position) {
  return "Rendering exception: " + std::string(message) + "\r\nToken position " + std::to_string(position + 1);
}

std::shared_ptr<const std::string> LoadContent(RenderSession& session, const TPDFStream& stream) {
  if (const auto* known = session.cache.contents.Find(&stream)) return *known;
  auto content = std::make_shared<const std::string>(stream.GetDecodedStream());
  return session.cache.contents.Add(&stream, content, content->size());
}

}  // namespace

ContentRun::ContentRun(RenderSession& session, std::string_view content, const ContentSource& source,
                       TPDFGraphicsState initial)
    : session(session),
      canvas(session.canvas),
      source(source),
      lexer(content),
      state(std::move(initial)),
      page_matrix(state.ctm) {
  state.text.matrix = state.text.line_matrix = {};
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
    state = std::move(saved_states.back());
    saved_states.pop_back();
    canvas.RestoreState();
  }
}

bool InterpretContent(RenderSession& session, std::string_view content, const ContentSource& source,
                      TPDFGraphicsState state) {
  TPDFPintura::Interruption interruption(session.canvas);
  if (source.passes_clip_on) interruption.PassOnPendingClip();
  const SavedCanvasState saved(session.canvas);
  ContentRun run(session, content, source, std::move(state));
  ContentListener* listener = source.listed ? session.listener : nullptr;
  bool completed = true;
  try {
    if (listener) {
      run.content = listener->EnterContent(source.form, content, run.state);
      RunTokens<true>(run);
    } else {
      RunTokens<false>(run);
    }
  } catch (const std::exception& failure) {
    session.error = FailureText(failure.what(), run.lexer.Position());
    completed = false;
  }
  while (!run.saved_states.empty()) run.RestoreGraphicsState();
  if (run.content >= 0) listener->LeaveContent();
  return completed;
}

void InterpretNestedContent(RenderSession& session, const void* identity, std::string_view content,
                            const ContentSource& source, TPDFGraphicsState state) {
  const auto level = session.running.Enter(identity);
  session.budget -= std::ssize(content) + RenderSession::kNestedContentFee;
  if (level && session.budget >= 0) {
    InterpretContent(session, content, source, std::move(state));
  } else {
    session.error = FailureText("Content calls itself or is nested too deeply", 0);
  }
}

void InterpretStream(RenderSession& session, const TPDFStream& stream, ContentSource inherited,
                     TPDFGraphicsState state) {
  if (const auto* own = stream.Dictionary()->Find<TPDFDictionary>("Resources")) inherited.resources = own;
  inherited.is_glyph = false;
  inherited.form = &stream;
  InterpretNestedContent(session, &stream, *LoadContent(session, stream), inherited, std::move(state));
}

}  // namespace veldomark
