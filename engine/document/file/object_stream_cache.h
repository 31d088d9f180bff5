// The object streams that a reader has decoded, kept within a budget in bytes.
#pragma once

#include <cstddef>
#include <list>
#include <optional>
#include <unordered_map>

#include "engine/document/file/object_stream.h"

namespace veldomark {

/// A stream that is known to decode again as it did the first time may be dropped, the least recently used first, to
/// keep those within the budget, though never the last few used; every other is kept as long as the cache. Slots never
/// move.
class ObjectStreamCache {
 public:
  enum class State {
    kUnread,    ///< Never decoded, or dropped.
    kDecoding,  ///< Being decoded: its contents stay empty until it is kept.
    kKept,
  };

  struct Slot {
    TPDFObjectStream contents;
    State state = State::kUnread;
    std::optional<int> nesting;  ///< The reader's, when the stream was first decoded.
    bool droppable = false;
    size_t bytes = 0;
    std::list<int>::iterator place;  // In the order of use, when droppable.
  };

  explicit ObjectStreamCache(size_t budget) : budget_(budget) {}

  /// The slot of the stream, made kUnread when new, and marked as the one used last.
  Slot& Use(int stream_num) {
    // Objects that follow each other in number mostly lie in one stream, which is already among the last used.
    return last_used_ && last_used_number_ == stream_num ? *last_used_ : UseAnother(stream_num);
  }
  /// The slot of a decoded stream is kept. One that is `droppable` counts against the budget.
  void Keep(int stream_num, Slot& slot, bool droppable);
  /// Drops the least recently used droppable streams beyond the budget.
  void Trim();
  /// Forgets every stream, dropped or kept.
  void Clear();

  size_t DroppableBytes() const { return droppable_bytes_; }

 private:
  // So that a few streams larger than the budget, used by turns, are not decoded again at every turn.
  static constexpr size_t kFewestKept = 4;

  Slot& UseAnother(int stream_num);
  void Drop(Slot& slot);

  size_t budget_;
  size_t droppable_bytes_ = 0;
  std::unordered_map<int, Slot> slots_;
  std::list<int> droppable_;  // Least recently used first.
  Slot* last_used_ = nullptr;
  int last_used_number_ = 0;
};

}  // namespace veldomark
