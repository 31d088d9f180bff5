// Pictures as the tests see them, decoded by outside programs.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace veldomark::test {

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;

  /// Whether no channel differs by more than `tolerance`.
  bool Near(Rgb other, int tolerance = 8) const;

  friend bool operator==(Rgb, Rgb) = default;
  friend std::ostream& operator<<(std::ostream& out, Rgb color);
};

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};

struct Picture {
  int width = 0;
  int height = 0;
  std::string pixels;  ///< Red, green and blue bytes, top row first.

  static Picture FromPpm(std::string_view ppm);
  /// Reads any image file with ImageMagick; transparency is laid over white.
  static Picture FromImageFile(std::string_view bytes);

  /// `y` counts from the top.
  Rgb At(int x, int y) const;
  /// The number of pixels that are not white.
  int Ink() const;

  friend bool operator==(const Picture&, const Picture&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Picture& picture);
};

/// The share of the ink, 0 to 1, that has no like within a pixel in the other picture. Forgives anti-aliasing.
double InkDifference(const Picture& a, const Picture& b);

}  // namespace veldomark::test
