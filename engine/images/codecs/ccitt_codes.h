// The run-length codes of ITU-T T.4, as look-up tables built at compile time.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace veldomark::ccitt {

// The code is the low `length` bits of `bits`, leading zeros included, so {0x07, 4} reads 0111 and
// eight bits suffice even for 13-bit codes. A code's place in its array gives its run, so entries
// must keep their order.
struct Code {
  uint8_t bits;
  uint8_t length;
};

/// Runs below this length end with a terminating code; make-up codes add multiples of it.
inline constexpr int kMakeUpStep = 64;

// The runs 0 to 63, then the make-up runs 64 to 1728.
inline constexpr Code kWhiteCodes[] = {
    {0x35, 8}, {0x07, 6}, {0x07, 4}, {0x08, 4}, {0x0B, 4}, {0x0C, 4}, {0x0E, 4}, {0x0F, 4}, {0x13, 5}, {0x14, 5},
    {0x07, 5}, {0x08, 5}, {0x08, 6}, {0x03, 6}, {0x34, 6}, {0x35, 6}, {0x2A, 6}, {0x2B, 6}, {0x27, 7}, {0x0C, 7},
    {0x08, 7}, {0x17, 7}, {0x03, 7}, {0x04, 7}, {0x28, 7}, {0x2B, 7}, {0x13, 7}, {0x24, 7}, {0x18, 7}, {0x02, 8},
    {0x03, 8}, {0x1A, 8}, {0x1B, 8}, {0x12, 8}, {0x13, 8}, {0x14, 8}, {0x15, 8}, {0x16, 8}, {0x17, 8}, {0x28, 8},
    {0x29, 8}, {0x2A, 8}, {0x2B, 8}, {0x2C, 8}, {0x2D, 8}, {0x04, 8}, {0x05, 8}, {0x0A, 8}, {0x0B, 8}, {0x52, 8},
    {0x53, 8}, {0x54, 8}, {0x55, 8}, {0x24, 8}, {0x25, 8}, {0x58, 8}, {0x59, 8}, {0x5A, 8}, {0x5B, 8}, {0x4A, 8},
    {0x4B, 8}, {0x32, 8}, {0x33, 8}, {0x34, 8}, {0x1B, 5}, {0x12, 5}, {0x17, 6}, {0x37, 7}, {0x36, 8}, {0x37, 8},
    {0x64, 8}, {0x65, 8}, {0x68, 8}, {0x67, 8}, {0xCC, 9}, {0xCD, 9}, {0xD2, 9}, {0xD3, 9}, {0xD4, 9}, {0xD5, 9},
    {0xD6, 9}, {0xD7, 9}, {0xD8, 9}, {0xD9, 9}, {0xDA, 9}, {0xDB, 9}, {0x98, 9}, {0x99, 9}, {0x9A, 9}, {0x18, 6},
    {0x9B, 9}};
inline constexpr Code kBlackCodes[] = {
    {0x37, 10}, {0x02, 3},  {0x03, 2},  {0x02, 2},  {0x03, 3},  {0x03, 4},  {0x02, 4},  {0x03, 5},  {0x05, 6},
    {0x04, 6},  {0x04, 7},  {0x05, 7},  {0x07, 7},  {0x04, 8},  {0x07, 8},  {0x18, 9},  {0x17, 10}, {0x18, 10},
    {0x08, 10}, {0x67, 11}, {0x68, 11}, {0x6C, 11}, {0x37, 11}, {0x28, 11}, {0x17, 11}, {0x18, 11}, {0xCA, 12},
    {0xCB, 12}, {0xCC, 12}, {0xCD, 12}, {0x68, 12}, {0x69, 12}, {0x6A, 12}, {0x6B, 12}, {0xD2, 12}, {0xD3, 12},
    {0xD4, 12}, {0xD5, 12}, {0xD6, 12}, {0xD7, 12}, {0x6C, 12}, {0x6D, 12}, {0xDA, 12}, {0xDB, 12}, {0x54, 12},
    {0x55, 12}, {0x56, 12}, {0x57, 12}, {0x64, 12}, {0x65, 12}, {0x52, 12}, {0x53, 12}, {0x24, 12}, {0x37, 12},
    {0x38, 12}, {0x27, 12}, {0x28, 12}, {0x58, 12}, {0x59, 12}, {0x2B, 12}, {0x2C, 12}, {0x5A, 12}, {0x66, 12},
    {0x67, 12}, {0x0F, 10}, {0xC8, 12}, {0xC9, 12}, {0x5B, 12}, {0x33, 12}, {0x34, 12}, {0x35, 12}, {0x6C, 13},
    {0x6D, 13}, {0x4A, 13}, {0x4B, 13}, {0x4C, 13}, {0x4D, 13}, {0x72, 13}, {0x73, 13}, {0x74, 13}, {0x75, 13},
    {0x76, 13}, {0x77, 13}, {0x52, 13}, {0x53, 13}, {0x54, 13}, {0x55, 13}, {0x5A, 13}, {0x5B, 13}, {0x64, 13},
    {0x65, 13}};
