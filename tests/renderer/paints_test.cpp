#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "renderer/pixel.h"
#include "tests/renderer/page.h"

namespace veldomark::test {
namespace {

using Bytes = std::vector<uint8_t>;

void CoverPage(KemR_renderer_t* page) { KemR_set_matrix(page, 40, 0, 0, -40, 0, 40); }

TEST(Images, Formats) {
  std::vector<uint32_t> palette(256, 0xFF0000FF);
  palette[0] = 0xFFFF0000;
  const struct {
    int format;
    Bytes row;
    Rgb left, right;
    int key = -1;
  } cases[] = {
      {KEMR_FORMAT_BGRA, {0, 0, 255, 255, 0, 0, 0, 128}, kRed, Gray(127)},
      {KEMR_FORMAT_BGR, {0, 0, 255, 255, 0, 0}, kRed, kBlue},
      {KEMR_FORMAT_BGR, {0, 0, 255, 255, 0, 0}, kWhite, kBlue, 0x0000FF},
      {KEMR_FORMAT_GRAY, {10, 200}, Gray(10), Gray(200)},
      {KEMR_FORMAT_MONO, {0x40}, kBlack, kWhite},
      {KEMR_FORMAT_PALETTE_8, {0, 7}, kRed, kBlue},
      {KEMR_FORMAT_PALETTE_1, {0x80}, kBlue, kRed},
  };
  for (const auto& c : cases) {
    Page page;
    CoverPage(page);
    KemR_draw_palette_image(page, c.row.data(), 2, 1, static_cast<int>(c.row.size()), c.format, 0, palette.data(),
                            c.key, c.key);
    EXPECT_THAT(page.At(19, 5), IsNear(c.left)) << c.format;
    EXPECT_THAT(page.At(20, 5), IsNear(c.right)) << c.format;
  }
}

TEST(Images, Placements) {
  const uint8_t samples[] = {0, 80, 160, 240};
  const struct {
    std::array<double, 6> m;
    int x, y, level;
  } cases[] = {
      {{40, 0, 0, -40, 0, 40}, 30, 10, 80},    // Upright.
      {{-40, 0, 0, 40, 40, 0}, 30, 10, 160},   // Flipped both ways.
      {{0, 40, 40, 0, 0, 0}, 30, 10, 0},       // A quarter turn.
      {{20, 20, 20, -20, 0, 20}, 30, 20, 80},  // An eighth.
      {{20, 20, 20, -20, 0, 20}, 2, 2, 255},   // Beside it.
      {{1, 0, 0, -1, 5, 6}, 5, 5, 120},        // Reduced to the average.
      {{40, 0, 0, -0.2, 0, 5.5}, 10, 5, 80},   // A thin strip takes its whole row.
  };
  for (const auto& [m, x, y, level] : cases) {
    Page page;
    KemR_set_matrix(page, m[0], m[1], m[2], m[3], m[4], m[5]);
    KemR_draw_image(page, samples, 2, 2, 2, KEMR_FORMAT_GRAY, 0, -1, -1);
    EXPECT_THAT(page.At(x, y), IsNear(Gray(level))) << m[0] << " " << m[1];
  }
}

TEST(Images, AnOpaqueImageGivesThePixelsThatPaintingItOverWould) {
  // Gray samples are known to be opaque, and replace what lies under them; the same samples as BGRA are painted over.
  const Bytes gray = {0, 80, 160, 240, 30, 200};
  Bytes bgra;
  for (const uint8_t level : gray) bgra.insert(bgra.end(), {level, level, level, 255});
  const std::array<double, 6> placements[] = {
      {24, 0, 0, -16, 6, 30},         // Enlarged by whole pixels.
      {-25, 0, 0, 25, 30, 5},         // Flipped.
      {13.3, 0, 0, -9.7, 2.4, 31.1},  // Edges that cover pixels in part.
      {2, 0, 0, -1.5, 9, 9},          // Reduced.
  };
  for (const auto& m : placements) {
    Page painted_over, replaced;
    for (KemR_renderer_t* page :
         {static_cast<KemR_renderer_t*>(painted_over), static_cast<KemR_renderer_t*>(replaced)}) {
      FillRectangle(page, {4, 4, 24, 12}, {0, 0, 1});
      KemR_set_matrix(page, m[0], m[1], m[2], m[3], m[4], m[5]);
    }
    KemR_draw_image(painted_over, bgra.data(), 3, 2, 12, KEMR_FORMAT_BGRA, 0, -1, -1);
    KemR_draw_image(replaced, gray.data(), 3, 2, 3, KEMR_FORMAT_GRAY, 0, -1, -1);
    EXPECT_EQ(painted_over.Bytes(), replaced.Bytes()) << m[0];
  }
}

TEST(Images, OneChannelAndColourSamplesShrinkAlike) {
  // One channel is mixed a group of samples at a time, colours a pixel's channels side by side: the same levels in
  // either layout give the same pixels, here for levels of 0 and 255 that a one-bit image also has.
  constexpr int kWidth = 61, kHeight = 23;
  Bytes gray, bgr, mono((kWidth + 7) / 8 * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool set = (x * 7 + y * 3) % 5 < 2 || x % 11 == 0;
      const uint8_t level = set ? 255 : 0;
      gray.push_back(level);
      bgr.insert(bgr.end(), {level, level, level});
      if (set) mono[y * ((kWidth + 7) / 8) + x / 8] |= 0x80 >> (x % 8);
    }
  }
  const std::array<double, 6> placements[] = {
      {26.5, 0, 0, -9.8, 3.3, 30.2},    // Shrunk a few samples to a pixel.
      {4.6, 0, 0, -1.7, 1.2, 38.5},     // Over eight samples to a pixel, the last of them at the image's edge.
      {-30.1, 0, 0, 11.4, 35.6, 7},     // Flipped both ways.
      {0.9, 0, 0, -0.9, 20.05, 20.05},  // The whole image in one pixel.
  };
  for (const auto& m : placements) {
    Page from_gray, from_mono, from_bgr;
    for (KemR_renderer_t* page : {static_cast<KemR_renderer_t*>(from_gray), static_cast<KemR_renderer_t*>(from_mono),
                                  static_cast<KemR_renderer_t*>(from_bgr)}) {
      KemR_set_matrix(page, m[0], m[1], m[2], m[3], m[4], m[5]);
    }
    KemR_draw_image(from_gray, gray.data(), kWidth, kHeight, kWidth, KEMR_FORMAT_GRAY, 0, -1, -1);
    KemR_draw_image(from_mono, mono.data(), kWidth, kHeight, (kWidth + 7) / 8, KEMR_FORMAT_MONO, 0, -1, -1);
    KemR_draw_image(from_bgr, bgr.data(), kWidth, kHeight, kWidth * 3, KEMR_FORMAT_BGR, 0, -1, -1);
    EXPECT_EQ(from_gray.Bytes(), from_bgr.Bytes()) << m[0];
    EXPECT_EQ(from_mono.Bytes(), from_bgr.Bytes()) << m[0];
  }
}

TEST(Images, RowsTooLongToHoldManyAtOnceMixAsOthers) {
  // The rows that bits make are held a few at a time when they are very long; those of levels are the image's own.
  constexpr int kWidth = 70001, kHeight = 45;
  constexpr int kStride = (kWidth + 7) / 8;
  Bytes gray, mono(static_cast<size_t>(kStride) * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool set = (x / 997 + y * 3) % 5 < 2;
      gray.push_back(set ? 255 : 0);
      if (set) mono[y * kStride + x / 8] |= 0x80 >> (x % 8);
    }
  }
  Page from_gray, from_mono;
  for (KemR_renderer_t* page : {static_cast<KemR_renderer_t*>(from_gray), static_cast<KemR_renderer_t*>(from_mono)}) {
    KemR_set_matrix(page, 38.3, 0, 0, -0.8, 0.6, 30.1);  // Twenty rows and more to a pixel.
  }
  KemR_draw_image(from_gray, gray.data(), kWidth, kHeight, kWidth, KEMR_FORMAT_GRAY, 0, -1, -1);
  KemR_draw_image(from_mono, mono.data(), kWidth, kHeight, kStride, KEMR_FORMAT_MONO, 0, -1, -1);
  EXPECT_EQ(from_mono.Bytes(), from_gray.Bytes());
}

