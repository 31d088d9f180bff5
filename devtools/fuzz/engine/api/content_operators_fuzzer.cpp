// Reads the input as a content for the editor, and checks that every operator, operand and state it gives lies
// where it says, and that its decoded operands, written again, read back as they were.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "devtools/fuzz/fuzz_target.h"
#include "engine/api/content_operators.h"

namespace {

bool Plain(const veldomark::ContentValue& value) {
  using Kind = veldomark::ContentValue::Kind;
  if (value.kind == Kind::kOther || value.kind == Kind::kDictionary) return false;
  for (const veldomark::ContentValue& element : value.elements) {
    if (!Plain(element)) return false;
  }
  return true;
}

bool Same(const veldomark::ContentValue& a, const veldomark::ContentValue& b) {
  if (a.kind != b.kind || a.bytes != b.bytes || a.elements.size() != b.elements.size()) return false;
  // A number is written exactly; read back, it may differ in its last place only.
  if (a.IsNumber() && std::abs(a.number - b.number) > 1e-9 * std::max(1.0, std::abs(a.number))) return false;
  for (size_t i = 0; i < a.elements.size(); ++i) {
    if (!Same(a.elements[i], b.elements[i])) return false;
  }
  return true;
}

/// Operands of numbers, names, strings and arrays of them, written by the engine's rules, read back the same.
void RoundTrip(const std::vector<veldomark::ContentValue>& values) {
  for (const veldomark::ContentValue& value : values) {
    if (!Plain(value)) return;
  }
  const std::optional<std::string> written = veldomark::FormatContentOperator("Tx", values);
  if (!written) return;
  const std::vector<veldomark::ContentValue> read = veldomark::ReadContentValues(*written);
  if (read.size() != values.size()) std::abort();
  for (size_t i = 0; i < read.size(); ++i) {
    if (!Same(read[i], values[i])) std::abort();
  }
}

}  // namespace

VELDOMARK_FUZZ_TARGET(input) {
  const veldomark::ContentOperatorList list = veldomark::ReadContentOperators(input);
  size_t end = 0;
  for (size_t i = 0; i < list.operators.size(); ++i) {
    const veldomark::ContentOperator& op = list.operators[i];
    const bool placed = op.start >= end && op.start < op.end && op.end <= input.size();
    const bool owned = op.first_operand + op.operand_count <= list.operands.size();
    const bool known =
        op.state >= 0 && static_cast<size_t>(op.state) < list.states.size() && op.save < static_cast<int>(i);
    if (!placed || !owned || !known) std::abort();
    for (uint32_t k = op.first_operand; k < op.first_operand + op.operand_count; ++k) {
      if (list.operands[k].start < op.start || list.operands[k].end > op.end) std::abort();
    }
    const std::vector<veldomark::ContentValue> values = list.OperandValues(op);
    for (const veldomark::ContentValue& value : values) {
      if (value.start < op.start || value.end > op.end || value.start > value.end) std::abort();
    }
    RoundTrip(values);
    end = op.end;
  }
}