// The make-up runs 1792 to 2560, which both colours share.
inline constexpr Code kLongCodes[] = {{0x08, 11}, {0x0C, 11}, {0x0D, 11}, {0x12, 12}, {0x13, 12},
                                      {0x14, 12}, {0x15, 12}, {0x16, 12}, {0x17, 12}, {0x1C, 12},
                                      {0x1D, 12}, {0x1E, 12}, {0x1F, 12}};

// Twelve bits hold the longest run, 2560, and four the longest code, 13. A run of 64 or more tells
// ReadRun to go on adding: white 200 is coded as 192 and then 8.
struct RunEntry {
  uint16_t run : 12;
  uint16_t length : 4;  ///< 0 where the bits begin no code.
};

inline constexpr int kLongestCode = 13;
/// Indexed by the next `kLongestCode` bits.
using RunTable = std::array<RunEntry, 1 << kLongestCode>;

// No code begins another, so the ranges filled here never overlap. Indexes left at zero mark
// invalid input: the eleven zeros of an end-of-line code lead to index 2 or 3, below the lowest
// filled one, 32.
consteval RunTable MakeRunTable(std::span<const Code> colour_codes) {
  RunTable table{};
  int run = 0;
  for (std::span<const Code> codes : {colour_codes, std::span<const Code>(kLongCodes)}) {
    for (const Code& code : codes) {
      const int spare_bits = kLongestCode - code.length;
      // Every index that starts with the code gets its entry, whatever bits follow. White 0111
      // leaves 9 spare bits and fills 3584 to 4095.
      for (int tail = 0; tail < 1 << spare_bits; ++tail) {
        table[code.bits << spare_bits | tail] = {static_cast<uint16_t>(run), code.length};
      }
      // Steps by 1 up to 64, then by 64. The count carries over from the colour's last code, 1728,
      // to the first shared one, 1792, so the shared codes must come second.
      run += run < kMakeUpStep ? 1 : kMakeUpStep;
    }
  }
  return table;
}

inline constexpr RunTable kWhiteRuns = MakeRunTable(kWhiteCodes);
// The colours need separate tables: 11 is a whole black run of 2, but only the start of white
// codes such as 1100, a run of 5.
inline constexpr RunTable kBlackRuns = MakeRunTable(kBlackCodes);

enum class Mode : uint8_t { kInvalid, kPass, kHorizontal, kVertical };

// A vertical offset of -3 under a change at column 20 puts the new change at 17. An entry left at
// its defaults consumes no bits and makes the decoder give up the row.
struct ModeEntry {
  Mode mode = Mode::kInvalid;
  int8_t offset = 0;  ///< Of a vertical mode: how far the change lies from the one above it.
  uint8_t length = 0;
};

inline constexpr int kLongestMode = 7;

// Filled like the run tables, by prefix. Only indexes 0 and 1 stay invalid, so seven zeros, as at
// the start of an end-of-line code, are no mode.
consteval std::array<ModeEntry, 1 << kLongestMode> MakeModeTable() {
  constexpr struct {
    int bits;
    ModeEntry entry;
  } kModeCodes[] = {{1, {Mode::kVertical, 0, 1}},   {3, {Mode::kVertical, 1, 3}}, {2, {Mode::kVertical, -1, 3}},
                    {1, {Mode::kHorizontal, 0, 3}}, {1, {Mode::kPass, 0, 4}},     {3, {Mode::kVertical, 2, 6}},
                    {2, {Mode::kVertical, -2, 6}},  {3, {Mode::kVertical, 3, 7}}, {2, {Mode::kVertical, -3, 7}}};
  std::array<ModeEntry, 1 << kLongestMode> table{};
  for (const auto& [bits, entry] : kModeCodes) {
    // The code 000010, of six bits, leaves one spare and fills indexes 4 and 5.
    const int spare_bits = kLongestMode - entry.length;
    for (int tail = 0; tail < 1 << spare_bits; ++tail) table[bits << spare_bits | tail] = entry;
  }
  return table;
}

inline constexpr auto kModes = MakeModeTable();

}  // namespace veldomark::ccitt
