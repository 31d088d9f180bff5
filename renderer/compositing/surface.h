// A rectangle of pixels that costs only as much as is drawn on it.
#pragma once

#include <climits>
#include <vector>

#include "platform/gdi/pixel_rows.h"
#include "renderer/buffer.h"
#include "renderer/pixel.h"
#include "renderer/prefetch.h"

namespace veldomark::raster {

/// A run of rows, from `y0` to before `y1`.
struct Rows {
  int y0 = INT_MIN;
  int y1 = INT_MAX;

  bool Contains(int y) const { return y >= y0 && y < y1; }
  bool operator==(const Rows&) const = default;
};

/// Each row remembers the one stretch that has been drawn on. The rest is blank: never written, and never read.
///
/// A surface may hold the pixels of some of its rows only. The others still remember their stretches, so that the
/// bounds of what was drawn, and everything that follows from them, are those of the whole surface: the rows that are
/// held come out as they would on a surface that held them all.
///
/// A surface may hold a row as its alphas alone, a byte for each pixel, while all that is painted on it is black: most
/// of a page is black text and rules, and a quarter of the bytes is a quarter of the memory that drawing and delivery
/// go through. Black painted over black stays black in every colour, so the alphas are exactly those of the pixels.
/// Anything else that touches a row's pixels (`Edit`, `Claim`, `At`, `Read`, `Settle`) first widens the row to whole
/// pixels, which it holds from then on; the other rows keep their alphas.
class Surface {
 public:
  struct Stretch {
    int x0 = 0;
    int x1 = 0;
    bool IsEmpty() const { return x1 <= x0; }
  };
  enum class Depth { kPixels, kAlphaFirst };

  explicit Surface(const IntRect& box, Rows held = {}, Depth depth = Depth::kPixels);

  const IntRect& Box() const { return box_; }
  Pixel Blank() const { return blank_; }
  /// Makes the whole surface blank, and `color` what blank means. Every row holds whole pixels from then on.
  void Clear(Pixel color);
  /// Whether held row `y` holds alpha alone: every pixel of it is black, and the blank transparent.
  bool HoldsAlpha(int y) const { return alpha_rows_[y - held_.y0] != 0; }
  /// Whether some row may hold alpha alone.
  bool MayHoldAlpha() const { return may_hold_alpha_; }

  /// The rows whose pixels are held, within the box.
  const Rows& Held() const { return held_; }
  bool Holds(int y) const { return held_.Contains(y); }

  /// `count` pixels to draw on, which must lie within the box, in a row that is held.
  Pixel* Edit(int x, int y, int count) {
    Widen(y);
    Mark(x, y, count);
    return At(x, y);
  }
  /// `count` pixels to paint over, as Edit, but those that were blank are left as they were in memory, for the caller
  /// to write every one of: the result's `before` is the part of them that held pixels already, empty at x when none
  /// did.
  template <typename Unit>
  struct Claimed {
    Unit* pixels;
    Stretch before;
  };
  Claimed<Pixel> Claim(int x, int y, int count) {
    Widen(y);
    const Stretch before = ClaimStretch(x, y, count);
    return {At(x, y), before};
  }
  /// Claim on a row that holds alpha alone: the alphas of the pixels.
  Claimed<uint8_t> ClaimAlpha(int x, int y, int count) {
    const Stretch before = ClaimStretch(x, y, count);
    return {AlphaAt(x, y), before};
  }
  /// Notes that `count` pixels of the box are drawn on, without drawing: what Edit does to a row that is not held.
  void Mark(int x, int y, int count) {
    const Stretch& drawn = rows_[y - box_.y0];
    if (x < drawn.x0 || x + count > drawn.x1) Extend(y, {x, x + count});
  }
  /// Copies pixels out, from anywhere; those outside the box, or in a row not held, are blank.
  void Read(int x, int y, int count, Pixel* out) const;
  /// Writes blank into every pixel of the rows held that was never drawn on, so that the held rows lie in memory as
  /// Read gives them, one after another from the top; gives the first pixel.
  const Pixel* Settle();

