/*
 * Compacts bytes into PDF417 codewords in two stages. First the data is cut into runs of digits,
 * text and other bytes, and some neighbouring runs are merged to save changes of mode; then
 * CompactForPDF417 writes each segment in its own mode. Segments carry only a length, so merging
 * must keep the sum of the lengths equal to the data size. TextCompactor remembers a sub-mode and
 * a half-filled pair between characters, and starts afresh in Alpha for each text segment.
 */
#include "engine/content/barcodes/pdf417_compaction.h"

#include <algorithm>
#include <optional>

#include "platform/system/byte_order.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

constexpr int kRadix = 900;
constexpr int kTextLatch = 900;
constexpr int kByteLatch = 901;
constexpr int kNumericLatch = 902;
constexpr int kByteShift = 913;
constexpr int kByteGroupsLatch = 924;

// Segmentation.

enum class Kind { kText, kNumeric, kByte };

struct Segment {
  Kind kind;
  size_t length;

  bool IsSingleByte() const { return kind == Kind::kByte && length == 1; }
};
using Segments = std::vector<Segment>;

constexpr size_t kShortestNumericRun = 13;
constexpr size_t kShortestNumericWhole = 8;
constexpr size_t kShortestTextRun = 5;

bool IsTextCharacter(char c) { return (c >= ' ' && c <= '~') || c == '\t' || c == '\n' || c == '\r'; }

Segments SplitIntoRuns(std::string_view data) {
  Segments segments;
  while (!data.empty()) {
    const size_t digits = std::ranges::find_if_not(data, IsDigit) - data.begin();
    const Kind kind = digits >= kShortestNumericRun ? Kind::kNumeric
                      : IsTextCharacter(data[0])    ? Kind::kText
                                                    : Kind::kByte;
    if (segments.empty() || segments.back().kind != kind) segments.push_back({kind, 0});
    // Takes a digit run whole: going on by one digit at a time would turn the last 12 digits of a
    // long number into text.
    const size_t length = std::max<size_t>(digits, 1);
    segments.back().length += length;
    data.remove_prefix(length);
  }
  return segments;
}

// Joins two texts across a lone byte, which TextCompactor then writes as a shift, if they have at
// least three characters between them.
void BridgeSingleBytes(Segments& segments) {
  for (size_t i = 1; i + 1 < segments.size();) {
    Segment& before = segments[i - 1];
    const Segment after = segments[i + 1];
    if (segments[i].IsSingleByte() && before.kind == Kind::kText && after.kind == Kind::kText &&
        before.length + after.length >= 3) {
      before.length += 1 + after.length;
      segments.erase(segments.begin() + i, segments.begin() + i + 2);
      // The grown text may now reach across an earlier byte that failed, so the scan steps back.
      // With texts of 1, 1 and 2 characters around two bytes, the first byte fails, the second
      // makes a text of 4, and then the first makes one of 6.
      i = i > 3 ? i - 2 : 1;
    } else {
      ++i;
    }
  }
}

/// Lets each segment for which `absorbs` holds take over its neighbours for which `yields` holds.
void Absorb(Segments& segments, bool (*absorbs)(const Segment&), bool (*yields)(const Segment&)) {
  for (size_t i = 0; i < segments.size(); ++i) {
    if (!absorbs(segments[i])) continue;
    size_t first = i, end = i + 1;
    for (; first > 0 && yields(segments[first - 1]); --first) segments[i].length += segments[first - 1].length;
    for (; end < segments.size() && yields(segments[end]); ++end) segments[i].length += segments[end].length;
    // The sum was gathered in segment i; it moves to the front of the range, and the scan resumes
    // there because the erase shifts what follows.
    segments[first] = segments[i];
    segments.erase(segments.begin() + first + 1, segments.begin() + end);
    i = first;
  }
}

