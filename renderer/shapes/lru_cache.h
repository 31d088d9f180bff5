// A map of bounded size that forgets the least recently used entries first.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "renderer/prefetch.h"

namespace veldomark::raster {

/// For one thread. Values are shared, so one that is in use outlives its eviction; one that is borrowed outlives it
/// while the cache is held. The entries lie in one table, found by linear probing, so that a look-up, which happens
/// for every glyph drawn, reads one or two cache lines. Recency is a stamp on the entry; when the entries outgrow their
/// room, the least recent are forgotten, an eighth of the room at a time.
template <typename Key, typename Value, typename Hash = std::hash<Key>>
class LruCache {
 public:
  explicit LruCache(size_t capacity) : capacity_(capacity) {}

  std::shared_ptr<const Value> Find(const Key& key) { return Find(key, HashOf(key)); }
  /// The same, with the key's hash already at hand.
  std::shared_ptr<const Value> Find(const Key& key, size_t hash) {
    Slot* slot = Use(key, hash);
    return slot ? slot->value : nullptr;
  }
  /// Find without a share in the value, which stays alive only while the cache is held: call it only then.
  const Value* Borrow(const Key& key, size_t hash) {
    Slot* slot = Use(key, hash);
    return slot ? slot->value.get() : nullptr;
  }
  static size_t HashOf(const Key& key) { return Hash{}(key); }
  /// While the cache is held, what it forgets is kept alive, for those who borrowed it. Holds may nest.
  void Hold() { ++holds_; }
  void Release() {
    if (--holds_ == 0) forgotten_.clear();
  }

  /// Asks the processor for the memory that a look-up of a key with this hash reads first, ahead of the look-up.
  void Prefetch(size_t hash) const {
    if (slots_.empty()) return;
    const Slot& slot = slots_[hash & (slots_.size() - 1)];
    raster::Prefetch(&slot);
    raster::Prefetch(&slot.value);  // A slot spans two lines of the processor's cache.
  }

  /// `value` must not be null.
  void Add(const Key& key, std::shared_ptr<const Value> value, size_t bytes) {
    if ((count_ + 1) * 2 > slots_.size()) Rehash(std::max<size_t>(kFirstSize, slots_.size() * 2));
    const size_t hash = HashOf(key);
    Slot* slot = SlotOf(key, hash);
    if (slot->value) return;
    *slot = {hash, key, std::move(value), bytes + kBookkeeping, ++clock_};
    size_ += slot->bytes;
    ++count_;
    Trim();
  }

  void SetCapacity(size_t bytes) {
    capacity_ = bytes;
    Trim();
  }

 private:
  struct Slot {
    size_t hash = 0;
    Key key{};
    std::shared_ptr<const Value> value;  ///< Null in a free slot.
    size_t bytes = 0;
    uint64_t used = 0;
  };

  static constexpr size_t kFirstSize = 64;
  static constexpr size_t kBookkeeping = 2 * sizeof(Slot);  // The table is kept at most half full.

  /// The slot that holds the key, or the free one where it would go; null while the table is empty.
  Slot* SlotOf(const Key& key, size_t hash) {
    if (slots_.empty()) return nullptr;
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (!slot.value || (slot.hash == hash && slot.key == key)) return &slot;
    }
  }

  /// The slot that holds the key, marked as the most recently used; null when there is none.
  Slot* Use(const Key& key, size_t hash) {
    Slot* slot = SlotOf(key, hash);
    if (!slot || !slot->value) return nullptr;
    slot->used = ++clock_;
    return slot;
  }

  void Rehash(size_t size) {
    std::vector<Slot> former = std::exchange(slots_, std::vector<Slot>(size));
    for (Slot& slot : former) {
      if (slot.value) *SlotOf(slot.key, slot.hash) = std::move(slot);
    }
  }

  void Trim() {
    if (size_ <= capacity_) return;
    std::vector<Slot*> by_use;
    by_use.reserve(count_);
    for (Slot& slot : slots_) {
      if (slot.value) by_use.push_back(&slot);
    }
    std::ranges::sort(by_use, {}, &Slot::used);
    const size_t goal = capacity_ - capacity_ / 8;
    for (Slot* slot : by_use) {
      if (size_ <= goal) break;
      size_ -= slot->bytes;
      --count_;
      if (holds_) {
        forgotten_.push_back(std::move(slot->value));
      } else {
        slot->value.reset();
      }
    }
    Rehash(slots_.size());  // Probing must not stop at the freed slots.
  }

  std::vector<Slot> slots_;  ///< A power of two of them, or none.
  size_t count_ = 0;
  size_t capacity_;
  size_t size_ = 0;
  uint64_t clock_ = 0;
  int holds_ = 0;
  std::vector<std::shared_ptr<const Value>> forgotten_;  ///< While held.
};

}  // namespace veldomark::raster
