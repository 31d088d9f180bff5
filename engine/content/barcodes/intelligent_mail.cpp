/*
 * Converts a tracking and routing code into the 65 letters of a four-state barcode. PayloadOf
 * folds the digits into one large number, FrameCheckSequence derives 11 check bits from it, and
 * CodewordsOf splits it into ten codewords. Each codeword selects a 13-bit character from a table
 * built on every call, and kBarSources scatters the 130 character bits over the bars. The check
 * bits travel hidden: one shifts the first codeword, the other ten invert a character each.
 */
#include "engine/content/barcodes/intelligent_mail.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <span>

#include "platform/system/text.h"

namespace veldomark {
namespace {

using Payload = unsigned __int128;

constexpr size_t kTrackingDigits = 20;
constexpr int kPayloadBits = 102;
constexpr int kCharacterBits = 13;
constexpr size_t kCharacterCount = 10;
// The number of ways to set 5 bits out of 13; the 78 added below are the ways to set 2.
constexpr size_t kFiveOfThirteenCount = 1287;
constexpr size_t kCodewordValues = kFiveOfThirteenCount + 78;

struct CharacterBit {
  char character;  ///< 'A' to 'J'.
  int bit;
};

/// Where each bar, from the left, takes its descender and its ascender from.
constexpr std::pair<CharacterBit, CharacterBit> kBarSources[] = {
    {{'H', 2}, {'E', 3}},  {{'B', 10}, {'A', 0}},  {{'J', 12}, {'C', 8}}, {{'F', 5}, {'G', 11}}, {{'I', 9}, {'D', 1}},
    {{'A', 1}, {'F', 12}}, {{'C', 5}, {'B', 8}},   {{'E', 4}, {'J', 11}}, {{'G', 3}, {'I', 10}}, {{'D', 9}, {'H', 6}},
    {{'F', 11}, {'B', 4}}, {{'I', 5}, {'C', 12}},  {{'J', 10}, {'A', 2}}, {{'H', 1}, {'G', 7}},  {{'D', 6}, {'E', 9}},
    {{'A', 3}, {'I', 6}},  {{'G', 4}, {'C', 7}},   {{'B', 1}, {'J', 9}},  {{'H', 10}, {'F', 2}}, {{'E', 0}, {'D', 8}},
    {{'G', 2}, {'A', 4}},  {{'I', 11}, {'B', 0}},  {{'J', 8}, {'D', 12}}, {{'C', 6}, {'H', 7}},  {{'F', 1}, {'E', 10}},
    {{'B', 12}, {'G', 9}}, {{'H', 3}, {'I', 0}},   {{'F', 8}, {'J', 7}},  {{'E', 6}, {'C', 10}}, {{'D', 4}, {'A', 5}},
    {{'I', 4}, {'F', 7}},  {{'H', 11}, {'B', 9}},  {{'G', 0}, {'J', 6}},  {{'A', 6}, {'E', 8}},  {{'C', 1}, {'D', 2}},
    {{'F', 9}, {'I', 12}}, {{'E', 11}, {'G', 1}},  {{'J', 5}, {'H', 4}},  {{'D', 3}, {'B', 2}},  {{'A', 7}, {'C', 0}},
    {{'B', 3}, {'E', 1}},  {{'G', 10}, {'D', 5}},  {{'I', 7}, {'J', 4}},  {{'C', 11}, {'F', 6}}, {{'A', 8}, {'H', 12}},
    {{'E', 2}, {'I', 1}},  {{'F', 10}, {'D', 0}},  {{'J', 3}, {'A', 9}},  {{'G', 5}, {'C', 4}},  {{'H', 8}, {'B', 7}},
    {{'F', 0}, {'E', 5}},  {{'C', 3}, {'A', 10}},  {{'G', 12}, {'J', 2}}, {{'D', 11}, {'B', 6}}, {{'I', 8}, {'H', 9}},
    {{'F', 4}, {'A', 11}}, {{'B', 5}, {'C', 2}},   {{'J', 1}, {'E', 12}}, {{'I', 3}, {'G', 6}},  {{'H', 0}, {'D', 7}},
    {{'E', 7}, {'H', 5}},  {{'A', 12}, {'B', 11}}, {{'C', 9}, {'J', 0}},  {{'G', 8}, {'F', 3}},  {{'D', 10}, {'I', 2}}};

std::optional<Payload> PayloadOf(std::u16string_view data) {
  // The offsets keep routing codes of different lengths apart: no code is 0, "00000" is 1, "99999"
  // is 100000, and nine zeros are 100001.
  constexpr std::pair<size_t, uint64_t> kRoutingOffsets[] = {{0, 0}, {5, 1}, {9, 100'001}, {11, 1'000'100'001}};
  // The length test has to come first, as data[1] is read without a check of its own.
  if (data.size() < kTrackingDigits || !std::ranges::all_of(data, IsDigit) || data[1] > u'4') return std::nullopt;
  const std::u16string_view routing = data.substr(kTrackingDigits);
  const auto* offset = std::ranges::find(kRoutingOffsets, routing.size(), &std::pair<size_t, uint64_t>::first);
  if (offset == std::end(kRoutingOffsets)) return std::nullopt;

  Payload payload = 0;
  for (const char16_t digit : routing) payload = payload * 10 + (digit - u'0');
  payload += offset->second;
  // The second tracking digit is at most 4 and so takes a radix of 5. This keeps the largest
  // payload within 102 bits.
  for (size_t i = 0; i < kTrackingDigits; ++i) payload = payload * (i == 1 ? 5 : 10) + (data[i] - u'0');
  return payload;
}

unsigned FrameCheckSequence(Payload payload) {
  constexpr unsigned kGenerator = 0xF35, kMask = 0x7FF;
  unsigned check = kMask;
  // Runs over all 102 bits from the highest, leading zeros included, so the result does not depend
  // on how large the payload is.
  for (int bit = kPayloadBits - 1; bit >= 0; --bit) {
    const bool feedback = (check >> 10 ^ static_cast<unsigned>(payload >> bit)) & 1;
    check = (check << 1 ^ (feedback ? kGenerator : 0)) & kMask;
  }
  return check;
}

std::array<unsigned, kCharacterCount> CodewordsOf(Payload payload, unsigned check) {
  constexpr unsigned kLastRadix = 636, kFirstCodewordOffset = 659;
  std::array<unsigned, kCharacterCount> codewords{};
  // The last codeword is even by construction, from 0 to 1270.
  codewords.back() = 2 * static_cast<unsigned>(payload % kLastRadix);
  payload /= kLastRadix;
  for (size_t i = kCharacterCount - 2; i > 0; --i, payload /= kCodewordValues) {
    codewords[i] = static_cast<unsigned>(payload % kCodewordValues);
  }
  // What remains is at most 658, so adding 659 for the top check bit keeps both cases distinct and
  // below 1365.
  codewords.front() = static_cast<unsigned>(payload) + (check >> 10 ? kFirstCodewordOffset : 0);
  return codewords;
}

/// The characters with that many bits set: mirror-image pairs from the front, symmetric ones from the back.
void FillCharacterTable(std::span<uint16_t> table, int set_bits) {
  // The two ends meet exactly, because the span passed in has as many entries as there are
  // characters with that many bits.
  auto front = table.begin(), back = table.end();
  for (uint16_t value = 0; value < 1 << kCharacterBits; ++value) {
    if (std::popcount(value) != set_bits) continue;
    uint16_t mirrored = 0;
    for (int bit = 0; bit < kCharacterBits; ++bit) mirrored = mirrored << 1 | (value >> bit & 1);
    // For five bits the first value is 31, whose mirror image is 7936, so they fill entries 0 and
    // 1. When the loop later reaches 7936 its mirror is smaller, and it is passed over as already
    // stored.
    if (mirrored == value) {
      *--back = value;
    } else if (mirrored > value) {
      *front++ = value;
      *front++ = mirrored;
    }
  }
}

}  // namespace

std::string EncodeIntelligentMail(std::u16string_view data) {
  const auto payload = PayloadOf(data);
  if (!payload) return {};
  std::array<uint16_t, kCodewordValues> characters{};
  FillCharacterTable(std::span(characters).first(kFiveOfThirteenCount), 5);
  FillCharacterTable(std::span(characters).subspan(kFiveOfThirteenCount), 2);

  const unsigned check = FrameCheckSequence(*payload);
  const auto codewords = CodewordsOf(*payload, check);
  const auto read = [&](CharacterBit source) {
    const int index = source.character - 'A';
    // Check bit 0 inverts the character of "A", bit 9 that of "J"; bit 10 has gone into the first
    // codeword.
    return (characters[codewords[index]] >> source.bit ^ check >> index) & 1;
  };
  std::string bars;
  // The descender counts 1 and the ascender 2: neither gives "T", both give "F".
  for (const auto& [descender, ascender] : kBarSources) bars += "TDAF"[read(descender) + 2 * read(ascender)];
  return bars;
}

}  // namespace veldomark
