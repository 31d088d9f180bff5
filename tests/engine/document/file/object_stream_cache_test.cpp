#include "engine/document/file/object_stream_cache.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/structure.h"

namespace veldomark {
namespace {

using State = ObjectStreamCache::State;

/// A decoded object stream of one member, `size` bytes of text.
TPDFObjectStream StreamOfSize(size_t size) {
  TPDFStructure store;
  auto* dictionary = As<TPDFDictionary>(store.Decode("<</Type/ObjStm/N 1/First 4>>"));
  return TPDFObjectStream(*store.NewStreamWithDict("7 0 " + std::string(size - 4, 'x'), dictionary));
}

/// Decodes stream `number` into the cache, as a reader does.
void Decode(ObjectStreamCache& cache, int number, bool droppable = true) {
  ObjectStreamCache::Slot& slot = cache.Use(number);
  slot.state = State::kDecoding;
  slot.nesting = 0;
  slot.contents = StreamOfSize(1000);
  cache.Keep(number, slot, droppable);
  cache.Trim();
}

TEST(ObjectStreamCache, DropsTheLeastRecentlyUsedBeyondItsBudget) {
  ObjectStreamCache cache(4500);
  Decode(cache, 1);
  Decode(cache, 2);
  Decode(cache, 3, /*droppable=*/false);  // Counts for nothing, and stays.
  cache.Use(1);
  for (const int number : {4, 5, 6}) Decode(cache, number);  // Over the budget: 2 goes, the least recently used.

  EXPECT_EQ(cache.Use(2).state, State::kUnread);
  EXPECT_TRUE(cache.Use(2).contents.Members().empty());
  EXPECT_EQ(cache.Use(2).nesting, 0);  // Remembered, for decoding it again as the first time.
  for (const int kept : {1, 3, 4, 5, 6}) {
    EXPECT_EQ(cache.Use(kept).state, State::kKept) << kept;
    EXPECT_EQ(cache.Use(kept).contents.MemberText(7, 0), std::string(996, 'x')) << kept;
  }
  EXPECT_LE(cache.DroppableBytes(), 4500u);
}

TEST(ObjectStreamCache, KeepsTheLastFewUsedEvenOverItsBudget) {
  ObjectStreamCache cache(500);
  for (const int number : {1, 2, 3, 4, 5}) Decode(cache, number);
  EXPECT_EQ(cache.Use(1).state, State::kUnread);
  for (const int kept : {2, 3, 4, 5}) EXPECT_EQ(cache.Use(kept).state, State::kKept) << kept;
}

}  // namespace
}  // namespace veldomark
