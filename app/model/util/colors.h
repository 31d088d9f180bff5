// Colours as files store them and as the engine takes them.
#pragma once

#include <QColor>

namespace veldomark::app {

/// Components are in 0..1.
struct RgbColor {
  double red, green, blue;
};
struct CmykColor {
  double cyan, magenta, yellow, black;
};

/// The stored form has red in the low byte, then green, then blue.
QColor ColorFromValue(int value);
int ColorValue(const QColor& color);

/// Moves each channel `percent` of the way to white.
QColor LightenColor(const QColor& color, int percent);
RgbColor SplitColorRGB(const QColor& color);
/// Takes the common part out as black, without rescaling the rest.
CmykColor SplitColorCMYK(const QColor& color);
double SplitColorGray(const QColor& color);

}  // namespace veldomark::app
