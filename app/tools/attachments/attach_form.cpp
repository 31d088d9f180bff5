/*
 * Shows a document's attached files as a tree, one node for the document with a child for each
 * file, and lets the user add, remove, rename, view and extract them. The work goes to an
 * AttachmentManager; after an action that may change the document, GetEmbedFiles reads the files
 * again and rebuilds the tree. Each item carries its file's engine index, which is good only until
 * the next rebuild. Cell edits come back through Edited, and filling_ keeps the form's own filling
 * from being taken for an edit. RegisterAttachForm makes the dialog the answer to an
 * AttachmentsEditing request.
 */
#include "app/tools/attachments/attach_form.h"

#include <QDragEnterEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/ui/icons.h"

namespace veldomark::app {
namespace {

// The order is shared by the header labels, the texts of each item and kEditedProperty. The
// columns up to kTitle can be edited, so a read-only one belongs after it.
enum Column { kName, kDescription, kTitle, kSize };
constexpr int kIndexRole = Qt::UserRole;

// Indexed by column. There is no entry for kSize, so Edited must turn that column away before it
// looks here.
constexpr AttachmentProperty kEditedProperty[] = {AttachmentProperty::kName, AttachmentProperty::kDescription,
                                                  AttachmentProperty::kTitle};

}  // namespace

TAttachForm::TAttachForm(Workspace& workspace, TDocItem& document, QWidget* parent)
    : QDialog(parent), workspace_(workspace), document_(document), manager_(workspace) {
  setWindowTitle(Tr("Gestion des fichiers joints"));
  setAcceptDrops(true);
  auto* layout = new QVBoxLayout(this);
  auto* tools = new QToolBar;
  layout->addWidget(tools);
  tree_ = new QTreeWidget;
  tree_->setColumnCount(4);
  tree_->setHeaderLabels({Tr("Nom"), Tr("Description"), Tr("Titre"), Tr("Taille (Ko)")});
  tree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  tree_->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
  tree_->setToolTip(
      Tr("Glisser & Déposer des fichiers de l'explorateur sur cette surface pour les joindre au document "
         "sélectionné ..."));
  tree_->header()->resizeSection(kName, 210);
  tree_->header()->resizeSection(kDescription, 180);
  tree_->header()->resizeSection(kTitle, 150);
  layout->addWidget(tree_, 1);
  status_ = new QLabel;
  layout->addWidget(status_);

  const auto add = [&](const QString& caption, const char* icon, auto run) {
    QAction* action = tools->addAction(LoadIcon(Icon(icon)), caption);
    connect(action, &QAction::triggered, this, run);
    return action;
  };
  QAction* attach = add(Tr("&Attacher des fichiers au document"), "attachments", [this] {
    Attach(workspace_.prompts.AskFilesToOpen({.title = Tr("Attacher des fichiers à la sélection"),
                                              .filter = Tr("Tous les fichiers (*.*)|*.*"),
                                              .multiple = true}));
  });
  // The tree is filled again even when the user declines the removal, as the result is not looked
  // at.
  QAction* remove = add(Tr("&Retirer les fichiers au document"), "close", [this] {
    manager_.Remove(document_, SelectedIndexes());
    GetEmbedFiles();
  });
  QAction* rename = add(Tr("&Modifier la propriété courante du fichier sélectionné"), "rename", [this] {
    if (QTreeWidgetItem* item = tree_->currentItem(); item && item != root_) {
      // Held to the editable columns: with the size column, 3, as the current one, the title, 2,
      // is edited instead.
      tree_->editItem(item, std::max(0, std::min<int>(tree_->currentColumn(), kTitle)));
    }
  });
  QAction* view = add(Tr("&Visualiser le fichier sélectionné (double-clic)"), "reveal", [this] {
    if (const auto indexes = SelectedIndexes(); indexes.size() == 1) manager_.View(document_, indexes.front());
  });
  tools->insertSeparator(rename);
  QAction* extract = add(Tr("&Extraire les fichiers sélectionnés"), "save",
                         [this] { manager_.AskAndExtract(document_, SelectedIndexes()); });
  tools->addSeparator();
  expand_ = add(Tr("E&tendre les noeuds de documents (Ctrl+Shift+'+')"), "expand", [this] { tree_->expandAll(); });
  expand_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus));
  collapse_ =
      add(Tr("Ré&duire les noeuds de documents (Ctrl+Shift+'-')"), "collapse", [this] { tree_->collapseAll(); });
  // Shift turns the minus into an underscore on most keyboards.
  collapse_->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Minus), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Underscore)});
  // Comes after the last action has been added, since the tree receives only those that the
  // toolbar holds at this moment. They make up its context menu.
  tree_->addActions(tools->actions());
  tree_->setContextMenuPolicy(Qt::ActionsContextMenu);
  const bool can_change = manager_.CanChange(document_);
  attach->setEnabled(can_change);
  // The local action pointers and can_change are captured by copy, because the handler outlives
  // the constructor. The right to change is thus read once for these actions, when the dialog is
  // built.
  connect(tree_, &QTreeWidget::itemSelectionChanged, this, [=, this] {
    const bool files = !SelectedIndexes().empty();
    remove->setEnabled(can_change && files);
    rename->setEnabled(can_change && SelectedIndexes().size() == 1);
    view->setEnabled(SelectedIndexes().size() == 1);
    extract->setEnabled(files);
    UpdateGUI();
  });
  // A double click on the document's node opens nothing: SelectedIndexes leaves that node out, and
  // the view action wants exactly one file.
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [view](QTreeWidgetItem*, int) { view->trigger(); });
  connect(tree_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) { Edited(item, column); });
  auto* close = new QPushButton(Tr("&Fermer"));
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(close, 0, Qt::AlignRight);
  GetEmbedFiles();
  // Sent by hand to run the handler above once. Actions start out enabled, so without this,
  // removing, renaming, viewing and extracting would be offered with nothing selected.
  emit tree_->itemSelectionChanged();
  resize(760, 420);
}

