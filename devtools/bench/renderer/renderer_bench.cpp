// Whole letter pages at 150 dpi, from the creation of the surface to its delivery.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "renderer/kemr.h"

namespace {

constexpr int kWidth = 1275;
constexpr int kHeight = 1650;

// Runs draw once per round on a fresh surface. The callback must leave that surface alive, as it
// is delivered and destroyed here afterwards. The pixel buffer is allocated once, outside the
// timing, and each round writes to it again.
template <typename Draw>
void DrawPages(benchmark::State& state, Draw draw) {
  std::vector<uint8_t> pixels(size_t{kWidth} * kHeight * 3);
  for (auto _ : state) {
    KemR_renderer_t* page = KemR_renderer_create(kWidth, kHeight);
    draw(page);
    KemR_renderer_draw_to_memory(page, pixels.data(), kWidth, kHeight, 24);
    KemR_renderer_destroy(page);
  }
}

// Draws two closed outlines in a unit-sized space. For r = 0.5 the path runs from x = 0 over the
// top to x = 1 and back below. For r = -0.35 it starts at 0.85 and runs to 0.15, the opposite way
// round, which leaves the inside open as a hole.
void LetterO(const void* /*data*/, KemR_renderer_t* page) {
  for (const double r : {0.5, -0.35}) {
    const double h = std::abs(r) * 1.3;
    KemR_move_to(page, 0.5 - r, 0);
    KemR_curve_to(page, 0.5 - r, h, 0.5 + r, h, 0.5 + r, 0);
    KemR_curve_to(page, 0.5 + r, -h, 0.5 - r, -h, 0.5 - r, 0);
  }
}

/// 5,000 glyphs; the argument is the size of the cache.
void Glyphs(benchmark::State& state) {
  KemR_set_glyph_cache_size(state.range(0));
  DrawPages(state, [](KemR_renderer_t* page) {
    for (int line = 0; line < 50; ++line) {
      KemR_new_path(page);
      for (int i = 0; i < 100; ++i) {
        // Each glyph is 10 wide and 14 high. The steps of 10.7 and 29.3 are fractional, so glyphs
        // land at varying offsets within a pixel. The last one starts at 1159.3, 1535.7, still on
        // the page.
        const double matrix[] = {10, 0, 0, 14, 100 + i * 10.7, 100 + line * 29.3};
        // The numbers run from 1 to 60 though all glyphs share one outline, so a cache keyed by
        // number meets 60 different glyphs, repeated across the page.
        KemR_add_glyph(page, 1 + (i * 7 + line) % 60, matrix, LetterO, nullptr);
      }
      KemR_fill_path(page);
    }
  });
}

void Strokes(benchmark::State& state) {
  DrawPages(state, [](KemR_renderer_t* page) {
    KemR_set_line_width(page, 1.5);
    for (int i = 0; i < 2000; ++i) {
      // The start stays below 1100 and 1500, which keeps the curve's reach of 100 by 90 on the
      // page. The pair repeats only after 16,500 steps, so the 2000 strokes all start at different
      // points.
      const double x = i * 37 % 1100, y = i * 53 % 1500;
      KemR_new_path(page);
      KemR_move_to(page, x, y);
      KemR_curve_to(page, x + 60, y, x + 20, y + 90, x + 100, y + 80);
      KemR_stroke_path(page);
    }
  });
}

/// A square image over the whole page; the arguments are its side, its format and the skew.
void Images(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  std::vector<uint8_t> rows(size_t{4} * side * side);
  // The product is shifted, then cut to a byte: bytes 1 and 2 become 3 and 7. The pattern varies
  // along the row, so the image is not one flat colour.
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<uint8_t>(i * 31 >> 3);
  DrawPages(state, [&](KemR_renderer_t* page) {
    // The negative height with the offset kHeight turns the unit square over, and a skew of 50
    // shifts its right edge by 50 pixels against its left.
    KemR_set_matrix(page, kWidth, static_cast<double>(state.range(2)), 0, -kHeight, 0, kHeight);
    KemR_draw_image(page, rows.data(), side, side, 4 * side, static_cast<int>(state.range(1)), 0, -1, -1);
  });
}

/// Twenty half-transparent groups; the argument is their blend mode.
void Groups(benchmark::State& state) {
  DrawPages(state, [&](KemR_renderer_t* page) {
    for (int i = 0; i < 20; ++i) {
      KemR_renderer_t* group = KemR_renderer_group_create(page, 1, 0, 0);
      // Each square overlaps the one before, so later groups blend with earlier results. The last
      // ends at 1069.5, 1449.5, within the page.
      KemR_rectangle(group, 40.5 * i, 60.5 * i, 300, 300);
      KemR_fill_path(group);
      // The group must be blended before it is destroyed, since its drawing lives on its own
      // surface until then.
      KemR_renderer_blend_group(page, group, 0.5, static_cast<int>(state.range(0)));
      KemR_renderer_destroy(group);
    }
  });
}

BENCHMARK(Glyphs)->Arg(0)->Arg(16 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(Strokes)->Unit(benchmark::kMillisecond);
// A side of 300 is enlarged to cover the page, while 3000 is reduced; only the last case is
// skewed.
BENCHMARK(Images)
    ->Args({300, KEMR_FORMAT_BGR, 0})
    ->Args({3000, KEMR_FORMAT_BGR, 0})
    ->Args({3000, KEMR_FORMAT_MONO, 0})
    ->Args({1000, KEMR_FORMAT_BGRA, 50})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Groups)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
