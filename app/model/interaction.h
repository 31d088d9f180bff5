// How a command reaches the user. The window supplies dialogs; tests supply scripts.
#pragma once

#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "app/model/icon.h"

namespace veldomark::app {

enum class Severity { kInformation, kConfirmation, kWarning, kError };
enum class Answer { kYes, kNo, kCancel, kYesToAll, kNoToAll };
/// `kYesNoDefaultNo` is asked where Yes lets another program loose on what a document holds: Return answers No.
enum class Answers { kYesNo, kYesNoCancel, kYesNoAllCancel, kYesNoDefaultNo };

/// What every prompt shows above its input.
struct PromptHeader {
  Icon icon;
  QString caption;
  QString message;  ///< Optional.
  QString label;
};

/// An optional check box under a prompt's input; an empty caption hides it.
struct PromptOption {
  QString caption;
  bool checked = false;
};

template <typename Value>
struct PromptResult {
  Value value;
  bool option_checked = false;
};

struct PasswordChange {
  QString old_password;
  QString new_password;
};

struct NumberRange {
  int minimum = 1;
  int maximum = 999;
  int value = 1;
};

struct FileRequest {
  QString title;
  QString filter;  ///< "Description|*.a;*.b", with further pairs after another "|". Patterns match either case.
  QString folder;
  QString file_name;  ///< Proposed when saving.
  bool multiple = false;
};

/// Modal questions. An empty result means that the user cancelled.
class Prompts {
 public:
  virtual ~Prompts() = default;

  virtual void Tell(Severity severity, const QString& text) = 0;
  virtual Answer Ask(Severity severity, const QString& text, Answers answers) = 0;
  virtual std::optional<QString> AskPassword(const PromptHeader& header) = 0;
  virtual std::optional<PasswordChange> AskPasswordChange(const PromptHeader& header) = 0;
  virtual std::optional<QString> AskText(const PromptHeader& header, const QString& text) = 0;
  virtual std::optional<PromptResult<int>> AskNumber(const PromptHeader& header, NumberRange range,
                                                     const PromptOption& option) = 0;
  /// Gives the index of the choice.
  virtual std::optional<PromptResult<int>> AskChoice(const PromptHeader& header, const QStringList& choices,
                                                     const PromptOption& option) = 0;
  virtual std::optional<PromptResult<QString>> AskFolder(const QString& caption, const QString& folder,
                                                         const PromptOption& option) = 0;
  virtual QStringList AskFilesToOpen(const FileRequest& request) = 0;
  /// Has already asked before giving the name of an existing file.
  virtual std::optional<QString> AskFileToSave(const FileRequest& request) = 0;

  bool Confirm(const QString& text, Severity severity = Severity::kConfirmation) {
    return Ask(severity, text, Answers::kYesNo) == Answer::kYes;
  }
  /// As `Confirm`, with No as the answer that Return gives.
  bool ConfirmDefaultNo(const QString& text) {
    return Ask(Severity::kWarning, text, Answers::kYesNoDefaultNo) == Answer::kYes;
  }
};

struct ProgressSetup {
  Icon icon;
  QString title;
  QString text;
  bool can_cancel = false;
};

/// The progress window: the only place where events are handled in the middle of a command. Use ProgressScope.
class Progress {
 public:
  virtual ~Progress() = default;

  virtual void Execute(const ProgressSetup& setup) = 0;
  virtual void UpdateMsg(const QString& text) = 0;
  virtual void UpdatePos(int percent) = 0;
  virtual bool Cancelled() const = 0;
  virtual void Close() = 0;
};

/// Shows the progress window for the life of the object.
class ProgressScope {
 public:
  ProgressScope(Progress& progress, const ProgressSetup& setup) : progress_(progress) { progress_.Execute(setup); }
  ~ProgressScope() { progress_.Close(); }
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;

  void Say(const QString& text) { progress_.UpdateMsg(text); }
  bool Cancelled() const { return progress_.Cancelled(); }

  /// Moves the bar, and tells whether the work is to go on.
  bool Advance(qint64 done, qint64 total) {
    progress_.UpdatePos(total > 0 ? static_cast<int>((done * 100 + total / 2) / total) : 100);
    return !Cancelled();
  }

 private:
  Progress& progress_;
};

/// Other programs.
class Desktop {
 public:
  virtual ~Desktop() = default;

  /// Shows a file or a folder with its associated program; false when no program could take it.
  virtual bool OpenPath(const QString& path) = 0;
  /// Hands an address to the program that takes it. `failed` runs, at once or once the opener has given up, when
  /// none could.
  virtual void OpenAddress(const QString& url, std::function<void()> failed) = 0;
  /// Puts a text on the clipboard, for other programs too.
  virtual void CopyText(const QString& text) = 0;
  /// Asks the file manager for its dialog about a file.
  virtual void ShowFileProperties(const QString& path) = 0;
  /// Starts another instance of this program on a file.
  virtual void StartInstance(const QString& path) = 0;
};

}  // namespace veldomark::app
