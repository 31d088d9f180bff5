/*
 * Keeps a regular file behind a descriptor, gathering adjoining writes in one buffer and sending
 * them out with pwrite when a write lands elsewhere, the buffer would overflow, or the stream is
 * read, resized, flushed or destroyed. The factories all go through Open, whose streams enter
 * their device and inode in a process-wide list that IsHeldOpen consults under a mutex.
 */
#include "platform/system/file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <set>

namespace veldomark {
namespace {

constexpr size_t kWriteBufferSize = 256 << 10;

struct OpenFiles {
  std::mutex mutex;
  // A multiset, since several streams may hold the same file; each puts in its own entry.
  std::multiset<std::pair<uint64_t, uint64_t>> identities;
};

OpenFiles& TheOpenFiles() {
  static auto& files = *new OpenFiles;  // Never destroyed: static objects may hold streams.
  return files;
}

}  // namespace

std::unique_ptr<FileStream> FileStream::OpenForReading(const std::filesystem::path& path) {
  return Open(path, O_RDONLY, 0);
}

std::unique_ptr<FileStream> FileStream::OpenForUpdate(const std::filesystem::path& path) {
  return Open(path, O_RDWR, 0);
}

std::unique_ptr<FileStream> FileStream::CreateNew(const std::filesystem::path& path,
                                                  std::filesystem::perms permissions) {
  // O_EXCL makes an existing name fail with EEXIST, on which TempFile::Create tries another name.
  return Open(path, O_RDWR | O_CREAT | O_EXCL, static_cast<unsigned>(permissions));
}

std::unique_ptr<FileStream> FileStream::Open(const std::filesystem::path& path, int flags, unsigned mode) {
  // Without O_NONBLOCK, opening a named pipe would wait for ever.
  const int descriptor = open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode);
  if (descriptor < 0) return nullptr;
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    return nullptr;
  }
  return std::unique_ptr<FileStream>(new FileStream(descriptor, status.st_size, {status.st_dev, status.st_ino}));
}

bool FileStream::IsHeldOpen(const std::filesystem::path& path) {
  struct stat status {};
  // stat follows symbolic links, so a link matches the file it points to.
  if (stat(path.c_str(), &status) != 0) return false;
  const std::lock_guard lock(TheOpenFiles().mutex);
  return TheOpenFiles().identities.contains({status.st_dev, status.st_ino});
}

FileStream::FileStream(int descriptor, int64_t size, Identity identity)
    : descriptor_(descriptor), size_(size), identity_(identity) {
  const std::lock_guard lock(TheOpenFiles().mutex);
  TheOpenFiles().identities.insert(identity_);
}

FileStream::~FileStream() {
  Flush();
  close(descriptor_);
  const std::lock_guard lock(TheOpenFiles().mutex);
  // Takes out one entry; erase by key would also drop those of other streams on the same file.
  TheOpenFiles().identities.extract(identity_);
}

bool FileStream::SetSize(int64_t size) {
  Flush();  // Its failure is no reason to refuse: cutting is how a failed append is undone.
  if (ftruncate(descriptor_, size) != 0) return false;
  size_ = size;
  return true;
}

bool FileStream::Flush() {
  if (!WriteThrough(pending_offset_, pending_)) Fail();
  pending_.clear();
  return Stream::Flush();
}

// fsync gives EINVAL for files that cannot be synchronised, which counts as success here.
bool FileStream::Sync() { return Flush() && (fsync(descriptor_) == 0 || errno == EINVAL); }

size_t FileStream::ReadBytes(int64_t offset, std::span<char> buffer) {
  // pread sees only what has left the buffer.
  Flush();
  size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t count = pread(descriptor_, &buffer[done], buffer.size() - done, offset + static_cast<off_t>(done));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    done += count;
  }
  return done;
}

bool FileStream::WriteBytes(int64_t offset, std::string_view bytes) {
  if (bytes.empty()) return true;
  size_ = std::max(size_, offset + std::ssize(bytes));
  // With 20 bytes pending at offset 100, a write at 120 is appended; one at 110 flushes first, so
  // that the later bytes land on top.
  const bool continues = offset == pending_offset_ + std::ssize(pending_);
  if (!continues || pending_.size() + bytes.size() > kWriteBufferSize) {
    if (!Flush()) return false;
    // The buffer is empty by now, so a large write can bypass it without overtaking earlier bytes.
    if (bytes.size() > kWriteBufferSize) return WriteThrough(offset, bytes);
    pending_offset_ = offset;
  }
  pending_ += bytes;
  return true;
}

bool FileStream::WriteThrough(int64_t offset, std::string_view bytes) const {
  while (!bytes.empty()) {
    const ssize_t count = pwrite(descriptor_, bytes.data(), bytes.size(), offset);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    bytes.remove_prefix(count);
    offset += count;
  }
  return true;
}

}  // namespace veldomark
