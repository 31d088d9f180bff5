/*
 * Writes colours as PDF colour operators and converts such lines between filling and stroking.
 * FillLine builds the text from the colour model, and StrokeLine derives its own from that by
 * swapping operators, so the two cannot drift apart.
 */
#include "engine/content/paint_color.h"

#include <algorithm>
#include <utility>

#include "platform/system/numbers.h"

namespace veldomark {
namespace {

using OperatorPair = std::pair<std::string_view, std::string_view>;
// Non-stroking operator first, stroking second. The two are equally long, which SwapOperators
// relies on.
constexpr OperatorPair kFillAndStrokeOperators[] = {{"g", "G"},   {"rg", "RG"}, {"k", "K"},
                                                    {"cs", "CS"}, {"sc", "SC"}, {"scn", "SCN"}};

// Compares whole tokens, so a name such as "/cs" is left alone. Tokens are found in `line` and
// replaced in `result` at the same offsets, which stay valid because a replacement never changes
// the length.
std::string SwapOperators(std::string_view line, std::string_view OperatorPair::*from,
                          std::string_view OperatorPair::*to) {
  std::string result(line);
  for (size_t start = 0; start < line.size();) {
    const size_t end = std::min(line.find_first_of(" \t\r\n", start), line.size());
    for (const OperatorPair& pair : kFillAndStrokeOperators) {
      if (line.substr(start, end - start) == pair.*from) result.replace(start, end - start, pair.*to);
    }
    start = end + 1;
  }
  return result;
}

}  // namespace

PaintColor::PaintColor(double red, double green, double blue)
    : model_(Model::kRgb), components_{ClampToUnit(red), ClampToUnit(green), ClampToUnit(blue)} {}

PaintColor::PaintColor(double cyan, double magenta, double yellow, double black)
    : model_(Model::kCmyk),
      components_{ClampToUnit(cyan), ClampToUnit(magenta), ClampToUnit(yellow), ClampToUnit(black)} {}

PaintColor::PaintColor(std::string color_space_name, double tint)
    : model_(Model::kTint), components_{tint}, color_space_name_(std::move(color_space_name)) {}

int PaintColor::ComponentCount() const { return model_ == Model::kRgb ? 3 : model_ == Model::kCmyk ? 4 : 1; }

std::string PaintColor::FillLine(int precision) const {
  // A tint must select its colour space before its value, as in "/Name cs 0.5 scn".
  std::string line = model_ == Model::kTint ? "/" + color_space_name_ + " cs " : "";
  for (int i = 0; i < ComponentCount(); ++i) line += FormatDecimalPlaces(components_[i], precision) + ' ';
  return line + (model_ == Model::kRgb ? "rg" : model_ == Model::kCmyk ? "k" : "scn");
}

std::string PaintColor::StrokeLine(int precision) const { return ToStrokeColorLine(FillLine(precision)); }

std::string PaintColor::HexDigits() const {
  std::string digits;
  // Clamps again because a tint is stored unlimited, and more than 1 would need a third digit. RGB
  // (1, 0.2, 0) gives 255, 51, 0 and so "FF3300".
  for (int i = 0; i < ComponentCount(); ++i) digits += IntToHex(RoundNearest(ClampToUnit(components_[i]) * 255), 2);
  return digits;
}

std::string ToStrokeColorLine(std::string_view line) {
  return SwapOperators(line, &OperatorPair::first, &OperatorPair::second);
}

std::string ToFillColorLine(std::string_view line) {
  return SwapOperators(line, &OperatorPair::second, &OperatorPair::first);
}

}  // namespace veldomark
