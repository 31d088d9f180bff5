/*
 * Turns page numbers into labels and edits the label ranges, which live in a number tree under
 * "PageLabels" in the document's root dictionary. Reading takes the last usable range that starts
 * at or before the page, counts on from its first number and puts its prefix before the numeral.
 * Writing brings a tree with Kids down to one node, then sets a single entry in it. Pages count
 * from 1 for callers but from 0 in the tree's keys, so both paths shift by one.
 */
#include "engine/document/navigation/page_labels.h"

#include <algorithm>
#include <optional>

#include "engine/core/tree_lookup.h"
#include "engine/document/document.h"
#include "platform/system/text.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

/// By PageLabelStyle.
constexpr std::string_view kStyleNames[] = {"", "D", "R", "r", "A", "a"};
/// Roman and letter numerals grow with their value, so larger numbers, like those below 1, are written in digits.
constexpr int kLargestNumeral = 99'999;

// Takes the largest sign that still fits, again and again. The subtractive pairs have rows of
// their own, so 14 gives X and then IV. A number below 1 would give an empty string, so Numeral
// keeps those away.
std::string PageLabelRoman(int64_t number) {
  static constexpr std::pair<int, std::string_view> kSigns[] = {
      {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
      {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
  std::string numeral;
  for (const auto& [value, sign] : kSigns) {
    for (; number >= value; number -= value) numeral += sign;
  }
  return numeral;
}

std::string PageLabelLetters(int64_t number) {
  constexpr int kLetters = 26;
  // The letter repeats instead of counting in base 26: 26 gives "Z", 27 gives 26 / 26 + 1 = 2
  // times "A", and 28 gives "BB".
  return std::string((number - 1) / kLetters + 1, static_cast<char>('A' + (number - 1) % kLetters));
}

std::string Numeral(std::string_view style, int64_t number) {
  if (style.empty()) return {};
  if (style == "D" || number < 1 || number > kLargestNumeral) return std::to_string(number);
  const std::string numeral = style == "R" || style == "r" ? PageLabelRoman(number) : PageLabelLetters(number);
  return style == "r" || style == "a" ? LowerCase(numeral) : numeral;
}

// A range with a style outside the table does not count, so GetPageLabel goes on to the range
// before it.
bool IsUsable(const TPDFNumTreeItem& item) {
  const auto* range = Resolve<TPDFDictionary>(item.value);
  return range && std::ranges::count(kStyleNames, range->NameValue("S")) > 0;
}

/// Readers ignore the Nums of a node that has Kids.
void Flatten(TPDFDictionary& root) {
  if (!root.Has("Kids")) return;
  // Collected before Kids is purged, because the entries are reached through it.
  const std::vector<TPDFNumTreeItem> items = CollectNumberTree(&root);
  root.PurgeKey("Kids");
  TPDFArray* pairs = root.AddArray("Nums");
  for (const auto& [number, value] : items) {
    pairs->AddNumber(number);
    pairs->Add(value);
  }
}

}  // namespace

void AddPageLabelEntry(TPDFDocument& document, const PageLabelRange& range) {
  TPDFStructure& store = document.Structure();
  auto* root = document.RootDict().Find<TPDFDictionary>("PageLabels");
  if (!root) document.RootDict().Add("PageLabels", root = store.MakeIndirect(store.NewDictionary()));
  Flatten(*root);

  TPDFDictionary* label = store.NewDictionary();
  if (range.style != PageLabelStyle::kNone) label->AddName("S", kStyleNames[static_cast<int>(range.style)]);
  if (!range.prefix.empty()) label->AddText("P", range.prefix);
  if (range.first_number > 0) label->AddNumber("St", range.first_number);
  SetNumberTreeValue(*root, range.first_page - 1, label);
}

void ClearPageLabels(TPDFDocument& document) { document.RootDict().PurgeKey("PageLabels"); }

std::u16string GetPageLabel(TPDFDocument& document, int page_number) {
  const auto* root = document.RootDict().Find<TPDFDictionary>("PageLabels");
  if (!root) return Latin1ToWide(std::to_string(page_number));
  const std::vector<TPDFNumTreeItem> items = CollectNumberTree(root);
  // Searching from the back finds the nearest range only because the items are in ascending order
  // of number.
  const auto item = std::find_if(items.rbegin(), items.rend(), [&](const TPDFNumTreeItem& candidate) {
    return candidate.number < page_number && IsUsable(candidate);
  });
  if (item == items.rend()) return {};
  const TPDFDictionary& range = *Resolve<TPDFDictionary>(item->value);
  // Page 7 in a range with key 4 and St 3 gets 7 - 1 - 4 + 3 = 5. The sum is made in 64 bits, as
  // St comes from the file and may be huge.
  const int64_t number = int64_t{page_number} - 1 - item->number + range.IntValue("St", 1);
  return range.TextValue("P") + Latin1ToWide(Numeral(range.NameValue("S"), number));
}

}  // namespace veldomark
