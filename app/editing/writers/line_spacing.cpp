#include "app/editing/writers/line_spacing.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "app/editing/content/content_scope.h"
#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_fonts.h"
#include "app/editing/writers/show_codes.h"
#include "platform/system/numbers.h"

namespace veldomark::app {
namespace {

/// Of a mean spacing, in text space units.
constexpr double kSpacingPrecision = 1e4;

/// How much of a line each value draws, in the order in which the line first uses them.
class Votes {
 public:
  void Add(double value, std::size_t weight) {
    if (weight == 0) return;
    for (auto& [known, total] : votes_) {
      if (known == value) {
        total += weight;
        return;
      }
    }
    votes_.emplace_back(value, weight);
  }
  /// The mean of the values by their weights; `none` without votes.
  double Mean(double none) const {
    double sum = 0;
    std::size_t weight = 0;
    for (const auto& [value, total] : votes_) {
      sum += value * static_cast<double>(total);
      weight += total;
    }
    return weight == 0 ? none : sum / static_cast<double>(weight);
  }
  std::size_t Weight() const {
    std::size_t weight = 0;
    for (const auto& vote : votes_) weight += vote.second;
    return weight;
  }
  /// The value with the most weight, the earliest on a tie, and its weight; `none` without votes.
  std::pair<double, std::size_t> Winner(double none) const {
    std::pair<double, std::size_t> best{none, 0};
    for (const auto& [value, total] : votes_) {
      if (total > best.second) best = {value, total};
    }
    return best;
  }

 private:
  std::vector<std::pair<double, std::size_t>> votes_;
};

}  // namespace

LineSpacing SpacingOfLine(const ContentTree& tree, std::span<const int> shows, PageFonts& fonts) {
  if (shows.empty()) return {};
  const TextState& first = tree.State(shows.front()).text;
  Votes chars, words;
  for (const int show : shows) {
    const TextState& state = tree.State(show).text;
    const std::string codes = ShownCodes(tree, show);
    const std::vector<std::string_view> split = CodesIn(fonts.Encoding(state.font_name), codes);
    chars.Add(state.char_spacing, split.size());
    // Word spacing applies to the one-byte code 32 alone.
    words.Add(state.word_spacing, static_cast<std::size_t>(std::ranges::count(split, std::string_view(" "))));
  }
  const auto [word_spacing, blanks] = words.Winner(first.word_spacing);
  // A line drawn glyph by glyph, each piece spaced otherwise (as a touched-up word is), has no spacing of most of
  // its codes: their mean keeps its length.
  auto [char_spacing, votes] = chars.Winner(first.char_spacing);
  if (2 * votes <= chars.Weight())
    char_spacing = std::round(chars.Mean(first.char_spacing) * kSpacingPrecision) / kSpacingPrecision;
  return {char_spacing, word_spacing, blanks};
}

std::string SpacingChange(const LineSpacing& from, const LineSpacing& to) {
  std::string out;
  if (to.char_spacing != from.char_spacing) out += OperatorText("Tc", {ContentValue::Number(to.char_spacing)}) + ' ';
  if (to.word_spacing != from.word_spacing) out += OperatorText("Tw", {ContentValue::Number(to.word_spacing)}) + ' ';
  return out;
}

}  // namespace veldomark::app
