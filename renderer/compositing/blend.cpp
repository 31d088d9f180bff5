/*
 * Rewrites a run of premultiplied source pixels in place for one blend mode. BlendWithBackdrop
 * picks the loop once for the whole run. Apart from Normal and Multiply, that loop is BlendSpan:
 * it divides alpha out of both pixels, hands the colours as floats from 0 to 1 to the mode's
 * function, mixes the result with the source by the backdrop's alpha, and multiplies the source's
 * alpha back in. Nothing is kept between calls.
 */
#include "renderer/compositing/blend.h"

#include <array>

namespace veldomark::raster {
namespace {

using Color = std::array<float, 3>;

// Alpha must not be zero; BlendSpan skips such pixels first. The limit of 1 catches a component
// that exceeds its alpha, also by rounding.
Color Unpremultiply(Pixel p) {
  const float scale = 1.0F / static_cast<float>(Alpha(p));
  const auto channel = [scale](uint32_t value) { return std::min(static_cast<float>(value) * scale, 1.0F); };
  return {channel(Red(p)), channel(Green(p)), channel(Blue(p))};
}

// Separable modes: b is the backdrop's component and s the source's.

float Screen(float b, float s) { return b + s - b * s; }
// The halves meet at s = 0.5, where both give b.
float HardLight(float b, float s) { return s <= 0.5F ? b * 2 * s : Screen(b, 2 * s - 1); }
float Overlay(float b, float s) { return HardLight(s, b); }
float Darken(float b, float s) { return std::min(b, s); }
float Lighten(float b, float s) { return std::max(b, s); }
// The order of the tests matters: a black backdrop stays black even when s is 1, and the second
// test then catches s = 1 before it can divide by zero. With b = 0.2 and s = 0.5 the result is
// 0.4.
float ColorDodge(float b, float s) { return b == 0 ? 0 : b >= 1 - s ? 1 : b / (1 - s); }
// As in ColorDodge, the tests come before the division: white stays white, and s = 0 goes no
// further than the second one. With b = 0.8 and s = 0.5 the result is 0.6.
float ColorBurn(float b, float s) { return b == 1 ? 1 : 1 - b >= s ? 0 : 1 - (1 - b) / s; }
float Difference(float b, float s) { return std::abs(b - s); }
float Exclusion(float b, float s) { return b + s - 2 * b * s; }
// Both formulas give b at s = 0.5, and the polynomial meets the square root at b = 0.25, where
// each is 0.5, so there is no visible step.
float SoftLight(float b, float s) {
  if (s <= 0.5F) return b - (1 - 2 * s) * b * (1 - b);
  const float lightened = b <= 0.25F ? ((16 * b - 12) * b + 4) * b : std::sqrt(b);
  return b + (2 * s - 1) * (lightened - b);
}

template <float (*kBlend)(float, float)>
Color Separable(const Color& b, const Color& s) {
  return {kBlend(b[0], s[0]), kBlend(b[1], s[1]), kBlend(b[2], s[2])};
}

// Non-separable modes.

float Lum(const Color& c) { return 0.3F * c[0] + 0.59F * c[1] + 0.11F * c[2]; }
float Sat(const Color& c) { return std::ranges::max(c) - std::ranges::min(c); }

// The weights of Lum add up to 1, so an equal shift of the channels moves the luminosity by just
// that much. Channels that leave 0 to 1 are then drawn towards the grey `lum` by one common
// factor, which keeps the luminosity. Red (1, 0, 0) set to 0.5 becomes (1.2, 0.2, 0.2), then about
// (1, 0.29, 0.29).
Color SetLum(Color c, float lum) {
  const float shift = lum - Lum(c);
  for (float& value : c) value += shift;
  const auto [low, high] = std::ranges::minmax(c);
  float scale = 1;
  if (low < 0 && lum > low) scale = lum / (lum - low);
  if (high > 1 && high > lum) scale = std::min(scale, (1 - lum) / (high - lum));
  for (float& value : c) value = lum + (value - lum) * scale;
  return c;
}

// Stretches the channels linearly to run from 0 to `sat`: (0.2, 0.6, 1) with 0.4 becomes (0, 0.2,
// 0.4). A grey has no range to divide by and becomes black; SetLum then lifts it to a grey again.
Color SetSat(Color c, float sat) {
  const auto [low, high] = std::ranges::minmax(c);
  for (float& value : c) value = high > low ? (value - low) * sat / (high - low) : 0;
  return c;
}

// SetSat must come first, as it changes the luminosity that SetLum then settles.
Color Hue(const Color& b, const Color& s) { return SetLum(SetSat(s, Sat(b)), Lum(b)); }
Color Saturation(const Color& b, const Color& s) { return SetLum(SetSat(b, Sat(s)), Lum(b)); }
Color HueAndSaturation(const Color& b, const Color& s) { return SetLum(s, Lum(b)); }
Color Luminosity(const Color& b, const Color& s) { return SetLum(b, Lum(s)); }

template <Color (*kBlend)(const Color&, const Color&)>
void BlendSpan(Pixel* source, int count, const Pixel* backdrop) {
  for (int i = 0; i < count; ++i) {
    // Either alpha would be a division by zero, and without a backdrop the source stays as it is
    // anyway.
    if (Alpha(source[i]) == 0 || Alpha(backdrop[i]) == 0) continue;
    const Color own = Unpremultiply(source[i]);
    const Color blended = kBlend(Unpremultiply(backdrop[i]), own);
    const float share = static_cast<float>(Alpha(backdrop[i])) / kOpaque;
    const auto alpha = static_cast<float>(Alpha(source[i]));
    // Since the mix is held to 1 before it is multiplied by alpha, no component can end up above
    // its alpha.
    const auto channel = [&](int c) {
      return static_cast<uint32_t>(std::clamp(own[c] + (blended[c] - own[c]) * share, 0.0F, 1.0F) * alpha + 0.5F);
    };
    source[i] = MakePixel(channel(0), channel(1), channel(2), Alpha(source[i]));
  }
}

/// By far the most common mode, and one that needs no division: Cs x (the backdrop over white).
VECTORISED void MultiplySpan(Pixel* source, int count, const Pixel* backdrop) {
  for (int i = 0; i < count; ++i) {
    const Pixel s = source[i];
    // Over white, a transparent backdrop becomes white and leaves the source unchanged, so it
    // needs no test.
    const Pixel b = Over(backdrop[i], kWhite);
    source[i] = MakePixel(Multiply(Red(s), Red(b)), Multiply(Green(s), Green(b)), Multiply(Blue(s), Blue(b)), Alpha(s));
  }
}

}  // namespace

void BlendWithBackdrop(TPDFBlendMode mode, Pixel* source, int count, const Pixel* backdrop) {
  using enum TPDFBlendMode;
  switch (mode) {
    case kNormal:
      return;
    case kMultiply:
      return MultiplySpan(source, count, backdrop);
    case kScreen:
      return BlendSpan<Separable<Screen>>(source, count, backdrop);
    case kOverlay:
      return BlendSpan<Separable<Overlay>>(source, count, backdrop);
    case kDarken:
      return BlendSpan<Separable<Darken>>(source, count, backdrop);
    case kLighten:
      return BlendSpan<Separable<Lighten>>(source, count, backdrop);
    case kColorDodge:
      return BlendSpan<Separable<ColorDodge>>(source, count, backdrop);
    case kColorBurn:
      return BlendSpan<Separable<ColorBurn>>(source, count, backdrop);
    case kHardLight:
      return BlendSpan<Separable<HardLight>>(source, count, backdrop);
    case kSoftLight:
      return BlendSpan<Separable<SoftLight>>(source, count, backdrop);
    case kDifference:
      return BlendSpan<Separable<Difference>>(source, count, backdrop);
    case kExclusion:
      return BlendSpan<Separable<Exclusion>>(source, count, backdrop);
    case kHue:
      return BlendSpan<Hue>(source, count, backdrop);
    case kSaturation:
      return BlendSpan<Saturation>(source, count, backdrop);
    case kColor:
      return BlendSpan<HueAndSaturation>(source, count, backdrop);
    case kLuminosity:
      return BlendSpan<Luminosity>(source, count, backdrop);
  }
}

}  // namespace veldomark::raster
