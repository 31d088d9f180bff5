/*
 * Converts text with right-to-left words between the order in which it is drawn, left to right,
 * and the order in which it is read. ReadingOrder turns the letters of such words round, leaves
 * the words where they were drawn, and records where each UTF-16 unit came from. DrawingOrder goes
 * the other way for typed text, and also moves whole words when the text holds no direction
 * controls. Both split the text with CodePoints and Words and let a Reorderer collect slices of
 * it, which Result joins into a string. In the examples below, capitals stand for right-to-left
 * letters.
 */
#include "platform/system/bidi.h"

#include <algorithm>
#include <ranges>

#include "platform/system/unicode.h"

namespace veldomark {
namespace {

// Both ends belong to the range.
struct Range {
  char32_t first;
  char32_t last;
};

/// Blocks of right-to-left scripts; the digits and marks inside them are told apart below.
constexpr Range kRightToLeftBlocks[] = {
    {0x0590, 0x08FF}, {0xFB1D, 0xFDFF}, {0xFE70, 0xFEFE}, {0x10800, 0x10FFF}, {0x1E800, 0x1EFFF},
};
// Arabic-Indic, extended Arabic-Indic and NKo digits. They lie inside the right-to-left blocks,
// but numbers made of them run from left to right.
constexpr Range kRightToLeftDigits[] = {{0x0660, 0x0669}, {0x06F0, 0x06F9}, {0x07C0, 0x07C9}};

bool InAny(char32_t character, std::span<const Range> ranges) {
  return std::ranges::any_of(ranges, [&](Range r) { return character >= r.first && character <= r.last; });
}

bool IsMark(char32_t c) {
  // What is left of the right-to-left blocks once letters and digits are taken out.
  return InAny(c, kRightToLeftBlocks) && !IsRightToLeftLetter(c) && !InAny(c, kRightToLeftDigits);
}

bool IsDigit(char32_t c) { return (c >= '0' && c <= '9') || InAny(c, kRightToLeftDigits); }

bool IsBlank(char32_t c) { return c == ' ' || c == '\t' || c == 0x00A0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200A); }

/// The formatting characters that steer a bidirectional display, which a page never draws.
bool IsDirectionControl(char32_t c) {
  return c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

/// Letters of the scripts written from the left: what is neither right-to-left, a digit, a blank nor punctuation.
bool IsLeftToRightLetter(char32_t c) {
  constexpr Range kNotLetters[] = {{0x00A1, 0x00BF}, {0x00D7, 0x00D7}, {0x00F7, 0x00F7}, {0x0300, 0x036F},
                                   {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x2000, 0x2BFF}, {0x3000, 0x303F},
                                   {0xFE00, 0xFE2F}, {0xFE30, 0xFE6F}, {0xFF00, 0xFF20}};
  // Above ASCII the test works by exclusion, so accented Latin, Greek and ideographs all count as
  // letters here.
  if (c < 0x41 || IsDigit(c) || InAny(c, kRightToLeftBlocks)) return false;
  if (c <= 0x7E) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  return !InAny(c, kNotLetters);
}

/// Whether `c`, between two digits, belongs to the number: "1.5", "12:30", "3/4".
bool IsNumberSeparator(char32_t c) {
  return c == '.' || c == ',' || c == ':' || c == '/' || c == 0x066B || c == 0x066C;
}

// The UTF-16 units that one code point takes up in the source. Moving them as a whole keeps
// surrogate pairs together.
struct Unit {
  size_t start;
  size_t length;
};

// Adds one entry to units for each code point returned. If units starts empty, the same index
// therefore serves both lists.
std::vector<char32_t> CodePoints(std::u16string_view text, std::vector<Unit>& units, size_t offset) {
  std::vector<char32_t> points;
  for (size_t position = 0; position < text.size();) {
    const size_t start = position;
    points.push_back(NextCodePoint(text, position));
    units.push_back({offset + start, position - start});
  }
  return points;
}

/// The units of one right-to-left word, `first` to `last` code points, turned round: each code point, except runs of
/// digits and left-to-right letters, which keep their order.
void AppendTurned(std::span<const char32_t> points, std::span<const Unit> units, std::vector<Unit>& out) {
  // A separator is kept only with a digit on both sides, so the comma in "1,A" turns round like a
  // letter.
  auto kept = [&](size_t i) {
    if (IsDigit(points[i]) || IsLeftToRightLetter(points[i])) return true;
    return IsNumberSeparator(points[i]) && i > 0 && i + 1 < points.size() && IsDigit(points[i - 1]) &&
           IsDigit(points[i + 1]);
  };
  // Goes from the end to the start, taking one code point or a whole kept run at a time. "1.5BA"
  // gives A, then B, then "1.5", which makes "AB1.5".
  for (size_t end = points.size(); end > 0;) {
    size_t begin = end - 1;
    if (kept(begin)) {
      while (begin > 0 && kept(begin - 1)) --begin;
    }
    out.insert(out.end(), units.begin() + begin, units.begin() + end);
    end = begin;
  }
}

// A stretch of blanks or of non-blanks, with end one past its last code point. Both direction
// flags may be set, as for "abCD".
struct Word {
  size_t begin;  // In code points.
  size_t end;
  bool blank;
  bool right_to_left = false;  // Holds a right-to-left letter.
  bool left_to_right = false;  // Holds a left-to-right letter.
};

std::vector<Word> Words(std::span<const char32_t> points) {
  std::vector<Word> words;
  for (size_t i = 0; i < points.size(); ++i) {
    const bool blank = IsBlank(points[i]);
    // A new word starts wherever blank and non-blank meet, so the words cover the text without
    // gaps. It starts out empty and gets its end just below.
    if (words.empty() || words.back().blank != blank) words.push_back({i, i, blank});
    Word& word = words.back();
    word.end = i + 1;
    word.right_to_left |= IsRightToLeftLetter(points[i]);
    word.left_to_right |= IsLeftToRightLetter(points[i]);
  }
  return words;
}

class Reorderer {
 public:
  // Keeps a view, not a copy: the text must stay alive and unchanged until Result has been called.
  explicit Reorderer(std::u16string_view text) : text_(text) { points_ = CodePoints(text, units_, 0); }

  std::span<const char32_t> Points() const { return points_; }

  void Append(const Word& word, bool turned) { Append(word.begin, word.end, turned); }
  void Append(size_t begin, size_t end, bool turned) {
    const auto points = std::span(points_).subspan(begin, end - begin);
    const auto units = std::span(units_).subspan(begin, end - begin);
    if (turned) {
      AppendTurned(points, units, out_);
    } else {
      out_.insert(out_.end(), units.begin(), units.end());
    }
  }
  /// A right-to-left word's letters and digits, between the punctuation that stays in place before and after them,
  /// turned round; between embedding marks with `marked`.
  void AppendCore(const Word& word, bool marked) {
    // "(BA)," becomes "(AB),": the brackets and the comma keep their places, and only the core is
    // turned.
    const auto [begin, end] = Core(word);
    Append(word.begin, begin, false);
    if (marked) AppendMark(kRightToLeftEmbedding);
    Append(begin, end, true);
    if (marked) AppendMark(kPopDirectionalFormatting);
    Append(end, word.end, false);
  }
  // Punctuation between letters, such as the hyphen in "A-B", belongs to the core and turns with
  // it. The range is half-open, and it is not empty for a word that holds a right-to-left letter.
  std::pair<size_t, size_t> Core(const Word& word) const {
    auto inner = [&](size_t i) {
      const char32_t c = points_[i];
      return IsRightToLeftLetter(c) || IsLeftToRightLetter(c) || IsDigit(c) || IsMark(c);
    };
    size_t begin = word.begin, end = word.end;
    while (begin < end && !inner(begin)) ++begin;
    while (end > begin && !inner(end - 1)) --end;
    return {begin, end};
  }
  void AppendMark(char16_t mark) { out_.push_back({std::u16string_view::npos, mark}); }

  ReadingText Result() const {
    ReadingText result;
    for (const Unit& unit : out_) {
      if (unit.start == std::u16string_view::npos) {
        result.text += static_cast<char16_t>(unit.length);
        // A mark has no place in the source. The entry is still needed to keep sources as long as
        // the text.
        result.sources.push_back(-1);
        continue;
      }
      result.text += text_.substr(unit.start, unit.length);
      // One entry for each UTF-16 unit, so both halves of a surrogate pair get their own source.
      for (size_t i = 0; i < unit.length; ++i) result.sources.push_back(static_cast<int>(unit.start + i));
    }
    return result;
  }

 private:
  std::u16string_view text_;
  std::vector<char32_t> points_;
  std::vector<Unit> units_;
  std::vector<Unit> out_;  // A mark is held as (npos, its code).
};

/// The words from `first` on that run in one direction: words of it, and between two of them blanks and words of
/// neither direction (digits, punctuation).
size_t RunEnd(std::span<const Word> words, size_t first, bool right_to_left) {
  auto of_run = [&](const Word& w) { return right_to_left ? w.right_to_left : w.left_to_right; };
  size_t end = first + 1;
  for (size_t i = first + 1; i < words.size(); ++i) {
    if (of_run(words[i]))
      end = i + 1;
    else if (words[i].right_to_left || words[i].left_to_right)
      break;
  }
  return end;
}

void AppendPlain(Reorderer& order, std::span<const Word> words) {
  // The first letter with a direction decides for the whole text; without one, the text counts as
  // running from the left.
  const auto strong =
      std::ranges::find_if(order.Points(), [](char32_t c) { return IsRightToLeftLetter(c) || IsLeftToRightLetter(c); });
  const bool from_right = strong != order.Points().end() && IsRightToLeftLetter(*strong);
  // Runs against the text's own direction keep their inner order; the text's own runs, when it starts from the
  // right, turn round with it.
  std::vector<std::pair<size_t, size_t>> runs;  // Of words, in reading order.
  for (size_t i = 0; i < words.size();) {
    const bool against = from_right ? words[i].left_to_right : words[i].right_to_left;
    // Words that are not against the text's direction become runs of one word each.
    const size_t end = against ? RunEnd(words, i, !from_right) : i + 1;
    runs.emplace_back(i, end);
    i = end;
  }
  auto append_run = [&](std::pair<size_t, size_t> run, bool turned) {
    if (!turned) {
      for (size_t i = run.first; i < run.second; ++i) order.Append(words[i], false);
      return;
    }
    // The last word comes first, and right-to-left words are also turned inside: "ab CD 12 EF" is
    // drawn as "ab FE 12 DC". Words of neither direction, such as numbers, move but stay unturned.
    for (size_t i = run.second; i-- > run.first;) order.Append(words[i], words[i].right_to_left || words[i].blank);
  };
  if (!from_right) {
    for (const auto& run : runs) append_run(run, words[run.first].right_to_left);
    return;
  }
  // The runs themselves are taken from last to first, so "AB cd ef GH" is drawn as "HG cd ef BA".
  for (const auto& run : std::views::reverse(runs)) {
    // A left-to-right run is appended in its typed order. The other runs are single words, turned
    // unless they hold a left-to-right letter; AppendTurned still keeps their digits in order.
    const bool left_to_right = words[run.first].left_to_right;
    if (left_to_right)
      append_run(run, false);
    else
      for (size_t i = run.second; i-- > run.first;) order.Append(words[i], !words[i].left_to_right);
  }
}

}  // namespace

bool IsRightToLeftLetter(char32_t c) {
  if (!InAny(c, kRightToLeftBlocks) || InAny(c, kRightToLeftDigits)) return false;
  // The code points excepted here are punctuation inside the range of the Hebrew points. They
  // count as letters, so the maqaf (0x05BE) turns with the word around it.
  const bool hebrew_point = c >= 0x0591 && c <= 0x05C7 && c != 0x05BE && c != 0x05C0 && c != 0x05C3 && c != 0x05C6;
  const bool arabic_mark = (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
                           (c >= 0x06D6 && c <= 0x06ED && c != 0x06DD && c != 0x06DE && c != 0x06E5 && c != 0x06E6) ||
                           (c >= 0x08D3 && c <= 0x08FF);
  const bool other_mark = c == 0x0711 || (c >= 0x0730 && c <= 0x074A) || (c >= 0x07A6 && c <= 0x07B0) ||
                          (c >= 0x07EB && c <= 0x07F3) || c == 0xFB1E || (c >= 0xFE00 && c <= 0xFE0F);
  return !hebrew_point && !arabic_mark && !other_mark && c != 0x0600 && c != 0x0601 && c != 0x0602 && c != 0x0603;
}

// A quick first test that may say yes too often: a surrogate is enough, even one from an emoji.
// ReadingOrder therefore looks at the letters again.
bool MayHoldRightToLeft(std::u16string_view text) {
  // The blocks of the basic plane, and surrogates for those beyond it.
  constexpr Range kUnits[] = {{0x0590, 0x08FF}, {0xD800, 0xDFFF}, {0xFB1D, 0xFDFF}, {0xFE70, 0xFEFE}};
  // The ranges ascend, so one comparison settles units below 0x0590, among them Latin, Greek and
  // Cyrillic.
  constexpr char16_t kFirstUnit = kUnits[0].first;
  return std::ranges::any_of(text, [&](char16_t unit) { return unit >= kFirstUnit && InAny(unit, kUnits); });
}

ReadingText ReadingOrder(std::u16string_view drawn) {
  // The text unchanged, with each unit as its own source.
  const auto same = [&] {
    ReadingText same{std::u16string(drawn), std::vector<int>(drawn.size())};
    for (size_t i = 0; i < drawn.size(); ++i) same.sources[i] = static_cast<int>(i);
    return same;
  };
  if (!MayHoldRightToLeft(drawn)) return same();
  Reorderer order(drawn);
  const std::vector<Word> words = Words(order.Points());
  // Catches text that passed the quick test without holding a right-to-left letter, such as Arabic
  // digits alone.
  if (std::ranges::none_of(words, &Word::right_to_left)) return same();
  // A lone word without outer punctuation goes unmarked: "BA" simply becomes "AB". Otherwise the
  // marks set the turned part off from the words and punctuation around it.
  const bool marked = std::ranges::count_if(words, [](const Word& w) { return !w.blank; }) > 1 ||
                      std::ranges::any_of(words, [&](const Word& w) {
                        return w.right_to_left && order.Core(w) != std::pair(w.begin, w.end);
                      });
  // The words stay in drawn order, so "DC BA" gives "CD AB", with marks around both words.
  for (const Word& word : words) {
    if (word.right_to_left) {
      order.AppendCore(word, marked);
    } else {
      order.Append(word, false);
    }
  }
  return order.Result();
}

std::u16string DrawingOrder(std::u16string_view typed) {
  std::u16string text;
  bool marked = false;
  for (size_t position = 0; position < typed.size();) {
    const size_t start = position;
    // NextCodePoint moves position on, so start and position enclose the character just read.
    const bool control = IsDirectionControl(NextCodePoint(typed, position));
    marked |= control;
    if (!control) text += typed.substr(start, position - start);
  }
  // Made only after the loop, since it keeps a view of text.
  Reorderer order(text);
  const std::vector<Word> words = Words(order.Points());
  // Direction controls are taken as a sign that the words already stand in drawn order, as
  // ReadingOrder leaves them. Turning the cores alone then undoes its work: drawn "BA, cd" reads
  // as "AB, cd" with marks round "AB", and comes back as "BA, cd".
  if (marked) {
    for (const Word& word : words) {
      if (word.right_to_left) {
        order.AppendCore(word, false);
      } else {
        order.Append(word, false);
      }
    }
  } else {
    // Without controls the text is taken as typed in reading order, so words change places too.
    AppendPlain(order, words);
  }
  return order.Result().text;
}

}  // namespace veldomark
