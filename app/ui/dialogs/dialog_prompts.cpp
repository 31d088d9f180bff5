/*
 * Shows the program's modal prompts and passes requests on to the desktop. Each prompt of
 * DialogPrompts gets its parent from Owner, runs until the user closes it and then returns the
 * entry; a dismissed one gives an empty result, or No or Cancel for a question. The folder and
 * file dialogs also run through Dimmed, which can lay a veil over the owner meanwhile.
 * SystemDesktop hands paths, addresses and text to outside programs or the clipboard and does not
 * wait for those programs to finish.
 */
#include "app/ui/dialogs/dialog_prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>

#include "app/model/product.h"
#include "app/model/translation.h"
#include "app/ui/dialogs/folder_dialog.h"
#include "app/ui/dialogs/progress_form.h"
#include "app/ui/dialogs/prompt_dialog.h"
#include "app/ui/widgets/common_dialog_veil.h"

namespace veldomark::app {
namespace {

/// In the order of Severity.
constexpr Icon kSeverityIcons[] = {Icon("information"), Icon("question"), Icon("warning"), Icon("error")};

PromptHeader MessageHeader(Severity severity, const QString& text) {
  // The severity is used as an index without a check, so a value added to Severity needs an icon
  // in the table as well.
  return {.icon = kSeverityIcons[static_cast<int>(severity)], .caption = kProductName, .message = text};
}

QStringList RunFileDialog(QWidget* owner, const FileRequest& request, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(owner, request.title, request.folder);
  dialog.resize(820, 520);
  dialog.setAcceptMode(mode);
  // Saving accepts a name that does not exist yet and ignores request.multiple; opening insists on
  // files that exist.
  dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                     : request.multiple              ? QFileDialog::ExistingFiles
                                                     : QFileDialog::ExistingFile);
  // NameFilters writes the patterns in both cases, which would make a long and repetitive list to
  // show.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setNameFilters(NameFilters(request.filter));
  if (!request.file_name.isEmpty()) dialog.selectFile(request.file_name);
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

}  // namespace

// Turns pairs of caption and patterns, parted by '|', into Qt's filters. "Images|*.png;*.jpg"
// becomes "Images (*.png *.jpg *.PNG *.JPG)"; both cases are listed because file names may be
// case-sensitive. A last field without a partner is dropped.
QStringList NameFilters(const QString& filter) {
  const QStringList fields = filter.split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
    const QString patterns = QString(fields[i + 1]).replace(';', ' ');
    filters += fields[i] + " (" + patterns.toLower() + ' ' + patterns.toUpper() + ')';
  }
  return filters;
}

// The progress form steps aside before the modal widget is looked up, so the choice reflects the
// state after that. Taking the active modal widget as parent stacks a prompt over the dialog that
// caused it, instead of over the main window behind it.
QWidget* DialogPrompts::Owner() {
  progress_.StepAside();
  QWidget* modal = QApplication::activeModalWidget();
  return modal ? modal : &window_;
}

void DialogPrompts::Tell(Severity severity, const QString& text) {
  PromptDialog dialog(Owner(), MessageHeader(severity, text));
  dialog.AddResultButton(Tr("&OK"), QDialog::Accepted);
  dialog.exec();
}

