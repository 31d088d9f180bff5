#include "engine/graphics/generic_shape.h"

#include <atomic>

namespace veldomark {
namespace {

constexpr uint64_t kBlock = 1 << 12;
std::atomic<uint64_t> blocks_taken = 0;

/// The first serial of `count` blocks that no one has taken.
uint64_t TakeBlocks(uint64_t count) {
  return blocks_taken.fetch_add(count, std::memory_order_relaxed) * kBlock + 1;  // 0 stands for no commands.
}

/// A serial that no other command of the process has had. Each thread takes a block of them at a time from the one
/// counter, so that recording a command seldom writes to memory that all threads share.
uint64_t NextSerial() {
  thread_local uint64_t next = 0;
  thread_local uint64_t end = 0;
  if (next == end) {
    next = TakeBlocks(1);
    end = next + kBlock;
  }
  return next++;
}

}  // namespace

uint64_t TPDFGenericShape::ReserveSerials(uint64_t count) { return TakeBlocks((count + kBlock - 1) / kBlock); }

void TPDFGenericShape::AddCommand(const TPDFGenericShapeCommand& command) {
  commands_.push_back(command);
  serial_ = NextSerial();
}

}  // namespace veldomark
