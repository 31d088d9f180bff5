#include "engine/core/filters/flate.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <new>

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

std::string FlateDecompressString(std::string_view data, size_t limit) {
  z_stream stream{};
  if (data.empty() || inflateInit(&stream) != Z_OK) return {};
  const ScopeExit end([&] { inflateEnd(&stream); });
  inflateValidate(&stream, 0);  // A wrong checksum would change nothing, so none is computed.
  stream.next_in = AsUnsigned(data);
  stream.avail_in = static_cast<uInt>(std::min<size_t>(data.size(), UINT_MAX));

  // Inflating into a small buffer that is appended leaves the rest of the reserved room untouched: a string
  // resized ahead of the output would have every byte of it zeroed, and its pages faulted in, before being overwritten.
  constexpr size_t kUsualRatio = 4, kLeastRoom = 4096, kChunkSize = 1 << 15;
  limit = std::min(limit, kMaxDecodedSize);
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
