#include "app/editing/writers/actual_texts.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/api/content_operators.h"

namespace veldomark::app {
namespace {

/// A sequence opened by a BDC whose dictionary says /ActualText: the bytes of that entry, and those it encloses.
struct ActualTextSpan {
  std::size_t entry_start = 0;
  std::size_t entry_end = 0;
  std::size_t inside_start = 0;
  std::size_t inside_end = 0;
};

constexpr std::string_view kActualText = "ActualText";

/// The bytes of the /ActualText entry of a marked-content sequence's properties, its key through its value; none
/// when they have none. Only the dictionary's own keys count.
std::optional<std::pair<std::size_t, std::size_t>> ActualTextEntry(const ContentValue& properties) {
  if (properties.kind != ContentValue::Kind::kDictionary) return std::nullopt;
  for (std::size_t i = 0; i + 1 < properties.elements.size(); i += 2) {
    const ContentValue& key = properties.elements[i];
    const ContentValue& value = properties.elements[i + 1];
    if (key.bytes == kActualText && value.IsString()) return std::pair(key.start, value.end);
  }
  return std::nullopt;
}

std::vector<ActualTextSpan> ActualTextSpans(std::string_view content) {
  std::vector<ActualTextSpan> spans;
  const ContentOperatorList list = ReadContentOperators(content);
  // The spans still open, as indices into `spans`, or -1 for a sequence that says no ActualText.
  std::vector<int> open;
  for (const ContentOperator& op : list.operators) {
    if (op.kind != ContentOperatorKind::kMarkedContent) continue;
    if (op.name == "EMC") {
      if (open.empty()) continue;
      if (open.back() >= 0) spans[static_cast<std::size_t>(open.back())].inside_end = op.start;
      open.pop_back();
      continue;
    }
    int index = -1;
    if (op.name == "BDC" && op.operand_count == 2) {
      const std::vector<ContentValue> operands = list.OperandValues(op);
      if (const auto entry = operands.size() == 2 ? ActualTextEntry(operands[1]) : std::nullopt) {
        index = static_cast<int>(spans.size());
        spans.push_back({entry->first, entry->second, op.end, content.size()});
      }
    }
    open.push_back(index);
  }
  return spans;
}

bool Overlaps(const ContentEdit& edit, std::size_t start, std::size_t end) {
  return edit.start < end && start < std::max(edit.end, edit.start + 1);
}

}  // namespace

void DropRewrittenActualTexts(std::string_view content, ContentEdits& edits) {
  if (edits.Empty() || content.find(kActualText) == std::string_view::npos) return;  // Cheap, for most contents.
  const std::vector<ContentEdit> made = edits.Items();
  for (const ActualTextSpan& span : ActualTextSpans(content)) {
    const bool rewritten = std::ranges::any_of(
        made, [&](const ContentEdit& edit) { return Overlaps(edit, span.inside_start, span.inside_end); });
    const bool entry_free = std::ranges::none_of(
        made, [&](const ContentEdit& edit) { return Overlaps(edit, span.entry_start, span.entry_end); });
    if (rewritten && entry_free) edits.Remove(span.entry_start, span.entry_end);
  }
}

}  // namespace veldomark::app
