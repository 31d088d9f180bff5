#include "engine/core/filters/flate.h"

#define ZLIB_CONST
#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <new>
#include <optional>

#include "platform/system/byte_order.h"
#include "platform/system/scope_guards.h"

namespace veldomark {
namespace {

std::string Compress(std::string_view data, int level) {
  if (data.empty()) return {};
  uLongf size = compressBound(data.size());
  std::string out(size, '\0');
  // With room for the worst case only memory can be lacking, and an empty result would silently lose the data.
  if (compress2(AsWritableUnsigned(out), &size, AsUnsigned(data), data.size(), level) != Z_OK) throw std::bad_alloc();
  out.resize(size);
  out.shrink_to_fit();
  return out;
}

}  // namespace

std::string FlateCompressString(std::string_view data) { return Compress(data, Z_DEFAULT_COMPRESSION); }
std::string FlateEncodeStored(std::string_view data) { return Compress(data, Z_NO_COMPRESSION); }

namespace {

constexpr size_t kUsualRatio = 4, kLeastRoom = 4096;

/// Inflates a whole stream in one call, about twice as fast as zlib, trying larger room while the stream needs more.
/// Nothing when the stream is damaged, unusual or larger than `most`, since only zlib gives the bytes before damage:
/// the caller then inflates with zlib, which gives the same bytes for every stream that this accepts.
std::optional<std::string> InflateWhole(std::string_view data, size_t most) {
  constexpr size_t kHeaderSize = 2, kGrowth = 4;
  constexpr unsigned kDeflate = 8, kLargestWindow = 7, kPresetDictionary = 0x20;
  if (data.size() <= kHeaderSize) return std::nullopt;
  const auto method = static_cast<uint8_t>(data[0]), flags = static_cast<uint8_t>(data[1]);
  // zlib's window follows the header, and a stream may refer back only as far as that: take only the largest.
  if ((method & 0x0F) != kDeflate || method >> 4 != kLargestWindow || (method << 8 | flags) % 31 != 0 ||
      (flags & kPresetDictionary)) {
    return std::nullopt;
  }

  struct FreeDecompressor {
    void operator()(libdeflate_decompressor* decompressor) const { libdeflate_free_decompressor(decompressor); }
  };
  thread_local const std::unique_ptr<libdeflate_decompressor, FreeDecompressor> decompressor(
      libdeflate_alloc_decompressor());
  if (!decompressor) return std::nullopt;
  // Twice the usual ratio covers most streams at the first attempt.
  for (size_t room = std::min(std::max(2 * kUsualRatio * data.size(), kLeastRoom), most);; room *= kGrowth) {
    room = std::min(room, most);
    // Left unfilled: only the bytes that the stream gives are touched.
    const auto buffer = std::make_unique_for_overwrite<char[]>(room);
    size_t consumed = 0, produced = 0;
    const libdeflate_result result =
        libdeflate_deflate_decompress_ex(decompressor.get(), data.data() + kHeaderSize, data.size() - kHeaderSize,
                                         buffer.get(), room, &consumed, &produced);
    if (result == LIBDEFLATE_SUCCESS) return std::string(buffer.get(), produced);
    if (result != LIBDEFLATE_INSUFFICIENT_SPACE || room == most) return std::nullopt;
  }
}

}  // namespace

std::string FlateDecompressString(std::string_view data, size_t limit) {
  // Larger streams, which a whole copy would hold twice, are inflated in pieces.
  constexpr size_t kLargestWhole = 16 << 20;
  limit = std::min(limit, kMaxDecodedSize);
  if (std::optional<std::string> whole = InflateWhole(data, std::min(limit, kLargestWhole))) return std::move(*whole);

  z_stream stream{};
  if (data.empty() || inflateInit(&stream) != Z_OK) return {};
  const ScopeExit end([&] { inflateEnd(&stream); });
  inflateValidate(&stream, 0);  // A wrong checksum would change nothing, so none is computed.
  stream.next_in = AsUnsigned(data);
  stream.avail_in = static_cast<uInt>(std::min<size_t>(data.size(), UINT_MAX));

  // Inflating into a small buffer that is appended leaves the rest of the reserved room untouched: a string
  // resized ahead of the output would have every byte of it zeroed, and its pages faulted in, before being overwritten.
  constexpr size_t kChunkSize = 1 << 15;
  std::string out;
  out.reserve(std::min(std::max(kUsualRatio * data.size(), kLeastRoom), limit));
  unsigned char chunk[kChunkSize];
  for (int status = Z_OK; status == Z_OK && stream.avail_out == 0 && out.size() < limit;) {
    stream.next_out = chunk;
    stream.avail_out = static_cast<uInt>(std::min(kChunkSize, limit - out.size()));
    const uInt room = stream.avail_out;
    status = inflate(&stream, Z_NO_FLUSH);
    if (status == Z_BUF_ERROR) status = Z_OK;  // Out of room, or out of input; the loop tells which.
    out.append(reinterpret_cast<const char*>(chunk), room - stream.avail_out);
  }
  return out;
}

}  // namespace veldomark
