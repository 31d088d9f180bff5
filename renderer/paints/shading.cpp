#include "renderer/paints/shading.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include "renderer/paints/axial_runs.h"
#include "renderer/paints/function_field.h"
#include "renderer/paints/mesh.h"
#include "renderer/paints/radial_runs.h"

namespace veldomark::raster {
namespace {

/// What axial and radial shadings share: a parameter that is 0 at the start and 1 at the end.
class Gradient {
 public:
  explicit Gradient(const Shading& shading)
      : ramp_(shading.color, shading.domain[0], shading.domain[1]),
        lowest_(shading.extend_start ? -HUGE_VAL : 0),
        highest_(shading.extend_end ? HUGE_VAL : 1) {}

  double Lowest() const { return lowest_; }
  double Highest() const { return highest_; }
  /// The colour of each entry of a run, or no colour for -1.
  void Colors(const int* entries, int count, Pixel* storage) { ramp_.Colors(entries, count, storage); }
  Pixel Color(int entry) { return entry < 0 ? kTransparent : ramp_.AtEntry(entry); }

 private:
  ColorRamp ramp_;
  double lowest_;
  double highest_;
};

class AxialField {
 public:
  AxialField(const Shading& shading, const Matrix& /*to_device*/)
      : gradient_(shading), start_{shading.coords[0], shading.coords[1]} {
    const Point axis = Point{shading.coords[2], shading.coords[3]} - start_;
    const double squared_length = axis.x * axis.x + axis.y * axis.y;
    if (squared_length > 0) slope_ = axis * (1 / squared_length);
  }

  /// Whether every pixel takes a colour, for pixels found by `from_device`: the parameter reaches everywhere, and none
  /// of the numbers that it is found from is so large that it could come out as NaN.
  bool IsOpaque(const Matrix& from_device) const {
    constexpr double kTame = 1e100;  // The products and sums of a few such, and of coordinates, are numbers.
    const Matrix& m = from_device;
    return gradient_.Lowest() == -HUGE_VAL && gradient_.Highest() == HUGE_VAL &&
           std::ranges::all_of(std::array{m.a, m.b, m.c, m.d, m.e, m.f, start_.x, start_.y, slope_.x, slope_.y},
                               [](double v) { return std::abs(v) < kTame; });
  }

  /// The colours of the points from `begin` to `end` of the run of points from `start` by `step`, from
  /// storage[begin].
  void Part(Point start, Point step, int begin, int end, Pixel* storage) {
    const AxialRun run =
        DecidingPart({start, step, start_, slope_, gradient_.Lowest(), gradient_.Highest()}, begin, end);
    const int count = end - begin;
    if (count <= 0) return;
    if (IsLevel(run)) {
      return FillPixels(storage + begin, count, gradient_.Color(AxialEntryAt(run, begin)));
    }
    if (last_ && last_->run == run && last_->begin == begin && last_->end == end) {
      std::copy(last_colors_.begin(), last_colors_.end(), storage + begin);
      return;
    }
    entries_.resize(std::max<size_t>(entries_.size(), count));
    FindAxialEntries(run, begin, end, entries_.data());
    gradient_.Colors(entries_.data(), count, storage + begin);
    // The rows of a shading that only one coordinate decides are most often runs of one another.
    if (run.slope.x == 0 || run.slope.y == 0) {
      last_ = {run, begin, end};
      last_colors_.assign(storage + begin, storage + end);
    }
  }

 private:
  struct Kept {
    AxialRun run;
    int begin;
    int end;
  };

  Gradient gradient_;
  Point start_;
  Point slope_;
  std::vector<int> entries_;
  std::optional<Kept> last_;  ///< The last run that a coordinate was left out of, and its colours.
  std::vector<Pixel> last_colors_;
};

class RadialField {
 public:
  RadialField(const Shading& shading, const Matrix& /*to_device*/) : gradient_(shading) {
    const Point center{shading.coords[0], shading.coords[1]};
    const Point travel = Point{shading.coords[3], shading.coords[4]} - center;
    const double radius = shading.coords[2], growth = shading.coords[5] - radius;
    const double a = travel.x * travel.x + travel.y * travel.y - growth * growth;
    circles_ = {center,
                travel,
                radius,
                growth,
                a,
                1 / a,
                std::abs(a) <= 1e-9 * growth * growth,
                gradient_.Lowest(),
                gradient_.Highest()};
  }

  /// As AxialField::Part.
  void Part(Point start, Point step, int begin, int end, Pixel* storage) {
    entries_.resize(std::max<size_t>(entries_.size(), end - begin));
    FindRadialEntries(circles_, start, step, begin, end, entries_.data());
    gradient_.Colors(entries_.data(), end - begin, storage + begin);
  }