TEST(Images, EachChannelOfAColourMixesAsOneChannelAlone) {
  // Colours are mixed a pair of samples at a time when a pixel takes at most three, one channel a group at a time:
  // the colours, opaque with alpha or without, give in each channel what that channel alone gives.
  constexpr int kWidth = 37, kHeight = 13;
  Bytes bgr, bgra;
  std::array<Bytes, 3> channels;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const uint8_t pixel[] = {static_cast<uint8_t>(x * 37 + y * 11), static_cast<uint8_t>(x * x + 5 * y),
                               static_cast<uint8_t>(200 - x * y)};
      bgr.insert(bgr.end(), std::begin(pixel), std::end(pixel));
      bgra.insert(bgra.end(), std::begin(pixel), std::end(pixel));
      bgra.push_back(255);
      for (int c = 0; c < 3; ++c) channels[c].push_back(pixel[c]);
    }
  }
  const struct {
    std::array<double, 6> m;
    int interpolate;
  } cases[] = {
      {{34.6, 0, 0, -12.1, 2.7, 31.4}, 0},   // Shrunk a little: two or three samples to a pixel.
      {{-35.9, 0, 0, 12.6, 37.3, 5.2}, 0},   // The same, flipped.
      {{18.3, 0, 0, -6.2, 1.1, 20.4}, 0},    // Shrunk more: up to five.
      {{37, 0, 0, -13, 0, 13}, 0},           // A sample to a pixel.
      {{39.6, 0, 0, -14.3, 0.35, 38.2}, 1},  // Enlarged smoothly: one or two.
      {{37.02, 0, 0, -13, 0.99, 13}, 0},     // Edges with slivers of a sample.
  };
  for (const auto& [m, interpolate] : cases) {
    Page from_bgr, from_bgra;
    std::array<Page, 3> from_channel;
    const auto draw = [&](KemR_renderer_t* page, const Bytes& samples, int format, int bytes_per_sample) {
      KemR_set_matrix(page, m[0], m[1], m[2], m[3], m[4], m[5]);
      KemR_draw_image(page, samples.data(), kWidth, kHeight, kWidth * bytes_per_sample, format, interpolate, -1, -1);
    };
    draw(from_bgr, bgr, KEMR_FORMAT_BGR, 3);
    draw(from_bgra, bgra, KEMR_FORMAT_BGRA, 4);
    for (int c = 0; c < 3; ++c) draw(from_channel[c], channels[c], KEMR_FORMAT_GRAY, 1);
    const Bytes colours = from_bgr.Bytes();
    EXPECT_EQ(colours, from_bgra.Bytes()) << m[0];
    for (int c = 0; c < 3; ++c) {
      const Bytes levels = from_channel[c].Bytes();
      for (size_t i = 0; i < levels.size(); i += 3)
        ASSERT_EQ(colours[i + c], levels[i]) << m[0] << " " << c << " " << i;
    }
  }
}

