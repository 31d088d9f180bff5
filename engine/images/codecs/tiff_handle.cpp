/*
 * Lets libtiff work on memory instead of a file. Each handle passes itself to libtiff as client
 * data, and the callbacks in Open use its `position_` as the file pointer over Content(), which is
 * the borrowed input or the bytes written so far. Since libtiff holds that pointer, a handle has
 * to stay where it was built.
 */
#include "engine/images/codecs/tiff_handle.h"

#include <cstdio>
#include <stdexcept>

#include "platform/system/byte_order.h"

namespace veldomark {
namespace libtiff {

VELDOMARK_BIND_LIBRARY(VELDOMARK_LIBTIFF_FUNCTIONS, "libtiff.so.6", "libtiff")

}  // namespace libtiff

namespace {

// Caps a single allocation at 1 GiB, so that a huge size in a damaged file fails instead of being
// requested.
constexpr tmsize_t kMaxAllocation = 1 << 30;

// A result other than 0 keeps libtiff from going on to its global handlers, which print to stderr.
int Silence(TIFF*, void*, const char*, const char*, va_list) { return 1; }

TiffHandle& HandleOf(thandle_t client) { return *static_cast<TiffHandle*>(client); }

}  // namespace

TiffHandle::TiffHandle(std::string_view file) : file_(file) { Open("rc"); }  // Long strips are not cut up.

TiffHandle::TiffHandle(MemoryStream& out) : out_(&out) { Open("wl"); }

// Closing may still flush through the write callback, so the stream must outlive the handle.
TiffHandle::~TiffHandle() {
  if (tiff_) libtiff::TIFFClose(tiff_);
}

void TiffHandle::Open(const char* mode) {
  try {
    libtiff::Library();
  } catch (const std::runtime_error&) {
    return;  // Without the library the handle stays closed, as for a file that it cannot read.
  }

  const TIFFReadWriteProc read = [](thandle_t client, void* buffer, tmsize_t size) -> tmsize_t {
    TiffHandle& self = HandleOf(client);
    // A seek may have gone past the end, where `copy` would throw. With 100 bytes, a read of 20 at
    // position 90 returns 10.
    if (self.position_ >= self.Content().size()) return 0;
    const size_t count = self.Content().copy(static_cast<char*>(buffer), size, self.position_);
    self.position_ += count;
    return static_cast<tmsize_t>(count);
  };
  const TIFFReadWriteProc write = [](thandle_t client, void* bytes, tmsize_t size) -> tmsize_t {
    TiffHandle& self = HandleOf(client);
    if (!self.out_) return 0;
    self.out_->Seek(static_cast<int64_t>(self.position_));
    self.position_ += size;
    return self.out_->Write(AsBytes(bytes, size)) ? size : 0;
  };
  const TIFFSizeProc size = [](thandle_t client) -> toff_t { return HandleOf(client).Content().size(); };
  const TIFFSeekProc seek = [](thandle_t client, toff_t offset, int origin) -> toff_t {
    TiffHandle& self = HandleOf(client);
    // The offset is unsigned, so a step back arrives as a huge number and wraps: from 10, a move
    // of -4 gives 6.
    return self.position_ = offset + (origin == SEEK_CUR   ? self.position_
                                      : origin == SEEK_END ? self.Content().size()
                                                           : 0);
  };

  const TIFFMapFileProc map = [](thandle_t client, void** start, toff_t* length) {
    *start = const_cast<char*>(HandleOf(client).file_.data());  // Only files that are read get mapped.
    *length = HandleOf(client).file_.size();
    return 1;
  };
  const TIFFCloseProc close = [](thandle_t) { return 0; };

  TIFFOpenOptions* options = libtiff::TIFFOpenOptionsAlloc();
  if (!options) return;
  libtiff::TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMaxAllocation);
  libtiff::TIFFOpenOptionsSetErrorHandlerExtR(options, Silence, nullptr);
  libtiff::TIFFOpenOptionsSetWarningHandlerExtR(options, Silence, nullptr);
  tiff_ = libtiff::TIFFClientOpenExt("", mode, this, read, write, seek, close, size, map, nullptr, options);
  // libtiff has taken over the settings by now, so the options can go even though the file stays
  // open.
  libtiff::TIFFOpenOptionsFree(options);
}

}  // namespace veldomark
