// Samples laid out as PDF stores them: what the readers of image files deliver.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/bitmap.h"

namespace veldomark {

/// Rows run from the top down and begin on a byte; 16-bit samples have their high byte first.
struct SampleLayout {
  /// The most colorants that PDF allows.
  static constexpr int kMaxComponents = 32;

  int width = 0;
  int height = 0;
  int components = 1;
  int bits = 8;

  /// Whether the numbers make sense, and both the samples and a bitmap of them stay within 1 GiB.
  bool IsAllowed() const;
  size_t RowSize() const { return (static_cast<size_t>(width) * components * bits + 7) / 8; }
  size_t PixelCount() const { return static_cast<size_t>(width) * height; }
};

/// The samples as a file had compressed them, in a form that a PDF filter reads too.
struct CompressedSamples {
  enum class Coding {
    kPng,               ///< Flate, with PNG predictors.
    kGroup4,            ///< Black runs stand for the sample 0.
    kGroup4BlackIsOne,  ///< Black runs stand for the sample 1.
  };

  Coding coding;
  std::string data;
};

/// One component is grey or, with a palette, an index; three are RGB and four CMYK.
struct RasterImage {
  SampleLayout layout;
  std::string samples;
  std::vector<TColor> palette;
  std::string alpha;  ///< One byte for each pixel, not premultiplied; empty for an opaque image.
  Resolution resolution;
  std::string icc_profile;
  std::optional<CompressedSamples> compressed;

  /// An image with every sample at its highest, which is white without a palette; nothing when it is too large.
  static std::optional<RasterImage> Create(const SampleLayout& layout);
  static RasterImage FromBitmap(const Bitmap& bitmap);

  uint8_t* Row(int y) { return reinterpret_cast<uint8_t*>(samples.data()) + y * layout.RowSize(); }
  const uint8_t* Row(int y) const { return reinterpret_cast<const uint8_t*>(samples.data()) + y * layout.RowSize(); }

  /// Moves the last component, of 8 or 16 bits, into `alpha`.
  void SplitOffAlpha();
  /// Makes `alpha` from the opacity of each palette entry; entries beyond the table are opaque.
  void SetPaletteAlpha(std::string_view opacities);
  /// Undoes the multiplication of 8-bit samples by `alpha`.
  void Unpremultiply();
};

}  // namespace veldomark
