/*
 * Keeps a list of disjoint pixel boxes that covers the areas added to it. Add rounds the bounds
 * outwards, cuts them to the device and returns early if one box already holds them. Otherwise
 * Insert trims the older boxes around the new one, and MergeNewest joins it with neighbours; both
 * rely on the newest box being at the front.
 */
#include "platform/gdi/pixel_boxes.h"

#include "platform/system/numbers.h"

namespace veldomark {
namespace {

constexpr size_t kMostBoxes = 256;
constexpr double kShareToMerge = 0.8;

double Area(const IntRect& box) { return 1.0 * box.Width() * box.Height(); }

}  // namespace

IntRect EnclosingPixels(const Rect& rect) {
  constexpr double kRoundingError = 1e-3;
  constexpr int kFar = 1 << 24;
  // An edge at 2.9995 counts as 3, so noise adds no extra row or column. The limits keep later
  // differences of coordinates within int.
  const auto low = [](double value) { return ClampToInt(std::floor(value + kRoundingError), -kFar, kFar); };
  const auto high = [](double value) { return ClampToInt(std::ceil(value - kRoundingError), -kFar, kFar); };
  return {low(rect.x0), low(rect.y0), high(rect.x1), high(rect.y1)};
}

IntRect PixelBoxes::Adjusted(const Rect& bounds) const {
  return bounds.IsEmpty() ? IntRect{} : EnclosingPixels(bounds).Intersection(device_);
}

bool PixelBoxes::Covers(const Rect& bounds) const {
  const IntRect box = Adjusted(bounds);
  return box.IsEmpty() || std::ranges::any_of(boxes_, [&](const IntRect& known) { return known.Union(box) == known; });
}

void PixelBoxes::Add(const Rect& bounds) {
  if (Covers(bounds)) return;
  Insert(Adjusted(bounds));
  for (size_t round = 0; round < kMostBoxes && MergeNewest();) ++round;
  if (boxes_.size() > kMostBoxes) boxes_ = {Union()};
}

IntRect PixelBoxes::Union() const {
  IntRect all = boxes_.empty() ? IntRect{} : boxes_.front();
  for (const IntRect& box : boxes_) all = all.Union(box);
  return all;
}

void PixelBoxes::Insert(const IntRect& box) {
  std::vector<IntRect> boxes{box};
  for (const IntRect& old : boxes_) {
    const IntRect cut = old.Intersection(box);
    if (cut.IsEmpty()) {
      boxes.push_back(old);
      continue;
    }
    // What remains of the old box above, left of, right of and below the cut. A box that lies
    // wholly inside the new one leaves nothing, which is how MergeNewest gets rid of the two it
    // joins.
    for (const IntRect& rest : {IntRect{old.x0, old.y0, old.x1, cut.y0}, IntRect{old.x0, cut.y0, cut.x0, cut.y1},
                                IntRect{cut.x1, cut.y0, old.x1, cut.y1}, IntRect{old.x0, cut.y1, old.x1, old.y1}}) {
      if (!rest.IsEmpty()) boxes.push_back(rest);
    }
  }
  boxes_ = std::move(boxes);
}

bool PixelBoxes::MergeNewest() {
  const IntRect newest = boxes_.front();
  const auto partner = std::find_if(boxes_.begin() + 1, boxes_.end(), [&](const IntRect& other) {
    // Two 10 by 10 boxes side by side with a gap of 4 join, as 200 > 0.8 * 240; with a gap of 5
    // they do not, as 200 is not above 0.8 * 250.
    return Area(newest) + Area(other) > kShareToMerge * Area(newest.Union(other));
  });
  if (partner == boxes_.end()) return false;
  Insert(newest.Union(*partner));
  return true;
}

}  // namespace veldomark
