/*
 * Adds, draws, masks, lists, finds, replaces and writes out images, with ImageMagick making the
 * inputs and outside tools drawing the saved pages. Most calls act on the selected image, and
 * adding one selects it, so the order of calls within a test matters. Images reach the engine in
 * three ways: added from a file, listed from a page, or found in the whole document. The tests
 * with huge images run the engine in a child process, to bound its peak memory and time and so
 * show that pixels are decoded late, once or not at all.
 */
#include <gmock/gmock.h>

#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/files.h"
#include "platform/system/stream.h"
#include "platform/system/text.h"
#include "tests/support/judges.h"
#include "tests/support/long_pages.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_files.h"

namespace veldomark::test {
namespace {

using namespace std::string_literals;
using testing::HasSubstr;

/// ImageMagick's output for blank-separated arguments, the last of which names the format.
std::string Convert(std::string_view arguments) {
  // Splits at each blank, so no single argument may contain one.
  std::vector<std::string> command = {"convert"};
  for (const std::string_view argument : Split(arguments, ' ')) command.emplace_back(argument);
  // Turns a format such as "png24" into "png24:-", which makes convert write that format to its
  // standard output.
  command.back() += ":-";
  return OutputOf(command);
}

/// Two pixels: red on the left and blue on the right.
std::string RedAndBlue(const std::string& format = "png24") { return Convert("xc:red xc:blue +append " + format); }

// Holds the engine and the page that the tests draw on; the green background tells a transparent
// pixel from a white one.
class ImagesTest : public testing::Test {
 protected:
  /// Starts from one green page of 200 points square.
  ImagesTest() { Load(OnePagePdf("0 1 0 rg 0 0 200 200 re f")); }

  void Load(const std::string& file) { ASSERT_EQ(pdf_.LoadFromString(file, u""), 1); }

  // Saves at each call, so the picture shows the document as it stands at that moment, with all
  // that was drawn before.
  Picture Page() {
    const std::string file = pdf_.SaveToString();
    EXPECT_TRUE(IsSoundPdf(file));
    return MutoolPicture(file);
  }

  /// The colours of the left and right halves of the selected image, drawn over the whole page.
  std::pair<Rgb, Rgb> Halves() {
    // The top is given as 200 because y counts up from the bottom by default. Each call draws over
    // the earlier ones, so a transparent half shows the last opaque drawing there, or the green
    // page.
    EXPECT_EQ(pdf_.DrawImage(0, 200, 200, 200), 1);
    const Picture page = Page();
    return {page.At(10, 100), page.At(190, 100)};
  }

