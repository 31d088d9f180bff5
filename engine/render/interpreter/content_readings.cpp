/*
 * Cuts content into tokens on a thread of its own while readers already use the tokens published
 * so far, and keeps such readings in a cache that drops the least recently taken first. Read
 * stores the bytes and starts Cut, which publishes a chunk at a time; WaitForBytes and WaitBeyond
 * block until there is more or the reading is over.
 */
#include "engine/render/interpreter/content_readings.h"

#include <algorithm>

#include "engine/core/content_lexer.h"

namespace veldomark {

void ContentReading::Read(std::string bytes) {
  if (bytes.size() > kMostBytes) return Abandon();
  const size_t chunks = bytes.size() / kChunk + 1;  // A token takes a byte at least.
  // The table has its full size from the start, so published chunks never move under a reader.
  chunks_ = std::make_unique<std::unique_ptr<TokenSpan[]>[]>(chunks);
  bytes_ = std::make_shared<const std::string>(std::move(bytes));
  held_bytes_ = bytes_->size() + chunks * sizeof(chunks_[0]);
  {
    const std::scoped_lock lock(mutex_);
    has_bytes_ = true;
  }
  changed_.notify_all();
  cutting_ = std::jthread([this](const std::stop_token& stop) { Cut(stop); });
}

void ContentReading::Cut(const std::stop_token& stop) {
  ContentLexer lexer(*bytes_);
  size_t count = 0;
  for (;;) {
    if (count % kChunk == 0) {
      if (count > 0) Publish(count, false);
      if (stop.stop_requested()) return Abandon();
      chunks_[count / kChunk] = std::make_unique_for_overwrite<TokenSpan[]>(kChunk);
      held_bytes_ += kChunk * sizeof(TokenSpan);
    }
    const std::string_view token = lexer.NextToken();
    if (token.empty()) break;
    chunks_[count / kChunk][count % kChunk] = {static_cast<uint32_t>(token.data() - bytes_->data()),
                                               static_cast<uint32_t>(token.size())};
    ++count;
  }
  // Stored before the last Publish, so that whoever sees the reading finished sees this too.
  end_position_ = lexer.Position();
  Publish(count, true);
}

void ContentReading::Publish(size_t count, bool finished) {
  {
    // The count changes under the lock, or a waiter that had just tested it could miss the wake-up
    // and sleep on. The release store pairs with the acquire load that WaitBeyond makes without
    // the lock.
    const std::scoped_lock lock(mutex_);
    published_.store(count, std::memory_order_release);
    if (finished) {
      finished_.store(true, std::memory_order_release);
      over_ = true;
    }
  }
  changed_.notify_all();
}

void ContentReading::Abandon() {
  {
    const std::scoped_lock lock(mutex_);
    over_ = true;
  }
  changed_.notify_all();
}

bool ContentReading::WaitForBytes() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return has_bytes_ || over_; });
  return has_bytes_;
}

// A result no greater than `count` means that the reading is over, whether finished or abandoned.
size_t ContentReading::WaitBeyond(size_t count) {
  if (const size_t known = published_.load(std::memory_order_acquire); known > count) return known;
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return published_.load(std::memory_order_relaxed) > count || over_; });
  return published_.load(std::memory_order_acquire);
}

// True marks a new reading, which stays empty until someone calls Read on it; others who take it
// meanwhile wait. Splicing keeps list iterators valid, so the index needs no update.
std::pair<std::shared_ptr<ContentReading>, bool> ContentReadings::Take(const Key& key) {
  const std::scoped_lock lock(mutex_);
  if (const auto found = index_.find(key); found != index_.end()) {
    entries_.splice(entries_.begin(), entries_, found->second);
    return {found->second->second, false};
  }
  auto reading = std::make_shared<ContentReading>();
  entries_.emplace_front(key, reading);
  index_.emplace(key, entries_.begin());
  Trim();
  return {std::move(reading), true};
}

void ContentReadings::Forget(uint64_t owner) {
  const std::scoped_lock lock(mutex_);
  for (auto entry = entries_.begin(); entry != entries_.end();) {
    if (entry->first.owner == owner) {
      index_.erase(entry->first);
      entry = entries_.erase(entry);
    } else {
      ++entry;
    }
  }
}

size_t ContentReadings::HeldBytes() const {
  const std::scoped_lock lock(mutex_);
  size_t held = 0;
  for (const auto& [key, reading] : entries_) held += reading->HeldBytes();
  return held;
}

void ContentReadings::Trim() {
  size_t held = 0;
  for (const auto& [key, reading] : entries_) held += reading->HeldBytes();
  while (held > most_bytes_ && entries_.size() > 1) {
    // A reading still being cut may have grown since the sum was taken; the minimum keeps the
    // unsigned total from wrapping. The newest entry stays even when it alone is over the bound.
    held -= std::min(held, entries_.back().second->HeldBytes());
    index_.erase(entries_.back().first);
    entries_.pop_back();
  }
}

}  // namespace veldomark
