#include "engine/content/forms/default_appearance.h"

#include <algorithm>

#include "engine/core/syntax.h"
#include "platform/system/numbers.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

struct ColorOperator {
  std::string_view name;
  size_t component_count;
};
constexpr ColorOperator kColorOperators[] = {{"g", 1}, {"rg", 3}, {"k", 4}, {"scn", 1}};

const ColorOperator* FindColorOperator(std::string_view token) {
  const auto found = std::ranges::find(kColorOperators, token, &ColorOperator::name);
  return found == std::end(kColorOperators) ? nullptr : found;
}

bool IsOperand(std::string_view token) { return token.starts_with('/') || IsNumericString(token); }

std::string NameToken(std::string_view name) {
  std::string token;
  AppendName(token, name);
  return token;
}

std::string NameOfToken(std::string_view token) { return token.starts_with('/') ? DecodeName(token.substr(1)) : ""; }

}  // namespace

std::string FieldColor::FillLine(int decimals) const {
  const auto device = std::ranges::find(kColorOperators, components.size(), &ColorOperator::component_count);
  if (device == std::end(kColorOperators)) return {};
  const bool is_tint = components.size() == 1 && !color_space.empty();
  std::string line = is_tint ? NameToken(color_space) + " cs " : "";
  for (const double component : components)
    line += FormatDecimalPlaces(std::clamp(component, 0.0, 1.0), decimals) + ' ';
  return line.append(is_tint ? "scn" : device->name);
}

DefaultAppearance::DefaultAppearance(std::string text) : text_(std::move(text)) {
  for (size_t start = SkipWhitespaceAndComments(text_, 0); start < text_.size();) {
    const bool is_single = IsPdfDelimiter(text_[start]) && text_[start] != '/';
    const size_t end = is_single ? start + 1 : SkipRegular(text_, start + 1);
    tokens_.push_back({start, end});
    start = SkipWhitespaceAndComments(text_, end);
  }
}

std::string_view DefaultAppearance::TextOf(size_t index) const {
  return std::string_view(text_).substr(tokens_[index].start, tokens_[index].end - tokens_[index].start);
}

std::optional<size_t> DefaultAppearance::FindFontOperator() const {
  for (size_t i = 2; i < tokens_.size(); ++i) {
    if (TextOf(i) == "Tf") return i;
  }
  return std::nullopt;
}

size_t DefaultAppearance::FirstOperand(size_t operator_index) const {
  size_t first = operator_index;
  while (first > 0 && IsOperand(TextOf(first - 1))) --first;
  return first;
}

std::string DefaultAppearance::FontKey() const {
  const std::optional<size_t> font = FindFontOperator();
  return font ? NameOfToken(TextOf(*font - 2)) : "";
}

double DefaultAppearance::FontSize() const {
  const std::optional<size_t> font = FindFontOperator();
  return font ? ParseDecimalNumber(TextOf(*font - 1)) : 0;
}

FieldColor DefaultAppearance::Color() const {
  FieldColor color;
  std::string color_space;
  for (size_t i = 1; i < tokens_.size(); ++i) {
    if (TextOf(i) == "cs") color_space = NameOfToken(TextOf(i - 1));
    const ColorOperator* setter = FindColorOperator(TextOf(i));
    if (!setter || i - FirstOperand(i) < setter->component_count) continue;
    const bool is_tint = setter->name == "scn";
    if (is_tint && color_space.empty()) continue;
    color = {.color_space = is_tint ? color_space : ""};
    for (size_t operand = i - setter->component_count; operand < i; ++operand) {
      color.components.push_back(ParseDecimalNumber(TextOf(operand)));
    }
  }
  return color;
}

std::string DefaultAppearance::Replacing(size_t index, std::string_view replacement) const {
  return std::string(text_).replace(tokens_[index].start, TextOf(index).size(), replacement);
}

std::string DefaultAppearance::WithFontSelection(std::string_view key, std::string_view size) const {
  const std::string selection = NameToken(key).append(" ").append(size).append(" Tf");
  return tokens_.empty() ? selection + " 0 0 0 rg" : text_ + ' ' + selection;
}

std::string DefaultAppearance::WithFont(std::string_view key) const {
  const std::optional<size_t> font = FindFontOperator();
  return font ? Replacing(*font - 2, NameToken(key)) : WithFontSelection(key, "0");
}

std::string DefaultAppearance::WithSize(std::string_view size, std::string_view default_key) const {
  const std::optional<size_t> font = FindFontOperator();
  return font ? Replacing(*font - 1, size) : WithFontSelection(default_key, size);
}

std::string DefaultAppearance::WithoutColor() const {
  std::string kept;
  size_t copied = 0;
  for (size_t i = 0; i < tokens_.size(); ++i) {
    if (!FindColorOperator(TextOf(i)) && TextOf(i) != "cs") continue;
    kept.append(text_, copied, tokens_[FirstOperand(i)].start - copied);
    kept.erase(kept.find_last_not_of(' ') + 1) += ' ';
    copied = tokens_[i].end;
  }
  return kept.append(text_, copied);
}

std::string DefaultAppearance::WithColor(const FieldColor& color, std::string_view default_key) const {
  const std::string rest = WithoutColor();
  return (Trim(rest).empty() ? NameToken(default_key) + " 0 Tf" : rest) + ' ' + color.FillLine();
}

}  // namespace veldomark
