// The parts of the graphics and text state that the inspector changes, and which operators set and use each.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veldomark::app {

struct ContentNode;

enum class StateKey {
  kFillColor,    ///< `color`
  kStrokeColor,  ///< `color`
  kLineWidth,    ///< `number`, points
  kDash,         ///< `dashes` and the phase in `number`, in points
  kLineCap,      ///< `number`, 0..2
  kLineJoin,     ///< `number`, 0..2
  kMiterLimit,   ///< `number`
  // Texts only.
  kFontName,     ///< `text`: the font's resource name in the page, without its slash
  kFontSize,     ///< `number`: the size as seen on the page, in points
  kRenderMode,   ///< `number`, 0..7
  kCharSpacing,  ///< `number`
  kWordSpacing,  ///< `number`
  kHorzScaling,  ///< `number`, percent
  kRise,         ///< `number`
  // Paths only.
  kPaintMode,  ///< `number`: 0 fill, 1 stroke, 2 fill and stroke, 3 neither
};

/// A value already in points: converting from the user's unit is the caller's business.
struct StateValue {
  double number = 0;
  /// Red + 256 × green + 65536 × blue, components 0..255.
  int color = 0;
  std::string text;
  /// The lengths of a dash pattern; none for a solid line.
  std::vector<double> dashes;
};

bool IsColor(StateKey key);

bool IsTextKey(StateKey key);

/// Whether an operator sets the value of `key`.
bool Sets(StateKey key, std::string_view op);

/// Whether what the operator draws, or how it reads its operands, depends on the value of `key`.
bool Uses(StateKey key, const ContentNode& node);

/// The operator that sets the value that `key` has where a content starts; empty for the font, of which none is in
/// force before the first "Tf".
std::string DefaultText(StateKey key);

}  // namespace veldomark::app