TEST(Images, InterpolationAndStencils) {
  Page smooth;
  const uint8_t samples[] = {0, 200};
  CoverPage(smooth);
  KemR_draw_image(smooth, samples, 2, 1, 2, KEMR_FORMAT_GRAY, 1, -1, -1);
  EXPECT_THAT(smooth.At(19, 5), IsNear(Gray(95)));

  Page stencil;
  const uint8_t bits[] = {0x40};
  KemR_set_matrix(stencil, 20, 0, 0, -20, 0.5, 20);
  KemR_set_image_clip(stencil, bits, 2, 1, 1, 0, nullptr);
  SetRectangle(stencil, 0, 0, 1, 1);
  KemR_fill_path(stencil);
  EXPECT_THAT(stencil.At(0, 5), IsNear(Gray(127)));  // The edge is softened once, not twice.
  EXPECT_EQ(stencil.At(5, 5), kBlack);
  EXPECT_EQ(stencil.At(15, 5), kWhite);
}

/// The growth of the process's peak memory while `work` runs, in bytes; less when an earlier peak was higher.
template <class Work>
size_t PeakGrowth(Work work) {
  const auto peak = [] {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<size_t>(usage.ru_maxrss) * 1024;
  };
  const size_t before = peak();
  work();
  return peak() - before;
}

TEST(Images, ASliverCostsLittleMoreThanThePageItCrosses) {
  // Skewed so far that the image is a sliver, of which a page of 1200 pixels shows a stretch millions long.
  const uint8_t samples[] = {0, 80, 160, 240};
  KemR_renderer_t* page = KemR_renderer_create(1200, 1200);
  KemR_set_matrix(page, 1200, 6.4e9, 0, -3e20, 0, 1200);
  const size_t growth = PeakGrowth([&] { KemR_draw_image(page, samples, 2, 2, 2, KEMR_FORMAT_GRAY, 0, -1, -1); });
  KemR_renderer_destroy(page);
  EXPECT_LT(growth, size_t{96} << 20);
}

int InputsAsColor(void* /*data*/, const double* inputs, int count, double* red, double* green, double* blue) {
  *red = inputs[0];
  *green = count > 1 ? inputs[1] : 0;
  *blue = count > 2 ? inputs[2] : 0;
  return 0;
}

void StartShading(KemR_renderer_t* page, int type) {
  KemR_pattern_init(page, KEMR_SIDE_FILL, KEMR_PATTERN_SHADING);
  KemR_shading_init(page, KEMR_SIDE_FILL, type);
  KemR_shading_set_function(page, KEMR_SIDE_FILL, InputsAsColor, nullptr);
}

TEST(Shadings, Gradients) {
  const struct {
    int type;
    std::array<double, 6> c;
    bool extend;
    int x;
    Rgb expected;
  } cases[] = {
      {1, {}, false, 9, {61, 131, 0}},
      {2, {10.5, 0, 30.5, 0}, false, 15, {64, 0, 0}},
      {2, {10.5, 0, 30.5, 0}, false, 35, kWhite},
      {2, {10.5, 0, 30.5, 0}, true, 35, kRed},
      {3, {0.5, 20.5, 10, 0.5, 20.5, 30}, false, 15, {64, 0, 0}},
      {3, {0.5, 20.5, 10, 0.5, 20.5, 30}, false, 5, kWhite},
      {3, {0.5, 20.5, 10, 0.5, 20.5, 30}, true, 5, kBlack},
      {3, {10.5, 20.5, 5, 30.5, 20.5, 5}, false, 15, {128, 0, 0}},  // The later circle wins.
  };
  for (const auto& [type, c, extend, x, expected] : cases) {
    Page page;
    StartShading(page, type);
    KemR_shading_set_shading_matrix(page, 0, 40, 0, 0, 40, 0, 0);
    KemR_shading_set_coords(page, 0, c[0], c[1], c[2], c[3], c[4], c[5]);
    KemR_shading_set_extend(page, 0, extend, extend);
    KemR_shading_set_background_color(page, 0, 0, 1, 0);  // Only patterns have one.
    KemR_draw_shading(page);
    EXPECT_THAT(page.At(x, 20), IsNear(expected)) << type << " at " << x;
  }
}

// A gradient that reaches everywhere covers what lies below it; where its parameter comes out as no number, as a
// pattern stretched past all numbers gives on the right of the page, it leaves what lies below.
TEST(Shadings, AGradientThatReachesEverywhereCoversTheBackdrop) {
  const struct {
    std::array<double, 2> pattern;  // a and d of the pattern matrix.
    std::array<double, 4> coords;
    Rgb left, right;
  } cases[] = {
      {{1, 1}, {0, 10.5, 0, 30.5}, {128, 0, 0}, {128, 0, 0}},
      {{1e-307, 1e307}, {0, 0, 0, 1}, kBlack, kRed},
  };
  for (const auto& [pattern, coords, left, right] : cases) {
    Page page;
    FillRectangle(page, Page::kAll, {1, 0, 0});
    KemR_pattern_set_matrix(page, 0, pattern[0], 0, 0, pattern[1], 0, 0);
    StartShading(page, 2);
    KemR_shading_set_coords(page, 0, coords[0], coords[1], coords[2], coords[3], 0, 0);
    KemR_shading_set_extend(page, 0, 1, 1);
    SetRectangle(page, 0, 0, 40, 40);
    KemR_fill_path(page);
    EXPECT_THAT(page.At(5, 20), IsNear(left)) << pattern[0];
    EXPECT_THAT(page.At(35, 20), IsNear(right)) << pattern[0];
  }
}

