#include "renderer/compositing/surface.h"

#include <cstring>

#include "renderer/compositing/spans.h"

namespace veldomark::raster {

namespace {

Rows HeldOf(const IntRect& box, Rows held) {
  held = {std::max(held.y0, box.y0), std::min(held.y1, box.y1)};
  return held.y0 < held.y1 ? held : Rows{box.y0, box.y0};
}

}  // namespace

Surface::Surface(const IntRect& box, Rows held)
    : box_(box),
      held_(HeldOf(box, held)),
      pixels_(Area({box.x0, held_.y0, box.x1, held_.y1}) * sizeof(Pixel)),
      rows_(box.Height()) {}

void Surface::Clear(Pixel color) {
  blank_ = color;
  std::ranges::fill(rows_, Stretch{});
}

void Surface::Extend(int y, Stretch wanted, bool claimed) {
  constexpr int kSlack = 32;  // The next span is usually close by.
  Stretch& drawn = rows_[y - box_.y0];
  const bool held = Holds(y);
  // Blank pixels for [x0, x1), but for those that the caller claimed.
  const auto blank = [&](int x0, int x1) {
    if (!held) return;
    if (!claimed) return FillPixels(At(x0, y), x1 - x0, blank_);
    if (const int end = std::min(x1, wanted.x0); end > x0) FillPixels(At(x0, y), end - x0, blank_);
    if (const int start = std::max(x0, wanted.x1); x1 > start) FillPixels(At(start, y), x1 - start, blank_);
  };
  if (drawn.IsEmpty()) drawn = {wanted.x0, wanted.x0};
  if (wanted.x0 < drawn.x0) {
    const int x0 = std::max(wanted.x0 - kSlack, box_.x0);
    blank(x0, drawn.x0);
    drawn.x0 = x0;
  }
  if (wanted.x1 > drawn.x1) {
    const int x1 = std::min(wanted.x1 + kSlack, box_.x1);
    blank(drawn.x1, x1);
    drawn.x1 = x1;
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

void DeliverOverWhite(const Surface& surface, const IntRect& area, uint8_t* top_row, ptrdiff_t stride,
                      int bytes_per_pixel) {
  const auto bytes = [bytes_per_pixel](int pixels) { return static_cast<size_t>(pixels) * bytes_per_pixel; };
  std::vector<uint8_t> blank_row(bytes(area.Width()));
  FlattenOverWhite(blank_row.data(), bytes_per_pixel, area.Width(),
                   std::vector<Pixel>(area.Width(), surface.Blank()).data());
  // Nothing over white is white in every byte, which is quicker set than copied.
  const bool white = surface.Blank() == kTransparent;
  const auto blank = [&](uint8_t* target, size_t count) {
    if (white) {
      std::memset(target, 0xFF, count);
    } else {
      std::memcpy(target, blank_row.data(), count);
    }
  };
  for (int y = area.y0; y < area.y1; ++y) {
    uint8_t* row = top_row + (y - area.y0) * stride;
    const Surface::Stretch drawn = surface.Readable(y, area.x0, area.x1);
    if (y + 1 < area.y1) surface.PrefetchForReading(y + 1, area.x0, area.x1);  // Read long after it was drawn on.
    blank(row, bytes(drawn.x0 - area.x0));
    if (!drawn.IsEmpty()) {
      FlattenOverWhite(row + bytes(drawn.x0 - area.x0), bytes_per_pixel, drawn.x1 - drawn.x0, surface.At(drawn.x0, y));
    }
    blank(row + bytes(drawn.x1 - area.x0), bytes(area.x1 - drawn.x1));
  }
}

}  // namespace veldomark::raster
