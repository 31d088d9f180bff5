#include "engine/core/filters/flate.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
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

  // Inflated straight into room that is not cleared first, which would write every byte of it, and fault in its
  // pages, before the output does. Output that fits at once, as most does, is never copied into zlib's window either:
  // only a call that leaves the stream unfinished keeps one.
  constexpr size_t kUsualRatio = 4, kLeastRoom = 4096;
  limit = std::min(limit, kMaxDecodedSize);
  size_t room = std::min(std::max(kUsualRatio * data.size(), kLeastRoom), limit);
  auto output = std::make_unique_for_overwrite<char[]>(room);
  size_t size = 0;
  for (;;) {
    stream.next_out = reinterpret_cast<Bytef*>(output.get() + size);
    stream.avail_out = static_cast<uInt>(std::min<size_t>(room - size, UINT_MAX));
    const uInt offered = stream.avail_out;
    const int status = inflate(&stream, Z_FINISH);
    size += offered - stream.avail_out;
    // Out of room, or out of input: the room left tells which.
    const bool unfinished = status == Z_OK || status == Z_BUF_ERROR;
    if (!unfinished || stream.avail_out > 0 || size >= limit) break;
    room = std::min(2 * room, limit);
    auto larger = std::make_unique_for_overwrite<char[]>(room);
    std::memcpy(larger.get(), output.get(), size);
    output = std::move(larger);
  }
  return std::string(output.get(), size);
}

}  // namespace veldomark