TEST(Shadings, AFunctionShadingTakesTheCellUnderEachPixel) {
  // A grid of 32 by 32 cells laid on 32 by 32 pixels, so that each pixel lies in one cell, in the grid's own column
  // and row; a slanted band, whose runs are as long as each other but each starts further right, upright, mirrored
  // and turned.
  constexpr int kCells = 32;
  const struct {
    std::array<double, 6> matrix;
    std::pair<int, int> (*cell)(int x, int y);
  } cases[] = {
      {{kCells, 0, 0, kCells, 4, 4},
       [](int x, int y) {
         return std::pair{x - 4, y - 4};
       }},
      {{-kCells, 0, 0, kCells, 36, 4},
       [](int x, int y) {
         return std::pair{35 - x, y - 4};
       }},
      {{0, kCells, -kCells, 0, 36, 4},
       [](int x, int y) {
         return std::pair{y - 4, 35 - x};
       }},
  };
  const auto level = [](int index) { return static_cast<int>((index + 0.5) / kCells * 255 + 0.5); };
  for (const auto& [m, cell] : cases) {
    Page page;
    StartShading(page, 1);
    KemR_shading_set_shading_matrix(page, 0, m[0], m[1], m[2], m[3], m[4], m[5]);
    KemR_new_path(page);
    KemR_move_to(page, 2, 2);
    KemR_line_to(page, 22, 2);
    KemR_line_to(page, 38, 38);
    KemR_line_to(page, 18, 38);
    KemR_close_path(page);
    KemR_fill_path(page);
    int shaded = 0;
    for (int y = 0; y < Page::kSize; ++y) {
      for (int x = 0; x < Page::kSize; ++x) {
        const Rgb color = page.At(x, y);
        if (color.blue != 0) continue;  // Blank, or an edge that shows the white below.
        ++shaded;
        const auto [column, row] = cell(x, y);
        EXPECT_EQ(color, (Rgb{level(column), level(row), 0})) << m[0] << " " << m[1] << " at " << x << ", " << y;
      }
    }
    EXPECT_GT(shaded, 500);
  }
}

/// As InputsAsColor, for many points at once, in bytes.
int InputsAsColors(void* /*data*/, const double* inputs, int count, int points, uint8_t* colors) {
  for (int i = 0; i < 3 * points; ++i) colors[i] = 0;
  for (int point = 0; point < points; ++point) {
    for (int i = 0; i < std::min(count, 3); ++i)
      colors[3 * point + i] = veldomark::raster::ToByte(inputs[point * count + i]);
  }
  return 0;
}

// The colours asked for many points at once draw the page that the colour of each point draws, upright or turned.
TEST(Shadings, AFunctionAskedForManyPointsDrawsAsOneAtATime) {
  const std::array<double, 6> matrices[] = {{36, 0, 0, 12, 2, 2}, {-30, 0, 0, -30, 36, 36}, {20, 12, -12, 20, 18, 2}};
  for (const auto& m : matrices) {
    std::vector<uint8_t> pages[2];
    for (const bool many : {false, true}) {
      Page page;
      StartShading(page, 1);
      if (many) KemR_shading_set_colors_function(page, KEMR_SIDE_FILL, InputsAsColors, nullptr);
      KemR_shading_set_shading_matrix(page, 0, m[0], m[1], m[2], m[3], m[4], m[5]);
      KemR_draw_shading(page);
      pages[many] = page.Bytes();
    }
    EXPECT_EQ(pages[0], pages[1]) << m[0] << " " << m[1];
  }
}

TEST(Shadings, APatternFollowsThePageMatrixAndHasABackground) {
  Page page;
  KemR_set_page_matrix(page, 2, 0, 0, 2, 0, 0);
  KemR_pattern_set_matrix(page, 0, 1, 0, 0, 1, 5, 0);
  StartShading(page, 2);
  KemR_shading_set_coords(page, 0, 0.25, 0, 10.25, 0, 0, 0);
  KemR_shading_set_background_color(page, 0, 0, 1, 0);
  KemR_shading_set_bBox(page, 0, 1, -9, 0, 99, 10);
  SetRectangle(page, 0, 0, 40, 40);
  KemR_fill_path(page);
  EXPECT_THAT(page.At(20, 5), IsNear(Rgb{128, 0, 0}));
  EXPECT_EQ(page.At(5, 5), kGreen);
  EXPECT_EQ(page.At(20, 25), kWhite);
}

