#include <unistd.h>

#include <barrier>
#include <cmath>
#include <cstdio>
#include <thread>

#include "platform/system/geometry.h"
#include "tests/renderer/page.h"
#include "tests/support/long_pages.h"

namespace veldomark::test {
namespace {

void SetLine(KemR_renderer_t* page, double x0, double y0, double x1, double y1) {
  KemR_new_path(page);
  KemR_move_to(page, x0, y0);
  KemR_line_to(page, x1, y1);
}

void Triangle(const void* /*data*/, KemR_renderer_t* page) {
  KemR_move_to(page, 0, 0);
  KemR_line_to(page, 1, 0);
  KemR_curve_to(page, 1, 0.5, 0.5, 1, 0, 1);
  KemR_close_path(page);
}

void AddGlyph(KemR_renderer_t* page, double size, double x, double y) {
  const double matrix[] = {size, 0, 0, size, x, y};
  KemR_add_glyph(page, 1, matrix, Triangle, nullptr);
}

TEST(Shapes, FillRulesAndSoftEdges) {
  for (const int rule : {KEMR_FILL_NON_ZERO, KEMR_FILL_EVEN_ODD}) {
    Page page;
    KemR_set_fill_rule(page, rule);
    SetRectangle(page, 0.25, 0, 15, 15);
    KemR_rectangle(page, 5, 5, 5, 5);
    KemR_gState_init(page);
    KemR_set_matrix(page, 2, 0, 0, 2, 0, 0);
    KemR_fill_path(page);
    EXPECT_THAT(page.At(0, 5), IsNear(Gray(127)));
    EXPECT_EQ(page.At(15, 15), rule == KEMR_FILL_NON_ZERO ? kBlack : kWhite);
  }
}

TEST(Shapes, Pens) {
  const struct {
    const char* name;
    double width;
    int cap;
    std::vector<double> dashes;
    double phase;
    int x;
    Rgb expected;
  } cases[] = {
      {"butt cap", 6, 0, {}, 0, 8, kWhite},
      {"square cap", 6, 2, {}, 0, 8, kBlack},
      {"hairline", 0, 0, {}, 0, 15, kBlack},
      {"thin", 0.001, 0, {}, 0, 15, Gray(191)},
      {"gap", 2, 0, {4}, 0, 15, kWhite},
      {"phase", 2, 0, {4}, 4, 15, kBlack},
      {"negative phase", 2, 0, {4}, -4, 15, kBlack},
      {"dots", 4, 1, {0, 8}, 0, 18, kBlack},
      {"between dots", 4, 1, {0, 8}, 0, 14, kWhite},
      {"all-zero dashes", 2, 0, {0, 0}, 0, 15, kBlack},
      {"microscopic dashes", 2, 0, {1e-9, 1e-9}, 0, 15, kBlack},
  };
  for (const auto& c : cases) {
    Page page;
    SetLine(page, 10, 20.5, 30, 20.5);
    KemR_set_line_width(page, c.width);
    KemR_set_line_cap(page, c.cap);
    KemR_set_dash(page, c.dashes.data(), static_cast<int>(c.dashes.size()), c.phase);
    KemR_stroke_path(page);
    EXPECT_THAT(page.At(c.x, 20), IsNear(c.expected)) << c.name;
  }
}

TEST(Shapes, ThePenIsShapedInUserSpace) {
  Page page;
  SetRectangle(page, 2, 10, 6, 20);
  KemR_set_matrix(page, 4, 0, 0, 1, 0, 0);
  KemR_set_line_width(page, 2);
  KemR_stroke_path(page);
  EXPECT_EQ(page.At(4, 9), kBlack);  // The mitred corner: four pixels out sideways, one upwards.
  EXPECT_EQ(page.At(20, 8), kWhite);
}

TEST(Shapes, ATransparentStrokeDoesNotShowItsOwnFill) {
  Page page;
  SetRectangle(page, 10, 10, 20, 20);
  KemR_set_fill_rgba(page, 1, 0, 0);
  KemR_set_stroke_alpha(page, 0.5);
  KemR_set_line_width(page, 6);
  KemR_stroke_and_fill_path(page);
  EXPECT_THAT(page.At(11, 20), IsNear(Gray(127)));
  EXPECT_EQ(page.At(20, 20), kRed);
}

TEST(Shapes, ClipsIntersectAndAreRestored) {
  Page page;
  KemR_save(page);
  SetLine(page, 0, 0, 40, 0);
  KemR_line_to(page, 0, 40);
  KemR_set_clip(page);
  SetRectangle(page, 10, 0, 30, 40);
  KemR_set_clip(page);
  FillRectangle(page, Page::kAll, {0, 0, 0});
  EXPECT_FALSE(KemR_intersect_clip(page, 0, 0, 5, 5));
  SetRectangle(page, 0, 0, 5, 5);
  KemR_set_clip(page);
  EXPECT_FALSE(KemR_has_clip(page));
  KemR_restore(page);
  EXPECT_TRUE(KemR_has_clip(page));
  EXPECT_EQ(page.At(15, 5), kBlack);
  EXPECT_THAT(page.At(20, 19), IsNear(Gray(127)));
  EXPECT_EQ(page.At(5, 5), kWhite);
  EXPECT_EQ(page.At(30, 30), kWhite);
}

TEST(Shapes, TheTextClipIsInDeviceSpaceAndEmptyMeansNone) {
  Page page;
  KemR_set_text_clip(page);
  KemR_set_matrix(page, 9, 0, 0, 9, 0, 0);
  AddGlyph(page, 10, 20, 20);
  KemR_add_to_text_clip(page);
  KemR_set_text_clip(page);
  FillRectangle(page, Page::kAll, {0, 0, 0});
  EXPECT_EQ(page.At(22, 22), kBlack);
  EXPECT_EQ(page.At(18, 22), kWhite);
}

TEST(Glyphs, OverlapsArePaintedOnceWhateverTheCacheHolds) {
  const auto draw = [](size_t cache_size) {
    KemR_set_glyph_cache_size(cache_size);
    Page page;
    for (const double x : {-3.3, 2.0, 6.1, 9.6, 33.4}) AddGlyph(page, 14, x, 3.4);
    AddGlyph(page, 300, 20, 25);  // Too large to cache.
    KemR_path_set(page, KemR_path_get(page));
    KemR_set_fill_alpha(page, 0.5);
    KemR_fill_path(page);
    EXPECT_THAT(page.At(10, 5), IsNear(Gray(127)));
    EXPECT_THAT(page.At(30, 30), IsNear(Gray(127)));
    return page.Bytes();
  };
  const auto uncached = draw(0);
  for (const size_t size : {1200, 1 << 20, 1 << 20}) EXPECT_EQ(draw(size), uncached) << size;
}

// Each thread that draws keeps glyphs of its own; with a drawing thread for each core, what they keep together must
// not grow with the cores.
TEST(Glyphs, TheCachesOfManyThreadsStayWithinOneBound) {
  if (!kMeasuresMemory) GTEST_SKIP() << "the sanitizer's own memory hides what is measured";
  constexpr int kThreads = 24;
  constexpr int kBatches = 100, kGlyphsABatch = 100;  // Each thread draws more glyphs than one thread may keep.
  constexpr size_t kMostBytes = size_t{160} << 20;    // Some 400 MB were each thread to keep all it may alone.
  KemR_set_glyph_cache_size(16 << 20);
  const size_t before = ResidentBytes();
  std::barrier drawn(kThreads + 1);
  std::vector<std::jthread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      {
        Page page;
        for (int batch = 0; batch < kBatches; ++batch) {
          KemR_new_path(page);
          for (int i = 0; i < kGlyphsABatch; ++i) {
            const double matrix[] = {36, 0, 0, 36, 2, 2};
            const auto serial = static_cast<uint64_t>(1 + (t * kBatches + batch) * kGlyphsABatch + i);
            KemR_add_glyph(page, serial, matrix, Triangle, nullptr);
          }
          KemR_fill_path(page);
        }
      }
      drawn.arrive_and_wait();  // The thread's caches last as long as it does.
      drawn.arrive_and_wait();
    });
  }
  drawn.arrive_and_wait();
  const size_t grown = ResidentBytes() - before;
  drawn.arrive_and_wait();
  EXPECT_LT(grown, kMostBytes);
}

