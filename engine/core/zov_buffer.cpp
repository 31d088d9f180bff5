/*
 * Serves positioned reads from a stream or from borrowed memory; strings and files become streams
 * that the reader owns. Reads and searches both fetch through Peek, which clips them to `length_`,
 * but only reads move the position, by the bytes they got. Every change of source passes through
 * SetPointerSource, which clears the old one first.
 */
#include "engine/core/zov_buffer.h"

#include "platform/system/byte_order.h"
#include "platform/system/file_stream.h"

namespace veldomark {

void TZovBuffer::SetAnsiStringSource(std::string bytes) { Own(std::make_unique<MemoryStream>(std::move(bytes))); }

void TZovBuffer::SetPointerSource(std::string_view memory) {
  owned_stream_.reset();
  stream_ = nullptr;
  memory_ = memory;
  position_ = 0;
  length_ = std::ssize(memory);
}

void TZovBuffer::SetStreamSource(Stream& stream) {
  SetPointerSource({});
  stream_ = &stream;
  length_ = stream.Size();
}

bool TZovBuffer::SetFileSource(const std::filesystem::path& file) {
  SetAnsiStringSource({});
  auto stream = FileStream::OpenForReading(file);
  if (!stream) return false;
  Own(std::move(stream));
  return true;
}

void TZovBuffer::Own(std::unique_ptr<Stream> stream) {
  // This must come first: it resets `owned_stream_`, and would destroy the new stream if that were
  // already stored there.
  SetStreamSource(*stream);
  owned_stream_ = std::move(stream);
}

void TZovBuffer::SetPosition(int64_t position) {
  if (position >= 0 && position <= length_) position_ = position;
}

void TZovBuffer::SetBufferLength(int64_t length) {
  if (length < 0) return;
  if (stream_) stream_->SetSize(length);
  length_ = stream_ ? stream_->Size() : std::min<int64_t>(length, std::ssize(memory_));
}

std::string TZovBuffer::Peek(int64_t offset, int64_t count) {
  count = std::min(count, length_ - offset);
  if (count <= 0) return {};
  return stream_ ? stream_->ReadAt(offset, count) : std::string(memory_.substr(offset, count));
}

std::string TZovBuffer::ReadAnsiString(int64_t count) {
  std::string bytes = Peek(position_, count);
  position_ += std::ssize(bytes);
  return bytes;
}

uint32_t TZovBuffer::ReadNumber(size_t size) {
  const std::string bytes = ReadAnsiString(static_cast<int64_t>(size));
  // A short read still uses up its bytes: ReadCardinal with 3 left returns 0 and ends at the end.
  return bytes.size() == size ? ReadLittleEndian<uint32_t>(bytes, 0, size) : 0;
}

std::optional<int64_t> TZovBuffer::Distance(std::string_view bytes, bool among) {
  constexpr int64_t kChunkSize = 1024;
  for (int64_t start = position_; start < length_; start += kChunkSize) {
    const std::string chunk = Peek(start, kChunkSize);
    const size_t hit = among ? chunk.find_first_of(bytes) : chunk.find_first_not_of(bytes);
    // A hit at index 5 of the second chunk gives 1024 + 5 = 1029.
    if (hit != std::string::npos) return start - position_ + static_cast<int64_t>(hit);
  }
  return std::nullopt;
}

}  // namespace veldomark
