/*
 * Turns the text back to front from its first Hebrew character on, for drawing from left to right,
 * while numbers and Latin words in it still read forwards. The work is done on a list of indices,
 * which then moves characters and advances alike.
 */
#include "engine/content/metafile/hebrew_order.h"

#include <algorithm>
#include <numeric>

#include "platform/system/text.h"

namespace veldomark::metafile {
namespace {

bool IsHebrew(char16_t c) { return c >= 0x0591 && c <= 0x05F4; }

/// Numbers and Latin words inside Hebrew text keep their own direction.
bool RunsLeftToRight(char16_t c) { return !IsHebrew(c) && c != u' ' && (IsDigit(c) || c < u'!' || c > u'@'); }

}  // namespace

void ReorderHebrewText(std::u16string& text, std::vector<double>& advances) {
  const size_t first = std::ranges::find_if(text, IsHebrew) - text.begin();
  if (first == text.size()) return;
  const auto keeps_direction = [&](size_t i) {
    // A comma, slash or period stays with a number if a left-to-right character follows: "1,5"
    // keeps its order, but a closing period moves with the Hebrew.
    const bool joins = std::u16string_view(u",/.").find(text[i]) != std::u16string_view::npos;
    return RunsLeftToRight(text[i]) || (joins && i + 1 < text.size() && RunsLeftToRight(text[i + 1]));
  };

  std::vector<size_t> order(text.size());
  std::iota(order.begin(), order.end(), 0);
  for (auto run = order.begin() + first; run != order.end();) {
    run = std::find_if(run, order.end(), keeps_direction);
    const auto end = std::find_if_not(run, order.end(), keeps_direction);
    std::reverse(run, end);
    run = end;
  }
  // Runs reversed above are turned a second time here: for two Hebrew letters, a space and "12",
  // the order 0 1 2 4 3 becomes 3 4 2 1 0.
  std::reverse(order.begin() + first, order.end());

  const std::u16string logical_text = text;
  const std::vector<double> logical_advances = advances;
  for (size_t i = 0; i < order.size(); ++i) {
    text[i] = logical_text[order[i]];
    if (advances.size() == text.size()) advances[i] = logical_advances[order[i]];
  }
}

}  // namespace veldomark::metafile
