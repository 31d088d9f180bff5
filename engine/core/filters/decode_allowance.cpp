/*
 * Keeps one count of bytes for the whole process, from which each object takes a share and records
 * it, so that it cannot return more than it took. The count is atomic, so decodes on several
 * threads draw on it without a lock.
 */
#include "engine/core/filters/decode_allowance.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>

#include "engine/core/filters/size_limit.h"

namespace veldomark {
namespace {

std::atomic<size_t> in_use{0};

size_t MachineMemory() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page_size = sysconf(_SC_PAGESIZE);
  return pages > 0 && page_size > 0 ? static_cast<size_t>(pages) * static_cast<size_t>(page_size) : 0;
}

}  // namespace

size_t DecodeAllowance::ProcessLimit() {
  constexpr size_t kLargestShare = 4;
  static const size_t limit = [] {
    const size_t machine = MachineMemory();
    const size_t most = 2 * kMaxDecodedSize;
    return machine == 0 ? most : std::min(machine / kLargestShare, most);
  }();
  return limit;
}

size_t DecodeAllowance::InUse() { return in_use.load(std::memory_order_relaxed); }

size_t DecodeAllowance::TakeUpTo(size_t bytes) {
  const size_t limit = ProcessLimit();
  size_t used = in_use.load(std::memory_order_relaxed);
  size_t granted = 0;
  do {
    // A failed exchange reloads `used`, so the grant is worked out afresh: with a limit of 100 and
    // 90 in use, a request for 30 gets 10.
    granted = std::min(bytes, limit - std::min(used, limit));
  } while (granted > 0 && !in_use.compare_exchange_weak(used, used + granted, std::memory_order_relaxed));
  held_ += granted;
  return granted;
}

void DecodeAllowance::GiveBack(size_t bytes) {
  // The clamp lets a caller pass SIZE_MAX to return everything held.
  bytes = std::min(bytes, held_);
  held_ -= bytes;
  in_use.fetch_sub(bytes, std::memory_order_relaxed);
}

}  // namespace veldomark