TEST(Shadings, TheBoundingBoxCutsAtEveryAngle) {
  // A box of 12 by 6 around the middle of the page, turned; the pattern matrix's sines and cosines are exact at the
  // quarter turns, where the box's sides run along the rows or the columns.
  const std::array<double, 2> turns[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {0.866, 0.5}, {-0.5, 0.866}, {-0.6, -0.8}};
  for (const auto& [cos, sin] : turns) {
    Page page;
    KemR_pattern_set_matrix(page, 0, cos, sin, -sin, cos, 20, 20);
    StartShading(page, 2);
    KemR_shading_set_coords(page, 0, -6, 0, 6, 0, 0, 0);
    KemR_shading_set_extend(page, 0, 1, 1);
    KemR_shading_set_bBox(page, 0, 1, -6, -3, 6, 3);
    SetRectangle(page, 0, 0, 40, 40);
    KemR_fill_path(page);
    const auto at = [&](double u, double v) {
      return page.At(static_cast<int>(20 + u * cos - v * sin), static_cast<int>(20 + u * sin + v * cos));
    };
    for (const auto& [u, v] : {std::pair{4.0, 0.0}, {-4.0, 0.0}, {0.0, 1.5}, {0.0, -1.5}}) {
      EXPECT_NE(at(u, v), kWhite) << cos << ", " << sin << " inside at " << u << ", " << v;
    }
    for (const auto& [u, v] : {std::pair{8.0, 0.0}, {-8.0, 0.0}, {0.0, 5.0}, {0.0, -5.0}}) {
      EXPECT_EQ(at(u, v), kWhite) << cos << ", " << sin << " outside at " << u << ", " << v;
    }
  }
}

TEST(Shadings, MeshesCoverTheirSquareWithoutCracks) {
  // Each is the square 0..30, with t rising from 0 on the left to 1 on the right; a truncated element follows.
  const Bytes boundary = {0, 0, 0, 10, 0, 20, 0, 30, 10, 30, 20, 30, 30, 30, 30, 20, 30, 10, 30, 0, 20, 0, 10, 0};
  const auto patch = [&](Bytes interior) {
    Bytes bytes = {0};
    for (const Bytes& part : {boundary, interior, Bytes{0, 0, 255, 255, 1, 7}})
      bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
  };
  const std::pair<int, Bytes> cases[] = {
      {4, {0, 0, 0, 0, 0, 30, 0, 255, 0, 0, 30, 0, 1, 30, 30, 255, 2, 9}},
      {5, {0, 0, 0, 30, 0, 255, 0, 30, 0, 30, 30, 255, 9}},
      {6, patch({})},
      {7, patch({10, 10, 10, 20, 20, 20, 20, 10})},
  };
  const double decode[] = {0, 255, 0, 255, 0, 1};
  for (const auto& [type, bytes] : cases) {
    Page page;
    StartShading(page, type);
    KemR_shading_set_color_components(page, 0, 3);
    KemR_shading_set_bitsPerCoordinate(page, 0, 8);
    KemR_shading_set_bitsPerComponent(page, 0, 8);
    KemR_shading_set_bitsPerFlag(page, 0, 8);
    KemR_shading_set_verticesPerRow(page, 0, 2);
    KemR_shading_set_decode(page, 0, decode, 6);
    KemR_shading_set_buffer(page, 0, bytes.data(), bytes.size());
    KemR_draw_shading(page);
    for (int i = 0; i < 30; ++i) ASSERT_THAT(page.At(i, 29 - i), IsNear(Rgb{(255 * i + 128) / 30, 0, 0})) << type;
    EXPECT_EQ(page.At(30, 10), kWhite);
  }
}

TEST(Tilings, Steps) {
  const struct {
    const char* name;
    double cell, step;
    std::array<int, 2> x;
    std::array<Rgb, 2> expected;
  } cases[] = {
      {"gapped", 4, 10, {21, 25}, {kBlack, kWhite}},
      {"negative", 4, -10, {21, 25}, {kBlack, kWhite}},
      {"overlapping", 4, 3, {21, 25}, {kBlack, kBlack}},
      {"fractional", 3.3, 3.3, {3, 16}, {kBlack, kBlack}},
      {"microscopic", 0.001, 0.002, {3, 16}, {Gray(191), Gray(191)}},
  };
  for (const auto& c : cases) {
    const double drawn = c.cell < 1 ? 4 : c.cell;
    KemR_renderer_t* tile = KemR_renderer_tile_create(4, 4);
    FillRectangle(tile, {0, 0, drawn, drawn}, {0, 0, 0});
    uint32_t cell[16];
    KemR_renderer_tile_copy_buffer(tile, cell);
    KemR_renderer_destroy(tile);

    Page page;
    KemR_pattern_init(page, 0, KEMR_PATTERN_TILING);
    KemR_pattern_set_bBox(page, 0, 1, 0, 0, c.cell, c.cell);
    KemR_pattern_set_stepX(page, 0, c.step);
    KemR_pattern_set_stepY(page, 0, c.step);
    KemR_pattern_set_tile_size(page, 0, 4, 4);
    SetRectangle(page, 0, 0, 40, 40);
    KemR_fill_path(page);
    EXPECT_EQ(page.At(1, 1), kWhite) << "without a buffer";
    KemR_pattern_set_tile_buffer(page, 0, cell);
    KemR_fill_path(page);
    for (int i = 0; i < 2; ++i) EXPECT_THAT(page.At(c.x[i], 11), IsNear(c.expected[i])) << c.name;
  }
}

