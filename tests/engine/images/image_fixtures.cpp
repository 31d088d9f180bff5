/*
 * Supplies input for image tests and the means to judge the results. Input comes from
 * ImageMagick's convert, from seeded noise or from stream entries written as PDF text. PictureOf
 * reduces our bitmaps to opaque three-byte pixels, so that LooksLike can compare them with what
 * another program made of the same image.
 */
#include "tests/engine/images/image_fixtures.h"

#include <random>

#include "engine/images/decoding/opacity.h"
#include "engine/images/image_decoder.h"
#include "platform/system/byte_order.h"
#include "platform/system/text.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::test {

std::string Rose(std::string_view arguments) {
  std::vector<std::string> command = {"convert", "rose:"};
  for (const std::string_view argument : Split(arguments, ' ')) command.emplace_back(argument);
  // The last argument becomes an output on standard output: "-resize 71x150! png" ends in "png:-".
  command.back() += ":-";
  return OutputOf(command);
}

std::string Noise(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  // The remainder lies between 0 and 254, which keeps 0xFF out.
  for (char& byte : bytes) byte = static_cast<char>(random() % 0xFF);
  return bytes;
}

Picture PictureOf(const Bitmap& bitmap) {
  // The second call ends the recursion only because the blended bitmap has no alpha left.
  if (bitmap.HasAlpha()) return PictureOf(BlendOverWhite(bitmap));
  Picture picture{bitmap.Width(), bitmap.Height()};
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) AppendLittleEndian(picture.pixels, bitmap.Pixel(x, y), 3);
  }
  return picture;
}

testing::AssertionResult LooksLike(const Picture& actual, const Picture& expected, int tolerance) {
  // A width of zero fails even when both sides agree, so two failed decodings never pass as equal.
  if (actual.width != expected.width || actual.height != expected.height || actual.width == 0) {
    return testing::AssertionFailure() << actual << " instead of " << expected;
  }
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      if (actual.At(x, y).Near(expected.At(x, y), tolerance)) continue;
      return testing::AssertionFailure() << actual.At(x, y) << " instead of " << expected.At(x, y) << " at " << x
                                         << ", " << y;
    }
  }
  return testing::AssertionSuccess();
}

TPDFStream* NewStream(TPDFStructure& store, const std::string& entries, std::string data) {
  return store.NewStreamWithDict(std::move(data), As<TPDFDictionary>(store.Decode("<<" + entries + ">>")));
}

Picture Decoded(const TPDFStream& image) {
  TPDFImageDecoder decoder({.mode = TPDFImageDecodeMode::kToKemR});
  decoder.LoadFromPDFStream(image);
  return PictureOf(decoder.GetBitmap());
}

Picture DrawnByMutool(const std::string& entries, std::string_view data, int width, int height) {
  PdfBuilder pdf;
  const std::string image = pdf.AddStream("/Subtype /Image " + entries, data);
  const std::string w = std::to_string(width), h = std::to_string(height);
  // The matrix stretches the image's unit square over exactly the media box.
  pdf.AddPage(w + " 0 0 " + h + " 0 0 cm /I Do",
              "/MediaBox [0 0 " + w + " " + h + "] /Resources <</XObject <</I " + image + ">>>>");
  return MutoolPicture(pdf.Build());
}

}  // namespace veldomark::test
