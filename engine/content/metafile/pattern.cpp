/*
 * Builds PDF tiling patterns for hatch and bitmap brushes. NameInColor is the way in: it writes a
 * pattern for a colour at the first request, lists it in the resources and afterwards returns the
 * remembered name. The cell's content comes from HatchCell or BitmapCell, and NewTilingPattern
 * wraps it in a pattern stream. HatchBitmap draws on the same table of hatches for callers that
 * need pixels.
 */
#include "engine/content/metafile/pattern.h"

#include "engine/content/metafile/paint_color_of.h"
#include "engine/core/filters/flate.h"
#include "engine/core/structure.h"
#include "platform/system/random.h"

namespace veldomark {
namespace {

constexpr int kHatchSize = 8;

// HatchCell uses `path`, in PDF path operators, and HatchBitmap uses `rows`, one byte for each
// row, so a new style needs both.
struct Hatch {
  std::string_view path;
  uint8_t rows[kHatchSize];
};

const Hatch& HatchOf(int style) {
  static constexpr Hatch kHatches[] = {
      {"0 8 m\r\n8 8 l", {0xFF}},
      {"0 0 m\r\n0 8 l", {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}},
      {"0 8 m\r\n8 0 l", {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}},
      {"0 0 m\r\n8 8 l", {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}},
      {"0 8 m\r\n8 8 l\r\n0 0 m\r\n0 8 l", {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}},
      {"0 0 m\r\n8 8 l\r\n0 8 m\r\n8 0 l", {0x82, 0x44, 0x28, 0x10, 0x28, 0x44, 0x82, 0x01}},
      {"0 0 8 8 re", {}},  // Any other style.
  };
  // The cast turns a negative style into a huge number, so it ends at the last entry just as
  // styles above the table do.
  return kHatches[std::min(static_cast<size_t>(style), std::size(kHatches) - 1)];
}

std::string HatchCell(int style, TColor color, int precision) {
  return "q \r\n1 0 0 1 0 0 cm\r\n" + PaintColorOf(color).StrokeLine(precision) + "\r\n" +
         std::string(HatchOf(style).path) + "\r\nS\r\nQ\r\n";
}

std::string BitmapCell(const Bitmap& bitmap, TColor ink) {
  std::string pixels;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      // Black stands for the ink. Pixels of other colours keep their own.
      const TColor color = bitmap.Pixel(x, y) == kBlackColor ? ink : bitmap.Pixel(x, y);
      for (const uint8_t channel : {RedOf(color), GreenOf(color), BlueOf(color)}) pixels += static_cast<char>(channel);
    }
  }
  const std::string width = std::to_string(bitmap.Width()), height = std::to_string(bitmap.Height());
  // An inline image fills the unit square, so the matrix enlarges it to one unit a pixel. Three
  // bytes a pixel and no padding between rows agree with /BPC 8 and /RGB: 4 x 2 pixels make 24
  // bytes before compression.
  return "q \r\n" + width + " 0 0 " + height + " 0 0 cm\r\nBI\r\n/BPC 8\r\n/H " + height + "\r\n/W " + width +
         "\r\n/CS /RGB\r\n/F /Fl\r\nID\r" + FlateCompressString(pixels) + "\r\nEI\r\nQ\r\n";
}

TPDFStream* NewTilingPattern(TPDFStructure& store, std::string cell, double width, double height) {
  TPDFStream* stream = store.NewStream(std::move(cell), false);
  TPDFDictionary& dictionary = *stream->Dictionary();
  dictionary.AddName("Type", "Pattern");
  // The value 1 means, in turn, a tiling pattern, one that brings its own colours, and constant
  // spacing of the cells.
  for (const std::string_view key : {"PatternType", "PaintType", "TilingType"}) dictionary.AddNumber(key, 1);
  dictionary.AddRect("BBox", {0, 0, width, height});
  dictionary.AddNumber("XStep", width);
  dictionary.AddNumber("YStep", height);
  // Scales the cell to the form's space, in which the picture's shorter side is 1: a cell of 8
  // units becomes 0.00576 wide.
  dictionary.Add("Matrix", store.Decode("[0.00072 0 0 0.00072 0 0]"));
  dictionary.Add("Resources", store.Decode("<< /ProcSet [ /PDF /Text /ImageB /ImageC /ImageI ] >>"));
  // PDF requires streams to be indirect objects.
  return store.MakeIndirect(stream);
}

}  // namespace

const std::string& TPDFPattern::NameInColor(TColor ink, TPDFDictionary& resources) {
  // A hatch has a colour of its own, so all inks share one entry.
  if (bitmap_.Empty()) ink = hatch_color_;
  // Looking up a new colour already inserts an empty name, which is why the suffix below is the
  // size less 1: the first pattern ends in _0. Entries of a std::map stay in place, so the
  // returned reference outlives later insertions.
  std::string& name = names_[ink];
  // A known name is not added to `resources` again, so one pattern object belongs with one
  // resource dictionary.
  if (!name.empty()) return name;
  if (base_name_.empty()) base_name_ = "ZovP" + NewUniqueName();
  name = base_name_ + "_" + std::to_string(names_.size() - 1);

  TPDFStructure& store = resources.Owner();
  TPDFStream* pattern =
      bitmap_.Empty()
          ? NewTilingPattern(store, HatchCell(hatch_style_, ink, store.PDFPrecNum()), kHatchSize, kHatchSize)
          : NewTilingPattern(store, BitmapCell(bitmap_, ink), bitmap_.Width(), bitmap_.Height());
  resources.EnsureDictionary("Pattern")->Add(name, pattern);
  return name;
}

Bitmap HatchBitmap(int hatch_style, TColor color) {
  Bitmap bitmap(kHatchSize, kHatchSize, PixelFormat::k1Bit);
  // A clear bit takes the first palette entry, white, and a set bit the second.
  bitmap.SetPalette({kWhiteColor, color});
  for (int y = 0; y < kHatchSize; ++y) *bitmap.ScanLine(y) = HatchOf(hatch_style).rows[y];
  return bitmap;
}

}  // namespace veldomark