TEST(Tilings, ATilesOwnPixelsAreThoseItCopiesOut) {
  // A large tile takes memory that an earlier one drew all over: what the second never drew on must still read blank.
  constexpr int kSide = 128;
  KemR_renderer_t* earlier = KemR_renderer_tile_create(kSide, kSide);
  FillRectangle(earlier, {0, 0, kSide, kSide}, {1, 0, 0});
  KemR_renderer_destroy(earlier);
  KemR_renderer_t* tile = KemR_renderer_tile_create(kSide, kSide);
  FillRectangle(tile, {20, 30, 10, 5}, {0, 0, 1}, 0.5);

  std::vector<uint32_t> copied(kSide * kSide);
  KemR_renderer_tile_copy_buffer(tile, copied.data());
  const auto* own = static_cast<const uint32_t*>(KemR_renderer_tile_buffer(tile));
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(std::equal(copied.begin(), copied.end(), own));
  EXPECT_EQ(copied[0], 0u);
  KemR_renderer_destroy(tile);
  EXPECT_EQ(KemR_renderer_tile_buffer(nullptr), nullptr);
}

TEST(Tilings, AMarkInALargeCellSpillsItsFractionIntoItsNeighbours) {
  KemR_renderer_t* tile = KemR_renderer_tile_create(8, 4);
  FillRectangle(tile, {2, 1, 2, 2}, {0, 0, 0});  // Two pixels square, away from the corner of a wide cell.
  uint32_t cell[32];
  KemR_renderer_tile_copy_buffer(tile, cell);
  KemR_renderer_destroy(tile);

  Page page;
  StartTiling(page, cell, 8, 4, {8, 4}, {10.5, 10.5});
  SetRectangle(page, 0, 0, 40, 40);
  KemR_fill_path(page);
  // The second repeat lies half a pixel on: its mark covers half of the pixels around it, on every side.
  const struct {
    int x, y;
    Rgb expected;
  } pixels[] = {{13, 12, kBlack},    {12, 12, Gray(128)}, {14, 12, Gray(128)}, {13, 11, Gray(128)},
                {13, 13, Gray(128)}, {15, 12, kWhite},    {13, 14, kWhite},    {11, 12, kWhite}};
  for (const auto& p : pixels) EXPECT_THAT(page.At(p.x, p.y), IsNear(p.expected)) << p.x << ", " << p.y;
}

TEST(Tilings, APartOfAFillShowsWhatTheWholeFillShowsThere) {
  KemR_renderer_t* tile = KemR_renderer_tile_create(7, 6);
  FillRectangle(tile, {1, 1, 3, 2}, {1, 0, 0});
  FillRectangle(tile, {3, 2, 3, 3}, {0, 0, 1}, 0.6);
  uint32_t cell[42];
  KemR_renderer_tile_copy_buffer(tile, cell);
  KemR_renderer_destroy(tile);

  const auto fill = [&](double angle, double step, std::array<double, 4> box) {
    auto page = std::make_unique<Page>();
    StartTiling(*page, cell, 7, 6, {7, 6}, {step, step * 0.9});
    KemR_pattern_set_matrix(*page, 0, std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 3.3, 1.7);
    SetRectangle(*page, box[0], box[1], box[2], box[3]);
    KemR_fill_path(*page);
    return page;
  };
  // Turned lattices, of cells that overlap and of cells with gaps between them.
  for (const double angle : {0.0, 0.3, 1.2, -0.8, 2.0}) {
    for (const double step : {4.3, 9.5}) {
      const auto whole = fill(angle, step, Page::kAll);
      const auto part = fill(angle, step, {11, 7, 19, 23});
      for (int y = 8; y < 29; ++y) {
        for (int x = 12; x < 29; ++x) ASSERT_EQ(part->At(x, y), whole->At(x, y)) << angle << ' ' << step;
      }
    }
  }
}

/// A cell of 37 by 29 pixels in a lattice turned by `angle`, for sweeping small areas over.
struct Lattice {
  static constexpr int kWidth = 37, kHeight = 29;

  std::array<double, 6> matrix;
  std::array<double, 2> box, step;
  std::vector<uint32_t> cell;
};

/// The cell's box, turned by `angle` and scaled, fills the picture's last column and row in part, as a cell drawn for
/// the device does; the steps are in boxes. Its ink lies in runs of equal rows, translucent in places, from the third
/// column and row to the last; of a turned box, only what lies two pixels inside it, as drawing the box's content
/// leaves it.
Lattice MakeLattice(double angle, std::array<double, 2> steps) {
  constexpr int kWidth = Lattice::kWidth, kHeight = Lattice::kHeight;
  constexpr double kScale = 0.93;
  constexpr double kWide = kWidth - 0.4, kTall = kHeight - 0.3;
  const double cos = std::cos(angle), sin = std::sin(angle), c = std::abs(cos), s = std::abs(sin);
  const double across = c * c - s * s;
  Lattice l{{kScale * cos, kScale * sin, -kScale * sin, kScale * cos, 5.3, 2.6},
            std::abs(across) < 1e-9
                ? std::array{kTall / kScale, kWide / kScale}
                : std::array{(kWide * c - kTall * s) / across / kScale, (kTall * c - kWide * s) / across / kScale},
            {},
            std::vector<uint32_t>(kWidth * kHeight)};
  l.step = {l.box[0] * steps[0], l.box[1] * steps[1]};
  const auto& [a, b, cc, d, e, f] = l.matrix;
  const double x0 = std::min({0.0, a * l.box[0], cc * l.box[1], a * l.box[0] + cc * l.box[1]});
  const double y0 = std::min({0.0, b * l.box[0], d * l.box[1], b * l.box[0] + d * l.box[1]});
  const double margin = angle == 0 ? 0 : 2 / kScale;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const double px = x + 0.5 + x0, py = y + 0.5 + y0, det = a * d - b * cc;
      const double u = (d * px - cc * py) / det, v = (a * py - b * px) / det;
      const bool inside = u >= margin && u <= l.box[0] - margin && v >= margin && v <= l.box[1] - margin;
      const int band = y / 4;
      const uint32_t alpha = !inside || x < 2 || y < 2 || (x + band) % 7 == 0 ? 0 : 255 - (band * 50 + x * 3) % 200;
      l.cell[y * kWidth + x] =
          veldomark::raster::Premultiply(alpha << 24 | uint32_t(band * 30) << 16 | uint32_t(x * 6) << 8 | 90);
    }
  }
  return l;
}

