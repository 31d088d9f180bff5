/*
 * Keeps the matrices that take a metafile's coordinates to output units. The constructor fixes the
 * step from device pixels to output units from the header. After that, Apply feeds mapping records
 * into the map mode, window, viewport and world transform, and Update combines these into the
 * logical and the device matrix. Both matrices are derived, so a change to their inputs has to be
 * followed by Update.
 */
#include "engine/content/metafile/mapping.h"

namespace veldomark::metafile {

using emf::MapMode;
using emf::RecordType;

Mapping::Mapping(const emf::Header& header)
    : device_pixels_(header.device_pixels), device_millimeters_(header.device_millimeters) {
  // First to a space in which the frame is 1 wide.
  const double across = 100 * device_millimeters_.x / device_pixels_.x / header.frame.Width();
  // The frame is in hundredths of a millimetre. With 320 mm on 1280 pixels, a pixel is 25 of them,
  // which is 0.01 of a frame 2500 wide.
  const double down = 100 * device_millimeters_.y / device_pixels_.y / header.frame.Height();
  const Matrix normalize{across,
                         0,
                         0,
                         across,
                         header.frame.x0 != 0 ? -header.bounds.x0 * across : 0,
                         header.frame.y0 != 0 ? -header.bounds.y0 * down : 0};
  // A picture of 200 x 100 pixels gets a unit of 10 and so becomes 2000 x 1000.
  const double unit = kOutputUnitsPerSide / std::min(header.Width(), header.Height());
  const double width = unit * header.Width(), height = unit * header.Height();
  // Device y grows downwards and output y upwards, hence the negative scale and the shift by the
  // height.
  pixels_to_output_ = normalize * Matrix{width, 0, 0, -width, 0, height};
  Update();
}

bool Mapping::Apply(RecordType type, emf::RecordReader& fields) {
  switch (type) {
    case RecordType::kSetMapMode:
      SetMode(fields.As<MapMode>());
      break;
    case RecordType::kSetWindowExt:
      window_.extent = fields.LongPoint();
      break;
    case RecordType::kSetWindowOrg:
      window_.origin = fields.LongPoint();
      break;
    case RecordType::kSetViewportExt:
      viewport_.extent = fields.LongPoint();
      break;
    case RecordType::kSetViewportOrg:
      viewport_.origin = fields.LongPoint();
      break;
    case RecordType::kScaleWindowExt:
      ScaleExtent(window_.extent, fields);
      break;
    case RecordType::kScaleViewportExt:
      ScaleExtent(viewport_.extent, fields);
      break;
    case RecordType::kSetWorldTransform:
      world_ = fields.Transform();
      break;
    case RecordType::kModifyWorldTransform:
      ModifyWorld(fields);
      break;
    default:
      return false;
  }
  Update();
  return true;
}

void Mapping::SetMode(MapMode mode) {
  // Each extent is the reference device's size times a factor, cut to whole numbers.
  struct Factors {
    double millimeters;
    double pixel_thousandths;
  };
  constexpr Factors kFromLoMetric[] = {{10, 1000}, {10, 100}, {1, 254}, {10, 254}, {14.4, 254}, {1, 100}};
  // The small addition keeps a product that rounding left just below a whole number from losing a
  // full unit.
  const auto whole = [](Point p) { return Point{std::trunc(p.x + 1e-9), std::trunc(p.y + 1e-9)}; };
  mode_ = mode;
  if (mode == MapMode::kText) {
    window_.extent = viewport_.extent = {1, 1};
  } else if (mode >= MapMode::kLoMetric && mode <= MapMode::kIsotropic) {
    // The table is indexed by the distance from kLoMetric, so its rows must keep the order of the
    // enumerators. For kLoMetric, 320 mm on 1280 pixels gives extents of 3200 and 1280, or 0.4
    // pixels a unit. kAnisotropic has no row and leaves the extents as they are.
    const Factors factors = kFromLoMetric[static_cast<int>(mode) - static_cast<int>(MapMode::kLoMetric)];
    window_.extent = whole(device_millimeters_ * factors.millimeters);
    viewport_.extent = whole(device_pixels_ * (factors.pixel_thousandths / 1000));
    // In these modes logical y grows upwards, against the device's.
    viewport_.extent.y = -viewport_.extent.y;
  }
}

void Mapping::ScaleExtent(Point& extent, emf::RecordReader& fields) const {
  if (mode_ != MapMode::kIsotropic && mode_ != MapMode::kAnisotropic) return;
  const auto scaled = [&](double length) {
    // The order of reading matters: numerator and denominator for x, then the same for y. The
    // extent is assigned after both, so a bad record leaves it unchanged.
    const double numerator = fields.Signed(), denominator = fields.Signed();
    if (denominator == 0) throw emf::BadRecord();
    const double result = std::rint(length * numerator / denominator);
    // An extent of 0 would make Update divide by zero: 3 scaled by 1/10 rounds to 0 and becomes 1.
    return result == 0 ? 1 : result;
  };
  extent = {scaled(extent.x), scaled(extent.y)};
}

void Mapping::ModifyWorld(emf::RecordReader& fields) {
  const Matrix given = fields.Transform();
  // Indexed by the record's mode. The left factor of a product applies first, so mode 2 puts the
  // given transform before the current one and mode 3 puts it after. Modes past the table change
  // nothing.
  const Matrix results[] = {world_, Matrix(), given * world_, world_ * given, given};
  if (const uint32_t mode = fields.Unsigned(); mode < std::size(results)) world_ = results[mode];
}

void Mapping::Update() {
  const double x_scale = viewport_.extent.x / window_.extent.x, y_scale = viewport_.extent.y / window_.extent.y;
  // Makes the window origin land on the viewport origin: with a scale of 0.5, a window origin of
  // 100 and a viewport origin of 20, the shift is -30, and 100 goes to 50 - 30 = 20.
  const Point shift{viewport_.origin.x - x_scale * window_.origin.x, viewport_.origin.y - y_scale * window_.origin.y};
  const Matrix device = Matrix::Translation(shift.x, shift.y) * pixels_to_output_;
  const Matrix logical = world_ * Matrix::Scaling(x_scale, y_scale) * device;
  if (!logical.IsFinite()) return;  // As with an extent of 0, which the next record usually mends.
  logical_ = logical;
  device_ = device;
}

}  // namespace veldomark::metafile
