/*
 * Compresses a bitmap with libjpeg, feeding it one row at a time while a 16 KiB buffer carries the
 * output to the stream. A library error leaves the guarded call early; a write error surfaces at
 * the closing flush.
 */
#include "engine/images/codecs/jpeg_writer.h"

#include <algorithm>
#include <array>

#include "engine/images/codecs/jpeg_errors.h"
#include "platform/system/byte_order.h"
#include "platform/system/scope_guards.h"

namespace veldomark {
namespace {

/// A failed write is not reported to libjpeg: the stream remembers it.
class StreamDestination : public jpeg_destination_mgr {
 public:
  explicit StreamDestination(Stream& out) : out_(out) {
    // Writes no bytes; it only points libjpeg at the empty buffer.
    init_destination = [](j_compress_ptr codec) { Of(codec).Deliver(0); };
    empty_output_buffer = [](j_compress_ptr codec) -> boolean {
      // libjpeg expects the whole buffer to go out here, whatever free_in_buffer says at that
      // moment.
      Of(codec).Deliver(kBufferSize);
      return TRUE;
    };
    // The last buffer is seldom full: with 16000 bytes free, 384 are written.
    term_destination = [](j_compress_ptr codec) { Of(codec).Deliver(kBufferSize - codec->dest->free_in_buffer); };
  }

 private:
  static constexpr size_t kBufferSize = 1 << 14;

  static StreamDestination& Of(j_compress_ptr codec) { return static_cast<StreamDestination&>(*codec->dest); }

  void Deliver(size_t size) {
    out_.Write(AsBytes(buffer_.data(), size));
    next_output_byte = buffer_.data();
    free_in_buffer = kBufferSize;
  }

  Stream& out_;
  std::array<JOCTET, kBufferSize> buffer_;
};

}  // namespace

bool TPDFJPEGImage::SaveToStream(Stream& out) const {
  if (!bitmap_ || bitmap_->Empty()) return false;
  const bool gray = bitmap_->Format() == PixelFormat::k8Bit && bitmap_->HasGrayPalette();
  // Three bytes a pixel hold a row of either format. It is allocated outside the guarded call,
  // since a longjmp out of that would skip its destructor.
  std::vector<uint8_t> buffer(static_cast<size_t>(bitmap_->Width()) * 3);
  StreamDestination destination(out);
  JpegErrors errors;
  jpeg_compress_struct codec{.err = &errors};
  const ScopeExit destroy([&] { libjpeg::jpeg_destroy_compress(&codec); });

  const bool encoded = errors.Try([&] {
    libjpeg::jpeg_CreateCompress(&codec, JPEG_LIB_VERSION, sizeof codec);
    codec.dest = &destination;
    codec.image_width = bitmap_->Width();
    codec.image_height = bitmap_->Height();
    codec.input_components = gray ? 1 : 3;
    codec.in_color_space = gray ? JCS_GRAYSCALE : JCS_EXT_BGR;
    // Needs the input colour space set above, and resets quality and density, which therefore
    // follow.
    libjpeg::jpeg_set_defaults(&codec);
    libjpeg::jpeg_set_quality(&codec, quality_, /*force_baseline=*/TRUE);
    if (dpi_ > 0) {
      codec.density_unit = 1;  // Dots per inch.
      // The field has 16 bits: 70000 is written as 65535.
      codec.X_density = codec.Y_density = static_cast<UINT16>(std::min(dpi_, 0xFFFF));
    }
    libjpeg::jpeg_start_compress(&codec, TRUE);
    for (int y = 0; y < bitmap_->Height(); ++y) {
      JSAMPROW row = buffer.data();
      if (gray) {
        std::copy_n(bitmap_->ScanLine(y), bitmap_->Width(), row);
      } else {
        bitmap_->ReadBgrRow(y, row);
      }
      libjpeg::jpeg_write_scanlines(&codec, &row, 1);
    }
    libjpeg::jpeg_finish_compress(&codec);
  });
  return encoded && out.Flush();
}

}  // namespace veldomark
