// The rows of search: on the ribbon, in the status bar, in the drop-down of results and in the page manager.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTreeView>

#include "app/model/workspace.h"
#include "app/tools/manager/page_manager.h"
#include "app/tools/search/search_feature.h"
#include "app/tools/search/search_list.h"
#include "app/ui/action_table.h"
#include "app/ui/dialogs/option_forms.h"
#include "app/ui/icon_table.h"
#include "app/ui/ribbon/ribbon_button.h"
#include "app/ui/widgets/parts.h"
#include "app/viewer/document_views.h"

namespace veldomark::app {
namespace {

constexpr RibbonGroupId kSearchGroup{RibbonTab::kHome, 40, Msg("Recherche")};
constexpr int kBoxWidth = 180;

// The rows below ask for these icons by the first name of each pair, so a rename must be made in
// both places.
constexpr IconRow kIcons[] = {
    {"search", "edit-find"},          {"search-first", "go-top"},        {"search-next", "go-down-search"},
    {"search-prior", "go-up-search"}, {"search-list", "view-list-tree"},
};

}  // namespace

// Must run before the SearchList is built, because its constructor looks up these four ids and
// makes no button for one it does not find. The actions can exist before the list, since they
// capture this and read list_ only when they are used.
void SearchFeature::RegisterListTools() {
  AddIcons(kIcons);
  const auto any = [this] { return !model_.Results().Empty(); };
  ActionTable& actions = parts_.actions;
  actions.Add({.id = "SearchExpand",
               .caption = Msg("Etendre"),
               .hint = Msg("Etendre les occurences (Ctrl+Shift+'+')"),
               .icon = Icon("expand"),
               .enabled = any,
               .run = [this] { list_->Tree().expandAll(); }});
  actions.Add({.id = "SearchCollapse",
               .caption = Msg("Réduire"),
               .hint = Msg("Réduire les occurences (Ctrl+Shift+'-')"),
               .icon = Icon("collapse"),
               .enabled = any,
               .run = [this] { list_->Tree().collapseAll(); }});
  actions.Add({.id = "SearchDeselect",
               .caption = Msg("Désélectionner"),
               .hint = Msg("Déselectionner les occurences"),
               .icon = Icon("select-none"),
               .enabled = any,
               .run = [this] {
                 // Clears the current row along with the selection. SearchList ignores the invalid
                 // index this reports, and a later click on the same row counts as a change again.
                 // The results and their ticks stay.
                 list_->Tree().selectionModel()->clear();
                 // No view may be active, and then there is no highlight to clear.
                 if (PageView* view = views_.Active()) view->ClearHighlight();
               }});
  actions.Add({.id = "SearchClear",
               .caption = Msg("Supprimer"),
               .hint = Msg("Supprimer les occurences"),
               .icon = Icon("delete"),
               .enabled = any,
               .run = [this] { ClearResults(); }});
}

void SearchFeature::RegisterCommands() {
  ActionTable& actions = parts_.actions;
  // A reference, so the lambdas that capture it with [&documents] are bound to the workspace's own
  // list and outlive this method. The helpers below are locals and have to be captured by value.
  TDocsList& documents = parts_.workspace.documents;
  // Stepping to a neighbour is barred while the page manager has the window. SearchFirst and
  // SearchList do not use this test and stay enabled there.
  const auto browsing = [this, &documents] { return documents.Active() && !manager_.ManagerMode(); };
  const auto results = [this] { return model_.Results().First().has_value(); };
  actions.Add({.id = "SearchFocus",
               .caption = Msg("Rechercher"),
               .hint = Msg("Saisir le texte à rechercher dans la sélection"),
               .icon = Icon("search"),
               .shortcuts = "Ctrl+F",
               .places = {{kSearchGroup}},
               .enabled = [this] { return CanSearch(); },
               .run =
                   [this] {
                     box_->setFocus(Qt::ShortcutFocusReason);
                     // Selects the old text, so that typing replaces it.
                     box_->selectAll();
                   }});
  // Given no place on the ribbon: the status bar's button and the Enter key in the box lead here.
  // An empty box disables it, which is why each edit of the text asks for a refresh.
  actions.Add({.id = "SearchStart",
               .caption = Msg("Rechercher"),
               .hint = Msg("Rechercher le texte dans la sélection"),
               .icon = Icon("search"),
               .enabled = [this] { return CanSearch() && !box_->text().isEmpty(); },
               .run = [this] { SearchStart(); }});
  actions.Add({.id = "SearchFirst",
               .caption = Msg("Première"),
               .hint = Msg("Afficher la première occurence"),
               .icon = Icon("search-first"),
               .places = {{kSearchGroup, ButtonStyle::kSmall}},
               .enabled = [&documents, results] { return documents.Active() && results(); },
               .run = [this] { SearchFirst(); }});
  // Enabled only once an occurrence has been shown and another lies before it, so results alone
  // are not enough. The action tests current_ again and otherwise hands Go an empty position.
  actions.Add({.id = "SearchPrior",
               .caption = Msg("Précédent"),
               .hint = Msg("Afficher l'occurence précédente"),
               .icon = Icon("search-prior"),
               .places = {{kSearchGroup, ButtonStyle::kSmall}},
               .enabled = [this, browsing] { return browsing() && current_ && model_.Results().Prior(*current_); },
               .run = [this] { Go(current_ ? model_.Results().Prior(*current_) : std::nullopt); }});
  // Next gives nothing after the last occurrence, so the button goes grey there and does not wrap
  // round to the first.
  actions.Add({.id = "SearchNext",
               .caption = Msg("Suivant"),
               .hint = Msg("Afficher l'occurence suivante"),
               .icon = Icon("search-next"),
               .places = {{kSearchGroup, ButtonStyle::kSmall}},
               .enabled = [this, browsing] { return browsing() && current_ && model_.Results().Next(*current_); },
               .run = [this] { Go(current_ ? model_.Results().Next(*current_) : std::nullopt); }});
  // The list is anchored to the search box, so box_ must exist by the time this runs; DropDown
  // opens it upwards if the box sits too near the bottom of the screen.
  actions.Add({.id = "SearchList",
               .caption = Msg("Lister"),
               .hint = Msg("Lister les occurences"),
               .icon = Icon("search-list"),
               .places = {{kSearchGroup, ButtonStyle::kSmall}},
               .enabled = [&documents, results] { return documents.Active() && results(); },
               .run = [this] { list_->DropDown(*box_); }});
  // Has a menu and no action of its own to run, hence the instant popup its button gets in
  // MakeStatusControls.
  actions.Add({.id = "SearchOptions",
               .caption = Msg("Options"),
               .hint = Msg("Options de recherche"),
               .icon = Icon("settings"),
               .places = {{kSearchGroup, ButtonStyle::kSmall}},
               .fill_menu = [this](QMenu& menu) { FillSearchOptionsMenu(menu, parts_.workspace.settings); },
               .enabled = [&documents] { return documents.Active() != nullptr; }});
  // Needs an occurrence but no active document, unlike SearchFirst and SearchList.
  actions.Add({.id = "ManagerSelectSearch",
               .caption = Msg("Sélectionner les pages contenant le texte de la &recherche active"),
               .icon = Icon("search"),
               .enabled = results,
               .run = [this] { ManagerSelectSearch(); }});
}

// Call after RegisterCommands: the buttons are built straight from what Find returns for their
// ids, with no test for a missing row.
QWidget* SearchFeature::MakeStatusControls() {
  box_ = new QLineEdit;
  box_->setFixedWidth(kBoxWidth);
  box_->setClearButtonEnabled(true);
  SetHint(box_, Msg("Texte à rechercher (Validez avec la touche \"Entrée\")"));
  OnRetranslate(box_, [this] { box_->setPlaceholderText(Tr("Rechercher")); });
  // SearchStart is enabled by the text in the box, so its state has to be worked out again after
  // each edit.
  connect(box_, &QLineEdit::textChanged, &parts_.actions, &ActionTable::ScheduleRefresh);
  // Goes through the action table, so Enter and the button share one row.
  connect(box_, &QLineEdit::returnPressed, this, [this] { parts_.actions.Run("SearchStart"); });
  // The box follows the same test as the SearchFocus command. Having box_ as the context ends this
  // connection when the box is deleted.
  connect(&parts_.actions, &ActionTable::Refreshed, box_, [this] { box_->setEnabled(CanSearch()); });
  const auto button = [this](std::string_view id) {
    auto* button = new RibbonButton(parts_.actions.Find(id), ButtonStyle::kIconOnly);
    // A plain click must open the menu, because this row has nothing else to do.
    if (id == "SearchOptions") button->setPopupMode(QToolButton::InstantPopup);
    return button;
  };
  return MakeRow({box_, button("SearchStart"), button("SearchOptions"), button("SearchPrior"), button("SearchNext"),
                  button("SearchList")});
}

}  // namespace veldomark::app
