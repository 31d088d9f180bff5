/*
 * Edits a tree of heading levels whose styles drive the generation of bookmarks. The tree items
 * store the levels, while current_ is a working copy shown in the grid of cells; editing a cell
 * changes only current_, and Affect writes it into the tree. Levels copies the whole tree out and
 * SetLevels rebuilds it, so assigning a style goes through this pair. While busy_ is above zero,
 * signals from the cells are not taken as user edits. The undo history belongs to the working copy
 * alone, and a non-empty one means edits that choosing another level would lose.
 */
#include "app/tools/bookmarks/generation_page.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "app/model/documents/doc_item.h"
#include "app/model/summaries/fonts.h"
#include "app/model/translation.h"
#include "app/model/util/files.h"
#include "app/tools/bookmarks/bookmark_editor.h"
#include "app/tools/bookmarks/tool_folders.h"
#include "app/ui/widgets/color_swatch_button.h"
#include "app/ui/widgets/common_dialog_veil.h"

namespace veldomark::app {
namespace {

// Each tree item carries its whole TBuildLevelNode under this role, not an index, so the tree
// itself is the store of the levels.
constexpr int kLevelIndexRole = Qt::UserRole + 1;
constexpr QSize kTextSwatch{32, 14};

QDoubleSpinBox* Spin(double minimum, double maximum, int decimals) {
  auto* spin = new QDoubleSpinBox;
  spin->setRange(minimum, maximum);
  spin->setDecimals(decimals);
  // One step changes the last decimal shown: 2 decimals give 0.01, 4 give 0.0001.
  spin->setSingleStep(std::pow(10.0, -decimals));
  return spin;
}

/// The levels in display order, with their depths.
void Flatten(std::vector<LevelNode>& levels, int depth, std::vector<std::pair<LevelNode*, int>>& flat) {
  // A parent comes before its children. The pointers lead into the vectors passed in, so adding or
  // removing nodes can invalidate the list.
  for (LevelNode& node : levels) {
    flat.push_back({&node, depth});
    Flatten(node.children, depth + 1, flat);
  }
}

}  // namespace

// The widgets are made first, then filled, and the signals of the values are connected last, so
// that filling the grid leaves no undo steps. UpdateStates reads most of the widgets, so they must
// exist before ShowValues first runs.
GenerationPage::GenerationPage(Workspace& workspace, BookmarkEditor& editor, QWidget* parent)
    : QWidget(parent),
      workspace_(workspace),
      editor_(editor),
      unit_(workspace.settings->ui.measures),
      template_folder_(ExistingFolder(workspace.settings.Of<ToolFolders>().templates)) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(Tr("Génération automatique de l'arborescence de signets")));
  no_fonts_ = new QLabel(Tr("Ce document ne contient aucune police !"));
  layout->addWidget(no_fonts_);

  levels_ = new QTreeWidget;
  levels_->setHeaderLabels({Tr("Niveaux paramétrés des signets")});
  layout->addWidget(levels_, 1);

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(Tr("Valeurs")), 0, 2);
  grid->addWidget(new QLabel(Tr("Tolérances (+/-)")), 0, 3);
  int row = 1;
  const auto add_row = [&](const QString& header, QCheckBox* check, QWidget* value, QWidget* tolerance = nullptr) {
    grid->addWidget(new QLabel(header), row, 0);
    if (check) grid->addWidget(check, row, 1);
    // A value without a tolerance also takes the tolerance's column.
    grid->addWidget(value, row, 2, 1, tolerance ? 1 : 2);
    if (tolerance) grid->addWidget(tolerance, row, 3);
    ++row;
  };
  picked_ = new QLineEdit;
  picked_->setReadOnly(true);
  add_row(Tr("Texte pointé"), nullptr, picked_);
  level_number_ = new QSpinBox;
  level_number_->setRange(1, 1);
  add_row(Tr("Niveau du style"), nullptr, level_number_);
  dest_on_text_ = new QCheckBox;
  add_row(Tr("Affichage page sur texte"), nullptr, dest_on_text_);
  ignore_repeated_ = new QCheckBox;
  add_row(Tr("Ignorer texte répété"), nullptr, ignore_repeated_);
  use_font_ = new QCheckBox;
  font_ = new QComboBox;
  // UpdateStates asks this cell whether it is enabled, so it needs a value before any cell has had
  // the focus.
  current_cell_ = font_;
  add_row(Tr("Police texte"), use_font_, font_);
  use_color_ = new QCheckBox;
  color_ = new ColorSwatchButton(kTextSwatch);
  add_row(Tr("Couleur texte"), use_color_, color_);
  use_size_ = new QCheckBox;
  size_ = Spin(0.01, 500, 2);
  size_tol_ = Spin(0.01, 10, 2);
  add_row(Tr("Taille texte"), use_size_, size_, size_tol_);
  use_indent_ = new QCheckBox;
  indent_ = Spin(0, 9000, 4);
  indent_tol_ = Spin(0, 100, 4);
  add_row(Tr("Indentation texte [%s]", GetUserUnitLabel(unit_)), use_indent_, indent_, indent_tol_);
  layout->addLayout(grid);

  auto* buttons = new QGridLayout;
  const auto button = [&](const QString& caption, int r, int c, auto slot) {
    auto* b = new QPushButton(caption);
    connect(b, &QPushButton::clicked, this, slot);
    buttons->addWidget(b, r, c);
    return b;
  };
  affect_ = button(Tr("A&ffecter le style au niveau"), 0, 0, &GenerationPage::Affect);
  remove_ = button(Tr("Supprimer le niveau co&urant"), 0, 1, &GenerationPage::RemoveLevel);
  clear_ = button(Tr("Supprimer &tous les niveaux"), 0, 2, &GenerationPage::ClearLevels);
  button(Tr("&Charger un modèle de génération automatique"), 1, 0, &GenerationPage::LoadTemplate);
  save_ = button(Tr("&Sauver le modèle de génération automatique"), 1, 1, &GenerationPage::SaveTemplate);
  run_ = button(Tr("&Générer l'arborescence de signets"), 1, 2, &GenerationPage::Run);
  // The helper wants a slot, but Undo needs a direction. Connected directly, it would receive the
  // checked state that clicked sends, which is false for these buttons, so redo would act as undo.
  // The empty slots are therefore joined by the two connections below.
  undo_button_ = button(Tr("&Annuler les modifications"), 2, 0, [] {});
  redo_button_ = button(Tr("&Rétablir les modifications"), 2, 1, [] {});
  edit_cell_ = button(Tr("&Editer la cellule courante"), 2, 2, &GenerationPage::EditCurrentCell);
  connect(undo_button_, &QPushButton::clicked, this, [this] { Undo(false); });
  connect(redo_button_, &QPushButton::clicked, this, [this] { Undo(true); });
  layout->addLayout(buttons);

  // The initial grid: the document's first font, black, 10 points, indented 30 points.
  for (const TFontNodeData& font : editor_.Document().Summary<FontsSummary>().fonts) {
    // Several fonts of the summary may share a name; the list shows it once.
    if (font_->findText(font.name) < 0) font_->addItem(font.name);
  }
  current_.font_name = font_->count() > 0 ? font_->itemText(0) : QString();
  current_.use_font = font_->count() > 0;
  const bool has_fonts = font_->count() > 0;
  no_fonts_->setVisible(!has_fonts);
  levels_->setVisible(has_fonts);
  // This relies on the grid holding widgets only: a nested layout would give a null widget here.
  for (int i = 0; i < grid->count(); ++i) grid->itemAt(i)->widget()->setVisible(has_fonts);
  ShowValues(current_);
  for (QWidget* cell :
       std::initializer_list<QWidget*>{level_number_, font_, color_, size_, size_tol_, indent_, indent_tol_})
    cell->installEventFilter(this);

  // The current item has already changed when this signal arrives, so a refusal must put the
  // former one back. The blocker keeps that step from asking the question again.
  connect(levels_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item, QTreeWidgetItem* previous) {
    if (busy_ > 0 || !item) return;
    if (previous && !ConfirmLeaving()) {
      const QSignalBlocker block(levels_);
      levels_->setCurrentItem(previous);
      return;
    }
    ShowLevel(item);
  });
  for (QCheckBox* check : {dest_on_text_, ignore_repeated_, use_font_, use_color_, use_size_, use_indent_}) {
    connect(check, &QCheckBox::toggled, this, &GenerationPage::ReadValues);
  }
  connect(font_, &QComboBox::currentTextChanged, this, &GenerationPage::ReadValues);
  for (QDoubleSpinBox* spin : {size_, size_tol_, indent_, indent_tol_}) {
    // Each spin writes only its own value. Reading all of them after one edit would replace the
    // other exact values with rounded ones.
    connect(spin, &QDoubleSpinBox::valueChanged, this, [this, spin] {
      if (busy_ > 0) return;
      Remember();
      const double value = spin->value();
      if (spin == size_) current_.font_size = value;
      if (spin == size_tol_) current_.font_size_tol = value;
      // The cell shows the user's unit, while current_ keeps points.
      if (spin == indent_) current_.indent = UserUnitToPoints(value, unit_);
      if (spin == indent_tol_) current_.indent_tol = UserUnitToPoints(value, unit_);
      UpdateStates();
    });
  }
  connect(color_, &QPushButton::clicked, this, [this] {
    const CommonDialogVeil veil(this, workspace_.settings->ui);
    const QColor chosen = QColorDialog::getColor(current_.text_color, this, Tr("Couleur texte"));
    // A cancelled dialog gives an invalid colour; leaving before Remember avoids an undo step that
    // changes nothing.
    if (!chosen.isValid()) return;
    Remember();
    current_.text_color = chosen;
    color_->SetColor(chosen);
    UpdateStates();
  });
  UpdateStates();
}

