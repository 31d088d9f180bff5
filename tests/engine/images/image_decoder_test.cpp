/*
 * Decodes small PDF images and compares their pixels with those of mutool, of ImageMagick, of a
 * twin image that stores the same samples differently, or with values worked out by hand. Many
 * tests build a stream from dictionary entries and data, turn it into a Picture and allow a small
 * tolerance per channel; others drive a TPDFImageDecoder with options and look at its bitmap, mask
 * type or native file. Helpers in between assemble JP2 boxes and JBIG2 segments byte by byte, so
 * that a test can choose header values freely. The last test parses inline images out of content
 * text before decoding them.
 */
#include "engine/images/image_decoder.h"

#include <array>
#include <optional>

#include "engine/core/filters/flate.h"
#include "engine/graphics/color/icc_profiles.h"
#include "engine/images/codecs/jpx_reader.h"
#include "engine/images/decoding/opacity.h"
#include "engine/images/decoding/shrunk_source.h"
#include "platform/system/byte_order.h"
#include "platform/system/text.h"
#include "tests/engine/images/image_fixtures.h"
#include "tests/support/process.h"

namespace veldomark::test {
namespace {

using namespace std::string_literals;

// The trailing space lets tests append further entries directly. The size has to agree with the
// picture that Rose returns.
const std::string kRoseSize = "/Width 70 /Height 46 ";

// GoogleTest builds a new fixture for each test, so the objects of one test cannot reach another
// through the store. The tests use the returned streams as plain pointers and do not delete them.
class ImageDecoderTest : public testing::Test {
 protected:
  TPDFStream* Image(const std::string& entries, std::string data) {
    return NewStream(store_, entries, std::move(data));
  }

