// The tools of the bookmark dialog's tree: its commands, moves, search, export and printing.
#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QDropEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

#include "app/model/documents/doc_item.h"
#include "app/model/translation.h"
#include "app/tools/bookmarks/bookmark_exporter.h"
#include "app/tools/bookmarks/bookmark_form.h"
#include "app/tools/bookmarks/bookmark_mover.h"
#include "app/ui/icon_table.h"
#include "app/ui/icons.h"
#include "app/ui/widgets/common_dialog_veil.h"

namespace veldomark::app {
namespace {

// Fills the toolbars of the bookmark tree and carries out their commands. AddAction ties a button
// to its command and to the test stored in rules_, and refreshes the dialog after each run. Most
// commands read Selection() or Focused() at the moment they run and leave the change to the
// editor, to BookmarkMover or to BookmarkSearch; the view is then expanded, scrolled or focused to
// match. A drop inside the tree comes back as the Dropped signal instead of being done by the
// view. Export and printing flatten the tree into titles with their depths.
enum ExportSource { kAllNodes, kSelectedNodes, kVisibleNodes };

// Pairs the dialog's own icon names with names of theme icons. AddTreeActions registers them
// before it loads the first one; "bookmark-grid" is used by the preview page, not by the tree.
constexpr IconRow kIcons[] = {
    {"bookmark-bold", "format-text-bold"}, {"bookmark-case", "format-text-uppercase"},
    {"bookmark-down", "go-down"},          {"bookmark-first", "go-top"},
    {"bookmark-grid", "view-grid"},        {"bookmark-italic", "format-text-italic"},
    {"bookmark-last", "go-bottom"},        {"bookmark-up", "go-up"},
};

}  // namespace

// Accepts drags that started in this view and turns them into a signal. The base class is not
// called, so the model receives no drop of its own.
void BookmarkTreeView::dropEvent(QDropEvent* event) {
  if (event->source() != this) {
    event->ignore();
    return;
  }
  const QModelIndex target = indexAt(event->position().toPoint());
  const DropIndicatorPosition indicator = dropIndicatorPosition();  // As the last move over the view left it.
  // After a drag that ends as a move, QAbstractItemView removes the dragged rows itself, which
  // would delete bookmarks the dialog has just moved.
  event->setDropAction(Qt::IgnoreAction);                           // The dialog moves the nodes, not the view.
  event->accept();
  // A drop on the empty part of the view names no bookmark and changes nothing.
  if (!target.isValid() || indicator == OnViewport) return;
  emit Dropped(target, indicator == AboveItem   ? DropPlace::kAbove
                       : indicator == BelowItem ? DropPlace::kBelow
                                                : DropPlace::kOn);
}

// The command hangs on triggered, so setting a check mark from code does not run it, while a click
// does. RefreshState follows every run, and commands need not call it themselves. The icon and the
// shortcut may be null.
QAction* TBookmarkForm::AddAction(QToolBar& bar, const QString& caption, const char* icon, std::function<void()> run,
                                  std::function<bool()> enabled, const char* shortcut) {
  QAction* action = bar.addAction(caption);
  if (icon) action->setIcon(LoadIcon(Icon(icon)));
  action->setToolTip(WithoutAccessKey(caption));
  if (shortcut) {
    action->setShortcut(QKeySequence(shortcut));
    // Such a shortcut works only with the focus in a widget that holds the action, or in one of
    // its children. Commands meant for the tree must therefore be added to view_ as well.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  }
  connect(action, &QAction::triggered, this, [this, run = std::move(run)] {
    run();
    RefreshState();
  });
  // A command given without a rule leaves an empty function here, which must be tested before it
  // is called, as calling it would throw.
  rules_.emplace_back(action, std::move(enabled));
  return action;
}

// view_ must exist before this call: the expand and collapse entries connect to it and the actions
// are added to it. preview_ is used only when a command runs.
void TBookmarkForm::AddTreeActions(QToolBar& bar) {
  AddIcons(kIcons);
  const auto selected = [this] { return !Selection().empty(); };
  const auto not_empty = [this] { return !tree_.Empty(); };
  QAction* add = AddAction(bar, Tr("&Ajouter un signet"), "bookmark-empty", [this] {
    const auto shape = preview_->Shape();
    // The new bookmark points to the page in the preview, or to page 1 if the preview reports
    // none. Its parent is expanded before the focus moves, so that the new row can be seen.
    BookmarkNode& node = editor_.Add(
        Focused(), {.page = std::max(preview_->Page(), 1), .width = shape.box.width(), .height = shape.box.bottom()});
    view_->expand(tree_.IndexOf(node.parent));
    Focus(&node);
  });
  QAction* remove = AddAction(
      bar, Tr("&Supprimer la sélection"), "delete",
      [this] {
        // Once the rows are gone the view has its own current index, and the focus follows that
        // one, since the removed nodes can no longer be used.
        if (editor_.Remove(Selection())) Focus(tree_.NodeAt(view_->currentIndex()));
      },
      selected, "Del");
  QAction* clear = AddAction(
      bar, Tr("Supprimer &tous les signets"), "remove-entry",
      [this] {
        if (editor_.RemoveAll()) Focus(nullptr);
      },
      not_empty);
  bar.addSeparator();
  bold_ = AddAction(
      bar, Tr("Caractères &gras"), "bookmark-bold",
      [this] { editor_.SetStyle(Selection(), bold_->isChecked(), italic_->isChecked()); }, selected);
  italic_ = AddAction(
      bar, Tr("Caractères &italiques"), "bookmark-italic",
      [this] { editor_.SetStyle(Selection(), bold_->isChecked(), italic_->isChecked()); }, selected);
  bold_->setCheckable(true);
  italic_->setCheckable(true);
  AddAction(
      bar, Tr("Couleur du &texte"), "pick-color",
      [this] {
        const BookmarkNode* focused = Focused();
        const CommonDialogVeil veil(this, workspace_.settings->ui);
        const QColor chosen =
            QColorDialog::getColor(focused ? focused->data.color : QColor(Qt::black), this, Tr("Couleur des titres"));
        // An invalid colour means that the dialog was cancelled, and the titles keep theirs.
        if (chosen.isValid()) editor_.SetColor(Selection(), chosen);
      },
      selected);
  auto* cases = new QMenu(Tr("Casse du te&xte"), this);
  const std::pair<const char*, TitleCase> case_items[] = {{"&Premier caractère en majuscule", TitleCase::kFirstCapital},
                                                          {"Caractères en mi&nuscules", TitleCase::kLower},
                                                          {"Caractères en ma&juscules", TitleCase::kUpper}};
  // Menu entries do not pass through AddAction: they have no rule of their own and no RefreshState
  // after them. The rule of the button that opens the menu covers them.
  for (const auto& [caption, mode] : case_items) {
    cases->addAction(Tr(caption), this, [this, mode] { editor_.ChangeTitleCase(Selection(), mode); });
  }
  QAction* case_action = bar.addAction(Tr("Casse du te&xte"));
  case_action->setIcon(LoadIcon(Icon("bookmark-case")));
  case_action->setMenu(cases);
  rules_.emplace_back(case_action, selected);
  bar.addSeparator();

  AddAction(
      bar, Tr("&Sélectionner tout"), "select-all",
      [this] {
        view_->selectAll();
        // Gives the dialog a focused bookmark if it had none; the false argument keeps the new
        // selection from being reduced to that one.
        if (!Focused()) Focus(tree_.First(), false);
      },
      [this] { return view_->selectionModel()->selectedRows().size() < tree_.Count(); }, "Ctrl+A");
  AddAction(
      bar, Tr("Sélectionner le &niveau courant"), "objects",
      [this] {
        const BookmarkNode* focused = Focused();
        if (!focused) return;
        const int depth = BookmarkTree::Depth(focused);
        QItemSelection selection;
        // Bookmarks of the same depth are taken from all branches, not just from the siblings of
        // the focused one.
        tree_.ForEach([&](BookmarkNode& node) {
          if (BookmarkTree::Depth(&node) == depth) selection.select(tree_.IndexOf(&node), tree_.IndexOf(&node));
        });
        // Select without Clear adds the level to what was already selected.
        view_->selectionModel()->select(selection, QItemSelectionModel::Select | QItemSelectionModel::Rows);
      },
      selected);
  AddAction(
      bar, Tr("&Désélectionner tout"), "select-none",
      [this] {
        // clear() drops the current index along with the selection, so the dialog has to be told
        // that nothing is focused.
        view_->selectionModel()->clear();
        FocusChanged();
      },
      selected);
  AddAction(
      bar, Tr("&Inverser la sélection"), "select-invert",
      [this] {
        QItemSelection inverted;
        const QItemSelectionModel& model = *view_->selectionModel();
        BookmarkNode* first = nullptr;
        // The inverted set is gathered completely before it is applied, because the walk still
        // reads the old selection.
        tree_.ForEach([&](BookmarkNode& node) {
          const QModelIndex index = tree_.IndexOf(&node);
          if (model.isSelected(index)) return;
          inverted.select(index, index);
          if (!first) first = &node;
        });
        view_->selectionModel()->select(inverted, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // The first newly selected bookmark becomes current. NoUpdate is needed, as moving the
        // current index must not alter the selection just made.
        view_->selectionModel()->setCurrentIndex(tree_.IndexOf(first), QItemSelectionModel::NoUpdate);
        FocusChanged();
      },
      not_empty);
  // Editing in place works on the current row, so it is offered only when a single row is
  // selected.
  AddAction(
      bar, Tr("Ed&iter le texte"), "edit", [this] { view_->edit(view_->currentIndex()); },
      [this] { return Focused() && view_->selectionModel()->selectedRows().size() == 1; });
  AddAction(
      bar, Tr("&Chercher et remplacer un texte"), "magnifier", [this] { OpenSearch(); }, not_empty, "Ctrl+F");

  auto* tools = new QMenu(Tr("&Outils arborescence"), this);
  tools->addAction(LoadIcon(Icon("expand")), Tr("E&tendre les noeuds de signets (Ctrl+Shift+'+')"), view_,
                   &QTreeView::expandAll);
  tools->addAction(LoadIcon(Icon("collapse")), Tr("Ré&duire les noeuds de signets (Ctrl+Shift+'-')"), view_,
                   &QTreeView::collapseAll);
  tools->addAction(LoadIcon(Icon("print")), Tr("I&mprimer l'arborescence"), this, &TBookmarkForm::PrintTree);
  QMenu* exports = tools->addMenu(Tr("&Exporter l'arborescence de signets"));
  exports->addAction(Tr("Exporter l'arborescence &complète"), this, [this] { ExportTree(kAllNodes); });
  exports->addAction(Tr("Exporter l'arborescence &sélectionnée"), this, [this] { ExportTree(kSelectedNodes); });
  exports->addAction(Tr("Exporter l'arborescence &visible"), this, [this] { ExportTree(kVisibleNodes); });
  QAction* tools_action = bar.addAction(Tr("&Outils arborescence"));
  tools_action->setIcon(LoadIcon(Icon("settings")));
  tools_action->setMenu(tools);
  // A tool button exists only after its action is on the bar. InstantPopup opens the menu on a
  // plain click, since the action itself has no command.
  if (auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(tools_action))) {
    button->setPopupMode(QToolButton::InstantPopup);
  }
  if (auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(case_action))) {
    button->setPopupMode(QToolButton::InstantPopup);
  }
  rules_.emplace_back(tools_action, not_empty);
  // Adding the actions to the view makes Del work while the focus is in the tree.
  view_->addActions({add, remove, clear, bold_, italic_, case_action, tools_action});
}

void TBookmarkForm::AddMoveActions(QToolBar& bar) {
  // The mover changes the tree and reports which nodes to open and which one to bring into sight;
  // the view is adjusted afterwards, when the indexes match the new places.
  const auto move = [this](MoveCommand command) {
    BookmarkMover mover(tree_);
    const MoveResult result = mover.Move(command, Selection());
    for (BookmarkNode* node : result.expanded) view_->expand(tree_.IndexOf(node));
    if (result.shown) view_->scrollTo(tree_.IndexOf(result.shown));
  };
  // The first and up buttons share one test, as do last and down: a selection that cannot go one
  // step further cannot go to the end either.
  const auto up = [this] { return BookmarkMover(tree_).CanMoveTowardsBeginning(Selection()); };
  const auto down = [this] { return BookmarkMover(tree_).CanMoveTowardsEnd(Selection()); };
  view_->addAction(AddAction(
      bar, Tr("Déplacer la sélection au &début"), "bookmark-first", [=] { move(MoveCommand::kFirst); }, up));
  view_->addAction(AddAction(
      bar, Tr("Déplacer la sélection vers le dé&but"), "bookmark-up", [=] { move(MoveCommand::kTowardsBeginning); },
      up));
  view_->addAction(AddAction(
      bar, Tr("Déplacer la sélection vers la fi&n"), "bookmark-down", [=] { move(MoveCommand::kTowardsEnd); }, down));
  view_->addAction(AddAction(
      bar, Tr("Déplacer la sélection à la &fin"), "bookmark-last", [=] { move(MoveCommand::kLast); }, down));
}

void TBookmarkForm::Drop(const QModelIndex& target, DropPlace place) {
  const auto result = BookmarkMover(tree_).Drop(Selection(), tree_.NodeAt(target), place);
  // No result means that the move was refused, as when a bookmark is dropped into its own branch.
  // The tree is then left alone and the user is told.
  if (!result) {
    workspace_.prompts.Tell(Severity::kError, Tr("Le signet cible ne peut pas être un enfant du signet à déplacer !"));
    return;
  }
  for (BookmarkNode* node : result->expanded) view_->expand(tree_.IndexOf(node));
  // Needed here because a drop does not come through AddAction.
  RefreshState();
}

void TBookmarkForm::ExportTree(int source) {
  std::vector<ExportedBookmark> bookmarks;
  const QItemSelectionModel& selection = *view_->selectionModel();
  tree_.ForEach([&](BookmarkNode& node) {
    const QModelIndex index = tree_.IndexOf(&node);
    // Returning skips this bookmark alone; the walk goes on. A selected child is therefore
    // exported even if its parent is not, and keeps its depth in the full tree.
    if (source == kSelectedNodes && !selection.isSelected(index)) return;
    if (source == kVisibleNodes) {
      // Visible means that every ancestor is expanded. With A open and its child B closed, A and B
      // are exported and the children of B are not. The loop stops before the root, which has no
      // parent and no row.
      for (const BookmarkNode* above = node.parent; above && above->parent; above = above->parent) {
        if (!view_->isExpanded(tree_.IndexOf(above))) return;
      }
    }
    bookmarks.push_back({node.data.title, BookmarkTree::Depth(&node)});
  });
  BookmarkExporter::ExportTree(workspace_, bookmarks, export_folder_);
}

void TBookmarkForm::PrintTree() {
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  // The veil is declared inside the if so that it goes away with the print dialog and does not
  // last through the printing.
  if (const CommonDialogVeil veil(this, workspace_.settings->ui); dialog.exec() != QDialog::Accepted) return;
  std::vector<ExportedBookmark> bookmarks;
  tree_.ForEach([&](BookmarkNode& node) { bookmarks.push_back({node.data.title, BookmarkTree::Depth(&node)}); });
  QTextDocument text;
  // The caption and the document title are escaped because they are placed in HTML, where a "<" in
  // a title would be read as markup.
  text.setHtml("<h3>" + Tr("Arborescence de signets").toHtmlEscaped() + " - " +
               editor_.Document().Title().toHtmlEscaped() + "</h3>" + BookmarkExporter::Html(bookmarks));
  text.print(&printer);
}

void TBookmarkForm::OpenSearch() {
  // The search dialog is built once and then only shown again, so the texts and options remain
  // from one opening to the next. It is not modal, and the tree can be used beside it.
  if (!search_) {
    search_ = new QDialog(this);
    search_->setWindowTitle(Tr("Chercher et remplacer un texte"));
    auto* layout = new QGridLayout(search_);
    auto* find = new QLineEdit;
    auto* replacement = new QLineEdit;
    auto* match_case = new QCheckBox(Tr("Respecter la casse (min/MAJ)"));
    auto* whole_word = new QCheckBox(Tr("Mots entiers uniquement"));
    auto* up = new QRadioButton(Tr("Vers le haut"));
    auto* down = new QRadioButton(Tr("Vers le bas"));
    down->setChecked(true);
    layout->addWidget(new QLabel(Tr("Rechercher :")), 0, 0);
    layout->addWidget(find, 0, 1);
    layout->addWidget(new QLabel(Tr("Remplacer par :")), 1, 0);
    layout->addWidget(replacement, 1, 1);
    layout->addWidget(match_case, 2, 0);
    layout->addWidget(whole_word, 2, 1);
    layout->addWidget(up, 3, 0);
    layout->addWidget(down, 3, 1);
    // Copies the widget pointers, not their contents, so every click reads what is typed at that
    // moment. Capturing by reference would leave dangling locals once OpenSearch returns.
    const auto request = [=] {
      return TitleSearch{.text = find->text(),
                         .options = {.match_case = match_case->isChecked(), .whole_word = whole_word->isChecked()},
                         .downwards = down->isChecked()};
    };
    auto* next = new QPushButton(Tr("Suivant"));
    auto* replace = new QPushButton(Tr("Remplacer"));
    auto* replace_all = new QPushButton(Tr("Remplacer tout"));
    layout->addWidget(next, 0, 2);
    layout->addWidget(replace, 1, 2);
    layout->addWidget(replace_all, 2, 2);
    connect(next, &QPushButton::clicked, this, [=, this] { Search(request(), false, false, {}); });
    connect(replace, &QPushButton::clicked, this, [=, this] { Search(request(), true, false, replacement->text()); });
    connect(replace_all, &QPushButton::clicked, this,
            [=, this] { Search(request(), true, true, replacement->text()); });
    // A new text starts a new search: find_next_ is false for the first request and true for the
    // following ones.
    connect(find, &QLineEdit::textChanged, this, [this] { find_next_ = false; });
  }
  search_->show();
  search_->raise();
}

// Replacing everything ends in the first branch. A single replacement changes the focused title
// and then goes on to the next match, so repeated clicks walk through the tree.
void TBookmarkForm::Search(const TitleSearch& search, bool replace, bool replace_all, const QString& replacement) {
  if (replace_all) {
    // Without a replacement there is no last bookmark, and the focus stays where it was.
    if (BookmarkNode* last = BookmarkSearch::ReplaceAll(editor_, Focused(), search, replacement)) Focus(last);
    find_next_ = true;
    return;
  }
  // With no focused bookmark there is nothing to replace, but the search below still runs.
  if (replace && Focused()) {
    editor_.Rename(*Focused(), BookmarkSearch::Replace(Focused()->data.title, search, replacement));
    find_next_ = true;
  }
  if (BookmarkNode* found = BookmarkSearch::Find(tree_, Focused(), search, find_next_)) Focus(found);
  find_next_ = true;
}

}  // namespace veldomark::app
