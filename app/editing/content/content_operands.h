// The operands of one content operator, read by type off the operand stack, with the checks that tell a damaged
// content from a sound one. Internal to the content tree's reading.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/editing/content/content_tokenizer.h"
#include "app/editing/content/content_tree.h"

namespace veldomark::app {

/// A number as content writes it: an optional sign, digits and a point. Anything else, an exponent included, is none,
/// as renderers read it.
std::optional<double> ParseContentNumber(std::string_view text);

/// Keeps the first reason a load fails for; later ones follow from it.
void RecordLoadFailure(std::optional<ContentLoadFailure>& failure, std::size_t offset, std::string reason);

/// A colour in the form the tree keeps it, from the components of a colour operator.
struct OperandColor {
  ColorKind kind = ColorKind::kNone;
  int value = 0;
};
/// One component is a grey level, three are red, green and blue, four are cyan, magenta, yellow and black; any other
/// count is a colour of no kind (a pattern, a separation with several inks).
OperandColor ColorOf(std::span<const double> components);

/// A dash array as the tree keeps it: the lengths as written, single blanks between them, in brackets: "[3 2]".
struct OperandDash {
  std::string array;
  double phase = 0;
};

/// Reads the operands of the operator that starts at `op_start`. A read whose operand has the wrong type gives
/// nothing and records why, at the operand at fault (or, for a missing array, at `Start`), in `failure`.
class ContentOperands {
 public:
  ContentOperands(std::span<const ContentTokenItem> items, std::size_t op_start,
                  std::optional<ContentLoadFailure>& failure)
      : items_(items), op_start_(op_start), failure_(failure) {}

  std::span<const ContentTokenItem> Items() const { return items_; }
  /// The first byte of the operator with its operands.
  std::size_t Start() const { return items_.empty() ? op_start_ : items_.front().start; }

  /// The operand `from_end` places before the operator (0: the nearest), which must be a number.
  std::optional<double> Number(std::size_t from_end) const;
  /// Every operand (at most six) a number, right-aligned in six: the last operand in the sixth, zeros before the first.
  std::optional<std::array<double, 6>> Numbers() const;
  /// The operand `from_end` places before the operator, which must be a name; as written, with its slash.
  std::optional<std::string_view> Name(std::size_t from_end) const;
  /// The operand `from_end` places before the operator, which must be a literal or a hexadecimal string.
  std::optional<ByteRange> String(std::size_t from_end) const;
  /// Whether the operands are one array and nothing else; else records `reason`.
  bool IsArray(std::string_view reason) const;
  /// An array of dash lengths and a phase.
  std::optional<OperandDash> Dash() const;
  /// The colour components, which may be followed by the name of a pattern or a separation.
  std::optional<std::vector<double>> Components() const;
  /// The most decimals written in any operand; 0 when none has a point.
  int Decimals() const;

 private:
  const ContentTokenItem& FromEnd(std::size_t from_end) const { return items_[items_.size() - 1 - from_end]; }
  /// Whether the operands open with an array that `trailing` more operands follow.
  bool LeadsWithArray(std::size_t trailing) const;
  void Fail(std::size_t offset, std::string reason) const;

  std::span<const ContentTokenItem> items_;
  std::size_t op_start_;
  std::optional<ContentLoadFailure>& failure_;
};

}  // namespace veldomark::app
