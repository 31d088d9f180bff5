/*
 * Builds Windows metafiles byte by byte in memory, converts them to one-page PDFs and judges the
 * result by what other programs see in it. A sketch or a hand-packed string of records goes
 * through the importer and is drawn over a 200 x 100 page, so the coordinates of the EMF tests are
 * also the coordinates probed on the rendered page. Colours are read from rendered pictures, text
 * from extraction tools, and the graphics state from the uncompressed page content. The last test
 * feeds in corrupted input, where for most files it is enough that the conversion returns.
 */
#include <gmock/gmock.h>

#include <random>
#include <sstream>

#include "engine/api/zalto_pdf.h"
#include "engine/content/metafile/hebrew_order.h"
#include "platform/gdi/bmp_file.h"
#include "platform/gdi/emf/emf_builder.h"
#include "platform/system/byte_order.h"
#include "platform/system/geometry.h"
#include "platform/system/stream.h"
#include "platform/system/unicode.h"
#include "tests/support/judges.h"

namespace veldomark {
namespace {

using namespace test;
using enum emf::RecordType;

// Metafile colours keep red in the lowest byte and blue in the third, the reverse of the usual
// RRGGBB notation.
constexpr TColor kRedRef = 0x0000FF;
constexpr TColor kBlueRef = 0xFF0000;

// The search resumes one character after each hit, so overlapping matches count too: "aa" occurs
// twice in "aaa".
int Occurrences(std::string_view text, std::string_view part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Packs 16-bit values, low byte first. Just the low two bytes of each value are kept, so 0xFF00
// and -200 can both be passed as plain ints.
std::string Words(std::initializer_list<int> values) {
  std::string bytes;
  for (const int value : values) AppendLittleEndian(bytes, value, 2);
  return bytes;
}

/// A picture of 200 x 100 pixels, which the tests place on a page of as many points.
class Sketch : public emf::Builder {
 public:
  Sketch() : Builder(200, 100, 96) {}

  // Each Use method takes the next handle and selects the new object at once, so the first object
  // of a sketch is 1, the second 2. A test that names a handle itself, as the region test does,
  // depends on this order of creation.
  void UseBrush(TColor color, int style = 0, int hatch = 0) {
    Use(kCreateBrushIndirect, {++last_, style, color, hatch});
  }
  void UsePen(TColor color, int width) { Use(kCreatePen, {++last_, 0, width, 0, color}); }
  // The face name is a fixed field of 32 UTF-16 units, so it is padded with zeros, and a longer
  // name would be cut. The height is negated because a negative height measures the characters
  // rather than their cell. The escapement is in tenths of a degree, counter-clockwise, so -900
  // makes text run straight down.
  void UseFont(std::u16string face, int height, int escapement = 0) {
    face.resize(32);
    Use(kExtCreateFontIndirect, {++last_, -height, 0, escapement, 0, 700, 0, 0}, WideToUtf16LE(face));
  }
  // The record holds a count of points, not of numbers: six values make three points. The four
  // leading zeros are the bounds.
  void Poly(emf::RecordType type, std::initializer_list<int> xy) {
    Add(type, {0, 0, 0, 0, std::ssize(xy) / 2}, Words(xy));
  }
  // The characters follow 17 fields of 4 bytes and the 8-byte record header, hence the offset 8 +
  // 17 * 4 = 76. Adding a field means changing that number. The last field, the offset of the
  // character advances, is 0 because none are given.
  void Text(int x, int y, std::u16string_view text) {
    Add(kExtTextOutW, {0, 0, 0, 0, 1, 0, 0, x, y, std::ssize(text), 76, 0, 0, 0, -1, -1, 0}, WideToUtf16LE(text));
  }
  /// A record of the BitBlt family: its destination and operation, then the source fields, then `after` (its source
  /// size, or its mask). `bitmap` may be null.
  void Blit(emf::RecordType type, IntRect to, uint32_t operation, const Bitmap* bitmap,
            std::initializer_list<int64_t> after = {}) {
    // A BMP file opens with a 14-byte file header which a metafile doesn't store; what remains is
    // the bitmap header, the palette and the pixels.
    const std::string dib = bitmap ? BitmapToBmp(*bitmap).substr(14) : "";
    const int64_t info = bitmap ? static_cast<int64_t>(DibInfoSize(dib)) : 0;
    // Offsets count from the start of the record: 8 bytes of type and size, then 11 fields up to
    // the source corner, 6 of the transform, 6 that describe the bitmap, and `after`. With a
    // source size of two fields the bitmap starts at 8 + 4 * 25 = 108.
    const int64_t offset = 8 + 4 * (23 + std::ssize(after));
    std::vector<int64_t> fields{0, 0, 0, 0, to.x0, to.y0, to.Width(), to.Height(), operation, 0, 0};
    // The source transform is the identity, stored as the bits of six floats.
    for (const double value : {1, 0, 0, 1, 0, 0}) fields.push_back(emf::FloatField(value));
    // Without a bitmap the two offsets and two sizes are all 0, which marks a blit that has no
    // source.
    fields.insert(fields.end(), {0, 0, bitmap ? offset : 0, info, bitmap ? offset + info : 0, std::ssize(dib) - info});
    fields.insert(fields.end(), after);
    AddFields(type, fields, dib);
  }
  // For records whose field list is put together at run time: the fields travel as part of the
  // tail, after an empty list. Each is cut to its low 32 bits, so negative values keep their two's
  // complement form.
  void AddFields(emf::RecordType type, const std::vector<int64_t>& fields, std::string_view tail) {
    std::string bytes;
    for (const int64_t field : fields) AppendLittleEndian(bytes, static_cast<uint32_t>(field), 4);
    Add(type, {}, bytes + std::string(tail));
  }
  // The bitmap follows 18 fields and the 8-byte header, so it starts at 8 + 18 * 4 = 80 and its
  // pixels at 80 + info.
  void Stretch(const Bitmap& bitmap, IntRect from, IntRect to) {
    const std::string dib = BitmapToBmp(bitmap).substr(14);
    const auto info = static_cast<int64_t>(DibInfoSize(dib));
    Add(kStretchDIBits,
        {0, 0, 0, 0, to.x0, to.y0, from.x0, from.y0, from.Width(), from.Height(), 80, info, 80 + info,
         std::ssize(dib) - info, 0, emf::kSourceCopy, to.Width(), to.Height()},
        dib);
  }

 private:
  // The caller's `++last_` has run before this body does, so `last_` already names the object
  // created here when it is selected.
  void Use(emf::RecordType type, std::initializer_list<int64_t> fields, std::string_view tail = {}) {
    Add(type, fields, tail);
    Add(kSelectObject, {last_});
  }

  // Counting begins above 0 because handle 0 of an EMF stands for the metafile itself.
  int last_ = 0;
};

/// Empty when the metafile is refused.
std::string OnPage(std::string metafile, int font_options = 0) {
  TZaltoPDF pdf;
  MemoryStream stream(std::move(metafile));
  if (pdf.ImportEMFFromStream(stream, font_options, 0) == 0) return {};
  // The page and the drawn image have the same size, so one pixel of a sketch becomes one point
  // and nothing is rescaled on the way to the probes.
  pdf.SetPageDimensions(200, 100);
  pdf.DrawImage(0, 100, 200, 100);
  return pdf.SaveToString();
}

using Probes = std::initializer_list<std::tuple<int, int, Rgb>>;

/// Every content stream restores each state that it saves, and no other.
void ExpectBalancedStates(const std::string& file) {
  // qpdf's QDF form uncompresses the streams, so that the operators can be compared as whole
  // lines.
  std::istringstream lines(OutputOnPdf(file, {"qpdf", "--qdf", "--object-streams=disable", "{}", "-"}));
  int depth = 0;
  for (std::string line; std::getline(lines, line);) {
    depth += line == "q" ? 1 : line == "Q" ? -1 : 0;
    ASSERT_GE(depth, 0);
    if (line == "endstream") {
      // The exchange hands over the final depth and resets it to 0, so each stream is counted on
      // its own.
      ASSERT_EQ(std::exchange(depth, 0), 0);
    }
  }
}

// The soundness check comes first and ends this function when it fails, since probing a broken
// file would tell nothing. The tolerance of 24 per channel leaves room for antialiasing and
// rounded blends.
void ExpectPixels(const std::string& file, Probes probes) {
  ASSERT_TRUE(IsSoundPdf(file));
  ExpectBalancedStates(file);
  const Picture page = PopplerPicture(file);
  for (const auto& [x, y, color] : probes)
    EXPECT_TRUE(page.At(x, y).Near(color, 24)) << x << ", " << y << ": " << page.At(x, y);
}

// Shared by the drawing test and the damage test, so a change here shifts the expectations of
// both.
Sketch Shapes() {
  Sketch sketch;
  sketch.UseBrush(kRedRef);
  sketch.UsePen(kBlueRef, 4);
  // Handle 50 lies outside the numbers that `last_` hands out. If creating a brush selected it,
  // the shapes below would turn green.
  sketch.Add(kCreateBrushIndirect, {50, 0, 0x00FF00, 0});  // Never selected.
  sketch.Poly(kPolyline16, {10, 10, 50, 10, 50, 50});
  sketch.Add(kSaveDC, {});
  sketch.Add(kBeginPath, {});
  // One polygon of four points in all, followed by its own count of 4 and then its corners: a
  // strip from x = 60 to 80 that becomes the clip.
  sketch.Add(kPolyPolygon16, {0, 0, 0, 0, 1, 4, 4}, Words({60, 0, 80, 0, 80, 100, 60, 100}));
  sketch.Add(kEndPath, {});
  sketch.Add(kSelectClipPath, {5});
  sketch.Add(kSelectObject, {emf::StockIndex(emf::StockObject::kNullPen)});
  // Reaches from x = 55 to 100, but the strip lets through only 60 to 80, so (70, 30) is red and
  // (90, 30) stays white.
  sketch.Poly(kPolygon16, {55, 20, 100, 20, 100, 40, 55, 40});
  // Brings back both the blue pen and the unclipped page. Without it the pie would lose its
  // outline and lie wholly outside the strip.
  sketch.Add(kRestoreDC, {-1});
  // The box has its centre at (150, 50) and a radius of 40. The arc runs counter-clockwise from
  // the right to the top, so only the upper right quarter is filled.
  sketch.Add(kPie, {110, 10, 190, 90, 190, 50, 150, 10});
  sketch.Add(kSetMapMode, {8});
  // A window twice as large halves every logical unit: the ellipse from (20, 140) to (100, 190)
  // lands on (10, 70) to (50, 95), and the clip below ends at x = 30. That is why (22, 82) is red
  // and (38, 82) white.
  sketch.Add(kScaleWindowExt, {2, 1, 2, 1});
  sketch.Add(kSaveDC, {});
  // The saved state is never restored by a record, so the converter has to close it itself; the
  // balance check in ExpectPixels would notice otherwise.
  sketch.Add(kIntersectClipRect, {0, 140, 60, 200});  // Left open.
  sketch.Add(kEllipse, {20, 140, 100, 190});
  return sketch;
}

TEST(Metafiles, ShapesFollowPenBrushClipAndSavedState) {
  // (40, 20) lies inside the triangle that the polyline spans and (30, 30) on the line that would
  // close it, so a filled or closed polyline fails here.
  ExpectPixels(OnPage(Shapes().Finish()), {{30, 10, kBlue},
                                           {40, 20, kWhite},
                                           {30, 30, kWhite},  // Open and unfilled.
                                           {70, 30, kRed},
                                           {90, 30, kWhite},
                                           {70, 60, kWhite},  // Clipped.
                                           {165, 35, kRed},
                                           {170, 50, kBlue},
                                           {135, 65, kWhite},  // The pen is back.
                                           {22, 82, kRed},
                                           {38, 82, kWhite}});
}

TEST(Metafiles, ArcsRunTheWayTheyAreGivenAndAreNeverFilled) {
  Sketch sketch;
  sketch.UseBrush(kRedRef);
  sketch.UsePen(kBlueRef, 3);
  sketch.Add(kMoveTo, {50, 50});
  // ArcTo first draws a line from the current point to the start of the arc, which is what (70,
  // 50) probes. (78, 22) is on the arc, 28 right of and above the centre; (78, 78) would be hit if
  // it ran the other way round.
  sketch.Add(kArcTo, {10, 10, 90, 90, 90, 50, 50, 10});  // From the right to the top, counter-clockwise.
  sketch.Add(kMoveTo, {150, 50});
  // The same figure around (150, 50), given by radius, start angle and sweep instead of a box.
  sketch.Add(kAngleArc, {150, 50, 40, emf::FloatField(0), emf::FloatField(90)});
  // (60, 40) and (160, 40) are inside the wedges and must stay white although a red brush is
  // selected.
  ExpectPixels(OnPage(sketch.Finish()), {{70, 50, kBlue},
                                         {78, 22, kBlue},
                                         {78, 78, kWhite},
                                         {60, 40, kWhite},
                                         {170, 50, kBlue},
                                         {178, 22, kBlue},
                                         {178, 78, kWhite},
                                         {160, 40, kWhite}});
}

TEST(Metafiles, BitmapsAreCroppedAndKeepTheirColours) {
  Bitmap bitmap(8, 2, PixelFormat::k1Bit);
  // Index 0 is red and index 1 blue, so 0x0F makes the left four pixels of the top row red and the
  // right four blue. The other row is expected to be all red.
  bitmap.SetPalette({kRedRef, kBlueRef});
  *bitmap.ScanLine(0) = 0x0F;
  Sketch sketch;
  sketch.Stretch(bitmap, {0, 0, 8, 2}, {0, 0, 80, 40});
  // Row 1 from the bottom is the top one of the two, and its columns 4 to 7 are all blue; counting
  // from the top would give red.
  sketch.Stretch(bitmap, {4, 1, 8, 2}, {100, 0, 180, 40});  // Rows count from the bottom.
  sketch.UseBrush(kBlueRef, 2, 4);
  sketch.Add(kRectangle, {0, 50, 50, 100});
  // A vertex takes eight words: x and y as low and high halves, then four 16-bit colour channels,
  // where 0xFF00 is full strength. The last four words are the two vertex indices of one
  // rectangle, 0 and 1.
  std::string vertices = Words({100, 0, 50, 0, 0xFF00, 0, 0, 0, 200, 0, 100, 0, 0, 0, 0xFF00, 0, 0, 0, 1, 0});
  sketch.Add(kGradientFill, {0, 0, 0, 0, 2, 1, 0}, vertices);
  const std::string file = OnPage(sketch.Finish());
  ExpectPixels(file, {{10, 5, kRed},
                      {70, 5, kBlue},
                      {70, 35, kRed},
                      {105, 5, kBlue},
                      {175, 35, kBlue},
                      {102, 75, kRed},
                      {150, 75, {128, 0, 128}},
                      {197, 75, kBlue}});
  // The hatched rectangle is checked with a second renderer, and only for being painted at all, as
  // the exact colour depends on where the lines fall.
  EXPECT_NE(MutoolPicture(file).At(25, 75), kWhite);
}

TEST(Metafiles, GradientTrianglesBlendTheirCornersAndStayInside) {
  Sketch sketch;
  // Red at the top left, green at the top right, blue at the bottom left.
  const std::string vertices = Words({0, 0, 0,   0, 0xFF00, 0, 0,      0, 200, 0, 0, 0, 0, 0xFF00, 0, 0,  //
                                      0, 0, 100, 0, 0,      0, 0xFF00, 0});
  sketch.Add(kGradientFill, {0, 0, 0, 0, 3, 1, 2}, vertices + Words({0, 0, 1, 0, 2, 0}));
  sketch.Add(kGradientFill, {0, 0, 0, 0, 3, 1, 2}, vertices + Words({0, 0, 1, 0, 7, 0}));  // A corner past the end.
  // Points halfway along an edge mix its two corners evenly, as (100, 2) does with red and green.
  // The slanted edge runs from (200, 0) to (0, 100), so (110, 60) is just outside: 110/200 +
  // 60/100 = 1.15, more than 1.
  ExpectPixels(OnPage(sketch.Finish()), {{2, 2, kRed},
                                         {194, 2, kGreen},
                                         {2, 96, kBlue},
                                         {100, 2, {128, 128, 0}},
                                         {2, 50, {128, 0, 128}},
                                         {150, 80, kWhite},
                                         {110, 60, kWhite}});
}

TEST(Metafiles, BlitsPaintBitmapsAndBrushesAsTheirOperationsSay) {
  Bitmap halves(2, 1, PixelFormat::k24Bit);
  const uint8_t white_and_blue[] = {255, 255, 255, 255, 0, 0};  // Blue, green, red.
  std::copy(std::begin(white_and_blue), std::end(white_and_blue), halves.ScanLine(0));
  Sketch sketch;
  sketch.UseBrush(kRedRef);
  sketch.Blit(kBitBlt, {0, 0, 40, 20}, 0x00F00021, nullptr);            // The brush alone.
  sketch.Blit(kBitBlt, {0, 20, 40, 40}, emf::kPatternInvert, nullptr);  // Nothing.
  // Laid down as the ground for the next blit: its white half leaves this red visible at (10, 75),
  // and its blue half covers it at (30, 75).
  sketch.Blit(kBitBlt, {0, 50, 40, 100}, 0x00F00021, nullptr);
  sketch.Blit(kStretchBlt, {0, 50, 40, 100}, 0x008800C6, &halves, {2, 1});  // White lets the red through.
  sketch.Blit(kStretchBlt, {50, 0, 90, 40}, emf::kSourceCopy, &halves, {2, 1});
  // The constant alpha sits in the third byte of the operation field. 128 of 255 is 0.502, so blue
  // over the white page gives about (128, 128, 255).
  sketch.Blit(kAlphaBlend, {100, 0, 140, 40}, 128 << 16, &halves, {2, 1});
  sketch.Blit(kAlphaBlend, {100, 50, 140, 90}, 128 << 16, &halves, {2, 1});
  const std::string file = OnPage(sketch.Finish());
  ExpectPixels(file, {{20, 10, kRed},
                      {20, 30, kWhite},
                      {10, 75, kRed},
                      {30, 75, kBlue},
                      {60, 20, kWhite},
                      {80, 20, kBlue},
                      {130, 20, {128, 128, 255}},
                      {110, 20, kWhite}});
  // Both blends of one alpha share one graphics state.
  const std::string objects = OutputOnPdf(file, {"qpdf", "--qdf", "--object-streams=disable", "{}", "-"});
  EXPECT_EQ(Occurrences(objects, "/Type /ExtGState"), 1);
  EXPECT_EQ(Occurrences(objects, "/ca 0.502"), 1);
}

TEST(Metafiles, MaskedAndParallelogramBlitsPlaceTheirSource) {
  // Red on the left and blue on the right, 40 x 20; the mask shows the left half only.
  Bitmap halves(40, 20, PixelFormat::k24Bit);
  Bitmap mask(40, 20, PixelFormat::k1Bit);
  mask.SetPalette({0x000000, 0xFFFFFF});
  for (int row = 0; row < 20; ++row) {
    uint8_t* pixel = halves.ScanLine(row);
    for (int column = 0; column < 40; ++column, pixel += 3) pixel[column < 20 ? 2 : 0] = 255;  // Blue, green, red.
    // Two full bytes and the high four bits of the third are 16 + 4 = 20 pixels, the left half of
    // the row; the highest bit is the leftmost pixel.
    std::fill_n(mask.ScanLine(row), 2, 0xFF);
    mask.ScanLine(row)[2] = 0xF0;
  }
  std::vector<int64_t> identity;
  for (const double value : {1, 0, 0, 1, 0, 0}) identity.push_back(emf::FloatField(value));
  // The source fields that follow the transform, then the mask's, for DIBs after `field_count` fields.
  const auto source_and_mask = [](std::vector<int64_t>& fields, int64_t field_count, std::string_view dib,
                                  std::string_view mask_dib) {
    // `field_count` must be the number of fields the finished record has, these included: 11 + 6 +
    // 13 = 30 for MaskBlt and 14 + 6 + 13 = 33 for PlgBlt. The mask's bitmap is expected directly
    // behind the source's, so the caller has to append the two in that order.
    const int64_t at = 8 + 4 * field_count, info = static_cast<int64_t>(DibInfoSize(dib)), size = std::ssize(dib);
    fields.insert(fields.end(), {0, 0, at, info, at + info, size - info, 0, 0, 0});
    if (mask_dib.empty()) {
      // Without a mask its offsets and sizes are 0.
      fields.insert(fields.end(), {0, 0, 0, 0});
    } else {
      const auto mask_info = static_cast<int64_t>(DibInfoSize(mask_dib));
      fields.insert(fields.end(), {at + size, mask_info, at + size + mask_info, std::ssize(mask_dib) - mask_info});
    }
  };

  Sketch sketch;
  const std::string dib = BitmapToBmp(halves).substr(14), mask_dib = BitmapToBmp(mask).substr(14);
  // MaskBlt copies as many pixels as its destination has, through the mask.
  std::vector<int64_t> masked{0, 0, 0, 0, 0, 0, 40, 20, emf::kSourceCopy, 0, 0};
  masked.insert(masked.end(), identity.begin(), identity.end());
  source_and_mask(masked, 30, dib, mask_dib);
  sketch.AddFields(kMaskBlt, masked, dib + mask_dib);
  // PlgBlt stretches its source onto three corners: here a mirrored box, whose top left is at the right.
  std::vector<int64_t> mirrored{0, 0, 0, 0, 200, 50, 100, 50, 200, 100, 0, 0, 40, 20};
  // The corners given are top left (200, 50), top right (100, 50) and bottom left (200, 100), so
  // the red left half of the source ends up on the right, at (190, 75).
  mirrored.insert(mirrored.end(), identity.begin(), identity.end());
  source_and_mask(mirrored, 33, dib, "");
  sketch.AddFields(kPlgBlt, mirrored, dib);
  ExpectPixels(OnPage(sketch.Finish()),
               {{10, 10, kRed}, {30, 10, kWhite}, {60, 10, kWhite}, {190, 75, kRed}, {110, 75, kBlue}});
}

// Packs region data: a 32-byte header with the number of boxes and their total size, 16 bytes
// each, then the corners of each box. The bounds in the header stay zero, so a reader can't rely
// on them.
std::string Region(std::initializer_list<IntRect> boxes) {
  std::string bytes;
  for (const int64_t field : {32, 1, static_cast<int>(boxes.size()), 16 * static_cast<int>(boxes.size()), 0, 0, 0, 0})
    AppendLittleEndian(bytes, static_cast<uint32_t>(field), 4);
  for (const IntRect& box : boxes) {
    for (const int value : {box.x0, box.y0, box.x1, box.y1}) AppendLittleEndian(bytes, static_cast<uint32_t>(value), 4);
  }
  return bytes;
}

TEST(Metafiles, RoundedBoxesMixedFiguresAndRegionsAreDrawn) {
  Sketch sketch;
  sketch.UseBrush(kRedRef);
  sketch.Add(kSelectObject, {emf::StockIndex(emf::StockObject::kNullPen)});
  // The corners are quarters of a 40 x 40 ellipse, a radius of 20, which leaves (1, 1) outside.
  sketch.Add(kRoundRect, {0, 0, 60, 40, 40, 40});
  // A move, two lines, a closing line, then a curve: a triangle and an open bow.
  sketch.Add(kPolyDraw16, {0, 0, 0, 0, 7},
             Words({70, 0, 110, 0, 70, 40, 150, 0, 190, 0, 190, 40, 150, 40}) + std::string("\6\2\3\6\4\4\4", 7));
  // The boxes leave a gap from x = 30 to 40, so filling their common bounds would colour (35, 80).
  const std::string region = Region({{0, 60, 30, 100}, {40, 60, 60, 80}});
  sketch.UseBrush(kBlueRef);
  sketch.Add(kFillRgn, {0, 0, 0, 0, std::ssize(region), 1}, region);  // The red brush again, which stays selected.
  const std::string clip = Region({{100, 60, 140, 100}});
  sketch.Add(kExtSelectClipRgn, {std::ssize(clip), 5}, clip);
  sketch.Add(kRectangle, {80, 50, 200, 100});
  // A region of size 0 lifts the clip. Without that the last rectangle, outside the clip box,
  // wouldn't show at (190, 95).
  sketch.Add(kExtSelectClipRgn, {0, 5});
  sketch.Add(kRectangle, {180, 90, 200, 100});
  ExpectPixels(OnPage(sketch.Finish()), {{30, 20, kRed},
                                         {1, 1, kWhite},  // A round corner.
                                         {80, 10, kRed},
                                         {105, 35, kWhite},
                                         {170, 15, kRed},
                                         {10, 80, kRed},
                                         {50, 70, kRed},
                                         {35, 80, kWhite},
                                         {120, 80, kRed},
                                         {90, 80, kWhite},
                                         {190, 95, kRed}});
}

TEST(Metafiles, TextKeepsItsCharactersPlaceAndDirection) {
  Sketch sketch;
  // Drawn before any font is selected, so the converter has to supply one.
  sketch.Text(60, 5, u"Fallback");
  sketch.UseFont(u"Times New Roman", 16);
  sketch.Text(60, 30, u"Été Привет");
  sketch.UseFont(u"No Such Face", 20, -900);
  sketch.Text(40, 10, u"Down");
  // Both settings must meet the same expectations. The sketch is finished once per round, so
  // Finish has to be repeatable.
  for (const int font_options : {0, 1}) {
    const std::string file = OnPage(sketch.Finish(), font_options);
    ASSERT_TRUE(IsSoundPdf(file));
    for (const char* word : {"Fallback", "Été Привет", "Down"}) EXPECT_THAT(PdfText(file), testing::HasSubstr(word));
    // The extraction box covers x from 15 to 45 and y from 5 to 75, around the word that runs down
    // from (40, 10); the other texts begin at x = 60.
    EXPECT_THAT(OutputOnPdf(file, {"pdftotext", "-x", "15", "-y", "5", "-W", "30", "-H", "70", "{}", "-"}),
                testing::StartsWith("Down"));
    const Picture page = PopplerPicture(file);
    // The word starts at x = 60, so ink between 85 and 97 shows that it isn't squeezed together.
    int ink_at_end = 0;  // The fallback font's text runs at its full width.
    for (int y = 7; y < 16; ++y) {
      for (int x = 85; x < 97; ++x) ink_at_end += page.At(x, y) != kWhite;
    }
    EXPECT_GT(ink_at_end, 10);
  }

  std::u16string text = u"ab אבג 12.5";
  std::vector<double> advances{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  // Works in place and moves each advance with its character. The stretch from the first Hebrew
  // letter to the end is turned round while the number in it still reads left to right: positions
  // 7 to 10, "12.5", come first, then the space 6 and the letters 5, 4, 3.
  metafile::ReorderHebrewText(text, advances);
  EXPECT_EQ(text, u"ab 12.5 גבא");
  EXPECT_THAT(advances, testing::ElementsAre(0, 1, 2, 7, 8, 9, 10, 6, 5, 4, 3));
}

// The picture box runs from (100, 100) to (2100, 1100). Spread over the 200 x 100 page, ten units
// make one point, so a record's x of 1100 is found at (1100 - 100) / 10 = 100.
std::string OldMetafile() {
  std::string file =
      Words({0xCDD7, 0x9AC6, 0, 100, 100, 2100, 1100, 960, 0, 0, 0}) + Words({1, 9, 0x300, 0, 0, 2, 0, 0, 0});
  const auto add = [&](int function, const std::string& parameters) {
    // A record states its length in 16-bit words: two for the length, one for the function, then
    // the parameters. Parameters must therefore have an even number of bytes, which is why the
    // strings below carry a closing zero.
    file += Words({static_cast<int>(parameters.size() / 2 + 3), 0, function}) + parameters;
  };
  // Objects have no handle in their record; they are numbered from 0 in the order of creation, and
  // the selecting records name that number.
  add(0x2FC, Words({0, 0x00FF, 0, 0}));  // A red brush, as object 0.
  add(0x2FC, Words({0, 0, 0x00FF, 0}));  // A blue one.
  add(0x12D, Words({0}));
  // The parameters run backwards, as bottom, right, top, left: the box covers (0, 0) to (100, 50)
  // on the page.
  add(0x41B, Words({600, 1100, 100, 100}));
  add(0x12D, Words({1}));
  add(0x324, Words({3, 1100, 1100, 2100, 1100, 2100, 100}));
  add(0x2FB, Words({-200, 0, 0, 0, 400, 0, 0, 0, 0}) + std::string("Arial\0", 6));
  add(0x12D, Words({2}));
  // Text position is given as y, then x: (200, 700) is the point (10, 60).
  add(0x521, Words({3}) + std::string("\xC9t\xE9\0", 4) + Words({700, 200}));
  return file;
}

TEST(Metafiles, TheOlderKindIsRedrawn) {
  const std::string file = OnPage(OldMetafile());
  ExpectPixels(file, {{95, 45, kRed}, {110, 45, kWhite}, {190, 90, kBlue}});
  EXPECT_EQ(PdfText(file), "Été");
}

TEST(Metafiles, TheOlderKindFillsWithPatternsAndSpacesText) {
  std::string file =
      Words({0xCDD7, 0x9AC6, 0, 100, 100, 2100, 1100, 960, 0, 0, 0}) + Words({1, 9, 0x300, 0, 0, 3, 0, 0, 0});
  const auto add = [&](int function, const std::string& parameters) {
    file += Words({static_cast<int>(parameters.size() / 2 + 3), 0, function}) + parameters;
  };
  add(0x2FC, Words({0, 0x00FF, 0, 0}));  // A red brush, as object 0.
  add(0x12D, Words({0}));
  // After the operation come height, width, y and x: a square of 30 points at the page's corner.
  add(0x61D, Words({0x0021, 0x00F0, 300, 300, 100, 100}));  // Painted with the brush alone.
  Bitmap blue(8, 8, PixelFormat::k24Bit);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) blue.ScanLine(y)[3 * x] = 255;
  }
  // The bitmap brush becomes object 1, and the font after it object 2.
  add(0x142, Words({5, 0}) + BitmapToBmp(blue).substr(14));
  add(0x12D, Words({1}));
  add(0x41B, Words({1100, 2100, 600, 1600}));
  add(0x2FB, Words({-200, 0, 0, 0, 400, 0, 0, 0, 0}) + std::string("Arial\0", 6));
  add(0x12D, Words({2}));
  // Position, count and options are followed by a rectangle, the padded string and one advance per
  // character. The string literal is split because the escape would otherwise swallow the hex
  // digits "ca" after it.
  add(0xA32, Words({700, 600, 5, 2, 600, 700, 1100, 900}) +
                 std::string("\xC9"
                             "cart\0",
                             6) +
                 Words({200, 200, 200, 200, 200}));
  const std::string pdf = OnPage(file);
  ExpectPixels(pdf, {{15, 15, kRed}, {35, 15, kWhite}, {175, 75, kBlue}, {145, 75, kWhite}});
  EXPECT_THAT(PdfText(pdf), testing::EndsWith("c a r t"));  // Each letter 20 points from the last.
  // The text starts at x = 50 and advances 20 points a letter, so the third one, "a", stands at
  // 90, inside the box from 75 to 105.
  EXPECT_THAT(OutputOnPdf(pdf, {"pdftotext", "-x", "75", "-y", "55", "-W", "30", "-H", "30", "{}", "-"}),
              testing::HasSubstr("a"));
}

TEST(Metafiles, DamagedFilesConvertOrAreRefused) {
  EXPECT_EQ(OnPage(emf::Builder(0, 100, 96).Finish()), "");
  const std::string whole = Shapes().Finish();
  // Records ahead of the cut must still be drawn: the polyline is among the first.
  ExpectPixels(OnPage(whole.substr(0, whole.size() / 2)), {{30, 10, kBlue}});

  // Every field in turn made wild, and the file cut short after it.
  Sketch sketch = Shapes();
  Bitmap bitmap(8, 2, PixelFormat::k1Bit);
  sketch.Stretch(bitmap, {4, 1, 8, 2}, {100, 0, 180, 40});
  sketch.UseFont(u"Arial", 16, 450);
  sketch.Text(60, 30, u"Wild");
  const std::string all = sketch.Finish();
  for (size_t at = 0; at + 4 <= all.size(); at += 4) {
    // As signed numbers these are -1, a value close to the largest and the smallest one, which
    // provoke overflow in sizes, counts and offsets.
    for (const uint32_t wild : {0xFFFFFFFFu, 0x7FFFFFF0u, 0x80000000u}) {
      std::string damaged = all;
      for (int i = 0; i < 4; ++i) damaged[at + i] = static_cast<char>(wild >> (8 * i));
      // The result is ignored, because refusing and converting are both acceptable; the call just
      // has to return.
      OnPage(damaged);
    }
    OnPage(all.substr(0, at));
  }

  // The fixed seed makes every run damage the same bytes, so a failing round can be repeated.
  std::mt19937 random(1);
  for (int round = 0; round < 300; ++round) {
    std::string damaged = round % 2 ? whole : OldMetafile();
    for (int i = 0; i < 6; ++i) damaged[random() % damaged.size()] = static_cast<char>(i % 2 ? 0xFF : random());
    const std::string file = OnPage(damaged);
    // Picks 10 of the 300 rounds. They are all odd, so soundness is judged on damaged EMF files
    // and not on the older kind; an empty result is a refusal and passes.
    if (round % 30 == 1 && !file.empty()) {
      EXPECT_TRUE(IsSoundPdf(file)) << round;
    }
  }
}

}  // namespace
}  // namespace veldomark
