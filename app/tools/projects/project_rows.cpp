/*
 * Declares the project commands and shows them in the ribbon and in the file menu. One
 * TProjectCommands object is created here and shared by the callbacks, so the ribbon buttons and
 * the menu pages act on the same state. The actions open, save, protect and close a project, and
 * the last three have a matching page in the file menu. The pages that open projects are
 * registered last, with the same object.
 */
#include "app/tools/projects/project_rows.h"

#include "app/model/project/project_commands.h"
#include "app/tools/projects/project_pages.h"
#include "app/ui/action_table.h"
#include "app/ui/backstage/backstage_page.h"
#include "app/ui/backstage/menu_file_form.h"
#include "app/ui/icon_table.h"

namespace veldomark::app {
namespace {

// The same four actions appear in both groups; the home tab shows three of them with small
// buttons.
constexpr RibbonGroupId kFileGroup{RibbonTab::kFile, 20, Msg("Projet")};
constexpr RibbonGroupId kHomeGroup{RibbonTab::kHome, 25, Msg("Projet")};

// The first name in a row is the one the actions ask for, the second the picture it stands for.
// Saving, for instance, asks for "project-save" and gets "document-save-all".
constexpr IconRow kIcons[] = {
    {"project-open", "project-open"},
    {"project-save", "document-save-all"},
    {"project-close", "project-development-close", IconTint::kRed},
};

/// The file menu's page of the current project in a section, after its pages of documents.
void AddProjectPage(const WindowParts& parts, FileMenuSection section, Msg title, Msg description, Msg button,
                    std::function<void()> run, std::function<bool()> enabled) {
  auto* page = new BackstagePage(title, description);
  page->Body().addStretch(1);
  // The test is copied into the button here and moved into the menu entry below. The order
  // matters: after the move it would be empty. Button and entry thus answer to the same condition.
  page->AddButton(button, std::move(run), enabled);
  parts.file_menu.Add({.section = section,
                       .order = 30,
                       .caption = Msg("Projet courant"),
                       .divider_before = true,
                       .widget = page,
                       .enabled = std::move(enabled)});
}

}  // namespace

void RegisterProjectCommands(const WindowParts& parts) {
  AddIcons(kIcons);
  ActionTable& actions = parts.actions;
  // Held by a shared pointer because the callbacks outlive this function; the object goes away
  // with the last of them.
  const auto commands = std::make_shared<TProjectCommands>(parts.workspace);
  // Called without a path, unlike the recent projects page, which passes the file it was given.
  const auto open = [commands] { commands->AskAndOpenProject(); };
  actions.Add({.id = "ProOpen",
               .caption = Msg("Ouvrir"),
               .hint = Msg("Ouvrir un projet"),
               .icon = Icon("project-open"),
               .shortcuts = "Ctrl+F10",
               .places = {{kFileGroup}, {kHomeGroup}},
               .run = open});
  // Runs the same callback as the action above under another id. It names no ribbon places and no
  // shortcut, so Ctrl+F10 stays with "ProOpen".
  actions.Add({.id = "HomeProOpen", .caption = Msg("Ouvrir un projet"), .icon = Icon("project-open"), .run = open});
  actions.Add({.id = "ProSave",
               .caption = Msg("Sauver le projet"),
               .icon = Icon("project-save"),
               .places = {{kFileGroup}, {kHomeGroup, ButtonStyle::kSmall}},
               .enabled = [commands] { return commands->CanSave(); },
               .run = [commands] { commands->SaveProject(); }});
  actions.Add({.id = "ProLock",
               .caption = Msg("Protéger le projet"),
               .icon = Icon("locked"),
               .places = {{kFileGroup}, {kHomeGroup, ButtonStyle::kSmall}},
               .enabled = [commands] { return commands->CanLockOrClose(); },
               .run = [commands] { commands->LockProject(); }});
  actions.Add({.id = "ProClose",
               .caption = Msg("Fermer le projet"),
               .icon = Icon("project-close"),
               .places = {{kFileGroup}, {kHomeGroup, ButtonStyle::kSmall}},
               .enabled = [commands] { return commands->CanLockOrClose(); },
               .run = [commands] { commands->CloseProject(); }});

  // These repeat the tests of the actions above, so a page and its ribbon button are enabled under
  // the same conditions.
  const auto can_save = [commands] { return commands->CanSave(); };
  const auto can_lock_or_close = [commands] { return commands->CanLockOrClose(); };
  AddProjectPage(
      parts, FileMenuSection::kProtect, Msg("Protéger le projet"),
      Msg("Protection de l'ouverture du projet par mot de passe"), Msg("&Protéger"),
      [commands] { commands->LockProject(); }, can_lock_or_close);
  AddProjectPage(
      parts, FileMenuSection::kSave, Msg("Enregistrer le projet"),
      Msg("Compression et intégration des documents PDF dans un conteneur \"Projet\""), Msg("&Sauver"),
      [commands] { commands->SaveProject(); }, can_save);
  AddProjectPage(
      parts, FileMenuSection::kClose, Msg("Fermer le projet"),
      Msg("Fermeture du projet courant (tous les documents ouverts)"), Msg("&Fermer"),
      [commands] { commands->CloseProject(); }, can_lock_or_close);
  // Passing the object on, instead of letting the pages create their own, keeps a single set of
  // project commands for the window.
  RegisterProjectPages(parts, commands);
}

}  // namespace veldomark::app
