// A push button that shows a colour as its picture.
#pragma once

#include <QColor>
#include <QPushButton>

namespace veldomark::app {

/// The colour is painted into the button's icon, not its palette: styles and themes draw buttons in their own colours,
/// whatever the palette says. The text, the menu and what a click does stay the owner's.
class ColorSwatchButton : public QPushButton {
 public:
  static constexpr QSize kSwatch{32, 16};

  explicit ColorSwatchButton(QSize swatch = kSwatch, QWidget* parent = nullptr)
      : QPushButton(parent), swatch_(swatch) {}

  QColor Color() const { return color_; }
  /// An invalid colour shows no swatch.
  void SetColor(const QColor& color);

 private:
  QSize swatch_;
  QColor color_;
};

}  // namespace veldomark::app
