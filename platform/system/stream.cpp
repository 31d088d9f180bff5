/*
 * Implements reading, writing, copying and inserting on the ReadBytes and WriteBytes that a
 * subclass supplies, and keeps the position and the failure flag itself. Once a write fails, later
 * ones are not tried, so one check at the end covers them all. Copying and inserting move blocks
 * of at most 1 MiB, which bounds the memory they take.
 */
#include "platform/system/stream.h"

#include <algorithm>
#include <utility>

#include "platform/system/heap.h"

namespace veldomark {
namespace {

constexpr int64_t kCopyBlockSize = 1 << 20;

}  // namespace

size_t Stream::Read(std::span<char> buffer) {
  const size_t count = position_ < Size() ? ReadBytes(position_, buffer) : 0;
  position_ += static_cast<int64_t>(count);
  return count;
}

bool Stream::Write(std::string_view bytes) {
  if (failed_ || !WriteBytes(position_, bytes)) failed_ = true;
  position_ += std::ssize(bytes);
  return !failed_;
}

std::string Stream::ReadAt(int64_t offset, int64_t count) {
  if (offset < 0) return {};
  Seek(offset);
  const auto size = static_cast<size_t>(std::max<int64_t>(std::min(count, Size() - offset), 0));
  std::string bytes;
  if (size >= kCopyBlockSize) {
    bytes.reserve(size);
    MapInPages(bytes.data(), size);  // A large file's pages, before the string is filled.
  }
  bytes.resize(size);
  bytes.resize(Read(bytes));
  return bytes;
}

bool Stream::CopyFrom(Stream& source, int64_t offset, int64_t count) {
  while (count > 0) {
    const std::string block = source.ReadAt(offset, std::min(count, kCopyBlockSize));
    if (block.empty() || !Write(block)) return false;
    offset += std::ssize(block);
    count -= std::ssize(block);
  }
  return true;
}

bool Stream::Insert(int64_t offset, std::string_view bytes) {
  const int64_t old_position = position_;
  // Runs from the end down, as an upward pass could overwrite bytes not yet read: 2 bytes put at 3
  // of 10 move bytes 3 to 9 to 5.
  for (int64_t end = Size(); end > offset;) {
    const int64_t start = std::max(offset, end - kCopyBlockSize);
    const std::string block = ReadAt(start, end - start);
    if (std::ssize(block) != end - start) Fail();
    Seek(start + std::ssize(bytes));
    Write(block);
    end = start;
  }
  Seek(offset);
  Write(bytes);
  Seek(old_position < offset ? old_position : old_position + std::ssize(bytes));
  return !failed_;
}

std::string MemoryStream::TakeBytes() {
  // Otherwise a later write would pad the emptied string with zeros up to the old position.
  Seek(0);
  return std::exchange(bytes_, {});
}

bool MemoryStream::SetSize(int64_t size) {
  if (size < 0) return false;
  bytes_.resize(size);
  return true;
}

size_t MemoryStream::ReadBytes(int64_t offset, std::span<char> buffer) {
  return bytes_.copy(buffer.data(), buffer.size(), offset);
}

bool MemoryStream::WriteBytes(int64_t offset, std::string_view bytes) {
  // std::string::replace throws for an offset past the end, so the gap is filled with zeros first.
  if (offset > Size()) bytes_.resize(offset);
  bytes_.replace(offset, bytes.size(), bytes);
  return true;
}

}  // namespace veldomark
