// Large blocks of uninitialised memory that are used again, because fresh pages cost more than drawing on them.
#pragma once

#include <cstddef>
#include <memory>

namespace veldomark::raster {

class Buffer {
 public:
  /// Throws std::bad_alloc.
  explicit Buffer(size_t size);
  ~Buffer();
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;

  template <typename T>
  T* As() const {
    return reinterpret_cast<T*>(block_.bytes.get());
  }

 private:
  struct Block {
    std::unique_ptr<std::byte[]> bytes;
    size_t size = 0;
  };
  class Pool;

  Block block_;
};

}  // namespace veldomark::raster