Answer DialogPrompts::Ask(Severity severity, const QString& text, Answers answers) {
  PromptDialog dialog(Owner(), MessageHeader(severity, text));
  // The result 0 is that of Escape.
  const auto offer = [&](const QString& caption, Answer answer) {
    // Answers are shifted up by one to keep 0 free: an answer of value 2 closes the dialog with 3
    // and is turned back into 2 below.
    return dialog.AddResultButton(caption, static_cast<int>(answer) + 1);
  };
  const bool yes_no = answers == Answers::kYesNo || answers == Answers::kYesNoDefaultNo;
  QPushButton* yes = offer(Tr("&Oui"), Answer::kYes);
  if (answers == Answers::kYesNoAllCancel) offer(Tr("Oui pour &tout"), Answer::kYesToAll);
  QPushButton* no = offer(Tr("&Non"), Answer::kNo);
  if (answers == Answers::kYesNoAllCancel) offer(Tr("Non &pour tout"), Answer::kNoToAll);
  if (!yes_no) offer(Tr("&Annuler"), Answer::kCancel);
  // Enter must then choose No, so the default mark and the focus are both taken to that button.
  if (answers == Answers::kYesNoDefaultNo) {
    yes->setDefault(false);
    no->setDefault(true);
    no->setFocus();
  }
  if (const int result = dialog.exec(); result > 0) return static_cast<Answer>(result - 1);
  // Escape counts as the mildest answer on offer: No when there is no Cancel button, Cancel
  // otherwise.
  return yes_no ? Answer::kNo : Answer::kCancel;
}

std::optional<QString> DialogPrompts::AskPassword(const PromptHeader& header) {
  PromptDialog dialog(Owner(), header);
  QLineEdit* edit = MakePasswordEdit();
  dialog.AddField(header.label, edit);
  dialog.AddOkCancel();
  // The edit is read while the dialog still exists. The empty optional means that the prompt was
  // not accepted, which callers must tell apart from a text of no characters.
  return dialog.Ask() ? std::optional(edit->text()) : std::nullopt;
}

std::optional<PasswordChange> DialogPrompts::AskPasswordChange(const PromptHeader& header) {
  PromptDialog dialog(Owner(), header);
  QLineEdit *old_edit = MakePasswordEdit(), *new_edit = MakePasswordEdit();
  dialog.AddField(Tr("An&cien mot de passe :"), old_edit);
  dialog.AddField(Tr("Nou&veau mot de passe :"), new_edit);
  dialog.AddOkCancel();
  // The two passwords are returned as typed; nothing here compares or checks them.
  return dialog.Ask() ? std::optional(PasswordChange{old_edit->text(), new_edit->text()}) : std::nullopt;
}

std::optional<QString> DialogPrompts::AskText(const PromptHeader& header, const QString& text) {
  PromptDialog dialog(Owner(), header);
  auto* edit = new QLineEdit(text);
  // With the proposed text selected, typing replaces it at once.
  edit->selectAll();
  dialog.AddField(header.label, edit);
  dialog.AddOkCancel();
  return dialog.Ask() ? std::optional(edit->text()) : std::nullopt;
}

std::optional<PromptResult<int>> DialogPrompts::AskNumber(const PromptHeader& header, NumberRange range,
                                                          const PromptOption& option) {
  PromptDialog dialog(Owner(), header);
  auto* spin = new QSpinBox;
  // The range has to come before the value, because setValue clamps to the range in force. A spin
  // box starts with 0 to 99, so a value of 500 set first would end up as 99.
  spin->setRange(range.minimum, range.maximum);
  spin->setValue(range.value);
  spin->selectAll();
  dialog.AddField(header.label, spin);
  const QCheckBox* box = dialog.AddOption(option);
  dialog.AddOkCancel();
  return dialog.Ask() ? std::optional(PromptResult<int>{spin->value(), box->isChecked()}) : std::nullopt;
}

std::optional<PromptResult<int>> DialogPrompts::AskChoice(const PromptHeader& header, const QStringList& choices,
                                                          const PromptOption& option) {
  PromptDialog dialog(Owner(), header);
  auto* combo = new QComboBox;
  combo->addItems(choices);
  dialog.AddField(header.label, combo);
  const QCheckBox* box = dialog.AddOption(option);
  dialog.AddOkCancel();
  // The result is the position in choices, not the text, and is -1 when choices is empty.
  return dialog.Ask() ? std::optional(PromptResult<int>{combo->currentIndex(), box->isChecked()}) : std::nullopt;
}

