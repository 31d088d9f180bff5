/*
 * Converts numbers to text and back, mostly through 64-bit integers, with std::to_chars and
 * std::from_chars for what these cannot hold exactly. The Append functions add to the end of the
 * caller's string, and most other writers pad or wrap their result. ParseDecimalNumber and
 * ExponentStrToFloat read what they can and fall back on 0, while the parsers with an optional
 * result reject text that is not used up whole.
 */
#include "platform/system/numbers.h"

#include <array>
#include <charconv>
#include <utility>

#include "platform/system/text.h"

namespace veldomark {
namespace {

// Indexed by a number of decimals, 0 to 15, so its size must stay kExactDigits + 1.
constexpr std::array<int64_t, 16> kPowersOfTen = [] {
  std::array<int64_t, 16> powers{1};
  for (size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

/// Up to this many digits, an integer and a power of ten are exact doubles, so their quotient is correctly rounded.
constexpr size_t kExactDigits = 15;
constexpr double kExactIntegerLimit = 1e15;

/// Room for any double without an exponent.
using FixedBuffer = std::array<char, 400>;

// The text must hold a point, which stops the loop: "2.50" becomes "2.5" and "3.00" becomes "3",
// but a bare "100" would shrink to "1".
void TrimFraction(std::string& out) {
  while (out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
}

std::string PadWithZeros(std::string text, int width) {
  if (std::ssize(text) < width) text.insert(0, width - text.size(), '0');
  return text;
}

// The limit is tested before the cast, as casting a double beyond the range of int64_t is
// undefined. A negative zero comes out as "0".
bool AppendIfWhole(std::string& out, double value) {
  const bool whole = std::abs(value) < kExactIntegerLimit && value == static_cast<double>(static_cast<int64_t>(value));
  if (whole) AppendInteger(out, static_cast<int64_t>(value));
  return whole;
}

}  // namespace

// The tolerance grows with the smaller magnitude: 1000 and 1000.0000000005 are the same, as 1e-9
// is allowed there. NaN equals nothing, itself included.
bool SameDouble(double a, double b) {
  constexpr double kResolution = 1e-12;
  return std::abs(a - b) <= std::max(std::min(std::abs(a), std::abs(b)) * kResolution, kResolution);
}

void AppendInteger(std::string& out, int64_t value) {
  char buffer[24];
  out.append(buffer, std::to_chars(buffer, std::end(buffer), value).ptr - buffer);
}

void AppendDecimal(std::string& out, double value, int decimals) {
  if (!std::isfinite(value)) value = 0;
  if (AppendIfWhole(out, value)) return;
  decimals = std::clamp<int>(decimals, 0, kExactDigits);
  const int64_t unit = kPowersOfTen[decimals];
  const long double scaled = static_cast<long double>(value) * unit;
  // Larger values might not fit int64_t once rounded, so to_chars rounds them: 1e15 at four
  // decimals would scale to 1e19.
  if (std::abs(scaled) >= 1e18L) {
    FixedBuffer buffer;
    out.append(buffer.begin(),
               std::to_chars(buffer.begin(), buffer.end(), value, std::chars_format::fixed, decimals).ptr);
    if (decimals > 0) TrimFraction(out);
    return;
  }
  const int64_t rounded = std::llrint(scaled);
  // Tested after rounding, so -0.00001 at four decimals gives "0" and not "-0".
  if (rounded < 0) out += '-';
  AppendInteger(out, std::abs(rounded) / unit);
  // -1.05 at four decimals is -10500: after "-1", 10000 + 500 is written as "10500", which turns
  // into ".0500" and is trimmed to ".05".
  if (const int64_t fraction = std::abs(rounded) % unit) {
    // Adding the unit keeps the fraction's leading zeros; its "1" then makes way for the point.
    const size_t point = out.size();
    AppendInteger(out, unit + fraction);
    out[point] = '.';
    TrimFraction(out);
  }
}

std::string FormatDecimalPlaces(double value, int decimals) {
  std::string text;
  AppendDecimal(text, value, decimals);
  return text;
}

void AppendExactDecimal(std::string& out, double value) {
  if (!std::isfinite(value)) value = 0;
  if (AppendIfWhole(out, value)) return;
  FixedBuffer buffer;
  out.append(buffer.begin(), std::to_chars(buffer.begin(), buffer.end(), value, std::chars_format::fixed).ptr);
}

std::string IntToZeroPaddedStr(int64_t value, int width) {
  return PadWithZeros(value < 0 ? "" : std::to_string(value), width);
}

std::string FloatToZeroPaddedStr(double value, int width, int decimals) {
  // The sign takes one place of the width: -2.5 in width 6 with one decimal is "-002.5".
  if (value < 0) return "-" + FloatToZeroPaddedStr(-value, width - 1, decimals);
  return PadWithZeros(FormatDecimalPlaces(value, decimals), width);
}

std::string IntToHex(uint64_t value, int digits) {
  char buffer[16];
  return PadWithZeros(UpperCase({buffer, std::to_chars(buffer, std::end(buffer), value, 16).ptr}), digits);
}

double ParseDecimalNumber(std::string_view text) {
  const char* at = text.data();
  const char* const end = at + text.size();
  while (at != end && *at == ' ') ++at;
  bool negative = false;
  for (; at != end && (*at == '-' || *at == '+'); ++at) negative |= *at == '-';

  const char* const start = at;
  // Runs on across the point: "12.5" gives 125 with one fraction digit, hence 125 / 10. A very
  // long number wraps it round, but is then read by from_chars instead.
  uint64_t mantissa = 0;
  const auto read_digits = [&] {
    const char* const first = at;
    for (; at != end && IsDigit(*at); ++at) mantissa = mantissa * 10 + (*at - '0');
    return static_cast<size_t>(at - first);
  };
  const size_t whole_digits = read_digits();
  size_t fraction_digits = 0;
  if (at != end && *at == '.') {
    ++at;
    fraction_digits = read_digits();
  }

  double value = 0;
  if (whole_digits + fraction_digits <= kExactDigits) {
    value = static_cast<double>(mantissa) / static_cast<double>(kPowersOfTen[fraction_digits]);
  } else {
    std::from_chars(start, at, value, std::chars_format::fixed);
  }
  return negative ? -value : value;
}

double ExponentStrToFloat(std::string_view text) {
  const double mantissa = ParseDecimalNumber(text);
  const size_t mark = text.find('E');
  if (mark == std::string_view::npos) return mantissa;
  // An exponent that is no int counts as 0, so "2Ex" is 2, and a result that overflows, as for
  // "1E999", gives 0.
  const double value = mantissa * std::pow(10.0, ParseInt(text.substr(mark + 1)).value_or(0));
  return std::isfinite(value) ? value : 0;
}

bool IsNumericString(std::string_view text) {
  text = Trim(text);
  if (text.starts_with('-')) text.remove_prefix(1);
  return text.find_first_not_of("0123456789.") == std::string_view::npos && std::ranges::count(text, '.') <= 1;
}

// The sign comes before the "$": "-$1F" is -31. Reading into an unsigned type makes from_chars
// refuse a second sign, and the range check keeps the negation from overflowing.
std::optional<int64_t> ParseInt64(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  const bool hexadecimal = text.starts_with('$');
  if (hexadecimal) text.remove_prefix(1);
  uint64_t magnitude = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, magnitude, hexadecimal ? 16 : 10);
  if (error != std::errc() || stop != end || !std::in_range<int64_t>(magnitude)) return std::nullopt;
  return negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
}

std::optional<int> ParseInt(std::string_view text) {
  const auto value = ParseInt64(text);
  if (!value || !std::in_range<int>(*value)) return std::nullopt;
  return static_cast<int>(*value);
}

std::optional<double> ParseDouble(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  double value = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars also accepts "inf" and "nan", hence the last test.
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace veldomark
