#include "app/tools/annotations/annot_rows.h"

#include "app/tools/annotations/annot_commands.h"
#include "app/tools/fields/field_commands.h"
#include "app/tools/manager/page_manager.h"
#include "app/ui/action_table.h"

namespace veldomark::app {
namespace {

constexpr RibbonGroupId kAnnotGroup{RibbonTab::kAnnotations, 80, Msg("Outils")};
constexpr RibbonGroupId kFieldGroup{RibbonTab::kFormFields, 80, Msg("Outils")};

/// A rule over the active document, when the manager has pages for the command.
std::function<bool()> WhenAllowed(PageManager& manager, bool (*allows)(const TDocItem&)) {
  return [&manager, allows] {
    const TDocItem* document = manager.Active();
    return document && allows(*document) && !manager.Targets().empty();
  };
}

/// A command over the active document and the manager's targets.
template <typename Command>
std::function<void()> OnTargets(PageManager& manager, Command command) {
  return [&manager, command] {
    if (TDocItem* document = manager.Active()) command(*document, manager.Targets());
  };
}

}  // namespace

void RegisterAnnotCommands(const WindowParts& parts, PageManager& manager) {
  Workspace& workspace = parts.workspace;
  parts.actions.Add({.id = "AnnotCheckRibbon",
                     .caption = Msg("Analyser"),
                     .icon = Icon("annotations"),
                     .places = {{kAnnotGroup}},
                     .enabled = WhenAllowed(manager, &TAnnotCommands::CanCheckOrFlatten),
                     .run = OnTargets(manager, [&workspace](TDocItem& document, const TIntegerList& pages) {
                       TAnnotCommands(workspace).CheckAnnots(document, pages);
                     })});
  parts.actions.Add({.id = "AnnotExtract",
                     .caption = Msg("Extraire"),
                     .icon = Icon("annotations"),
                     .places = {{kAnnotGroup}},
                     .enabled = WhenAllowed(manager, &TAnnotCommands::CanExtract),
                     .run = OnTargets(manager, [&workspace](TDocItem& document, const TIntegerList& pages) {
                       TAnnotCommands(workspace).ExtractAnnots({{document.Id(), pages}});
                     })});
  parts.actions.Add({.id = "AnnotFlatten",
                     .caption = Msg("Aplanir"),
                     .icon = Icon("flatten"),
                     .places = {{kAnnotGroup}},
                     .enabled = WhenAllowed(manager, &TAnnotCommands::CanCheckOrFlatten),
                     .run = OnTargets(manager, [&workspace](TDocItem& document, const TIntegerList& pages) {
                       TAnnotCommands(workspace).FlattenAnnots(document, pages);
                     })});
}

void RegisterFieldCommands(const WindowParts& parts, PageManager& manager) {
  Workspace& workspace = parts.workspace;
  parts.actions.Add({.id = "FieldDefaultValues",
                     .caption = Msg("Initialiser"),
                     .hint = Msg("Initialiser les valeurs des formulaires"),
                     .icon = Icon("reset"),
                     .places = {{kFieldGroup}},
                     .enabled = WhenAllowed(manager, &TFieldCommands::CanResetOrExtract),
                     .run = OnTargets(manager, [&workspace](TDocItem& document, const TIntegerList& pages) {
                       TFieldCommands(workspace).FieldDefaultValues(document, pages);
                     })});
  parts.actions.Add({.id = "FieldExtract",
                     .caption = Msg("Extraire"),
                     .hint = Msg("Extraire les valeurs des formulaires"),
                     .icon = Icon("form-fields"),
                     .places = {{kFieldGroup}},
                     .enabled = WhenAllowed(manager, &TFieldCommands::CanResetOrExtract),
                     .run = OnTargets(manager, [&workspace](TDocItem& document, const TIntegerList& pages) {
                       TFieldCommands(workspace).ExtractFields({{document.Id(), pages}});
                     })});
  parts.actions.Add({.id = "FieldFlatten",
                     .caption = Msg("Aplanir"),
                     .hint = Msg("Aplanir les formulaires (suppression de l'interactivité)"),
                     .icon = Icon("flatten"),
                     .places = {{kFieldGroup}},
                     .enabled = WhenAllowed(manager, &TFieldCommands::CanFlatten),
                     .run = OnTargets(manager, [&workspace](TDocItem& document, const TIntegerList& pages) {
                       TFieldCommands(workspace).FieldFlatten(document, pages);
                     })});
  struct Mode {
    std::string_view id;
    Msg caption, hint;
    TabOrder order;
  };
  const Mode modes[] = {
      {"FieldTabOrderStructure", Msg("Mode \"Structure\""), Msg("Définition manuelle de l'ordre de tabulation"),
       TabOrder::kStructure},
      {"FieldTabOrderRow", Msg("Mode \"Rangée\""), Msg("Tabulation de gauche à droite puis de haut en bas"),
       TabOrder::kRow},
      {"FieldTabOrderColumn", Msg("Mode \"Colonne\""), Msg("Tabulation de haut en bas puis de gauche à droite"),
       TabOrder::kColumn},
      {"FieldTabOrderNone", Msg("Aucun mode"), Msg("Aucun ordre de tabulation défini"), TabOrder::kNone},
  };
  ActionIds menu;
  for (const Mode& mode : modes) {
    menu.push_back(mode.id);
    parts.actions.Add(
        {.id = mode.id,
         .caption = mode.caption,
         .hint = mode.hint,
         .icon = Icon("tab-order"),
         .enabled = WhenAllowed(manager, &TFieldCommands::CanSetTabOrder),
         .run = OnTargets(manager, [&workspace, order = mode.order](TDocItem& document, const TIntegerList& pages) {
           TFieldCommands(workspace).SetTabOrder(document, pages, order);
         })});
  }
  parts.actions.Add({.id = "FieldTabOrder",
                     .caption = Msg("Tabulation"),
                     .hint = Msg("Définir l'ordre de tabulation des formulaires et des annotations"),
                     .icon = Icon("tab-order"),
                     .places = {{kFieldGroup}},
                     .menu = menu,
                     .repeats = menu.front(),
                     .enabled = WhenAllowed(manager, &TFieldCommands::CanSetTabOrder)});
}

}  // namespace veldomark::app
