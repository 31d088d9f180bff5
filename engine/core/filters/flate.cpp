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

  constexpr size_t kUsualRatio = 4, kLeastRoom = 4096;
  limit = std::min(limit, kMaxDecodedSize);
  std::string out;
  for (int status = Z_OK; status == Z_OK && stream.avail_out == 0 && out.size() < limit;) {
    const size_t done = out.size();
    out.resize(std::min(std::max({2 * done, kUsualRatio * data.size(), kLeastRoom}), limit));
    stream.next_out = AsWritableUnsigned(out) + done;
    stream.avail_out = static_cast<uInt>(out.size() - done);
    status = inflate(&stream, Z_FINISH);
    if (status == Z_BUF_ERROR) status = Z_OK;  // Out of room, or out of input; the loop tells which.
  }
  out.resize(stream.total_out);
  return out;
}

}  // namespace veldomark
