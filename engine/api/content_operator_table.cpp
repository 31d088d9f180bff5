/*
 * Describes the content operators in one table and judges operands against it. A lookup by name
 * gives an entry, whose place in the table also serves as the operator's compact name and turns
 * back into text on demand. The soundness test goes through the entry's operand letters and the
 * operands in step, reading numbers and array elements again from the content bytes.
 */
#include "engine/api/content_operator_table.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

#include "engine/core/content_lexer.h"

namespace veldomark {
namespace {

using enum ContentOperatorKind;
using Kind = PDFContentToken::Kind;

// The third column has one letter for each operand, in order: n is a number, / a name, s a string,
// a an array of numbers and strings, A an array of numbers only, p a name or dictionary. A c
// stands for a whole list of colour components. So "An" for d fits "[3 2] 0 d".
constexpr ContentOperatorEntry kEntries[] = {
    {"q", kSave, ""},
    {"Q", kRestore, ""},
    {"cm", kConcat, "nnnnnn"},
    {"w", kLineState, "n"},
    {"J", kLineState, "n"},
    {"j", kLineState, "n"},
    {"M", kLineState, "n"},
    {"d", kLineState, "An"},
    {"ri", kGraphicsState, "/"},
    {"i", kGraphicsState, "n"},
    {"gs", kGraphicsState, "/"},
    {"m", kPathStart, "nn"},
    {"re", kPathStart, "nnnn"},
    {"l", kPathSegment, "nn"},
    {"c", kPathSegment, "nnnnnn"},
    {"v", kPathSegment, "nnnn"},
    {"y", kPathSegment, "nnnn"},
    {"h", kPathClose, ""},
    {"S", kPaint, ""},
    {"s", kCloseAndPaint, ""},
    {"f", kPaint, ""},
    {"F", kPaint, ""},
    {"f*", kPaint, ""},
    {"B", kPaint, ""},
    {"B*", kPaint, ""},
    {"b", kCloseAndPaint, ""},
    {"b*", kCloseAndPaint, ""},
    {"n", kPaint, ""},
    {"W", kClip, ""},
    {"W*", kClip, ""},
    {"CS", kColorSpace, "/"},
    {"cs", kColorSpace, "/"},
    {"SC", kColor, "c"},
    {"SCN", kColor, "c"},
    {"sc", kColor, "c"},
    {"scn", kColor, "c"},
    {"G", kColor, "n"},
    {"g", kColor, "n"},
    {"RG", kColor, "nnn"},
    {"rg", kColor, "nnn"},
    {"K", kColor, "nnnn"},
    {"k", kColor, "nnnn"},
    {"d0", kGlyphMetrics, "nn"},
    {"d1", kGlyphMetrics, "nnnnnn"},
    {"BT", kBeginText, ""},
    {"ET", kEndText, ""},
    {"Tc", kTextState, "n"},
    {"Tw", kTextState, "n"},
    {"Tz", kTextState, "n"},
    {"TL", kTextState, "n"},
    {"Ts", kTextState, "n"},
    {"Tr", kTextState, "n"},
    {"Tf", kTextState, "/n"},
    {"Td", kTextPosition, "nn"},
    {"TD", kTextPosition, "nn"},
    {"Tm", kTextPosition, "nnnnnn"},
    {"T*", kTextPosition, ""},
    {"Tj", kTextShow, "s"},
    {"TJ", kTextShow, "a"},
    {"'", kTextShowOnNextLine, "s"},
    {"\"", kTextShowOnNextLine, "nns"},
    {"sh", kShading, "/"},
    {"Do", kXObject, "/"},
    {"BI", kInlineImage, ""},
    {"BMC", kMarkedContent, "/"},
    {"BDC", kMarkedContent, "/p"},
    {"EMC", kMarkedContent, ""},
};

// The token kind alone is not enough: the text must also read as a number.
bool IsNumber(const ContentOperand& operand, std::string_view content) {
  return operand.kind == Kind::kNumber &&
         ReadContentNumber(content.substr(operand.start, operand.end - operand.start)).has_value();
}

bool IsString(const ContentOperand& operand) {
  return operand.kind == Kind::kLiteralString || operand.kind == Kind::kHexString;
}

/// Whether every element of the array is a number, or also a string when `strings` are allowed.
bool HasSoundElements(const ContentOperand& array, std::string_view content, bool strings) {
  // Cuts off both brackets: for "[1 2]" from 0 to 5 this takes 3 bytes from 1. The array must be
  // closed, which ContentOperatorReader::Operator makes sure of before it asks. An empty array is
  // sound.
  const std::string_view inner = content.substr(array.start + 1, array.end - array.start - 2);
  ContentLexer lexer(inner);
  for (ContentToken token = lexer.Next(); token.kind != ContentTokenKind::kEnd; token = lexer.Next()) {
    const bool string = token.kind == ContentTokenKind::kLiteralString || token.kind == ContentTokenKind::kHexString;
    const bool number = token.kind == ContentTokenKind::kNumber && ReadContentNumber(token.text).has_value();
    if (!token.complete || !(number || (strings && string))) return false;
  }
  return true;
}

bool IsSound(char expected, const ContentOperand& operand, std::string_view content) {
  switch (expected) {
    case 'n':
      return IsNumber(operand, content);
    case '/':
      return operand.kind == Kind::kName;
    case 's':
      return IsString(operand);
    case 'a':
    case 'A':
      // The small letter allows strings among the elements, as TJ needs; the capital, for dashes,
      // does not.
      return operand.kind == Kind::kArrayOpen && HasSoundElements(operand, content, expected == 'a');
    case 'p':
      return operand.kind == Kind::kName || operand.kind == Kind::kDictionary;
    default:
      return false;
  }
}

/// One or more numbers, then perhaps a name; or a name alone.
bool AreColorComponents(std::span<const ContentOperand> operands, std::string_view content) {
  if (!operands.empty() && operands.back().kind == Kind::kName) operands = operands.first(operands.size() - 1);
  // With a name alone nothing is left to test and the result is true; the caller has already
  // refused an empty list.
  return std::ranges::all_of(operands, [&](const ContentOperand& operand) { return IsNumber(operand, content); });
}

}  // namespace

const ContentOperatorEntry* FindContentOperatorEntry(std::string_view name) {
  // Built once, at the first call. The pointers stay good because the table lives as long as the
  // program.
  static const std::unordered_map<std::string_view, const ContentOperatorEntry*> entries = [] {
    std::unordered_map<std::string_view, const ContentOperatorEntry*> map;
    for (const ContentOperatorEntry& entry : kEntries) map.emplace(entry.name, &entry);
    return map;
  }();
  const auto found = entries.find(name);
  return found == entries.end() ? nullptr : found->second;
}

std::span<const ContentOperatorEntry> ContentOperatorEntries() { return kEntries; }

// A name is the entry's place in the table, in a byte.
static_assert(std::size(kEntries) < 0xFF);

ContentOperatorName NameOf(const ContentOperatorEntry& entry) {
  // The entry must be the table's own element, not a copy, since its place comes from its address:
  // q gives 0, Q 1, cm 2.
  return ContentOperatorName(static_cast<uint8_t>(&entry - kEntries));
}

ContentOperatorName::operator std::string_view() const {
  // A value beyond the table gives an empty name instead of reading past the end.
  return entry_ < std::size(kEntries) ? kEntries[entry_].name : std::string_view();
}

bool AreSoundOperands(const ContentOperatorEntry& entry, std::span<const ContentOperand> operands,
                      std::string_view content) {
  // Tested before the count, because the number of components is open while the shape is a single
  // letter.
  if (entry.operands == "c") return !operands.empty() && AreColorComponents(operands, content);
  // The count must match exactly: "9 1 0 0 rg" has four operands for "nnn" and is not sound,
  // though SetColor still records its last three.
  if (operands.size() != entry.operands.size()) return false;
  for (size_t i = 0; i < operands.size(); ++i) {
    if (!IsSound(entry.operands[i], operands[i], content)) return false;
  }
  return true;
}

}  // namespace veldomark