Segments SplitIntoSegments(std::string_view data) {
  // The lower bound of 8 is for data that is all digits; ten digits followed by a letter become
  // text.
  if (data.size() >= kShortestNumericWhole && std::ranges::all_of(data, IsDigit))
    return {{Kind::kNumeric, data.size()}};
  Segments segments = SplitIntoRuns(data);
  BridgeSingleBytes(segments);
  // Long text goes first, so that it claims the single bytes beside it, such as a trailing one,
  // before the byte segments take over short text. Numeric segments neither absorb nor yield.
  Absorb(
      segments, [](const Segment& s) { return s.kind == Kind::kText && s.length >= kShortestTextRun; },
      [](const Segment& s) { return s.kind == Kind::kText || s.IsSingleByte(); });
  Absorb(
      segments, [](const Segment& s) { return s.kind == Kind::kByte; },
      [](const Segment& s) { return s.kind == Kind::kByte || (s.kind == Kind::kText && s.length < kShortestTextRun); });
  return segments;
}

// Text compaction.

enum class SubMode { kAlpha, kLower, kMixed, kPunctuation };

// A value is the character's position in the sub-mode's alphabet, so the order of the alphabets
// must not change. Punctuation has no space.
std::optional<int> ValueIn(SubMode mode, char c) {
  constexpr int kSpaceValue = 26;
  constexpr std::string_view kAlphabets[] = {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz",
                                             "0123456789&\r\t,:#-.$/+%*=^", ";<>@[\\]_`~!\r\t,:\n-.$/\"|*()?{}'"};
  if (c == ' ' && mode != SubMode::kPunctuation) return kSpaceValue;
  const size_t value = kAlphabets[static_cast<int>(mode)].find(c);
  return value == std::string_view::npos ? std::nullopt : std::optional(static_cast<int>(value));
}

class TextCompactor {
 public:
  explicit TextCompactor(std::vector<int>& out) : out_(out) {}

  void Compact(std::string_view text) {
    while (!text.empty()) {
      // After a latch Step returns false, and the same character is tried again in the new
      // sub-mode.
      if (Step(text.front(), text.substr(1, 2))) text.remove_prefix(1);
    }
    CompletePair();
  }

 private:
  static constexpr int kToPunctuation = 25;  // From Mixed.
  static constexpr int kToLower = 27;        // In Lower it shifts to Alpha.
  static constexpr int kToMixed = 28;        // In Mixed it latches to Alpha.
  static constexpr int kEscape = 29;         // Shifts to Punctuation; in Punctuation it latches to Alpha.
  static constexpr int kValuesPerHalf = 30;

  /// Writes the character and returns true, or latches a step nearer to its sub-mode.
  bool Step(char c, std::string_view next_two) {
    const auto continues_in = [&](SubMode mode) {
      return next_two.size() == 2 && ValueIn(mode, next_two[0]) && ValueIn(mode, next_two[1]);
    };
    if (const auto value = ValueIn(mode_, c)) return Emit({*value});
    // Bytes that were joined to the text end here. Any character that gets past this line has a
    // value in some sub-mode, which the dereference further down relies on.
    if (!IsTextCharacter(c)) return ShiftByte(c);
    if (mode_ == SubMode::kPunctuation) return Latch(kEscape, SubMode::kAlpha);
    if (ValueIn(SubMode::kLower, c)) return Latch(kToLower, SubMode::kLower);
    if (const auto value = ValueIn(SubMode::kAlpha, c)) {
      if (mode_ == SubMode::kMixed) return Latch(kToMixed, SubMode::kAlpha);
      // Lower reaches Alpha only through Mixed, at the cost of two values, whereas a shift costs
      // one for each capital. So "aBCD" latches twice, but "aBc" shifts.
      return continues_in(SubMode::kAlpha) ? Latch(kToMixed, SubMode::kMixed) : Emit({kToLower, *value});
    }
    // A character found only in Punctuation is shifted to, unless the next two belong there as
    // well and make the latch worthwhile.
    if (!ValueIn(SubMode::kMixed, c) && !continues_in(SubMode::kPunctuation)) {
      return Emit({kEscape, *ValueIn(SubMode::kPunctuation, c)});
    }
    return mode_ == SubMode::kMixed ? Latch(kToPunctuation, SubMode::kPunctuation) : Latch(kToMixed, SubMode::kMixed);
  }

