// Reads the input as a content for the editor, and checks that every operator, operand and state it gives lies
// where it says.
#include <cstdlib>

#include "devtools/fuzz/fuzz_target.h"
#include "engine/api/content_operators.h"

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
    end = op.end;
  }
}
