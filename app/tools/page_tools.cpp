/*
 * Shows a document's pages as cards and registers the commands that copy, move, insert, rotate,
 * flatten, select and print them. The constructor ties the cards, the views and the document list
 * together, then runs the Register methods, whose page commands look up the active document and
 * its target pages when they run, not when they are registered. manager_mode_ decides whether the
 * targets are the selected cards or the current page; FollowMode settles it on the views' signal,
 * and SetManagerMode sets it early on the way in. Document changes reach the cards through a timer
 * and Rebuild. The grid's size lives in the settings: ChangeGrid writes it, and the number fields
 * read it back when the actions refresh.
 */
#include "app/tools/page_tools.h"

#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>

#include "app/model/settings/settings_store.h"
#include "app/model/workspace.h"
#include "app/tools/manager/page_cards.h"
#include "app/tools/pages/page_commands.h"
#include "app/tools/pages/page_printing.h"
#include "app/tools/pages/page_queries.h"
#include "app/ui/action_table.h"
#include "app/ui/dialogs/option_forms.h"
#include "app/ui/ribbon/ribbon.h"
#include "app/ui/ribbon/ribbon_button.h"
#include "app/ui/widgets/number_edit.h"
#include "app/ui/widgets/parts.h"
#include "app/viewer/commands/commands.h"
#include "app/viewer/document_views.h"

