#include "engine/render/interpreter/resource_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "platform/system/stop_signal.h"

namespace veldomark {
namespace {

using Cache = BoundedCache<int, int>;

TEST(ResourceCache, RenderersKeepTheirImagesWithinOneRoomThatTheyShare) {
  SharedRoom room(100);
  std::vector<std::unique_ptr<Cache>> renderers;
  for (int i = 0; i < 4; ++i) renderers.push_back(std::make_unique<Cache>(10, 80, &room));
  const auto kept = [&] {
    return std::ranges::count_if(renderers, [](const auto& renderer) { return renderer->Find(1) != nullptr; });
  };
  for (auto& renderer : renderers) EXPECT_EQ(*renderer->Add(1, std::make_shared<int>(7), 40), 7);  // Kept or not.
  EXPECT_EQ(kept(), 2);

  renderers.erase(renderers.begin());  // What it kept makes room for another.
  renderers.back()->Add(1, std::make_shared<int>(7), 40);
  EXPECT_EQ(kept(), 2);

  renderers.erase(renderers.begin());
  renderers.back()->Clear();
  renderers.back()->Add(2, std::make_shared<int>(8), 90);  // More than one renderer may hold, though there is room.
  EXPECT_EQ(renderers.back()->Find(2), nullptr);
}

TEST(ResourceCache, LargeImagesWaitForTheRoomThatOthersHoldUnlessTheirWorkIsStopped) {
  SharedRoom room(100);
  std::optional<RoomHold> first(std::in_place, room, 60);
  std::atomic<bool> second_held = false;
  std::jthread second([&] {
    const RoomHold hold(room, 500);  // More than the room: it waits until nobody holds any.
    second_held = static_cast<bool>(hold);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(second_held);
  {
    std::atomic<bool> stop = true;
    const StopSignalScope stopping(&stop);
    EXPECT_FALSE(RoomHold(room, 60));
  }
  first.reset();
  second.join();
  EXPECT_TRUE(second_held);
  EXPECT_TRUE(RoomHold(room, 100));  // All of it came back.
}

}  // namespace
}  // namespace veldomark
