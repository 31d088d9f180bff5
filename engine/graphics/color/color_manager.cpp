#include "engine/graphics/color/color_manager.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/system/numbers.h"
#include "platform/system/vector_versions.h"

namespace veldomark {
namespace {

/// The coefficients of a polynomial in the four inks. Bits 0 to 3 of a term's index say whether it holds C, M, Y and K.
constexpr std::array<TPDFRGBColor, 16> kInkTerms = {{
    {1, 1, 1},                    // 1
    {-1, -0.3216, -0.0627},       // C
    {-0.0745, -1, -0.451},        // M
    {0.2549, 0.5138, 0.0862},     // C M
    {0, -0.051, -1},              // Y
    {0, 0.0236, 0.5176},          // C Y
    {0.0039, 0.1608, 0.451},      // M Y
    {0.0275, -0.1137, -0.3176},   // C M Y
    {-0.8627, -0.8784, -0.8745},  // K
    {0.8627, 0.2588, 0.0784},     // C K
    {0.0784, 0.8784, 0.3255},     // M K
    {-0.2588, -0.451, -0.0941},   // C M K
    {-0.0275, 0.0314, 0.8745},    // Y K
    {0.0275, 0.0117, -0.5333},    // C Y K
    {0.0157, -0.1412, -0.3255},   // M Y K
    {-0.0471, 0.0784, 0.3255},    // C M Y K
}};

uint8_t ToByte(double component) { return static_cast<uint8_t>(std::lrint(ClampToUnit(component) * 255)); }

constexpr double kStraightEnd = 0.0031308;  ///< sRGB's curve is a straight line up to here.

double Compand(double linear) {
  return ClampToUnit(linear <= kStraightEnd ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055);
}

/// The least double in [low, high] whose byte is `byte` or more; `high` when none below it is.
double FirstReaching(int byte, uint64_t low, uint64_t high) {
  while (low < high) {
    const uint64_t middle = low + (high - low) / 2;
    CompandToByte(std::bit_cast<double>(middle)) >= byte ? high = middle : low = middle + 1;
  }
  return std::bit_cast<double>(low);
}

/// Where each byte starts on the curved part of sRGB's curve, between kStraightEnd and 1, as CompandToByte has it, and
/// the byte at each of a row of equal steps over that part, from which an input finds its byte in a step or two.
class ByteStarts {
 public:
  ByteStarts() {
    const auto bits = [](double value) { return std::bit_cast<uint64_t>(value); };
    const uint64_t first = bits(std::nextafter(kStraightEnd, 1.0)), end = bits(1.0);
    for (int byte = 0; byte < 256; ++byte) {
      // The inverse of the curve at the byte's lower edge lands a few units from where the byte starts; the
      // bisection runs over the doubles near it, or over the whole part should it not bracket the start.
      constexpr uint64_t kNear = 256;
      const double edge = std::pow(((byte - 0.5) / 255 + 0.055) / 1.055, 2.4);
      const uint64_t guess = std::clamp(bits(std::isnan(edge) ? kStraightEnd : edge), first + kNear, end - kNear);
      const bool bracketed = CompandToByte(std::bit_cast<double>(guess - kNear)) < byte &&
                             CompandToByte(std::bit_cast<double>(guess + kNear)) >= byte;
      starts_[byte] = bracketed ? FirstReaching(byte, guess - kNear, guess + kNear) : FirstReaching(byte, first, end);
    }
    starts_[256] = HUGE_VAL;
    for (size_t step = 0, byte = 0; step < kSteps; ++step) {
      const double at = std::max(static_cast<double>(step) / kSteps, starts_[0]);
      while (starts_[byte + 1] <= at) ++byte;
      step_bytes_[step] = static_cast<uint8_t>(byte);
    }
  }

