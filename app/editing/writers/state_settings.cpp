/*
 * Turns a key and its new value into the text of one operator, which StateWriter writes before an
 * object or in place of the operator in force. SettingText checks the value and picks the
 * operator, leaving dashes to DashText and colours to ColorText. An empty result means that the
 * value cannot be written, and StateWriter::Apply then refuses the whole change.
 */
#include "app/editing/writers/state_settings.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/editing/content/content_scope.h"
#include "app/editing/content/form_content.h"

namespace veldomark::app {

std::string DashText(const std::vector<double>& dashes, double phase, int decimals) {
  // Negating the comparison catches NaN as well as negative lengths, since NaN compares false with
  // everything.
  if (std::ranges::any_of(dashes, [](double length) { return !(length >= 0); })) return {};
  std::vector<ContentValue> lengths;
  for (const double length : dashes) lengths.push_back(ContentValue::Number(length, decimals));
  return OperatorText("d", {ContentValue::Array(std::move(lengths)), ContentValue::Number(phase, decimals)});
}

std::string ColorText(int color, ColorKind kind_in_force, bool replacing, bool stroke, int decimals) {
  // Red sits in the lowest byte: 26316 is 204 + 256 × 102, which gives r = 0.8, g = 0.4 and b = 0.
  const double r = (color & 0xFF) / 255.0, g = ((color >> 8) & 0xFF) / 255.0, b = ((color >> 16) & 0xFF) / 255.0;
  // Neighbouring levels differ by about 0.0039, so fewer than three decimals would merge some of
  // them.
  const auto n = [&](double value) { return ContentValue::Number(value, std::max(decimals, 3)); };
  const bool grey = (color & 0xFF) == ((color >> 8) & 0xFF) && (color & 0xFF) == ((color >> 16) & 0xFF);
  if (kind_in_force == ColorKind::kGray && replacing && grey) {
    // A grey operator stays grey for a grey; any other colour takes an RGB one in its place, as a grey level would
    // show another colour than the one chosen.
    return OperatorText(stroke ? "G" : "g", {n(r)});
  }
  if (kind_in_force == ColorKind::kCmyk) {
    // Black takes what the brightest component leaves: for 0.8, 0.4, 0 it is 0.2, and the other
    // inks come to 0, 0.5 and 1.
    const double k = 1 - std::max({r, g, b});
    // Pure black has k = 1, which would divide by zero; its other inks are 0.
    const auto part = [&](double v) { return k >= 1 ? 0.0 : (1 - v - k) / (1 - k); };
    return OperatorText(stroke ? "K" : "k", {n(part(r)), n(part(g)), n(part(b)), n(k)});
  }
  return OperatorText(stroke ? "RG" : "rg", {n(r), n(g), n(b)});
}

std::string SettingText(StateKey key, const StateValue& value, const SettingContext& context) {
  const int decimals = context.decimals;
  const TextState& text = context.state.text;
  const auto number = [&](double n) { return ContentValue::Number(n, decimals); };
  // A size is often the result of a division by the text matrix's scale, so it keeps at least four
  // decimals.
  const auto size = [&](double n) { return ContentValue::Number(n, std::max(decimals, 4)); };
  const auto integer = [&](std::string_view op) {
    return OperatorText(op, {ContentValue::Number(static_cast<int>(value.number))});
  };
  switch (key) {
    case StateKey::kFillColor:
    case StateKey::kStrokeColor: {
      const bool stroke = key == StateKey::kStrokeColor;
      return ColorText(value.color, (stroke ? context.state.stroke : context.state.fill).kind, context.replacing,
                       stroke, decimals);
    }
    case StateKey::kLineWidth:
      if (!(value.number >= 0)) return {};
      return OperatorText("w", {number(value.number)});
    case StateKey::kDash:
      return DashText(value.dashes, value.number, decimals);
    case StateKey::kLineCap:
    case StateKey::kLineJoin:
      if (value.number < 0 || value.number > 2) return {};
      return integer(key == StateKey::kLineCap ? "J" : "j");
    case StateKey::kMiterLimit:
      if (!(value.number >= 1)) return {};
      return OperatorText("M", {number(value.number)});
    case StateKey::kFontName:
      if (value.text.empty()) return {};
      // The size is the operand in force, not yet scaled by the text matrix, so the text keeps its
      // height on the page.
      return OperatorText("Tf", {ContentValue::Name(value.text), size(text.font_size)});
    case StateKey::kFontSize:
      // The value is the size as seen: 12 under a scale of 2 is written as 6. Without a font in
      // force there is no name to repeat in the "Tf".
      if (text.font_name.empty() || context.font_scale == 0 || !(value.number > 0)) return {};
      return OperatorText("Tf",
                          {ContentValue::Name(ResourceKey(text.font_name)), size(value.number / context.font_scale)});
    case StateKey::kRenderMode:
      if (value.number < 0 || value.number > 7) return {};
      return integer("Tr");
    case StateKey::kCharSpacing:
      return OperatorText("Tc", {number(value.number)});
    case StateKey::kWordSpacing:
      return OperatorText("Tw", {number(value.number)});
    case StateKey::kHorzScaling:
      return OperatorText("Tz", {number(value.number)});
    case StateKey::kRise:
      return OperatorText("Ts", {number(value.number)});
    case StateKey::kPaintMode:
      return {};
  }
  return {};
}

}  // namespace veldomark::app
