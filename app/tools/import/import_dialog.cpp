#include "app/tools/import/import_dialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/model/commands/convert.h"
#include "app/model/translation.h"
#include "app/model/workspace.h"
#include "app/tools/import/import_file_list.h"
#include "app/ui/icon_table.h"
#include "app/ui/icons.h"

namespace veldomark::app {
namespace {

constexpr Msg kImageFilter = Msg("Images|*.bmp;*.emf;*.gif;*.jpeg;*.jpg;*.png;*.tif;*.tiff;*.wmf");

/// The list of files, whose selected rows can be dragged in front of another row or below the last one.
class FileListView : public QTreeWidget {
 public:
  explicit FileListView(std::function<void(int)> dropped) : dropped_(std::move(dropped)) {
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);  // The rows are moved by the list of files, never removed by the view.
  }

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override { AcceptFromHere(event); }
  void dragMoveEvent(QDragMoveEvent* event) override {
    if (AcceptFromHere(event)) QTreeWidget::dragMoveEvent(event);
  }
  void dropEvent(QDropEvent* event) override {
    if (!AcceptFromHere(event)) return;
    QTreeWidgetItem* under = itemAt(event->position().toPoint());
    const int target = under ? indexOfTopLevelItem(under) : topLevelItemCount();
    // The view is rebuilt after the drag has ended, not under it.
    QTimer::singleShot(0, this, [this, target] { dropped_(target); });
  }
  void enterEvent(QEnterEvent* event) override {
    setFocus();  // The wheel and the keys act on the list under the pointer.
    QTreeWidget::enterEvent(event);
  }

 private:
  bool AcceptFromHere(QDropEvent* event) {
    const bool ours = event->source() == this;
    if (ours) {
      event->setDropAction(Qt::CopyAction);
      event->accept();
    } else {
      event->ignore();
    }
    return ours;
  }

  std::function<void(int)> dropped_;
};

class ImportForm : public QDialog {
 public:
  ImportForm(QWidget* parent, Workspace& workspace, ImportRequest& request)
      : QDialog(parent), workspace_(workspace), request_(request) {
    setWindowTitle(Tr("Convertir des fichiers au format PDF"));
    auto* layout = new QVBoxLayout(this);
    auto* tools = new QToolBar;
    tools->setToolButtonStyle(Qt::ToolButtonIconOnly);  // The captions stand in the hints.
    const auto tool = [&](Icon icon, const Msg& caption, const Msg& hint, const char* shortcut,
                          std::function<void()> run) {
      QAction* action = tools->addAction(LoadIcon(icon), caption.Text(), this, std::move(run));
      action->setToolTip(hint.Text());
      if (*shortcut) action->setShortcut(QKeySequence(shortcut));
      return action;
    };
    add_ = tool(Icon("add"), Msg("&Ajouter des fichiers"), Msg("Ajouter un ou plusieurs fichiers"), "Ctrl+O",
                [this] { AddFiles(request_.folder); });
    auto* recent = new QMenu(this);
    connect(recent, &QMenu::aboutToShow, this, [this, recent] { FillRecentFolders(*recent); });
    add_->setMenu(recent);
    if (auto* button = qobject_cast<QToolButton*>(tools->widgetForAction(add_)))
      button->setPopupMode(QToolButton::MenuButtonPopup);
    remove_ = tool(Icon("remove"), Msg("&Retirer la sélection"), Msg("Retirer un ou plusieurs fichiers"), "", [this] {
      if (workspace_.prompts.Confirm(Tr("Veuillez confirmer le retrait des fichiers sélectionnés.")))
        Edit([this] { files_.RemoveSelected(); });
    });
    clear_ = tool(Icon("clear-all"), Msg("Retirer &tous les fichiers"), Msg("Retirer tous les fichiers"), "", [this] {
      if (workspace_.prompts.Confirm(Tr("Veuillez confirmer le retrait de tous les fichiers.")))
        Edit([this] { files_.Clear(); });
    });
    tools->addSeparator();
    all_ = tool(Icon("select-all"), Msg("&Sélectionner tout"), Msg("Sélectionner tous les fichiers"), "Ctrl+A",
                [this] { Edit([this] { files_.SelectAll(true); }); });
    invert_ = tool(Icon("select-invert"), Msg("&Inverser la sélection"), Msg("Inverser la sélection"), "",
                   [this] { Edit([this] { files_.InvertSelection(); }); });
    none_ = tool(Icon("select-none"), Msg("&Désélectionner tout"), Msg("Désélectionner tous les fichiers"), "",
                 [this] { Edit([this] { files_.SelectAll(false); }); });
    tools->addSeparator();
    up_ = tool(Icon("move-up"), Msg("&Déplacer la sélection vers le début"),
               Msg("&Déplacer la sélection vers le début"), "", [this] { Edit([this] { files_.MoveUp(); }); });
    down_ = tool(Icon("move-down"), Msg("&Déplacer la sélection vers la fin"),
                 Msg("&Déplacer la sélection vers la fin"), "", [this] { Edit([this] { files_.MoveDown(); }); });
    layout->addWidget(tools);

    list_ = new FileListView([this](int target) { Edit([this, target] { files_.MoveSelectedBefore(target); }); });
    list_->setHeaderLabels({Tr("Name"), Tr("Size"), Tr("Path")});
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setColumnWidth(0, 300);
    list_->hideColumn(2);
    splitter_ = new QSplitter(Qt::Vertical);
    splitter_->addWidget(list_);
    splitter_->addWidget(PreviewPanel());
    splitter_->setStretchFactor(0, 1);
    layout->addWidget(splitter_, 1);
    connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] {
      if (filling_) return;
      for (int row = 0; row < list_->topLevelItemCount(); ++row)
        files_.Select(row, list_->topLevelItem(row)->isSelected());
      Show();
    });