  /// CompandToByte(linear). The true curve rises, and pow is within one unit in the last place of it, so that the
  /// bytes can only fail to rise with the input within a few units of a start; the tests compare both ways over wide
  /// windows round each.
  uint8_t ByteOf(double linear) const {
    // Without branches, since colours out of the gamut, common in Lab, fall either side at random.
    const bool curved = linear > kStraightEnd && linear < 1;
    const double on_curve = curved ? linear : kStraightEnd;
    size_t byte = step_bytes_[static_cast<size_t>(on_curve * kSteps)];
    byte += on_curve >= starts_[byte + 1];  // Once at most: no two starts lie within a step.
    // At 1 the curve gives 255 already, and pow gives 1 or more for any input of 1 or more. Below the curve,
    // NaN too, CompandToByte takes the straight part, which is cheap.
    const uint8_t off_curve = linear >= 1 ? 255 : ToByte(12.92 * linear);
    return curved ? static_cast<uint8_t>(byte) : off_curve;
  }

 private:
  static constexpr size_t kSteps = 4096;

  std::array<double, 257> starts_;  ///< And a start beyond all, for the search.
  std::array<uint8_t, kSteps> step_bytes_;
};

const ByteStarts& TheByteStarts() {
  static const ByteStarts starts;
  return starts;
}

}  // namespace

uint8_t CompandToByte(double linear) { return ToByte(Compand(linear)); }

uint8_t CompandToByteQuickly(double linear) { return TheByteStarts().ByteOf(linear); }

namespace {

TPDFRGBColor InksToRGB(const TPDFCMYKColor& color, bool fixed_gamma) {
  const auto [c, m, y, k] = color;
  if (!fixed_gamma) {
    const auto subtract = [black = k](double ink) { return 1 - std::min(1.0, black + (1 - black) * ink); };
    return {subtract(c), subtract(m), subtract(y)};
  }
  std::array<double, kInkTerms.size()> products = {1, c, m, c * m, y, c * y, m * y, c * m * y};
  for (size_t i = 0; i < 8; ++i) products[8 + i] = products[i] * k;
  TPDFRGBColor sum;
  for (size_t i = 0; i < kInkTerms.size(); ++i) {
    sum.red += kInkTerms[i].red * products[i];
    sum.green += kInkTerms[i].green * products[i];
    sum.blue += kInkTerms[i].blue * products[i];
  }
  return sum;
}

using Doubles = double __attribute__((vector_size(4 * sizeof(double))));

/// InksToRGB of four colours side by side, with the same steps in the same order.
void FourInksToRGB(const TPDFCMYKColor* from, TPDFRGBColor* to) {
  Doubles c, m, y, k;
  for (int i = 0; i < 4; ++i) {
    c[i] = from[i].cyan;
    m[i] = from[i].magenta;
    y[i] = from[i].yellow;
    k[i] = from[i].black;
  }
  std::array<Doubles, kInkTerms.size()> products = {Doubles{} + 1, c, m, c * m, y, c * y, m * y, c * m * y};
  for (size_t i = 0; i < 8; ++i) products[8 + i] = products[i] * k;
  Doubles red{}, green{}, blue{};
  for (size_t i = 0; i < kInkTerms.size(); ++i) {
    red += kInkTerms[i].red * products[i];
    green += kInkTerms[i].green * products[i];
    blue += kInkTerms[i].blue * products[i];
  }
  for (int i = 0; i < 4; ++i) to[i] = {red[i], green[i], blue[i]};
}

TColor ToColor(const TPDFRGBColor& color) {
  return MakeColor(ToByte(color.red), ToByte(color.green), ToByte(color.blue));
}

}  // namespace

TPDFRGBColor TPDFSimpleColorManager::CMYK2RGB(const TPDFCMYKColor& color) const {
  return InksToRGB(color, FixedGamma());
}

TColor TPDFSimpleColorManager::RGB2Color(const TPDFRGBColor& color) const { return ToColor(color); }

void TPDFSimpleColorManager::CMYK2RGBs(std::span<const TPDFCMYKColor> from, std::span<TPDFRGBColor> to) const {
  size_t i = 0;
  for (; FixedGamma() && i + 4 <= from.size(); i += 4) FourInksToRGB(&from[i], &to[i]);
  for (; i < from.size(); ++i) to[i] = InksToRGB(from[i], FixedGamma());
}

namespace {

using Doubles = double __attribute__((vector_size(4 * sizeof(double))));
using Ints = int32_t __attribute__((vector_size(4 * sizeof(int32_t))));
using EightInts = int32_t __attribute__((vector_size(8 * sizeof(int32_t))));

/// ToByte of four components, as integers: lrint's rounding, half to even, is what adding and taking away 1.5 x 2^52
/// gives any value from 0 to 255, whose units are then the last bits that a double holds.
[[gnu::always_inline]] inline void RoundedBytes(const double* components, Ints& bytes) {
  constexpr double kUnitsInLastBit = 0x1.8p52;
  Doubles value;
  std::memcpy(&value, components, sizeof value);
  const Doubles most = 1.0 < value ? Doubles{} + 1 : value;  // ClampToUnit, NaN and all.
  const Doubles unit = value > 0 ? most : Doubles{};
  const Doubles scaled = unit * 255;
  bytes = __builtin_convertvector((scaled + kUnitsInLastBit) - kUnitsInLastBit, Ints);
}

/// RGB2Colors four colours at a time, compiled for AVX2 as well.
VECTORISED void ColorsOfRGB(const double* rgb, size_t count, TColor* to) {
  size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    Ints first, second, third;  // r0 g0 b0 r1, g1 b1 r2 g2, b2 r3 g3 b3
    RoundedBytes(rgb + 3 * i, first);
    RoundedBytes(rgb + 3 * i + 4, second);
    RoundedBytes(rgb + 3 * i + 8, third);
    const EightInts low = __builtin_shufflevector(first, second, 0, 1, 2, 3, 4, 5, 6, 7);
    const EightInts high = __builtin_shufflevector(third, third, 0, 1, 2, 3, 0, 1, 2, 3);
    const Ints red = __builtin_shufflevector(low, high, 0, 3, 6, 9);
    const Ints green = __builtin_shufflevector(low, high, 1, 4, 7, 10);
    const Ints blue = __builtin_shufflevector(low, high, 2, 5, 8, 11);
    const Ints colors = red | green << 8 | blue << 16;  // As MakeColor has them.
    std::memcpy(to + i, &colors, sizeof colors);
  }
  for (; i < count; ++i) to[i] = ToColor({rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]});
}

}  // namespace

