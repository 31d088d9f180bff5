/*
 * Hands addresses to the desktop, with a question first when the caller wants one. The scheme
 * decides the path: a script is refused, a web or mail address gets a plain confirmation, and
 * another scheme gets one that defaults to No. An agreed address goes to OpenAddress, whose
 * callback offers the clipboard.
 */
#include "app/model/commands/open_address.h"

#include <QUrl>

#include "app/model/translation.h"
#include "app/model/workspace.h"

namespace veldomark::app {
namespace {

/// The scheme as the opener will see it: the desktop is handed `QUrl::fromUserInput` of the address.
QString SchemeOf(const QString& address) { return QUrl::fromUserInput(address).scheme().toLower(); }

}  // namespace

void OpenAddress(Workspace& workspace, const QString& address) {
  // The address is captured by value because the callback may outlive the caller's string; the
  // workspace is held by reference and must still exist then.
  workspace.desktop.OpenAddress(address, [&workspace, address] {
    const QString text = Tr("Aucun programme n'a pu ouvrir l'adresse \"%s\".", address) + "\r" +
                         Tr("Désirez-vous copier l'adresse dans le presse-papiers ?");
    if (workspace.prompts.Ask(Severity::kWarning, text, Answers::kYesNo) == Answer::kYes) {
      workspace.desktop.CopyText(address);
    }
  });
}

bool IsWebOrMailAddress(const QString& address) {
  const QString scheme = SchemeOf(address);
  return scheme == "http" || scheme == "https" || scheme == "mailto";
}

void AskAndOpenAddress(Workspace& workspace, const QString& address, const QString& question) {
  // Tested before the question, so agreeing cannot open a script. SchemeOf lowers the case, so
  // "JavaScript:" is caught too.
  if (SchemeOf(address) == "javascript") {
    workspace.prompts.Tell(Severity::kWarning, Tr("L'adresse \"%s\" est un script : elle n'est pas ouverte.", address));
    return;
  }
  const bool agreed =
      IsWebOrMailAddress(address) ? workspace.prompts.Confirm(question) : workspace.prompts.ConfirmDefaultNo(question);
  if (agreed) OpenAddress(workspace, address);
}

}  // namespace veldomark::app
