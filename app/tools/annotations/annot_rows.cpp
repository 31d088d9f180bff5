/*
 * Fills the action table with the annotation and form-field commands, each as a rule for when it
 * is enabled and a function to run. Both are built at registration but look up the active
 * document, the targets and the editor's picks at each call, so they follow the user's selection.
 * WhenAllowed and OnTargets hold what most commands share; the rules are plain functions passed by
 * pointer. The work itself is done by a TAnnotCommands or TFieldCommands object made for the one
 * call. The page manager and the workspace must outlive the actions, which keep references to
 * them.
 */
#include "app/tools/annotations/annot_rows.h"

#include <numeric>

#include "app/editor/editor_picks.h"
#include "app/model/summaries/comments.h"
#include "app/model/summaries/form_fields.h"
#include "app/model/summaries/pages.h"
#include "app/tools/annotations/annot_commands.h"
#include "app/tools/fields/field_commands.h"
#include "app/tools/manager/page_manager.h"
#include "app/ui/action_table.h"

namespace veldomark::app {
namespace {

constexpr RibbonGroupId kAnnotGroup{RibbonTab::kAnnotations, 80, Msg("Outils")};
constexpr RibbonGroupId kFieldGroup{RibbonTab::kFormFields, 80, Msg("Outils")};

/// What the editor of the active view has chosen, outside the page manager; empty when the editor is off.
std::optional<EditorPicks> PicksOf(PageManager& manager) {
  return manager.ManagerMode() ? std::nullopt : ActiveEditorPicks(manager.Views());
}

/// Whether the command has annotations to act on: those chosen in the editor, else any on the selected cards' pages
/// or on the current page.
bool AnnotationsChosen(PageManager& manager, const TDocItem& document) {
  // When the editor gives picks, they decide alone: if they hold no annotation the answer is
  // false, even if the targeted pages have some. The pages count only when there are no picks.
  if (const auto picks = PicksOf(manager)) return picks->HasAnnotation();
  const AnnotatedPages& annotated = document.Summary<AnnotatedPages>();
  return std::ranges::any_of(manager.Targets(), [&](int page) { return annotated.Has(page); });
}

/// Whether a field lies on the selected cards' pages or on the current page.
bool FieldsOnPages(PageManager& manager, const TDocItem& document) {
  const FormFieldsSummary& fields = document.Summary<FormFieldsSummary>();
  return std::ranges::any_of(manager.Targets(), [&](int page) { return fields.HasFieldOn(page); });
}

/// The fields chosen in the editor, else those on the pages. The tab order has no editor's case: it acts on pages.
bool FieldsChosen(PageManager& manager, const TDocItem& document) {
  // The same precedence as for annotations: picks without a field disable the command, whatever
  // the pages hold.
  if (const auto picks = PicksOf(manager)) return picks->HasField();
  return FieldsOnPages(manager, document);
}

using Chosen = bool (*)(PageManager&, const TDocItem&);

/// A rule over the active document, when its rights allow the command and it has something to act on.
std::function<bool()> WhenAllowed(PageManager& manager, bool (*allows)(const TDocItem&), Chosen chosen) {
  // The order of the tests matters: the document is checked for null before it is dereferenced,
  // and the summaries behind the chosen rule are read only once the rights and the targets have
  // passed. The manager is captured by reference and the two function pointers by value, since
  // they are parameters that end with this call.
  return [&manager, allows, chosen] {
    const TDocItem* document = manager.Active();
    return document && allows(*document) && !manager.Targets().empty() && chosen(manager, *document);
  };
}

/// A command over the active document, the manager's targets and the editor's picks.
template <typename Command>
std::function<void()> OnTargets(PageManager& manager, Command command) {
  // The command is copied into the returned function, as the parameter is gone when the action
  // runs. The active document is looked up again at that moment, and nothing happens if there is
  // none.
  return [&manager, command] {
    if (TDocItem* document = manager.Active()) command(*document, manager.Targets(), PicksOf(manager));
  };
}

}  // namespace

void RegisterAnnotCommands(const WindowParts& parts, PageManager& manager) {
  // Named apart so that the functions below capture the workspace itself and do not depend on how
  // long parts lives.
  Workspace& workspace = parts.workspace;
  // Unlike the ribbon's command, this one takes the whole document and looks at neither targets
  // nor picks. That is why it has its own rule, which asks for at least one annotated page
  // anywhere in the document, and why it is given no place in the ribbon group.
  parts.actions.Add({.id = "AnnotCheckDashboard",
                     .caption = Msg("Analyser"),
                     .icon = Icon("annotations"),
                     .enabled =
                         [&manager] {
                           const TDocItem* document = manager.Active();
                           return document && TAnnotCommands::CanCheckOrFlatten(*document) &&
                                  !document->Summary<AnnotatedPages>().pages.empty();
                         },
                     .run =
                         [&workspace, &manager] {
                           if (TDocItem* document = manager.Active()) {
                             TIntegerList every(document->Summary<PageCountSummary>().count);
                             // Page numbers start at 1, so a document of three pages gives 1, 2,
                             // 3.
                             std::iota(every.begin(), every.end(), 1);
                             TAnnotCommands(workspace).CheckAnnots(*document, every);
                           }
                         }});
  // The picks can enable this command but do not narrow it: the last parameter is left unnamed and
  // every targeted page is checked whole, because CheckAnnots has no means to take single
  // annotations.
  parts.actions.Add({.id = "AnnotCheckRibbon",
                     .caption = Msg("Analyser"),
                     .icon = Icon("annotations"),
                     .places = {{kAnnotGroup}},
                     .enabled = WhenAllowed(manager, &TAnnotCommands::CanCheckOrFlatten, &AnnotationsChosen),
                     .run = OnTargets(manager, [&workspace](TDocItem& document, const TIntegerList& pages, auto&&) {
                       TAnnotCommands(workspace).CheckAnnots(document, pages);
                     })});
  parts.actions.Add({.id = "AnnotExtract",
                     .caption = Msg("Extraire"),
                     .icon = Icon("annotations"),
                     .places = {{kAnnotGroup}},
                     .enabled = WhenAllowed(manager, &TAnnotCommands::CanExtract, &AnnotationsChosen),
                     .run = OnTargets(manager, [&workspace](TDocItem& document, const TIntegerList& pages,
                                                            const std::optional<EditorPicks>& picks) {
                       // The target list holds the active document alone, since the picks come
                       // from the active view and name only a page and an index, not a document.
                       TAnnotCommands(workspace).ExtractAnnots({{document.Id(), pages}}, std::nullopt, picks);
                     })});
  parts.actions.Add({.id = "AnnotFlatten",
                     .caption = Msg("Aplanir"),
                     .icon = Icon("flatten"),
                     .places = {{kAnnotGroup}},
                     .enabled = WhenAllowed(manager, &TAnnotCommands::CanCheckOrFlatten, &AnnotationsChosen),
                     .run = OnTargets(manager, [&workspace](TDocItem& document, const TIntegerList& pages,
                                                            const std::optional<EditorPicks>& picks) {
                       TAnnotCommands(workspace).FlattenAnnots(document, pages, picks);
                     })});
  // Listed among the annotation commands, extracting a sound is not carried out: the command is never enabled.
  parts.actions.Add({.id = "AnnotExtractSound",
                     .caption = Msg("&Extraire le fichier son"),
                     .hint = Msg("Extraire le fichier son"),
                     .icon = Icon("annotations"),
                     .enabled = [] { return false; },
                     .run = [] {}});
}

// The first three commands act on the fields picked in the editor or, without picks, on those of
// the targeted pages. The tab order belongs to a page as a whole, so its commands use the rule
// FieldsOnPages and ignore the picks. The four modes are registered before the entry that gathers
// them, which needs the list of their ids.
void RegisterFieldCommands(const WindowParts& parts, PageManager& manager) {
  Workspace& workspace = parts.workspace;
  parts.actions.Add({.id = "FieldDefaultValues",
                     .caption = Msg("Initialiser"),
                     .hint = Msg("Initialiser les valeurs des formulaires"),
                     .icon = Icon("reset"),
                     .places = {{kFieldGroup}},
                     .enabled = WhenAllowed(manager, &TFieldCommands::CanResetOrExtract, &FieldsChosen),
                     .run = OnTargets(manager, [&workspace](TDocItem& document, const TIntegerList& pages,
                                                            const std::optional<EditorPicks>& picks) {
                       TFieldCommands(workspace).FieldDefaultValues(document, pages, picks);
                     })});
  parts.actions.Add({.id = "FieldExtract",
                     .caption = Msg("Extraire"),
                     .hint = Msg("Extraire les valeurs des formulaires"),
                     .icon = Icon("form-fields"),
                     .places = {{kFieldGroup}},
                     .enabled = WhenAllowed(manager, &TFieldCommands::CanResetOrExtract, &FieldsChosen),
                     .run = OnTargets(manager, [&workspace](TDocItem& document, const TIntegerList& pages,
                                                            const std::optional<EditorPicks>& picks) {
                       TFieldCommands(workspace).ExtractFields({{document.Id(), pages}}, std::nullopt, picks);
                     })});
  parts.actions.Add({.id = "FieldFlatten",
                     .caption = Msg("Aplanir"),
                     .hint = Msg("Aplanir les formulaires (suppression de l'interactivité)"),
                     .icon = Icon("flatten"),
                     .places = {{kFieldGroup}},
                     .enabled = WhenAllowed(manager, &TFieldCommands::CanFlatten, &FieldsChosen),
                     .run = OnTargets(manager, [&workspace](TDocItem& document, const TIntegerList& pages,
                                                            const std::optional<EditorPicks>& picks) {
                       TFieldCommands(workspace).FieldFlatten(document, pages, picks);
                     })});
  // One row of the table below. The ids are views on string literals, so they stay good after this
  // function has returned.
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
  // Collects the ids in the order of the table, which thus sets the order of the menu as well as
  // its first entry.
  ActionIds menu;
  for (const Mode& mode : modes) {
    menu.push_back(mode.id);
    // The order is captured by value: the table is local to this function, and a reference to the
    // row would dangle by the time the action runs.
    parts.actions.Add({.id = mode.id,
                       .caption = mode.caption,
                       .hint = mode.hint,
                       .icon = Icon("tab-order"),
                       .enabled = WhenAllowed(manager, &TFieldCommands::CanSetTabOrder, &FieldsOnPages),
                       .run = OnTargets(manager, [&workspace, order = mode.order](TDocItem& document,
                                                                                  const TIntegerList& pages, auto&&) {
                         TFieldCommands(workspace).SetTabOrder(document, pages, order);
                       })});
  }
  // This entry has no function of its own to run. It names the first mode, FieldTabOrderStructure,
  // as the one it repeats, so putting another row at the head of the table changes that too. The
  // list is copied and not moved into the menu, because the next initializer still reads its
  // front. Its rule is the same as that of the modes, so they are enabled and disabled together.
  parts.actions.Add({.id = "FieldTabOrder",
                     .caption = Msg("Tabulation"),
                     .hint = Msg("Définir l'ordre de tabulation des formulaires et des annotations"),
                     .icon = Icon("tab-order"),
                     .places = {{kFieldGroup}},
                     .menu = menu,
                     .repeats = menu.front(),
                     .enabled = WhenAllowed(manager, &TFieldCommands::CanSetTabOrder, &FieldsOnPages)});
}

}  // namespace veldomark::app
