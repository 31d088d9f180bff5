// Conversions from CMYK and Lab to the RGB that drawing surfaces take.
#pragma once

#include <span>

#include "platform/system/color.h"

namespace veldomark {

struct TPDFRGBColor {
  double red = 0;
  double green = 0;
  double blue = 0;
};

struct TPDFCMYKColor {
  double cyan = 0;
  double magenta = 0;
  double yellow = 0;
  double black = 0;
};

struct TPDFLabColor {
  double l = 0;
  double a = 0;
  double b = 0;
};

struct TPDFXYZColor {
  double x = 0;
  double y = 0;
  double z = 0;
};

struct LabRange {
  double a_min = -128;
  double a_max = 127;
  double b_min = -128;
  double b_max = 127;
};

/// The byte of sRGB's curve at a linear component, clamped to 0..1 (NaN counts as 0): by the formula, and by a table of
/// where each byte starts, to the same byte.
uint8_t CompandToByte(double linear);
uint8_t CompandToByteQuickly(double linear);

class TPDFColorManager {
 public:
  virtual ~TPDFColorManager() = default;

  /// On: CMYK looks as process inks do on paper. Off: the plain subtractive formula, whose black is pure.
  bool FixedGamma() const { return fixed_gamma_; }
  void SetFixedGamma(bool fixed_gamma) { fixed_gamma_ = fixed_gamma; }

  /// The result is not clamped.
  virtual TPDFRGBColor CMYK2RGB(const TPDFCMYKColor& color) const = 0;
  /// Clamps each component to 0..1; NaN counts as 0.
  virtual TColor RGB2Color(const TPDFRGBColor& color) const = 0;
  virtual TPDFRGBColor Lab2RGB(const TPDFLabColor& color) const = 0;
  /// CMYK2RGB of many colours at once; `to` is as long as `from`.
  virtual void CMYK2RGBs(std::span<const TPDFCMYKColor> from, std::span<TPDFRGBColor> to) const;
  /// RGB2Color of each colour of `to`, whose red, green and blue lie in a row in `rgb`.
  virtual void RGB2Colors(std::span<const double> rgb, std::span<TColor> to) const;

 private:
  bool fixed_gamma_ = true;
};

/// Converts by formula, without profiles.
class TPDFSimpleColorManager final : public TPDFColorManager {
 public:
  TPDFRGBColor CMYK2RGB(const TPDFCMYKColor& color) const override;
  TColor RGB2Color(const TPDFRGBColor& color) const override;
  void CMYK2RGBs(std::span<const TPDFCMYKColor> from, std::span<TPDFRGBColor> to) const override;
  void RGB2Colors(std::span<const double> rgb, std::span<TColor> to) const override;
  TPDFRGBColor Lab2RGB(const TPDFLabColor& color) const override { return XYZ2RGB(Lab2XYZ(color)); }

  /// Clamps the colour to the Lab range first.
  TPDFXYZColor Lab2XYZ(const TPDFLabColor& color) const;
  static TPDFRGBColor XYZ2RGB(const TPDFXYZColor& color);
  /// RGB2Color(Lab2RGB(color)), to the same bytes, quicker.
  TColor Lab2Color(const TPDFLabColor& color) const;
  /// Lab2Color of each colour of `to`, whose L, a and b lie in a row in `lab`.
  void Lab2Colors(std::span<const double> lab, std::span<TColor> to) const;

  /// False, and D65 is taken, unless x and z are positive and y is 1.
  bool SetWhitePoint(const TPDFXYZColor& white);
  void SetLabRange(const LabRange& range) { lab_range_ = range; }

 private:
  static constexpr TPDFXYZColor kD65 = {0.9505, 1.0, 1.089};
  static TPDFRGBColor XYZ2LinearRGB(const TPDFXYZColor& color);

  TPDFXYZColor white_point_ = kD65;
  LabRange lab_range_;
};

}  // namespace veldomark
