/*
 * Adds the commands that move through a document: by page, through the view's history of earlier
 * views, and back to the view remembered from the last reading. Each one works on the active view
 * and takes its enabled state from that view's page, view index or stored entry, so the run
 * functions can count on a target that exists. The two commands that discard or replace what the
 * user sees ask for confirmation first.
 */
#include "app/ui/ribbon/ribbon.h"
#include "app/ui/widgets/parts.h"
#include "app/viewer/commands/commands.h"

namespace veldomark::app {
namespace {

constexpr RibbonGroupId kGroup{RibbonTab::kView, 10, Msg("Navigation")};

void RegisterPageCommands(const ViewerParts& parts) {
  // The target is a plain function pointer, which a lambda without captures converts to, so the
  // same function serves the test and the move.
  const auto add = [&](std::string_view id, Msg caption, Icon icon, int (*target)(const PageView&)) {
    parts.actions.Add({.id = id,
                       .caption = caption,
                       .icon = icon,
                       .enabled = parts.When([target](const PageView& view) {
                         // Clamping makes a target beyond the ends equal to the current page,
                         // which disables the command: on page 1 the previous page 0 becomes 1,
                         // and on page 10 of 10 the next page 11 becomes 10. std::clamp needs a
                         // page count of at least 1.
                         return std::clamp(target(view), 1, view.PageCount()) != view.Page();
                       }),
                       .run = parts.OnView([target](PageView& view) { view.SetPage(target(view)); })});
  };
  add("ViewerPageFirst", Msg("Première page"), Icon("page-first"), [](const PageView&) { return 1; });
  add("ViewerPagePrior", Msg("Page précédente"), Icon("page-prior"),
      [](const PageView& view) { return view.Page() - 1; });
  add("ViewerPageNext", Msg("Page suivante"), Icon("page-next"), [](const PageView& view) { return view.Page() + 1; });
  add("ViewerPageLast", Msg("Dernière page"), Icon("page-last"), [](const PageView& view) { return view.PageCount(); });
  parts.ribbon.AddWidget(
      kGroup, MakeRow({parts.Button("ViewerPageFirst"), parts.Button("ViewerPagePrior"), MakePageField(parts),
                       parts.Button("ViewerPageNext"), parts.Button("ViewerPageLast"), nullptr},
                      0));
}

void RegisterViewHistory(const ViewerParts& parts) {
  // Builds the run function for a move of one view either way. It does not check the index itself:
  // the enabled conditions below keep it in range, so with 3 views the prior command works at
  // indexes 1 and 2 and the next one at 0 and 1.
  const auto step = [&](int by) {
    return parts.OnView([by](PageView& view) { view.SelectView(view.Views().ViewIndex() + by); });
  };
  parts.actions.Add({.id = "ViewerViewPrior",
                     .caption = Msg("Vue précédente"),
                     .hint = Msg("Afficher la vue précédente (Alt+Left)"),
                     .icon = Icon("view-prior"),
                     .shortcuts = "Alt+Left",
                     .places = {{kGroup, ButtonStyle::kSmall}},
                     .enabled = parts.When([](const PageView& view) { return view.Views().ViewIndex() > 0; }),
                     .run = step(-1)});
  parts.actions.Add(
      {.id = "ViewerViewNext",
       .caption = Msg("Vue suivante"),
       .hint = Msg("Afficher la vue suivante (Alt+Right)"),
       .icon = Icon("view-next"),
       .shortcuts = "Alt+Right",
       .places = {{kGroup, ButtonStyle::kSmall}},
       .enabled = parts.When([](const PageView& view) { return view.Views().ViewIndex() < view.Views().Count() - 1; }),
       .run = step(1)});
  parts.actions.Add({.id = "ViewerResetViews",
                     .caption = Msg("Initialiser les vues"),
                     .icon = Icon("reset"),
                     .places = {{kGroup, ButtonStyle::kCorner}},
                     .enabled = parts.WhenViewing([](const PageView& view) { return view.Views().Count() > 1; }),
                     .run = parts.OnView([&prompts = parts.workspace.prompts](PageView& view) {
                       if (prompts.Confirm(Tr("Désirez-vous initialiser les vues mémorisées") + '\n' +
                                           Tr("et restaurer la vue initiale du document ?"))) {
                         view.ResetViews();
                       }
                     })});
}

void RegisterResumeReading(const ViewerParts& parts) {
  Workspace& workspace = parts.workspace;
  // Looks the document up by the md5 in its state, not by its file name. The lambda refers to the
  // workspace itself, so copies of it stay valid after this function returns.
  const auto remembered = [&](const PageView& view) { return workspace.views.Find(view.Document().State().md5); };
  parts.actions.Add(
      {.id = "ViewerResumeRead",
       .caption = Msg("Reprendre lecture"),
       .icon = Icon("resume"),
       .places = {{kGroup}},
       .enabled = parts.When([remembered](const PageView& view) { return remembered(view).has_value(); }),
       .run = parts.OnView([&workspace, remembered](PageView& view) {
         // The question comes before the view is changed, and a refusal leaves it alone.
         if (workspace.prompts.Confirm(Tr("Désirez-vous reprendre la lecture du document en") + '\n' +
                                       Tr("restaurant l'affichage mémorisé lors de sa dernière fermeture ?"))) {
           // Looks the entry up again rather than keeping the one found for the enabled state. The
           // dereference relies on that state, which requires an entry.
           view.AddView(*remembered(view));
         }
       })});
}

}  // namespace

QWidget* MakePageField(const ViewerParts& parts) {
  // Passes member functions where the layout fields pass free ones: the getter takes the view, and
  // the setter the view and a number.
  return parts.NumberField(Msg("Numéro de page"), &PageView::Page, &PageView::SetPage);
}

void RegisterNavigationCommands(const ViewerParts& parts) {
  RegisterPageCommands(parts);
  RegisterViewHistory(parts);
  RegisterResumeReading(parts);
}

}  // namespace veldomark::app
