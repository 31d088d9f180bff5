// The operands of a content stream, as their tokens.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/syntax.h"
#include "platform/system/geometry.h"
#include "platform/system/numbers.h"

namespace veldomark {

/// An operator takes what it needs from the top. A missing operand reads as 0 or as empty; surplus ones stay.
class OperandStack {
 public:
  void PushOperand(std::string_view token) {
    if (tokens_.size() == kMostOperands) tokens_.erase(tokens_.begin(), tokens_.begin() + kMostOperands / 2);
    tokens_.push_back(token);
  }

  std::string_view PopString() {
    if (tokens_.empty()) return {};
    const std::string_view token = tokens_.back();
    tokens_.pop_back();
    return token;
  }
  double PopNumber() { return ParseDecimalNumber(PopString()); }
  /// A name without its slash and with its escapes resolved; empty for any other token.
  std::string PopName() {
    const std::string_view token = PopString();
    return token.starts_with('/') ? DecodeName(token.substr(1)) : std::string();
  }
  /// In the order in which they were written.
  void PopNumbers(std::span<double> numbers) {
    for (auto number = numbers.rbegin(); number != numbers.rend(); ++number) *number = PopNumber();
  }
  Point PopPoint() {
    const double y = PopNumber();
    return {PopNumber(), y};
  }
  Matrix PopMatrix() {
    std::array<double, 6> m;
    PopNumbers(m);
    return {m[0], m[1], m[2], m[3], m[4], m[5]};
  }

  /// The last `count` tokens, or as many as there are.
  std::span<const std::string_view> Top(size_t count) const {
    return std::span(tokens_).last(std::min(count, tokens_.size()));
  }
  /// All of them, to be moved when the bytes that they point to move.
  std::span<std::string_view> Tokens() { return tokens_; }
  void Drop(size_t count) { tokens_.resize(tokens_.size() - std::min(count, tokens_.size())); }

 private:
  static constexpr size_t kMostOperands = 1 << 18;  ///< Beyond this the oldest are forgotten.

  std::vector<std::string_view> tokens_;
};

}  // namespace veldomark
