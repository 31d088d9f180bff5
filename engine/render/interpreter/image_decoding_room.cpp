#include "engine/render/interpreter/image_decoding_room.h"

#include <algorithm>

#include "engine/core/objects.h"

namespace veldomark {
namespace {

SharedRoom& LargeImagesRoom() {
  static SharedRoom room(size_t{1} << 30);
  return room;
}

/// An image declared to decode to less than this is decoded at once.
constexpr size_t kLargeImage = size_t{64} << 20;

/// What the image's samples take, by its dictionary: its pixels at four bytes each, or one bit for a bilevel image.
size_t DeclaredBytes(const TPDFStream& image) {
  const TPDFDictionary& dictionary = *image.Dictionary();
  const auto side = [&](std::string_view key) {
    return static_cast<size_t>(std::max<int64_t>(dictionary.IntValue(key), 0));
  };
  const bool bilevel = dictionary.BoolValue("ImageMask") || dictionary.IntValue("BitsPerComponent", 8) == 1;
  const size_t pixels = side("Width") * side("Height");
  return bilevel ? pixels / 8 : pixels * 4;
}

}  // namespace

ImageDecodingRoom::ImageDecodingRoom(const TPDFStream& image) {
  if (const size_t declared = DeclaredBytes(image); declared >= kLargeImage) hold_.emplace(LargeImagesRoom(), declared);
}

}  // namespace veldomark
