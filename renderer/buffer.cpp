#include "renderer/buffer.h"

#include <array>
#include <atomic>
#include <mutex>
#include <new>
#include <utility>

namespace veldomark::raster {
namespace {

constexpr size_t kSmallestPooled = 32 << 10;  // Below this the allocator is as fast.
constexpr size_t kLargestPooled = 48 << 20;
constexpr size_t kPoolSlots = 6;
constexpr size_t kMostOversize = 8;  // A small mask must not take the block that the next page wants.

/// Thousands of saved clips, each with its own mask, must not exhaust the machine.
constexpr size_t kMostBytesInUse = size_t{3} << 30;

std::atomic<size_t> bytes_in_use = 0;

bool IsPooled(size_t size) { return size >= kSmallestPooled && size <= kLargestPooled; }

}  // namespace

class Buffer::Pool {
 public:
  static Pool& Instance() {
    static Pool pool;
    return pool;
  }

  /// The smallest spare block that suits; an empty one when there is none.
  Block Take(size_t size) {
    const std::lock_guard lock(mutex_);
    Block* best = nullptr;
    for (Block& block : spare_) {
      const bool suits = block.size >= size && block.size / kMostOversize <= size;
      if (suits && (!best || block.size < best->size)) best = &block;
    }
    return best ? std::exchange(*best, {}) : Block{};
  }

  /// Keeps the block in a free slot, or else in place of each of the others in turn.
  void Give(Block block) {
    const std::lock_guard lock(mutex_);
    for (Block& slot : spare_) {
      if (slot.bytes) continue;
      slot = std::move(block);
      return;
    }
    spare_[next_victim_++ % kPoolSlots] = std::move(block);
  }

 private:
  std::mutex mutex_;
  std::array<Block, kPoolSlots> spare_;
  size_t next_victim_ = 0;
};

Buffer::Buffer(size_t size) {
  if (bytes_in_use + size > kMostBytesInUse) throw std::bad_alloc();
  if (IsPooled(size)) block_ = Pool::Instance().Take(size);
  if (!block_.bytes) block_ = {std::make_unique_for_overwrite<std::byte[]>(size), size};
  bytes_in_use += block_.size;
}

Buffer::~Buffer() {
  bytes_in_use -= block_.size;
  if (IsPooled(block_.size)) Pool::Instance().Give(std::move(block_));
}

}  // namespace veldomark::raster
