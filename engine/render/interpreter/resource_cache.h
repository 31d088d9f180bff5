// What the renderer has read or drawn once and may need again. Objects are known by their address.
#pragma once

#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

#include "engine/graphics/color/color_space.h"
#include "engine/images/image_decoder.h"
#include "engine/render/patterns/pattern.h"
#include "engine/render/surface/drawing_style.h"

namespace veldomark {

/// Forgets everything once it holds too much. Values are shared, so one that is in use outlives that.
template <typename Key, typename Value>
class BoundedCache {
 public:
  BoundedCache(size_t most_entries, size_t most_bytes) : most_entries_(most_entries), most_bytes_(most_bytes) {}

  /// Null when the key is unknown; what it points to may be a remembered null.
  const std::shared_ptr<Value>* Find(const Key& key) const {
    const auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &found->second;
  }
  std::shared_ptr<Value> Add(const Key& key, std::shared_ptr<Value> value, size_t bytes) {
    if (entries_.size() > most_entries_ || bytes_ > most_bytes_) Clear();
    bytes_ += bytes;
    return entries_[key] = std::move(value);
  }
  void Clear() {
    entries_.clear();
    bytes_ = 0;
  }

 private:
  std::map<Key, std::shared_ptr<Value>> entries_;
  size_t most_entries_;
  size_t most_bytes_;
  size_t bytes_ = 0;
};

/// Lasts as long as the renderer, or until its ClearCachedResources.
struct ResourceCache {
  ColorSpaceCache color_spaces;
  std::unordered_map<const TPDFObject*, std::unique_ptr<TZovPattern>> patterns;
  BoundedCache<const TPDFStream*, TPDFImageDecoder> images{100, 100'000'000};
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
