#include "app/model/util/colors.h"

#include <algorithm>

namespace veldomark::app {

QColor ColorFromValue(int value) { return {value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF}; }

int ColorValue(const QColor& color) { return color.red() | color.green() << 8 | color.blue() << 16; }

QColor LightenColor(const QColor& color, int percent) {
  const auto lighten = [&](int channel) { return (channel + ((255 - channel) * percent + 50) / 100) & 0xFF; };
  return {lighten(color.red()), lighten(color.green()), lighten(color.blue())};
}

RgbColor SplitColorRGB(const QColor& color) {
  return {color.red() / 255.0, color.green() / 255.0, color.blue() / 255.0};
}

CmykColor SplitColorCMYK(const QColor& color) {
  const auto [red, green, blue] = SplitColorRGB(color);
  const double lightest = std::max({red, green, blue});
  return {lightest - red, lightest - green, lightest - blue, 1 - lightest};
}

double SplitColorGray(const QColor& color) {
  const auto [red, green, blue] = SplitColorRGB(color);
  return 0.3 * red + 0.59 * green + 0.11 * blue;
}

}  // namespace veldomark::app
