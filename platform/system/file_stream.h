// Streams over files. To write a user's file, use FileReplacement or ReplaceFile (files.h) instead.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/system/stream.h"

namespace veldomark {

/// An open file with buffered writes. The factories return null on failure.
class FileStream final : public Stream {
 public:
  static std::unique_ptr<FileStream> OpenForReading(const std::filesystem::path& path);
  /// Opens an existing file for reading and writing, without cutting it.
  static std::unique_ptr<FileStream> OpenForUpdate(const std::filesystem::path& path);
  /// Creates a file that must not exist yet; `permissions` are narrowed by the umask.
  static std::unique_ptr<FileStream> CreateNew(const std::filesystem::path& path, std::filesystem::perms permissions);

  /// Whether a FileStream of this process has the file open, under whatever name.
  static bool IsHeldOpen(const std::filesystem::path& path);

  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;
  ~FileStream() override;

  int64_t Size() const override { return size_; }
  bool SetSize(int64_t size) override;
  bool Flush() override;
  /// Flushes, and waits until the bytes are on the disk.
  bool Sync();

  int Descriptor() const { return descriptor_; }

 private:
  using Identity = std::pair<uint64_t, uint64_t>;  ///< Device and inode.

  static std::unique_ptr<FileStream> Open(const std::filesystem::path& path, int flags, unsigned mode);
  FileStream(int descriptor, int64_t size, Identity identity);

  size_t ReadBytes(int64_t offset, std::span<char> buffer) override;
  bool WriteBytes(int64_t offset, std::string_view bytes) override;
  bool WriteThrough(int64_t offset, std::string_view bytes) const;

  int descriptor_;
  int64_t size_;
  Identity identity_;
  std::string pending_;
  int64_t pending_offset_ = 0;
};

}  // namespace veldomark
