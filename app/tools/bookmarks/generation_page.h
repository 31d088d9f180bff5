// The page of the bookmark dialog that defines levels of headings and generates bookmarks from them.
#pragma once

#include <QWidget>

#include "app/tools/bookmarks/bookmark_generator.h"
#include "app/tools/bookmarks/level_template.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace veldomark::app {

class BookmarkEditor;
class ColorSwatchButton;

class GenerationPage : public QWidget {
  Q_OBJECT

 public:
  GenerationPage(Workspace& workspace, BookmarkEditor& editor, QWidget* parent = nullptr);

  /// The look of a text picked on the page becomes the grid's.
  void TakeText(const TextBlock& block);
  std::vector<LevelNode> Levels() const;
  void SetLevels(const std::vector<LevelNode>& levels);

 signals:
  /// Bookmarks were generated into the tree.
  void Generated();

 private:
  void ShowLevel(QTreeWidgetItem* item);
  void ShowValues(const TBuildLevelNode& level);
  void ReadValues();
  void UpdateStates();
  void Affect();
  void RemoveLevel();
  void ClearLevels();
  void LoadTemplate();
  void SaveTemplate();
  void Run();
  bool ConfirmLeaving();
  /// Opens the editor of the value last chosen in the grid.
  void EditCurrentCell();
  bool eventFilter(QObject* watched, QEvent* event) override;
  /// Keeps the grid's values before a change, for undo.
  void Remember();
  void Undo(bool redo);
  void ForgetHistory();

  Workspace& workspace_;
  BookmarkEditor& editor_;
  Unit unit_;
  QString template_folder_;
  /// Exact values; the spins show them rounded, and change them only when the user edits a spin.
  TBuildLevelNode current_;
  std::vector<TBuildLevelNode> undo_;
  std::vector<TBuildLevelNode> redo_;
  int busy_ = 0;

  QTreeWidget* levels_;
  QLineEdit* picked_;
  QSpinBox* level_number_;
  QCheckBox* dest_on_text_;
  QCheckBox* ignore_repeated_;
  QCheckBox* use_font_;
  QComboBox* font_;
  QCheckBox* use_color_;
  ColorSwatchButton* color_;
  QCheckBox* use_size_;
  QDoubleSpinBox* size_;
  QDoubleSpinBox* size_tol_;
  QCheckBox* use_indent_;
  QDoubleSpinBox* indent_;
  QDoubleSpinBox* indent_tol_;
  QPushButton* affect_;
  QPushButton* remove_;
  QPushButton* clear_;
  QPushButton* save_;
  QPushButton* run_;
  QPushButton* undo_button_;
  QPushButton* redo_button_;
  QPushButton* edit_cell_;
  /// The value of the grid that last had the focus.
  QWidget* current_cell_ = nullptr;
  QLabel* no_fonts_;
};

}  // namespace veldomark::app
