// A map of bounded size that forgets the least recently used entries first.
#pragma once

#include <list>
#include <memory>
#include <unordered_map>

namespace veldomark::raster {

/// For one thread. Values are shared, so one that is in use outlives its eviction.
template <typename Key, typename Value, typename Hash = std::hash<Key>>
class LruCache {
 public:
  explicit LruCache(size_t capacity) : capacity_(capacity) {}

  std::shared_ptr<const Value> Find(const Key& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, found->second);
    return found->second->value;
  }

  void Add(const Key& key, std::shared_ptr<const Value> value, size_t bytes) {
    constexpr size_t kBookkeeping = 160;
    if (index_.contains(key)) return;
    entries_.push_front({key, std::move(value), bytes + kBookkeeping});
    size_ += entries_.front().bytes;
    index_.emplace(key, entries_.begin());
    Trim();
  }

  void SetCapacity(size_t bytes) {
    capacity_ = bytes;
    Trim();
  }

 private:
  struct Entry {
    Key key;
    std::shared_ptr<const Value> value;
    size_t bytes;
  };

  void Trim() {
    for (; size_ > capacity_; entries_.pop_back()) {
      size_ -= entries_.back().bytes;
      index_.erase(entries_.back().key);
    }
  }

  std::list<Entry> entries_;  ///< Most recently used first.
  std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> index_;
  size_t capacity_;
  size_t size_ = 0;
};

}  // namespace veldomark::raster
