#include "renderer/paints/placed_image.h"

#include "renderer/paints/image_scaler.h"
#include "renderer/paints/pixel_grid.h"
#include "renderer/shapes/polygon_shape.h"

namespace veldomark::raster {
namespace {

constexpr double kLargestLetter = 64;     // Pixels.
constexpr double kNegligibleSkew = 0.05;  // Pixels, across the whole image.
constexpr size_t kMostTurnedPixels = size_t{1} << 26;
// The scaler keeps, for each column and row that it makes, as many bytes as some pixels take.
constexpr size_t kPixelsPerFilterLine = 8;

/// Maps the unit square to a grid of `width` x `height` whose first row is at the top.
Matrix UnitToGrid(double width, double height) { return {width, 0, 0, -height, 0, height}; }

/// Widens the stretch between `a` and `b`, in either order, to whole pixels.
void FitToPixels(double& a, double& b) {
  constexpr double kTolerance = 1e-3;
  double& low = a < b ? a : b;
  double& high = a < b ? b : a;
  low = std::floor(low + kTolerance);
  high = std::max(std::ceil(high - kTolerance), low + 1);
}

/// A turned or skewed image: first scaled along its own axes to about the size shown, then sampled.
class TurnedImage final : public Paint {
 public:
  TurnedImage(const Image& image, const Matrix& matrix, const Matrix& inverse, const IntRect& area) {
    Point size{Limit(std::round(Length(Point{matrix.a, matrix.b})), 1, kMaxCoordinate),
               Limit(std::round(Length(Point{matrix.c, matrix.d})), 1, kMaxCoordinate)};
    // Only a skew so strong that the image is a sliver sees much more of the grid than it has pixels.
    const size_t budget = std::min(16 * Area(area) + 1024, kMostTurnedPixels);
    for (;; size = {std::ceil(size.x / 2), std::ceil(size.y / 2)}) {
      to_grid_ = inverse * UnitToGrid(size.x, size.y);
      window_ = Common(PixelsOf(to_grid_.Bounds(ToRect(area)).Inflated(1)), {0, 0, Floor(size.x), Floor(size.y)});
      const size_t lines = static_cast<size_t>(window_.Width()) + static_cast<size_t>(window_.Height());
      if (Area(window_) + kPixelsPerFilterLine * lines <= budget) break;
    }
    if (window_.IsEmpty()) window_ = {0, 0, 1, 1};
    pixels_.reserve(Area(window_));
    ImageScaler scaler(image, {0, 0, size.x, size.y}, window_);
    for (int y = window_.y0; y < window_.y1; ++y) {
      const Pixel* row = scaler.Pixels(window_.x0, y, window_.Width(), nullptr);
      pixels_.insert(pixels_.end(), row, row + window_.Width());
    }
  }

  const Pixel* Pixels(int x, int y, int count, Pixel* storage) override {
    const Point p = to_grid_.Apply(Point{x + 0.5, y + 0.5}) - Point{window_.x0 + 0.5, window_.y0 + 0.5};
    SampleAlong({pixels_.data(), window_.Width(), window_.Height()}, p, {to_grid_.a, to_grid_.b}, count, storage);
    return storage;
  }

 private:
  Matrix to_grid_;
  IntRect window_;
  std::vector<Pixel> pixels_;
};

class AlphaReader final : public SpanSink {
 public:
  AlphaReader(Paint& paint, int width, SpanSink& sink) : paint_(paint), sink_(sink), pixels_(width), cover_(width) {}

  void Span(int x, int y, int count, const uint8_t* /*cover*/) override {
    const Pixel* pixels = paint_.Pixels(x, y, count, pixels_.data());
    std::transform(pixels, pixels + count, cover_.data(), [](Pixel p) { return static_cast<uint8_t>(Alpha(p)); });
    sink_.Span(x, y, count, cover_.data());
  }

 private:
  Paint& paint_;
  SpanSink& sink_;
  std::vector<Pixel> pixels_;
  std::vector<uint8_t> cover_;
};

}  // namespace

PlacedImage::PlacedImage(const Image& image, const Matrix& matrix, const IntRect& limit, Edges edges)
    : matrix_(matrix) {
  if (!matrix.Inverse()) return;
  const bool upright = std::abs(matrix.b) + std::abs(matrix.c) < kNegligibleSkew;
  const bool sideways = !upright && std::abs(matrix.a) + std::abs(matrix.d) < kNegligibleSkew;
  Point top_left = matrix.Apply(Point{0, 1});
  Point bottom_right = matrix.Apply(Point{1, 0});
  const bool exact = edges == Edges::kExactWhenSmall && upright && std::abs(matrix.a) < kLargestLetter &&
                     std::abs(matrix.d) < kLargestLetter;
  if ((upright || sideways) && !exact) {
    FitToPixels(top_left.x, bottom_right.x);
    FitToPixels(top_left.y, bottom_right.y);
  }
  const Point size = bottom_right - top_left;
  if (upright) matrix_ = {size.x, 0, 0, -size.y, top_left.x, bottom_right.y};
  if (sideways) matrix_ = {0, size.y, -size.x, 0, bottom_right.x, top_left.y};

  const auto inverse = matrix_.Inverse();
  if (!inverse) return;
  bounds_ = Common(PixelsOf(matrix_.Bounds(kUnitSquare)), limit);
  if (bounds_.IsEmpty()) return;
  fills_bounds_ = upright || sideways;
  if (upright) {
    paint_ =
        std::make_unique<ImageScaler>(image, Rect{top_left.x, top_left.y, bottom_right.x, bottom_right.y}, bounds_);
  } else {
    paint_ = std::make_unique<TurnedImage>(image, matrix_, *inverse, bounds_);
  }
}

void PlacedImage::Sweep(SpanSink& sink) {
  if (bounds_.IsEmpty()) return;
  if (fills_bounds_) {
    for (int y = bounds_.y0; y < bounds_.y1; ++y) sink.Span(bounds_.x0, y, bounds_.Width(), nullptr);
    return;
  }
  constexpr uint8_t kReachedInto = 32;
  Outline square;
  square.AddRectangle(kUnitSquare);
  PolygonShape shape(square, matrix_, bounds_, FillRule::kNonZero);
  HardShape(shape, kReachedInto).Sweep(sink);
}

void StencilShape::Sweep(SpanSink& sink) {
  if (Bounds().IsEmpty()) return;
  AlphaReader reader(image_.Colors(), Bounds().Width(), sink);
  image_.Sweep(reader);
}

}  // namespace veldomark::raster
