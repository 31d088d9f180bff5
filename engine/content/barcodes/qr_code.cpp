/*
 * Encodes text as a QR Code of one segment. EncodeQRCode picks a mode, turns the characters into
 * bits once, and tries the versions upwards, since both the width of the count field and the
 * capacity depend on the version. The bits are then packed into codewords, split into blocks that
 * get check codewords, and interleaved for BuildQRMatrix to draw. The mode constants drive both
 * the filtering and the bit packing, so the order of an alphabet also fixes the values of its
 * characters.
 */
#include "engine/content/barcodes/qr_code.h"

#include <algorithm>

#include "engine/content/barcodes/qr_matrix.h"
#include "engine/content/barcodes/reed_solomon.h"
#include "engine/core/text_strings.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

constexpr int kLastVersion = 40;
constexpr int kModeBits = 4;

/// Level L, by version from 1.
constexpr int kBlockCounts[kLastVersion] = {1,  1,  1,  1,  1,  2,  2,  2,  2,  4,  4,  4,  4,  4,
                                            6,  6,  6,  6,  7,  8,  8,  9,  9,  10, 12, 12, 12, 13,
                                            14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24, 25};
constexpr int kErrorCodewordsPerBlock[kLastVersion] = {7,  10, 15, 20, 26, 18, 20, 24, 30, 18, 20, 24, 26, 30,
                                                       22, 24, 28, 30, 28, 28, 28, 28, 30, 30, 26, 28, 30, 30,
                                                       30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30};

struct Mode {
  unsigned indicator;
  std::array<int, 3> count_bits;  ///< In versions 1 to 9, 10 to 26 and 27 to 40.
  std::string_view alphabet;      ///< Empty when each byte stands for itself.
  size_t group_size;
  // Each width must hold the largest group: 999 fits in 10 bits, 99 in 7, and 45 * 45 - 1 = 2024
  // in 11.
  std::array<int, 3> group_bits;  ///< For a group of 1, 2 and 3 characters.

  int CountBits(int version) const { return count_bits[version < 10 ? 0 : version < 27 ? 1 : 2]; }
  bool Carries(char16_t c) const { return c < 0x80 && alphabet.find(static_cast<char>(c)) != alphabet.npos; }
};

