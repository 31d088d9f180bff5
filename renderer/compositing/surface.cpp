#include "renderer/compositing/surface.h"

#include <cstring>

#include "renderer/compositing/spans.h"

namespace veldomark::raster {

namespace {

Rows HeldOf(const IntRect& box, Rows held) {
  held = {std::max(held.y0, box.y0), std::min(held.y1, box.y1)};
  return held.y0 < held.y1 ? held : Rows{box.y0, box.y0};
}

/// The part of `known` within the columns of `area`.
Surface::Stretch Within(const NonWhite& known, const IntRect& area) {
  return {std::max(known.x0, area.x0), std::min(known.x1, area.x1)};
}

Surface::Stretch Moved(const Surface::Stretch& stretch, int dx) { return {stretch.x0 + dx, stretch.x1 + dx}; }

/// What may not be white once the columns of `area` have been written, with `written` all that may not be white in
/// them: that and what of `known` lies outside them.
NonWhite Remaining(const NonWhite& known, const IntRect& area, Surface::Stretch written) {
  Surface::Stretch result = written.IsEmpty() ? Surface::Stretch{} : written;
  const auto take = [&](int x0, int x1) {
    if (x1 <= x0) return;
    result = result.IsEmpty() ? Surface::Stretch{x0, x1}
                              : Surface::Stretch{std::min(result.x0, x0), std::max(result.x1, x1)};
  };
  take(known.x0, std::min(known.x1, area.x0));
  take(std::max(known.x0, area.x1), known.x1);
  return {result.x0, result.x1};
}

/// Writes a surface's blank, as seen over white, into stretches of rows whose first pixel is column `x0`.
class BlankWriter {
 public:
  BlankWriter(Pixel blank, int x0, int width, int bytes_per_pixel)
      : x0_(x0), bytes_per_pixel_(bytes_per_pixel), white_(blank == kTransparent) {
    if (white_) return;
    row_.resize(Bytes(width));
    FlattenOverWhite(row_.data(), bytes_per_pixel, width, std::vector<Pixel>(width, blank).data());
  }

  /// Whether the blank is nothing, which over white is white in every byte: quicker set than copied.
  bool IsWhite() const { return white_; }

  /// Writes the pixels [x0, x1) of the row, if any.
  void Write(uint8_t* row, int x0, int x1) const {
    if (x1 <= x0) return;
    uint8_t* target = row + Bytes(x0 - x0_);
    if (white_) {
      std::memset(target, 0xFF, Bytes(x1 - x0));
    } else {
      std::memcpy(target, row_.data(), Bytes(x1 - x0));
    }
  }

 private:
  size_t Bytes(int pixels) const { return static_cast<size_t>(pixels) * bytes_per_pixel_; }

