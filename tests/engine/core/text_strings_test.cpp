/*
 * Turns text into bytes and back in the encodings that PDF uses, comparing bytes as hex, and
 * covers ill-formed input, XMP packets and dates.
 */
#include "engine/core/text_strings.h"

#include <gtest/gtest.h>

#include "engine/core/dates.h"
#include "platform/system/text.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

TEST(TextStrings, UseTheShortestEncodingThatReadsBack) {
  // The text þÿ would fit in single bytes, but FE FF at the front reads as the UTF-16 mark, so it
  // is written in UTF-16.
  const std::pair<std::u16string_view, std::string_view> kCases[] = {
      {u"Café", "436166E9"}, {u"€•ž˜", "A0809E1F"}, {u"Ж😀", "FEFF0416D83DDE00"}, {u"þÿ", "FEFF00FE00FF"}, {u"", ""}};
  for (const auto& [text, hex] : kCases) {
    EXPECT_EQ(BytesToHex(EncodePDFTextString(text)), hex);
    EXPECT_EQ(DecodePDFTextString(HexToBytes(hex)), text) << hex;
  }
  EXPECT_EQ(DecodePDFTextString(HexToBytes("FEFF0041D83D")), u"A\uFFFD");
  EXPECT_EQ(DecodePDFTextString(HexToBytes("FFFE4100")), u"A");
  EXPECT_EQ(EncodePDFTextString(u"\uE702\uF800abcd"), "ab");
}

TEST(TextStrings, IllFormedUtf8IsReplacedOrSkipped) {
  EXPECT_EQ(UTF8ToWide(HexToBytes("EFBBBF41EFBFBE")), u"A\uFFFD");
  EXPECT_EQ(UTF8ToWideSkipInvalid(HexToBytes("E92020FF")), u"é  ");
  EXPECT_TRUE(IsValidUTF8("é😀"));
  // These are a surrogate, a noncharacter, the replacement character itself and a sequence cut
  // short.
  for (const char* hex : {"EDA080", "EFB790", "EFBFBD", "C3"}) EXPECT_FALSE(IsValidUTF8(HexToBytes(hex))) << hex;
}

TEST(TextStrings, XmpPacketsAreReadInEveryEncoding) {
  const std::u16string packet = u"<?xpacket é";
  for (const auto& bytes : {WideToUtf8(packet), WideToUtf16BE(packet), WideToUtf16LE(packet)}) {
    EXPECT_EQ(DecodeXMPPacket(bytes), packet);
  }
  EXPECT_EQ(DecodeXMPPacket("<x/>"), u"");
}

TEST(Dates, CarryTheirZone) {
  // The zone is in minutes: -210 is 3 hours 30 behind.
  EXPECT_EQ(DateTimeToPDFDate({2024, 2, 3, 14, 5, 9, -210}), "D:20240203140509-03'30'");
  EXPECT_EQ(DateTimeToPDFDate({2024, 2, 3}), "D:20240203000000Z");
}

}  // namespace
}  // namespace veldomark
