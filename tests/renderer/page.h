// A small root surface for tests of the C interface.
#pragma once

#include <gmock/gmock.h>

#include <array>
#include <vector>

#include "renderer/kemr.h"
#include "tests/support/picture.h"

namespace veldomark::test {

using Color = std::array<double, 3>;

// Passes 2 to Near as the tolerance, leaving room for rounding in blended colours.
MATCHER_P(IsNear, expected, "is near " + testing::PrintToString(expected)) { return arg.Near(expected, 2); }

constexpr Rgb Gray(int level) { return {level, level, level}; }

inline void SetRectangle(KemR_renderer_t* renderer, double x, double y, double width, double height) {
  KemR_new_path(renderer);
  KemR_rectangle(renderer, x, y, width, height);
}

inline void FillRectangle(KemR_renderer_t* renderer, std::array<double, 4> box, Color color, double alpha = 1,
                          int blend_mode = 0) {
  SetRectangle(renderer, box[0], box[1], box[2], box[3]);
  // The state is initialised before colour, alpha and blend mode are set, so that it cannot undo
  // them.
  KemR_gState_init(renderer);
  KemR_set_fill_rgba(renderer, color[0], color[1], color[2]);
  KemR_set_fill_alpha(renderer, alpha);
  KemR_set_operator(renderer, blend_mode);
  KemR_fill_path(renderer);
}

/// Makes the fill a tiling of a cell of `width` by `height` pixels, whose box runs from the origin to `box`.
inline void StartTiling(KemR_renderer_t* renderer, const uint32_t* cell, int width, int height,
                        std::array<double, 2> box, std::array<double, 2> step) {
  // Only sets up the paint: the caller still has to set a path and fill it. The cell holds width *
  // height pixels of 32 bits.
  KemR_pattern_init(renderer, 0, KEMR_PATTERN_TILING);
  KemR_pattern_set_bBox(renderer, 0, 1, 0, 0, box[0], box[1]);
  KemR_pattern_set_stepX(renderer, 0, step[0]);
  KemR_pattern_set_stepY(renderer, 0, step[1]);
  KemR_pattern_set_tile_size(renderer, 0, width, height);
  KemR_pattern_set_tile_buffer(renderer, 0, cell);
}

// Owns one renderer for its lifetime and converts to its handle, so a page can be passed straight
// to the C functions. Copying is deleted because two owners would destroy the same handle.
class Page {
 public:
  static constexpr int kSize = 40;
  static constexpr std::array<double, 4> kAll{0, 0, kSize, kSize};

  Page() = default;
  Page(const Page&) = delete;
  ~Page() { KemR_renderer_destroy(handle_); }

  operator KemR_renderer_t*() const { return handle_; }

  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> bytes(kSize * kSize * 3);
    // At 24 bits a pixel takes three bytes, and a row 120.
    KemR_renderer_draw_to_memory(handle_, bytes.data(), kSize, kSize, 24);
    return bytes;
  }
  Rgb At(int x, int y) const {
    const auto bytes = Bytes();
    // Rows are stored from the top while y counts from the bottom: At(5, 10) reads row 29, at byte
    // (29 * 40 + 5) * 3 = 3495. Both coordinates must lie in 0 to 39.
    const uint8_t* pixel = &bytes[((kSize - 1 - y) * kSize + x) * 3];
    // Bytes are stored blue first, hence the reversed order.
    return {pixel[2], pixel[1], pixel[0]};
  }

 private:
  KemR_renderer_t* handle_ = KemR_renderer_create(kSize, kSize);
};

}  // namespace veldomark::test
