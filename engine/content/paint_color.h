// A colour as a content stream selects it.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace veldomark {

/// An RGB colour, a CMYK colour, or a tint of a colour space named in the resources. Callers write `{r, g, b}`,
/// `{c, m, y, k}` or `{name, tint}`. RGB and CMYK components are limited to 0..1; tints are not.
class PaintColor {
 public:
  enum class Model { kRgb, kCmyk, kTint };

  PaintColor(double red, double green, double blue);
  PaintColor(double cyan, double magenta, double yellow, double black);
  PaintColor(std::string color_space_name, double tint);

  Model ColorModel() const { return model_; }
  int ComponentCount() const;
  double Component(int index) const { return components_[index]; }

  /// The operators that make this the non-stroking colour, with numbers of at most `precision` decimals.
  std::string FillLine(int precision) const;
  std::string StrokeLine(int precision) const;
  /// Two upper-case hexadecimal digits for each component.
  std::string HexDigits() const;

 private:
  Model model_;
  std::array<double, 4> components_;
  std::string color_space_name_;
};

/// `line` with its non-stroking colour operators (g, rg, k, cs, sc, scn) turned into the stroking ones.
std::string ToStrokeColorLine(std::string_view line);
/// `line` with its stroking colour operators turned into the non-stroking ones.
std::string ToFillColorLine(std::string_view line);

}  // namespace veldomark
