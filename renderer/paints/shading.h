// The seven kinds of shading of ISO 32000, clause 8.7.4.
#pragma once

#include <array>
#include <memory>
#include <span>

#include "renderer/kemr.h"
#include "renderer/paints/paint.h"

namespace veldomark::raster {

enum class ShadingType { kNone, kFunction, kAxial, kRadial, kFreeForm, kLattice, kCoons, kTensor };

struct ColorFunction {
  KemR_color_callback callback = nullptr;
  void* data = nullptr;
  KemR_colors_callback many = nullptr;  ///< Optional.
  void* many_data = nullptr;

  Pixel operator()(std::span<const double> inputs) const;
  /// The colour of each point, whose `count` inputs lie in a row in `inputs`.
  void operator()(std::span<const double> inputs, int count, std::span<Pixel> colors) const;
};

struct MeshData {
  int components = 0;
  int bits_per_coordinate = 0;
  int bits_per_component = 0;
  int bits_per_flag = 0;
  int vertices_per_row = 0;
  std::span<const double> decode;
  std::span<const uint8_t> bytes;
};

struct Shading {
  ShadingType type = ShadingType::kNone;
  std::optional<Rect> bbox;
  std::optional<Pixel> background;
  std::array<double, 4> domain{0, 1, 0, 1};
  std::array<double, 6> coords{};
  bool extend_start = false;
  bool extend_end = false;
  Matrix function_matrix;
  ColorFunction color;
  MeshData mesh;
};

/// A function of one input as a table. The function is slow, so each entry is asked for when first needed.
class ColorRamp {
 public:
  ColorRamp(const ColorFunction& function, double start, double end) : function_(function), start_(start), end_(end) {}

  static constexpr int kSize = 512;

  /// `position` runs from 0 at the start to 1 at the end.
  Pixel At(double position) { return AtEntry(static_cast<int>(Limit(position, 0, 1) * (kSize - 1) + 0.5)); }
  /// The colour of an entry of the table, 0 to kSize - 1.
  Pixel AtEntry(int index) { return colors_[index + 1] != kTransparent ? colors_[index + 1] : Sample(index); }
  /// The colour of each entry, or none for -1.
  void Colors(const int* entries, int count, Pixel* colors);

 private:
  Pixel Sample(int index);

  ColorFunction function_;
  double start_;
  double end_;
  std::array<Pixel, kSize + 1> colors_{};  ///< From that of -1, which stays no colour; one not sampled yet is none.
};

/// The shading over `area`, its space mapped to the device by `matrix`; null when it paints nothing.
/// The shading must outlive the paint.
std::unique_ptr<Paint> MakeShadingPaint(const Shading& shading, const Matrix& matrix, const IntRect& area);

}  // namespace veldomark::raster
