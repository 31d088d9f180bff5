// An open TIFF file, and libtiff itself. For the TIFF reader and writer only.
#pragma once

#include <tiffio.h>

#include <string_view>

#include "platform/system/shared_library.h"
#include "platform/system/stream.h"

namespace veldomark {

namespace libtiff {

// Every function of the library that the reader and the writer call. libtiff brings in seven more libraries, which
// would slow every start of the program; so it is bound on first use.
#define VELDOMARK_LIBTIFF_FUNCTIONS(X)    \
  X(TIFFOpenOptionsAlloc)                 \
  X(TIFFOpenOptionsFree)                  \
  X(TIFFOpenOptionsSetMaxSingleMemAlloc)  \
  X(TIFFOpenOptionsSetErrorHandlerExtR)   \
  X(TIFFOpenOptionsSetWarningHandlerExtR) \
  X(TIFFClientOpenExt)                    \
  X(TIFFClose)                            \
  X(TIFFNumberOfDirectories)              \
  X(TIFFSetDirectory)                     \
  X(TIFFGetFieldDefaulted)                \
  X(TIFFSetField)                         \
  X(TIFFIsTiled)                          \
  X(TIFFNumberOfStrips)                   \
  X(TIFFScanlineSize)                     \
  X(TIFFRawStripSize)                     \
  X(TIFFReadScanline)                     \
  X(TIFFReadRawStrip)                     \
  X(TIFFReadRGBAImageOriented)            \
  X(TIFFReverseBits)                      \
  X(TIFFWriteScanline)                    \
  X(TIFFWriteRawStrip)                    \
  X(TIFFWriteDirectory)

VELDOMARK_BOUND_LIBRARY(VELDOMARK_LIBTIFF_FUNCTIONS)

}  // namespace libtiff

/// Borrows what it reads or writes. Test it before use: it is false when the file, or the library, could not be opened.
class TiffHandle {
 public:
  explicit TiffHandle(std::string_view file);
  /// A new, little-endian file, which is complete after `WriteDirectory`.
  explicit TiffHandle(MemoryStream& out);
  TiffHandle(const TiffHandle&) = delete;
  TiffHandle& operator=(const TiffHandle&) = delete;
  ~TiffHandle();

  explicit operator bool() const { return tiff_ != nullptr; }
  TIFF* Get() const { return tiff_; }

  /// A field with one value of the type that libtiff prescribes for it, or the default that the format gives.
  template <typename T>
  T Field(uint32_t tag, T fallback = {}) const {
    libtiff::TIFFGetFieldDefaulted(tiff_, tag, &fallback);
    return fallback;
  }
  void SetField(uint32_t tag, auto... values) const { libtiff::TIFFSetField(tiff_, tag, values...); }

 private:
  void Open(const char* mode);
  std::string_view Content() const { return out_ ? out_->Bytes() : file_; }

  TIFF* tiff_ = nullptr;
  std::string_view file_;
  MemoryStream* out_ = nullptr;
  uint64_t position_ = 0;
};

}  // namespace veldomark
