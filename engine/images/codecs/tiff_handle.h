// An open TIFF file, and libtiff itself. For the TIFF reader and writer only.
#pragma once

#include <tiffio.h>

#include <optional>
#include <string_view>

#include "platform/system/stream.h"

namespace veldomark {

// clang-format off
#define VELDOMARK_TIFF_FUNCTIONS(F) \
  F(OpenOptionsAlloc) \
  F(OpenOptionsFree) \
  F(OpenOptionsSetMaxSingleMemAlloc) \
  F(OpenOptionsSetErrorHandlerExtR) \
  F(OpenOptionsSetWarningHandlerExtR) \
  F(ClientOpenExt) \
  F(Close) \
  F(NumberOfDirectories) \
  F(SetDirectory) \
  F(GetFieldDefaulted) \
  F(SetField) \
  F(IsTiled) \
  F(NumberOfStrips) \
  F(ScanlineSize) \
  F(RawStripSize) \
  F(ReadScanline) \
  F(ReadRawStrip) \
  F(ReadRGBAImageOriented) \
  F(ReverseBits) \
  F(WriteScanline) \
  F(WriteRawStrip) \
  F(WriteDirectory)
// clang-format on

/// libtiff brings in seven more libraries, which would slow every start of the program; so it is bound on first use.
struct TiffLibrary {
#define VELDOMARK_DECLARE(name) decltype(TIFF##name)* name;
  VELDOMARK_TIFF_FUNCTIONS(VELDOMARK_DECLARE)
#undef VELDOMARK_DECLARE
};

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
  const TiffLibrary& Library() const { return *library_; }
  TIFF* Get() const { return tiff_; }

  /// A field with one value of the type that libtiff prescribes for it, or the default that the format gives.
  template <typename T>
  T Field(uint32_t tag, T fallback = {}) const {
    library_->GetFieldDefaulted(tiff_, tag, &fallback);
    return fallback;
  }
  void SetField(uint32_t tag, auto... values) const { library_->SetField(tiff_, tag, values...); }

 private:
  void Open(const char* mode);
  std::string_view Content() const { return out_ ? out_->Bytes() : file_; }

  const TiffLibrary* library_ = nullptr;
  TIFF* tiff_ = nullptr;
  std::string_view file_;
  MemoryStream* out_ = nullptr;
  uint64_t position_ = 0;
};

}  // namespace veldomark