void TAttachForm::GetEmbedFiles() {
  // Setting an item's data, icon or flags raises itemChanged. Without this flag Edited would write
  // each value back to the document and start another fill within this one.
  filling_ = true;
  // Read before the tree is cleared, which deletes the node. On the first fill there is no node
  // yet and it starts out expanded.
  const bool expanded = !root_ || root_->isExpanded();
  tree_->clear();
  root_ = new QTreeWidgetItem(tree_, {document_.Title()});
  root_->setIcon(kName, LoadIcon(Icon("document-pdf")));
  files_ = manager_.GetEmbedFiles(document_);
  const bool editable = manager_.CanChange(document_);
  for (const AttachedFile& file : files_) {
    auto* item = new QTreeWidgetItem(root_, {file.name, file.description, file.title,
                                             QString::number(static_cast<double>(file.size) / 1024, 'f', 2)});
    item->setData(kName, kIndexRole, file.index);
    item->setTextAlignment(kSize, Qt::AlignRight | Qt::AlignVCenter);
    item->setToolTip(kName, QStringList{file.name, file.description, file.title}.join(' '));
    if (editable) item->setFlags(item->flags() | Qt::ItemIsEditable);
  }
  root_->setExpanded(expanded);
  filling_ = false;
  // The document's node and at least one file.
  const bool several = !files_.empty();
  expand_->setEnabled(several);
  collapse_->setEnabled(several);
  UpdateGUI();
}

std::vector<int> TAttachForm::SelectedIndexes() const {
  std::vector<int> indexes;
  for (const QTreeWidgetItem* item : tree_->selectedItems()) {
    if (item != root_) indexes.push_back(item->data(kName, kIndexRole).toInt());
  }
  // The tree does not promise its selection in the order of display, so the indexes are sorted to
  // give the files in document order.
  std::ranges::sort(indexes);
  return indexes;
}

void TAttachForm::Attach(const QStringList& paths) {
  // A drop that holds no local file arrives here as an empty list and leaves the tree alone.
  if (paths.isEmpty()) return;
  manager_.AttachFiles(document_, paths);
  GetEmbedFiles();
  // Unfolds a node that the user had collapsed, so that the new files can be seen.
  root_->setExpanded(true);
}

void TAttachForm::Edited(QTreeWidgetItem* item, int column) {
  // The document's node has no file index and the size no property to set, so neither may go
  // further.
  if (filling_ || item == root_ || column > kTitle) return;
  manager_.SetAttachmentProperty(document_, item->data(kName, kIndexRole).toInt(), kEditedProperty[column],
                                 item->text(column));
  // Done even when the manager refuses the edit or alters the text, so that the cell shows what
  // the document holds. The item is deleted here and must not be used afterwards.
  GetEmbedFiles();
}

void TAttachForm::UpdateGUI() {
  const auto selected = SelectedIndexes();
  QString text = Tr("%d / %d", static_cast<int>(selected.size()), static_cast<int>(files_.size()));
  if (selected.size() == 1) {
    // Looked up by the stored index and not by position in the list, which need not agree.
    const auto found = std::ranges::find(files_, selected.front(), &AttachedFile::index);
    if (found != files_.end()) text += "    " + QStringList{found->created, found->modified, found->mime}.join("    ");
  }
  status_->setText(text);
}

void TAttachForm::dragEnterEvent(QDragEnterEvent* event) {
  // Accepting here is what lets Qt deliver the drop later, so a document that may not be changed
  // turns the files away while they are still being dragged.
  if (event->mimeData()->hasUrls() && manager_.CanChange(document_)) event->acceptProposedAction();
}

void TAttachForm::dropEvent(QDropEvent* event) {
  QStringList paths;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) paths += url.toLocalFile();
  }
  event->acceptProposedAction();
  Attach(paths);
}

void RegisterAttachForm(Workspace& workspace, QWidget& parent) {
  // The dialog is modal and lives on the stack for the length of one request. The answer is true
  // however it is closed, since its changes are made as the user goes. The workspace and the
  // parent must outlive the registration.
  workspace.options.Register<AttachmentsEditing>([&workspace, &parent](AttachmentsEditing& editing) {
    TAttachForm form(workspace, editing.document, &parent);
    form.exec();
    return true;
  });
}

}  // namespace veldomark::app
