#include "platform/system/lazy_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/system/heap.h"

namespace veldomark {
namespace {

constexpr int64_t kPieceSize = 64 << 10;

int64_t Nanoseconds(const timespec& time) { return int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec; }

/// Reads as much of the range as the file holds; the rest is left as it is.
int64_t ReadFully(int descriptor, char* into, int64_t count, int64_t offset) {
  int64_t done = 0;
  while (done < count) {
    const ssize_t read = pread(descriptor, into + done, static_cast<size_t>(count - done), offset + done);
    if (read < 0 && errno == EINTR) continue;
    if (read <= 0) break;
    done += read;
  }
  return done;
}

}  // namespace

std::unique_ptr<LazyFile> LazyFile::Open(const std::filesystem::path& path) {
  // Without O_NONBLOCK, opening a named pipe would wait for ever.
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) return nullptr;
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0) {
    close(descriptor);
    return nullptr;
  }
  const Identity identity{status.st_size, Nanoseconds(status.st_mtim)};
  char* bytes = nullptr;
  if (identity.size > 0) {
    // Untouched pages of an anonymous mapping cost nothing, so a large file costs only what is read of it.
    void* memory = mmap(nullptr, static_cast<size_t>(identity.size), PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (memory == MAP_FAILED) {
      close(descriptor);
      return nullptr;
    }
    madvise(memory, static_cast<size_t>(identity.size), MADV_NOHUGEPAGE);  // A huge page would be zeroed whole.
    bytes = static_cast<char*>(memory);
  }
  return std::unique_ptr<LazyFile>(new LazyFile(descriptor, identity, bytes));
}

LazyFile::LazyFile(int descriptor, Identity identity, char* bytes)
    : descriptor_(descriptor),
      identity_(identity),
      size_(identity.size),
      bytes_(bytes),
      loaded_(std::make_unique<std::atomic<bool>[]>(static_cast<size_t>((size_ + kPieceSize - 1) / kPieceSize))) {}

LazyFile::~LazyFile() {
  if (bytes_) munmap(bytes_, static_cast<size_t>(size_));
  close(descriptor_);
}

std::string_view LazyFile::Read(int64_t position, int64_t count) const {
  position = std::clamp<int64_t>(position, 0, size_);
  count = std::clamp<int64_t>(count, 0, size_ - position);
  if (count == 0) return {};
  const int64_t first = position / kPieceSize;
  const int64_t end = (position + count - 1) / kPieceSize + 1;
  for (int64_t piece = first; piece < end; ++piece) {
    if (!Loaded(piece)) {
      Fill(piece, end);
      break;
    }
  }
  return {bytes_ + position, static_cast<size_t>(count)};
}

void LazyFile::Fill(int64_t first_piece, int64_t end_piece) const {
  const std::lock_guard lock(filling_);
  for (int64_t piece = first_piece; piece < end_piece;) {
    if (Loaded(piece)) {
      ++piece;
      continue;
    }
    int64_t run_end = piece + 1;
    while (run_end < end_piece && !Loaded(run_end)) ++run_end;
    const int64_t start = piece * kPieceSize;
    const int64_t count = std::min(run_end * kPieceSize, size_) - start;
    MapInPages(bytes_ + start, static_cast<size_t>(count));  // One step, rather than a fault for each page read into.
    const int64_t done = ReadFully(descriptor_, bytes_ + start, count, start);
    // Checked after reading, so that bytes read while the file was being rewritten are not taken as its own.
    if (done < count || CurrentIdentity() != identity_) {
      std::memset(bytes_ + start, 0, static_cast<size_t>(count));
      intact_.store(false, std::memory_order_release);
    }
    for (; piece < run_end; ++piece) loaded_[piece].store(true, std::memory_order_release);
  }
}

LazyFile::Identity LazyFile::CurrentIdentity() const {
  struct stat status {};
  if (fstat(descriptor_, &status) != 0) return {};
  return {status.st_size, Nanoseconds(status.st_mtim)};
}

}  // namespace veldomark
