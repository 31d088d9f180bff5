// The pickers of an object's border: its style, with an editor of dash patterns, and its width.
#pragma once

#include <QString>

#include "app/editor/pickers/dash_list.h"
#include "app/ui/widgets/drop_down_picker.h"

class QDial;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QStackedWidget;
class QToolButton;

namespace veldomark::app {

class BorderStylePicker : public DropDownPicker {
  Q_OBJECT

 public:
  /// Solid, dashed, beveled, inset, underline: only the dashed style has a pattern.
  static constexpr int kDashed = 1;

  explicit BorderStylePicker(QWidget* parent = nullptr);

  /// What the pattern is taken from when the picker drops down: the selected object's pattern, or, for an
  /// insertion, the last one used (a dotted pattern of one point at first).
  void SetContext(const DashContext& context, const QString& selected_pattern, Unit unit, QChar separator);
  int Style() const;
  void SetStyle(int style);
  /// The pattern's text, in the user's unit.
  QString Pattern() const { return dash_.Title(); }
  /// Whether the beveled, inset and underline styles, which only form fields and annotations have, may be chosen.
  void SetFieldStylesEnabled(bool enabled);

 protected:
  void Retranslate() override;
  void AboutToDropDown() override;

 private:
  void ShowDash();
  void UpdateCommands();

  QListWidget* styles_;
  QStackedWidget* pages_;
  QLabel* title_;
  QListWidget* values_;
  QDoubleSpinBox* length_;
  QToolButton* update_;
  QToolButton* add_;
  QToolButton* delete_;
  QToolButton* presets_;
  DashList dash_;
  DashContext context_;
  QString selected_pattern_;
  Unit unit_ = Unit::kPoints;
  QChar separator_ = '.';
  /// The first insertion starts from the default pattern; later ones keep what the user left.
  bool default_pending_ = true;
};

class BorderWidthPicker : public DropDownPicker {
  Q_OBJECT

 public:
  explicit BorderWidthPicker(QWidget* parent = nullptr);

  /// Labels the picker in `unit` and allows up to 10 points; a width still in points is converted once.
  void UpdateWidthUnit(Unit unit);
  /// In the user's unit.
  double Width() const;
  void SetWidth(double width);

 protected:
  void Retranslate() override;
  void AboutToDropDown() override;

 private:
  QLabel* label_;
  QDoubleSpinBox* width_;
  QDial* dial_;
  Unit unit_ = Unit::kPoints;
  bool in_points_ = true;
};

}  // namespace veldomark::app
