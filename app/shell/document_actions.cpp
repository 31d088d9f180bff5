/*
 * Registers the rows for creating, converting, opening, saving and closing documents, for
 * switching owner access and for quitting. A row joins its texts to small functions that run later
 * and look at the workspace then, so no state is kept here. Those functions hold references into
 * the workspace, which must therefore outlive the rows.
 */
#include "app/shell/document_actions.h"

#include <QMenu>

#include "app/model/commands/close.h"
#include "app/model/commands/convert.h"
#include "app/model/commands/create.h"
#include "app/model/commands/open.h"
#include "app/model/commands/owner_access.h"
#include "app/model/commands/save.h"
#include "app/ui/action_table.h"

namespace veldomark::app {
namespace {

constexpr RibbonGroupId kCreateGroup{RibbonTab::kHome, 10, Msg("Nouveau document")};
constexpr RibbonGroupId kDocumentsGroup{RibbonTab::kHome, 20, Msg("Documents")};
constexpr RibbonGroupId kAccessGroup{RibbonTab::kProtect, 20, Msg("Sécurités")};

// Reads the list anew on each call, so that the menu follows what is stored. Each entry gets the
// next letter as its access key, and ampersands in the path are doubled so that the menu shows
// them: a first path of /R&D/a.pdf becomes "&A - /R&&D/a.pdf".
void FillRecentMenu(QMenu& menu, Workspace& workspace) {
  workspace.recent_documents.LoadFromIni();
  for (char letter = 'A'; const QString& path : workspace.recent_documents.Items()) {
    // The entry keeps its own copy of the path, because the loop's reference is gone by the time
    // it is chosen.
    menu.addAction(Format("&%s - %s", QString(QChar(letter++)), QString(path).replace("&", "&&")),
                   [&workspace, path] { OpenRecentDocument(workspace, path); });
  }
  if (menu.isEmpty()) menu.addAction(Tr("(Vide)"))->setEnabled(false);
}

void RegisterCreating(ActionTable& actions, Workspace& workspace) {
  // Both sides must be above zero: a stored size of 595 by 0 disables both rows for blank
  // documents, while converting files stays possible.
  const auto has_size = [&] {
    return workspace.settings->create.page_width > 0 && workspace.settings->create.page_height > 0;
  };
  // Makes the function for one kind of document. pdfa is copied because it belongs to this call;
  // the settings are read when the function runs, so a page size changed later counts.
  const auto create = [&](bool pdfa) {
    return
        [&workspace, pdfa] { CreateDocument(workspace, NewDocument::FromSettings(workspace.settings->create, pdfa)); };
  };
  actions.Add({.id = "DocCreateBlank",
               .caption = Msg("Vierge"),
               .hint = Msg("Créer un document vierge"),
               .icon = Icon("new"),
               .shortcuts = "Ctrl+N",
               .places = {{kCreateGroup}},
               .enabled = has_size,
               .run = create(false)});
  actions.Add({.id = "DocCreateBlankA",
               .caption = Msg("Vierge PDF/A"),
               .hint = Msg("Créer un document vierge pour l'archivage"),
               .icon = Icon("new-archive"),
               .places = {{kCreateGroup}},
               .enabled = has_size,
               .run = create(true)});
  actions.Add({.id = "DocCreateFromFiles",
               .caption = Msg("Depuis Fichiers"),
               .hint = Msg("Convertir des fichiers au format PDF"),
               .icon = Icon("convert"),
               .places = {{kCreateGroup}},
               .run = [&] { ConvertChosenFilesToPDF(workspace); }});
}

void RegisterOpeningAndSaving(ActionTable& actions, Workspace& workspace) {
  TDocsList& documents = workspace.documents;
  const auto has_document = [&] { return documents.Active() != nullptr; };
  actions.Add({.id = "DocOpen",
               .caption = Msg("Ouvrir"),
               .hint = Msg("Ouvrir des documents PDF"),
               .icon = Icon("open"),
               .shortcuts = "Ctrl+O",
               .places = {{kDocumentsGroup}},
               .quick_access = 1,
               .fill_menu = [&](QMenu& menu) { FillRecentMenu(menu, workspace); },
               .run = [&] { OpenDocuments(workspace, {}); }});
  // Active() can be null, so it is tested before Modified() is asked.
  actions.Add({.id = "DocSaveFile",
               .caption = Msg("Sauver"),
               .icon = Icon("save"),
               .shortcuts = "Ctrl+S",
               .places = {{kDocumentsGroup}},
               .quick_access = 2,
               .enabled = [&] { return documents.Active() && documents.Active()->Modified(); },
               .run = [&] { SaveDocuments(workspace, documents.ActiveIds()); }});
  actions.Add({.id = "DocSaveFileAs",
               .caption = Msg("Sauver sous"),
               .icon = Icon("save-as"),
               .shortcuts = "Ctrl+Shift+S",
               .places = {{kDocumentsGroup, ButtonStyle::kSmall}},
               .enabled = has_document,
               .run = [&] { SaveDocumentsAs(workspace, documents.ActiveIds()); }});
  actions.Add({.id = "DocSaveFileToPath",
               .caption = Msg("Sauver dans"),
               .icon = Icon("save-to-folder"),
               .places = {{kDocumentsGroup, ButtonStyle::kSmall}},
               .run = [&] { SaveDocumentsToFolder(workspace, documents.ActiveIds()); }});
  actions.Add({.id = "DocClose",
               .caption = Msg("Fermer"),
               .icon = Icon("close-document"),
               .shortcuts = "Ctrl+W",
               .places = {{kDocumentsGroup, ButtonStyle::kSmall}},
               .enabled = has_document,
               .run = [&] { CloseDocuments(workspace, documents.ActiveIds()); }});
}

void RegisterOwnerAccess(ActionTable& actions, Workspace& workspace) {
  TDocsList& documents = workspace.documents;
  // False also when no document is active, so false alone does not mean that owner rights are
  // held. That is why checked tests Active() as well: without it, a window with no document would
  // show owner access as open.
  const auto restricted = [&] { return documents.Active() && !documents.Active()->HasOwnerRights(); };
  // run dereferences the active document without a test and relies on enabled, which is false when
  // there is none.
  actions.Add({
      .id = "DocOwnerLog",
      .caption = Msg("Accès propriétaire"),
      .icon = Icon("owner-password"),
      .places = {{kAccessGroup}},
      .enabled = [&] { return documents.Active() && CanSwitchOwnerAccess(*documents.Active()); },
      .checked = [&documents, restricted] { return documents.Active() && !restricted(); },
      .decorate =
          [restricted](QAction& action) {
            // A disabled row shows just its name. Otherwise the text tells what a click would do:
            // open access while the document is restricted, close it while owner rights are held.
            action.setToolTip(!action.isEnabled() ? action.text()
                              : restricted() ? Tr("Accéder aux fonctionnalités verrouillées et au paramétrage des "
                                                  "autorisations \"utilisateurs\"")
                                             : Tr("Fermer l'accès aux fonctionnalités verrouillées et au paramétrage "
                                                  "des autorisations \"utilisateurs\""));
          },
      .run = [&] { SetDocLockState(workspace, *documents.Active()); },
  });
}

}  // namespace

void RegisterDocumentActions(const WindowParts& parts) {
  RegisterCreating(parts.actions, parts.workspace);
  RegisterOpeningAndSaving(parts.actions, parts.workspace);
  RegisterOwnerAccess(parts.actions, parts.workspace);
  parts.actions.Add(
      {.id = "AppQuit", .caption = Msg("Quitter"), .icon = Icon("quit"), .shortcuts = "Ctrl+Q", .run = [parts] {
         // Closing the window, rather than quitting the application, sends it a close event, which
         // can still be refused. parts is copied because the action outlives this call.
         parts.window.close();
       }});
}

}  // namespace veldomark::app
