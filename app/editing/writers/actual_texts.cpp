#include "app/editing/writers/actual_texts.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/api/content_operators.h"
#include "engine/api/content_tokens.h"

namespace veldomark::app {
namespace {

using Kind = PDFContentToken::Kind;

/// A sequence opened by a BDC whose dictionary says /ActualText: the bytes of that entry, and those it encloses.
struct ActualTextSpan {
  std::size_t entry_start = 0;
  std::size_t entry_end = 0;
  std::size_t inside_start = 0;
  std::size_t inside_end = 0;
};

constexpr std::string_view kActualText = "/ActualText";

bool IsString(Kind kind) { return kind == Kind::kLiteralString || kind == Kind::kHexString; }

/// The /ActualText entry of a dictionary operand written in the content, as absolute offsets; none when it has
/// none. Only the dictionary's own keys count: a nested dictionary is one token.
std::optional<std::pair<std::size_t, std::size_t>> ActualTextEntry(std::string_view content,
                                                                   const ContentOperand& operand) {
  constexpr std::size_t kBrackets = 2;
  if (operand.end - operand.start < 2 * kBrackets) return std::nullopt;
  const std::size_t base = operand.start + kBrackets;
  const std::string_view inner = content.substr(base, operand.end - operand.start - 2 * kBrackets);
  PDFContentTokenReader reader(inner);
  for (PDFContentToken token = reader.Next(); token.kind != Kind::kEnd; token = reader.Next()) {
    if (token.kind != Kind::kName || reader.TextOf(token) != kActualText) continue;
    const PDFContentToken value = reader.Next();
    if (!IsString(value.kind) || !value.complete) return std::nullopt;
    return std::pair(base + token.start, base + value.end);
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
      const ContentOperand& properties = list.operands[op.first_operand + 1];
      if (properties.kind == Kind::kDictionary) {
        if (const auto entry = ActualTextEntry(content, properties)) {
          index = static_cast<int>(spans.size());
          spans.push_back({entry->first, entry->second, op.end, content.size()});
        }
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
  if (edits.Empty() || content.find(kActualText) == std::string_view::npos) return;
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
