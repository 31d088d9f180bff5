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
void Decode(ObjectStreamCache& cache, int number, bool droppable) {
  ObjectStreamCache::Slot& slot = cache.Use(number);
  slot.state = State::kDecoding;
  slot.nesting = 0;
  slot.contents = StreamOfSize(1000);
  cache.Keep(number, slot, droppable);
  cache.Trim(number);
}

TEST(ObjectStreamCache, DropsTheLeastRecentlyUsedBeyondItsBudget) {
  ObjectStreamCache cache(2500);
  Decode(cache, 1, /*droppable=*/true);
  Decode(cache, 2, /*droppable=*/true);
  Decode(cache, 3, /*droppable=*/false);  // Counts for nothing, and stays.
  cache.Use(1);
  Decode(cache, 4, /*droppable=*/true);  // Over the budget: 2 goes, the least recently used.

  EXPECT_EQ(cache.Use(2).state, State::kUnread);
  EXPECT_TRUE(cache.Use(2).contents.Members().empty());
  EXPECT_EQ(cache.Use(2).nesting, 0);  // Remembered, for decoding it again as the first time.
  for (const int kept : {1, 3, 4}) {
    EXPECT_EQ(cache.Use(kept).state, State::kKept) << kept;
    EXPECT_EQ(cache.Use(kept).contents.MemberText(7, 0), std::string(996, 'x')) << kept;
  }
  EXPECT_LE(cache.DroppableBytes(), 2500u);
}

TEST(ObjectStreamCache, KeepsTheStreamJustDecodedEvenOverItsBudget) {
  ObjectStreamCache cache(500);
  Decode(cache, 1, /*droppable=*/true);
  EXPECT_EQ(cache.Use(1).state, State::kKept);
  Decode(cache, 2, /*droppable=*/true);
  EXPECT_EQ(cache.Use(1).state, State::kUnread);
  EXPECT_EQ(cache.Use(2).state, State::kKept);
}

}  // namespace
}  // namespace veldomark