  TPDFStructure store_;
};

TEST_F(ImageDecoderTest, ReadsEveryDepthAndColourSpaceAsMutoolDoes) {
  // The 48 bytes serve two palettes: sixteen RGB entries for indices 0 to 15, or forty-eight gray
  // entries for indices 0 to 47. Eight-bit samples can exceed 47, so indices past the palette are
  // compared too.
  const std::string palette = "<" + BytesToHex(Noise(48)) + ">";
  const std::string formats[] = {
      "/G /BitsPerComponent 1",
      "/G /BitsPerComponent 1 /Decode [1 0]",
      "/G /BitsPerComponent 2",
      "/G /BitsPerComponent 4 /Decode [0.2 0.8]",
      "/G /BitsPerComponent 16",
      "/RGB /BitsPerComponent 1",
      "/RGB /BitsPerComponent 4",
      "/RGB /BitsPerComponent 8",
      "/RGB /BitsPerComponent 8 /Decode [1 0 0 1 0.5 1]",
      "/RGB /BitsPerComponent 16",
      "/RGB /BitsPerComponent 2 /Mask [0 1 0 2 1 3]",
      "[/Indexed /DeviceRGB 15 " + palette + "] /BitsPerComponent 4 /Decode [15 0]",
      "[/Indexed /DeviceGray 47 " + palette + "] /BitsPerComponent 8",
      "[/Separation /Ink /DeviceRGB <</FunctionType 2 /N 1 /Domain [0 1] /C0 [1 1 1] /C1 [0 0.5 1]>>] "
      "/BitsPerComponent 8",
  };
  for (const std::string& format : formats) {
    // A width of 13 leaves unused bits at the end of rows of low depth: at one gray bit a row
    // takes two bytes and wastes three bits. The largest format, RGB at 16 bits, needs 13 * 6 * 5
    // = 390 bytes, so 400 fill each of the formats.
    const std::string entries = "/Width 13 /Height 5 /ColorSpace " + format;
    EXPECT_TRUE(LooksLike(Decoded(*Image(entries, Noise(400))), DrawnByMutool(entries, Noise(400), 13, 5), 2))
        << format;
  }
}

TEST_F(ImageDecoderTest, AnImageHasTheColoursOfFillsInItsSpace) {
  // The program leaves both inks and their product on the stack, which makes three outputs from
  // two inputs: inks 0.5 and 0.4 give red 0.5, green 0.4 and blue 0.2.
  TPDFStream* tint = Image("/FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1]", "{ 2 copy mul }");
  TPDFObject* device_n =
      store_.NewArray({store_.NewName("DeviceN"), store_.Decode("[/A /B]"), store_.NewName("DeviceRGB"), tint});
  for (TPDFObject* description :
       {store_.Decode("/DeviceCMYK"), store_.Decode("[/Lab <</Range [-90 60 -50 80]>>]"), device_n}) {
    ColorSpaceCache spaces;
    const ColorSpace& space = *spaces.Find(description);
    // One byte per component for each of the forty pixels; the component count differs between the
    // spaces, so it is asked of the space itself.
    const std::string samples = Noise(40 * space.ComponentCount());
    TPDFStream* image = Image("/Width 40 /Height 1 /BitsPerComponent 8", samples);
    image->Dictionary()->Add("ColorSpace", description);

    Bitmap expected(1, 1, PixelFormat::k24Bit);
    const Picture actual = Decoded(*image);
    // The sample index runs on across pixels, since the components of a pixel lie next to each
    // other in the data.
    for (int x = 0, sample = 0; x < 40; ++x) {
      std::vector<double> color;
      for (int i = 0; i < space.ComponentCount(); ++i) {
        // Without a Decode array a byte spans the whole range of its component. For a range from
        // -90 to 60, byte 0 is -90, byte 51 is -60 and byte 255 is 60.
        color.push_back(
            std::lerp(space.Range(i).low, space.Range(i).high, static_cast<uint8_t>(samples[sample++]) / 255.0));
      }
      // The expected colour is painted into a one-pixel bitmap and read back as a Picture, so both
      // sides end in the same form. A difference of one level is allowed for rounding.
      expected.Fill(space.GetColor(color));
      EXPECT_TRUE(actual.At(x, 0).Near(PictureOf(expected).At(0, 0), 1)) << space.Name();
    }
  }
}

TEST_F(ImageDecoderTest, AppliesAnIccProfileUnlessToldNotTo) {
  // Exchanging the names of two primaries makes a profile in which red samples are blue.
  std::string profile = ReplaceAll(LoadSRGBProfile(), "sRGB", "Swap");
  // The two tag names differ in their first letter alone, so exchanging that one byte renames
  // both. Both searches finish before the swap starts; searching again after a change would find
  // the wrong tag.
  std::swap(profile[profile.find("rXYZ")], profile[profile.find("bXYZ")]);
  // The s suffix keeps the zero bytes. As a plain C string the sample would end after its first
  // byte.
  TPDFStream* image = Image("/Width 1 /Height 1 /BitsPerComponent 8", "\xFF\0\0"s);
  image->Dictionary()->Add("ColorSpace", store_.NewArray({store_.NewName("ICCBased"), Image("/N 3", profile)}));
  EXPECT_TRUE(Decoded(*image).At(0, 0).Near(kBlue));

  // With profiles ignored, the three components are taken as DeviceRGB, so the same red sample
  // stays red and the reported space name changes with it.
  TPDFImageDecoder plain({.ignore_icc_profiles = true});
  ASSERT_TRUE(plain.LoadFromPDFStream(*image));
  EXPECT_EQ(plain.GetCenterColor(), MakeColor(255, 0, 0));
  EXPECT_EQ(plain.ColorSpaceName(), "DeviceRGB");
}

TEST_F(ImageDecoderTest, ConvertsThroughAProfileAsPixelByPixel) {
  // Both words have four letters, so the offsets stored in the profile's tag table stay valid.
  std::string profile = ReplaceAll(LoadSRGBProfile(), "sRGB", "Swap");
  std::swap(profile[profile.find("rXYZ")], profile[profile.find("bXYZ")]);
  // Runs of a hundred recurring colours in pairs of like rows, then noise, in which colours stop being worth
  // remembering.
  constexpr int kWidth = 64, kFewColorRows = 128, kHeight = 192;
  const std::string colors = Noise(3 * 100), noise = Noise(3 * kWidth * (kHeight - kFewColorRows), 2);
  std::string samples;
  for (int y = 0; y < kFewColorRows; ++y) {
    // The colour changes after three pixels and the row pattern after two rows. At x = 4, y = 5
    // the index is 1 + 7 * 2 = 15, which takes bytes 45 to 47 of the colours.
    for (int x = 0; x < kWidth; ++x) samples += colors.substr(3 * ((x / 3 + 7 * (y / 2)) % 100), 3);
  }
  samples += noise;
  TPDFStream* image = Image("/Width 64 /Height 192 /BitsPerComponent 8", samples);
  image->Dictionary()->Add("ColorSpace", store_.NewArray({store_.NewName("ICCBased"), Image("/N 3", profile)}));

  const Picture decoded = Decoded(*image);
  // The reference converts one pixel per call, so nothing remembered from neighbouring pixels can
  // take part in it.
  const auto transform = IccTransform::Find(profile, 3);
  ASSERT_TRUE(transform);
  for (int i = 0; i < kWidth * kHeight; ++i) {
    uint8_t bgr[3];
    transform->Convert(AsUnsigned(samples) + 3 * i, bgr, 1);
    // The transform writes blue first, hence the reversed order. The comparison is exact, because
    // remembering colours must not change a single level.
    ASSERT_EQ(decoded.At(i % kWidth, i / kWidth), (Rgb{bgr[2], bgr[1], bgr[0]})) << i;
  }
}

TEST_F(ImageDecoderTest, ReadsJpegAndJpeg2000) {
  // The arguments tell ImageMagick how to write the file, while the entries are what the PDF
  // dictionary claims about it. Where the two disagree, as for the gray JPEG called DeviceRGB, the
  // file is expected to win.
  const struct {
    std::string entries;
    std::string arguments;
  } cases[] = {
      {"/Filter /DCTDecode /ColorSpace /DeviceRGB", "jpg"},
      {"/Filter /DCTDecode /ColorSpace /DeviceRGB", "-interlace plane -sampling-factor 2x2 jpg"},
      {"/Filter /DCTDecode /ColorSpace /DeviceRGB", "-colorspace gray jpg"},  // The dictionary is wrong.
      {"/Filter /JPXDecode /ColorSpace /DeviceRGB", "j2k"},
      {"/Filter /JPXDecode", "-depth 16 -colorspace gray jp2"},
      {"/Filter /JPXDecode /SMaskInData 1", "-alpha set -channel A -fx i/w jp2"},
  };
  for (const auto& [entries, arguments] : cases) {
    const std::string file = Rose(arguments);
    // The reference reads the very same file, so the loss of compression is on both sides and a
    // tolerance of two levels is enough.
    EXPECT_TRUE(LooksLike(Decoded(*Image(kRoseSize + entries, file)), Picture::FromImageFile(file), 2)) << arguments;
  }

  // ImageMagick stores inks inverted and as YCCK.
  const std::string entries = kRoseSize + "/ColorSpace /DeviceCMYK /BitsPerComponent 8 ";
  // The reversed Decode array turns the inverted inks back, which the raw inks on the other side
  // do not need. Only one side has been through JPEG, so the tolerance is wider here.
  EXPECT_TRUE(LooksLike(Decoded(*Image(entries + "/Filter /DCTDecode /Decode [1 0 1 0 1 0 1 0]",
                                       Rose("-colorspace cmyk -quality 100 jpg"))),
                        Decoded(*Image(entries, Rose("-colorspace cmyk -depth 8 cmyk"))), 8));
}

// Rows are narrowed and interleaved many pixels at a time, and the pixels left over one by one.
TEST_F(ImageDecoderTest, ReadsLosslessJpeg2000ExactlyAtEveryWidth) {
  // The widths lie just below, at and just above multiples of sixteen; 50 leaves two pixels over
  // after three groups of sixteen, and 1 never fills a group.
  for (const int width : {1, 15, 16, 17, 32, 33, 50}) {
    // Three components times three rows. Raw RGB has no header, so convert has to be told size and
    // depth before it can read the samples from its standard input.
    const std::string samples = Noise(static_cast<size_t>(width) * 3 * 3, width);
    const std::string size = std::to_string(width) + "x3";
    const std::optional<RasterImage> raster =
        ReadJpx(OutputOf({"convert", "-size", size, "-depth", "8", "rgb:-", "j2k:-"}, samples));
    ASSERT_TRUE(raster) << width;
    // Exact equality is possible because the file is lossless; a tolerance would hide samples that
    // are shifted or swapped at the end of a row.
    EXPECT_EQ(raster->samples, samples) << width;
  }
}

// Gives the low bytes of the value, most significant first: 18 becomes 00 00 00 12 in hexadecimal.
// The resolution fields ask for two bytes instead of four.
std::string BigEndianWord(uint32_t value, size_t size = 4) {
  std::string bytes;
  AppendBigEndian(bytes, value, size);
  return bytes;
}

/// A JP2 file whose header gains `boxes` and whose colour box names the enumerated space `space`.
std::string Jp2With(std::string file, uint32_t space, const std::string& boxes) {
  // Seven bytes follow from the start of the name to the enumerated space: four of the name
  // itself, then method, precedence and approximation, one byte each. The colour box must already
  // use the enumerated method, or other data would be overwritten.
  const size_t colour = file.find("colr");
  file.replace(colour + 7, 4, BigEndianWord(space));
  // A box starts with its four-byte length, which stands before its name, so the search result is
  // moved back by four.
  const size_t header = file.find("jp2h") - 4;
  const uint32_t length = ReadBigEndian<uint32_t>(file, header);
  // The length counts the box from its own first byte, so this is the end of the header box and
  // the new boxes become its last children. The length must grow with them: a header of 45 bytes
  // that gains 26 is written back as 71. Inserting behind the length field leaves its position
  // unchanged.
  file.insert(header + length, boxes);
  file.replace(header, 4, BigEndianWord(length + static_cast<uint32_t>(boxes.size())));
  return file;
}

/// A resolution box of one kind: the rates are numerator, denominator and power of ten, vertical first.
std::string ResolutionBox(const std::string& kind, std::array<int, 3> vertical, std::array<int, 3> horizontal) {
  std::string fields;
  for (const int value : {vertical[0], vertical[1], horizontal[0], horizontal[1]})
    fields += BigEndianWord(static_cast<uint32_t>(value), 2);
  // The two powers of ten take one byte each and follow after both fractions, not next to the
  // fraction they belong to.
  fields += {static_cast<char>(vertical[2]), static_cast<char>(horizontal[2])};
  // Four bytes of length, four of name, four fields of two bytes and two exponents make 18.
  return BigEndianWord(18) + kind + fields;
}

// The length covers the eight bytes of its own header as well, so one resolution box of 18 bytes
// gives a superbox of 26.
std::string ResolutionSuperBox(const std::string& children) {
  return BigEndianWord(static_cast<uint32_t>(8 + children.size())) + "res " + children;
}

TEST_F(ImageDecoderTest, Jpeg2000TurnsYCbCrToRgbAndReadsItsResolution) {
  // The rates are per metre: 15000 / 254 * 100 is about 5905.5, and times 0.0254 that is 150 per
  // inch. The display rates, 4 * 1000 and 40 * 100, are both 4000 per metre, or 101.6 per inch,
  // written with different exponents to test each axis.
  const std::string capture = ResolutionBox("resc", {15000, 254, 2}, {30000, 254, 2});  // 150 and 300 per inch.
  const std::string display = ResolutionBox("resd", {4, 1, 3}, {40, 1, 2});             // 40 per centimetre.
  // Space 16 is sRGB and 18 is its YCbCr form. Setting the colorspace after the conversion
  // relabels the YCbCr samples without turning them back, so the patched box alone tells what they
  // are. The capture resolution is preferred even when the display box comes first, and without a
  // resolution box both rates are zero.
  const struct {
    std::string arguments;
    uint32_t space;
    std::string boxes;
    Resolution resolution;
  } cases[] = {
      {"jp2", 16, "", {0, 0}},
      {"-colorspace YCbCr -set colorspace sRGB jp2", 18, ResolutionSuperBox(capture), {300, 150}},
      {"-colorspace YCbCr -set colorspace sRGB jp2", 18, ResolutionSuperBox(display + capture), {300, 150}},
      {"jp2", 16, ResolutionSuperBox(display), {101.6, 101.6}},
  };
  // The samples were rounded to eight bits as YCbCr, which costs a few steps of red or blue.
  const Picture rose = Picture::FromImageFile(Rose("ppm"));
  for (const auto& [arguments, space, boxes, resolution] : cases) {
    SCOPED_TRACE(arguments + " " + std::to_string(boxes.size()));
    const std::string file = Jp2With(Rose(arguments), space, boxes);
    EXPECT_TRUE(LooksLike(Decoded(*Image(kRoseSize + "/Filter /JPXDecode", file)), rose, 5));
    const std::optional<RasterImage> raster = ReadJpx(file);
    ASSERT_TRUE(raster);
    // The box gives the vertical rate first, while x is the horizontal one; unequal rates would
    // show the two exchanged.
    EXPECT_NEAR(raster->resolution.x, resolution.x, 0.01);
    EXPECT_NEAR(raster->resolution.y, resolution.y, 0.01);
  }
}

TEST_F(ImageDecoderTest, DecodesNoFinerThanThePlacementNeeds) {
  for (const auto& [filter, format] : {std::pair{"/DCTDecode", "jpg"}, {"/JPXDecode", "jp2"}}) {
    // The matrix turns the image by a quarter: its width runs along (0, 17) and its height along
    // (-11, 0), so it is shown 17 by 11. Reading the diagonal entries as the size would give zero.
    TPDFImageDecoder decoder({.placement = Matrix{0, 17, -11, 0, 5, 5}});
    ASSERT_TRUE(
        decoder.LoadFromPDFStream(*Image(kRoseSize + "/ColorSpace /DeviceRGB /Filter " + filter, Rose(format))));
    // The decoder goes on reporting the full width, while the bitmap is a quarter of it: 70 / 4
    // rounded up is 18, still enough for 17.
    EXPECT_EQ(decoder.Width(), kRoseWidth);
    EXPECT_EQ(decoder.GetBitmap().Width(), 18) << filter;
    // A bitmap 18 wide is fine enough for a width of 10 but not for 30, which would need a new
    // decoding.
    EXPECT_TRUE(decoder.Serves(Matrix::Scaling(10, 10)));
    EXPECT_FALSE(decoder.Serves(Matrix::Scaling(30, 10)));
  }
}

TEST_F(ImageDecoderTest, ReadsPredictedFlateDataInPieces) {
  // An image row has 900 bytes. The first and last parameters give predictor rows of just that
  // length, the first with a tag byte in front; the second gives rows of 77 bytes, so predictor
  // rows and image rows end at different places.
  for (const char* parameters :
       {"/Predictor 15 /Colors 3 /Columns 300", "/Predictor 12 /Columns 77", "/Predictor 2 /Columns 900"}) {
    std::string rows = Noise(200'000);  // It ends in the middle of a row.
    // Remainders from 0 to 4 are the PNG row filters, so whichever byte lands at the start of a
    // row is a valid tag. The cast to unsigned comes first because a negative char would leave a
    // negative remainder.
    for (char& byte : rows) byte = static_cast<char>(static_cast<uint8_t>(byte) % 5);
    const std::string entries = "/Width 300 /Height 300 /ColorSpace /DeviceRGB /BitsPerComponent 8 ";
    const TPDFStream* image =
        Image(entries + "/Filter /FlateDecode /DecodeParms <<" + parameters + ">>", FlateCompressString(rows));
    // The expected picture takes the whole decoded stream as plain samples, so a difference points
    // to how the pieces are joined. The data fills less than the 270,000 bytes of the image, which
    // covers the missing rows too.
    EXPECT_TRUE(LooksLike(Decoded(*image), Decoded(*Image(entries, image->GetDecodedStream())))) << parameters;
  }
}

TEST(ShrunkSource, EachSampleIsTheMeanOfItsBlock) {
  // Each count of components takes its own path, and a width that is not a multiple of the block leaves a narrower
  // last block, as a height does a shorter last row.
  for (const int components : {1, 2, 3, 4}) {
    for (const int reduction : {1, 2}) {
      const int factor = 1 << reduction;
      RasterImage image{.layout = {.width = 11, .height = 7, .components = components}};
      // The values run through 0 to 250 before they repeat, and no row size used here divides 251,
      // so neighbouring rows differ.
      for (size_t i = 0; i < image.layout.RowSize() * image.layout.height; ++i) image.samples += char(i * 37 % 251);
      // The copy has to be made first, since the image is moved into the source on the next line.
      const RasterImage original = image;
      auto shrunk = Shrink(std::make_unique<RasterSource>(std::move(image)), reduction);
      const SampleLayout& layout = shrunk->Layout();
      // Eleven samples give six blocks of two or three blocks of four, as the partial block counts
      // as a whole one.
      ASSERT_EQ(layout.width, (11 + factor - 1) / factor);
      std::vector<uint8_t> row(layout.RowSize());
      for (int y = 0; y < layout.height; ++y) {
        ASSERT_TRUE(shrunk->ReadRow(row.data()));
        for (int x = 0; x < layout.width; ++x) {
          for (int c = 0; c < components; ++c) {
            int sum = 0, count = 0;
            // The limits cut blocks at the right and lower edges. With a factor of four, the last
            // block covers columns 8 to 10 and rows 4 to 6, so its mean is over nine samples and
            // not sixteen.
            for (int v = y * factor; v < std::min((y + 1) * factor, 7); ++v) {
              for (int u = x * factor; u < std::min((x + 1) * factor, 11); ++u, ++count) {
                sum += original.Row(v)[u * components + c];
              }
            }
            // Multiplying by a float reciprocal can differ from dividing in the last bit. That
            // matters here because the comparison is exact and adding a half then cuts to a whole
            // level.
            const float share = 1.0f / static_cast<float>(count);
            EXPECT_EQ(row[x * components + c], static_cast<uint8_t>(static_cast<float>(sum) * share + 0.5f))
                << components << " " << factor << " " << x << " " << y;
          }
        }
      }
      // After its last row the source must report the end instead of repeating or inventing a row.
      EXPECT_FALSE(shrunk->ReadRow(row.data()));
    }
  }
}

TEST_F(ImageDecoderTest, ShrinksALargeImageAndItsMaskWhileReading) {
  std::string stripes;
  while (stripes.size() < 1001 * 1001 * 3) stripes += "\xFF\x00\x20\x01\x00\x20"s;
  // Two colours alternate and a row has an odd number of pixels, so they alternate down the
  // columns as well. Reds of 255 and 1 then average to 128 even in a block one pixel wide.
  TPDFStream* image = Image("/Width 1001 /Height 1001 /ColorSpace /DeviceRGB /BitsPerComponent 8", stripes);
  // Each mask byte 0x11 has one bit set in four, and a set bit hides. Three quarters of the mask
  // paint, which gives the alpha of 191 checked below. A row of 2000 bits takes 250 bytes.
  image->Dictionary()->Add("Mask", Image("/Width 2000 /Height 2000 /ImageMask true", std::string(250 * 2000, '\x11')));
  TPDFImageDecoder decoder({.mode = TPDFImageDecodeMode::kToKemR, .placement = Matrix::Scaling(100, 100)});
  ASSERT_TRUE(decoder.LoadFromPDFStream(*image));
  // A quarter of 1001, rounded up. Pixel 250 is therefore the narrow block that holds just column
  // 1000.
  EXPECT_EQ(decoder.GetBitmap().Width(), 251);
  EXPECT_EQ(decoder.GetBitmap().Pixel(250, 0), MakeColor(128, 0, 32));
  EXPECT_EQ(decoder.GetBitmap().ScanLine(0)[3], 191);
  EXPECT_FALSE(decoder.Serves(Matrix::Scaling(300, 300)));
}

// One-bit colours shown far smaller are shrunk as they are read, into the levels their twin in eight bits would
// give; shown at or near their size they stay one bit a pixel, at full size.
TEST_F(ImageDecoderTest, ShrinksOneBitColoursOnlyWhereTheyAreShownFarSmaller) {
  constexpr int kSide = 1024;
  const std::string bits = Noise(kSide / 8 * kSide);
  std::string levels;
  for (const char byte : bits) {
    // The leftmost pixel is the highest bit, so 0xA0 starts with white, black, white. The mask
    // with 1 also drops the sign bits that shifting a negative char brings in.
    for (int bit = 7; bit >= 0; --bit) levels += byte >> bit & 1 ? '\xFF' : '\0';
  }
  // At 200 a fifth would do, but the image shrinks by powers of two, so it is quartered to 256.
  // Halved, it would take 512 * 512 = 262,144 bytes against 131,072 for the bits, while a quarter
  // takes 65,536.
  const struct {
    std::string decode;
    double shown;
    int width;
  } cases[] = {
      {"", 128, kSide / 8},
      {"/Decode [1 0]", 128, kSide / 8},
      {"", 200, kSide / 4},
      // Halved only, a byte for each pixel would take more than the bits.
      {"", 512, kSide},
      {"", kSide, kSide},
      {"/Decode [1 0]", 2 * kSide, kSide},
  };
  for (const auto& [decode, shown, width] : cases) {
    SCOPED_TRACE(decode + " " + std::to_string(shown));
    const std::string entries = "/Width 1024 /Height 1024 /ColorSpace /DeviceGray " + decode;
    TPDFImageDecoder bilevel({.mode = TPDFImageDecodeMode::kToKemR, .placement = Matrix::Scaling(shown, shown)});
    ASSERT_TRUE(bilevel.LoadFromPDFStream(*Image(entries + "/BitsPerComponent 1", bits)));
    const Bitmap& drawn = bilevel.GetBitmap();
    EXPECT_EQ(drawn.Width(), width);
    // This describes the image in the PDF and stays 1 even when the bitmap holds shrunk levels.
    EXPECT_EQ(bilevel.BitsPerComponent(), 1);
    // At full size the bitmap must still be packed bits, and there are no levels to compare with
    // the twin.
    if (width == kSide) {
      EXPECT_EQ(drawn.Format(), PixelFormat::k1Bit);
      continue;
    }
    TPDFImageDecoder twin({.mode = TPDFImageDecodeMode::kToKemR, .placement = Matrix::Scaling(shown, shown)});
    ASSERT_TRUE(twin.LoadFromPDFStream(*Image(entries + "/BitsPerComponent 8", levels)));
    const Bitmap& expected = twin.GetBitmap();
    ASSERT_EQ(drawn.Format(), expected.Format());
    ASSERT_EQ(drawn.Height(), expected.Height());
    // Differences are counted and checked once, so a failure prints one number and not a message
    // for each pixel.
    int differing = 0;
    for (int y = 0; y < drawn.Height(); ++y) {
      for (int x = 0; x < drawn.Width(); ++x) differing += drawn.Pixel(x, y) != expected.Pixel(x, y);
    }
    EXPECT_EQ(differing, 0);
  }
}

TEST_F(ImageDecoderTest, AppliesMasksAtTheFinerResolution) {
  // Puts a mask one row high on a single pixel and returns the visible RGB bytes, in which hidden
  // parts show white. The result is as wide as the mask when that is wider than the image.
  const auto masked = [&](std::string color, const char* key, const std::string& mask_entries, std::string mask) {
    TPDFStream* image = Image("/Width 1 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8", std::move(color));
    image->Dictionary()->Add(key, Image("/Height 1 " + mask_entries, std::move(mask)));
    return Decoded(*image).pixels;
  };
  const std::string gray = "/ColorSpace /DeviceGray /BitsPerComponent 8 ";
  // The bits of 0x40 start with 0 and 1. In a stencil mask 0 paints and 1 hides, so the pixel
  // splits into red and white; the reversed Decode below exchanges the halves.
  EXPECT_EQ(masked("\xFF\0\0"s, "Mask", "/Width 2 /ImageMask true", "\x40"), "\xFF\0\0\xFF\xFF\xFF"s);
  EXPECT_EQ(masked("\xFF\0\0"s, "Mask", "/Width 2 /ImageMask true /Decode [1 0]", "\x40"), "\xFF\xFF\xFF\xFF\0\0"s);
  // Reversed, the mask bytes 0x00 and 0x40 become opacities of 255 and 191. Over white, the second
  // leaves 255 - 191 = 64, or 0x40, in green and blue.
  EXPECT_EQ(masked("\xFF\0\0"s, "SMask", gray + "/Width 2 /Decode [1 0]", "\x00\x40"s), "\xFF\0\0\xFF\x40\x40"s);
  // With a black matte the red of 0x80 is already multiplied by its opacity of 0x80, and dividing
  // it out gives 0xFF. Half covered over white, green and blue then become 0x7F.
  EXPECT_EQ(masked("\x80\0\0"s, "SMask", gray + "/Width 1 /Matte [0 0 0]", "\x80"), "\xFF\x7F\x7F");
  // A mask without columns is ignored, so the pixel stays opaque.
  EXPECT_EQ(masked("\xFF\0\0"s, "SMask", gray + "/Width 0", ""), "\xFF\0\0"s);

  // The byte 0x01 holds indices 0 and 1. Colour keys compare the raw index and not the palette
  // colour, so index 1 is hidden and the gray 0x20 never appears.
  const std::string keyed = "/Width 2 /Height 1 /BitsPerComponent 4 /ColorSpace [/Indexed /G 1 <1020>] /Mask [1 1]";
  EXPECT_EQ(Decoded(*Image(keyed, "\x01")).pixels, "\x10\x10\x10\xFF\xFF\xFF");
}

TEST_F(ImageDecoderTest, ColoursThatTakeTheirMaskAsTheyArePaintedMatchThoseMaskedAfterwards) {
  const std::string gray = "/ColorSpace /DeviceGray /BitsPerComponent 8 ";
  // Rows of 21 samples take three bytes at one bit and eleven at four bits. Several cases stop
  // early in the colours or the mask: 21 * 3 + 5 bytes of RGB are one row and part of the second,
  // so both paths must fill missing samples alike.
  const struct {
    std::string colors;
    std::string colors_data;
    std::string key;
    std::string mask;
    std::string mask_data;
  } cases[] = {
      {"/ColorSpace /DeviceRGB /BitsPerComponent 8", Noise(21 * 4 * 3), "SMask", gray, Noise(21 * 4)},
      {"/ColorSpace /DeviceRGB /BitsPerComponent 8", Noise(21 * 3 + 5), "SMask", gray + "/Decode [1 0]", Noise(84)},
      {"/ColorSpace /DeviceRGB /BitsPerComponent 16", Noise(21 * 4 * 6), "SMask", gray, Noise(21 * 4)},
      {"/ColorSpace /DeviceCMYK /BitsPerComponent 8", Noise(21 * 4 * 4), "Mask", "/ImageMask true", Noise(12)},
      {"/ColorSpace /DeviceRGB /BitsPerComponent 8", Noise(21 * 4 * 3), "SMask", "/ImageMask true", Noise(12)},
      {"/ColorSpace /DeviceRGB /BitsPerComponent 8", Noise(21 * 4 * 3), "SMask",
       "/ColorSpace /DeviceGray /BitsPerComponent 4 /Decode [0.2 0.7]", Noise(11 * 4)},
      {"/ColorSpace /DeviceRGB /BitsPerComponent 8", Noise(21 * 4 * 3), "SMask",
       "/ColorSpace /DeviceGray /BitsPerComponent 1", Noise(12)},
      {"/ColorSpace /DeviceRGB /BitsPerComponent 8", Noise(21 * 4 * 3), "SMask", gray, Noise(21 + 7)},
      {gray, Noise(21 * 2 + 3), "SMask", gray, Noise(21 * 4)},
      {"/ColorSpace [/Indexed /DeviceRGB 15 <" + BytesToHex(Noise(48)) + ">] /BitsPerComponent 4", Noise(11 * 4),
       "SMask", gray, Noise(21 * 4)},
      {"/ColorSpace /DeviceGray /BitsPerComponent 1", Noise(12), "Mask", "/ImageMask true", Noise(12)},
  };
  for (const auto& [colors, colors_data, key, mask, mask_data] : cases) {
    SCOPED_TRACE(colors + " " + key + " " + mask);
    TPDFStream* image = Image("/Width 21 /Height 4 " + colors, colors_data);
    image->Dictionary()->Add(key, Image("/Width 21 /Height 4 " + mask, mask_data));
    // The default mode keeps colours and mask in two bitmaps, which are joined afterwards to make
    // the reference; the other decoder has to deliver the joined bitmap itself.
    TPDFImageDecoder apart;
    TPDFImageDecoder together({.mode = TPDFImageDecodeMode::kToKemR});
    ASSERT_TRUE(apart.LoadFromPDFStream(*image));
    ASSERT_TRUE(together.LoadFromPDFStream(*image));
    const Bitmap expected = ApplyOpacity(apart.GetBitmap(), apart.MaskBitmap());
    const Bitmap& actual = together.GetBitmap();
    ASSERT_EQ(actual.Format(), PixelFormat::k32Bit);
    ASSERT_TRUE(actual.HasAlpha());
    EXPECT_EQ(together.MaskType(), apart.MaskType());
    // Comparing the memory from the first row on covers colour and alpha in one step, with no
    // tolerance.
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(actual.ScanLine(0)), actual.ByteSize()),
              std::string_view(reinterpret_cast<const char*>(expected.ScanLine(0)), expected.ByteSize()));
  }

