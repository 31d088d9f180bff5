/*
 * Builds the modal form that edits a split request, and registers it as the way such requests are
 * asked for. The form works on a copy of the request: option boxes and bookmark checks write to it
 * as soon as they change, while the method and its values are read from the widgets only on
 * acceptance. The bookmark checks live in the request, and the tree widget is a view rebuilt from
 * them. A click on a method runs one function that enables the inputs and the bookmark tab to
 * match.
 */
#include "app/tools/split/split_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/model/interaction.h"
#include "app/model/option_requests.h"
#include "app/model/translation.h"
#include "app/tools/split/document_splitter.h"
#include "app/ui/icons.h"

namespace veldomark::app {
namespace {

// The index of a caption is at once its SplitMethod value, its button ID and its grid row, so the
// captions must keep the order of that enum. MethodsPage also places the inputs and hints by these
// row numbers.
constexpr Msg kMethodCaptions[] = {
    Msg("&Nombre de pages"),
    Msg("Pages &sélectionnées et non sélectionnées"),
    Msg("Pages séle&ctionnées comme séparateurs"),
    Msg("Tailles de &fichiers (Ko)"),
    Msg("&Tailles de pages"),
    Msg("&Orientations de pages"),
    Msg("Si&gnets (paramétrage dans l'onglet \"Signets\")"),
};

// Keeps a reference to the request and gives the option boxes pointers into its settings, so the
// request must outlive the form.
class SplitForm : public QDialog {
 public:
  SplitForm(QWidget* parent, Prompts& prompts, SplitRequest& request)
      : QDialog(parent), prompts_(prompts), request_(request) {
    setWindowTitle(Tr("Scinder la sélection"));
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget;
    pages_->addTab(MethodsPage(), Tr("Méthodes"));
    pages_->addTab(OptionsPage(), Tr("Options"));
    pages_->addTab(BookmarksPage(), Tr("Signets"));
    layout->addWidget(pages_);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(Tr("Scin&der"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(Tr("A&nnuler"), QDialogButtonBox::RejectRole);
    // Values that sit only in widgets reach the request on this path alone. After a rejection the
    // request may still hold changed options and checks, which is why the caller passes a copy.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
      Collect();
      accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Comes after all three tabs are built, because it reads the method buttons and switches the
    // bookmark tab by its position.
    UpdateMethods();
  }

 private:
  // One source with bookmarks is enough; with no trees at all the answer is false.
  bool BookmarksAvailable() const {
    return std::ranges::any_of(request_.trees, [](const SplitTree& tree) { return !tree.bookmarks.empty(); });
  }
  bool Available(SplitMethod method) const {
    switch (method) {
      case SplitMethod::kSelectedAndUnselected:
      case SplitMethod::kSelectedAsSeparators:
        return request_.selection_methods;
      case SplitMethod::kBookmarks:
        return BookmarksAvailable();
      // The other methods need nothing from the request. The page count is among them, and
      // UpdateMethods relies on that when it falls back to button 0.
      default:
        return true;
    }
  }

  QWidget* MethodsPage() {
    const SplitSettings& settings = request_.settings;
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    methods_ = new QButtonGroup(page);
    for (int index = 0; index < std::ssize(kMethodCaptions); ++index) {
      auto* radio = new QRadioButton(kMethodCaptions[index].Text());
      methods_->addButton(radio, index);
      grid->addWidget(radio, index, 0);
    }
    page_count_ = new QSpinBox;
    page_count_->setRange(1, 9999);
    page_count_->setValue(settings.page_count);
    grid->addWidget(page_count_, 0, 1);
    placement_ = new QComboBox;
    placement_->addItems({Tr("Inclure les pages sélectionnées en fin de document"),
                          Tr("Inclure les pages sélectionnées en début de document"),
                          Tr("Ne pas inclure les pages sélectionnées dans le document")});
    // The index is cast to and from SeparatorPlacement, so the items must stay in the order of
    // that enum. The size criterion below follows the same rule.
    placement_->setCurrentIndex(static_cast<int>(settings.placement));
    grid->addWidget(placement_, 2, 1);
    size_limit_ = new QDoubleSpinBox;
    size_limit_->setRange(0, 1e9);
    size_limit_->setDecimals(2);
    size_limit_->setValue(settings.size_limit_kb);
    grid->addWidget(size_limit_, 3, 1);
    size_criterion_ = new QComboBox;
    size_criterion_->addItems(
        {Tr("Largeurs identiques"), Tr("Hauteurs identiques"), Tr("Largeurs et Hauteurs identiques")});
    size_criterion_->setCurrentIndex(static_cast<int>(settings.size_criterion));
    grid->addWidget(size_criterion_, 4, 1);
    orientation_blind_ = new QCheckBox(Tr("Ne pas di&fférencier portrait et paysage"));
    orientation_blind_->setChecked(settings.orientation_blind);
    grid->addWidget(orientation_blind_, 5, 1);
    // An unavailable method says why.
    for (const auto& [row, hint] :
         {std::pair{1, Msg("Dans le mode \"Gestionnaire de pages\", cette méthode est disponible lorsqu'au moins une "
                           "page est sélectionnée")},
          std::pair{2, Msg("Dans le mode \"Gestionnaire de pages\", cette méthode est disponible lorsqu'au moins une "
                           "page est sélectionnée")},
          std::pair{6, Msg("Méthode disponible lorsque le document contient des signets")}}) {
      // Each hint icon is filed under its method's row, so that UpdateMethods can show it exactly
      // when that method is unavailable.
      auto* info = new QLabel;
      info->setPixmap(LoadIcon(Icon("information")).pixmap(16));
      info->setToolTip(hint.Text());
      info_[row] = info;
      grid->addWidget(info, row, 2);
    }
    grid->setRowStretch(std::ssize(kMethodCaptions), 1);
    // Gives the exclusive group a checked button from the start, which UpdateMethods dereferences
    // without a test. The method may be unavailable for these sources; UpdateMethods then replaces
    // it.
    methods_->button(static_cast<int>(settings.method))->setChecked(true);
    // idClicked comes from the user's clicks and not from setChecked(), so UpdateMethods can check
    // another button without calling itself again.
    connect(methods_, &QButtonGroup::idClicked, this, [this] { UpdateMethods(); });
    return page;
  }

  QWidget* OptionsPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    SplitInheritance& carry = request_.settings.carry;
    const std::pair<Msg, bool*> options[] = {
        {Msg("Répercuter la pro&tection et les permissions (La saisie du mot de passe propriétaire peut être "
             "demandée)"),
         &carry.protection},
        {Msg("Répercuter les pré&férences d'affichage dans un viewer"), &carry.preferences},
        {Msg("Répercuter les propriétés &personnalisées"), &carry.custom_properties},
        {Msg("Répercuter les propriétés &standards"), &carry.standard_properties},
        {Msg("Fermer les doc&uments sources (sans préavis de sauvegardes)"), &request_.settings.delete_original},
    };
    for (const auto& [caption, value] : options) {
      auto* box = new QCheckBox(caption.Text());
      box->setChecked(*value);
      // Copies the pointer, not the array entry, since the array is gone when this function
      // returns. The pointer leads into the request and stays good while the form is open.
      connect(box, &QCheckBox::toggled, this, [value = value](bool on) { *value = on; });
      layout->addWidget(box);
    }
    layout->addStretch();
    return page;
  }

  QWidget* BookmarksPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* panel = new QGroupBox(Tr("Signets à extraire"));
    auto* panel_layout = new QVBoxLayout(panel);
    auto* form = new QFormLayout;
    // Starting at 1 keeps both ranges valid when no source has a bookmark: the level is then fixed
    // at 1 and the depth runs from 0 to 1.
    int deepest = 1;
    for (const SplitTree& tree : request_.trees) {
      for (const SplitBookmark& bookmark : tree.bookmarks) deepest = std::max(deepest, bookmark.level);
    }
    level_ = new QSpinBox;
    level_->setRange(1, deepest);
    // The spin box clamps to its range, so a stored level of 4 shows as 2 when the deepest
    // bookmark is at level 2. Collect stores what the box shows.
    level_->setValue(request_.settings.bookmark_level);
    depth_ = new QSpinBox;
    depth_->setRange(0, deepest);
    depth_->setValue(request_.settings.bookmark_depth);
    form->addRow(Tr("Signets à partir du &niveau :"), level_);
    form->addRow(Tr("&Profondeur d'extraction :"), depth_);
    panel_layout->addLayout(form);
    auto* note = new QLabel(
        Tr("Réglez la profondeur à 0 pour intégrer tous les enfants des signets de départ dans les extractions."));
    note->setWordWrap(true);
    panel_layout->addWidget(note);
    layout->addWidget(panel);
    tree_ = new QTreeWidget;
    tree_->setHeaderLabels({Tr("Titres"), Tr("Liens")});
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree_, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
      QMenu menu;
      menu.addAction(Tr("&Etendre tous les niveaux de signets"), tree_, &QTreeWidget::expandAll);
      menu.addAction(Tr("&Réduire tous les niveaux de signets"), tree_, &QTreeWidget::collapseAll);
      menu.exec(tree_->viewport()->mapToGlobal(at));
    });
    layout->addWidget(tree_, 1);
    FillTree();
    // Changes the checks in the request first and then rebuilds the tree, because the items hold
    // only copies of them. It reads both boxes, whichever one changed.
    const auto recheck = [this] {
      for (SplitTree& tree : request_.trees) CheckBookmarkLevels(tree.bookmarks, level_->value(), depth_->value());
      FillTree();
    };
    // Connected after the initial values are set, so that filling the boxes does not trigger a
    // recheck.
    connect(level_, &QSpinBox::valueChanged, this, recheck);
    connect(depth_, &QSpinBox::valueChanged, this, recheck);
    connect(tree_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { ItemChecked(item); });
    return page;
  }

