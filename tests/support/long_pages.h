// What the tests of pages of millions of operators share: their content, and how they measure time and memory.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace veldomark::test {

#ifdef __SANITIZE_ADDRESS__
inline constexpr double kSanitizerSlowdown = 10;
inline constexpr bool kMeasuresMemory = false;  // The sanitizer's own memory hides what is measured.
#else
inline constexpr double kSanitizerSlowdown = 1;
inline constexpr bool kMeasuresMemory = true;
#endif

/// The most memory that a page of millions of operators may take to list.
inline constexpr std::size_t kMostListingBytes = std::size_t{512} << 20;

inline std::size_t PeakResidentBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
}

/// The memory that the process holds resident now.
inline std::size_t ResidentBytes() {
  long pages = 0, resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<std::size_t>(resident) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

/// `piece` `count` times over.
inline std::string Repeated(std::string_view piece, int count) {
  std::string text;
  text.reserve(piece.size() * static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

}  // namespace veldomark::test
