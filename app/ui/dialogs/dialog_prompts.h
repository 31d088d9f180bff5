// The prompts and the desktop of commands, as the user meets them.
#pragma once

#include <functional>

#include "app/model/interaction.h"
#include "app/model/settings/settings.h"

class QWidget;

namespace veldomark::app {

class TProgressForm;

class DialogPrompts : public Prompts {
 public:
  DialogPrompts(QWidget& window, TProgressForm& progress) : window_(window), progress_(progress) {}
  /// Where a dialog that opens a common dialog finds whether to dim itself meanwhile.
  void SetDimming(std::function<const InterfaceSettings&()> settings) { dimming_ = std::move(settings); }

  void Tell(Severity severity, const QString& text) override;
  Answer Ask(Severity severity, const QString& text, Answers answers) override;
  std::optional<QString> AskPassword(const PromptHeader& header) override;
  std::optional<PasswordChange> AskPasswordChange(const PromptHeader& header) override;
  std::optional<QString> AskText(const PromptHeader& header, const QString& text) override;
  std::optional<PromptResult<int>> AskNumber(const PromptHeader& header, NumberRange range,
                                             const PromptOption& option) override;
  std::optional<PromptResult<int>> AskChoice(const PromptHeader& header, const QStringList& choices,
                                             const PromptOption& option) override;
  std::optional<PromptResult<QString>> AskFolder(const QString& caption, const QString& folder,
                                                 const PromptOption& option) override;
  QStringList AskFilesToOpen(const FileRequest& request) override;
  std::optional<QString> AskFileToSave(const FileRequest& request) override;

 private:
  /// The window that a prompt belongs to, once the progress window is out of its way.
  QWidget* Owner();
  /// Runs a common dialog over `owner`, dimmed meanwhile when it is a dialog of a tool.
  template <typename Run>
  auto Dimmed(QWidget* owner, Run run);

  QWidget& window_;
  TProgressForm& progress_;
  std::function<const InterfaceSettings&()> dimming_;
};

class SystemDesktop : public Desktop {
 public:
  bool OpenPath(const QString& path) override;
  void OpenAddress(const QString& url, std::function<void()> failed) override;
  void CopyText(const QString& text) override;
  void ShowFileProperties(const QString& path) override;
  void StartInstance(const QString& path) override;
};

/// A FileRequest's filter as Qt's file dialog takes it.
QStringList NameFilters(const QString& filter);

}  // namespace veldomark::app