  void FillTree() {
    // Setting an item's check state emits itemChanged, and here that happens before the item has
    // its indexes. Without the blocker, a refill would send ItemChecked items whose missing data
    // reads as (0, 0), the first bookmark of the first source.
    const QSignalBlocker quiet(tree_);
    tree_->clear();
    for (int document = 0; document < std::ssize(request_.trees); ++document) {
      SplitTree& tree = request_.trees[document];
      auto* root = new QTreeWidgetItem(tree_, {tree.title});
      // Holds the path from the root to the latest item, with the root at index 0.
      std::vector<QTreeWidgetItem*> parents{root};
      for (int index = 0; index < std::ssize(tree.bookmarks); ++index) {
        const SplitBookmark& bookmark = tree.bookmarks[index];
        // Cuts the path back to the ancestors of this bookmark. For levels 1, 2, 3, 2 the path has
        // four entries before the last bookmark; it shrinks to two, the root and the level 1 item,
        // which becomes the parent. The minimum covers a skipped level: a 3 straight after a 1
        // hangs under the 1. Levels must start at 1, as a 0 would remove the root and leave back()
        // without an entry.
        parents.resize(std::min<size_t>(bookmark.level, parents.size()));
        const QString pages = bookmark.first_page == bookmark.last_page
                                  ? QString::number(bookmark.first_page)
                                  : QStringLiteral("%1-%2").arg(bookmark.first_page).arg(bookmark.last_page);
        auto* item = new QTreeWidgetItem(parents.back(), {bookmark.title, pages});
        item->setCheckState(0, bookmark.checked ? Qt::Checked : Qt::Unchecked);
        // The way back from an item to its bookmark: x is the index of the tree in the request, y
        // that of the bookmark within it.
        item->setData(0, Qt::UserRole, QPoint(document, index));
        parents.push_back(item);
      }
    }
    tree_->expandAll();
  }

