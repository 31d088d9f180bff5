#include "app/model/commands/open_address.h"

#include "app/model/translation.h"
#include "app/model/workspace.h"

namespace veldomark::app {

void OpenAddress(Workspace& workspace, const QString& address) {
  workspace.desktop.OpenAddress(address, [&workspace, address] {
    const QString text = Tr("Aucun programme n'a pu ouvrir l'adresse \"%s\".", address) + "\r" +
                         Tr("Désirez-vous copier l'adresse dans le presse-papiers ?");
    if (workspace.prompts.Ask(Severity::kWarning, text, Answers::kYesNo) == Answer::kYes) {
      workspace.desktop.CopyText(address);
    }
  });
}

}  // namespace veldomark::app
