#include "platform/system/heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace veldomark {
namespace {

constexpr size_t kHugePage = 2 << 20;

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
constexpr int kReserve = 96 << 20;  // Address space only, until it is used.
std::atomic<bool> prepared = false;
#endif

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
constexpr size_t kChunkHeader = 2 * sizeof(size_t);

/// The allocator cuts new blocks from the top of the heap upwards, and the top now begins at `top`. A page written
/// before the advice can never become part of a huge page: the rest of its huge page's span faults in page by page. A
/// block that reaches from the top up to the first whole huge page above `written`, kept and never written, makes the
/// next blocks begin there, at the cost of address space alone.
void StartAtHugePage(uintptr_t top, uintptr_t written) {
  const uintptr_t boundary = (written + kHugePage - 1) / kHugePage * kHugePage;
  static void* volatile below_huge_pages = nullptr;  // Volatile, lest the unused block be left out.
  if (!below_huge_pages) below_huge_pages = std::malloc(boundary - top);
}
#endif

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

void ReturnFreeMemory() {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
  // malloc_trim gives back the free blocks inside every thread's heap, but the free top of a thread's heap only goes
  // back when a block freed into it finds the top larger than the pad and the threshold, which the reserve of the main
  // heap puts out of reach. They are lowered for one such block.
  if (prepared) {
    mallopt(M_TOP_PAD, 0);
    mallopt(M_TRIM_THRESHOLD, 0);
    constexpr size_t kIntoTheTop = 1 << 17;  // Large enough for a free to consider the top, too small to be mapped.
    void* volatile block = std::malloc(kIntoTheTop);
    std::free(block);
    mallopt(M_TRIM_THRESHOLD, 2 * kReserve);
    mallopt(M_TOP_PAD, kReserve);
  }
#endif
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void PrepareHeap() {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
  constexpr int kLargestHeapBlock = 32 << 20;  // The most that the allocator accepts.
  mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
  mallopt(M_TRIM_THRESHOLD, 2 * kReserve);
  mallopt(M_TOP_PAD, kReserve);
  prepared = true;
  // Extends the heap by the reserve. Taking the block writes the header of the heap's new top just past its end, before
  // the advice can be given: the heap's blocks then begin above that page.
  constexpr size_t kGrowth = 1 << 20;
  const auto old_end = reinterpret_cast<uintptr_t>(sbrk(0));
  void* volatile growth = std::malloc(kGrowth);
  const auto start = reinterpret_cast<uintptr_t>(growth);
  const auto end = reinterpret_cast<uintptr_t>(sbrk(0));
  if (!growth || end == old_end || start >= end) return std::free(growth);
  AdviseHugePages(growth, end - start);
  std::free(growth);
  StartAtHugePage(start, start + kGrowth + kChunkHeader);
#endif
}

}  // namespace veldomark