  /// Only the children of the start level's bookmarks may be taken out or put back.
  void ItemChecked(QTreeWidgetItem* item) {
    const QPoint where = item->data(0, Qt::UserRole).toPoint();
    SplitBookmark& bookmark = request_.trees.at(where.x()).bookmarks.at(where.y());
    const bool checked = item->checkState(0) == Qt::Checked;
    // With a start level of 2, bookmarks at levels 1 and 2 are locked and those from level 3 down
    // can be changed. The item has already changed on screen, so its check is put back from the
    // request, which still has the old value. The blocker keeps that from calling this method
    // again.
    if (bookmark.level <= level_->value()) {
      const QSignalBlocker quiet(tree_);
      item->setCheckState(0, bookmark.checked ? Qt::Checked : Qt::Unchecked);
      prompts_.Tell(
          Severity::kError,
          Tr("Les signets précédents ou égaux au niveau de départ sélectionné ne peuvent pas être retirés de la "
             "sélection. ") +
              '\n' +
              Tr("L'intégration ou la suppression de signets dans l'extraction n'est possible que pour les enfants "
                 "de ceux-ci ..."));
      return;
    }
    bookmark.checked = checked;
  }

  void UpdateMethods() {
    for (int index = 0; index < std::ssize(kMethodCaptions); ++index) {
      const bool available = Available(static_cast<SplitMethod>(index));
      methods_->button(index)->setEnabled(available);
      // The lookup comes first because operator[] would add a null label for a row without a hint.
      if (info_.contains(index)) info_[index]->setVisible(!available);
    }
    // Must precede the reading of the checked ID below, so that the inputs are enabled for the
    // method that is finally chosen.
    if (!methods_->checkedButton()->isEnabled()) methods_->button(0)->setChecked(true);
    const auto method = static_cast<SplitMethod>(methods_->checkedId());
    page_count_->setEnabled(method == SplitMethod::kPageCount);
    placement_->setEnabled(method == SplitMethod::kSelectedAsSeparators);
    size_limit_->setEnabled(method == SplitMethod::kFileSize);
    size_criterion_->setEnabled(method == SplitMethod::kPageSize);
    orientation_blind_->setEnabled(method == SplitMethod::kPageSize);
    // 2 is the position at which the constructor added the bookmark tab.
    pages_->setTabEnabled(2, method == SplitMethod::kBookmarks);
  }