void TPDFSimpleColorManager::RGB2Colors(std::span<const double> rgb, std::span<TColor> to) const {
  ColorsOfRGB(rgb.data(), to.size(), to.data());
}

namespace {

// The steps of Lab2XYZ, for one colour or for a vector of them side by side. Results are written to references,
// since a vector of four doubles cannot be returned by a function compiled without AVX.

/// Unlike std::clamp, it takes NaN and bounds in the wrong order.
template <typename Lanes>
[[gnu::always_inline]] inline void Limit(const Lanes& value, double low, double high, Lanes& limited) {
  // A bound minus zero is the bound in every lane, sign of zero and all.
  const Lanes raised = value > low ? value : low - Lanes{};
  limited = high < raised ? high - Lanes{} : raised;
}

template <typename Lanes>
[[gnu::always_inline]] inline void InverseLabCurve(const Lanes& t, double white, Lanes& inverse) {
  inverse = (t >= 6.0 / 29 ? t * t * t : (t - 4.0 / 29) * 108 / 841) * white;
}

template <typename Lanes>
[[gnu::always_inline]] inline void LabToXYZ(const Lanes& l, const Lanes& a, const Lanes& b, const LabRange& range,
                                            const TPDFXYZColor& white, Lanes& x, Lanes& y, Lanes& z) {
  Lanes limited_l, limited_a, limited_b;
  Limit(l, 0, 100, limited_l);
  Limit(a, range.a_min, range.a_max, limited_a);
  Limit(b, range.b_min, range.b_max, limited_b);
  const Lanes fy = (limited_l + 16) / 116;
  InverseLabCurve(fy + limited_a / 500, white.x, x);
  InverseLabCurve(fy, white.y, y);
  InverseLabCurve(fy - limited_b / 200, white.z, z);
}

using FourDoubles = double __attribute__((vector_size(4 * sizeof(double))));

/// The linear red, green and blue of four Lab colours in a row: Lab2XYZ and XYZ2LinearRGB, lane by lane.
VECTORISED void FourLabToLinearRGB(const double* lab, const LabRange& range, const TPDFXYZColor& white, double* rgb) {
  FourDoubles l, a, b, x, y, z;
  for (int i = 0; i < 4; ++i) {
    l[i] = lab[3 * i];
    a[i] = lab[3 * i + 1];
    b[i] = lab[3 * i + 2];
  }
  LabToXYZ(l, a, b, range, white, x, y, z);
  const FourDoubles red = 3.2406 * x - 1.5372 * y - 0.4986 * z;
  const FourDoubles green = -0.9689 * x + 1.8758 * y + 0.0415 * z;
  const FourDoubles blue = 0.0557 * x - 0.2040 * y + 1.0570 * z;
  for (int i = 0; i < 4; ++i) {
    rgb[3 * i] = red[i];
    rgb[3 * i + 1] = green[i];
    rgb[3 * i + 2] = blue[i];
  }
}

}  // namespace

