// Right-to-left text between the order in which a page draws it and the order in which it is read.
//
// Content streams draw right-to-left words glyph by glyph from the left, so that their characters come last letter
// first. Reading turns each word that holds a right-to-left letter round as a whole: its combining marks stay after
// their base, and its runs of digits and left-to-right letters keep their own order. The words themselves keep the
// page's order; where a text has several, each right-to-left word is put between the embedding marks RLE and PDF,
// which is what a bidirectional display needs to show them in that order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veldomark {

constexpr char16_t kRightToLeftEmbedding = 0x202B;
constexpr char16_t kPopDirectionalFormatting = 0x202C;

/// Hebrew, Arabic, Syriac, Thaana, NKo and the other scripts written from the right, with their presentation forms.
bool IsRightToLeftLetter(char32_t character);

/// False when no unit of `text` can belong to a right-to-left letter: then its reading order is the drawn order.
bool MayHoldRightToLeft(std::u16string_view text);

struct ReadingText {
  std::u16string text;
  /// For each unit of `text`, the unit of the drawn text that it came from; -1 for an added mark.
  std::vector<int> sources;
};

/// Drawn text in reading order; text without a right-to-left letter stays as it is.
ReadingText ReadingOrder(std::u16string_view drawn);

/// Typed text in the order in which a page draws it. Text that holds embedding marks is the inverse of
/// `ReadingOrder`: each right-to-left word is turned round, the words keep their order and the marks are dropped. In
/// plain text, whose direction is that of its first strong letter, each run of right-to-left words also turns round
/// as a whole, and in a text that starts from the right the runs are drawn right to left.
std::u16string DrawingOrder(std::u16string_view typed);

}  // namespace veldomark
