// Checked conversions of numbers, and number text that never depends on the locale.
#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace veldomark {

/// The one checked conversion from a double: truncates toward zero; empty for NaN or a value out of range.
template <std::integral T = int>
constexpr std::optional<T> ToInteger(double value) {
  constexpr double kLowest = static_cast<double>(std::numeric_limits<T>::min());
  constexpr double kBeyondHighest = static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2;
  if (!(value >= kLowest && value < kBeyondHighest)) return std::nullopt;
  return static_cast<T>(value);
}

/// The nearest integer, ties to even; 0 for NaN or a value out of range.
template <std::integral T = int>
T RoundNearest(double value) {
  return ToInteger<T>(std::rint(value)).value_or(0);
}

/// Truncates toward zero into low..high; NaN gives `low`.
constexpr int ClampToInt(double value, int low = std::numeric_limits<int>::min(),
                         int high = std::numeric_limits<int>::max()) {
  return value >= high ? high : value > low ? static_cast<int>(value) : low;
}

/// Into 0..1, as a colour component must be; NaN gives 0.
constexpr double ClampToUnit(double value) { return value > 0 ? std::min(value, 1.0) : 0.0; }

/// Equal up to a relative (and, near zero, absolute) difference of 1E-12.
bool SameDouble(double a, double b);

constexpr int kDefaultDecimals = 4;

/// The text of a number in a PDF file: at most `decimals` decimals, rounded half to even, with no trailing zeros and
/// no exponent. NaN and infinity give "0".
std::string FormatDecimalPlaces(double value, int decimals = kDefaultDecimals);
void AppendDecimal(std::string& out, double value, int decimals = kDefaultDecimals);

/// The shortest text without an exponent that reads back as exactly `value`. NaN and infinity give "0".
void AppendExactDecimal(std::string& out, double value);

void AppendInteger(std::string& out, int64_t value);

/// Left-padded with zeros to `width`; a negative value gives only zeros.
std::string IntToZeroPaddedStr(int64_t value, int width);
/// Left-padded with zeros to `width`, the sign included.
std::string FloatToZeroPaddedStr(double value, int width, int decimals);
/// Upper-case hexadecimal of at least `digits` digits.
std::string IntToHex(uint64_t value, int digits);

/// Reads blanks, signs, digits and a fraction, and ignores the rest: "12abc" is 12, "--.5" is -0.5, "" is 0.
double ParseDecimalNumber(std::string_view text);
/// As ParseDecimalNumber, with an optional exponent after "E".
double ExponentStrToFloat(std::string_view text);
/// Whether the trimmed text holds only digits, at most one "." and a "-" in front. An empty text counts.
bool IsNumericString(std::string_view text);

/// The whole text as a signed decimal integer, or as a hexadecimal one after "$".
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<int> ParseInt(std::string_view text);
/// The whole text as a finite number, which may have an exponent.
std::optional<double> ParseDouble(std::string_view text);

}  // namespace veldomark
