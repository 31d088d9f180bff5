// Stands in for the user of a command: gives prepared answers, and keeps what was shown.
#pragma once

#include <deque>
#include <ostream>
#include <variant>

#include "app/model/interaction.h"

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace veldomark::test {

/// Closes a prompt without an answer.
struct Cancel {};

class ScriptedUser : public app::Prompts, public app::Progress, public app::Desktop {
 public:
  /// A text answers a password, text or file prompt.
  using Reply = std::variant<Cancel, app::Answer, QString, QStringList, app::PasswordChange, app::PromptResult<int>,
                             app::PromptResult<QString>>;

  /// The test fails when a prompt finds no reply of its kind, and when replies are left over.
  ~ScriptedUser() override;
  void Will(std::initializer_list<Reply> replies) { replies_.insert(replies_.end(), replies); }
  /// The messages, and the questions that have a text, since the last call.
  QStringList TakeShown() { return std::exchange(shown_, {}); }

  QStringList progress_texts;
  int cancel_at_percent = 101;
  QStringList opened_elsewhere;
  bool programs_open_files = true;  ///< Whether a program takes the files and addresses handed to the desktop.
  QStringList copied;

  void Tell(app::Severity, const QString& text) override { shown_ += text; }
  app::Answer Ask(app::Severity, const QString& text, app::Answers) override;
  std::optional<QString> AskPassword(const app::PromptHeader&) override;
  std::optional<app::PasswordChange> AskPasswordChange(const app::PromptHeader&) override;
  std::optional<QString> AskText(const app::PromptHeader&, const QString&) override;
  std::optional<app::PromptResult<int>> AskNumber(const app::PromptHeader&, app::NumberRange,
                                                  const app::PromptOption&) override;
  std::optional<app::PromptResult<int>> AskChoice(const app::PromptHeader&, const QStringList&,
                                                  const app::PromptOption&) override;
  std::optional<app::PromptResult<QString>> AskFolder(const QString&, const QString&,
                                                      const app::PromptOption&) override;
  QStringList AskFilesToOpen(const app::FileRequest&) override;
  std::optional<QString> AskFileToSave(const app::FileRequest&) override;

  void Execute(const app::ProgressSetup&) override { percent_ = 0; }
  void UpdateMsg(const QString& text) override { progress_texts += text; }
  void UpdatePos(int percent) override;
  bool Cancelled() const override { return percent_ >= cancel_at_percent; }
  void Close() override {}

  bool OpenPath(const QString& path) override {
    opened_elsewhere += path;
    return programs_open_files;
  }
  void OpenAddress(const QString& url, std::function<void()> failed) override {
    opened_elsewhere += url;
    if (!programs_open_files) failed();
  }
  void CopyText(const QString& text) override { copied += text; }
  void ShowFileProperties(const QString& path) override { opened_elsewhere += path; }
  void StartInstance(const QString& path) override { opened_elsewhere += path; }

 private:
  template <typename Value>
  std::optional<Value> Next();

  std::deque<Reply> replies_;
  QStringList shown_;
  int percent_ = 0;
};

}  // namespace veldomark::test