// Shows a level without recording an edit. Callers set current_ first, because the closing
// UpdateStates judges the criteria by current_ and not by the argument.
void GenerationPage::ShowValues(const TBuildLevelNode& level) {
  ++busy_;
  dest_on_text_->setChecked(level.dest_on_text);
  ignore_repeated_->setChecked(level.ignore_repeated);
  use_font_->setChecked(level.use_font);
  // A level from a template or a picked text may name a font that the list lacks. A combo box that
  // is not editable ignores an unknown text, so the name is added before it is selected.
  if (!level.font_name.isEmpty() && font_->findText(level.font_name) < 0) font_->addItem(level.font_name);
  font_->setCurrentText(level.font_name);
  use_color_->setChecked(level.use_color);
  color_->SetColor(level.text_color);
  use_size_->setChecked(level.use_size);
  size_->setValue(level.font_size);
  size_tol_->setValue(level.font_size_tol);
  use_indent_->setChecked(level.use_indent);
  indent_->setValue(PointsToUserUnit(level.indent, unit_));
  indent_tol_->setValue(PointsToUserUnit(level.indent_tol, unit_));
  --busy_;
  UpdateStates();
}

// Takes over the check boxes and the font, but leaves the numbers alone: a size of 10.004 shown as
// 10.00 stays 10.004 when a box is toggled.
void GenerationPage::ReadValues() {
  if (busy_ > 0) return;
  Remember();
  current_.dest_on_text = dest_on_text_->isChecked();
  current_.ignore_repeated = ignore_repeated_->isChecked();
  current_.use_font = use_font_->isChecked();
  current_.font_name = font_->currentText();
  current_.use_color = use_color_->isChecked();
  current_.use_size = use_size_->isChecked();
  current_.use_indent = use_indent_->isChecked();
  UpdateStates();
}

