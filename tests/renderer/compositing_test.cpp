/*
 * Draws on small pages through the renderer's C interface and checks the pixels that come out.
 * Some tests compare them with colours worked out by hand. The others draw the same content in two
 * ways, such as whole and in bands, and want the same result from both. A group is created from
 * its parent, drawn on, blended back or set as a mask, and then destroyed. The drawing helpers are
 * shared between tests and use fractional coordinates, so that edges cover pixels in part.
 */
#include <climits>
#include <span>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/device_context.h"
#include "tests/renderer/page.h"

namespace veldomark::test {
namespace {

// The number of the multiply mode, and so the index of its row in the first test's table: 0.2 x
// 0.8 = 0.16 gives 41, and 0.6 x 0.4 = 0.24 gives 61.
constexpr int kMultiply = 1;
/// A tiling cell of 4 x 4 pixels, a few of them opaque or half transparent.
constexpr uint32_t kMark[16] = {0, 0, 0, 0, 0, 0xFF0000FF, 0x80000080, 0, 0, 0xFF0000FF, 0xFF0000FF};

TEST(Compositing, BlendModesFollowTheStandard) {
  // Backdrop (0.2, 0.6, 0.8) under source (0.8, 0.4, 0.2), worked out by hand.
  const Rgb expected[] = {{204, 102, 51}, {41, 61, 41},    {214, 194, 214}, {82, 133, 173},
                          {51, 102, 51},  {204, 153, 204}, {255, 255, 255}, {0, 0, 0},
                          {173, 122, 82}, {89, 141, 180},  {153, 51, 153},  {173, 133, 173},
                          {205, 103, 52}, {51, 153, 204},  {205, 103, 52},  {50, 152, 203}};
  // The mode number is the index into the table, so the order of its rows matters. Mode 15, for
  // example, gives the backdrop the luminosity of the source: 0.498 instead of 0.502 lowers each
  // channel by 0.004, which turns 51, 153, 204 into 50, 152, 203.
  for (int mode = 0; mode < 16; ++mode) {
    Page page;
    FillRectangle(page, Page::kAll, {0.2, 0.6, 0.8});
    FillRectangle(page, Page::kAll, {0.8, 0.4, 0.2}, 1, mode);
    EXPECT_THAT(page.At(5, 5), IsNear(expected[mode])) << mode;
  }
}

TEST(Compositing, ThePaperIsNoBackdrop) {
  constexpr int kDifference = 10;
  Page page;
  // Against white, the difference would be cyan. Red shows that a page with nothing painted on it
  // does not take part in blending, although it is delivered as white.
  FillRectangle(page, Page::kAll, {1, 0, 0}, 1, kDifference);
  EXPECT_EQ(page.At(5, 5), kRed);
}

TEST(Compositing, IsolatedAndKnockoutGroups) {
  // Two grey squares multiply inside a group that lies over yellow.
  const struct {
    int knockout, isolated;
    Rgb overlap;
  } cases[] = {{0, 0, {64, 64, 0}}, {0, 1, Gray(64)}, {1, 0, {128, 128, 0}}, {1, 1, Gray(128)}};
  // Where the squares overlap, the second multiplies with the first, 0.5 x 0.5, unless the group
  // is a knockout, where it meets the group's initial backdrop instead. That backdrop is the
  // yellow page, or nothing when the group is isolated. So the four cases give 64 or 128, with
  // blue at 0 where yellow takes part and grey where it does not.
  for (const auto& c : cases) {
    Page page;
    FillRectangle(page, Page::kAll, {1, 1, 0});
    KemR_renderer_t* group = KemR_renderer_group_create(page, 1, c.knockout, c.isolated);
    FillRectangle(group, {0, 0, 20, 20}, {0.5, 0.5, 0.5}, 1, kMultiply);
    FillRectangle(group, {10, 10, 20, 20}, {0.5, 0.5, 0.5}, 1, kMultiply);
    KemR_renderer_blend_group(page, group, 1, 0);
    KemR_renderer_destroy(group);
    EXPECT_THAT(page.At(15, 15), IsNear(c.overlap)) << c.knockout << c.isolated;
    // This point lies outside both squares, which end at 30, so blending the group must leave the
    // page's yellow alone.
    EXPECT_EQ(page.At(35, 35), (Rgb{255, 255, 0}));
  }
}

TEST(Compositing, AGroupKnocksOutWithItsShapeNotItsOpacity) {
  Page page;
  KemR_renderer_t* outer = KemR_renderer_group_create(page, 1, 1, 1);
  FillRectangle(outer, Page::kAll, {1, 0, 0});
  KemR_renderer_t* inner = KemR_renderer_group_create(outer, 1, 0, 1);
  FillRectangle(inner, {0, 0, 10, 10}, {0, 0, 0}, 0.5);
  KemR_renderer_blend_group(outer, inner, 1, 0);
  KemR_renderer_destroy(inner);
  KemR_renderer_blend_group(page, outer, 1, 0);
  KemR_renderer_destroy(outer);
  // The inner group covers this point fully in shape but at half opacity, so the red under it goes
  // entirely and half black is left over white. Knocking out by opacity would keep half of the red
  // and give a dark red. At (12, 5), beyond the inner group, the red stays.
  EXPECT_THAT(page.At(5, 5), IsNear(Gray(127)));
  EXPECT_EQ(page.At(12, 5), kRed);
}

TEST(Compositing, WhatIsPaintedBesideEarlierPaintLeavesTheRestBlank) {
  // Half-black bands along the same rows, in turn: each widens what the rows have drawn on to one side, the other or
  // both, with gaps wider than the surface grows by at a time. Pixels come out as often covered as the bands cover
  // them.
  constexpr int kWidth = 256;
  constexpr int kHeight = 64;  // Large enough for the page's memory to be used again, so it holds old pixels.
  const std::vector<std::array<int, 2>> cases[] = {
      {{100, 110}, {0, 10}}, {{0, 10}, {100, 110}}, {{100, 110}, {60, 150}}, {{40, 50}, {45, 60}, {0, 256}}};
  for (const auto& bands : cases) {
    // This page is painted black all over and destroyed first, so that memory taken again for the
    // next page holds black wherever blanking is missed.
    KemR_renderer_t* old = KemR_renderer_create(kWidth, kHeight);
    FillRectangle(old, {0, 0, kWidth, kHeight}, {0, 0, 0});
    KemR_renderer_destroy(old);
    KemR_renderer_t* page = KemR_renderer_create(kWidth, kHeight);
    for (const auto [x0, x1] : bands) FillRectangle(page, {1.0 * x0, 0, 1.0 * (x1 - x0), 4}, {0, 0, 0}, 0.5);
    std::vector<uint8_t> bytes(size_t{kWidth} * kHeight * 3);
    KemR_renderer_draw_to_memory(page, bytes.data(), kWidth, kHeight, 24);
    KemR_renderer_destroy(page);
    // These are the first and the last row of the bands and the first row below them, which must
    // stay white.
    for (const int y : {0, 3, 4}) {
      for (int x = 0; x < kWidth; ++x) {
        const int covered =
            y < 4 ? std::ranges::count_if(bands, [x](auto band) { return x >= band[0] && x < band[1]; }) : 0;
        // The bytes start with the bottom row, so row 0 begins at 63 x 768 = 48,384.
        const uint8_t* pixel = &bytes[((kHeight - 1 - y) * kWidth + x) * 3];
        // Each half-black layer halves what is there, so the shift gives 255, 127 and 63 for none,
        // one and two layers.
        EXPECT_THAT(Gray(pixel[0]), IsNear(Gray(255 >> covered))) << x << ", " << y << " of " << bands.size();
      }
    }
  }
}

/// A mask whose group paints mid-grey on the left half, set as the engine does: inside a save of its own.
void SetHalfMask(KemR_renderer_t* page, int type, KemR_value_callback transfer = nullptr) {
  // The mask outlives this save and restore: it applies to what the caller paints afterwards, and
  // goes when the state around the pair is restored.
  KemR_save(page);
  KemR_renderer_t* group = KemR_renderer_group_create(page, 1, 0, 1);
  // On the left half the group has luminosity 0.5 and alpha 1, and on the right both are 0. The
  // type of mask therefore decides whether the left half lets paint through by half or in full.
  FillRectangle(group, {0, 0, 20, 40}, {0.5, 0.5, 0.5});
  KemR_renderer_set_softmask(page, group, type, transfer, nullptr);
  KemR_renderer_destroy(group);
  KemR_restore(page);
}

TEST(Compositing, ASoftMaskCoversObjectsAndGroupsUntilItsStateIsRestored) {
  Page page;
  KemR_save(page);
  SetHalfMask(page, KEMR_SOFTMASK_LUMINOSITY);
  FillRectangle(page, {0, 0, 40, 10}, {0, 0, 0});

  KemR_save(page);
  // Clearing the mask here does not free the group from it: row 15 is expected to be masked just
  // like row 5, which was painted directly.
  KemR_renderer_clear_softmask(page);
  KemR_renderer_t* group = KemR_renderer_group_create(page, 1, 0, 0);
  // The group has no mask of its own, so its content is masked once, when it is blended. Masked
  // twice, the left half would come out near 191 instead of 127.
  EXPECT_FALSE(KemR_renderer_has_softmask(group));
  FillRectangle(group, {0, 10, 40, 10}, {0, 0, 0});
  KemR_renderer_blend_group(page, group, 1, 0);
  KemR_renderer_destroy(group);
  KemR_restore(page);

  KemR_restore(page);
  KemR_restore(page);  // Surplus.
  // With the outer state restored the mask is gone, so this rectangle also reaches the right half,
  // which the mask had hidden.
  FillRectangle(page, {0, 20, 40, 10}, {0, 0, 0});
  for (const int y : {5, 15}) {
    EXPECT_THAT(page.At(10, y), IsNear(Gray(127)));
    EXPECT_EQ(page.At(30, y), kWhite);
  }
  EXPECT_EQ(page.At(30, 25), kBlack);
}

TEST(Compositing, TheTransferAlsoAppliesOutsideTheMasksGroup) {
  Page page;
  // The comma operator stores the inverted value and then returns 1. The left half's alpha of 1
  // becomes 0 and hides the paint; the right half, outside the group, goes from 0 to 1 and lets it
  // through.
  SetHalfMask(page, KEMR_SOFTMASK_ALPHA, [](void*, double input, double* value) { return *value = 1 - input, 1; });
  FillRectangle(page, Page::kAll, {0, 0, 0});
  EXPECT_EQ(page.At(10, 10), kWhite);
  EXPECT_EQ(page.At(30, 10), kBlack);
}

/// Slanted edges, a soft clip, a soft mask, a tiling that paints only some rows and a knockout group, all of which
/// reach across the rows of any band.
void DrawAcrossBands(KemR_renderer_t* page) {
  // This builds a path without painting it, so the caller can use it as a clip or fill it. The
  // bottom may lie above the top, as in the mask, which turns the triangle over.
  const auto triangle = [](KemR_renderer_t* renderer, double top, double bottom) {
    KemR_new_path(renderer);
    KemR_move_to(renderer, 1.3, top);
    KemR_line_to(renderer, 38.6, top + 7.7);
    KemR_line_to(renderer, 12.2, bottom);
    KemR_close_path(renderer);
  };
  FillRectangle(page, {0.5, 0.5, 39, 39.2}, {0.9, 0.8, 0.2});
  KemR_save(page);
  triangle(page, 2.4, 37.9);
  KemR_set_clip(page);
  KemR_renderer_t* mask = KemR_renderer_group_create(page, 1, 0, 1);
  triangle(mask, 30.1, 3.3);
  KemR_gState_init(mask);
  KemR_set_fill_rgba(mask, 1, 1, 1);
  KemR_fill_path(mask);
  KemR_renderer_set_softmask(page, mask, KEMR_SOFTMASK_LUMINOSITY, nullptr, nullptr);
  KemR_renderer_destroy(mask);
  triangle(page, 36.7, 0.35);
  KemR_gState_init(page);
  KemR_set_fill_rgba(page, 0.1, 0.3, 0.7);
  KemR_set_operator(page, kMultiply);
  KemR_fill_path(page);
  KemR_set_operator(page, 0);
  StartTiling(page, kMark, 4, 4, {4, 4}, {9.5, 11.5});
  SetRectangle(page, 0, 0, 40, 40);
  KemR_fill_path(page);
  // This ends both the clip and the soft mask, so the knockout group below is limited by neither.
  KemR_restore(page);
  KemR_renderer_t* group = KemR_renderer_group_create(page, 1, 1, 0);
  FillRectangle(group, {5.2, 6.7, 20.1, 22.4}, {0.5, 0.5, 0.5}, 0.6, kMultiply);
  FillRectangle(group, {14.9, 11.3, 20.6, 25.1}, {0.2, 0.9, 0.4}, 0.7);
  KemR_renderer_blend_group(page, group, 0.9, kMultiply);
  KemR_renderer_destroy(group);
}

TEST(Compositing, ABandHoldsTheRowsOfTheWholePage) {
  constexpr int kSize = Page::kSize;
  constexpr size_t kRowBytes = kSize * 3;
  Page whole;
  DrawAcrossBands(whole);
  const std::vector<uint8_t> expected = whole.Bytes();
  // The first three bands make up the page between them; the fourth is a single row, and the last
  // runs past both ends.
  const struct { int top, bottom; } bands[] = {{0, 13}, {13, 27}, {27, 40}, {19, 20}, {-5, 60}};
  for (const auto& band : bands) {
    KemR_renderer_t* page = KemR_renderer_band_create(kSize, kSize, band.top, band.bottom);
    // A band is drawn in the coordinates of the whole page, with nothing shifted, and is also
    // delivered at the full size. The rows it does not hold come out white.
    DrawAcrossBands(page);
    std::vector<uint8_t> bytes(expected.size());
    KemR_renderer_draw_to_memory(page, bytes.data(), kSize, kSize, 24);
    KemR_renderer_destroy(page);
    for (int y = 0; y < kSize; ++y) {
      const size_t offset = (kSize - 1 - y) * kRowBytes;  // Bottom row first.
      const bool held = y >= band.top && y < band.bottom;
      const auto row = [offset](const std::vector<uint8_t>& picture) {
        return std::vector<uint8_t>(picture.begin() + offset, picture.begin() + offset + kRowBytes);
      };
      const std::vector<uint8_t> white(kRowBytes, 0xFF);
      EXPECT_EQ(row(bytes), held ? row(expected) : white) << band.top << "-" << band.bottom << " row " << y;
    }
  }
}

/// What a pattern cell may hold, each reaching across the rows of any band: edges that cross rows at every slant,
/// under both fill rules, strokes, glyphs, images scaled up and turned, shadings and a tiling of its own.
using DrawCellContent = void (*)(KemR_renderer_t* cell);

// Lays down the path and leaves the painting to the caller. The outline crosses itself and the
// rectangle overlaps it, so the two fill rules have areas to disagree on.
void SlantedPath(KemR_renderer_t* cell) {
  KemR_new_path(cell);
  KemR_move_to(cell, 1.3, 2.45);
  KemR_line_to(cell, 33.6, 9.7);
  KemR_curve_to(cell, 20.1, 30.2, 40.5, 38.9, 3.2, 40.3);
  KemR_line_to(cell, 30.7, 0.6);
  KemR_close_path(cell);
  KemR_rectangle(cell, 8.4, 12.55, 14.3, 17.2);
}

// An outline one unit in size, handed to KemR_add_glyph. It starts no new path, so several glyphs
// can gather in one path.
void Triangle(const void* /*data*/, KemR_renderer_t* cell) {
  KemR_move_to(cell, 0, 0);
  KemR_line_to(cell, 1, 0.2);
  KemR_curve_to(cell, 1, 0.5, 0.5, 1, 0.1, 1);
  KemR_close_path(cell);
}

// Serves shadings with one input as well as with two. The count has to be looked at before
// inputs[1], which does not exist when there is a single input.
int InputsAsColor(void* /*data*/, const double* inputs, int count, double* red, double* green, double* blue) {
  *red = inputs[0];
  *green = count > 1 ? inputs[1] : 0.5;
  *blue = 0.3;
  return 0;
}

void DrawShading(KemR_renderer_t* cell, int type, std::array<double, 6> coords) {
  // The path becomes the clip because KemR_draw_shading is given no area of its own. The clip is
  // not undone, so nothing meant to lie outside it can be drawn on the cell afterwards. Types that
  // need fewer than six coordinates leave the rest at zero.
  SlantedPath(cell);
  KemR_set_clip(cell);
  KemR_gState_init(cell);
  KemR_pattern_init(cell, KEMR_SIDE_FILL, KEMR_PATTERN_SHADING);
  KemR_shading_init(cell, KEMR_SIDE_FILL, type);
  KemR_shading_set_function(cell, KEMR_SIDE_FILL, InputsAsColor, nullptr);
  KemR_shading_set_shading_matrix(cell, 0, 37, 3.5, -2.5, 41, 0.3, 0.7);
  KemR_shading_set_coords(cell, 0, coords[0], coords[1], coords[2], coords[3], coords[4], coords[5]);
  KemR_shading_set_extend(cell, 0, 1, 0);
  KemR_draw_shading(cell);
}

constexpr DrawCellContent kCellContents[] = {
    [](KemR_renderer_t* cell) {
      for (const int rule : {KEMR_FILL_NON_ZERO, KEMR_FILL_EVEN_ODD}) {
        SlantedPath(cell);
        KemR_set_fill_rule(cell, rule);
        KemR_gState_init(cell);
        KemR_set_fill_rgba(cell, 0.2, 0.5, 0.9);
        // The second fill is translucent, so the first still shows through it and the pixels
        // depend on both rules.
        KemR_set_fill_alpha(cell, rule == KEMR_FILL_NON_ZERO ? 1 : 0.6);
        KemR_set_matrix(cell, 0.9, 0.1, -0.2, 0.95, 2.3, 0.4);
        KemR_fill_path(cell);
      }
    },
    [](KemR_renderer_t* cell) {
      static constexpr double kDashes[] = {5.5, 2.25};
      SlantedPath(cell);
      KemR_gState_init(cell);
      KemR_set_stroke_rgba(cell, 0.7, 0.1, 0.3);
      KemR_set_stroke_alpha(cell, 0.8);
      KemR_set_line_width(cell, 3.3);
      KemR_set_line_cap(cell, 1);
      KemR_set_line_join(cell, 0);
      KemR_set_dash(cell, kDashes, 2, 1.5);
      KemR_stroke_path(cell);
      // The path is laid down again for a second stroke, of width 0, whose thickness cannot come
      // from the line width.
      SlantedPath(cell);
      KemR_gState_init(cell);
      KemR_set_line_width(cell, 0);
      KemR_stroke_path(cell);
    },
    [](KemR_renderer_t* cell) {
      KemR_new_path(cell);
      for (const double size : {3.7, 11.2, 29.5}) {
        // Each glyph leans by a fifth of its size and moves with it: size 11.2 has a slant of 2.24
        // and its origin near (5.33, 3.15).
        const double matrix[] = {size, 0, size / 5, size, 1.6 + size / 3, 0.35 + size / 4};
        KemR_add_glyph(cell, 7, matrix, Triangle, nullptr);
      }
      KemR_gState_init(cell);
      KemR_set_fill_rgba(cell, 0.1, 0.6, 0.2);
      KemR_fill_path(cell);
    },
    [](KemR_renderer_t* cell) {
      static constexpr uint8_t kSamples[] = {0,   0,   255, 0,   255, 0,   255, 0, 0,   30,  90, 200,
                                             250, 250, 0,   0,   0,   0,   9,   9, 9,   120, 60, 0,
                                             0,   90,  90,  255, 255, 255, 200, 0, 200, 70,  70, 70};
      for (const int interpolate : {0, 1}) {
        KemR_gState_init(cell);
        KemR_set_matrix(cell, 30, 6.5, -9.25, 26, 9.6 + 3 * interpolate, 2.2 * interpolate + 0.45);
        KemR_set_fill_alpha(cell, interpolate ? 0.7 : 1);
        // Three pixels of three bytes make the row length of 9, and four such rows use up the 36
        // samples exactly. The interpolated copy is shifted and translucent, so the plain one
        // stays visible beneath it.
        KemR_draw_image(cell, kSamples, 3, 4, 9, KEMR_FORMAT_BGR, interpolate, -1, -1);
      }
    },
    [](KemR_renderer_t* cell) {
      // Small objects, each on a few rows: sharp joins, square caps and rules of no thickness reach beyond their
      // points.
      for (int i = 0; i < 9; ++i) {
        const double y = 0.45 + 4.6 * i;
        KemR_new_path(cell);
        KemR_move_to(cell, 2 + i, y);
        KemR_line_to(cell, 9.5 + i, y + 2.2);
        KemR_line_to(cell, 17.5 + i, y);
        KemR_gState_init(cell);
        KemR_set_stroke_rgba(cell, 0.1 * i, 0.4, 0.6);
        KemR_set_line_width(cell, 1.7);
        KemR_set_miter_limit(cell, 20);
        KemR_set_line_cap(cell, 2);
        KemR_stroke_path(cell);
        // When i is 0, 3 or 6 the rectangle has no height; the others are 1.3 high.
        FillRectangle(cell, {25.3, y + 1.1, 6.5, i % 3 ? 1.3 : 0.0}, {0.8, 0.2, 0.1}, 0.8);
      }
      static constexpr uint8_t kSamples[] = {0, 90, 200, 255};
      KemR_gState_init(cell);
      KemR_set_matrix(cell, 5.5, 0.7, -0.4, 3.2, 30.1, 20.35);
      KemR_draw_image(cell, kSamples, 2, 2, 2, KEMR_FORMAT_GRAY, 1, -1, -1);
      // The clip gives the shading its small area, and the save keeps that clip from reaching
      // beyond it.
      KemR_save(cell);
      SetRectangle(cell, 29.5, 30.25, 6.3, 2.5);
      KemR_set_clip(cell);
      KemR_gState_init(cell);
      KemR_pattern_init(cell, KEMR_SIDE_FILL, KEMR_PATTERN_SHADING);
      KemR_shading_init(cell, KEMR_SIDE_FILL, 2);
      KemR_shading_set_function(cell, KEMR_SIDE_FILL, InputsAsColor, nullptr);
      KemR_shading_set_coords(cell, 0, 29.5, 0, 36, 0, 0, 0);
      KemR_draw_shading(cell);
      KemR_restore(cell);
    },
    [](KemR_renderer_t* cell) { DrawShading(cell, 1, {}); },
    [](KemR_renderer_t* cell) {
      DrawShading(cell, 2, {3.1, 2.2, 33.8, 39.5});
    },
    [](KemR_renderer_t* cell) {
      DrawShading(cell, 3, {10.5, 20.5, 2, 25.5, 18.5, 17});
    },
    [](KemR_renderer_t* cell) {
      KemR_gState_init(cell);
      StartTiling(cell, kMark, 4, 4, {4, 4}, {5.3, 4.6});
      SlantedPath(cell);
      KemR_fill_path(cell);
    },
};

TEST(Compositing, ACellDrawnInBandsHoldsTheRowsOfTheWholeCell) {
  constexpr int kWidth = 37, kHeight = 43;
  constexpr size_t kPixels = size_t{kWidth} * kHeight;
  for (size_t content = 0; content < std::size(kCellContents); ++content) {
    // Takes over the cell: it draws the content, copies the pixels out and destroys the cell. The
    // copy has the size of the whole cell even for a band, whose rows keep their places in it, so
    // the same y finds a row in both.
    const auto draw = [&](KemR_renderer_t* cell) {
      kCellContents[content](cell);
      std::vector<uint32_t> pixels(kPixels);
      KemR_renderer_tile_copy_buffer(cell, pixels.data());
      KemR_renderer_destroy(cell);
      return pixels;
    };
    const std::vector<uint32_t> whole = draw(KemR_renderer_tile_create(kWidth, kHeight));
    // Content that painted nothing would match in any band, so a blank cell is ruled out first.
    ASSERT_NE(std::ranges::count(whole, 0U), kPixels) << content;
    // Bands of every height up to a few rows meet at every row; the last runs past both ends.
    for (const int rows : {1, 2, 3, 5, 7, 11, 60}) {
      // With 60 rows the loop starts at -8 and runs once, as -8 + 60 = 52 is past the last row.
      // With 11, the bands start at 0, 11, 22 and 33, and the last one ends at 44, one row beyond
      // the cell.
      for (int top = rows == 60 ? -8 : 0; top < kHeight; top += rows) {
        const std::vector<uint32_t> band = draw(KemR_renderer_band_create(kWidth, kHeight, top, top + rows));
        for (int y = std::max(top, 0); y < std::min(top + rows, kHeight); ++y) {
          const auto row = [y](const std::vector<uint32_t>& pixels) {
            return std::vector(pixels.begin() + y * kWidth, pixels.begin() + (y + 1) * kWidth);
          };
          EXPECT_EQ(row(band), row(whole)) << "content " << content << ", band " << top << "+" << rows << ", row " << y;
        }
      }
    }
  }
}

/// How PaintOnRows paints a tiling over a backdrop.
enum class Way { kNormal, kMultiplied, kStroked, kInKnockoutGroup, kUnderSoftMask };
// The test goes through this list, so a new way has to be added here as well to be tested.
constexpr Way kWays[] = {Way::kNormal, Way::kMultiplied, Way::kStroked, Way::kInKnockoutGroup, Way::kUnderSoftMask};

/// Fills or strokes a slanted path with a tiling, on the given rows only.
void PaintOnRows(KemR_renderer_t* page, Way way, int top, int bottom) {
  SlantedPath(page);
  KemR_gState_init(page);
  // The limit belongs to the object being painted: the page holds all its rows, unlike a renderer
  // created as a band.
  KemR_set_rows(page, top, bottom);
  KemR_set_fill_alpha(page, 0.7);
  KemR_set_operator(page, way == Way::kMultiplied ? kMultiply : 0);
  StartTiling(page, kMark, 4, 4, {4, 4}, {5.3, 4.6});
  if (way == Way::kStroked) {
    KemR_set_stroke_rgba(page, 0.2, 0.6, 0.1);
    KemR_set_line_width(page, 2.6);
    return KemR_stroke_path(page);
  }
  KemR_fill_path(page);
}

TEST(Compositing, AnObjectPaintedOnceForEachOfARunOfBandsIsPaintedOnce) {
  const auto draw = [](Page& page, Way way, std::span<const int> edges) {
    FillRectangle(page, {2.5, 3.5, 30, 33}, {0.9, 0.8, 0.2});
    KemR_renderer_t* group = way == Way::kInKnockoutGroup ? KemR_renderer_group_create(page, 1, 1, 0) : nullptr;
    if (group) FillRectangle(group, {5.2, 6.7, 30.1, 22.4}, {0.5, 0.5, 0.5}, 0.6);
    if (way == Way::kUnderSoftMask) SetHalfMask(page, KEMR_SOFTMASK_ALPHA, nullptr);
    // Each pair of neighbouring edges paints the same object once more on its own rows. At an
    // alpha of 0.7, a row painted twice would keep 0.3 x 0.3 = 0.09 of the backdrop under an
    // opaque mark instead of 0.3, so an overlap shows, as does a gap.
    for (size_t i = 0; i + 1 < edges.size(); ++i) PaintOnRows(group ? group : page, way, edges[i], edges[i + 1]);
    if (group) KemR_renderer_blend_group(page, group, 0.9, 0);
    // In the ways without a group this passes null, which the call has to accept.
    KemR_renderer_destroy(group);
  };
  // The outer edges are the limits of int, so the first and last bands are open-ended. The second
  // list also has bands that lie wholly above or below the page and must add nothing.
  const std::vector<int> bands[] = {{INT_MIN, 9, 10, 23, INT_MAX}, {INT_MIN, -3, 0, 40, 41, INT_MAX}};
  for (const Way way : kWays) {
    Page whole;
    draw(whole, way, std::vector{INT_MIN, INT_MAX});
    for (const std::vector<int>& edges : bands) {
      Page banded;
      draw(banded, way, edges);
      EXPECT_EQ(banded.Bytes(), whole.Bytes()) << static_cast<int>(way) << " in " << edges.size() - 1 << " bands";
    }
    // One band alone must differ from the whole; otherwise the equality above would not show that
    // the rows limit anything.
    Page one_band;
    draw(one_band, way, std::vector{10, 23});
    EXPECT_NE(one_band.Bytes(), whole.Bytes()) << static_cast<int>(way);
  }
}

TEST(Compositing, OnlyTheFirstClipIsDeliveredToADeviceContext) {
  Bitmap bitmap(20, 20, PixelFormat::k32Bit);
  bitmap.Fill(MakeColor(0, 0, 255));
  BitmapDeviceContext dc(bitmap);
  KemR_renderer_t* page = KemR_renderer_win32_create(static_cast<DeviceContext*>(&dc));
  // The first clip sets the area that is delivered, 18 x 10; the second narrows the painting to 2
  // x 2 within it.
  SetRectangle(page, 0, 0, 18, 10);
  KemR_set_clip(page);
  SetRectangle(page, 0, 0, 2, 2);
  KemR_set_clip(page);
  FillRectangle(page, Page::kAll, {1, 0, 0});
  KemR_renderer_draw_to_DC(page, static_cast<DeviceContext*>(&dc), 5, 5, 32);
  KemR_renderer_destroy(page);
  // Delivery starts at (5, 5). Device pixel (19, 14) is page pixel (14, 9): inside the first clip
  // but outside the second, so blank paper is delivered there. Pixel (19, 15) is page row 10, just
  // past the first clip, and keeps the bitmap's blue.
  EXPECT_EQ(bitmap.Pixel(5, 5), MakeColor(255, 0, 0));
  EXPECT_EQ(bitmap.Pixel(19, 14), kWhiteColor);
  EXPECT_EQ(bitmap.Pixel(4, 5), MakeColor(0, 0, 255));
  EXPECT_EQ(bitmap.Pixel(19, 15), MakeColor(0, 0, 255));
}

TEST(Compositing, DeliveringOverRowsKnownToBeWhiteGivesWhatAFreshDeliveryGives) {
  // Successive pages delivered to the same memory, each but the last over all of it, as chunks of a file are.
  constexpr int kSize = Page::kSize, kStride = kSize * 3, kRight = 10;
  const struct {
    std::array<double, 4> box;  ///< What the page fills; none when empty.
    bool gray = false;          ///< Whether its surface is cleared to gray.
    int left = 0;               ///< Where it lies on the device; it reaches to the right edge.
  } pages[] = {{{5, 5, 20, 10}},
               {},
               {Page::kAll},
               {{30, 20, 5, 5}},
               {{4, 4, 2, 2}, true},
               {{2, 0, 5, 40}},
               {{0, 0, 5, 5}, false, kRight},
               {{20, 30, 4, 4}},
               {}};
  std::vector<uint8_t> delivered(kSize * kStride, 0), expected(delivered.size(), 0);
  // The memory starts as zeros, which are black, so each row is first marked as possibly not white
  // over its full width. Marked as white, it could keep its black where a page has blank paper.
  // These ranges are carried from page to page along with the pixels they describe.
  std::vector<NonWhite> non_white(kSize, {0, kSize});
  for (const auto& page : pages) {
    const int width = kSize - page.left;
    KemR_renderer_t* renderer = KemR_renderer_create(width, kSize);
    if (page.gray) KemR_renderer_clear_surface(renderer, 0.5, 0.5, 0.5, 1);
    if (page.box[2] > 0) FillRectangle(renderer, page.box, {1, 0, 0});
    // Row 0 is the last in memory, at 39 x 120 = 4,680, and the negative stride leads back from
    // there, in the same bottom-first order as the fresh delivery.
    BitmapDeviceContext device(
        PixelRows{{0, 0, kSize, kSize}, delivered.data() + (kSize - 1) * kStride, -kStride, 3, non_white.data()});
    KemR_renderer_draw_to_DC(renderer, static_cast<DeviceContext*>(&device), page.left, 0, 24);
    std::vector<uint8_t> fresh(kSize * width * 3);
    KemR_renderer_draw_to_memory(renderer, fresh.data(), width, kSize, 24);
    KemR_renderer_destroy(renderer);
    for (int y = 0; y < kSize; ++y) {
      // Copies only the columns that the page covers. For the page that starts at 10, the ten
      // columns to its left keep what earlier pages put there.
      std::copy_n(&fresh[y * width * 3], width * 3, &expected[y * kStride + page.left * 3]);
    }
    // Later pages build on these bytes, so the test stops at the first difference instead of
    // reporting it again for each page after it.
    ASSERT_EQ(delivered, expected) << &page - pages;
  }
}

/// Fills a slanted quadrilateral, whose edges cover pixels in part, from (x, y), `width` wide and `height` high.
void FillSlanted(KemR_renderer_t* renderer, std::array<double, 4> box, Color color, double alpha = 1) {
  // The box {2, 2, 12, 9}, for example, gives the corners (2.3, 2.6), (14, 2.2), (12.3, 11) and
  // (3.1, 10.6), so no side runs along a row or column of pixels.
  const auto [x, y, width, height] = box;
  KemR_new_path(renderer);
  KemR_move_to(renderer, x + 0.3, y + 0.6);
  KemR_line_to(renderer, x + width, y + 0.2);
  KemR_line_to(renderer, x + width - 1.7, y + height);
  KemR_line_to(renderer, x + 1.1, y + height - 0.4);
  KemR_close_path(renderer);
  KemR_gState_init(renderer);
  KemR_set_fill_rgba(renderer, color[0], color[1], color[2]);
  KemR_set_fill_alpha(renderer, alpha);
  KemR_fill_path(renderer);
}

TEST(Compositing, APageOfBlackHeldAsItsAlphaComesOutAsOneOfWholePixels) {
  // A fresh root keeps only the alpha of the pixels of each row while all that row is given is black; one that is
  // cleared first holds whole pixels throughout. Whatever is drawn on them, they must deliver and give the same bytes.
  constexpr int kSize = Page::kSize;
  struct Object {
    std::array<double, 4> box;
    Color color{0, 0, 0};
    double alpha = 1;
    bool grouped = false;  ///< Drawn in a group of its own, blended in at half opacity.
  };
  const struct {
    std::vector<Object> objects;
    std::array<int, 2> band{};  ///< The rows from and before which a band holds pixels; all when none.
  } cases[] = {
      {{{{2, 2, 12, 9}}, {{8, 5, 20, 7}}, {{1, 20, 38, 3}}}},  // black over its own edges
      {{{{10, 10, 6, 20}, {0, 0, 0}, 0.5}, {{4, 12, 30, 6}}, {{0, 14, 40, 2}, {0, 0, 0}, 0.25}}},  // widening both ways
      {{{{2, 2, 12, 9}}, {{5, 4, 10, 10}, {1, 0, 0}}, {{7, 3, 20, 8}}, {{3, 30, 9, 6}}}},     // red, then black again
      {{{{5, 4, 10, 10}, {0, 0.5, 1}, 0.5}, {{2, 2, 30, 30}}}},                               // colour first
      {{{{2, 2, 30, 4}}, {{2, 10, 30, 4}}, {{33, 2, 5, 4}, {0, 0, 0.8}}, {{2, 20, 30, 4}}}},  // a line ends in colour
      {{{{2, 2, 12, 9}}, {{6, 6, 14, 14}, {0, 0, 0}, 1, true}, {{20, 20, 9, 9}}}},            // a group of black
      {{{{2, 2, 30, 30}}, {{8, 5, 20, 7}, {0, 0, 0}, 0.5}}, {12, 26}},                        // a band
      {{{{2, 2, 30, 30}}, {{8, 5, 20, 20}, {0, 1, 0}}}, {12, 26}},                            // a band, widened
  };
  for (const auto& test : cases) {
    const auto& [objects, band] = test;
    // A band left out is {0, 0}, so a last edge of 0 stands for the whole page.
    const bool whole = band[1] == 0;
    const auto make = [&] {
      return whole ? KemR_renderer_create(kSize, kSize) : KemR_renderer_band_create(kSize, kSize, band[0], band[1]);
    };
    KemR_renderer_t* alphas = make();
    KemR_renderer_t* pixels = make();
    // Clearing to fully transparent leaves this page as blank as the other, so the two differ in
    // how they hold pixels and not in what they show.
    KemR_renderer_clear_surface(pixels, 0, 0, 0, 0);
    for (KemR_renderer_t* page : {alphas, pixels}) {
      for (const Object& object : objects) {
        if (!object.grouped) {
          FillSlanted(page, object.box, object.color, object.alpha);
          continue;
        }
        KemR_renderer_t* group = KemR_renderer_group_create(page, 1, 0, 1);
        FillSlanted(group, object.box, object.color, object.alpha);
        KemR_renderer_blend_group(page, group, 0.5, 0);
        KemR_renderer_destroy(group);
      }
    }
    const auto trace = testing::Message() << "case " << &test - cases;
    // The two depths are compared separately, as 24 bits carry three bytes a pixel and 32 bits
    // carry four.
    for (const int bits : {24, 32}) {
      std::vector<uint8_t> expected(kSize * kSize * bits / 8), delivered(expected.size());
      KemR_renderer_draw_to_memory(pixels, expected.data(), kSize, kSize, bits);
      KemR_renderer_draw_to_memory(alphas, delivered.data(), kSize, kSize, bits);
      EXPECT_EQ(delivered, expected) << trace << ", " << bits << " bits";
    }
    // The buffers are asked for after the deliveries, so those work from the pages as the drawing
    // left them. Both pointers are used before their renderers are destroyed below.
    const auto* expected = static_cast<const uint32_t*>(KemR_renderer_tile_buffer(pixels));
    const auto* settled = static_cast<const uint32_t*>(KemR_renderer_tile_buffer(alphas));
    // The buffer of a band holds its own rows alone: {12, 26} has 14 rows of 40 pixels, and
    // comparing the full 40 rows would read past its end.
    const int rows = whole ? kSize : band[1] - band[0];
    EXPECT_TRUE(std::equal(settled, settled + rows * kSize, expected)) << trace << ", as a cell";
    KemR_renderer_destroy(alphas);
    KemR_renderer_destroy(pixels);
  }
}

}  // namespace
}  // namespace veldomark::test