// Runs a dialog while a veil covers its owner, if dimming_ is set. The veil is a local object, so
// it goes only after run has returned, whatever the user chose. The return type is deduced from
// run, so this definition has to stand ahead of its callers.
template <typename Run>
auto DialogPrompts::Dimmed(QWidget* owner, Run run) {
  const std::optional<CommonDialogVeil> veil =
      dimming_ ? std::optional<CommonDialogVeil>(std::in_place, owner, dimming_()) : std::nullopt;
  return run(owner);
}

std::optional<PromptResult<QString>> DialogPrompts::AskFolder(const QString& caption, const QString& folder,
                                                              const PromptOption& option) {
  return Dimmed(Owner(), [&](QWidget* owner) { return ExecuteFolderDialog(owner, caption, folder, option); });
}

QStringList DialogPrompts::AskFilesToOpen(const FileRequest& request) {
  return Dimmed(Owner(), [&](QWidget* owner) { return RunFileDialog(owner, request, QFileDialog::AcceptOpen); });
}

std::optional<QString> DialogPrompts::AskFileToSave(const FileRequest& request) {
  const QStringList files =
      Dimmed(Owner(), [&](QWidget* owner) { return RunFileDialog(owner, request, QFileDialog::AcceptSave); });
  return files.isEmpty() ? std::nullopt : std::optional(files.first());
}

// fromLocalFile takes the text as a plain path, so characters such as '#' or '?' in a file name do
// not split the address.
bool SystemDesktop::OpenPath(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

// Opens an address and calls failed if that does not work. The call may come before this method
// returns, for an unusable address, or later from the event loop, once the opener has ended. The
// callback must therefore stay usable after the caller has moved on.
void SystemDesktop::OpenAddress(const QString& url, std::function<void()> failed) {
  // Always a whole address, so that it can never pass for one of the opener's options.
  const QUrl address = QUrl::fromUserInput(url);
  if (!address.isValid() || address.isEmpty()) return failed();
  const QString opener = QStandardPaths::findExecutable("xdg-open");
  if (opener.isEmpty()) {
    if (!QDesktopServices::openUrl(address)) failed();
    return;
  }
  // The opener tells by its exit code whether a program took the address; the system's own way of asking it does
  // not. Without a parent, the process outlives the window, and so does a browser that it waits for.
  auto* process = new QProcess;
  process->setProgram(opener);
  process->setArguments({address.toString(QUrl::FullyEncoded)});
  // Nothing here reads the output, and QProcess would otherwise gather it in memory for as long as
  // the opener runs.
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  // The process is deleted through deleteLater because this handler runs inside one of its own
  // signals.
  QObject::connect(process, &QProcess::finished, process, [process, failed](int code, QProcess::ExitStatus status) {
    if (status != QProcess::NormalExit || code != 0) failed();
    process->deleteLater();
  });
  QObject::connect(process, &QProcess::errorOccurred, process, [process, failed](QProcess::ProcessError error) {
    // A process that never started emits no finished signal, so this handler has to report and
    // clean up itself. A crash does lead to finished, and handling it here too would report it
    // twice.
    if (error != QProcess::FailedToStart) return;
    failed();
    process->deleteLater();
  });
  process->start();
}

void SystemDesktop::CopyText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

void SystemDesktop::ShowFileProperties(const QString& path) {
  // The commas are replaced after the encoding; done before, the new percent sign would itself be
  // encoded. A file "a,b.txt" is sent as "a%2Cb.txt".
  const QString url =
      QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded).replace(',', "%2C");  // Commas separate items.
  QProcess::startDetached(
      "dbus-send",
      {"--session", "--type=method_call", "--dest=org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
       "org.freedesktop.FileManager1.ShowItemProperties", "array:string:" + url, "string:"});
}

void SystemDesktop::StartInstance(const QString& path) {
  // The path is made absolute here, so that it does not depend on the new instance's working
  // directory. Being detached, that instance goes on when this one closes.
  QProcess::startDetached(QCoreApplication::applicationFilePath(), {QFileInfo(path).absoluteFilePath()});
}

}  // namespace veldomark::app