    single_ = new QCheckBox(Tr("&Intégrer la sélection dans un seul document"));
    single_->setChecked(request.single_document);
    layout->addWidget(single_);
    // Pages inserted into a document go before or after its page, and take that page's size.
    before_ = new QCheckBox;
    before_->setChecked(request.insert_before);
    layout->addWidget(before_);
    auto* inherit = new QLabel;
    inherit->setWordWrap(true);
    layout->addWidget(inherit);
    if (const std::optional<int> page = request.insert_page) {
      single_->hide();
      before_->setText(Tr("Insérer avant la page %d", *page));
      inherit->setText(Tr("Les nouvelles pages héritent de la même hauteur et largeur que la page %d.", *page));
    } else {
      before_->hide();
      inherit->hide();
    }
    status_ = new QLabel;
    layout->addWidget(status_);
    auto* buttons = new QDialogButtonBox;
    convert_ = buttons->addButton(Tr("&Convertir"), QDialogButtonBox::AcceptRole);
    convert_->setDefault(true);
    buttons->addButton(Tr("&Annuler"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
      if (files_.Count() > 0) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    files_.Add(request.files);
    RollPreview(request.preview_rolled_up);
    resize(600, 540);
  }

  void Collect() const {
    request_.files = files_.Paths();
    request_.single_document = single_->isChecked();
    request_.insert_before = before_->isChecked();
    request_.preview_rolled_up = !roll_->isChecked();
  }

 private:
  /// The preview: a title bar that rolls the picture up or down, and the picture of the first selected file.
  QWidget* PreviewPanel() {
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    roll_ = new QToolButton;
    roll_->setCheckable(true);
    roll_->setChecked(true);
    roll_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    roll_->setAutoRaise(true);
    roll_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(roll_, &QToolButton::toggled, this, [this](bool open) { RollPreview(!open); });
    column->addWidget(roll_);
    preview_ = new QLabel;
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setMinimumSize(200, 160);
    column->addWidget(preview_, 1);
    return panel;
  }

  /// Rolled up, the list takes the whole room and nothing is previewed.
  void RollPreview(bool rolled_up) {
    {
      const QSignalBlocker quiet(roll_);
      roll_->setChecked(!rolled_up);
    }
    roll_->setArrowType(rolled_up ? Qt::RightArrow : Qt::DownArrow);
    preview_->setVisible(!rolled_up);
    splitter_->handle(1)->setEnabled(!rolled_up);
    if (rolled_up) splitter_->setSizes({splitter_->height(), 0});
    Show();
  }

  /// The first selected file's picture, under its name; a file that cannot be read shows none.
  void ShowPreview() {
    const int first = roll_->isChecked() ? files_.FirstSelected() : -1;
    const QString path = first >= 0 ? files_.Items()[first].path : QString();
    if (path == previewed_ && !path.isEmpty()) return;
    previewed_ = path;
    const QImage picture = path.isEmpty() ? QImage() : QImage(path);
    preview_->setPixmap(picture.isNull() ? QPixmap()
                                         : QPixmap::fromImage(picture.scaled(preview_->size(), Qt::KeepAspectRatio,
                                                                             Qt::SmoothTransformation)));
    roll_->setText(path.isEmpty() ? Tr("Aperçu") : Tr("Aperçu [%s]", QFileInfo(path).fileName()));
  }

  void AddFiles(const QString& folder) {
    const QStringList paths = workspace_.prompts.AskFilesToOpen({.title = Tr("Fichiers à convertir au format PDF"),
                                                                 .filter = kImageFilter.Text(),
                                                                 .folder = folder,
                                                                 .multiple = true});
    if (paths.isEmpty()) return;
    request_.folder = QFileInfo(paths.first()).path();
    workspace_.recent_folders.Add(request_.folder);
    Edit([&] { files_.Add(paths); });
  }

  /// The recent folders, most recent first, then the command that forgets them all.
  void FillRecentFolders(QMenu& menu) {
    TMRUItems& folders = workspace_.recent_folders;
    folders.LoadFromIni();
    menu.clear();
    for (const QString& folder : folders.Items()) {
      menu.addAction(QString(folder).replace('&', "&&"), this, [this, folder] { ChooseRecentFolder(folder); });
    }
    menu.addSeparator();
    QAction* clear = menu.addAction(Tr("&Effacer la liste ..."), this, [this] {
      if (workspace_.prompts.Confirm(Tr("Désirez-vous effacer la liste des répertoires récemment utilisés ?")))
        workspace_.recent_folders.RemoveAll();
    });
    clear->setEnabled(!folders.Items().isEmpty());
  }

  void ChooseRecentFolder(const QString& folder) {
    if (QFileInfo(folder).isDir()) {
      AddFiles(folder);
    } else if (workspace_.prompts.Confirm(Tr("Ce répertoire n'existe plus.") + '\n' +
                                              Tr("Désirez-vous le retirer de la liste des répertoires récemment "
                                                 "utilisés ?"),
                                          Severity::kError)) {
      workspace_.recent_folders.Remove(folder);
    }
  }

  void Edit(const std::function<void()>& change) {
    change();
    Show();
  }

  /// The list, the preview of the first selected file, the count and what can be done now.
  void Show() {
    filling_ = true;
    list_->clear();
    for (const ImportFileList::Item& file : files_.Items()) {
      const QFileInfo info(file.path);
      auto* item = new QTreeWidgetItem(list_, {info.fileName(), GetFileSizeText(file.path), info.path() + '/'});
      item->setIcon(0, FileTypeIcon(info.fileName()));
      item->setSelected(file.selected);
    }
    filling_ = false;
    ShowPreview();
    status_->setText(Tr("%d Fichier(s)", files_.Count()));
    const bool any = files_.Count() > 0, selected = files_.HasSelection();
    remove_->setEnabled(any && selected);
    clear_->setEnabled(any);
    all_->setEnabled(any && !files_.AllSelected());
    invert_->setEnabled(any);
    none_->setEnabled(any && selected);
    up_->setEnabled(files_.CanMoveUp());
    down_->setEnabled(files_.CanMoveDown());
    convert_->setEnabled(any);
  }

  Workspace& workspace_;
  ImportRequest& request_;
  ImportFileList files_;
  QAction *add_, *remove_, *clear_, *all_, *invert_, *none_, *up_, *down_;
  QTreeWidget* list_;
  QSplitter* splitter_;
  QToolButton* roll_;
  QLabel* preview_;
  QString previewed_;
  QCheckBox* single_;
  QCheckBox* before_;
  QLabel* status_;
  QPushButton* convert_;
  bool filling_ = false;
};

}  // namespace

void RegisterImportDialog(Workspace& workspace, QWidget& parent) {
  constexpr IconRow kIcons[] = {{"clear-all", "edit-clear-all"}, {"move-up", "go-up"}, {"move-down", "go-down"}};
  AddIcons(kIcons);
  workspace.options.Register<ImportRequest>([&workspace, &parent](ImportRequest& request) {
    ImportRequest edited = request;
    ImportForm form(&parent, workspace, edited);
    if (form.exec() != QDialog::Accepted) return false;
    form.Collect();
    request = std::move(edited);
    return true;
  });
}

}  // namespace veldomark::app
