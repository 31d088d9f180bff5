// The buttons of the appearance settings, as the palette and the appearance bar both show them: three colour
// buttons, the fill and alignment galleries and the buttons that drop down the pickers. Each shows the appearance
// model and hands what the user chooses to the appearance editor; none copies another.
#pragma once

#include <QObject>
#include <QToolButton>
#include <map>

#include "app/editor/palette/appearance_editor.h"
#include "app/editor/palette/color_button.h"

namespace veldomark::app {

class BorderStylePicker;
class BorderWidthPicker;
class ChoiceListEditor;
class DropDownPicker;
class FontPicker;
class StylePicker;
class TextSizePicker;

enum class AppearanceButton {
  kTextColor,
  kBorderColor,
  kBackColor,
  kFill,
  kAlign,
  kBorderWidth,
  kBorderStyle,
  kFont,
  kTextSize,
  kStyle,
  kChoice,
};

class AppearanceControls : public QObject {
  Q_OBJECT

 public:
  AppearanceControls(AppearanceEditor& editor, QWidget* owner);
  ~AppearanceControls() override;

  /// Makes the button once; null for an unknown one.
  QToolButton* Button(AppearanceButton which);
  ColorButton* Color(PaletteColor which);
  /// The gallery entries, which the tests and the keys choose like a click.
  void ChooseFill(FillMode fill);
  void ChooseAlignment(ContentAlignment alignment);
  /// Enables the buttons as `enabling` says and shows the model's values.
  void Refresh(const PaletteEnabling& enabling);
  void Refresh() { Refresh(editor_.Enabling()); }
  /// Drops the picker of the button down, as a click on the button does.
  void DropDown(AppearanceButton which);

 private:
  QToolButton* Make(AppearanceButton which);
  QToolButton* MakeGallery(AppearanceButton which);
  QToolButton* MakePicker(AppearanceButton which);
  DropDownPicker* Picker(AppearanceButton which);
  void ClosedUp(AppearanceButton which, bool accepted);
  void ShowValues();

  AppearanceEditor& editor_;
  QWidget* owner_;
  std::map<AppearanceButton, QToolButton*> buttons_;
  std::map<AppearanceButton, DropDownPicker*> pickers_;
};

}  // namespace veldomark::app
