/*
 * Keeps the given colour and shows it as a filled icon; an invalid colour clears the icon.
 */
#include "app/ui/widgets/color_swatch_button.h"

#include <QPixmap>

namespace veldomark::app {

void ColorSwatchButton::SetColor(const QColor& color) {
  color_ = color;
  if (!color.isValid()) {
    setIcon({});
    return;
  }
  QPixmap swatch(swatch_);
  swatch.fill(color);
  setIcon(QIcon(swatch));
}

}  // namespace veldomark::app
