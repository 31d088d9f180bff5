/*
 * Sweeps upright rectangles and turns soft coverage into hard. A rectangle's coverage is its share
 * of the column times its share of the row, so one row of bytes serves neighbouring rows with the
 * same vertical share. A hard shape sweeps the shape it wraps through Thresholder, which passes on
 * solid spans alone.
 */
#include "renderer/shapes/shape.h"

#include <vector>

#include "renderer/pixel.h"

namespace veldomark::raster {
namespace {

/// The share of pixel `index` that lies between `low` and `high`.
double Overlap(int index, double low, double high) { return std::min(high, index + 1.0) - std::max(low, 1.0 * index); }

class Thresholder final : public SpanSink {
 public:
  Thresholder(SpanSink& sink, uint8_t threshold) : sink_(sink), threshold_(threshold) {}

  void Span(int x, int y, int count, const uint8_t* cover) override {
    if (!cover) return sink_.Span(x, y, count, nullptr);
    const auto inside = [this](uint8_t value) { return value >= threshold_; };
    const uint8_t* const end = cover + count;
    // Cover of 10, 200, 220, 5 from x = 7 with a threshold of 128 gives one span of two pixels at
    // x = 8.
    for (const uint8_t* start = std::find_if(cover, end, inside); start != end;) {
      const uint8_t* stop = std::find_if_not(start, end, inside);
      sink_.Span(x + static_cast<int>(start - cover), y, static_cast<int>(stop - start), nullptr);
      start = std::find_if(stop, end, inside);
    }
  }

 private:
  SpanSink& sink_;
  uint8_t threshold_;
};

}  // namespace

void RectShape::Sweep(SpanSink& sink) {
  if (bounds_.IsEmpty()) return;
  constexpr int kWorthSplitting = 32;
  const int width = bounds_.Width();
  // For a rectangle from 2.25 to 40.5, column 2 has a share of 0.75 and column 40 one of 0.5.
  const double left = Overlap(bounds_.x0, rect_.x0, rect_.x1);
  const double right = Overlap(bounds_.x1 - 1, rect_.x0, rect_.x1);
  std::vector<uint8_t> cover(width);
  double cover_share = -1;
  for (int y = bounds_.y0; y < bounds_.y1; ++y) {
    const double share = Overlap(y, rect_.y0, rect_.y1);
    if (share != cover_share) {
      std::ranges::fill(cover, ToByte(share));
      cover.front() = ToByte(share * left);
      cover.back() = ToByte(share * right);
      cover_share = share;
    }
    // Here cover[1] stands for all pixels between the two edge columns. The width is tested first,
    // which keeps the index in range.
    if (width < kWorthSplitting || cover[1] != kOpaque) {
      sink.Span(bounds_.x0, y, width, cover.data());
      continue;
    }
    const int soft_left = cover.front() != kOpaque;
    const int soft_right = cover.back() != kOpaque;
    if (soft_left) sink.Span(bounds_.x0, y, 1, &cover.front());
    sink.Span(bounds_.x0 + soft_left, y, width - soft_left - soft_right, nullptr);
    if (soft_right) sink.Span(bounds_.x1 - 1, y, 1, &cover.back());
  }
}

void HardShape::Sweep(SpanSink& sink) {
  Thresholder thresholder(sink, threshold_);
  shape_.Sweep(thresholder);
}

}  // namespace veldomark::raster
