/*
 * Connects the attachments to the main window: adds the icon, registers the dialog that answers
 * AttachmentsEditing, and puts two actions into the table. Both actions pass the work on to
 * functions that look up the active document again when they run.
 */
#include "app/tools/attachments/attachment_feature.h"

#include "app/model/workspace.h"
#include "app/tools/attachments/attach_form.h"
#include "app/tools/attachments/attachment_manager.h"
#include "app/ui/action_table.h"
#include "app/ui/icon_table.h"

namespace veldomark::app {
namespace {

constexpr IconRow kIcons[] = {{"rename", "edit-rename"}};

}  // namespace

void RegisterAttachments(const WindowParts& parts) {
  constexpr RibbonGroupId kGroup{RibbonTab::kProtect, 40, Msg("Fichiers joints")};
  AddIcons(kIcons);
  Workspace& workspace = parts.workspace;
  RegisterAttachForm(workspace, parts.window);
  const auto run = [&workspace] { DocAttachExecute(workspace); };
  // An open document is enough, whatever its rights: files can be listed and extracted without the
  // right to change, and the dialog disables the rest by itself.
  const auto enabled = [&workspace] { return workspace.documents.Active() != nullptr; };
  parts.actions.Add({.id = "DocAttach",
                     .caption = Msg("Fichiers joints"),
                     .hint = Msg("Gestion des fichiers joints"),
                     .icon = Icon("attachments"),
                     .places = {{kGroup}},
                     .enabled = enabled,
                     .run = run});
  parts.actions.Add({.id = "DocAttachOpen",
                     .caption = Msg("&Visualiser le fichier sélectionné (double-clique)"),
                     .enabled =
                         [&workspace] {
                           const TDocItem* document = workspace.documents.Active();
                           // Attachment indexes start at 1, so 0 means that none is chosen.
                           return document && document->ChosenAttachment() > 0;
                         },
                     .run = [&workspace] { DocAttachOpenExecute(workspace); }});
}

}  // namespace veldomark::app