  // A mask without a single row leaves the image opaque.
  TPDFStream* image = Image("/Width 21 /Height 4 /ColorSpace /DeviceRGB /BitsPerComponent 8", Noise(21 * 4 * 3));
  image->Dictionary()->Add("SMask", Image("/Width 21 /Height 4 " + gray, ""));
  TPDFImageDecoder decoder({.mode = TPDFImageDecodeMode::kToKemR});
  ASSERT_TRUE(decoder.LoadFromPDFStream(*image));
  // Had the mask been applied, the bitmap would have 32 bits a pixel, as in the cases above.
  EXPECT_EQ(decoder.GetBitmap().Format(), PixelFormat::k24Bit);
  EXPECT_EQ(decoder.MaskType(), DecodedMaskType::kNone);
}

TEST_F(ImageDecoderTest, AStencilHasItsBitsSetWhereItPaints) {
  TPDFImageDecoder decoder;
  // The data holds the first of two rows. A sample of 0 paints, so 0x0F paints the left half and
  // the decoded bits are its inverse, 0xF0.
  ASSERT_TRUE(decoder.LoadFromPDFStream(*Image("/Width 8 /Height 2 /ImageMask true", "\x0F")));
  EXPECT_EQ(decoder.MaskType(), DecodedMaskType::kStencil);
  EXPECT_EQ(decoder.GetBitmap().ScanLine(0)[0], 0xF0);
  EXPECT_EQ(decoder.GetBitmap().ScanLine(1)[0], 0x00);  // A missing row paints nothing.
}

TEST_F(ImageDecoderTest, GivesNativeFilesBack) {
  // Checks that the native file shows the same picture as the decoded stream, then returns its
  // bytes for callers that compare them exactly.
  const auto native = [&](TPDFStream* image, NativeImageType type) {
    TPDFImageDecoder decoder({.mode = TPDFImageDecodeMode::kToNative});
    EXPECT_TRUE(decoder.LoadFromPDFStream(*image));
    EXPECT_EQ(decoder.NativeType(), type);
    EXPECT_TRUE(LooksLike(Picture::FromImageFile(decoder.NativeImageData()), Decoded(*image), 1));
    return decoder.NativeImageData();
  };
  const std::string rgb = kRoseSize + "/ColorSpace /DeviceRGB /BitsPerComponent 8 ";
  const std::string jpeg = Rose("jpg");
  // Removing the outer Flate layer must leave the JPEG file byte for byte, without compressing it
  // again.
  EXPECT_EQ(native(Image(rgb + "/Filter [/FlateDecode /DCTDecode]", FlateCompressString(jpeg)), NativeImageType::kJPEG),
            jpeg);
  native(Image(rgb, Rose("rgb")), NativeImageType::kBMP);
  // Pixels with a red of 200 or more are transparent, whatever their green and blue, and the image
  // is then given as PNG where plain samples gave BMP.
  native(Image(rgb + "/Mask [200 255 0 255 0 255]", Rose("rgb")), NativeImageType::kPNG);
  native(Image(kRoseSize + "/Filter /CCITTFaxDecode /DecodeParms <</K -1 /Columns 70 /BlackIs1 true>>", Rose("group4")),
         NativeImageType::kTIFF);
}

/// A JBIG2 segment as PDF embeds it, on page 1, referring to no other.
std::string Jbig2Segment(uint32_t number, uint8_t type, const std::string& data) {
  // After the number and type come a zero byte for no referred segments, the page number 1 and the
  // length of the data, eleven bytes of header in total.
  return BigEndianWord(number) + static_cast<char>(type) + "\0\1"s + BigEndianWord(static_cast<uint32_t>(data.size())) +
         data;
}

// JPEG 2000 and JBIG2 are described from their headers alone, which must tell what decoding the image finds.
TEST_F(ImageDecoderTest, DescribesJpeg2000AndJbig2AsTheirPixelsAre) {
  const std::string jpx = kRoseSize + "/Filter /JPXDecode ";
  const std::string jbig2 = "/Width 64 /Height 64 /BitsPerComponent 1 /ColorSpace /DeviceGray /Filter /JBIG2Decode ";
  // The opacity grows from zero at the left edge to nearly full at the right, so losing or
  // misreading the channel changes the picture.
  const std::string fade = "-alpha set -channel A -fx i/w ";
  const std::string jp2 = Rose("jp2");
  // Width and height, two unknown resolutions, one byte of flags and two of striping: 19 bytes, so
  // the first ten cut it off within the resolutions.
  const std::string page_information = BigEndianWord(64) + BigEndianWord(64) + std::string(8, '\0') + "\0\0\0"s;
  // An 8 by 8 region at the origin with its combination flags, 17 bytes, to which each segment
  // type adds its own fields.
  const std::string region_header = BigEndianWord(8) + BigEndianWord(8) + std::string(8, '\0') + "\0"s;
  // The segment types used are 48 for page information, 49 for the end of a page, 38 and 36 for an
  // immediate and an intermediate generic region, and 6 for an immediate text region.
  const struct {
    std::string entries;
    std::string data;
    bool masked = false;  ///< With a JPEG 2000 soft mask.
  } cases[] = {
      {jpx + "/ColorSpace /DeviceRGB", Rose("j2k")},
      {jpx, Rose("-depth 16 -colorspace gray jp2")},  // No colour space: the data says what it holds.
      {jpx + "/ColorSpace /DeviceGray", jp2},         // The dictionary is wrong.
      {jpx + "/SMaskInData 1", Rose(fade + "jp2")},
      {jpx + "/ColorSpace /DeviceRGB", Rose(fade + "jp2")},                 // Its alpha is no opacity.
      {jpx + "/ColorSpace /DeviceRGB /SMaskInData 1", Rose(fade + "j2k")},  // A fourth channel, which no box names.
      {jpx + "/ColorSpace /DeviceRGB", Rose("j2k"), true},
      {jpx + "/ColorSpace [/Indexed /DeviceRGB 255 <00>]", Rose("-colors 16 -colorspace gray j2k")},
      {jpx + "/ColorSpace /DeviceRGB", jp2.substr(0, jp2.size() / 2)},  // Cut short: a coarser image.
      {jpx + "/ColorSpace /DeviceRGB", jp2.substr(0, 80)},              // Cut in the header: no image.
      {jbig2, Jbig2Segment(0, 48, page_information)},                   // A blank page.
      {jbig2 + "/ImageMask true", Jbig2Segment(0, 48, page_information) + Jbig2Segment(1, 49, "")},
      {jbig2, Jbig2Segment(0, 48, page_information.substr(0, 10))},  // Page information cut short: nothing.
      {jbig2, Jbig2Segment(0, 38, region_header + "\x01" + std::string(16, '\0'))},  // A region without a page.
      {jbig2, Jbig2Segment(0, 6, region_header + "\0\0")},   // A text region without symbols paints what it has.
      {jbig2, Jbig2Segment(0, 36, region_header + "\x01")},  // An intermediate region, which no other uses.
      {jbig2, Jbig2Segment(0, 48, page_information) + "\0\0\0\1\x30\xE0"s + std::string(9, '\0')},  // Damaged.
  };
  for (const auto& [entries, data, masked] : cases) {
    SCOPED_TRACE(entries + " " + std::to_string(data.size()));
    TPDFStream& image = *Image(entries, data);
    if (masked) {
      image.Dictionary()->Add("SMask", Image(jpx + "/ColorSpace /DeviceGray", Rose("-colorspace gray j2k")));
    }
    TPDFImageDecoder loaded({.mode = TPDFImageDecodeMode::kToNative});
    TPDFImageDecoder described;
    // Both results have to agree, also where there is no image: a description must not accept data
    // that decoding refuses. Two separate decoders are used, so neither can borrow what the other
    // found.
    EXPECT_EQ(described.DescribePDFStream(image), loaded.LoadFromPDFStream(image));
    // Describing must leave the bitmap empty, which shows that no pixels were kept.
    EXPECT_TRUE(described.GetBitmap().Empty());
    EXPECT_EQ(described.GetFormatDesc(0), loaded.GetFormatDesc(0));
    EXPECT_EQ(described.MaskType(), loaded.MaskType());
    EXPECT_EQ(described.NativeType(), loaded.NativeType());
  }
}

TEST_F(ImageDecoderTest, ShortDataGivesItsRowsAndNonsenseFails) {
  // Three bytes fill the first of two rows; the missing one comes out white.
  const Picture partial = Decoded(*Image("/Width 1 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8", "\0\0\xFF"s));
  EXPECT_EQ(partial.pixels, "\0\0\xFF\xFF\xFF\xFF"s);
  const std::string jpeg = Rose("jpg");
  // Half a JPEG still holds the start of the picture, so the first pixel must equal that of the
  // whole file.
  EXPECT_EQ(Decoded(*Image(kRoseSize + "/Filter /DCTDecode", jpeg.substr(0, jpeg.size() / 2))).At(0, 0),
            Picture::FromImageFile(jpeg).At(0, 0));

  for (const std::string& entries :
       {"/Width 100000 /Height 100000"s, "/Width -1 /Height 1"s, kRoseSize + "/BitsPerComponent 99",
        kRoseSize + "/Filter /DCTDecode", kRoseSize + "/Filter /JPXDecode", kRoseSize + "/Filter /JBIG2Decode",
        kRoseSize + "/Filter /FlateDecode",
        kRoseSize + "/Filter /CCITTFaxDecode /DecodeParms <</Columns 2000000000>>"}) {
    TPDFImageDecoder decoder;
    // The data opens like a JPEG file and goes on with the first two markers of a JPEG 2000
    // codestream, so a look at the first bytes is not enough to reject it.
    EXPECT_FALSE(decoder.LoadFromPDFStream(*Image(entries, "\xFF\xD8\xFF\x4F\xFF\x51 no image at all"))) << entries;
    // Failure is reported by the return value and a stored exception, and not by throwing out of
    // the call.
    EXPECT_TRUE(decoder.LoadException());
  }
}

TEST_F(ImageDecoderTest, InflatedSamplesGiveTheRowsThatTheirBytesGive) {
  const std::string entries = "/Width 2 /Height 3 /ColorSpace /DeviceRGB /BitsPerComponent 8";
  const std::string rows = "\0\0\xFF\x10\x20\x30\x40\x50\x60\x70\x80\x90\xA0\xB0\xC0\xD0\xE0\xF0"s;
  // Whole, ending within a row or between rows, and going on past the image.
  for (const std::string& bytes : {rows, rows.substr(0, 8), rows.substr(0, 12), rows.substr(0, 1), rows + "more"}) {
    SCOPED_TRACE(bytes.size());
    const Picture raw = Decoded(*Image(entries, bytes));
    const Picture inflated = Decoded(*Image(entries + "/Filter /FlateDecode", FlateCompressString(bytes)));
    EXPECT_EQ(inflated.pixels, raw.pixels);
  }
}

TEST_F(ImageDecoderTest, FindsTheEndOfAnInlineImage) {
  const auto* resources = As<TPDFDictionary>(store_.Decode("<</ColorSpace <</Named /DeviceRGB>>>>"));
  // The comment is written with underscores and replaced by a text of the same length, so the
  // length stored in its JPEG segment stays right while the data gains a false end marker.
  const std::string jpeg = Rose("-set comment _EI_Q_ jpg");
  // The first and sixth cases carry EI between spaces inside their data, so the end has to follow
  // from the size or the filter and not from a search. In the second, CR and LF after ID count as
  // one separator; in the third, EI follows the data without a space.
  const struct {
    std::string text;
    Rgb first_pixel;
  } cases[] = {
      {"/W 6/H 1/BPC 8/CS/G ID  EI Q \nEI", {32, 32, 32}},
      {"/Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /Named ID\r\n\x01\x02\x03\r\nEI", {1, 2, 3}},
      {"/W 1/H 1/BPC 8/CS[/I/RGB 0<0A0B0C>]ID \0EI"s, {10, 11, 12}},
      {"/W 1/H 1/BPC 8/CS/RGB/F/AHx ID 0000FF>EI", kBlue},
      {"/W 4/H 1/BPC 8/CS/G/F/A85 ID\nz~>\nEI", kBlack},
      {"/W 7/H 1/BPC 8/CS/G/F[/Fl] ID " + FlateEncodeStored("\n EI \x80\x81") + " EI", {10, 10, 10}},
      {"/W 70/H 46/BPC 8/CS/RGB/F/DCT ID " + ReplaceAll(jpeg, "_EI_Q_", " EI Q ") + "EI",
       Picture::FromImageFile(jpeg).At(0, 0)},
  };
  for (const auto& [text, first_pixel] : cases) {
    SCOPED_TRACE(text.substr(0, 30));
    const std::string content = "BI " + text + " 0 0 m";
    // Starts just behind BI. The parser moves the position past EI, so the rest of the content can
    // be read from there.
    size_t position = 2;
    const auto image = ParseInlineImage(content, position, resources);
    ASSERT_TRUE(image);
    EXPECT_EQ(content.substr(position), " 0 0 m");
    TPDFImageDecoder decoder;
    ASSERT_TRUE(decoder.LoadFromInlineImage(*image));
    EXPECT_EQ(PictureOf(decoder.GetBitmap()).At(0, 0), first_pixel);
  }
  size_t position = 0;
  // The text ends inside the dictionary, before any ID, so no image must come back.
  EXPECT_FALSE(ParseInlineImage("/W 1 /H", position));
}

}  // namespace
}  // namespace veldomark::test
