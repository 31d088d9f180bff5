#include "platform/system/heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace veldomark {

void PrepareHeap() {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
  constexpr int kLargestHeapBlock = 32 << 20;  // The most that the allocator accepts.
  constexpr int kReserve = 96 << 20;           // Address space only, until it is used.
  constexpr uintptr_t kHugePage = 2 << 20;
  mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
  mallopt(M_TRIM_THRESHOLD, 2 * kReserve);
  mallopt(M_TOP_PAD, kReserve);
  void* volatile growth = std::malloc(kHugePage);  // Extends the heap by the reserve.
  const uintptr_t start = (reinterpret_cast<uintptr_t>(growth) + kHugePage - 1) / kHugePage * kHugePage;
  const auto end = reinterpret_cast<uintptr_t>(sbrk(0));
  if (growth && start < end)
    madvise(reinterpret_cast<void*>(start), (end - start) / kHugePage * kHugePage, MADV_HUGEPAGE);
  std::free(growth);
#endif
}

}  // namespace veldomark