  // Options and bookmark checks are absent here because their own handlers have already written
  // them.
  void Collect() {
    SplitSettings& settings = request_.settings;
    settings.method = static_cast<SplitMethod>(methods_->checkedId());
    settings.page_count = page_count_->value();
    settings.placement = static_cast<SeparatorPlacement>(placement_->currentIndex());
    settings.size_limit_kb = size_limit_->value();
    settings.size_criterion = static_cast<SizeCriterion>(size_criterion_->currentIndex());
    settings.orientation_blind = orientation_blind_->isChecked();
    settings.bookmark_level = level_->value();
    settings.bookmark_depth = depth_->value();
  }

  Prompts& prompts_;
  // The copy made in RegisterSplitDialog, not the caller's request.
  SplitRequest& request_;
  QTabWidget* pages_;
  QButtonGroup* methods_;
  // Keyed by method index; only the methods that can be unavailable have an entry.
  std::map<int, QLabel*> info_;
  QSpinBox* page_count_;
  QComboBox* placement_;
  QDoubleSpinBox* size_limit_;
  QComboBox* size_criterion_;
  QCheckBox* orientation_blind_;
  QSpinBox* level_ = nullptr;
  QSpinBox* depth_ = nullptr;
  QTreeWidget* tree_ = nullptr;
};

}  // namespace

// The stored handler keeps references to the prompts and the parent, so both must live as long as
// it can be called.
void RegisterSplitDialog(OptionRequests& options, Prompts& prompts, QWidget& parent) {
  options.Register<SplitRequest>([&parent, &prompts](SplitRequest& request) {
    // The form edits this copy, so a cancelled dialog returns false and leaves the caller's
    // request untouched.
    SplitRequest edited = request;
    SplitForm form(&parent, prompts, edited);
    if (form.exec() != QDialog::Accepted) return false;
    request = std::move(edited);
    return true;
  });
}

}  // namespace veldomark::app
