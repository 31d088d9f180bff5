// Reads the bit fields of a mesh shading's stream.
#pragma once

#include "renderer/paints/shading.h"

namespace veldomark::raster {

/// What is interpolated across a mesh: red, green and blue from 0 to 255, or in the first place a position in a ramp.
using MeshColor = std::array<float, 3>;

class MeshReader {
 public:
  MeshReader(const Shading& shading, const Matrix& to_device);

  /// False when the widths or the Decode array are unusable.
  bool IsValid() const { return valid_; }
  /// True once a field reached past the end; what was read since is zeros.
  bool RanOut() const { return position_ > mesh_.bytes.size() * 8; }
  /// The ramp that colours refer to, when vertices carry a single value.
  std::optional<ColorRamp> Ramp() const;

  uint32_t ReadFlag() { return ReadBits(mesh_.bits_per_flag) & 3; }
  /// In device space.
  Point ReadPoint();
  MeshColor ReadColor();
  void AlignToByte() { position_ = (position_ + 7) / 8 * 8; }

 private:
  uint32_t ReadBits(int count);
  /// From 0 to 1.
  double ReadFraction(int bits);
  double Decode(int index, double fraction) const;

  const MeshData& mesh_;
  ColorFunction color_;
  Matrix to_device_;
  int values_;
  bool valid_;
  size_t position_ = 0;  ///< In bits.
};

}  // namespace veldomark::raster
