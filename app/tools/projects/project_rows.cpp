#include "app/tools/projects/project_rows.h"

#include "app/model/project/project_commands.h"
#include "app/tools/projects/project_pages.h"
#include "app/ui/action_table.h"
#include "app/ui/icon_table.h"

namespace veldomark::app {
namespace {

constexpr RibbonGroupId kFileGroup{RibbonTab::kFile, 20, Msg("Projet")};
constexpr RibbonGroupId kHomeGroup{RibbonTab::kHome, 25, Msg("Projet")};

constexpr IconRow kIcons[] = {
    {"project-open", "project-open"},
    {"project-save", "document-save-all"},
    {"project-close", "project-development-close", IconTint::kRed},
};

}  // namespace

void RegisterProjectCommands(const WindowParts& parts) {
  AddIcons(kIcons);
  ActionTable& actions = parts.actions;
  const auto commands = std::make_shared<TProjectCommands>(parts.workspace);
  const auto open = [commands] { commands->AskAndOpenProject(); };
  actions.Add({.id = "ProOpen",
               .caption = Msg("Ouvrir"),
               .hint = Msg("Ouvrir un projet"),
               .icon = Icon("project-open"),
               .shortcuts = "Ctrl+F10",
               .places = {{kFileGroup}, {kHomeGroup}},
               .run = open});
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
  RegisterProjectPages(parts, commands);
}

}  // namespace veldomark::app
