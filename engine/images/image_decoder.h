// Turns an image XObject or an inline image into pixels.
#pragma once

#include <memory>
#include <string>

#include "engine/graphics/color/color_space.h"
#include "engine/images/inline_image.h"
#include "platform/gdi/bitmap.h"
#include "platform/system/geometry.h"
#include "platform/system/stream.h"

namespace veldomark {

class TPDFGenericCanvas;
struct OpenedLayer;

enum class TPDFImageDecodeMode {
  kToBitmap,  ///< Colours and mask stay apart.
  kToNative,  ///< As kToBitmap, and an image file is kept in the format that suits the data.
  kToKemR,    ///< For the rendering library: a mask becomes the alpha of the bitmap.
};

enum class DecodedMaskType { kNone, kStencil, kExplicit, kSoft, kColorKey };

enum class NativeImageType { kJPEG = 1, kBMP, kTIFF, kPNG };

struct ImageDecodeOptions {
  TPDFImageDecodeMode mode = TPDFImageDecodeMode::kToBitmap;
  bool ignore_icc_profiles = false;
  /// Shares colour spaces between images; without one the decoder reads them for itself. Used only while loading.
  ColorSpaceCache* color_spaces = nullptr;
  /// Maps the unit square to device pixels. With it, a large image may be decoded no finer than that needs.
  std::optional<Matrix> placement;
};

/// Holds one decoded image, and nothing of the document that it came from.
class TPDFImageDecoder {
 public:
  explicit TPDFImageDecoder(const ImageDecodeOptions& options = {}) : options_(options) {}

  /// False when no pixels could be had. Data that ends early gives the rows it has, and white for the rest.
  bool LoadFromPDFStream(const TPDFStream& source);
  bool LoadFromInlineImage(const TPDFInlineImage& image);
  bool LoadException() const { return bitmap_.Empty(); }
  /// Learns what the image says of itself, as LoadFromPDFStream would, without decoding its pixels: it reads no more
  /// than the first row of the image and of its mask. False where LoadFromPDFStream would find no pixels.
  bool DescribePDFStream(const TPDFStream& source);
  /// Whether what the image says of itself is known: it was described, or loaded with its pixels.
  bool Described() const { return described_; }

  const ImageDecodeOptions& Options() const { return options_; }

  /// What the image says of itself. A bitmap may have another size.
  int Width() const { return width_; }
  int Height() const { return height_; }
  int BitsPerComponent() const { return bits_per_component_; }
  /// ColorSpace::Name() of its colour space; empty for a stencil.
  std::string_view ColorSpaceName() const { return color_space_name_; }
  bool Interpolate() const { return interpolate_; }
  DecodedMaskType MaskType() const { return mask_type_; }

  /// One bit, eight bits with a palette, 24 bits or, for kToKemR only, 32 bits with alpha. A stencil has one bit, which
  /// is set where it paints, and the palette white and black.
  const Bitmap& GetBitmap() const { return bitmap_; }
  /// The opacity, in one or eight bits and at a size of its own. Empty for a stencil and for kToKemR.
  const Bitmap& MaskBitmap() const { return mask_; }
  /// Whether the bitmap has all the detail that this placement can show; if not, a cache must decode the image again.
  bool Serves(const Matrix& placement) const;

  /// Draws with DrawBitmap on the unit square that `matrix` maps; a stencil in `fill_color`.
  void Draw(TPDFGenericCanvas& canvas, const Matrix& matrix, TColor fill_color) const;

  /// For kToNative, and for a description: JPEG data as it is embedded, fax data as TIFF, an image with a mask as PNG.
  /// Otherwise BMP.
  NativeImageType NativeType() const { return native_type_; }
  std::string NativeImageData() const;
  /// The bitmap as a BMP file; empty without one.
  std::string BitmapAsString() const;
  /// Write the same bytes to `out`, a BMP file a row at a time. False when there are none or the stream fails.
  [[nodiscard]] bool WriteNativeImageData(Stream& out) const;
  [[nodiscard]] bool WriteBitmap(Stream& out) const;
  TColor GetCenterColor() const;
  /// For `option` 1, words that suit a file name, such as "Image 640x480 DeviceRGB 8 DCT"; otherwise a readable line.
  std::string GetFormatDesc(int option) const;
  /// The bytes of memory that it holds.
  size_t GetImageDataSize() const { return bitmap_.ByteSize() + mask_.ByteSize() + jpeg_.size(); }

 private:
  bool Load(const TPDFStream& source, ColorSpaceCache* shared_spaces, const TPDFDictionary* resources);
  void LoadColors(const TPDFStream& source, ColorSpaceCache& color_spaces, const TPDFDictionary* resources);
  /// Notes what the colours took into their pixels.
  void TookMask(const OpenedLayer& mask, const TPDFStream& stream);
  void UseMask(OpenedLayer& mask, const TPDFStream& stream, const ColorSpace& image_space);
  bool Describe(const TPDFStream& source, ColorSpaceCache& color_spaces);
  void KeepNativeData(const TPDFStream& source);
  void NoteReduction(int width, int height);
  std::optional<Point> ShownSize() const;

  ImageDecodeOptions options_;
  int width_ = 0;
  int height_ = 0;
  int bits_per_component_ = 0;
  std::string_view color_space_name_;
  std::string_view compression_name_;
  bool interpolate_ = false;
  DecodedMaskType mask_type_ = DecodedMaskType::kNone;
  NativeImageType native_type_ = NativeImageType::kBMP;
  bool described_ = false;
  /// The pixels across and down of whichever of image and mask was decoded smaller than it is.
  std::optional<Point> reduced_size_;
  Bitmap bitmap_;
  Bitmap mask_;
  std::string jpeg_;
};

}  // namespace veldomark