  /// The part of [x0, x1) in row `y` that is not blank, held or not.
  Stretch Drawn(int y, int x0, int x1) const;
  /// The part of [x0, x1) in row `y` that `At` may be asked for: what is drawn, in a row that is held.
  Stretch Readable(int y, int x0, int x1) const { return Holds(y) ? Drawn(y, x0, x1) : Stretch{x0, x0}; }
  IntRect DrawnBounds() const;
  /// Asks the processor for the pixels of [x0, x1) in row `y`, where it is drawn on and held, ahead of their use: the
  /// processor's own guess starts afresh at each row.
  void PrefetchForReading(int y, int x0, int x1) const {
    const Stretch stretch = Readable(y, x0, x1);
    for (int x = stretch.x0; x < stretch.x1; x += Unit(y)) Prefetch(Address(x, y));
  }
  /// The same, for pixels that are about to be drawn on, whether they were drawn on before or not.
  void PrefetchForWriting(int y, int x0, int x1) const {
    if (!Holds(y)) return;
    for (int x = std::max(x0, box_.x0); x < std::min(x1, box_.x1); x += Unit(y)) {
      Prefetch(Address(x, y), /*for_writing=*/true);
    }
  }
  const Pixel* At(int x, int y) const {
    Widen(y);
    return pixels_.As<Pixel>() + Offset(x, y);
  }
  /// The alpha of a pixel of a row that holds alpha alone.
  const uint8_t* AlphaAt(int x, int y) const { return alphas_.As<uint8_t>() + Offset(x, y); }

 private:
  size_t Offset(int x, int y) const { return static_cast<size_t>(y - held_.y0) * box_.Width() + (x - box_.x0); }
  /// The pixels of held row `y` in a line of the processor's cache.
  int Unit(int y) const { return HoldsAlpha(y) ? kCacheLine : kCacheLine / sizeof(Pixel); }
  /// Where a pixel of a held row lies in memory, whatever the row holds.
  const void* Address(int x, int y) const {
    return HoldsAlpha(y) ? static_cast<const void*>(AlphaAt(x, y)) : pixels_.As<Pixel>() + Offset(x, y);
  }
  Pixel* At(int x, int y) { return pixels_.As<Pixel>() + Offset(x, y); }
  uint8_t* AlphaAt(int x, int y) { return alphas_.As<uint8_t>() + Offset(x, y); }
  /// What Claim notes of the row; gives the part that held pixels already.
  Stretch ClaimStretch(int x, int y, int count) {
    const Stretch& drawn = rows_[y - box_.y0];
    const Stretch before{std::max(drawn.x0, x), std::min(drawn.x1, x + count)};
    if (x < drawn.x0 || x + count > drawn.x1) Extend(y, {x, x + count}, /*claimed=*/true);
    return before.IsEmpty() ? Stretch{x, x} : before;
  }
  /// Widens the row's stretch to take in `wanted`, making the new pixels blank, except those of `wanted` when it is
  /// `claimed`.
  void Extend(int y, Stretch wanted, bool claimed = false);
  /// Makes the pixels [x0, x1) of a row that is held blank.
  void MakeBlank(int x0, int x1, int y);
  /// Row `y` from alpha alone to whole pixels, for what is drawn on it; nothing when it holds whole pixels already, or
  /// is not held. The pixels stay the same, so it may be done to a surface that is only read.
  void Widen(int y) const {
    if (Holds(y) && HoldsAlpha(y)) WidenRow(y);
  }
  void WidenRow(int y) const;

  IntRect box_;
  Rows held_;
  Buffer pixels_;
  Buffer alphas_;  ///< Of every held row, where it holds alpha alone; nothing when none may.
  std::vector<Stretch> rows_;
  mutable std::vector<uint8_t> alpha_rows_;  ///< Whether each held row holds alpha alone.
  Pixel blank_ = kTransparent;
  bool may_hold_alpha_ = false;
};

/// Writes the surface as seen over white to every pixel of `rows`, whose area is that of the surface moved right by
/// `left` and down by `top`. Where `rows` says what is white already, that is left as it is.
void DeliverOverWhite(const Surface& surface, const PixelRows& rows, int left, int top);

}  // namespace veldomark::raster