// Must run after changes to the tree, the history, current_ or the focused cell, since the buttons
// depend on all four.
void GenerationPage::UpdateStates() {
  font_->setEnabled(use_font_->isChecked());
  color_->setEnabled(use_color_->isChecked());
  size_->setEnabled(use_size_->isChecked());
  size_tol_->setEnabled(use_size_->isChecked());
  indent_->setEnabled(use_indent_->isChecked());
  indent_tol_->setEnabled(use_indent_->isChecked());
  int count = 0;
  for (QTreeWidgetItemIterator it(levels_); *it; ++it) ++count;
  // One number beyond the count leaves room for a new deepest level: with two nested levels, 3 can
  // be chosen.
  level_number_->setRange(1, count + 1);
  level_number_->setEnabled(count > 0);
  // A style needs at least one criterion, and a font criterion needs a name, before it can be
  // assigned.
  const bool any_criterion = current_.use_font || current_.use_color || current_.use_size || current_.use_indent;
  affect_->setEnabled(any_criterion && (!current_.use_font || !current_.font_name.isEmpty()));
  remove_->setEnabled(levels_->currentItem() != nullptr);
  clear_->setEnabled(count > 0);
  save_->setEnabled(count > 0);
  run_->setEnabled(count > 0);
  undo_button_->setEnabled(!undo_.empty());
  redo_button_->setEnabled(!redo_.empty());
  edit_cell_->setEnabled(current_cell_->isEnabled());
}

