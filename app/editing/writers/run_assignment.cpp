/*
 * Fills one array of runs in passes, from the closest match to the loosest: identical words,
 * changed words paired in order, then a forward and a backward sweep over the characters still
 * unassigned. A later pass leaves what an earlier one assigned.
 */
#include "app/editing/writers/run_assignment.h"

#include <optional>

namespace veldomark::app {
namespace {

constexpr std::size_t kUnassigned = static_cast<std::size_t>(-1);

bool IsSpace(char32_t c) { return c == U' ' || c == 0xA0 || c == U'\t'; }

struct Word {
  std::size_t start = 0;
  std::size_t length = 0;
};

std::vector<Word> WordsOf(std::u32string_view text) {
  std::vector<Word> words;
  for (std::size_t i = 0; i < text.size();) {
    if (IsSpace(text[i])) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < text.size() && !IsSpace(text[i])) ++i;
    words.push_back({start, i - start});
  }
  return words;
}

}  // namespace

std::vector<std::size_t> AssignRuns(std::u32string_view old_text, std::span<const std::size_t> old_runs,
                                    std::u32string_view typed, std::size_t default_run) {
  std::vector<std::size_t> runs(typed.size(), kUnassigned);
  // Old characters beyond the known runs are dropped, which keeps the reads of `old_runs` in
  // range.
  const std::size_t known = std::min(old_text.size(), old_runs.size());
  old_text = old_text.substr(0, known);
  const std::vector<Word> old_words = WordsOf(old_text), new_words = WordsOf(typed);
  std::vector<bool> old_used(old_words.size(), false), new_done(new_words.size(), false);
  // A longer new word repeats the old word's last run: five letters over three read offsets 0, 1,
  // 2, 2, 2. Words are never empty, so `length - 1` cannot wrap.
  const auto take = [&](const Word& to, const Word& from) {
    for (std::size_t i = 0; i < to.length; ++i)
      runs[to.start + i] = old_runs[from.start + std::min(i, from.length - 1)];
  };
  // Words kept as they were, wherever they went.
  for (std::size_t n = 0; n < new_words.size(); ++n) {
    const std::u32string_view word = typed.substr(new_words[n].start, new_words[n].length);
    // An old word serves once: of two typed copies of a single old word, the second counts as
    // changed.
    for (std::size_t o = 0; o < old_words.size(); ++o) {
      if (old_used[o] || old_text.substr(old_words[o].start, old_words[o].length) != word) continue;
      take(new_words[n], old_words[o]);
      old_used[o] = new_done[n] = true;
      break;
    }
  }
  // Changed words, in the places of the old words that are gone.
  std::size_t o = 0;
  for (std::size_t n = 0; n < new_words.size(); ++n) {
    if (new_done[n]) continue;
    while (o < old_words.size() && old_used[o]) ++o;
    if (o == old_words.size()) break;
    take(new_words[n], old_words[o]);
    old_used[o++] = true;
  }
  // The rest, at the caret.
  std::optional<std::size_t> before;
  // Runs before the backward sweep, so that a blank between two words takes the left one's run.
  for (std::size_t& run : runs) {
    if (run != kUnassigned) {
      before = run;
    } else if (before) {
      run = *before;
    }
  }
  // Only leading characters are still unassigned here, or the whole text when no word found a
  // partner, which then gets `default_run`.
  std::optional<std::size_t> after;
  for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
    if (*it != kUnassigned) {
      after = *it;
    } else {
      *it = after.value_or(default_run);
    }
  }
  return runs;
}

}  // namespace veldomark::app
