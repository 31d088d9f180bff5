#include "platform/system/heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace veldomark {
namespace {

constexpr size_t kHugePage = 2 << 20;

}  // namespace

void AdviseHugePages(void* block, size_t size) {
  if (std::align(kHugePage, kHugePage, block, size)) madvise(block, size / kHugePage * kHugePage, MADV_HUGEPAGE);
}

void MapInPages(void* block, size_t size) {
  const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = (reinterpret_cast<uintptr_t>(block) + page - 1) / page * page;
  const auto end = (reinterpret_cast<uintptr_t>(block) + size) / page * page;
  // Older kernels refuse the advice, and then the pages fault in as they are written.
  if (start < end) madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
}

void PrepareHeap() {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
  constexpr int kLargestHeapBlock = 32 << 20;  // The most that the allocator accepts.
  constexpr int kReserve = 96 << 20;           // Address space only, until it is used.
  mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
  mallopt(M_TRIM_THRESHOLD, 2 * kReserve);
  mallopt(M_TOP_PAD, kReserve);
  void* volatile growth = std::malloc(kHugePage);  // Extends the heap by the reserve.
  const auto start = reinterpret_cast<uintptr_t>(growth);
  const auto end = reinterpret_cast<uintptr_t>(sbrk(0));
  if (growth && start < end) AdviseHugePages(growth, end - start);
  std::free(growth);
#endif
}

}  // namespace veldomark
