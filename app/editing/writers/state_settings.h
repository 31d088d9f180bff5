// The text of the operators that set a part of the state to a new value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/editing/content/content_tree.h"
#include "app/editing/writers/state_keys.h"

namespace veldomark::app {

/// "[3 2] 0 d"; empty when a length is negative or a number is not finite.
std::string DashText(const std::vector<double>& dashes, double phase, int decimals);

/// The operator that sets `color` on the fill or `stroke` side: a grey one stays grey where it `replacing` one of the
/// kind in force, a CMYK one stays CMYK, and any other is RGB.
std::string ColorText(int color, ColorKind kind_in_force, bool replacing, bool stroke, int decimals);

/// What is in force where the new operator goes, which it keeps.
struct SettingContext {
  const ContentState& state;
  /// It replaces the operator in force.
  bool replacing = false;
  /// How much the text matrix scales a font size, for a size as seen on the page.
  double font_scale = 1;
  int decimals = 0;
};

/// The operator that sets `key` to `value`; empty for a value that it cannot take (and for the paint mode, which no
/// operator of the state sets).
std::string SettingText(StateKey key, const StateValue& value, const SettingContext& context);

}  // namespace veldomark::app