// A run's origins go to the nearest quarter of a pixel in each direction, the last quarter to the next pixel's first;
// those of a run along one row go to whole pixels down, since the whole run moves alike. A run drawn where its
// origins lie gives the bytes of its glyphs drawn where they snap to: one by one along a row, each alone on its row,
// and as a run that moves both ways otherwise. Nine or ten glyphs fill whole batches of origins and leave a rest,
// and one alone is all rest.
TEST(Glyphs, OriginsSnapToTheNearestPhase) {
  struct Origin {
    Point at;
    Point snapped;
  };
  const struct {
    const char* name;
    std::vector<Origin> origins;
    bool one_by_one;
  } runs[] = {
      {"both ways",
       {{{1.9, 8.0}, {2.0, 8.0}},
        {{5.87, 8.1}, {5.75, 8.0}},
        {{10.13, 7.95}, {10.25, 8.0}},
        {{-0.6, 8.3}, {-0.5, 8.25}},
        {{18.0, 8.124}, {18.0, 8.0}},
        {{22.376, 8.126}, {22.5, 8.25}},
        {{26.99, 8.99}, {27.0, 9.0}},
        {{31.5, 8.51}, {31.5, 8.5}},
        {{35.2, 7.88}, {35.25, 8.0}},
        {{14.0, 8.4}, {14.0, 8.5}}},
       false},
      {"along a row",
       {{{1.9, 8.4}, {2.0, 8.0}},
        {{5.87, 8.4}, {5.75, 8.0}},
        {{10.13, 8.4}, {10.25, 8.0}},
        {{-0.6, 8.4}, {-0.5, 8.0}},
        {{18.0, 8.4}, {18.0, 8.0}},
        {{22.376, 8.4}, {22.5, 8.0}},
        {{26.99, 8.4}, {27.0, 8.0}},
        {{31.5, 8.4}, {31.5, 8.0}},
        {{35.2, 8.4}, {35.25, 8.0}}},
       true},
      {"one glyph", {{{3.3, 8.5}, {3.25, 9.0}}}, true},
  };
  for (const auto& run : runs) {
    Page drawn;
    for (const Origin& origin : run.origins) AddGlyph(drawn, 3, origin.at.x, origin.at.y);
    KemR_fill_path(drawn);
    Page expected;
    for (const Origin& origin : run.origins) {
      if (run.one_by_one) KemR_new_path(expected);
      AddGlyph(expected, 3, origin.snapped.x, origin.snapped.y);
      if (run.one_by_one) KemR_fill_path(expected);
    }
    if (!run.one_by_one) KemR_fill_path(expected);
    EXPECT_EQ(drawn.Bytes(), expected.Bytes()) << run.name;
  }
}