constexpr Mode kNumericMode{1, {10, 12, 14}, "0123456789", 3, {4, 7, 10}};
constexpr Mode kAlphanumericMode{2, {9, 11, 13}, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:", 2, {6, 11}};
constexpr Mode kByteMode{4, {8, 16, 16}, "", 1, {8}};

struct Segment {
  // Refers to one of the constants above, which outlive the segment.
  const Mode& mode;
  std::string characters;
};

using Bits = std::vector<bool>;

void AppendBits(Bits& bits, size_t value, int count) {
  while (count-- > 0) bits.push_back(value >> count & 1);
}

QREncoding ChooseEncoding(std::u16string_view text) {
  // Comes first because all_of would accept an empty text as numeric, and max needs at least one
  // element.
  if (text.empty()) return QREncoding::kUtf8WithMark;
  // Digits are alphanumeric too, so the denser mode has to be tried before the other.
  if (std::ranges::all_of(text, [](char16_t c) { return kNumericMode.Carries(c); })) return QREncoding::kNumeric;
  if (std::ranges::all_of(text, [](char16_t c) { return kAlphanumericMode.Carries(c); }))
    return QREncoding::kAlphanumeric;
  return std::ranges::max(text) <= 0xFF ? QREncoding::kLatin1 : QREncoding::kUtf8WithMark;
}

Segment Filtered(const Mode& mode, std::u16string_view text) {
  Segment segment{mode, {}};
  std::ranges::copy_if(text, std::back_inserter(segment.characters), [&](char16_t c) { return mode.Carries(c); });
  return segment;
}

Segment SegmentOf(std::u16string_view text, QREncoding encoding) {
  switch (encoding == QREncoding::kAutomatic ? ChooseEncoding(text) : encoding) {
    case QREncoding::kNumeric:
      return Filtered(kNumericMode, text);
    case QREncoding::kAlphanumeric:
      return Filtered(kAlphanumericMode, text);
    case QREncoding::kLatin1:
      return {kByteMode, WideToLatin1(text)};
    case QREncoding::kUtf8WithMark:
      // The mark counts as data, so even an empty text gives three bytes.
      return {kByteMode, "\xEF\xBB\xBF" + WideToUtf8(text)};
    default:
      return {kByteMode, WideToUtf8(text)};
  }
}

Bits DataBits(const Segment& segment) {
  const Mode& mode = segment.mode;
  Bits bits;
  for (size_t at = 0; at < segment.characters.size(); at += mode.group_size) {
    const std::string_view group = std::string_view(segment.characters).substr(at, mode.group_size);
    size_t value = 0;
    // Reads the group as a number in the alphabet's base: "12345" gives 123 in 10 bits and 45 in
    // 7, and "AB" gives 10 * 45 + 11 = 461 in 11. The lookup relies on Filtered having dropped
    // characters outside the alphabet.
    for (const char c : group)
      value = mode.alphabet.empty() ? c & 0xFF : value * mode.alphabet.size() + mode.alphabet.find(c);
    AppendBits(bits, value, mode.group_bits[group.size() - 1]);
  }
  return bits;
}

// Version 1 has 26 codewords, 7 of them for checking, which leaves 19. Each call draws the
// function patterns of a symbol to count its free modules.
size_t DataCapacity(int version) {
  return QRCodewordCount(version) - kBlockCounts[version - 1] * kErrorCodewordsPerBlock[version - 1];
}

/// Adds the terminator and the pad codewords.
Codewords Packed(const Bits& bits, size_t capacity) {
  constexpr uint8_t kPads[] = {236, 17};
  // The zeros it starts with serve as the terminator and fill up the last byte. Where fewer than
  // four bits remain the terminator is cut short: 151 bits in 19 codewords leave it a single bit.
  Codewords codewords(std::min((bits.size() + kModeBits + 7) / 8, capacity));
  for (size_t i = 0; i < bits.size(); ++i) codewords[i / 8] |= bits[i] << (7 - i % 8);
  for (size_t pad = 0; codewords.size() < capacity; ++pad) codewords.push_back(kPads[pad % 2]);
  return codewords;
}

void AppendInterleaved(Codewords& out, const std::vector<Codewords>& blocks) {
  // The last block is the longest, so it sets the number of rounds; shorter blocks sit out the
  // final one.
  for (size_t i = 0; i < blocks.back().size(); ++i) {
    for (const Codewords& block : blocks) {
      if (i < block.size()) out.push_back(block[i]);
    }
  }
}

Codewords WithErrorCorrection(std::span<const uint8_t> data, int version) {
  const TReedSolomonEncoder encoder(kQRCodeField, kErrorCodewordsPerBlock[version - 1]);
  std::vector<Codewords> blocks, checks;
  for (size_t remaining = kBlockCounts[version - 1]; remaining > 0; --remaining) {
    // Rounding down leaves the surplus to later blocks: in version 10, 274 data codewords in four
    // blocks give 68, 68, 69 and 69.
    const auto block = data.first(data.size() / remaining);  // The shorter blocks come first.
    blocks.emplace_back(block.begin(), block.end());
    checks.push_back(encoder.Encode(block));
    data = data.subspan(block.size());
  }
  Codewords sequence;
  AppendInterleaved(sequence, blocks);
  AppendInterleaved(sequence, checks);
  return sequence;
}

}  // namespace

std::optional<ModuleMatrix> EncodeQRCode(std::u16string_view text, QREncoding encoding) {
  const Segment segment = SegmentOf(text, encoding);
  const Bits data = DataBits(segment);
  for (int version = 1; version <= kLastVersion; ++version) {
    const size_t capacity = DataCapacity(version);
    // In version 1, 41 digits need 4 + 10 + 137 = 151 of the 152 bits; 42 digits need 154 and move
    // on to version 2.
    if (kModeBits + segment.mode.CountBits(version) + data.size() > 8 * capacity) continue;
    Bits bits;
    AppendBits(bits, segment.mode.indicator, kModeBits);
    // In byte mode this counts the encoded bytes, not the UTF-16 units of the text.
    AppendBits(bits, segment.characters.size(), segment.mode.CountBits(version));
    bits.insert(bits.end(), data.begin(), data.end());
    return BuildQRMatrix(version, WithErrorCorrection(Packed(bits, capacity), version));
  }
  return std::nullopt;
}

}  // namespace veldomark