  TZaltoPDF pdf_;
};

TEST_F(ImagesTest, EveryKindOfFileShowsLikeItsSource) {
  // Makes the alpha rise from nothing at the left edge towards opaque at the right, so that
  // partial transparency is compared too.
  const std::string fade = "-alpha set -channel A -fx i/w +channel ";
  const struct {
    // ImageMagick's arguments, the image type that the engine must report, and the options for
    // adding the file.
    std::string arguments;
    int type;
    int options = 0;
  } files[] = {
      {"jpg", 1},
      {"jpg", 1, 2},
      {"-colorspace gray -interlace plane jpg", 1},
      {"jp2", 1},
      {"j2k", 1},
      {"bmp3", 2},
      {"-colors 9 bmp3", 2},
      {fade + "bmp", 2},
      {"-compress lzw tiff", 3},
      {"-depth 16 -endian msb tiff", 3},
      {"-colors 9 tiff", 3},
      {"-monochrome -compress group4 tiff", 3},
      {"-monochrome -define quantum:polarity=min-is-black -define tiff:fill-order=lsb -compress group4 tiff", 3},
      {"-monochrome -compress fax tiff", 3},
      {"-define tiff:tile-geometry=16x16 tiff", 3},
      {"-interlace plane tiff", 3},
      {fade + "tiff", 3},
      {"png24", 4},
      {"png48", 4, 2},
      {"-interlace png png8", 4},
      {"-colorspace gray -depth 2 png", 4},
      {fade + "png32", 4},
      {fade + "png64", 4, 6},
      {fade + "png8", 4, 6},
      {"-monochrome -transparent black png24", 4, 6},
      {"-interlace gif gif", 7},
      {fade + "gif", 7},
  };
  for (const auto& [arguments, type, options] : files) {
    SCOPED_TRACE(arguments);
    const std::string file = Convert("rose: " + arguments);
    // The page has as many points as the rose has pixels, 70 by 46, so one pixel of the page
    // matches one of the source.
    Load(OnePagePdf("", "/MediaBox [0 0 70 46]"));
    ASSERT_NE(pdf_.AddImageFromString(file, options), 0);
    EXPECT_EQ(pdf_.ImageType(), type);
    // Saving gives back the very bytes that were added, not a new encoding.
    EXPECT_EQ(pdf_.SaveImageToString(), file);
    EXPECT_EQ(pdf_.GetImagePageCountFromString(file), 1);
    ASSERT_EQ(pdf_.DrawScaledImage(0, 46, 1), 1);

    const Picture page = Page();
    const Picture source = Picture::FromImageFile(file);
    int wrong = 0;
    // Walks the pixels row by row: i = 75 is x = 5, y = 1. The tolerance of 4 allows for small
    // differences between decoders.
    for (int i = 0; i < 70 * 46; ++i) wrong += !page.At(i % 70, i / 70).Near(source.At(i % 70, i / 70), 4);
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(ImagesTest, AJpegIsEmbeddedAsItIsAndItsInksAreNotInverted) {
  const std::string file =
      Convert("-size 8x8 xc:cmyk(0,0,0,0) -colorspace cmyk -units PixelsPerInch -density 300x150 jpg");
  ASSERT_NE(pdf_.AddImageFromString(file, 0), 0);
  EXPECT_EQ(pdf_.ImageHorizontalResolution(), 300);
  EXPECT_EQ(pdf_.ImageVerticalResolution(), 150);
  // No ink in any of the four channels is white; inverted values would come out black.
  EXPECT_TRUE(Halves().first.Near(kWhite));
  // The whole JPEG file appears unchanged in the PDF, so it was not encoded again.
  EXPECT_THAT(pdf_.SaveToString(), HasSubstr(file));
}

TEST_F(ImagesTest, APngKeepsItsTransparencyOnRequestAndRaisesTheVersion) {
  const std::string file = Convert("xc:red xc:none +append png64");
  pdf_.AddImageFromString(file, 6);
  // With option 6 the clear half lets the green page through; with option 0 it is painted white.
  // The opaque drawing comes second, since drawn first it would hide the green.
  EXPECT_EQ(Halves(), std::pair(kRed, kGreen));
  pdf_.AddImageFromString(file, 0);
  EXPECT_EQ(Halves(), std::pair(kRed, kWhite));

  // A new document is needed, or the version might come from the file loaded by the fixture.
  pdf_.NewDocument();
  pdf_.AddImageFromString(file, 6);
  EXPECT_THAT(pdf_.SaveToString(), testing::StartsWith("%PDF-1.5"));
}

TEST_F(ImagesTest, OptionsChooseThePageOfATiffFile) {
  const TempDir folder;
  // The first page is one red pixel and the second is 3 by 2 blue, so the width alone tells which
  // was taken.
  const std::string file = Convert("xc:red -size 3x2 xc:blue tiff");
  const std::u16string path = PathToWide(folder.Write("pages.tif", file));
  EXPECT_EQ(pdf_.GetImagePageCount(path), 2);
  // For a TIFF file, option 2 picks the second page and 3 fails, as there are just two.
  ASSERT_NE(pdf_.AddImageFromFile(path, 2), 0);
  EXPECT_EQ(pdf_.ImageWidth(), 3);
  EXPECT_EQ(Picture::FromImageFile(pdf_.SaveImageToString()).At(0, 0), kBlue);
  EXPECT_EQ(pdf_.AddImageFromFile(path, 3), 0);

  const std::u16string padded = PathToWide(folder.Write("padded", "12345" + file));
  // Skips the five bytes put in front and reads exactly the file's length; option 0 then takes the
  // first page, one pixel wide.
  ASSERT_NE(pdf_.AddImageFromFileOffset(padded, 5, static_cast<int>(file.size()), 0), 0);
  EXPECT_EQ(pdf_.ImageWidth(), 1);
}

TEST_F(ImagesTest, AnUnreadableFileAddsNothing) {
  const int selected = pdf_.AddImageFromString(RedAndBlue(), 0);
  const int objects = pdf_.GetObjectCount();
  EXPECT_EQ(pdf_.AddImageFromFile(u"/no/such/file.png", 0), 0);
  for (const char* format : {"jpg", "jp2", "bmp", "tiff", "png", "gif"}) {
    // Twenty bytes are enough to show the format but not to hold the picture, so each decoder has
    // to fail partway.
    const std::string start = RedAndBlue(format).substr(0, 20);
    EXPECT_EQ(pdf_.AddImageFromString(start, 0), 0) << format;
    EXPECT_EQ(pdf_.GetImagePageCountFromString(start), 0) << format;
  }
  EXPECT_EQ(pdf_.SelectedImage(), selected);
  EXPECT_EQ(pdf_.ImageCount(), 1);
  // A failed attempt must not leave a half-made object in the document or change the selection.
  EXPECT_EQ(pdf_.GetObjectCount(), objects);
}

TEST_F(ImagesTest, ColourKeysWorkOnEveryKindOfImage) {
  pdf_.AddImageFromString(RedAndBlue(), 0);
  // The colour range is given as from and to values; pure red (1, 0, 0) lies within it and blue
  // does not.
  EXPECT_EQ(pdf_.SetImageMask(0.9, 0, 0, 1, 0.1, 0.1), 1);
  // A CMYK range does not fit an RGB image and is refused, leaving the first mask in force.
  EXPECT_EQ(pdf_.SetImageMaskCMYK(0, 0, 0, 0, 1, 1, 1, 1), 0);
  EXPECT_EQ(Halves(), std::pair(kGreen, kBlue));

  // Red stands twice in the palette, with white between.
  pdf_.AddImageDirectFromString("\x01\x02", 2, 1, 8, u"[/Indexed /DeviceRGB 2 <FF0000FFFFFFFF0000>]", u"", u"", 0);
  // The pixels use entry 1, white, and entry 2, the second red. A single index range from 0 to 2
  // would hide the white as well, while masking just the first red would leave this one visible.
  EXPECT_EQ(pdf_.SetImageMask(1, 0, 0, 1, 0, 0), 1);
  // The right half is blue because the masked red lets the previous drawing show through.
  EXPECT_EQ(Halves(), std::pair(kWhite, kBlue));
}

TEST_F(ImagesTest, OneImageMasksAnother) {
  const std::string black_and_white = Convert("xc:black xc:white +append png24");
  // Type 1 shows the image where the mask is black, and type 2 where it is white.
  for (const auto& [type, halves] : {std::pair{1, std::pair(kRed, kGreen)}, {2, {kGreen, kBlue}}}) {
    Load(OnePagePdf("0 1 0 rg 0 0 200 200 re f"));
    const int mask = pdf_.AddImageFromString(black_and_white, 0);
    EXPECT_EQ(pdf_.SetImageAsMask(3), 0);
    EXPECT_EQ(pdf_.SetImageAsMask(type), 1);
    // The mask is still the selected image here, and an image cannot mask itself. Adding the next
    // image selects that one, and the same call succeeds.
    EXPECT_EQ(pdf_.SetImageMaskFromImage(mask), 0);
    pdf_.AddImageFromString(RedAndBlue(), 0);
    EXPECT_EQ(pdf_.SetImageMaskFromImage(mask), 1);
    EXPECT_EQ(Halves(), halves);
  }
}

TEST_F(ImagesTest, ReversesAndClears) {
  const int image = pdf_.AddImageFromString(RedAndBlue(), 0);
  EXPECT_EQ(pdf_.ReverseImage(0), 1);
  EXPECT_EQ(Halves().first, (Rgb{0, 255, 255}));
  EXPECT_EQ(pdf_.ClearImage(image), 1);
  // The earlier placement draws the same image, so it must vanish too; otherwise its cyan would
  // still cover the green.
  EXPECT_EQ(Halves(), std::pair(kGreen, kGreen));
}

TEST_F(ImagesTest, FitsAnImageIntoABoxAtEveryTurn) {
  const struct {
    int h_align, v_align, rotate;
    int red_x, red_y, blue_x, blue_y;
  } cases[] = {{0, 1, 0, 5, 30, 95, 70}, {2, 0, 1, 55, 95, 95, 5}, {1, 0, 2, 30, 5, 70, 95}, {0, 2, 3, 95, 55, 5, 95}};
  for (const auto& c : cases) {
    Load(OnePagePdf(""));
    // Makes y count down from the top, as in the picture, so the box and the sample points share
    // coordinates.
    pdf_.SetOrigin(1);
    pdf_.AddImageFromString(RedAndBlue(), 0);
    ASSERT_EQ(pdf_.FitImage(0, 0, 100, 100, c.h_align, c.v_align, c.rotate), 1);
    const Picture page = Page();
    // At each turn the fitted image covers half of the box, 100 by 50 or 50 by 100.
    EXPECT_EQ(page.Ink(), 100 * 50) << c.rotate;
    EXPECT_EQ(page.At(c.red_x, c.red_y), kRed) << c.rotate;
    EXPECT_EQ(page.At(c.blue_x, c.blue_y), kBlue) << c.rotate;
  }
  EXPECT_EQ(pdf_.FitImage(0, 0, 100, 100, 3, 0, 0), 0);
  // At these resolutions the image is 0.002 inch wide and 1 inch high, so in a box 100 points high
  // it would be 0.2 points wide.
  pdf_.SetImageResolution(1000, 1, 2);  // The width rounds to 0.
  EXPECT_EQ(pdf_.FitImage(0, 0, 100, 100, 0, 0, 0), 0);
}

TEST_F(ImagesTest, ListsWhatAPagePlaces) {
  // The page's own content has an inline image, which becomes item 1; the JPEG drawn afterwards is
  // item 2.
  Load(OnePagePdf("q 10 0 0 10 0 0 cm BI /W 1 /H 1 /BPC 8 /CS /G ID x EI Q"));
  const std::string jpeg = Convert("rose: jpg");
  pdf_.AddImageFromString(jpeg, 0);
  pdf_.DrawImage(20, 150, 100, 50);
  // Set after drawing, so the corners are reported from the top: the top edge, drawn at y = 150,
  // reads 200 - 150 = 50.
  pdf_.SetOrigin(1);

  const int list = pdf_.GetPageImageList(0);
  ASSERT_EQ(pdf_.GetImageListCount(list), 2);
  const auto property = [&](int index, int id) { return pdf_.GetImageListItemIntProperty(list, index, id); };
  EXPECT_THAT((std::vector{property(2, 400), property(2, 401), property(2, 402), property(2, 403), property(2, 404)}),
              testing::ElementsAre(1, 70, 46, 24, 2));
  std::vector<double> corners;
  // Properties 501 to 508 are x and y of the four corners, clockwise from the top left.
  for (int id = 501; id <= 509; ++id) corners.push_back(pdf_.GetImageListItemDblProperty(list, 2, id));
  EXPECT_THAT(corners, testing::ElementsAre(20, 50, 120, 50, 120, 100, 20, 100, 0));
  EXPECT_EQ(pdf_.GetImageListItemDataToString(list, 2, 0), jpeg);
  EXPECT_EQ(pdf_.GetImageListItemFormatDesc(list, 2, 1), u"Image 70x46 DeviceRGB 8 DCT");

  // An inline image is not an object of its own, so it has no stored image to give.
  EXPECT_EQ(property(1, 406), -1);
  // Property 405 makes a new image each time it is read, whereas 406 keeps giving the same one.
  EXPECT_NE(property(2, 405), property(2, 405));
  const int stored = property(2, 406);
  EXPECT_EQ(property(2, 406), stored);
  pdf_.ReleaseImage(stored);
  // Once the stored image has been released, asking again must give one that can be selected, not
  // the dead number.
  EXPECT_EQ(pdf_.SelectImage(property(2, 406)), 1);

  EXPECT_EQ(pdf_.ReleaseImageList(list), 1);
  EXPECT_EQ(pdf_.GetImageListCount(list), 0);
}

// A listing of a page's images holds each image once: its file is written from the decoded pixels when asked for.
TEST(ImageList, AListedImageOfHundredsOfMegabytesIsHeldOnce) {
  constexpr long kMostKilobytes = 640 << 10;  // The decoded 60000 x 60000 bits take 430 MB.
  constexpr double kMostSeconds = 5;
  const std::string file = TestFile("jbig2_huge_page.pdf");
  // The child's exit code tells which step failed: 2 for loading, 3 for the listing, 0 when all
  // held.
  const ChildCost cost = CostInChild([&] {
    TZaltoPDF engine;
    if (engine.LoadFromString(file, u"") != 1 || engine.SelectPage(1) != 1) return 2;
    const int list = engine.GetPageImageList(0);
    return engine.GetImageListCount(list) == 1 && engine.GetImageListItemIntProperty(list, 1, 401) == 60000 ? 0 : 3;
  });
  EXPECT_EQ(cost.exit_code, 0);
  // The limit of 640 MB has room for one decoded copy of 430 MB but not for two.
  EXPECT_LT(cost.peak_kilobytes, kMostKilobytes);
  EXPECT_LT(cost.seconds, kMostSeconds);
}

// A page of one-bit pixels shown far smaller than it is is drawn from its decoded page alone: not expanded whole
// beside it into pixels of its own size.
TEST(BilevelImage, ShownFarSmallerIsDrawnWithoutAPictureOfItsSize) {
  constexpr long kMostKilobytes = 512 << 10;  // The decoded 60000 x 60000 bits take 430 MB, and as much again expanded.
  constexpr double kMostSeconds = 5;
  constexpr int kSide = 200;  // The image's points, which are pixels at 72 dpi.
  const struct {
    std::string_view file;
    int ink;
  } cases[] = {
      {"jbig2_huge_page.pdf", 0},
      {"jbig2_huge_black_page.pdf", kSide * kSide},
  };
  for (const auto& [name, ink] : cases) {
    SCOPED_TRACE(name);
    const std::string file = TestFile(name);
    const ChildCost cost = CostInChild([&] {
      TZaltoPDF engine;
      if (engine.LoadFromString(file, u"") != 1) return 2;
      const Picture page = Picture::FromImageFile(engine.RenderPageToString(72, 1, 0));
      // Keeps the loops below within the picture.
      if (page.width < kSide || page.height < kSide) return 3;
      int drawn = 0;
      // The image lies in the bottom left corner of the page, so its rows are the last 200 of the
      // picture.
      for (int y = page.height - kSide; y < page.height; ++y) {
        for (int x = 0; x < kSide; ++x) drawn += page.At(x, y) == kBlack;
      }
      // The black pixels inside the square must equal all the ink on the page, so nothing may be
      // drawn outside it either.
      return drawn == ink && page.Ink() == ink ? 0 : 4;
    });
    EXPECT_EQ(cost.exit_code, 0);
    // Memory is compared only in builds where the measurement means something; the time limit is
    // stretched instead for slower builds.
    if (kMeasuresMemory) {
      EXPECT_LT(cost.peak_kilobytes, kMostKilobytes);
    }
    EXPECT_LT(cost.seconds, kMostSeconds * kSanitizerSlowdown);
  }
}

TEST(ImageList, DescribesAnImageWithoutDecodingItsPixels) {
  // Far below the size of the decoded samples, so decoding even one of these images whole would
  // exceed it.
  constexpr long kMostKilobytes = 96 << 10;  // Decoded, the samples take 1 GiB.
  constexpr double kMostSeconds = 1;
  struct Case {
    std::string_view file;
    int width, bits, type;
  };
  // The first has rows of 32768 one-byte samples, and 32768 such rows make the 1 GiB.
  const Case cases[] = {
      {"image_of_a_gigabyte.pdf", 32768, 8, image_type::kBmp},
      {"soft_mask_of_a_gigabyte.pdf", 2, 8, image_type::kPng},  // A small image whose soft mask is that size.
      {"jpeg2000_huge_image.pdf", 16384, 8, image_type::kBmp},  // Its library takes four bytes for each sample.
      {"jbig2_huge_region.pdf", 60000, 1, image_type::kBmp},    // 440 MB for the page and as much for its region.
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string file = TestFile(c.file);
    const ChildCost cost = CostInChild([&] {
      TZaltoPDF engine;
      if (engine.LoadFromString(file, u"") != 1 || engine.SelectPage(1) != 1) return 2;
      const int list = engine.GetPageImageList(0);
      if (engine.GetImageListCount(list) != 1) return 3;
      const auto property = [&](int tag) { return engine.GetImageListItemIntProperty(list, 1, tag); };
      // Corner properties alternate x and y, so two past the first is the x of the second corner,
      // the image's right edge at 200 points.
      const bool described = property(image_tag::kPixelWidth) == c.width &&
                             property(image_tag::kBitsPerPixel) == c.bits && property(image_tag::kType) == c.type &&
                             property(image_tag::kColorSpaceType) == image_color_space::kGray &&
                             engine.GetImageListItemDblProperty(list, 1, image_tag::kFirstCorner + 2) == 200;
      return described ? 0 : 4;
    });
    EXPECT_EQ(cost.exit_code, 0);
    EXPECT_LT(cost.peak_kilobytes, kMostKilobytes);
    EXPECT_LT(cost.seconds, kMostSeconds * kSanitizerSlowdown);
  }
}

// What replaces or deletes a listed image takes it as an image of the document's, which needs none of its pixels
// until its file or its colour is asked for.
TEST(ImageList, GivesAnImageToReplaceOrDeleteWithoutDecodingIt) {
  constexpr long kMostKilobytes = 96 << 10;  // Decoded, the samples took 1 GiB, and their file as much again.
  constexpr double kMostSeconds = 1;
  const std::string file = TestFile("image_of_a_gigabyte.pdf");
  const ChildCost cost = CostInChild([&] {
    TZaltoPDF engine;
    if (engine.LoadFromString(file, u"") != 1 || engine.SelectPage(1) != 1) return 2;
    const int list = engine.GetPageImageList(0);
    // Both ways of turning a listed image into one of the document's are tried, and neither may
    // decode it.
    if (engine.GetImageListItemIntProperty(list, 1, image_tag::kNewImageId) <= 0) return 3;
    const int stored = engine.GetImageListItemIntProperty(list, 1, image_tag::kStoredImageId);
    if (stored <= 0 || engine.SelectImage(stored) != 1 || engine.ImageWidth() != 32768) return 4;
    TZaltoPDF saved;
    // Loading the saved result in a second engine shows that clearing left a readable file, not
    // only that the calls returned 1.
    if (engine.ClearImage(stored) != 1 || saved.LoadFromString(engine.SaveToString(), u"") != 1) return 5;
    return saved.PageCount() == 1 ? 0 : 6;
  });
  EXPECT_EQ(cost.exit_code, 0);
  EXPECT_LT(cost.peak_kilobytes, kMostKilobytes);
  EXPECT_LT(cost.seconds, kMostSeconds * kSanitizerSlowdown);
}

// A file written to a file or a stream goes out as it is made, and must be the one that is given as bytes.
TEST_F(ImagesTest, AnImageFileWrittenOutIsTheOneGivenAsBytes) {
  const std::string gray = "/Subtype /Image /Width 2 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray";
  // The cases differ in how the output file is made: from plain samples, with a soft mask, from
  // JPEG or fax data, and from a stencil.
  const struct {
    std::string name;
    std::string entries;
    std::string data;
  } cases[] = {
      {"gray", gray, "\x10\xF0"},  // A BMP file, which the listing gives the resolution it is placed at.
      {"masked", "/Subtype /Image /Width 2 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceRGB /SMask <<>>",
       "\xFF\0\0\0\0\xFF"s},
      {"jpeg", "/Subtype /Image /Width 70 /Height 46 /BitsPerComponent 8 /ColorSpace /DeviceRGB /Filter /DCTDecode",
       Convert("rose: jpg")},
      {"fax", "/Subtype /Image /Width 70 /Height 46 /Filter /CCITTFaxDecode /DecodeParms <</K -1 /Columns 70>>",
       Convert("rose: -monochrome -compress group4 g4")},
      {"stencil", "/Subtype /Image /Width 8 /Height 2 /ImageMask true", "\x0F\xF0"},
  };
  const TempDir folder;
  for (const auto& [name, entries, data] : cases) {
    SCOPED_TRACE(name);
    PdfBuilder file;
    // Copied because the case is constant and the mask's reference has to be put into it.
    std::string image_entries = entries;
    // The "<<>>" marks where the soft mask goes; its reference exists only once the stream has
    // been added to this file.
    if (const size_t mask = image_entries.find("<<>>"); mask != std::string::npos)
      image_entries.replace(mask, 4, file.AddStream(gray, "\xFF\0"s));
    const std::string image = file.AddStream(image_entries, data);
    file.AddPage("20 0 0 10 0 0 cm /Im Do", "/Resources <</XObject <</Im " + image + ">>>>");
    Load(file.Build());
    // Each is written out before its bytes are asked for, which keeps them.
    const int list = pdf_.GetPageImageList(0);
    ASSERT_EQ(pdf_.GetImageListCount(list), 1);
    EXPECT_EQ(pdf_.SaveImageListItemDataToFile(list, 1, 0, PathToWide(folder / "listed")), 1);
    const std::string listed = pdf_.GetImageListItemDataToString(list, 1, 0);
    EXPECT_FALSE(listed.empty());
    EXPECT_EQ(ReadFile(folder / "listed"), listed);

    // The same image is then reached as a found one, which is written out by other calls than a
    // listed one.
    ASSERT_EQ(pdf_.FindImages(), 1);
    ASSERT_EQ(pdf_.SelectImage(pdf_.GetImageID(1)), 1);
    EXPECT_EQ(pdf_.SaveImageToFile(PathToWide(folder / "found")), 1);
    // The stream already holds two bytes and stands after them; the image must be written from
    // there and leave them in place.
    MemoryStream out("ab");
    out.Seek(2);
    EXPECT_EQ(pdf_.SaveImageToStream(out), 1);
    const std::string found = pdf_.SaveImageToString();
    EXPECT_FALSE(found.empty());
    EXPECT_EQ(ReadFile(folder / "found"), found);
    EXPECT_EQ(out.ReadAll(), "ab" + found);
  }
}

// The file of an image whose samples take 1 GiB is written out from its decoded pixels, and never held whole beside
// them.
TEST(ImageList, WritesTheFileOfAHugeImageOutAPieceAtATime) {
  // 1200 MB leaves some 176 MB beyond the decoded pixels, far too little for a second copy as a
  // finished file.
  constexpr long kMostKilobytes = 1200 << 10;  // The decoded pixels take 1 GiB, and the file as much again.
  // The headers take 14 + 40 = 54 bytes and the 256 gray entries four bytes each, which makes
  // 1073742902 bytes in all.
  constexpr uint64_t kFileBytes = (uint64_t{1} << 30) + 54 + 4 * 256;  // Headers and the gray palette.
  const std::string file = TestFile("image_of_a_gigabyte.pdf");
  const TempDir folder;
  // The listed and the found image take separate paths to the file, so each is measured in a child
  // of its own.
  for (const bool found : {false, true}) {
    SCOPED_TRACE(found ? "found" : "listed");
    const std::filesystem::path path = folder / "image.bmp";
    const ChildCost cost = CostInChild([&] {
      TZaltoPDF engine;
      if (engine.LoadFromString(file, u"") != 1 || engine.SelectPage(1) != 1) return 2;
      const int list = engine.GetPageImageList(0);
      if (!found) return engine.SaveImageListItemDataToFile(list, 1, 0, PathToWide(path)) == 1 ? 0 : 3;
      const int stored = engine.GetImageListItemIntProperty(list, 1, image_tag::kStoredImageId);
      if (stored <= 0 || engine.SelectImage(stored) != 1) return 4;
      return engine.SaveImageToFile(PathToWide(path)) == 1 ? 0 : 5;
    });
    EXPECT_EQ(cost.exit_code, 0);
    if (kMeasuresMemory) {
      EXPECT_LT(cost.peak_kilobytes, kMostKilobytes);
    }
    // Stops the test here if nothing was written, because file_size throws for a path that does
    // not exist.
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(std::filesystem::file_size(path), kFileBytes);
    // Both rounds use the same path; a file left behind could make the second pass without writing
    // anything.
    std::filesystem::remove(path);
  }
}

// A found image is decoded only when its file or colour is asked for, and shows itself as it was found.
TEST_F(ImagesTest, AFoundImageShowsItselfAsItWasFoundWhenClearedSince) {
  PdfBuilder file;
  const std::string image = file.AddStream(
      "/Subtype /Image /Width 3 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceRGB", "\xFF\0\0\0\xFF\0\0\0\xFF"s);
  file.AddPage("200 0 0 100 0 0 cm /Im Do", "/Resources <</XObject <</Im " + image + ">>>>");
  Load(file.Build());
  ASSERT_EQ(pdf_.FindImages(), 1);
  const int found = pdf_.GetImageID(1);
  ASSERT_EQ(pdf_.SelectImage(found), 1);
  EXPECT_EQ(pdf_.ClearImage(found), 1);
  // The pixels are red, green and blue, and the fill colour is that of the middle one, as it was
  // before clearing.
  EXPECT_EQ(pdf_.ImageFillColor(), 0x00FF00);
  const Picture picture = Picture::FromImageFile(pdf_.SaveImageToString());
  EXPECT_EQ(picture.At(0, 0), kRed);
  EXPECT_EQ(picture.At(2, 0), kBlue);
  // Only the page shows the clearing: the image draws nothing there, while its file still has the
  // old pixels.
  EXPECT_EQ(Page().At(100, 50), kWhite);
}

TEST_F(ImagesTest, FindsReplacesAndReleasesTheImagesOfAFile) {
  PdfBuilder file;
  const std::string pixel = "/Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceRGB";
  const std::string in_form = file.AddStream(pixel, "\0\xFF\0"s);
  const std::string on_page = file.AddStream(pixel, "\0\0\0"s);
  // No page or form refers to this image, so the ordinary search must pass over it.
  file.AddStream(pixel, "\1\2\3");
  // The form lists itself among its own resources, so its dictionary can be filled only once the
  // form exists. The search must not follow that loop forever.
  const std::string resources = file.Reserve();
  const std::string form = file.AddStream("/Subtype /Form /BBox [0 0 1 1] /Resources " + resources, "/Im Do");
  file.Set(resources, "<</XObject <</Im " + in_form + " /Self " + form + ">>>>");
  // Both pages share the same form and image, and each image must still be counted once.
  for (int i = 0; i < 2; ++i) {
    // The unit square is scaled to 200 by 100, so the form's shift of 1 puts it 100 points higher,
    // in the upper half of the page.
    file.AddPage("200 0 0 100 0 0 cm /Im Do 1 0 0 1 0 1 cm /Fm Do",
                 "/Resources <</XObject <</Fm " + form + " /Im " + on_page + ">>>>");
  }
  Load(file.Build());

  EXPECT_EQ(pdf_.SetFindImagesMode(0), 0);
  ASSERT_EQ(pdf_.FindImages(), 2);
  const int found = pdf_.GetImageID(1);
  ASSERT_EQ(pdf_.SelectImage(found), 1);
  EXPECT_EQ(pdf_.ImageFillColor(), 0x00FF00);
  EXPECT_EQ(Picture::FromImageFile(pdf_.SaveImageToString()).At(0, 0), kGreen);
  pdf_.SetFindImagesMode(2);
  // Mode 2 also counts the image that nothing places, which makes three.
  EXPECT_EQ(pdf_.FindImages(), 3);

  // The page has another image under the name that the form uses; that one must stay.
  const int replacement = pdf_.AddImageFromString(RedAndBlue(), 0);
  EXPECT_EQ(pdf_.ReplaceImage(found, replacement), 1);
  // Releasing gives up the number and the selection, but the pages that now use the image must
  // keep showing it.
  EXPECT_EQ(pdf_.ReleaseImage(replacement), 1);
  EXPECT_EQ(pdf_.SelectedImage(), 0);
  EXPECT_EQ(pdf_.SelectImage(replacement), 0);
  const Picture page = Page();
  // The upper half is the form's image, now replaced, and the lower half is the page's own, still
  // black.
  EXPECT_EQ(page.At(10, 50), kRed);
  EXPECT_EQ(page.At(10, 150), kBlack);

  const int document = pdf_.SelectedDocument();
  pdf_.NewDocument();
  // Image numbers belong to their document, so this one means nothing in the new document.
  EXPECT_EQ(pdf_.SelectImage(found), 0);
  pdf_.SelectDocument(document);
  // Coming back selects the found image, although the release above had left nothing selected.
  EXPECT_EQ(pdf_.SelectedImage(), found);
}

TEST_F(ImagesTest, AFoundImageGivesItsFileAsItWasFound) {
  PdfBuilder file;
  const std::string mask =
      file.AddStream("/Subtype /Image /Width 2 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray", "\xFF\0"s);
  const std::string image =
      file.AddStream("/Subtype /Image /Width 2 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceRGB /SMask " + mask,
                     "\xFF\0\0\0\0\xFF"s);
  file.AddPage("20 0 0 10 0 0 cm /Im Do", "/Resources <</XObject <</Im " + image + ">>>>");
  Load(file.Build());
  ASSERT_EQ(pdf_.FindImages(), 1);
  ASSERT_EQ(pdf_.SelectImage(pdf_.GetImageID(1)), 1);

  // The file is written when it is asked for, and must not show what has been done to the image since.
  EXPECT_EQ(pdf_.ReverseImage(0), 1);
  const Picture found = Picture::FromImageFile(pdf_.SaveImageToString());
  // The reversed image would give cyan here, so red shows that the file comes from the pixels as
  // found.
  EXPECT_EQ(found.At(0, 0), kRed);
  EXPECT_EQ(found.At(1, 0), kWhite) << "transparent";
}

TEST_F(ImagesTest, KeptDataLeavesAsItCameAndPlacementsTurnTheImage) {
  const std::string jpeg = Convert("-size 20x20 xc:red xc:blue +append -units PixelsPerCentimeter -density 40 jpg");
  MemoryStream source("head" + jpeg);
  // Reading starts at the stream's position, so the four bytes of "head" must be skipped first.
  source.Seek(4);
  ASSERT_NE(pdf_.AddImageFromStream(source, 0), 0);
  // Checks both sizes at once: 40 wide and 20 high give 40 * 1000 + 20.
  EXPECT_EQ(pdf_.ImageWidth() * 1000 + pdf_.ImageHeight(), 40'020);
  // 40 per centimetre times 2.54 is 101.6 per inch, rounded to 102.
  EXPECT_EQ(pdf_.ImageHorizontalResolution(), 102) << "40 per centimetre";
  EXPECT_EQ(pdf_.ImageResolutionUnits(), 2) << "dots per inch";

  EXPECT_EQ(pdf_.SaveImageToString(), jpeg);
  const TempDir folder;
  EXPECT_EQ(pdf_.SaveImageToFile(PathToWide(folder / "kept.jpg")), 1);
  EXPECT_EQ(ReadFile(folder / "kept.jpg"), jpeg);
  MemoryStream out("ab");
  out.Seek(2);
  EXPECT_EQ(pdf_.SaveImageToStream(out), 1);
  EXPECT_EQ(out.ReadAll(), "ab" + jpeg);

  // Turned this way, the 80 by 40 image covers x from 60 to 100 and y from 100 to 180, with its
  // red start at the bottom. Turned clockwise it would lie to the right of x = 100, where the
  // sample at (110, 80) must still be green.
  EXPECT_EQ(pdf_.DrawRotatedImage(100, 100, 80, 40, 90), 1);  // about its bottom-left corner, anticlockwise
  EXPECT_EQ(pdf_.DrawImageMatrix(40, 0, 0, 20, 10, 10), 1);
  const Picture page = Page();
  struct Case {
    int x, y;
    Rgb color;
  };
  const Case cases[] = {{80, 80, kRed}, {80, 40, kBlue}, {110, 80, kGreen}, {20, 180, kRed}, {40, 180, kBlue}};
  // The wide tolerance allows for JPEG losses around the edge between red and blue.
  for (const Case& c : cases) EXPECT_TRUE(page.At(c.x, c.y).Near(c.color, 40)) << c.x << "," << c.y;

  pdf_.NewDocument();
  // With no image selected both calls fail, and the first must not leave an empty file behind.
  EXPECT_EQ(pdf_.SaveImageToFile(PathToWide(folder / "none.jpg")) + pdf_.SaveImageToStream(out), 0);
  EXPECT_FALSE(std::filesystem::exists(folder / "none.jpg"));
  EXPECT_EQ(pdf_.DrawImageMatrix(1, 0, 0, 1, 0, 0), 0);
  EXPECT_EQ(pdf_.CompressImages(2), 0);
}

}  // namespace
}  // namespace veldomark::test
