/*
 * Checks that a size-bounded cache evicts by recency and keeps handed-out values alive. Each test
 * fills a fresh cache, then forces eviction by overfilling it or by setting its capacity to 0. A
 * shared pointer from Find keeps its value alive by itself, while a plain pointer from Borrow
 * relies on Hold and Release.
 */
#include "renderer/shapes/lru_cache.h"

#include <gtest/gtest.h>

#include <string>

namespace veldomark::raster {
namespace {

using Cache = LruCache<int, std::string>;

constexpr size_t kRoom = 20'000;
constexpr size_t kValueBytes = 100;

std::shared_ptr<const std::string> Value(int key) { return std::make_shared<const std::string>(std::to_string(key)); }

TEST(LruCache, ForgetsTheLeastRecentlyUsedFirst) {
  Cache cache(kRoom);
  constexpr int kHot = 10;
  for (int key = 0; key < 5000; ++key) {
    cache.Add(key, Value(key), kValueBytes);
    // Looking up keys 0 to 9 in turn counts as use; key 10 is added but not looked up here, so it
    // ages out.
    ASSERT_TRUE(cache.Find(key % kHot)) << key;  // The first few stay in use throughout.
  }
  int kept = 0;
  for (int key = 0; key < 5000; ++key) {
    if (const auto value = cache.Find(key)) {
      EXPECT_EQ(*value, std::to_string(key));
      ++kept;
    }
  }
  // At 100 bytes each, at most 200 values fit in 20,000.
  EXPECT_LE(kept * kValueBytes, kRoom);
  EXPECT_GT(kept, kHot);
  EXPECT_TRUE(cache.Find(4999));
  EXPECT_FALSE(cache.Find(kHot));
}

TEST(LruCache, KeepsTheFirstValueOfAKeyAndLetsAValueInUseOutliveIt) {
  Cache cache(kRoom);
  cache.Add(7, Value(7), kValueBytes);
  cache.Add(7, Value(8), kValueBytes);
  const std::shared_ptr<const std::string> held = cache.Find(7);
  ASSERT_TRUE(held);
  EXPECT_EQ(*held, "7");
  cache.SetCapacity(0);
  EXPECT_FALSE(cache.Find(7));
  EXPECT_EQ(*held, "7");
  cache.SetCapacity(kRoom);
  cache.Add(7, Value(9), kValueBytes);
  EXPECT_EQ(*cache.Find(7), "9");
}

TEST(LruCache, LetsABorrowedValueOutliveItsEvictionWhileTheCacheIsHeld) {
  Cache cache(kRoom);
  cache.Add(7, Value(7), kValueBytes);
  // A weak pointer sees when the string dies without keeping it alive.
  std::weak_ptr<const std::string> watch = cache.Find(7);
  cache.Hold();
  cache.Hold();
  const std::string* borrowed = cache.Borrow(7, Cache::HashOf(7));
  ASSERT_TRUE(borrowed);
  cache.SetCapacity(0);
  EXPECT_FALSE(cache.Find(7));
  // One of the two holds remains, so the evicted string must survive until the second Release.
  cache.Release();
  EXPECT_EQ(*borrowed, "7");
  cache.Release();
  EXPECT_TRUE(watch.expired());
  EXPECT_FALSE(cache.Borrow(7, Cache::HashOf(7)));
}

}  // namespace
}  // namespace veldomark::raster