// Only notes which cell gained the focus. The event is passed on, so the cell still reacts to it;
// the cast holds because the filter is installed on widgets only.
bool GenerationPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    current_cell_ = static_cast<QWidget*>(watched);
    UpdateStates();
  }
  return QWidget::eventFilter(watched, event);
}

void GenerationPage::EditCurrentCell() {
  if (!current_cell_->isEnabled()) return;
  current_cell_->setFocus(Qt::OtherFocusReason);
  if (current_cell_ == font_) {
    font_->showPopup();
  } else if (current_cell_ == color_) {
    color_->click();
  } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(current_cell_)) {
    spin->selectAll();
  }
}

// Reads the items depth first into values independent of the tree, so callers can change them
// freely. An empty tree gives an empty vector.
std::vector<LevelNode> GenerationPage::Levels() const {
  const std::function<std::vector<LevelNode>(QTreeWidgetItem*)> read = [&](QTreeWidgetItem* parent) {
    std::vector<LevelNode> levels;
    for (int i = 0; i < parent->childCount(); ++i) {
      QTreeWidgetItem* item = parent->child(i);
      levels.push_back({item->data(0, kLevelIndexRole).value<TBuildLevelNode>(), read(item)});
    }
    return levels;
  };
  return read(levels_->invisibleRootItem());
}

// Replaces all items, so item pointers kept from before are invalid afterwards. busy_ keeps the
// selection changes during the rebuild from asking about unsaved edits.
void GenerationPage::SetLevels(const std::vector<LevelNode>& levels) {
  ++busy_;
  levels_->clear();
  const std::function<void(QTreeWidgetItem*, const std::vector<LevelNode>&, int)> add =
      [&](QTreeWidgetItem* parent, const std::vector<LevelNode>& nodes, int depth) {
        for (const LevelNode& node : nodes) {
          auto* item = new QTreeWidgetItem(parent, {LevelName(depth)});
          TBuildLevelNode level = node.level;
          // Names follow the position in the tree, whatever the given level was called: depth 0
          // becomes number 1.
          level.level_name = LevelName(depth);
          item->setData(0, kLevelIndexRole, QVariant::fromValue(level));
          add(item, node.children, depth + 1);
        }
      };
  add(levels_->invisibleRootItem(), levels, 0);
  levels_->expandAll();
  --busy_;
  UpdateStates();
}

// Loads a stored level as the new working copy and starts a fresh history. Unsaved edits are
// dropped without a question, so callers settle that beforehand.
void GenerationPage::ShowLevel(QTreeWidgetItem* item) {
  int depth = 0;
  for (QTreeWidgetItem* above = item->parent(); above; above = above->parent()) ++depth;
  current_ = item->data(0, kLevelIndexRole).value<TBuildLevelNode>();
  picked_->clear();
  ShowValues(current_);
  level_number_->setValue(depth + 1);
  ForgetHistory();
}

// Call this before changing current_, as it stores the state to return to. A new edit also ends
// the chance to redo.
void GenerationPage::Remember() {
  undo_.push_back(current_);
  redo_.clear();
}

