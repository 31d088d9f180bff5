// The images that a page places, with their data and corners.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/images/image_decoder.h"
#include "engine/render/interpreter/content_observer.h"

namespace veldomark {

class ImageSnapshot;

enum class TPDFImageListItemType { kUnknown, kJPEG, kBMP, kTIFF, kPNG };
enum class TPDFImageListItemCorner { kTopLeft, kTopRight, kBottomLeft, kBottomRight };
enum class ImageColorSpaceType { kUnknown, kGray, kRGB, kCMYK };

/// An image file, written when it is first asked for; the placements of one image share it. Like the rest of the
/// engine, it is used from one thread at a time.
class ListedImageFile {
 public:
  /// Data that are a file already.
  explicit ListedImageFile(std::string file) : file_(std::move(file)) {}
  /// To be written from a loaded image as `NativeImageData`, or as `BitmapAsString` when `native` is false.
  ListedImageFile(std::shared_ptr<const TPDFImageDecoder> decoder, bool native)
      : decoder_(std::move(decoder)), native_(native) {}
  /// The same, from an image XObject that is decoded only then, as it is now, with the options that `described` has.
  ListedImageFile(const TPDFStream& image, const TPDFImageDecoder& described, bool native);

  /// Lets the decoded image go once the file is written. Empty when the image cannot be decoded, or when the thread's
  /// work is asked to stop while it waits for room to decode a large one.
  const std::string& Bytes() const;
  /// Writes what Bytes() gives without keeping it: a file still to be written goes out as it is made, a BMP file a row
  /// at a time, so that no more than the decoded image is held. False when there is none or the stream fails.
  [[nodiscard]] bool WriteTo(Stream& out) const;

 private:
  std::string DecodedFile() const;
  bool WriteDecoded(const TPDFImageDecoder& decoder, Stream& out) const;

  mutable std::shared_ptr<const TPDFImageDecoder> decoder_;
  std::shared_ptr<const ImageSnapshot> image_;
  ImageDecodeOptions options_;
  bool native_ = false;
  mutable std::optional<std::string> file_;
};

struct TPDFImageListItem {
  TPDFImageListItemType image_type = TPDFImageListItemType::kUnknown;
  int pixel_width = 0;
  int pixel_height = 0;
  int bits_per_pixel = 0;
  ImageColorSpaceType color_space_type = ImageColorSpaceType::kUnknown;
  std::shared_ptr<const ListedImageFile> data;
  std::array<Point, 4> corners{};          ///< In the page's own user space.
  TPDFStream* image = nullptr;             ///< Null for an inline image.
  int image_id = 0;                        ///< The facade's ID of the image; -1 in a listed item that has none yet.
  std::array<std::string, 2> format_desc;  ///< For reading, and for a file name.
  int drawing = -1;                        ///< The interpreter's number of the drawing that placed it.

  Point Corner(TPDFImageListItemCorner corner) const { return corners[static_cast<size_t>(corner)]; }
  const std::string& FormatDesc(int options) const { return format_desc[options == 1 ? 1 : 0]; }
  /// The image file. A BMP file gets the resolution at which the image is placed.
  std::string ImageData() const;
  /// Writes the same bytes as ListedImageFile::WriteTo does. The stream must be one that can be read back.
  [[nodiscard]] bool WriteImageData(Stream& out) const;

 private:
  /// The pixels per metre across and down, as they stand in a BMP file's header; empty when the placement gives none.
  std::string PlacedResolution() const;
};

/// Filled by having a renderer run a page with the list as its observer. Items are numbered from 1.
class TPDFImageList final : public ContentObserver {
 public:
  int ImageCount() const { return static_cast<int>(items_.size()); }
  /// For a number out of range, an item of zeros and empty texts.
  const TPDFImageListItem& Image(int index) const { return HasIndex(index) ? items_[index - 1] : none_; }
  void AddImage(TPDFImageListItem item);
  void SetImageID(int index, int image_id);

  bool WantsImages() const override { return true; }
  void ShowImage(const ObservedImage& image) override;

 private:
  bool HasIndex(int index) const { return index >= 1 && index <= ImageCount(); }

  std::vector<TPDFImageListItem> items_;
  std::unordered_map<const TPDFStream*, size_t> first_placements_;
  size_t held_bytes_ = 0;  ///< Of the decoded inline images that wait for their files to be written.
  TPDFImageListItem none_;
};

}  // namespace veldomark
