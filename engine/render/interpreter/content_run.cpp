#include "engine/render/interpreter/content_run.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/objects.h"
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

void RunTokens(ContentRun& run) {
  const bool reports = static_cast<bool>(run.session.settings.progress_window);
  RunProgress progress(run.session.settings, run.lexer.Content().size());
  bool after_malformed_number = false;
  for (;;) {
    const std::string_view token = run.lexer.NextToken();
    if (reports) progress.Reach(run.lexer.Position());
    if (token.empty()) return;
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
      if (ExecuteOperator(run, token)) continue;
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
  bool completed = true;
  try {
    RunTokens(run);
  } catch (const std::exception& failure) {
    session.error = FailureText(failure.what(), run.lexer.Position());
    completed = false;
  }
  while (!run.saved_states.empty()) run.RestoreGraphicsState();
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
  InterpretNestedContent(session, &stream, *LoadContent(session, stream), inherited, std::move(state));
}

}  // namespace veldomark
