/*
 * Takes fields of up to 32 bits from the stream, highest bit first, and turns them into device
 * points and colours. ReadBits alone fetches data; what it yields becomes a fraction, which is
 * stretched over a Decode range. The constructor checks the widths once, and the reading methods
 * rely on that.
 */
#include "renderer/paints/mesh_reader.h"

namespace veldomark::raster {
namespace {

constexpr int kMostValues = 32;
constexpr int kFirstColorRange = 2;  // Decode starts with the ranges of x and y.

bool IsFieldWidth(int bits) { return bits >= 1 && bits <= 32; }

}  // namespace

// Ten Decode numbers make five ranges, two of them for x and y, so at most three values are read,
// even if the mesh claims more components.
MeshReader::MeshReader(const Shading& shading, const Matrix& to_device)
    : mesh_(shading.mesh),
      color_(shading.color),
      to_device_(to_device),
      values_(std::min(mesh_.components, static_cast<int>(mesh_.decode.size() / 2) - kFirstColorRange)),
      valid_(values_ >= 1 && values_ <= kMostValues && IsFieldWidth(mesh_.bits_per_coordinate) &&
             IsFieldWidth(mesh_.bits_per_component) &&
             (shading.type == ShadingType::kLattice || IsFieldWidth(mesh_.bits_per_flag))) {}

std::optional<ColorRamp> MeshReader::Ramp() const {
  if (values_ != 1) return std::nullopt;
  return ColorRamp(color_, Decode(kFirstColorRange, 0), Decode(kFirstColorRange, 1));
}

uint32_t MeshReader::ReadBits(int count) {
  const size_t first = position_ / 8;
  // Moved even when the field does not fit, so that RanOut stays true and later reads give 0 too.
  position_ += count;
  if (RanOut()) return 0;
  const size_t end = (position_ + 7) / 8;
  uint64_t bits = 0;
  for (size_t i = first; i < end; ++i) bits = bits << 8 | mesh_.bytes[i];
  // Eight bits from bit 4 of the bytes AB CD: ABCD >> 4 is ABC, masked to BC. At most 32 bits from
  // bit 7 touch five bytes, which the 64-bit buffer holds.
  return static_cast<uint32_t>(bits >> (end * 8 - position_) & ((uint64_t{1} << count) - 1));
}

double MeshReader::ReadFraction(int bits) { return ReadBits(bits) / static_cast<double>((uint64_t{1} << bits) - 1); }

double MeshReader::Decode(int index, double fraction) const {
  return std::lerp(mesh_.decode[2 * index], mesh_.decode[2 * index + 1], fraction);
}

Point MeshReader::ReadPoint() {
  const double x = Decode(0, ReadFraction(mesh_.bits_per_coordinate));
  const double y = Decode(1, ReadFraction(mesh_.bits_per_coordinate));
  const Point p = to_device_.Apply(Point{x, y});
  return {LimitCoordinate(p.x), LimitCoordinate(p.y)};
}

MeshColor MeshReader::ReadColor() {
  // A single value stays an undecoded fraction, because Ramp applies the Decode range to the ends
  // of the ramp instead.
  if (values_ == 1) return {static_cast<float>(ReadFraction(mesh_.bits_per_component)), 0, 0};
  double values[kMostValues];
  for (int i = 0; i < values_; ++i) values[i] = Decode(kFirstColorRange + i, ReadFraction(mesh_.bits_per_component));
  const Pixel color = color_(std::span(values, values_));
  return {static_cast<float>(Red(color)), static_cast<float>(Green(color)), static_cast<float>(Blue(color))};
}

}  // namespace veldomark::raster