 private:
  Gradient gradient_;
  Circles circles_;
  std::vector<int> entries_;
};

/// The paint of a shading, which also gives part of a run: each pixel as the whole run gives it, since where a
/// pixel's centre falls in the shading's space is found from the run's first.
class ShadingPaint : public Paint {
 public:
  /// Pixels `begin` to `end` of the run of `count` from (x, y): written from storage[begin], or the paint's own. The
  /// pointer is to the first of them.
  virtual const Pixel* Part(int x, int y, int count, int begin, int end, Pixel* storage) = 0;
  const Pixel* Pixels(int x, int y, int count, Pixel* storage) final { return Part(x, y, count, 0, count, storage); }
};

/// Asks a field, which gives the colours of a run of points of its own space from the first and the step to the next,
/// at the centre of each pixel.
template <typename Field>
class FieldPaint final : public ShadingPaint {
 public:
  FieldPaint(const Shading& shading, const Matrix& to_device, const Matrix& from_device)
      : field_(shading, to_device), from_device_(from_device) {}

  const Pixel* Part(int x, int y, int count, int begin, int end, Pixel* storage) override {
    const Point start = from_device_.Apply(Point{x + 0.5, y + 0.5});
    const Point step{from_device_.a, from_device_.b};
    if constexpr (requires { field_.Part(start, step, begin, end, storage); }) {
      field_.Part(start, step, begin, end, storage);
    } else {
      field_.Row(start, step, count, storage);  // A field that keeps whole runs, for the next rows to copy from.
    }
    return storage + begin;
  }
  bool IsOpaque() const override {
    if constexpr (requires { field_.IsOpaque(from_device_); }) return field_.IsOpaque(from_device_);
    return false;
  }

 private:
  Field field_;
  Matrix from_device_;
};

template <typename Field>
std::unique_ptr<ShadingPaint> MakeFieldPaint(const Shading& shading, const Matrix& to_device) {
  const auto from_device = to_device.Inverse();
  return from_device ? std::make_unique<FieldPaint<Field>>(shading, to_device, *from_device) : nullptr;
}

/// A mesh, drawn beforehand: its pixels lie where they lie, whichever run asks for them.
class MeshPaint final : public ShadingPaint {
 public:
  MeshPaint(const Shading& shading, const Matrix& matrix, const IntRect& area) : drawn_(area) {
    DrawMesh(shading, matrix, drawn_.Canvas());
  }

  const Pixel* Part(int x, int y, int /*count*/, int begin, int end, Pixel* storage) override {
    return drawn_.Pixels(x + begin, y, end - begin, storage + begin);
  }

 private:
  PreparedPaint drawn_;
};

/// Adds the background and the bounding box.
class FramedPaint final : public Paint {
 public:
  FramedPaint(std::unique_ptr<ShadingPaint> inner, const Shading& shading, const Matrix& from_device)
      : inner_(std::move(inner)), shading_(shading), from_device_(from_device) {}

  const Pixel* Pixels(int x, int y, int count, Pixel* storage) override {
    const Pixel background = shading_.background.value_or(kTransparent);
    if (shading_.bbox && !IsTame(*shading_.bbox)) {
      const Pixel* pixels = inner_->Pixels(x, y, count, storage);
      for (int i = 0; i < count; ++i) {
        const bool inside = shading_.bbox->Contains(from_device_.Apply(Point{x + i + 0.5, y + 0.5}));
        storage[i] = !inside ? kTransparent : pixels[i] == kTransparent ? background : pixels[i];
      }
      return storage;
    }
    // Only the pixels inside are asked of the shading: those outside are transparent whatever it gives.
    const auto [begin, end] = shading_.bbox ? Inside(*shading_.bbox, x, y, count) : std::pair{0, count};
    FillPixels(storage, begin, kTransparent);
    if (begin < end) {
      const Pixel* pixels = inner_->Part(x, y, count, begin, end, storage);
      Pixel* inside = storage + begin;
      if (pixels != inside || background != kTransparent) {
        for (int i = 0; i < end - begin; ++i) inside[i] = pixels[i] == kTransparent ? background : pixels[i];
      }
    }
    FillPixels(storage + end, count - end, kTransparent);
    return storage;
  }

  /// Where a coordinate of the centres stays the same along the rows, the rows whose centres it puts outside the box,
  /// as Inside tests them.
  bool IsClearRow(int y) override {
    if (!shading_.bbox || !IsTame(*shading_.bbox)) return false;
    const Rect& box = *shading_.bbox;
    const Point center = from_device_.Apply(Point{0.5, y + 0.5});
    return (from_device_.a == 0 && !(center.x >= box.x0 && center.x <= box.x1)) ||
           (from_device_.b == 0 && !(center.y >= box.y0 && center.y <= box.y1));
  }

