#include "engine/render/interpreter/resource_cache.h"

#include <gtest/gtest.h>

#include <algorithm>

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

}  // namespace
}  // namespace veldomark
