#include "app/editing/writers/state_settings.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/editing/content/content_scope.h"

namespace veldomark::app {

std::string NameText(std::string_view name) {
  std::string text;
  AppendContentValue(text, ContentValue::Name(name));
  return text;
}

std::string DashText(const std::vector<double>& dashes, double phase, int decimals) {
  if (!std::isfinite(phase)) return {};
  std::string array = "[";
  for (const double length : dashes) {
    if (!(length >= 0) || !std::isfinite(length)) return {};
    if (array.size() > 1) array += ' ';
    array += FormatNumber(length, decimals);
  }
  return array + "] " + FormatNumber(phase, decimals) + " d";
}

std::string ColorText(int color, ColorKind kind_in_force, bool replacing, bool stroke, int decimals) {
  const double r = (color & 0xFF) / 255.0, g = ((color >> 8) & 0xFF) / 255.0, b = ((color >> 16) & 0xFF) / 255.0;
  const auto n = [&](double value) { return FormatNumber(value, std::max(decimals, 3)) + ' '; };
  std::string text;
  std::string op;
  const bool grey = (color & 0xFF) == ((color >> 8) & 0xFF) && (color & 0xFF) == ((color >> 16) & 0xFF);
  if (kind_in_force == ColorKind::kGray && replacing && grey) {
    // A grey operator stays grey for a grey; any other colour takes an RGB one in its place, as a grey level would
    // show another colour than the one chosen.
    text = n(r);
    op = "g";
  } else if (kind_in_force == ColorKind::kCmyk) {
    const double k = 1 - std::max({r, g, b});
    const auto part = [&](double v) { return k >= 1 ? 0.0 : (1 - v - k) / (1 - k); };
    text = n(part(r)) + n(part(g)) + n(part(b)) + n(k);
    op = "k";
  } else {
    text = n(r) + n(g) + n(b);
    op = "rg";
  }
  if (stroke) std::ranges::transform(op, op.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
  return text + op;
}

std::string SettingText(StateKey key, const StateValue& value, const SettingContext& context) {
  const int decimals = context.decimals;
  const TextState& text = context.state.text;
  switch (key) {
    case StateKey::kFillColor:
    case StateKey::kStrokeColor: {
      const bool stroke = key == StateKey::kStrokeColor;
      return ColorText(value.color, (stroke ? context.state.stroke : context.state.fill).kind, context.replacing,
                       stroke, decimals);
    }
    case StateKey::kLineWidth:
      if (!(value.number >= 0)) return {};
      return FormatNumber(value.number, decimals) + " w";
    case StateKey::kDash:
      return DashText(value.dashes, value.number, decimals);
    case StateKey::kLineCap:
    case StateKey::kLineJoin:
      if (value.number < 0 || value.number > 2) return {};
      return std::to_string(static_cast<int>(value.number)) + (key == StateKey::kLineCap ? " J" : " j");
    case StateKey::kMiterLimit:
      if (!(value.number >= 1)) return {};
      return FormatNumber(value.number, decimals) + " M";
    case StateKey::kFontName:
      if (value.text.empty()) return {};
      return NameText(value.text) + ' ' + FormatNumber(text.font_size, std::max(decimals, 4)) + " Tf";
    case StateKey::kFontSize:
      if (text.font_name.empty() || context.font_scale == 0 || !(value.number > 0)) return {};
      return text.font_name + ' ' + FormatNumber(value.number / context.font_scale, std::max(decimals, 4)) + " Tf";
    case StateKey::kRenderMode:
      if (value.number < 0 || value.number > 7) return {};
      return std::to_string(static_cast<int>(value.number)) + " Tr";
    case StateKey::kCharSpacing:
      return FormatNumber(value.number, decimals) + " Tc";
    case StateKey::kWordSpacing:
      return FormatNumber(value.number, decimals) + " Tw";
    case StateKey::kHorzScaling:
      return FormatNumber(value.number, decimals) + " Tz";
    case StateKey::kRise:
      return FormatNumber(value.number, decimals) + " Ts";
    case StateKey::kPaintMode:
      return {};
  }
  return {};
}

}  // namespace veldomark::app
