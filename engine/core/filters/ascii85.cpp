/*
 * Converts between bytes and base-85 text, where each group of four bytes is one big-endian number
 * written as five digits. A short last group of n bytes is written as n + 1 digits. The two
 * functions share no state, and the line breaks that encoding adds are whitespace that decoding
 * skips.
 */
#include "engine/core/filters/ascii85.h"

#include <algorithm>

#include "platform/system/byte_order.h"

namespace veldomark {
namespace {

constexpr uint32_t kBase = 85;
constexpr char kZeroDigit = '!';
constexpr char kLastDigit = 'u';
constexpr size_t kGroupBytes = 4;
constexpr size_t kGroupDigits = 5;
constexpr size_t kLineLength = 70;

}  // namespace

std::string ASCII85Decode(std::string_view text, size_t limit) {
  std::string out;
  uint32_t value = 0;
  size_t digits = 0;
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    // Tested before each character while output grows by whole groups, so a limit of 5 can give 8
    // bytes.
    if ((c != 'z' && (c < kZeroDigit || c > kLastDigit)) || out.size() >= limit) break;
    value = c == 'z' ? 0 : value * kBase + (c - kZeroDigit);
    if (c == 'z' || ++digits == kGroupDigits) {
      AppendBigEndian(out, value);
      value = 0;
      digits = 0;
    }
  }
  if (digits > 1) {
    // Padding with the highest digit keeps the remaining bytes exact: "5l" becomes 0x41028C2F, of
    // which only 0x41 is kept.
    for (size_t i = digits; i < kGroupDigits; ++i) value = value * kBase + (kLastDigit - kZeroDigit);
    AppendBigEndian(out, value);
    out.resize(out.size() - (kGroupDigits - digits));
  }
  return out;
}

std::string ASCII85EncodeString(std::string_view data) {
  std::string out;
  size_t line_start = 0;
  for (size_t at = 0; at < data.size(); at += kGroupBytes) {
    const size_t count = std::min(kGroupBytes, data.size() - at);
    auto value = ReadBigEndian<uint32_t>(data, at);
    // A short group of zeros is spelled out, since 'z' decodes to four bytes.
    if (value == 0 && count == kGroupBytes) {
      out += 'z';
    } else {
      char digits[kGroupDigits];
      for (size_t i = kGroupDigits; i-- > 0; value /= kBase) digits[i] = static_cast<char>(kZeroDigit + value % kBase);
      out.append(digits, count + 1);
    }
    if (out.size() - line_start > kLineLength) {
      out += "\r\n";
      line_start = out.size();
    }
  }
  out += "~>";
  return out;
}

}  // namespace veldomark
