#include "platform/system/bidi.h"

#include <gtest/gtest.h>

#include "platform/system/unicode.h"

namespace veldomark {
namespace {

// Hebrew letters alef, bet, gimel, dalet; an Arabic seen and shadda; digits and Latin between them.
constexpr char16_t kA = 0x05D0, kB = 0x05D1, kG = 0x05D2, kD = 0x05D3, kSeen = 0x0633, kShadda = 0x0651;

std::u16string Of(std::initializer_list<char16_t> units) { return std::u16string(units); }

TEST(Bidi, ReadingOrderTurnsRightToLeftWordsRound) {
  struct Case {
    std::u16string drawn;
    std::u16string read;
  };
  const Case cases[] = {
      {u"plain text, 12:30", u"plain text, 12:30"},
      {Of({kD, kG, kB, kA}), Of({kA, kB, kG, kD})},
      // A combining mark, drawn before its base, follows it when read; numbers keep their order.
      {Of({kShadda, kSeen, kA}), Of({kA, kSeen, kShadda})},
      {Of({u'2', u'.', u'1', kB, kA}), Of({kA, kB, u'2', u'.', u'1'})},
      // Several words: each right-to-left word between embedding marks, the words in the page's order.
      {Of({u'?', kB, kA, u' ', kD, kG, u' ', u'x'}),
       Of({u'?', kRightToLeftEmbedding, kA, kB, kPopDirectionalFormatting, u' ', kRightToLeftEmbedding, kG, kD,
           kPopDirectionalFormatting, u' ', u'x'})},
  };
  for (const Case& c : cases) {
    const ReadingText read = ReadingOrder(c.drawn);
    EXPECT_EQ(read.text, c.read);
    ASSERT_EQ(read.sources.size(), read.text.size());
    for (size_t i = 0; i < read.text.size(); ++i) {
      if (read.sources[i] >= 0) {
        EXPECT_EQ(c.drawn[read.sources[i]], read.text[i]);
      }
    }
    EXPECT_EQ(DrawingOrder(read.text), c.drawn) << "drawing what was read gives the page's order";
  }
}

TEST(Bidi, QuickTestMissesNoRightToLeftLetter) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (!IsRightToLeftLetter(c)) continue;
    std::u16string text;
    AppendCodePoint(text, c);
    ASSERT_TRUE(MayHoldRightToLeft(text)) << std::hex << static_cast<uint32_t>(c);
  }
  EXPECT_FALSE(MayHoldRightToLeft(u"plain text, \u00E9\u2022 \uFB01"));
}

TEST(Bidi, PlainTypedTextIsDrawnInRuns) {
  struct Case {
    std::u16string typed;
    std::u16string drawn;
  };
  const Case cases[] = {
      // From the left, a run of right-to-left words turns round as a whole, with the number inside it.
      {Of({u'x', u' ', kA, kB, u' ', u'7', u' ', kG, kD, u' ', u'y'}),
       Of({u'x', u' ', kD, kG, u' ', u'7', u' ', kB, kA, u' ', u'y'})},
      // From the right, the whole text turns round and its left-to-right run keeps its order.
      {Of({kA, kB, u' ', u'p', u'q', u' ', u'r', u' ', kG}), Of({kG, u' ', u'p', u'q', u' ', u'r', u' ', kB, kA})},
      {Of({kA, u' ', u'1', u'2'}), Of({u'1', u'2', u' ', kA})},
  };
  for (const Case& c : cases) EXPECT_EQ(DrawingOrder(c.typed), c.drawn);
}

}  // namespace
}  // namespace veldomark