namespace veldomark::app {
namespace {

constexpr RibbonGroupId kClipboardGroup{RibbonTab::kOrganize, 10, Msg("Presse-Papiers")};
constexpr RibbonGroupId kMoveGroup{RibbonTab::kOrganize, 20, Msg("Déplacement")};
constexpr RibbonGroupId kStructureGroup{RibbonTab::kOrganize, 30, Msg("Structure")};
constexpr RibbonGroupId kTransformGroup{RibbonTab::kOrganize, 40, Msg("Transformation")};
constexpr RibbonGroupId kSelectGroup{RibbonTab::kManager, 10, Msg("Sélection")};
constexpr RibbonGroupId kLayoutGroup{RibbonTab::kManager, 20, Msg("Affichage")};
// Upper bound for the columns and for the rows alike: ChangeGrid clamps to it, and the commands
// that add a column or a row are disabled once it is reached.
constexpr int kMostCards = 9999;
// The two defaults are what ManagerResetLayout restores: 5 columns by 2 rows, so a grid of 10
// cards.
constexpr int kDefaultRows = 2;
constexpr int kDefaultColumns = 5;

}  // namespace

// cards_ is built from clipboard_, so the clipboard must be declared before it in the class and
// outlive it.
PageTools::PageTools(const WindowParts& parts, DocumentViews& views)
    : parts_(parts), views_(views), cards_(new PageCards(clipboard_)) {
  // Single shot with no delay: Rebuild runs when control is back in the event loop, after the
  // other receivers of the signal have done their work. Starting the timer again while it is
  // pending merges several changes into one rebuild.
  rebuild_timer_.setSingleShot(true);
  rebuild_timer_.setInterval(0);
  connect(&rebuild_timer_, &QTimer::timeout, this, &PageTools::Rebuild);

  // The cards know nothing of the workspace; these two callbacks let them ask whether a drop is
  // allowed and have it carried out.
  cards_->can_drop = [this] { return CanAssemble(); };
  // A drop lands in the active document and reports false when there is none.
  cards_->drop_pages = [this](const TIntegerList& pages, int page) {
    TDocItem* document = Active();
    return document && DropPages(parts_.workspace, clipboard_, *document, pages, page);
  };
  // The dashboard and the page number follow the current card.
  connect(cards_, &PageCards::SelectionStored, this, [this] {
    // A reference page of 0 means that there is no card to follow, so the document keeps its
    // current page.
    if (TDocItem* document = cards_->Document(); document && cards_->ReferencePage() > 0)
      document->SetCurrentPage(cards_->ReferencePage());
    parts_.actions.ScheduleRefresh();
  });
  // The mode is followed through this signal, so leaving the cards by way of another viewer mode
  // updates the flag, the tabs and the status controls just as SetManagerMode(false) does.
  connect(&views_, &DocumentViews::InsteadChanged, this, &PageTools::FollowMode);
  connect(cards_, &PageCards::ContextMenuRequested, this, &PageTools::ShowContextMenu);
  const ViewerSettings& viewer = parts_.workspace.settings->viewer;
  cards_->SetGrid(viewer.cards_cols, viewer.cards_rows);

  TDocsList& documents = parts_.workspace.documents;
  // Outside the page manager the cards may go on holding an earlier document; SetManagerMode
  // rebuilds them on entry, so nothing needs doing here until then.
  connect(&documents, &TDocsList::ActiveChanged, this, [this] {
    if (manager_mode_) ScheduleRebuild();
  });
  // A change matters only to the document on the cards. The others are read afresh when they come
  // to be shown.
  connect(&documents, &TDocsList::ContentChanged, this, [this](TDocItem& document) {
    if (&document == cards_->Document()) ScheduleRebuild();
  });
  connect(&documents, &TDocsList::RenderingChanged, this, [this](TDocItem& document) {
    if (&document == cards_->Document()) ScheduleRebuild();
  });
  // This does not wait for the timer: the document is on its way out, so the cards must let go of
  // it at once. The clipboard names its source by id and is emptied too, or it would refer to
  // pages of a document that is no longer in the list.
  connect(&documents, &TDocsList::Removed, this, [this](TDocItem& document) {
    if (clipboard_.document == document.Id()) clipboard_.Clear();
    if (&document == cards_->Document()) cards_->ShowDocument(nullptr, {});
  });

  // Order counts within RegisterLayout, which looks up its own actions to build buttons. It also
  // creates status_, which FollowMode uses without a null check, so it must have run before the
  // mode can change.
  RegisterMode();
  RegisterClipboard();
  RegisterMoves();
  RegisterStructure();
  RegisterTransformations();
  RegisterSelection();
  RegisterLayout();
  RegisterPrinting();
  // The window starts outside the page manager, in line with manager_mode_ being false, so the
  // cards' tab starts out unavailable.
  parts_.ribbon.SetTabAvailable(RibbonTab::kManager, false);
}

// The views must stop showing the cards before these are deleted. cards_ is still valid during
// that call, which FollowMode relies on if the signal arrives from it.
PageTools::~PageTools() {
  views_.ShowInstead(nullptr);
  delete cards_;
}

TDocItem* PageTools::Active() const { return parts_.workspace.documents.Active(); }

// Empty when there is no active document or view, which disables the commands that ask HasTargets.
// In the page manager the cards may still show the previous document until the timer has fired;
// their selection is then withheld, so that its page numbers are not applied to the newly active
// document. In the page view the result is a single page: with page 7 current it is {7}.
TIntegerList PageTools::Targets() const {
  const TDocItem* document = Active();
  if (!document || !views_.Active()) return {};
  if (manager_mode_) return cards_->Document() == document ? cards_->SelectedPages() : TIntegerList();
  return {document->CurrentPage()};
}

// Page numbers start at 1, so 0 stands for no page, as it does where the callers test for a value
// above 0.
int PageTools::ReferencePage() const {
  const TDocItem* document = Active();
  if (!document) return 0;
  return manager_mode_ ? cards_->ReferencePage() : document->CurrentPage();
}

// True only with an active document, so a handler guarded by it has one to work on.
bool PageTools::CanAssemble() const { return Active() && CanAssemblePages(*Active()); }

// Entering sets the flag before Rebuild, which would otherwise return early when the cards hold
// another document, and fills the cards before they are shown. Leaving does not touch the flag
// here: FollowMode needs its old value to notice the change, and clears it afterwards.
void PageTools::SetManagerMode(bool on) {
  if (on && !manager_mode_) {
    manager_mode_ = true;
    Rebuild();
  }
  views_.ShowInstead(on ? cards_ : nullptr);
}

// Runs whenever the views change what they show in place of the pages; a null or foreign widget
// means that the page manager is off.
void PageTools::FollowMode(QWidget* instead) {
  const bool on = instead == cards_;
  // manager_mode_ still holds the previous state here, so this block runs only on the way out and
  // not when one other mode follows another. The current page is carried over only if the cards
  // show the active document, since a card's number means nothing in a different one.
  if (!on && manager_mode_) {
    // The page view takes up at the current card.
    if (TDocItem* document = Active(); document && cards_->Document() == document && cards_->ReferencePage() > 0)
      document->SetCurrentPage(cards_->ReferencePage());
  }
  manager_mode_ = on;
  status_->setVisible(on);
  // The page view's tab has nothing to do while the cards are shown, and the cards' tab nothing without them.
  if (on) {
    // In both branches the tab that is coming in is made available before the other is withdrawn,
    // so there is no moment when both are missing.
    parts_.ribbon.SetTabAvailable(RibbonTab::kManager, true);
    parts_.ribbon.SetTabAvailable(RibbonTab::kView, false, RibbonTab::kOrganize);
  } else {
    parts_.ribbon.SetTabAvailable(RibbonTab::kView, true);
    parts_.ribbon.SetTabAvailable(RibbonTab::kManager, false, RibbonTab::kView);
  }
  parts_.actions.ScheduleRefresh();
}

// Called by the timer, and directly by SetManagerMode when the cards must be ready at once.
void PageTools::Rebuild() {
  TDocItem* document = Active();
  const PageView* view = views_.Active();
  // Outside the page manager only cards that already hold the active document are kept up to date;
  // loading another one can wait until the mode is entered.
  if (!manager_mode_ && document != cards_->Document()) return;
  // Cards need both the document and the page shapes of its view. If either is missing they are
  // emptied rather than left with old pages.
  cards_->ShowDocument(document && view ? document : nullptr, view ? view->Pages() : std::vector<PageShape>());
  parts_.actions.ScheduleRefresh();
}

// The one way to a new grid size: it clamps, stores the result in the settings, applies it to the
// cards and schedules the refresh that brings the number fields up to date. A typed 0 becomes 1,
// and 12000 becomes 9999, so callers need not check their values.
void PageTools::ChangeGrid(int columns, int rows) {
  columns = std::clamp(columns, 1, kMostCards);
  rows = std::clamp(rows, 1, kMostCards);
  parts_.workspace.settings.Change([&](Settings& settings) {
    settings.viewer.cards_cols = columns;
    settings.viewer.cards_rows = rows;
  });
  cards_->SetGrid(columns, rows);
  parts_.actions.ScheduleRefresh();
}

// The mode is registered first, with the cards as its widget and SetManagerMode as its way in; the
// action is then made from the same id, so the two ids must stay equal.
void PageTools::RegisterMode() {
  views_.Modes().AddInstead("ModeManager", cards_, [this] { SetManagerMode(true); });
  parts_.actions.Add(views_.Modes().Row({.id = "ModeManager",
                                         .caption = Msg("Gestionnaire de pages"),
                                         .hint = Msg("Sélectionner, éditer et organiser des pages"),
                                         .icon = Icon("manager"),
                                         .shortcuts = "Ctrl+Alt+M",
                                         .places = {{kModesGroup}}}));
}

void PageTools::RegisterClipboard() {
  // Builds the handler for copy or cut; the two differ only in the flag. The marks are redrawn
  // afterwards, as the clipboard decides which cards carry them.
  const auto copy = [this](bool cut) {
    return [this, cut] {
      if (TDocItem* document = Active()) CopyPages(clipboard_, *document, Targets(), cut);
      cards_->UpdateMarks();
    };
  };
  const auto can_copy = [this] { return CanAssemble() && HasTargets(); };
  parts_.actions.Add({.id = "PagesCopy",
                      .caption = Msg("Copier"),
                      .hint = Msg("Mémoriser la sélection pour copies"),
                      .icon = Icon("copy"),
                      .shortcuts = "Ctrl+C",
                      .places = {{kClipboardGroup, ButtonStyle::kSmall}},
                      .enabled = can_copy,
                      .run = copy(false)});
  parts_.actions.Add({.id = "PagesCut",
                      .caption = Msg("Couper"),
                      .hint = Msg("Mémoriser la sélection pour déplacements"),
                      .icon = Icon("cut"),
                      .shortcuts = "Ctrl+X",
                      .places = {{kClipboardGroup, ButtonStyle::kSmall}},
                      .enabled = can_copy,
                      .run = copy(true)});
  // Pasting needs more than copying does: the source document is looked up by its id and must
  // still be open. It may be a different document from the active one, which receives the pages.
  parts_.actions.Add(
      {.id = "PagesPaste",
       .caption = Msg("Coller"),
       .hint = Msg("Coller les pages mémorisées"),
       .icon = Icon("paste"),
       .shortcuts = "Ctrl+V",
       .places = {{kClipboardGroup, ButtonStyle::kSmall}},
       .enabled = [=, this] { return can_copy() && parts_.workspace.documents.Find(clipboard_.document); },
       .run =
           [this] {
             if (TDocItem* document = Active()) PastePages(parts_.workspace, clipboard_, *document, ReferencePage());
             cards_->UpdateMarks();
           }});
}

void PageTools::RegisterMoves() {
  // Registers one move command. The enabled check and the handler use the same targets, direction
  // and distance, so a command is offered for just the move it would make.
  const auto add = [this](std::string_view id, Msg caption, Msg hint, Icon icon, PageMove move) {
    // Only the two step moves use the distance from the field; moving to the start or the end
    // passes 1. gap_ is read at each call, so a newly entered distance applies without registering
    // the commands again.
    const auto gap = [this, move] { return move == PageMove::kBackward || move == PageMove::kForward ? gap_ : 1; };
    parts_.actions.Add(
        {.id = id,
         .caption = caption,
         .hint = hint,
         .icon = icon,
         .places = {{kMoveGroup, ButtonStyle::kSmall}},
         .enabled =
             [=, this] { return CanAssemble() && CanMovePages(views_.Active()->PageCount(), Targets(), move, gap()); },
         .run =
             [=, this] {
               if (TDocItem* document = Active())
                 MovePages(parts_.workspace, clipboard_, *document, Targets(), move, gap());
             }});
  };
  add("PagesMoveFirst", Msg("Début"), Msg("Déplacer la sélection au début du document"), Icon("move-first"),
      PageMove::kFirst);
  add("PagesMovePrev", Msg("Vers le début"), Msg("Déplacer la sélection de X pages vers le début"), Icon("move-prior"),
      PageMove::kBackward);
  add("PagesMoveNext", Msg("Vers la fin"), Msg("Déplacer la sélection de X pages vers la fin"), Icon("move-next"),
      PageMove::kForward);
  add("PagesMoveLast", Msg("Fin"), Msg("Déplacer la sélection à la fin du document"), Icon("move-last"),
      PageMove::kLast);

  auto* gap = new NumberEdit(4);
  SetHint(gap, Msg("La sélection sera déplacée de X pages"));
  gap->SetArrowStep(10);
  gap->SetValue(gap_);
  // The distance is kept between 1 and one less than the page count, as no page can travel
  // further: in a document of 10 pages an entered 25 becomes 9. With a single page, or without a
  // view, it is 1.
  connect(gap, &NumberEdit::Entered, this, [this, gap](int value) {
    const int most = views_.Active() ? std::max(views_.Active()->PageCount() - 1, 1) : 1;
    gap_ = std::clamp(value, 1, most);
    // Writes the clamped value back, so the field shows the distance that will be used and not the
    // one typed.
    gap->SetValue(gap_);
    // Whether a step move is possible depends on the distance, so the enabled states must be
    // worked out again.
    parts_.actions.ScheduleRefresh();
  });
  parts_.ribbon.AddWidget(kMoveGroup, gap);
}

void PageTools::RegisterStructure() {
  Workspace& workspace = parts_.workspace;
  // HasTargets is false in the page manager while no card is selected, so even inserting needs a
  // selection there.
  const auto can = [this] { return CanAssemble() && HasTargets(); };
  parts_.actions.Add({.id = "PagesAddBlank",
                      .caption = Msg("Insérer des pages vides"),
                      .icon = Icon("page-add"),
                      .enabled = can,
                      .run = [this, &workspace] {
                        if (TDocItem* document = Active())
                          InsertBlankPages(workspace, clipboard_, *document, ReferencePage());
                      }});
  parts_.actions.Add({.id = "PagesAddImport",
                      .caption = Msg("Insérer des pages importées"),
                      .icon = Icon("image"),
                      .enabled = can,
                      .run = [this, &workspace] {
                        TDocItem* document = Active();
                        // Read before the dialogs open, so that the page named in the question is
                        // the one the images are inserted at.
                        const int page = ReferencePage();
                        if (!document) return;
                        const QStringList files = workspace.prompts.AskFilesToOpen(
                            {.title = Tr("Convertir des fichiers au format PDF"),
                             .filter = Tr("Images") + "|*.bmp;*.jpg;*.jpeg;*.jp2;*.png;*.gif;*.tif;*.tiff;*.emf;*.wmf",
                             .multiple = true});
                        // An empty list means that the file dialog was cancelled; nothing is asked
                        // or changed.
                        if (files.isEmpty()) return;
                        // Three outcomes: Yes puts the pages before the reference page, No puts
                        // them behind it, and Cancel drops the whole insertion although files were
                        // chosen.
                        const Answer before =
                            workspace.prompts.Ask(Severity::kConfirmation, Tr("Insérer avant la page %d", page) + " ?",
                                                  Answers::kYesNoCancel);
                        if (before == Answer::kCancel) return;
                        InsertImagePages(workspace, clipboard_, *document, page, files, before == Answer::kYes);
                      }});
  // Has no handler of its own; it opens a menu of actions named by their ids. PagesPaste comes
  // from RegisterClipboard and keeps its own, stricter condition.
  parts_.actions.Add({.id = "PagesAdd",
                      .caption = Msg("Insérer"),
                      .icon = Icon("page-add"),
                      .places = {{kStructureGroup}},
                      .menu = {"PagesAddBlank", "PagesAddImport", "PagesPaste"},
                      .enabled = can});
  parts_.actions.Add({.id = "PagesClone",
                      .caption = Msg("Clôner"),
                      .hint = Msg("Clôner la sélection"),
                      .icon = Icon("clone"),
                      .places = {{kStructureGroup}},
                      .enabled = can,
                      .run = [this, &workspace] {
                        if (TDocItem* document = Active()) ClonePages(workspace, clipboard_, *document, Targets());
                      }});
  parts_.actions.Add({.id = "PagesDelete",
                      .caption = Msg("Supprimer"),
                      .hint = Msg("Supprimer la sélection"),
                      .icon = Icon("delete"),
                      .places = {{kStructureGroup}},
                      .enabled = can,
                      .run = [this, &workspace] {
                        if (TDocItem* document = Active()) DeletePages(workspace, clipboard_, *document, Targets());
                      }});
}

void PageTools::RegisterTransformations() {
  Workspace& workspace = parts_.workspace;
  const auto can = [this] { return CanAssemble() && HasTargets(); };
  // Returns the handler for one direction. The workspace is captured by reference, which holds
  // because it belongs to the window's parts and not to this function.
  const auto rotate = [this, &workspace](bool clockwise) {
    return [this, &workspace, clockwise] {
      if (TDocItem* document = Active()) RotatePages(workspace, clipboard_, *document, Targets(), clockwise);
    };
  };
  parts_.actions.Add({.id = "PagesRotateRight",
                      .caption = Msg("Pivoter la sélection de 90° dans le sens horaire"),
                      .icon = Icon("rotate-right"),
                      .enabled = can,
                      .run = rotate(true)});
  parts_.actions.Add({.id = "PagesRotateLeft",
                      .caption = Msg("Pivoter la sélection de 90° dans le sens anti-horaire"),
                      .icon = Icon("rotate-left"),
                      .enabled = can,
                      .run = rotate(false)});
  // The button has a menu and no handler; repeats names the right turn as the action it stands
  // for.
  parts_.actions.Add({.id = "PagesRotate",
                      .caption = Msg("Pivoter"),
                      .hint = Msg("Pivoter la sélection"),
                      .icon = Icon("rotate-right"),
                      .places = {{kTransformGroup}},
                      .menu = {"PagesRotateRight", "PagesRotateLeft"},
                      .repeats = "PagesRotateRight",
                      .enabled = can});
  parts_.actions.Add({.id = "PagesNormalize",
                      .caption = Msg("Normaliser"),
                      .hint = Msg("Normaliser la sélection"),
                      .icon = Icon("normalize"),
                      .places = {{kTransformGroup}},
                      .enabled = can,
                      .run = [this, &workspace] {
                        if (TDocItem* document = Active()) NormalizePages(workspace, clipboard_, *document, Targets());
                      }});
  // Flattening has its own permission test, CanFlattenPages, in place of the CanAssemble that the
  // other transformations ask for.
  parts_.actions.Add({.id = "PagesFlatten",
                      .caption = Msg("Aplanir"),
                      .hint = Msg("Aplanir la sélection"),
                      .icon = Icon("flatten"),
                      .places = {{kTransformGroup}},
                      .enabled = [this] { return Active() && CanFlattenPages(*Active()) && HasTargets(); },
                      .run =
                          [this, &workspace] {
                            TDocItem* document = Active();
                            // The dialog is given the settings, and the flatten options are read
                            // from them only after it has been accepted, so this order must stay.
                            // Declining leaves the pages as they are.
                            if (!document ||
                                !ExecuteFlattenDialog(&parts_.window, workspace.settings,
                                                      Tr("Veuillez confirmer l'aplanissement des objets suivants :"))) {
                              return;
                            }
                            FlattenPages(workspace, clipboard_, *document, Targets(), workspace.settings->flatten);
                          }});
}

void PageTools::RegisterSelection() {
  // The number of cards that can be selected: 0 outside the page manager, and also while the cards
  // still show a document that is no longer active. The selection commands are thus disabled until
  // the rebuild is done.
  const auto cards = [this] {
    return manager_mode_ && Active() && cards_->Document() == Active() ? cards_->CardCount() : 0;
  };
  // An empty result with a message warns the user and leaves the present selection alone. With an
  // empty message the list is passed on as it is, which suits commands whose condition already
  // ensures a result.
  const auto select = [this](TIntegerList pages, const QString& none) {
    if (pages.empty() && !none.isEmpty()) {
      parts_.workspace.prompts.Tell(Severity::kWarning, none);
      return;
    }
    cards_->SelectPages(pages, true);
  };
  // Capturing by reference is fine for this helper, which is called only during registration. The
  // handlers passed to it live on in the action table and must therefore capture copies.
  const auto add = [&](std::string_view id, Msg caption, Icon icon, std::function<bool()> enabled,
                       std::function<void()> run, const char* shortcut = "") {
    parts_.actions.Add(
        {.id = id, .caption = caption, .icon = icon, .shortcuts = shortcut, .enabled = enabled, .run = run});
  };
  // Takes every second page from the first one given. With 7 cards, every(2) yields 2, 4, 6 and
  // every(1) yields 1, 3, 5, 7.
  const auto every = [this](int first) {
    TIntegerList pages;
    for (int page = first; page <= cards_->CardCount(); page += 2) pages.push_back(page);
    return pages;
  };
  // Builds a handler that searches the active document for one kind of page. The message's text is
  // fetched when the handler runs, not when it is registered.
  const auto found = [this, select](PageKind kind, Msg none) {
    return [this, select, kind, none] {
      if (TDocItem* document = Active()) select(FindPages(*document, kind), none.Text());
    };
  };
  const auto any = [cards] { return cards() > 0; };
  // Disabled once the selection is as large as the number of cards, since nothing would be left to
  // add.
  add(
      "ManagerSelectAll", Msg("&Sélectionner tout"), Icon("select-all"),
      [this, cards] { return cards() > 0 && std::ssize(cards_->SelectedPages()) < cards(); },
      [this, select] { select(ParsePageSelection("-", cards_->CardCount()), {}); }, "Ctrl+A");
  // Two cards are the least that contain an even page, so the list from every(2) is never empty
  // here.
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
  // Deselecting also empties the page clipboard, so a pending copy or cut is forgotten and there
  // is nothing left to paste. The marks are redrawn because they depend on the clipboard.
  add(
      "ManagerSelectNone", Msg("Désélectionner"), Icon("select-none"),
      [this, cards] { return cards() > 0 && !cards_->SelectedPages().empty(); },
      [this] {
        cards_->clearSelection();
        clipboard_.Clear();
        cards_->UpdateMarks();
      });
  parts_.actions.Add(
      {.id = "ManagerSelect",
       .caption = Msg("Sélectionner"),
       .icon = Icon("select-all"),
       .places = {{kSelectGroup}},
       .menu = {"ManagerSelectAll", "ManagerSelectEven", "ManagerSelectOdd", "ManagerSelectPortrait",
                "ManagerSelectLandscape", "ManagerSelectFormFields", "ManagerSelectAnnotations", "ManagerSelectBlank"},
       .enabled = any});
  // These two were added without a place on the ribbon, and are placed by id once their actions
  // exist.
  parts_.ribbon.Place("ManagerSelectReverse", {kSelectGroup, ButtonStyle::kSmall});
  parts_.ribbon.Place("ManagerSelectNone", {kSelectGroup, ButtonStyle::kSmall});
}

void PageTools::RegisterLayout() {
  // Reads the stored grid at each call, so the commands count on from the latest size, whichever
  // control set it.
  const auto grid = [this] { return parts_.workspace.settings->viewer; };
  // Adds the demand for an active document to each command's own condition. ManagerResetLayout
  // does not go through here and stays available without a document.
  const auto add = [&](std::string_view id, Msg caption, Icon icon, std::function<bool()> enabled,
                       std::function<void()> run) {
    parts_.actions.Add({.id = id,
                        .caption = caption,
                        .icon = icon,
                        .enabled = [this, enabled] { return Active() && enabled(); },
                        .run = run});
  };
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
  // One column and a row for each card: 12 cards give a grid of 1 by 12. Without cards the count
  // is raised to 1, so the grid never has zero rows.
  add(
      "ManagerVertical", Msg("Affichage &vertical"), Icon("vertical"), [=] { return grid().cards_cols > 1; },
      [this] { ChangeGrid(1, std::max(cards_->CardCount(), 1)); });
  // The mirror image: a single row with a column for each card.
  add(
      "ManagerHorizontal", Msg("Affichage &horizontal"), Icon("horizontal"), [=] { return grid().cards_rows > 1; },
      [this] { ChangeGrid(std::max(cards_->CardCount(), 1), 1); });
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

  // GridRow looks its buttons' actions up by id, so the rows can only be built after the actions
  // above have been added.
  parts_.ribbon.AddWidget(kLayoutGroup, GridRow(true, true));
  parts_.ribbon.AddWidget(kLayoutGroup, GridRow(false, true));
  // A second, shorter pair of rows for the status bar. It stays hidden until FollowMode reports
  // that the cards are shown.
  status_ = MakeRow({GridRow(true, false), GridRow(false, false)}, 8);
  status_->setVisible(false);
}

// Each call makes new widgets, so the ribbon and the status bar have fields of their own; the
// settings keep them in step.
QWidget* PageTools::GridRow(bool columns, bool with_counts) {
  auto* edit = new NumberEdit(4);
  SetHint(edit, columns ? Msg("Nombre de colonnes à afficher (Validez avec la touche \"Entrée\")")
                        : Msg("Nombre de lignes à afficher (Validez avec la touche \"Entrée\")"));
  // The field itself is the receiver, so the connection ends with it. Each refresh loads the
  // stored value, and so a change made in one field, or with a button, shows in the other one as
  // well.
  connect(&parts_.actions, &ActionTable::Refreshed, edit, [this, edit, columns] {
    const ViewerSettings& viewer = parts_.workspace.settings->viewer;
    edit->setEnabled(Active());
    edit->SetValue(columns ? viewer.cards_cols : viewer.cards_rows);
  });
  // Only one dimension comes from the field; the other is taken from the settings. With 5 columns
  // and 2 rows, entering 3 in the rows' field asks for 5 by 3.
  connect(edit, &NumberEdit::Entered, this, [this, columns](int value) {
    const ViewerSettings& viewer = parts_.workspace.settings->viewer;
    ChangeGrid(columns ? value : viewer.cards_cols, columns ? viewer.cards_rows : value);
  });
  const auto button = [this](std::string_view id) {
    return new RibbonButton(parts_.actions.Find(id), ButtonStyle::kIconOnly);
  };
  if (!with_counts) return MakeRow({button(columns ? "ManagerVertical" : "ManagerHorizontal"), edit}, 0);
  return MakeRow(
      {button(columns ? "ManagerColRemove" : "ManagerRowRemove"), edit,
       button(columns ? "ManagerColAdd" : "ManagerRowAdd"), button(columns ? "ManagerHorizontal" : "ManagerVertical")},
      0);
}

void PageTools::RegisterPrinting() {
  parts_.actions.Add({.id = "DocPrint",
                      .caption = Msg("&Imprimer la sélection"),
                      .hint = Msg("Imprimer la sélection"),
                      .icon = Icon("print"),
                      .shortcuts = "Ctrl+P",
                      .enabled = [this] { return CanPrintDocument(Active()) && views_.Active(); },
                      .run =
                          [this] {
                            TDocItem* document = Active();
                            if (!document) return;
                            const int count = views_.Active()->PageCount();
                            QPrinter printer;
                            QPrintDialog dialog(&printer, &parts_.window);
                            // The limits and the initial range both cover the whole document, from
                            // page 1 to the last.
                            dialog.setMinMax(1, count);
                            printer.setFromTo(1, count);
                            // Taken from the document's stored selection, and only in the page
                            // manager: in the page view a selection left over from the cards must
                            // not narrow the print.
                            const bool selection = manager_mode_ && !document->State().selected_pages.isEmpty();
                            QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintShowPageSize;
                            // With selected cards the dialog offers the selection and starts on
                            // it; in the page view it offers a page range instead. In the page
                            // manager without a selection it offers neither.
                            if (selection) {
                              options |= QAbstractPrintDialog::PrintSelection;
                              printer.setPrintRange(QPrinter::Selection);
                            } else if (!manager_mode_) {
                              options |= QAbstractPrintDialog::PrintPageRange;
                            }
                            dialog.setOptions(options);
                            if (dialog.exec() != QDialog::Accepted) return;
                            // The QPrinter is only there to carry the dialog's choices. They are
                            // copied into the request, with the printer given by name and at least
                            // one copy.
                            PrintRequest request{.printer = printer.printerName(),
                                                 .first = printer.fromPage(),
                                                 .last = printer.toPage(),
                                                 .copies = std::max(printer.copyCount(), 1),
                                                 .collate = printer.collateCopies()};
                            // Any other choice in the dialog leaves the request's range at its
                            // default.
                            if (printer.printRange() == QPrinter::Selection) request.range = PrintRange::kSelection;
                            if (printer.printRange() == QPrinter::PageRange) request.range = PrintRange::kPages;
                            PrintDocuments({document}, request);
                          }});
}

// The ids are listed in the order of the menu, and each must match an action registered above. The
// menu lives on the stack, since exec returns only once it is closed; exec expects a position in
// global coordinates, so the signal has to deliver one.
void PageTools::ShowContextMenu(QPoint position) const {
  QMenu menu(&parts_.window);
  parts_.actions.FillMenu(menu, {"PagesCopy",
                                 "PagesCut",
                                 "PagesPaste",
                                 kMenuSeparator,
                                 "PagesAddBlank",
                                 "PagesAddImport",
                                 "PagesClone",
                                 "PagesDelete",
                                 kMenuSeparator,
                                 "PagesMoveFirst",
                                 "PagesMovePrev",
                                 "PagesMoveNext",
                                 "PagesMoveLast",
                                 kMenuSeparator,
                                 "PagesRotateRight",
                                 "PagesRotateLeft",
                                 kMenuSeparator,
                                 "ManagerSelectAll",
                                 "ManagerSelectEven",
                                 "ManagerSelectOdd",
                                 "ManagerSelectPortrait",
                                 "ManagerSelectLandscape",
                                 "ManagerSelectFormFields",
                                 "ManagerSelectAnnotations",
                                 "ManagerSelectBlank",
                                 "ManagerSelectReverse",
                                 "ManagerSelectNone",
                                 kMenuSeparator,
                                 "ManagerColAdd",
                                 "ManagerColRemove",
                                 "ManagerRowAdd",
                                 "ManagerRowRemove",
                                 "ManagerVertical",
                                 "ManagerHorizontal",
                                 "ManagerResetLayout",
                                 kMenuSeparator,
                                 "DocPrint"});
  menu.exec(position);
}

}  // namespace veldomark::app