// A stroke or a clip of glyphs takes them where they lie, so a fill that either outlines keeps quarter pixels down
// even along a row: a glyph at 8.4 is filled at 8.5 then, and at 8 alone. The stroke paints nothing here, so that
// the pictures show the fill alone; a clip is said to follow, until the state is reset.
TEST(Glyphs, AFillOutlinedByItsStrokeOrClipKeepsQuarterPixelsDown) {
  enum class Fill { kAlone, kStroked, kClipping, kClippingThenReset };
  const auto draw = [](double y, Fill fill) {
    Page page;
    AddGlyph(page, 3, 4.3, y);
    if (fill == Fill::kClipping || fill == Fill::kClippingThenReset) KemR_set_glyphs_clip(page, 1);
    if (fill == Fill::kClippingThenReset) KemR_gState_init(page);
    if (fill == Fill::kStroked) {
      KemR_set_stroke_alpha(page, 0);
      KemR_stroke_and_fill_path(page);
    } else {
      KemR_fill_path(page);
    }
    return page.Bytes();
  };
  const struct {
    double y;
    double drawn_as;
    Fill fill;
  } cases[] = {
      {8.4, 8.5, Fill::kStroked},           {8.1, 8.0, Fill::kStroked}, {8.4, 8.5, Fill::kClipping},
      {8.6, 8.5, Fill::kClipping},          {8.4, 8.0, Fill::kAlone},   {8.6, 9.0, Fill::kAlone},
      {8.4, 8.0, Fill::kClippingThenReset},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(draw(c.y, c.fill), draw(c.drawn_as, c.fill)) << c.y << " as " << static_cast<int>(c.fill);
  }
  EXPECT_NE(draw(8.4, Fill::kStroked), draw(8.4, Fill::kAlone));
  EXPECT_NE(draw(8.4, Fill::kClipping), draw(8.4, Fill::kAlone));
}

TEST(Shapes, WildValuesNeitherCrashNorStall) {
  const double wild[] = {NAN, INFINITY, -1e300, 3e9, 1e-300, 0, -1};
  const uint8_t samples[16] = {};
  for (const double v : wild) {
    for (const double w : wild) {
      Page page;
      SetLine(page, v, 5, 30, w);
      KemR_curve_to(page, v, w, w, v, 20, 20);
      AddGlyph(page, v, w, 5);
      for (const auto& m : {std::array{1.0, 0.0, 1.0, 0.0}, {v, 0.0, w, 0.0}, {1.0, v, 1.0, w}, {v, w, 20.0, v}}) {
        KemR_set_matrix(page, m[0], m[1], 0, m[2], m[3], 0);
        const double dashes[] = {1, std::isfinite(v) ? 1e7 : v};
        KemR_set_line_width(page, w);
        KemR_set_line_join(page, 1);
        KemR_set_stroke_alpha(page, 0.5);
        KemR_set_dash(page, dashes, 2, v);
        KemR_stroke_and_fill_path(page);
        KemR_draw_image(page, samples, 2, 2, 8, KEMR_FORMAT_BGRA, 1, -1, -1);
        KemR_save(page);
        KemR_set_clip(page);
        KemR_restore(page);
      }
    }
  }
  EXPECT_EQ(KemR_renderer_create(1 << 20, 1 << 20), nullptr);
  EXPECT_EQ(KemR_renderer_tile_create(-1, 5), nullptr);
}

}  // namespace
}  // namespace veldomark::test
