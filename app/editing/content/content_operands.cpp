/*
 * Turns the tokens that stand before a content operator into typed values: numbers, names, string
 * ranges, dashes and colour components. Single operands are reached by counting back from the
 * operator, so a reader names its place without knowing how many stand before it. A token of the
 * wrong type makes the read return nothing and leaves its offset and reason in a failure slot that
 * the caller owns, where the first entry stays. What counts as a number is decided in one place,
 * `ParseContentNumber`.
 */
#include "app/editing/content/content_operands.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace veldomark::app {
namespace {

int Component(double value) { return static_cast<int>(std::nearbyint(std::clamp(value, 0.0, 1.0) * 255)) & 0xFF; }
// Red goes in the lowest byte: pure red is 255, pure blue 255 * 65536 = 16711680.
int Rgb(double r, double g, double b) { return Component(r) + 256 * Component(g) + 65536 * Component(b); }

/// The start of an operand's text, for messages.
std::string Quoted(const ContentTokenItem& token) { return std::string(token.text.substr(0, 20)); }

}  // namespace

std::optional<double> ParseContentNumber(std::string_view text) {
  // `from_chars` takes a minus sign but no plus.
  if (text.starts_with('+')) text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  // In fixed format the parse of "1e5" stops at the "e"; requiring the end of the text is what
  // turns an exponent or trailing characters away.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

void RecordLoadFailure(std::optional<ContentLoadFailure>& failure, std::size_t offset, std::string reason) {
  if (!failure) failure = ContentLoadFailure{offset, std::move(reason)};
}

OperandColor ColorOf(std::span<const double> components) {
  switch (components.size()) {
    case 1:
      return {ColorKind::kGray, Component(components[0])};
    case 3:
      return {ColorKind::kRgb, Rgb(components[0], components[1], components[2])};
    case 4: {
      const double c = components[0], m = components[1], y = components[2], k = components[3];
      // Each ink is taken off together with black: c = 0.2 and k = 0.5 leave 0.8 * 0.5 = 0.4 of
      // red, stored as 102.
      return {ColorKind::kCmyk, Rgb((1 - c) * (1 - k), (1 - m) * (1 - k), (1 - y) * (1 - k))};
    }
    default:
      return {};
  }
}

std::optional<double> ContentOperands::Number(std::size_t from_end) const {
  // `from_end` must be less than the number of operands; the caller sees to that before it reads.
  const ContentTokenItem& token = FromEnd(from_end);
  const auto value = token.kind == ContentTokenKind::kNumber ? ParseContentNumber(token.text) : std::nullopt;
  if (!value) Fail(token.start, "not a number: " + Quoted(token));
  return value;
}

std::optional<std::array<double, 6>> ContentOperands::Numbers() const {
  std::array<double, 6> numbers{};
  // For "10 20" this is 4, giving {0, 0, 0, 0, 10, 20}. More than six operands would wrap below
  // zero.
  const std::size_t first = numbers.size() - items_.size();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const auto value = Number(items_.size() - 1 - i);
    if (!value) return std::nullopt;
    numbers[first + i] = *value;
  }
  return numbers;
}

std::optional<std::string_view> ContentOperands::Name(std::size_t from_end) const {
  const ContentTokenItem& token = FromEnd(from_end);
  if (token.kind == ContentTokenKind::kName) return token.text;
  Fail(token.start, "not a name: " + Quoted(token));
  return std::nullopt;
}

std::optional<ByteRange> ContentOperands::String(std::size_t from_end) const {
  const ContentTokenItem& token = FromEnd(from_end);
  if (token.kind == ContentTokenKind::kLiteralString || token.kind == ContentTokenKind::kHexString) {
    return ByteRange{token.start, token.End()};
  }
  Fail(token.start, "not a string: " + Quoted(token));
  return std::nullopt;
}

bool ContentOperands::LeadsWithArray(std::size_t trailing) const {
  // Each bracket is an item of its own, hence the 2. The size is tested first, as `FromEnd` would
  // otherwise reach before the first item.
  return items_.size() >= 2 + trailing && items_.front().kind == ContentTokenKind::kArrayOpen &&
         FromEnd(trailing).kind == ContentTokenKind::kArrayClose;
}

bool ContentOperands::IsArray(std::string_view reason) const {
  if (!LeadsWithArray(0)) Fail(Start(), std::string(reason));
  return LeadsWithArray(0);
}

std::optional<OperandDash> ContentOperands::Dash() const {
  if (!LeadsWithArray(1)) {
    Fail(Start(), "d without an array and a phase");
    return std::nullopt;
  }
  const auto phase = Number(0);
  if (!phase) return std::nullopt;
  std::string array = "[";
  // "[3 2] 0" is five items; leaving out both brackets and the phase gives 5 - 3 = 2 lengths, from
  // the second item on. "[] 0" gives none and yields "[]".
  for (const auto& item : items_.subspan(1, items_.size() - 3)) {
    if (!ParseContentNumber(item.text)) {
      Fail(item.start, "not a dash length");
      return std::nullopt;
    }
    if (array.size() > 1) array += ' ';
    array += item.text;
  }
  return OperandDash{array + "]", *phase};
}

std::optional<std::vector<double>> ContentOperands::Components() const {
  auto items = items_;
  // A name alone, as in "/P1 scn", leaves no components, which is a success and not a failure;
  // `ColorOf` makes no kind of colour of it.
  if (!items.empty() && items.back().kind == ContentTokenKind::kName) items = items.first(items.size() - 1);
  std::vector<double> components;
  components.reserve(items.size());
  for (const auto& item : items) {
    const auto value = item.kind == ContentTokenKind::kNumber ? ParseContentNumber(item.text) : std::nullopt;
    if (!value) {
      Fail(item.start, "not a colour component");
      return std::nullopt;
    }
    components.push_back(*value);
  }
  return components;
}

int ContentOperands::Decimals() const {
  int most = 0;
  for (const auto& item : items_) {
    const std::size_t dot = item.text.find('.');
    // Counts places as written, trailing zeros included: "1.250" has 3, "10." has 0.
    if (dot != std::string_view::npos) most = std::max(most, static_cast<int>(item.text.size() - dot - 1));
  }
  return most;
}

void ContentOperands::Fail(std::size_t offset, std::string reason) const {
  RecordLoadFailure(failure_, offset, std::move(reason));
}

}  // namespace veldomark::app
