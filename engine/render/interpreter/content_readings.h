// Long page contents cut into tokens once, for the threads that draw parts of the same page.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/objects.h"

namespace veldomark {

/// Where one token of a content lies in its bytes.
struct TokenSpan {
  uint32_t start = 0;
  uint32_t size = 0;
};

/// The decoded bytes of one content and its tokens as the lexer cuts them, one after the other from its start. A
/// thread of its own cuts them, and publishes the tokens as it goes; the drawings take them meanwhile, each at its
/// own pace, waiting where they catch up, so that none of them waits for the whole content to be cut.
class ContentReading {
 public:
  /// The most bytes of content that a reading holds: its offsets are 32 bits, and its tokens take up to eight bytes
  /// for each byte.
  static constexpr size_t kMostBytes = size_t{8} << 20;

  ContentReading() = default;
  ContentReading(const ContentReading&) = delete;
  ContentReading& operator=(const ContentReading&) = delete;
  /// Ends the cutting, when it is still under way, and waits for it.
  ~ContentReading() = default;

  /// The reader's part: takes the whole decoded content, and has it cut into tokens to its end. A content longer
  /// than kMostBytes is abandoned.
  void Read(std::string bytes);
  /// The reader's part when it will not read: the takers read the content themselves.
  void Abandon();

  /// Waits for the bytes; false when the reading was abandoned before them.
  bool WaitForBytes();
  /// Valid once WaitForBytes has been true.
  const std::shared_ptr<const std::string>& Bytes() const { return bytes_; }
  /// Waits until more than `count` tokens are known, or the reading is over, and gives how many are.
  size_t WaitBeyond(size_t count);
  /// Whether every token is known (and not only those before an abandonment).
  bool Finished() const { return finished_.load(std::memory_order_acquire); }
  /// One of the tokens known.
  TokenSpan At(size_t index) const { return chunks_[index / kChunk][index % kChunk]; }
  /// Where the lexer stands once it finds no more tokens; valid once Finished.
  size_t EndPosition() const { return end_position_; }
  /// What the reading takes in memory.
  size_t HeldBytes() const { return held_bytes_.load(std::memory_order_relaxed); }

 private:
  static constexpr size_t kChunk = size_t{1} << 12;  ///< Tokens published at a time, and kept in one block.

  /// On the thread that cuts the tokens, until the content ends or the reading goes.
  void Cut(const std::stop_token& stop);
  void Publish(size_t count, bool finished);

  std::shared_ptr<const std::string> bytes_;
  std::unique_ptr<std::unique_ptr<TokenSpan[]>[]> chunks_;  ///< Made whole once the bytes are known, never moved.
  size_t end_position_ = 0;
  std::atomic<size_t> held_bytes_ = 0;

  mutable std::mutex mutex_;  // Guards the changes of what follows, which the takers may read unlocked.
  std::condition_variable changed_;
  std::atomic<size_t> published_ = 0;
  std::atomic<bool> finished_ = false;
  bool has_bytes_ = false;
  bool over_ = false;  ///< Finished or abandoned.

  std::jthread cutting_;  // Last, so that it ends before what it uses goes.
};

/// The readings of the long page contents of some documents, each under a number that its owner gives (one for each
/// state of a document, as its loaded bytes are) and the streams of the content, kept within a bound of memory: the
/// least recently taken go first. A reading lives on while a drawing uses it.
class ContentReadings {
 public:
  struct Key {
    uint64_t owner = 0;
    std::vector<ObjectId> streams;
    auto operator<=>(const Key&) const = default;
  };

  explicit ContentReadings(size_t most_bytes) : most_bytes_(most_bytes) {}

  /// The reading of that content, and whether the caller is to read it: it must then call Read or Abandon.
  std::pair<std::shared_ptr<ContentReading>, bool> Take(const Key& key);
  /// Drops the readings of that owner, when its state of the document is gone.
  void Forget(uint64_t owner);
  /// What the readings kept take in memory.
  size_t HeldBytes() const;

 private:
  using Entries = std::list<std::pair<Key, std::shared_ptr<ContentReading>>>;  // The most recently taken first.

  /// Under the lock: forgets the least recently taken but the first until the rest fit.
  void Trim();

  const size_t most_bytes_;
  mutable std::mutex mutex_;
  Entries entries_;
  std::map<Key, Entries::iterator> index_;
};

}  // namespace veldomark
