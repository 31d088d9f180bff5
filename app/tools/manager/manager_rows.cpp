// The rows of the page manager's own tab: selecting cards and laying out the grid.
#include <QMenu>

#include "app/model/selection/page_queries.h"
#include "app/model/settings/settings_store.h"
#include "app/model/workspace.h"
#include "app/tools/manager/page_cards.h"
#include "app/tools/manager/page_manager.h"
#include "app/ui/action_table.h"
#include "app/ui/ribbon/ribbon.h"
#include "app/ui/ribbon/ribbon_button.h"
#include "app/ui/widgets/number_edit.h"
#include "app/ui/widgets/parts.h"

namespace veldomark::app {
namespace {

constexpr RibbonGroupId kSelectGroup{RibbonTab::kManager, 10, Msg("Sélection")};
constexpr RibbonGroupId kLayoutGroup{RibbonTab::kManager, 20, Msg("Affichage")};
// Upper limit for the columns and for the rows alike.
constexpr int kMostCards = 9999;
constexpr int kDefaultRows = 2;
constexpr int kDefaultColumns = 5;

}  // namespace

// The buttons and number fields below change the grid through here. The clamp lets them pass a raw
// value: a typed 0 becomes 1, and a card count above kMostCards is cut. The settings are written
// before the refresh is scheduled, because the number fields and the enabled tests read them when
// it runs.
void PageManager::ChangeGrid(int columns, int rows) {
  columns = std::clamp(columns, 1, kMostCards);
  rows = std::clamp(rows, 1, kMostCards);
  parts_.workspace.settings.Change([&](Settings& settings) {
    settings.viewer.cards_cols = columns;
    settings.viewer.cards_rows = rows;
  });
  cards_->SetGrid(columns, rows);
  parts_.actions.ScheduleRefresh();
}

// Registers the selection actions first and then the menu that gathers them. The actions outlive
// this method, so their functions hold copies of the helper lambdas below.
void PageManager::RegisterSelection() {
  // Counts no cards unless the manager is showing and its cards belong to the active document. The
  // enabled tests that use it are therefore false while the grid still shows another document.
  const auto cards = [this] {
    return manager_mode_ && Active() && cards_->Document() == Active() ? cards_->CardCount() : 0;
  };
  // Pages are added to the selection, not put in its place: the even pages followed by the odd
  // ones select the whole document. An empty result is reported only when the caller gives a text
  // for it.
  const auto select = [this](TIntegerList pages, const QString& none) {
    if (pages.empty() && !none.isEmpty()) {
      parts_.workspace.prompts.Tell(Severity::kWarning, none);
      return;
    }
    cards_->SelectPages(pages, true);
  };
  // This helper captures by reference, so it may be used only while the method runs and must not
  // be stored in an action.
  const auto add = [&](std::string_view id, Msg caption, Icon icon, std::function<bool()> enabled,
                       std::function<void()> run, const char* shortcut = "") {
    parts_.actions.Add(
        {.id = id, .caption = caption, .icon = icon, .shortcuts = shortcut, .enabled = enabled, .run = run});
  };
  // Of five cards, a first page of 2 gives 2 and 4, and a first page of 1 gives 1, 3 and 5.
  const auto every = [this](int first) {
    TIntegerList pages;
    for (int page = first; page <= cards_->CardCount(); page += 2) pages.push_back(page);
    return pages;
  };
  // Returns the function that an action runs. The pages are searched when the action is triggered,
  // not when it is registered, so the search sees the document that is active then.
  const auto found = [this, select](PageKind kind, Msg none) {
    return [this, select, kind, none] {
      if (TDocItem* document = Active()) select(FindPages(*document, kind), none.Text());
    };
  };
  const auto any = [cards] { return cards() > 0; };
  // Disabled once the whole document is selected, when there is nothing left to add.
  add(
      "ManagerSelectAll", Msg("&Sélectionner tout"), Icon("select-all"),
      [this, cards] { return cards() > 0 && std::ssize(cards_->SelectedPages()) < cards(); },
      [this, select] { select(PageSelection::All().Pages(cards_->CardCount()), {}); }, "Ctrl+A");
  // The first even page is 2, so a single card is not enough.
  add(
      "ManagerSelectEven", Msg("Sélectionner les pages &paires"), Icon("select-all"), [cards] { return cards() >= 2; },
      [=] { select(every(2), {}); });
  add("ManagerSelectOdd", Msg("Sélectionner les pages &impaires"), Icon("select-all"), any,
      [=] { select(every(1), {}); });
  add("ManagerSelectPortrait", Msg("Sélectionner les pages en &portrait"), Icon("page"), any,
      found(PageKind::kPortrait, Msg("Aucune page en portrait détectée !")));
  add("ManagerSelectLandscape", Msg("Sélectionner les pages en &paysage"), Icon("page"), any,
      found(PageKind::kLandscape, Msg("Aucune page en paysage détectée !")));
  add("ManagerSelectFormFields", Msg("Sélectionner les pages contenant des &formulaires"), Icon("form-fields"), any,
      found(PageKind::kFormFields, Msg("Aucun formulaire détecté !")));
  add("ManagerSelectAnnotations", Msg("Sélectionner les pages contenant des &annotations"), Icon("annotations"), any,
      found(PageKind::kAnnotations, Msg("Aucune annotation détectée !")));
  add("ManagerSelectBlank", Msg("Sélectionner les pages &vides"), Icon("document"), any,
      found(PageKind::kBlank, Msg("Aucune page vide détectée !")));
  add("ManagerSelectReverse", Msg("Inverser"), Icon("select-invert"), any, [this] { cards_->InvertSelection(); });
  add(
      "ManagerSelectNone", Msg("Désélectionner"), Icon("select-none"),
      [this, cards] { return cards() > 0 && !cards_->SelectedPages().empty(); },
      [this] {
        // Deselecting also empties the page clipboard. The marks are updated last, when both are
        // already empty.
        cards_->clearSelection();
        parts_.workspace.page_clipboard.Clear();
        cards_->UpdateMarks();
      });
  // The menu names its entries by id, so an id changed above must be changed here as well.
  parts_.actions.Add({.id = "ManagerSelect",
                      .caption = Msg("Sélectionner"),
                      .icon = Icon("select-all"),
                      .places = {{kSelectGroup}},
                      .menu = {"ManagerSelectAll", "ManagerSelectEven", "ManagerSelectOdd", "ManagerSelectPortrait",
                               "ManagerSelectLandscape", "ManagerSelectFormFields", "ManagerSelectAnnotations",
                               "ManagerSelectBlank", "ManagerSelectSearch"},
                      .enabled = any});
  // These two stay outside the menu, as small buttons beside it.
  parts_.ribbon.Place("ManagerSelectReverse", {kSelectGroup, ButtonStyle::kSmall});
  parts_.ribbon.Place("ManagerSelectNone", {kSelectGroup, ButtonStyle::kSmall});
}

// Registers the actions for the grid, then builds the rows of buttons and number fields. That
// order matters, since GridRow looks its actions up by id.
void PageManager::RegisterLayout() {
  // Reads the settings at each call, so that a test or a step starts from the present grid and not
  // from the one at registration.
  const auto grid = [this] { return parts_.workspace.settings->viewer; };
  const auto add = [&](std::string_view id, Msg caption, Icon icon, std::function<bool()> enabled,
                       std::function<void()> run) {
    // The active document is checked here for the actions added this way; their own tests need
    // only look at the grid.
    parts_.actions.Add({.id = id,
                        .caption = caption,
                        .icon = icon,
                        .enabled = [this, enabled] { return Active() && enabled(); },
                        .run = run});
  };
  // Each of these four steps changes one count by one and passes the other on unchanged. The tests
  // stop them at the limits that ChangeGrid would clamp to.
  add(
      "ManagerColAdd", Msg("Ajouter une &colonne"), Icon("column-add"), [=] { return grid().cards_cols < kMostCards; },
      [=, this] { ChangeGrid(grid().cards_cols + 1, grid().cards_rows); });
  add(
      "ManagerColRemove", Msg("Retirer une co&lonne"), Icon("column-remove"), [=] { return grid().cards_cols > 1; },
      [=, this] { ChangeGrid(grid().cards_cols - 1, grid().cards_rows); });
  add(
      "ManagerRowAdd", Msg("Ajouter une &ligne"), Icon("row-add"), [=] { return grid().cards_rows < kMostCards; },
      [=, this] { ChangeGrid(grid().cards_cols, grid().cards_rows + 1); });
  add(
      "ManagerRowRemove", Msg("Retirer une lig&ne"), Icon("row-remove"), [=] { return grid().cards_rows > 1; },
      [=, this] { ChangeGrid(grid().cards_cols, grid().cards_rows - 1); });
  // One column with a row for each card. When so many rows leave no height for a picture,
  // PageCards::Relayout keeps the present row height. A document without cards still gets one row.
  add(
      "ManagerVertical", Msg("Affichage &vertical"), Icon("vertical"), [=] { return grid().cards_cols > 1; },
      [this] { ChangeGrid(1, std::max(cards_->CardCount(), 1)); });
  // The counterpart: one row with a column for each card, offered while there is more than one
  // row.
  add(
      "ManagerHorizontal", Msg("Affichage &horizontal"), Icon("horizontal"), [=] { return grid().cards_rows > 1; },
      [this] { ChangeGrid(std::max(cards_->CardCount(), 1), 1); });
  // Registered without the helper above, so it is not tied to an active document. It asks first
  // because ChangeGrid overwrites the stored counts.
  parts_.actions.Add({.id = "ManagerResetLayout",
                      .caption = Msg("Initialiser la mise en page"),
                      .icon = Icon("reset"),
                      .places = {{kLayoutGroup, ButtonStyle::kCorner}},
                      .run = [this] {
                        if (parts_.workspace.prompts.Confirm(Tr("Désirez-vous remplacer les paramètres actuels") +
                                                             '\r' +
                                                             Tr("de mise en page par les paramètres par défaut ?"))) {
                          ChangeGrid(kDefaultColumns, kDefaultRows);
                        }
                      }});

  parts_.ribbon.AddWidget(kLayoutGroup, GridRow(true, true));
  parts_.ribbon.AddWidget(kLayoutGroup, GridRow(false, true));
  // The short rows for the status area start hidden.
  status_ = MakeRow({GridRow(true, false), GridRow(false, false)}, 8);
  status_->setVisible(false);
}

// Builds the number field for the columns or the rows with its buttons. The same count has a field
// in the ribbon and another in the status row; both follow the settings, not each other.
QWidget* PageManager::GridRow(bool columns, bool with_counts) {
  auto* edit = new NumberEdit(4);
  SetHint(edit, columns ? Msg("Nombre de colonnes à afficher (Validez avec la touche \"Entrée\")")
                        : Msg("Nombre de lignes à afficher (Validez avec la touche \"Entrée\")"));
  // Passing the field as context ends the connection with the field. The refresh also replaces a
  // typed number that ChangeGrid has clamped.
  connect(&parts_.actions, &ActionTable::Refreshed, edit, [this, edit, columns] {
    const ViewerSettings& viewer = parts_.workspace.settings->viewer;
    edit->setEnabled(Active());
    edit->SetValue(columns ? viewer.cards_cols : viewer.cards_rows);
  });
  connect(edit, &NumberEdit::Entered, this, [this, columns](int value) {
    const ViewerSettings& viewer = parts_.workspace.settings->viewer;
    // Only the field's own count changes; the other one is taken from the settings as they are
    // now.
    ChangeGrid(columns ? value : viewer.cards_cols, columns ? viewer.cards_rows : value);
  });
  // A widget has one place, so each row gets a button of its own for the shared action.
  const auto button = [this](std::string_view id) {
    return new RibbonButton(parts_.actions.Find(id), ButtonStyle::kIconOnly);
  };
  if (!with_counts) return MakeRow({button(columns ? "ManagerVertical" : "ManagerHorizontal"), edit}, 0);
  return MakeRow(
      {button(columns ? "ManagerColRemove" : "ManagerRowRemove"), edit,
       button(columns ? "ManagerColAdd" : "ManagerRowAdd"), button(columns ? "ManagerHorizontal" : "ManagerVertical")},
      0);
}

}  // namespace veldomark::app