  bool Emit(std::initializer_list<int> values) {
    for (const int value : values) {
      // A codeword is the first value times 30 plus the second. "Ab1" gives 0, 27, 1, 28, 1 and
      // the filler 29, hence the codewords 27, 58 and 59.
      if (half_full_) {
        out_.back() += value;
      } else {
        out_.push_back(value * kValuesPerHalf);
      }
      half_full_ = !half_full_;
    }
    return true;
  }

  bool Latch(int value, SubMode mode) {
    Emit({value});
    mode_ = mode;
    return false;
  }

  bool ShiftByte(char c) {
    // Needed before the insertion, as Emit would otherwise add the missing half to the byte's
    // codeword.
    CompletePair();
    out_.insert(out_.end(), {kByteShift, c & 0xFF});
    return true;
  }

  void CompletePair() {
    // In Punctuation the filler is a real latch, so the sub-mode has to follow it to Alpha; in the
    // others it is a shift with nothing to act on.
    if (half_full_) Latch(kEscape, mode_ == SubMode::kPunctuation ? SubMode::kAlpha : mode_);
  }

  std::vector<int>& out_;
  SubMode mode_ = SubMode::kAlpha;
  bool half_full_ = false;
};

// Numeric and byte compaction.

void CompactDigits(std::string_view digits, std::vector<int>& out) {
  constexpr size_t kGroup = 44;
  for (size_t at = 0; at < digits.size(); at += kGroup) {
    // The leading 1 preserves leading zeros: "0012" becomes 10012, written as 11 and 112, while
    // "12" becomes 112.
    std::vector<int> number{1};  // In base 900, least significant first.
    for (const char digit : digits.substr(at, kGroup)) {
      int carry = digit - '0';
      for (int& place : number) {
        // Multiplies the number by ten and adds the digit. The carry stays below 10, so one new
        // place is enough.
        carry += place * 10;
        place = carry % kRadix;
        carry /= kRadix;
      }
      if (carry > 0) number.push_back(carry);
    }
    out.insert(out.end(), number.rbegin(), number.rend());
  }
}

void CompactBytes(std::string_view bytes, std::vector<int>& out) {
  constexpr size_t kGroupBytes = 6, kGroupCodewords = 5;
  // The latch tells whether single bytes follow the groups: 6 bytes give 924 and five codewords, 7
  // bytes give 901, five codewords and one more.
  out.push_back(bytes.size() % kGroupBytes == 0 ? kByteGroupsLatch : kByteLatch);
  for (; bytes.size() >= kGroupBytes; bytes.remove_prefix(kGroupBytes)) {
    auto value = ReadBigEndian<uint64_t>(bytes, 0, kGroupBytes);
    out.resize(out.size() + kGroupCodewords);
    // Five places are enough because 256^6 is less than 900^5. The lowest place comes out first,
    // so they are filled from the end.
    for (size_t i = 1; i <= kGroupCodewords; ++i, value /= kRadix)
      out[out.size() - i] = static_cast<int>(value % kRadix);
  }
  for (const char byte : bytes) out.push_back(byte & 0xFF);
}

}  // namespace

std::vector<int> CompactForPDF417(std::string_view data) {
  std::vector<int> out;
  for (const auto [kind, length] : SplitIntoSegments(data)) {
    const std::string_view part = data.substr(0, length);
    data.remove_prefix(length);
    if (kind == Kind::kByte) {
      CompactBytes(part, out);
    } else if (kind == Kind::kNumeric) {
      out.push_back(kNumericLatch);
      CompactDigits(part, out);
    } else {
      // A symbol starts in text mode, so text at the very beginning needs no latch.
      if (!out.empty()) out.push_back(kTextLatch);
      TextCompactor(out).Compact(part);
    }
  }
  return out;
}

}  // namespace veldomark