// Moves one state between the two stacks, with current_ going onto the opposite one, so each step
// can be reversed.
void GenerationPage::Undo(bool redo) {
  auto& from = redo ? redo_ : undo_;
  auto& to = redo ? undo_ : redo_;
  if (from.empty()) return;
  to.push_back(current_);
  current_ = from.back();
  from.pop_back();
  ShowValues(current_);
}

void GenerationPage::ForgetHistory() {
  undo_.clear();
  redo_.clear();
  UpdateStates();
}

bool GenerationPage::ConfirmLeaving() {
  // A redo entry counts too: after undoing everything, the undone edits would still be lost.
  if (undo_.empty() && redo_.empty()) return true;
  if (!workspace_.prompts.Confirm(Tr("Les modifications effectuées n'ont pas été enregistrées.") + '\n' +
                                  Tr("Souhaitez-vous continuer sans les enregistrer ?"))) {
    return false;
  }
  ForgetHistory();
  return true;
}

// Takes the font, colour, size and position of the text as one undo step. The tolerances and the
// choice of criteria stay as they are.
void GenerationPage::TakeText(const TextBlock& block) {
  Remember();
  picked_->setText(block.text);
  current_.font_name = block.font;
  current_.text_color = block.color;
  current_.font_size = block.size;
  current_.indent = block.x;
  ShowValues(current_);
}

void GenerationPage::Affect() {
  std::vector<LevelNode> levels = Levels();
  const int number = level_number_->value();
  std::vector<std::pair<LevelNode*, int>> flat;
  Flatten(levels, 0, flat);
  LevelNode* parent = nullptr;
  LevelNode* existing = nullptr;
  // The search stops at the first node of the wanted depth. If there is none, parent ends as the
  // last node one level higher: for number 2 with only level 1 present, that is level 1, and the
  // new node becomes its child.
  for (const auto& [node, depth] : flat) {
    if (depth == number - 2) parent = node;
    if (depth == number - 1) {
      existing = node;
      break;
    }
  }
  TBuildLevelNode level = current_;
  level.level_name = LevelName(number - 1);
  if (existing) {
    if (!workspace_.prompts.Confirm(Tr("Veuillez confirmer la mise à jour des paramètres du niveau %d.", number)))
      return;
    existing->level = level;
  } else {
    (parent ? parent->children : levels).push_back({level, {}});
  }
  SetLevels(levels);
  ForgetHistory();
  // The rebuild replaced the items, so the one to select is found again from the top, going down
  // through last children.
  QTreeWidgetItem* item = levels_->topLevelItem(0);
  for (int depth = 1; item && depth < number; ++depth)
    item = item->childCount() ? item->child(item->childCount() - 1) : nullptr;
  // The grid already shows this level, so selecting it need not load it again.
  const QSignalBlocker block(levels_);
  levels_->setCurrentItem(item);
  UpdateStates();
}

void GenerationPage::RemoveLevel() {
  QTreeWidgetItem* item = levels_->currentItem();
  if (!item) return;
  int depth = 0;
  for (QTreeWidgetItem* above = item->parent(); above; above = above->parent()) ++depth;
  const QString question = item->childCount() > 0
                               ? Tr("Veuillez confirmer la suppression du niveau %d et de ses sous-niveaux.", depth + 1)
                               : Tr("Veuillez confirmer la suppression du niveau %d.", depth + 1);
  if (!workspace_.prompts.Confirm(question)) return;
  // The row above must be found before the item is deleted. It is null for the first row, which
  // leaves nothing selected.
  QTreeWidgetItem* before = levels_->itemAbove(item);
  ++busy_;
  // Deleting an item also removes its children and takes it out of the tree.
  delete item;
  levels_->setCurrentItem(before);
  --busy_;
  ForgetHistory();
  // busy_ silenced the selection signal, so the grid is loaded here by hand.
  if (before) ShowLevel(before);
  UpdateStates();
}

void GenerationPage::ClearLevels() {
  if (!workspace_.prompts.Confirm(Tr("Veuillez confirmer la suppression de tous les niveaux."))) return;
  SetLevels({});
  level_number_->setValue(1);
}

}  // namespace veldomark::app
