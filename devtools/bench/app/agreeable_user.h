// A user of benchmarks, who is never asked anything that needs an answer.
#pragma once

#include "app/model/interaction.h"

namespace veldomark::app {

/// Says yes to everything, and never cancels.
class Agreeable : public Prompts, public Progress, public Desktop {
 public:
  void Tell(Severity, const QString&) override {}
  Answer Ask(Severity, const QString&, Answers) override { return Answer::kYes; }
  // An empty optional, not an empty string: the caller gets no password at all, and must cope with
  // that as with a prompt left unanswered.
  std::optional<QString> AskPassword(const PromptHeader&) override { return {}; }
  std::optional<PasswordChange> AskPasswordChange(const PromptHeader&) override { return {}; }
  // Hands the proposed text back unchanged.
  std::optional<QString> AskText(const PromptHeader&, const QString& text) override { return text; }
  std::optional<PromptResult<int>> AskNumber(const PromptHeader&, NumberRange range, const PromptOption&) override {
    // Accepts the number that the range proposes, without checking it against the range's limits.
    return PromptResult<int>{range.value};
  }
  std::optional<PromptResult<int>> AskChoice(const PromptHeader&, const QStringList&, const PromptOption&) override {
    // Picks index 0 whatever the list holds, so a caller must not offer an empty list.
    return PromptResult<int>{0};
  }
  std::optional<PromptResult<QString>> AskFolder(const QString&, const QString&, const PromptOption&) override {
    return {};
  }
  QStringList AskFilesToOpen(const FileRequest&) override { return {}; }
  std::optional<QString> AskFileToSave(const FileRequest&) override { return {}; }
  void Execute(const ProgressSetup&) override {}
  void UpdateMsg(const QString&) override {}
  void UpdatePos(int) override {}
  // Constant, so work that polls for cancelling runs to its end and is measured whole.
  bool Cancelled() const override { return false; }
  void Close() override {}
  // Reports success though nothing is opened.
  bool OpenPath(const QString&) override { return true; }
  // The callback is dropped without being called, so nothing may wait for it.
  void OpenAddress(const QString&, std::function<void()>) override {}
  void CopyText(const QString&) override {}
  void ShowFileProperties(const QString&) override {}
  void StartInstance(const QString&) override {}
};

}  // namespace veldomark::app