/// The pixels of a page `side` pixels square on which the lattice fills the rectangle x, y, width, height.
std::vector<uint32_t> FillWithLattice(const Lattice& l, int side, std::array<double, 4> area) {
  KemR_renderer_t* page = KemR_renderer_create(side, side);
  StartTiling(page, l.cell.data(), Lattice::kWidth, Lattice::kHeight, l.box, l.step);
  KemR_pattern_set_matrix(page, 0, l.matrix[0], l.matrix[1], l.matrix[2], l.matrix[3], l.matrix[4], l.matrix[5]);
  SetRectangle(page, area[0], area[1], area[2], area[3]);
  KemR_fill_path(page);
  std::vector<uint32_t> pixels(side * side);
  KemR_renderer_draw_to_memory(page, pixels.data(), side, side, 32);
  KemR_renderer_destroy(page);
  return pixels;
}

/// Whether only one repeat's box reaches the area, found as the tiling finds them: over the area's bounds in the
/// pattern's space.
bool OneRepeatReaches(const Lattice& l, std::array<double, 4> area) {
  const auto& [a, b, c, d, e, f] = l.matrix;
  const double det = a * d - b * c;
  double u0 = INFINITY, u1 = -INFINITY, v0 = INFINITY, v1 = -INFINITY;
  for (const double x : {area[0], area[0] + area[2]}) {
    for (const double y : {area[1], area[1] + area[3]}) {
      const double u = (d * (x - e) - c * (y - f)) / det, v = (a * (y - f) - b * (x - e)) / det;
      u0 = std::min(u0, u), u1 = std::max(u1, u), v0 = std::min(v0, v), v1 = std::max(v1, v);
    }
  }
  const auto count = [](double start, double end, double box, double step) {
    return std::ceil(end / step) - std::floor((start - box) / step) - 1;
  };
  return count(u0, u1, l.box[0], l.step[0]) * count(v0, v1, l.box[1], l.step[1]) == 1;
}

TEST(Tilings, ASmallObjectShowsWhatTheWholeFillShowsThere) {
  // A paint reads only the part of a cell that its area reaches, with the row and the column before it, whose ink a
  // shift spills into the area. Small areas swept over upright and turned lattices begin mid-repeat, end on a
  // repeat's first or last row and column, and meet the spill of one repeat into the next: each must show, to the
  // byte, what the whole does. (An area that one repeat alone reaches is placed to the whole pixel, as a lone
  // picture, and is left out.)
  constexpr int kSide = 120;
  const struct {
    const char* name;
    std::array<double, 2> steps;
  } spacings[] = {{"abutting", {1, 1}}, {"overlapping", {0.82, 0.75}}, {"gapped", {1.23, 1.32}}};
  const std::array<int, 2> sizes[] = {{7, 5}, {1, 23}, {23, 1}};
  for (const double angle : {0.0, std::numbers::pi / 2, 0.3}) {
    for (const auto& spacing : spacings) {
      const Lattice l = MakeLattice(angle, spacing.steps);
      const std::vector<uint32_t> whole = FillWithLattice(l, kSide, {0, 0, kSide, kSide});
      for (const auto& [width, height] : sizes) {
        for (int x = 0; x + width <= kSide; x += 5) {
          for (int y = 0; y + height <= kSide; y += 9) {
            const std::array<double, 4> area = {1.0 * x, 1.0 * y, 1.0 * width, 1.0 * height};
            if (OneRepeatReaches(l, area)) continue;
            const std::vector<uint32_t> part = FillWithLattice(l, kSide, area);
            for (int row = kSide - y - height; row < kSide - y; ++row) {
              for (int column = x; column < x + width; ++column) {
                const size_t i = row * kSide + column;
                ASSERT_EQ(part[i], whole[i]) << spacing.name << " at " << angle << ", " << width << " by " << height
                                             << " at " << x << ", " << y << ": pixel " << column << ", " << row;
              }
            }
          }
        }
      }
    }
  }
}

