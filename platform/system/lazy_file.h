// A file's bytes, read into private memory as they are first asked for.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>

namespace veldomark {

/// Reserves the file's size in memory of its own and fills a piece with pread the first time a view reaches into it.
/// A view stays valid for the life of the object. Nothing is mapped from the file, so a file cut short or rewritten
/// underneath can never fault: the missing bytes read as zeros, and the object stops calling itself intact.
/// Safe to read from several threads.
class LazyFile {
 public:
  /// Null when the path names no readable regular file, or its size cannot be reserved.
  static std::unique_ptr<LazyFile> Open(const std::filesystem::path& path);
  LazyFile(const LazyFile&) = delete;
  LazyFile& operator=(const LazyFile&) = delete;
  ~LazyFile();

  /// The size when opened.
  int64_t Size() const { return size_; }
  /// Up to `count` bytes from `position`, both clamped to the file.
  std::string_view Read(int64_t position, int64_t count) const;
  /// False once a read has found the file changed since it was opened, shorter, or unreadable: the bytes read since
  /// may belong to another file.
  bool Intact() const { return intact_.load(std::memory_order_acquire); }

 private:
  struct Identity {
    int64_t size;
    int64_t modified_ns;  ///< Not the change time, which an unlink or a chmod also moves.
    bool operator==(const Identity&) const = default;
  };

  LazyFile(int descriptor, Identity identity, char* bytes);
  void Fill(int64_t first_piece, int64_t end_piece) const;
  bool Loaded(int64_t piece) const { return loaded_[piece].load(std::memory_order_acquire); }
  Identity CurrentIdentity() const;

  int descriptor_;
  Identity identity_;
  int64_t size_;
  char* bytes_;
  std::unique_ptr<std::atomic<bool>[]> loaded_;
  mutable std::mutex filling_;
  mutable std::atomic<bool> intact_{true};
};

}  // namespace veldomark