 private:
  /// The pixels of the run whose centres lie in the box. Each coordinate of the centres, rounded as it is, moves one
  /// way along the run, so the centres that lie between two bounds are a run of their own, whose ends a binary search
  /// finds with the very comparisons that a test of each pixel would make.
  std::pair<int, int> Inside(const Rect& box, int x, int y, int count) const {
    const auto center = [&](int i) { return from_device_.Apply(Point{x + i + 0.5, y + 0.5}); };
    int begin = 0, end = count;
    const auto within = [&](double slope, auto coordinate, double low, double high) {
      if (slope == 0) {
        if (!(coordinate(0) >= low && coordinate(0) <= high)) end = begin;
        return;
      }
      // The first pixel at which a test that fails and then holds holds; `count` when none.
      const auto first = [&](auto holds) {
        int low_index = 0, high_index = count;
        while (low_index < high_index) {
          const int middle = low_index + (high_index - low_index) / 2;
          holds(middle) ? high_index = middle : low_index = middle + 1;
        }
        return low_index;
      };
      if (slope > 0) {
        begin = std::max(begin, first([&](int i) { return coordinate(i) >= low; }));
        end = std::min(end, first([&](int i) { return coordinate(i) > high; }));
      } else {
        begin = std::max(begin, first([&](int i) { return coordinate(i) <= high; }));
        end = std::min(end, first([&](int i) { return coordinate(i) < low; }));
      }
    };
    within(
        from_device_.a, [&](int i) { return center(i).x; }, box.x0, box.x1);
    within(
        from_device_.b, [&](int i) { return center(i).y; }, box.y0, box.y1);
    return {begin, std::max(begin, end)};
  }

  /// Whether no centre can come out as NaN or infinity, so that every comparison means what it says.
  bool IsTame(const Rect& box) const {
    constexpr double kLargest = 1e290;
    const auto& m = from_device_;
    return std::ranges::all_of(std::array{m.a, m.b, m.c, m.d, m.e, m.f, box.x0, box.y0, box.x1, box.y1},
                               [](double v) { return std::abs(v) < kLargest; });
  }

  std::unique_ptr<ShadingPaint> inner_;
  const Shading& shading_;
  Matrix from_device_;
};

std::unique_ptr<ShadingPaint> MakeBarePaint(const Shading& shading, const Matrix& matrix, const IntRect& area) {
  switch (shading.type) {
    case ShadingType::kFunction:
      return MakeFieldPaint<FunctionField>(shading, shading.function_matrix * matrix);
    case ShadingType::kAxial:
      return MakeFieldPaint<AxialField>(shading, matrix);
    case ShadingType::kRadial:
      return MakeFieldPaint<RadialField>(shading, matrix);
    case ShadingType::kFreeForm:
    case ShadingType::kLattice:
    case ShadingType::kCoons:
    case ShadingType::kTensor:
      return std::make_unique<MeshPaint>(shading, matrix, area);
    case ShadingType::kNone:
      break;
  }
  return nullptr;
}

}  // namespace

Pixel ColorFunction::operator()(std::span<const double> inputs) const {
  double red = 0, green = 0, blue = 0;
  if (callback) callback(data, inputs.data(), static_cast<int>(inputs.size()), &red, &green, &blue);
  return OpaqueColor(red, green, blue);
}

void ColorFunction::operator()(std::span<const double> inputs, int count, std::span<Pixel> colors) const {
  if (!many) {
    for (size_t i = 0; i < colors.size(); ++i) colors[i] = (*this)(inputs.subspan(i * count, count));
    return;
  }
  std::vector<uint8_t> bytes(3 * colors.size() + 1);  // A byte over, so that each colour's three are read as four.
  many(many_data, inputs.data(), count, static_cast<int>(colors.size()), bytes.data());
  for (size_t i = 0; i < colors.size(); ++i) {
    if constexpr (std::endian::native == std::endian::little) {
      uint32_t word;  // Red in the low byte; turned, it is in the high one, and the fourth byte in the low one.
      std::memcpy(&word, bytes.data() + 3 * i, sizeof word);
      colors[i] = kOpaque << 24 | __builtin_bswap32(word) >> 8;
    } else {
      colors[i] = MakePixel(bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]);
    }
  }
}

std::unique_ptr<Paint> MakeShadingPaint(const Shading& shading, const Matrix& matrix, const IntRect& area) {
  const auto from_device = matrix.Inverse();
  auto paint = from_device ? MakeBarePaint(shading, matrix, area) : nullptr;
  if (!paint || (!shading.bbox && !shading.background)) return paint;
  return std::make_unique<FramedPaint>(std::move(paint), shading, *from_device);
}

}  // namespace veldomark::raster