TEST(Tilings, AnUprightLatticeShowsWhatOneTurnedByNextToNothingShows) {
  // An upright lattice shifts each column and row of repeats once; a turned one shifts each repeat. Turned by less
  // than any pixel can show, the two must agree to the byte, also where the shifted rows outgrow their store.
  constexpr int kSide = 400, kCell = 64;
  std::vector<uint32_t> cell(kCell * kCell);
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      const uint32_t alpha = (x * 7 + y * 3) % 4 == 0 ? 0 : 255 - (y % 5) * 40;
      cell[y * kCell + x] = veldomark::raster::Premultiply(alpha << 24 | uint32_t(y * 4) << 16 | uint32_t(x * 4));
    }
  }
  const struct {
    const char* name;
    std::array<double, 2> step;
    double scale;
  } cases[] = {
      {"abutting, whole pixels", {kCell, kCell}, 1},
      {"abutting, fractional", {kCell, kCell}, 0.93},
      {"gapped", {91.3, 77.7}, 0.71},
      {"overlapping, many phases", {9.37, 7.71}, 1},
      {"overlapping, four phases across", {9.25, 7.71}, 1},
      {"a lone cell", {1000, 1000}, 0.97},
  };
  const auto fill = [&](double scale, std::array<double, 2> step, double turn) {
    KemR_renderer_t* page = KemR_renderer_create(kSide, kSide);
    StartTiling(page, cell.data(), kCell, kCell, {kCell, kCell}, step);
    KemR_pattern_set_matrix(page, 0, scale, turn, -turn, scale * 1.03, 5.3, 2.9);
    SetRectangle(page, 1.5, 2.5, kSide - 3, kSide - 4);
    KemR_fill_path(page);
    std::vector<uint8_t> bytes(kSide * kSide * 4);
    KemR_renderer_draw_to_memory(page, bytes.data(), kSide, kSide, 32);
    KemR_renderer_destroy(page);
    return bytes;
  };
  for (const auto& c : cases) EXPECT_TRUE(fill(c.scale, c.step, 0) == fill(c.scale, c.step, 1e-200)) << c.name;
}

TEST(Tilings, RowsWithoutInkStillKnockOut) {
  KemR_renderer_t* tile = KemR_renderer_tile_create(4, 4);
  FillRectangle(tile, {0, 0, 4, 4}, {0, 0, 1});
  uint32_t cell[16];
  KemR_renderer_tile_copy_buffer(tile, cell);
  KemR_renderer_destroy(tile);

  // A blue mark every 20 pixels over red, in a group that knocks out or not: between the marks the tiling paints
  // nothing, and only in the knockout group does its shape clear the red there.
  for (const int knockout : {0, 1}) {
    Page page;
    KemR_renderer_t* group = KemR_renderer_group_create(page, 1, knockout, 1);
    FillRectangle(group, Page::kAll, {1, 0, 0});
    StartTiling(group, cell, 4, 4, {4, 4}, {20, 20});
    SetRectangle(group, 0, 0, 40, 40);
    KemR_fill_path(group);
    KemR_renderer_blend_group(page, group, 1, 0);
    KemR_renderer_destroy(group);
    EXPECT_EQ(page.At(2, 2), kBlue) << knockout;
    EXPECT_EQ(page.At(10, 10), knockout ? kWhite : kRed);
  }
}

TEST(Paints, WildValuesNeitherCrashNorStall) {
  const double wild[] = {NAN, INFINITY, -1e300, 3e9, 1e-300, 0, -1};
  const std::vector<uint8_t> mesh(64, 0x80);
  const std::vector<uint32_t> cell(16, 0x80000000);
  for (const double v : wild) {
    for (const double w : wild) {
      Page page;
      const double decode[] = {v, w, 0, 1, 0, 1, w, v};
      const auto small = [](double value, int otherwise) {
        return std::abs(value) < 100 ? static_cast<int>(value) : otherwise;
      };
      for (int type = 1; type <= 7; ++type) {
        StartShading(page, type);
        KemR_set_matrix(page, 40, 0, 0, 40, v, w);
        KemR_shading_set_coords(page, 0, v, w, 1, w, v, 2);
        KemR_shading_set_domain(page, 0, v, w, 0, 1);
        KemR_shading_set_extend(page, 0, 1, 1);
        KemR_shading_set_shading_matrix(page, 0, v, 0, 0, w, 0, 0);
        KemR_shading_set_color_components(page, 0, small(v, 3));
        KemR_shading_set_bitsPerCoordinate(page, 0, small(w, 32));
        KemR_shading_set_bitsPerComponent(page, 0, 8);
        KemR_shading_set_bitsPerFlag(page, 0, 8);
        KemR_shading_set_verticesPerRow(page, 0, small(v, 2));
        KemR_shading_set_decode(page, 0, decode, 8);
        KemR_shading_set_buffer(page, 0, mesh.data(), mesh.size());
        KemR_shading_set_bBox(page, 0, 1, v, w, 1, 1);
        KemR_draw_shading(page);
        KemR_pattern_set_matrix(page, 0, v, 0, 0, w, 0, 0);
        SetRectangle(page, 0, 0, 1, 1);
        KemR_fill_path(page);
      }
      KemR_gState_init(page);
      KemR_pattern_init(page, 0, KEMR_PATTERN_TILING);
      KemR_pattern_set_matrix(page, 0, v, 0, 0, w, 0, 0);
      KemR_pattern_set_bBox(page, 0, 1, 0, 0, v, w);
      KemR_pattern_set_stepX(page, 0, v);
      KemR_pattern_set_stepY(page, 0, w);
      KemR_pattern_set_tile_buffer(page, 0, cell.data());
      KemR_pattern_set_tile_size(page, 0, 4, 4);
      SetRectangle(page, v, w, 40, 40);
      KemR_fill_path(page);
      KemR_renderer_t* group = KemR_renderer_group_create(page, 1, 1, 0);
      FillRectangle(group, Page::kAll, {v, w, 0}, v, 3);
      KemR_set_matrix(group, v, w, 0, 1, 0, 0);
      KemR_fill_path(group);
      KemR_renderer_set_softmask(page, group, 1, nullptr, nullptr);
      KemR_renderer_blend_group(page, group, w, 12);
      KemR_renderer_destroy(group);
      EXPECT_EQ(page.Bytes().size(), 40U * 40 * 3);
    }
  }
}

}  // namespace
}  // namespace veldomark::test
