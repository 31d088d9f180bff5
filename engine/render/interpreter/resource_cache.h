// What the renderer has read or drawn once and may need again. Objects are known by their address.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

#include "engine/graphics/color/color_space.h"
#include "engine/images/image_decoder.h"
#include "engine/render/patterns/pattern.h"
#include "engine/render/surface/drawing_style.h"

namespace veldomark {

/// Room that the caches of every renderer of the process share, so that what they hold together does not grow with
/// the number of renderers (the application runs one on each core).
class SharedRoom {
 public:
  explicit SharedRoom(size_t most) : most_(most), left_(most) {}

  size_t Most() const { return most_; }

  /// Takes room for `bytes`; false, taking nothing, when too little is left.
  bool Take(size_t bytes) {
    size_t left = left_.load(std::memory_order_relaxed);
    do {
      if (left < bytes) return false;
    } while (!left_.compare_exchange_weak(left, left - bytes, std::memory_order_relaxed));
    return true;
  }
  void Give(size_t bytes) { left_.fetch_add(bytes, std::memory_order_relaxed); }

 private:
  const size_t most_;
  std::atomic<size_t> left_;
};

/// Room taken from a shared one for the length of a scope, waiting while others hold it. What asks for more than the
/// whole room takes the whole room, and so waits until nobody else holds any.
class [[nodiscard]] RoomHold {
 public:
  /// Waits for the room, unless the thread's work is asked to stop first: the hold is then empty, and false.
  RoomHold(SharedRoom& room, size_t bytes);
  ~RoomHold() {
    if (held_) room_.Give(held_);
  }
  RoomHold(const RoomHold&) = delete;
  RoomHold& operator=(const RoomHold&) = delete;

  explicit operator bool() const { return held_ > 0 || wanted_ == 0; }

 private:
  SharedRoom& room_;
  size_t wanted_;
  size_t held_ = 0;
};

/// What the decoded images that renderers keep for their next drawings may take in all.
inline SharedRoom& KeptImagesRoom() {
  static SharedRoom room(size_t{256} << 20);
  return room;
}

/// Forgets everything once it holds too much. Values are shared, so one that is in use outlives that. With a shared
/// room, a value is kept only while the room has space for it.
template <typename Key, typename Value>
class BoundedCache {
 public:
  BoundedCache(size_t most_entries, size_t most_bytes, SharedRoom* room = nullptr)
      : most_entries_(most_entries), most_bytes_(most_bytes), room_(room) {}
  ~BoundedCache() { Clear(); }
  BoundedCache(const BoundedCache&) = delete;
  BoundedCache& operator=(const BoundedCache&) = delete;

  /// Null when the key is unknown; what it points to may be a remembered null.
  const std::shared_ptr<Value>* Find(const Key& key) const {
    const auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &found->second;
  }
  std::shared_ptr<Value> Add(const Key& key, std::shared_ptr<Value> value, size_t bytes) {
    if (entries_.size() > most_entries_ || bytes_ > most_bytes_) Clear();
    if (room_ && (bytes > most_bytes_ || !room_->Take(bytes))) {
      entries_.erase(key);  // Drawn again, it is decoded again.
      return value;
    }
    bytes_ += bytes;
    return entries_[key] = std::move(value);
  }
  void Clear() {
    entries_.clear();
    if (room_) room_->Give(bytes_);
    bytes_ = 0;
  }

 private:
  std::map<Key, std::shared_ptr<Value>> entries_;
  size_t most_entries_;
  size_t most_bytes_;
  SharedRoom* room_;
  size_t bytes_ = 0;
};

/// Lasts as long as the renderer, or until its ClearCachedResources.
struct ResourceCache {
  ColorSpaceCache color_spaces;
  std::unordered_map<const TPDFObject*, std::unique_ptr<TZovPattern>> patterns;
  BoundedCache<const TPDFStream*, TPDFImageDecoder> images{100, 100'000'000, &KeptImagesRoom()};
  /// An image smaller than this is kept from its first drawing, a larger one only once it is drawn a second time: most
  /// are drawn once, and a page of them all held at once would need several times the memory of one.
  size_t kept_at_first_sight_below = size_t{1} << 20;
};

/// An inline image of a Type 3 glyph, and where it ends in the glyph's content.
struct GlyphImage {
  TPDFImageDecoder decoder;
  size_t end = 0;
};

/// Lasts for one page.
struct PageCache {
  /// The pattern, the colour of an uncoloured one, the pattern cell being drawn on (if any), and the page matrix.
  using TileKey = std::tuple<const TZovPattern*, TColor, int, std::array<double, 6>>;

  BoundedCache<const TPDFStream*, const std::string> contents{4096, 32 << 20};
  BoundedCache<TileKey, const TileImage> tiles{1024, 64 << 20};
  BoundedCache<const char*, GlyphImage> glyph_images{4096, 16 << 20};
};

}  // namespace veldomark
