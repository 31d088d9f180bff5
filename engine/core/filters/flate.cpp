#include "engine/core/filters/flate.h"

#include <libdeflate.h>
#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "engine/core/filters/decode_allowance.h"
#include "platform/system/byte_order.h"
#include "platform/system/scope_guards.h"

namespace veldomark {
namespace {

/// From this size on, data is compressed by libdeflate, in about half of zlib's time and to less: a page's content
/// of megabytes is compressed after each edit. Below it, a compressor of libdeflate's own would cost more to set up
/// than it saves.
constexpr size_t kLargeData = size_t{1} << 20;
/// zlib's default level, which libdeflate's levels match.
constexpr int kDefaultLevel = 6;

/// Null when there is no memory for the compressor.
std::optional<std::string> CompressLarge(std::string_view data) {
  struct Free {
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
  };
  const std::unique_ptr<libdeflate_compressor, Free> compressor(libdeflate_alloc_compressor(kDefaultLevel));
  if (!compressor) return std::nullopt;
  std::string out(libdeflate_zlib_compress_bound(compressor.get(), data.size()), '\0');
  const size_t size = libdeflate_zlib_compress(compressor.get(), data.data(), data.size(), out.data(), out.size());
  // The room is that of the worst case: nothing else can make it fail.
  if (size == 0) return std::nullopt;
  out.resize(size);
  out.shrink_to_fit();
  return out;
}

std::string Compress(std::string_view data, int level) {
  if (data.empty()) return {};
  if (level == Z_DEFAULT_COMPRESSION && data.size() >= kLargeData) {
    if (std::optional<std::string> out = CompressLarge(data)) return *std::move(out);
  }
  uLongf size = compressBound(data.size());
  std::string out(size, '\0');
  // With room for the worst case only memory can be lacking, and an empty result would silently lose the data.
  if (compress2(AsWritableUnsigned(out), &size, AsUnsigned(data), data.size(), level) != Z_OK) throw std::bad_alloc();
  out.resize(size);
  out.shrink_to_fit();
  return out;
}

constexpr size_t kUsualRatio = 4, kLeastRoom = 4096;

/// The room for the output of a first step, or of the first try.
size_t FirstRoom(std::string_view data, size_t limit) {
  return std::min(std::max(kUsualRatio * data.size(), kLeastRoom), limit);
}

libdeflate_decompressor* ThreadDecompressor() {
  struct Free {
    void operator()(libdeflate_decompressor* decompressor) const { libdeflate_free_decompressor(decompressor); }
  };
  thread_local const std::unique_ptr<libdeflate_decompressor, Free> decompressor(libdeflate_alloc_decompressor());
  return decompressor.get();
}

/// Sound data, whole, in a half to a tenth of zlib's time: into room that is tried afresh at twice the size until the
/// output fits. Null when the data is damaged, ends early, fails its checksum, holds more than `limit` bytes or finds
/// the allowance short: zlib then gives what it always gave. A result here matches its checksum, so it is the data
/// that was compressed, which zlib gives too.
std::optional<std::string> DecompressWhole(std::string_view data, size_t limit) {
  libdeflate_decompressor* decompressor = ThreadDecompressor();
  if (data.empty() || limit == 0 || !decompressor) return std::nullopt;
  DecodeAllowance allowance;
  std::unique_ptr<char[]> room;
  for (size_t size = FirstRoom(data, limit);; size = std::min(2 * size, limit)) {
    room.reset();  // Before the next, so that the allocator may give its place to it.
    allowance.GiveBack(SIZE_MAX);
    if (allowance.TakeUpTo(size) < size) return std::nullopt;
    room = std::make_unique_for_overwrite<char[]>(size);
    size_t read = 0, written = 0;
    const libdeflate_result result =
        libdeflate_zlib_decompress_ex(decompressor, data.data(), data.size(), room.get(), size, &read, &written);
    if (result == LIBDEFLATE_SUCCESS) return std::string(room.get(), written);
    if (result != LIBDEFLATE_INSUFFICIENT_SPACE || size == limit) return std::nullopt;
  }
}

}  // namespace

std::string FlateCompressString(std::string_view data) { return Compress(data, Z_DEFAULT_COMPRESSION); }
std::string FlateEncodeStored(std::string_view data) { return Compress(data, Z_NO_COMPRESSION); }

std::string FlateDecompressString(std::string_view data, size_t limit) {
  limit = std::min(limit, kMaxDecodedSize);
  if (std::optional<std::string> whole = DecompressWhole(data, limit)) return *std::move(whole);
  z_stream stream{};
  if (data.empty() || inflateInit(&stream) != Z_OK) return {};
  const ScopeExit end([&] { inflateEnd(&stream); });
  inflateValidate(&stream, 0);  // A wrong checksum would change nothing, so none is computed.
  stream.next_in = AsUnsigned(data);
  stream.avail_in = static_cast<uInt>(std::min<size_t>(data.size(), UINT_MAX));

  // The output goes straight into pieces of room that are never cleared, since clearing would write every byte of
  // them, and fault in their pages, before the output does; the pieces are then copied once into the result. A piece
  // that the output fills is followed by one twice as large. Output that fits the first, as most does, is not copied
  // into zlib's window either: only a call that leaves the stream unfinished keeps one.
  struct Piece {
    std::unique_ptr<char[]> bytes;
    size_t size;
  };
  std::vector<Piece> pieces;
  DecodeAllowance allowance;
  size_t total = 0;
  for (size_t room = FirstRoom(data, limit);; room *= 2) {
    room = allowance.TakeUpTo(std::min(room, limit - total));
    if (room == 0) break;
    Piece& piece = pieces.emplace_back(Piece{std::make_unique_for_overwrite<char[]>(room), 0});
    stream.next_out = reinterpret_cast<Bytef*>(piece.bytes.get());
    stream.avail_out = static_cast<uInt>(std::min<size_t>(room, UINT_MAX));
    const uInt offered = stream.avail_out;
    const int status = inflate(&stream, Z_FINISH);
    piece.size = offered - stream.avail_out;
    allowance.GiveBack(room - piece.size);  // Room that was never written holds no memory.
    total += piece.size;
    // Out of room, or out of input: the room left tells which.
    const bool unfinished = status == Z_OK || status == Z_BUF_ERROR;
    if (!unfinished || stream.avail_out > 0 || total >= limit) break;
  }
  if (pieces.size() == 1) return std::string(pieces.front().bytes.get(), total);
  std::string out;
  const size_t kept = allowance.TakeUpTo(total);
  out.reserve(kept);
  for (Piece& piece : pieces) {
    out.append(piece.bytes.get(), std::min(piece.size, kept - out.size()));
    piece.bytes.reset();
  }
  return out;
}

}  // namespace veldomark
