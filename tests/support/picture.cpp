/*
 * Decodes images into plain RGB bytes and compares them by their ink. ImageMagick turns an image
 * file into a binary PPM, FromPpm cuts the pixels out of it, and At does the indexing for both Ink
 * and InkDifference. A header that does not parse gives an empty picture, which InkDifference
 * counts as wholly different when it comes first.
 */
#include "tests/support/picture.h"

#include <algorithm>
#include <sstream>

#include "tests/support/process.h"

namespace veldomark::test {
namespace {

constexpr int kChannels = 3;

/// Whether each channel of `color` lies near the range that the picture has around (x, y).
bool OccursAround(Rgb color, const Picture& picture, int x, int y) {
  // Over flat white a channel may fall to 255 - 64 = 191; beside a black and white edge the range
  // spans 0 to 255, so every shade passes.
  constexpr int kTolerance = 64;
  for (const auto channel : {&Rgb::red, &Rgb::green, &Rgb::blue}) {
    int low = 255, high = 0;
    for (int row = std::max(y - 1, 0); row <= std::min(y + 1, picture.height - 1); ++row) {
      for (int column = std::max(x - 1, 0); column <= std::min(x + 1, picture.width - 1); ++column) {
        low = std::min(low, picture.At(column, row).*channel);
        high = std::max(high, picture.At(column, row).*channel);
      }
    }
    if (color.*channel < low - kTolerance || color.*channel > high + kTolerance) return false;
  }
  return true;
}

}  // namespace

bool Rgb::Near(Rgb other, int tolerance) const {
  return std::abs(red - other.red) <= tolerance && std::abs(green - other.green) <= tolerance &&
         std::abs(blue - other.blue) <= tolerance;
}

std::ostream& operator<<(std::ostream& out, Rgb color) {
  return out << "rgb(" << color.red << ", " << color.green << ", " << color.blue << ")";
}

std::ostream& operator<<(std::ostream& out, const Picture& picture) {
  return out << picture.width << " x " << picture.height << " picture with " << picture.Ink() << " inked pixels";
}

Picture Picture::FromPpm(std::string_view ppm) {
  std::istringstream header{std::string(ppm.substr(0, 64))};
  std::string magic;
  Picture picture;
  int maximum = 0;
  if (!(header >> magic >> picture.width >> picture.height >> maximum) || magic != "P6") return {};
  // One whitespace byte parts the header from the pixels. In "P6\n2 1\n255\n" reading stops at
  // offset 10, so the pixels start at 11.
  const size_t start = static_cast<size_t>(header.tellg()) + 1;
  picture.pixels = ppm.substr(start, static_cast<size_t>(picture.width) * picture.height * kChannels);
  return picture;
}

Picture Picture::FromImageFile(std::string_view bytes) {
  // A comment in the PPM header would stop FromPpm from parsing the numbers; -strip drops
  // comments.
  return FromPpm(
      OutputOf({"convert", "-", "-background", "white", "-alpha", "remove", "-strip", "-depth", "8", "ppm:-"}, bytes));
}

Rgb Picture::At(int x, int y) const {
  const size_t at = (static_cast<size_t>(y) * width + x) * kChannels;
  // The mask undoes the sign extension of a signed char, so byte 0xFF gives 255 and not -1.
  return {pixels.at(at) & 0xFF, pixels.at(at + 1) & 0xFF, pixels.at(at + 2) & 0xFF};
}

int Picture::Ink() const {
  int count = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) count += !At(x, y).Near(kWhite);
  }
  return count;
}

double InkDifference(const Picture& a, const Picture& b) {
  // Sizes may differ by a pixel, as from rounding; the loops then cover just the common area.
  if (a.pixels.empty() || std::abs(a.width - b.width) > 1 || std::abs(a.height - b.height) > 1) return 1;
  int inked = 0, different = 0;
  for (int y = 0; y < std::min(a.height, b.height); ++y) {
    for (int x = 0; x < std::min(a.width, b.width); ++x) {
      const Rgb p = a.At(x, y), q = b.At(x, y);
      inked += !p.Near(kWhite) || !q.Near(kWhite);
      // Both directions must match. Where `b` lacks a thin black line, its white still occurs
      // around the line in `a`, but black does not occur in `b`, so the pixel counts.
      different += !p.Near(q) && !(OccursAround(p, b, x, y) && OccursAround(q, a, x, y));
    }
  }
  // Two blank pictures give 0 / 1 rather than a division by zero.
  return static_cast<double>(different) / std::max(inked, 1);
}

}  // namespace veldomark::test