TPDFXYZColor TPDFSimpleColorManager::Lab2XYZ(const TPDFLabColor& color) const {
  TPDFXYZColor xyz;
  LabToXYZ(color.l, color.a, color.b, lab_range_, white_point_, xyz.x, xyz.y, xyz.z);
  return xyz;
}

/// The primaries of sRGB: its linear red, green and blue.
TPDFRGBColor TPDFSimpleColorManager::XYZ2LinearRGB(const TPDFXYZColor& color) {
  const auto [x, y, z] = color;
  return {3.2406 * x - 1.5372 * y - 0.4986 * z, -0.9689 * x + 1.8758 * y + 0.0415 * z,
          0.0557 * x - 0.2040 * y + 1.0570 * z};
}

TPDFRGBColor TPDFSimpleColorManager::XYZ2RGB(const TPDFXYZColor& color) {
  const auto [red, green, blue] = XYZ2LinearRGB(color);
  return {Compand(red), Compand(green), Compand(blue)};
}

TColor TPDFSimpleColorManager::Lab2Color(const TPDFLabColor& color) const {
  const auto [red, green, blue] = XYZ2LinearRGB(Lab2XYZ(color));
  const ByteStarts& starts = TheByteStarts();
  return MakeColor(starts.ByteOf(red), starts.ByteOf(green), starts.ByteOf(blue));
}

void TPDFSimpleColorManager::Lab2Colors(std::span<const double> lab, std::span<TColor> to) const {
  const ByteStarts& starts = TheByteStarts();
  size_t i = 0;
  for (std::array<double, 12> rgb; i + 4 <= to.size(); i += 4) {
    FourLabToLinearRGB(&lab[3 * i], lab_range_, white_point_, rgb.data());
    for (size_t k = 0; k < 4; ++k) {
      to[i + k] = MakeColor(starts.ByteOf(rgb[3 * k]), starts.ByteOf(rgb[3 * k + 1]), starts.ByteOf(rgb[3 * k + 2]));
    }
  }
  for (; i < to.size(); ++i) to[i] = Lab2Color({lab[3 * i], lab[3 * i + 1], lab[3 * i + 2]});
}

bool TPDFSimpleColorManager::SetWhitePoint(const TPDFXYZColor& white) {
  const bool valid = white.x > 0 && white.y == 1 && white.z > 0;
  white_point_ = valid ? white : kD65;
  return valid;
}

void TPDFColorManager::CMYK2RGBs(std::span<const TPDFCMYKColor> from, std::span<TPDFRGBColor> to) const {
  for (size_t i = 0; i < from.size(); ++i) to[i] = CMYK2RGB(from[i]);
}

void TPDFColorManager::RGB2Colors(std::span<const double> rgb, std::span<TColor> to) const {
  for (size_t i = 0; i < to.size(); ++i) to[i] = RGB2Color({rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]});
}

}  // namespace veldomark
