// Asking the processor for memory ahead of its use.
#pragma once

#include <cstddef>

namespace veldomark::raster {

/// Bytes in a line of the processor's cache.
inline constexpr size_t kCacheLine = 64;

/// Asks for the line that holds `address`, to be read, or written when `for_writing`.
///
/// The empty statement after it is what keeps it: GCC takes a function that does nothing but prefetch for one without
/// effects and drops the calls to it, and with them the prefetches.
inline void Prefetch(const void* address, bool for_writing = false) {
  if (for_writing) {
    __builtin_prefetch(address, 1);
  } else {
    __builtin_prefetch(address, 0);
  }
  asm volatile("" : : "r"(address));
}

}  // namespace veldomark::raster
