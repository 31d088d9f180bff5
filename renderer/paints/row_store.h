// Rows of pixels kept under keys, within a bound in memory.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "renderer/pixel.h"

namespace veldomark::raster {

/// Rows of pixels one after another, each found by a key. The keys lie in one table, found by linear probing: a
/// tiling looks a row up for nearly every repeat it stamps.
class RowStore {
 public:
  /// The row under `key`; null when there is none.
  const Pixel* Find(uint64_t key) const {
    if (slots_.empty()) return nullptr;
    for (size_t i = SlotOf(key);; i = (i + 1) & (slots_.size() - 1)) {
      if (slots_[i].start == kFree) return nullptr;
      if (slots_[i].key == key) return pixels_.get() + slots_[i].start;
    }
  }

  /// Room for a row of `length` pixels under `key`, which has none; null once the store, its table counted, would
  /// take more memory than `most` pixels. The caller writes every pixel of it.
  Pixel* Add(uint64_t key, size_t length, size_t most) {
    most = std::max(most, length + kTablePixels);
    if (size_ + length + (count_ + 1) * kTablePixels > most) return nullptr;
    if (!pixels_) {
      // Once, so that the rows never move and growing never holds twice them; only the pixels written take memory.
      pixels_ = std::make_unique_for_overwrite<Pixel[]>(most);
      capacity_ = most;
    }
    if (size_ + length > capacity_) return nullptr;
    if (2 * (count_ + 1) > slots_.size()) Grow();
    size_t i = SlotOf(key);
    while (slots_[i].start != kFree) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = {key, size_};
    ++count_;
    size_ += length;
    return pixels_.get() + size_ - length;
  }

 private:
  static constexpr size_t kFree = std::numeric_limits<size_t>::max();
  /// What a row's place in the table takes, as many pixels: two slots, since the table is at most half full.
  static constexpr size_t kTablePixels = 8;
  struct Slot {
    uint64_t key = 0;
    size_t start = kFree;
  };

  size_t SlotOf(uint64_t key) const {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15u) >> 32) & (slots_.size() - 1);
  }

  /// Doubles the table.
  void Grow();

  std::unique_ptr<Pixel[]> pixels_;
  size_t size_ = 0;          ///< The pixels that the rows take,
  size_t capacity_ = 0;      ///< of those allocated.
  std::vector<Slot> slots_;  ///< A power of two of them, at most half in use.
  size_t count_ = 0;
};

}  // namespace veldomark::raster
