// The object inspector: one row per property of the selected objects, read from their typed record and written back
// through one edit of the selection per committed cell. Values keep their exact numbers here; the cell editors round
// only what they show, and a cell left without a change of value writes nothing.
#pragma once

#include <QStyledItemDelegate>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "app/editing/properties/object_property_edits.h"
#include "app/editor/inspector_rows.h"
#include "app/model/translation.h"

class QPushButton;
class QTableWidget;

namespace veldomark::app {

class BorderStylePicker;
class ChoiceListEditor;
class DropDownPicker;
class FontPicker;
class StylePicker;

/// How the value cell of a row is edited.
/// A colour or a picker is chosen in a dialog or a drop-down of its own, not in the cell.
enum class CellEditor { kNone, kPage, kInteger, kFloat, kText, kList, kChecks, kColor, kPicker, kContent };

struct InspectorRowSpec {
  InspectorRow row;
  Msg label;
  CellEditor editor;
  double minimum = 0;
  double maximum = 0;
};
/// Every row, in the order of `InspectorRow`.
const InspectorRowSpec& RowSpec(InspectorRow row);

/// The captions of a row's list or check list.
QStringList RowItems(InspectorRow row, const InspectedSelection& shown);
/// The member of the record that a row shows; null for rows of another type.
double* FloatOf(InspectorRow row, ObjectProperties& p);
int* IntegerOf(InspectorRow row, ObjectProperties& p);
QString* TextOf(InspectorRow row, ObjectProperties& p);
std::optional<EditorColor>* ColorOf(InspectorRow row, ObjectProperties& p);
std::vector<bool*> ChecksOf(InspectorRow row, ObjectProperties& p);

class ObjectInspector : public QWidget {
  Q_OBJECT

 public:
  /// `apply` writes an edit to every selected object and tells whether anything changed.
  explicit ObjectInspector(std::function<bool(const PropertyEdit&)> apply, QWidget* parent = nullptr);

  /// Asks for an image file, starting from the one given; none when cancelled.
  using ImageChooser = std::function<std::optional<QString>(const QString& current)>;
  void SetImageChooser(ImageChooser choose) { choose_image_ = std::move(choose); }
  std::optional<QString> ChooseImage(const QString& current) const {
    return choose_image_ ? choose_image_(current) : std::nullopt;
  }

  /// Shows `selection`, or nothing selected when it is empty.
  void Show(const std::optional<InspectedSelection>& selection);
  QTableWidget* Grid() const { return grid_; }
  QPushButton* SelectionButton() const { return select_button_; }
  const std::optional<InspectedSelection>& Shown() const { return shown_; }

  /// Writes `value` of `row` unless it is the value shown or the row may not be edited; true when it changed the
  /// objects. Values out of a row's range are held at its bounds.
  bool Commit(InspectorRow row, const ObjectProperties& value);
  /// The displayed text of a row's value.
  QString CellText(InspectorRow row) const;

  /// Asks for a colour row's colour; it is committed unless the dialog is cancelled.
  void EditColor(InspectorRow row);
  /// Drops the border-style picker down under the row; its choice is committed when it closes up accepted.
  void EditBorderStyle();
  /// The same with the editor of a list's choices, the style picker of the selection's kind and the font picker.
  void EditChoices();
  void EditStyle();
  void EditFont();
  /// Drops down the picker of a row that is chosen in one.
  void EditWithPicker(InspectorRow row);

 private:
  void Fill();
  /// Drops `picker` down from the value cell of `row`.
  void DropDownFrom(DropDownPicker& picker, InspectorRow row);

  std::function<bool(const PropertyEdit&)> apply_;
  ImageChooser choose_image_;
  QPushButton* select_button_;
  QTableWidget* grid_;
  std::optional<InspectedSelection> shown_;
  BorderStylePicker* border_style_ = nullptr;
  ChoiceListEditor* choices_ = nullptr;
  StylePicker* style_ = nullptr;
  FontPicker* font_ = nullptr;
  /// Lies over the cell that a picker drops down from.
  QWidget* picker_anchor_;
};

/// The cell editors of the inspector's value column, chosen by the real row that a grid row shows.
class InspectorDelegate : public QStyledItemDelegate {
 public:
  explicit InspectorDelegate(ObjectInspector& inspector) : QStyledItemDelegate(&inspector), inspector_(inspector) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 private:
  ObjectInspector& inspector_;
};

}  // namespace veldomark::app