  int x0_;
  int bytes_per_pixel_;
  bool white_;
  std::vector<uint8_t> row_;  ///< The blank over white, as wide as the rows, when it is not white.
};

}  // namespace

Surface::Surface(const IntRect& box, Rows held, Depth depth)
    : box_(box),
      held_(HeldOf(box, held)),
      pixels_(Area({box.x0, held_.y0, box.x1, held_.y1}) * sizeof(Pixel)),
      alphas_(depth == Depth::kAlphaFirst ? Area({box.x0, held_.y0, box.x1, held_.y1}) : 0),
      rows_(box.Height()),
      alpha_rows_(held_.y1 - held_.y0, depth == Depth::kAlphaFirst),
      may_hold_alpha_(depth == Depth::kAlphaFirst) {}

void Surface::Clear(Pixel color) {
  blank_ = color;
  std::ranges::fill(rows_, Stretch{});
  std::ranges::fill(alpha_rows_, 0);  // Nothing is drawn, so nothing is widened.
  may_hold_alpha_ = false;
}

void Surface::WidenRow(int y) const {
  alpha_rows_[y - held_.y0] = 0;
  const Stretch& drawn = rows_[y - box_.y0];
  if (drawn.IsEmpty()) return;
  const uint8_t* const alphas = alphas_.As<uint8_t>() + Offset(drawn.x0, y);
  Pixel* const pixels = pixels_.As<Pixel>() + Offset(drawn.x0, y);
  const int count = drawn.x1 - drawn.x0;
  // In blocks through arrays of their own, which the compiler knows that nothing else writes.
  constexpr int kBlock = 16;
  int i = 0;
  for (; i + kBlock <= count; i += kBlock) {
    uint8_t block[kBlock];
    std::memcpy(block, alphas + i, kBlock);
    Pixel widened[kBlock];
    for (int j = 0; j < kBlock; ++j) widened[j] = Pixel{block[j]} << 24;
    std::memcpy(pixels + i, widened, sizeof widened);
  }
  for (; i < count; ++i) pixels[i] = Pixel{alphas[i]} << 24;
}

void Surface::MakeBlank(int x0, int x1, int y) {
  if (HoldsAlpha(y)) {
    std::memset(AlphaAt(x0, y), 0, x1 - x0);
  } else {
    FillPixels(At(x0, y), x1 - x0, blank_);
  }
}

void Surface::Extend(int y, Stretch wanted, bool claimed) {
  // The stretch grows by what is wanted and no more: blank pixels written ahead of a span that may never come are
  // painted over by ColorOver rather than claimed, and delivered.
  Stretch& drawn = rows_[y - box_.y0];
  const bool held = Holds(y);
  // Blank pixels for [x0, x1), but for those that the caller claimed.
  const auto blank = [&](int x0, int x1) {
    if (!held) return;
    if (!claimed) return MakeBlank(x0, x1, y);
    if (const int end = std::min(x1, wanted.x0); end > x0) MakeBlank(x0, end, y);
    if (const int start = std::max(x0, wanted.x1); x1 > start) MakeBlank(start, x1, y);
  };
  if (drawn.IsEmpty()) drawn = {wanted.x0, wanted.x0};
  if (wanted.x0 < drawn.x0) {
    blank(wanted.x0, drawn.x0);
    drawn.x0 = wanted.x0;
  }
  if (wanted.x1 > drawn.x1) {
    blank(drawn.x1, wanted.x1);
    drawn.x1 = wanted.x1;
  }
}

Surface::Stretch Surface::Drawn(int y, int x0, int x1) const {
  if (y < box_.y0 || y >= box_.y1) return {x0, x0};
  const Stretch& row = rows_[y - box_.y0];
  const Stretch common{std::max(row.x0, x0), std::min(row.x1, x1)};
  return common.IsEmpty() ? Stretch{x0, x0} : common;
}

IntRect Surface::DrawnBounds() const {
  IntRect bounds;
  int y = box_.y0;
  for (const Stretch& row : rows_) {
    bounds = Enclose(bounds, {row.x0, y, row.x1, y + 1});
    ++y;
  }
  return bounds;
}

void Surface::Read(int x, int y, int count, Pixel* out) const {
  const Stretch drawn = Readable(y, x, x + count);
  FillPixels(out, drawn.x0 - x, blank_);
  if (!drawn.IsEmpty()) std::copy_n(At(drawn.x0, y), drawn.x1 - drawn.x0, out + (drawn.x0 - x));
  FillPixels(out + (drawn.x1 - x), x + count - drawn.x1, blank_);
}

const Pixel* Surface::Settle() {
  for (int y = held_.y0; y < held_.y1; ++y) Widen(y);
  for (int y = held_.y0; y < held_.y1; ++y) Mark(box_.x0, y, box_.Width());
  return At(box_.x0, held_.y0);
}

void DeliverOverWhite(const Surface& surface, const PixelRows& rows, int left, int top) {
  const IntRect area = Moved(rows.area, -left, -top);
  const int bytes_per_pixel = rows.bytes_per_pixel;
  const BlankWriter blank(surface.Blank(), area.x0, area.Width(), bytes_per_pixel);
  const auto bytes = [bytes_per_pixel](int pixels) { return static_cast<size_t>(pixels) * bytes_per_pixel; };
  for (int y = area.y0; y < area.y1; ++y) {
    uint8_t* row = rows.top_row + (y - area.y0) * rows.stride;
    const Surface::Stretch drawn = surface.Readable(y, area.x0, area.x1);
    if (y + 1 < area.y1) surface.PrefetchForReading(y + 1, area.x0, area.x1);  // Read long after it was drawn on.
    NonWhite* known = rows.non_white ? &rows.non_white[y - area.y0] : nullptr;
    // The blank pixels are written where the row may not hold them already.
    const Surface::Stretch stale =
        known && blank.IsWhite() ? Moved(Within(*known, rows.area), -left) : Surface::Stretch{area.x0, area.x1};
    blank.Write(row, stale.x0, std::min(stale.x1, drawn.x0));
    if (!drawn.IsEmpty()) {
      uint8_t* const target = row + bytes(drawn.x0 - area.x0);
      const int count = drawn.x1 - drawn.x0;
      if (surface.HoldsAlpha(y)) {
        FlattenAlphaOverWhite(target, bytes_per_pixel, count, surface.AlphaAt(drawn.x0, y));
      } else {
        FlattenOverWhite(target, bytes_per_pixel, count, surface.At(drawn.x0, y));
      }
    }
    blank.Write(row, std::max(stale.x0, drawn.x1), stale.x1);
    if (known) {
      *known = Remaining(*known, rows.area,
                         blank.IsWhite() ? Moved(drawn, left) : Surface::Stretch{rows.area.x0, rows.area.x1});
    }
  }
}

}  // namespace veldomark::raster
