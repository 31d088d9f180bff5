// An image XObject of a document: made from an image file or bound to an existing object, then masked or changed.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/graphics/color/color_manager.h"
#include "engine/images/image_file.h"
#include "platform/system/stream.h"

namespace veldomark {

class ImageSnapshot;

class TPDFDictionary;
class TPDFIndRef;
class TPDFStream;
class TPDFStructure;

/// The role that an image can play as the mask of another. The values are the facade's.
enum class TPDFMaskType { kUnknown, kStencilMask, kSoftMask };

struct ImageResolution {
  static constexpr int kDotsPerInch = 2;

  int horizontal = 0;
  int vertical = 0;
  int units = 0;  ///< 0 when the file gave no resolution.
};

/// Data that is already encoded, and the dictionary entries that describe it. An entry is a name, with or without
/// its slash, or an object in PDF syntax; `decode` may also be bare numbers. Empty ones are left out.
struct EncodedImage {
  std::string_view data;
  int width = 0;
  int height = 0;
  int bits_per_component = 8;
  std::string color_space;
  std::string filter;
  std::string decode;
  bool interpolate = false;
};

/// Operations that return a Boolean leave the image unchanged when they fail.
class TPDFImage {
 public:
  /// The `options` of NewImageFromStream for files other than TIFF.
  static constexpr int kRecompress = 2;
  static constexpr int kKeepPngTransparency = 6;

  /// `name` is the resource name under which pages draw the image.
  TPDFImage(TPDFStructure& store, std::string name) : store_(store), name_(std::move(name)) {}

  /// Whether pixels that come uncompressed are compressed. Those of a compressed file always are.
  void SetCompress(bool compress) { compress_ = compress; }

  /// Builds the XObject from a raster image file. For TIFF, `options` is the page, counted from 1. The transparent
  /// parts of a PNG file become white unless they are asked for.
  bool NewImageFromStream(std::string_view file, int options);
  /// Takes the form XObject into which a metafile of that size has been converted.
  void NewImageFromMetafile(std::string_view file, TPDFStream& form, int width, int height);
  bool NewImageDirectFromString(const EncodedImage& image);
  /// Binds this object to an indirect image stream, and keeps its pixels as an image file: in the format that suits
  /// them or, with `full_convert`, as BMP. The stream is only described at once, as a large image may take gigabytes,
  /// and a copy of its encoded data is kept (`ImageSnapshot`): the file, and the colour at its centre, are decoded
  /// from that copy when they are first asked for, and show the image as it was bound whatever changes it since.
  void Populate(TPDFStream& stream, bool full_convert);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  /// Null until the image is built or bound.
  TPDFIndRef* IndRef() const { return reference_; }
  /// Also null once the object has been taken out of the file.
  TPDFStream* XObject() const;

  TPDFImageType ImageType() const { return type_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  /// The colour at the centre of an image that was found in a file; white for a new one.
  TColor FillColor() const;
  const ImageResolution& GetResolution() const { return resolution_; }
  void SetResolution(const ImageResolution& resolution) { resolution_ = resolution; }
  /// Whether it has 16-bit samples or JPEG 2000 data, which PDF knows only since version 1.5.
  bool NeedsVersion15() const;

  /// The image as a file of its type.
  std::string ImageData() const;
  /// Writes the same bytes to `out` without keeping them, a BMP file a row at a time, so that no more than the decoded
  /// image is held. False when there are none or the stream fails.
  [[nodiscard]] bool WriteImageData(Stream& out) const;

  /// Makes the colours between the two, whose components run from 0 to 1, transparent.
  bool SetImageMask(const TPDFRGBColor& from, const TPDFRGBColor& to);
  /// Likewise, for a CMYK image.
  bool SetImageMaskCMYK(const TPDFCMYKColor& from, const TPDFCMYKColor& to);
  /// False when `mask` is this image, or has no mask type.
  bool SetImageMaskFromImage(const TPDFImage& mask);
  /// Turns the image into a stencil that paints where it was dark, or into a grey soft mask.
  bool SetImageAsMask(TPDFMaskType type);
  TPDFMaskType GetMaskType() const;

  /// Inverts the colours through a Decode array or, with `reset`, removes that array.
  bool Reverse(bool reset);
  /// Leaves a single, invisible pixel.
  bool ClearImage();
  bool SetOCG(TPDFIndRef& group);
  TPDFDictionary* GetMeasureDict() const;
  TPDFDictionary* GetPtDataDict() const;

 private:
  /// Null unless the XObject is a raster image.
  TPDFDictionary* ImageDictionary() const;
  TPDFStream* BuildFromPixels(std::string_view file, TPDFImageType type, int options, Resolution& resolution) const;
  void Adopt(TPDFStream& stream);
  void ReplacePixels(const TPDFStream& replacement);
  /// Writes the file that Populate left to be written, if any.
  void WritePendingFile() const;
  /// The file decoded from the XObject, for an image that holds none.
  bool WriteDecodedFile(Stream& out) const;
  bool MaskPaletteColors(TColor from, TColor to);

  TPDFStructure& store_;
  std::string name_;
  bool compress_ = false;
  TPDFIndRef* reference_ = nullptr;
  TPDFImageType type_ = TPDFImageType::kUnknown;
  int width_ = 0;
  int height_ = 0;
  mutable TColor fill_color_ = kWhiteColor;
  ImageResolution resolution_;
  mutable std::string file_;  // Empty where the XObject can give it back.
  /// The image as it was bound, whose file and centre colour wait to be decoded.
  mutable std::shared_ptr<const ImageSnapshot> pending_file_;
  bool full_convert_ = false;
};

}  // namespace veldomark
