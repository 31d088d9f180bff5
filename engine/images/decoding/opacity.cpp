/*
 * Makes opacity bitmaps from pictures or alpha bytes, and combines them with colours. The
 * conversions settle on a grey palette in which a higher value is more opaque, and the functions
 * that use opacity rely on that instead of looking at the palette again. Where colours and opacity
 * differ in size, both are sampled at the nearest pixel, through one shared mapping, so that they
 * stay aligned.
 */
#include "engine/images/decoding/opacity.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

#include "platform/system/vector_versions.h"

namespace veldomark {
namespace {

constexpr int kOpaque = 255;

std::span<uint8_t> AllBytes(Bitmap& bitmap) { return {bitmap.ScanLine(0), bitmap.ByteSize()}; }

/// Which of `from` source pixels lies under the middle of pixel `index` of `to`.
int Nearest(int index, int from, int to) {
  // Doubling both sides expresses the middle of a pixel, index + 0.5, in whole numbers. Stretching
  // 2 pixels to 4 gives 0, 0, 1, 1, and shrinking 4 to 2 gives 1 and 3. The result stays below
  // `from` for an index below `to`, and 64 bits keep the product from overflowing.
  return static_cast<int>((2 * int64_t{index} + 1) * from / (2 * int64_t{to}));
}

std::vector<int> NearestColumns(int from, int to) {
  std::vector<int> columns(to);
  for (int x = 0; x < to; ++x) columns[x] = Nearest(x, from, to);
  return columns;
}

/// The rows of an opacity bitmap, as bytes, stretched to another size.
class StretchedOpacity {
 public:
  StretchedOpacity(const Bitmap& opacity, int width, int height)
      : opacity_(opacity), height_(height), own_row_(opacity.Width()) {
    // Columns stay empty when the widths agree, which tells Row to hand out its own row without
    // mapping it.
    if (width != opacity.Width()) columns_ = NearestColumns(opacity.Width(), width);
    row_.resize(columns_.size());
  }

  // The pointer leads into a buffer that the next call overwrites.
  const uint8_t* Row(int y) {
    ReadLevels(opacity_, Nearest(y, opacity_.Height(), height_), own_row_.data());
    for (size_t x = 0; x < columns_.size(); ++x) row_[x] = own_row_[columns_[x]];
    return columns_.empty() ? own_row_.data() : row_.data();
  }

 private:
  const Bitmap& opacity_;
  int height_;
  std::vector<int> columns_;
  std::vector<uint8_t> own_row_;
  std::vector<uint8_t> row_;
};

/// Sets the bits whose colour is bright or, with `dark`, those whose colour is not.
Bitmap Threshold(Bitmap picture, bool dark) {
  if (picture.Format() != PixelFormat::k1Bit) picture = picture.Converted(PixelFormat::k1Bit);
  if (picture.Empty()) return picture;
  // Says what a clear or a set bit turns into. With `dark` and a palette of black and white, clear
  // bits become set and set bits clear, so a byte of 0xF0 ends as 0x0F.
  const auto bits_for = [&](int index) { return (LuminanceOf(picture.Palette()[index]) < 128) == dark ? 0xFF : 0x00; };
  const int for_clear = bits_for(0);
  const int for_set = bits_for(1);
  for (uint8_t& byte : AllBytes(picture)) byte = static_cast<uint8_t>((byte & for_set) | (~byte & for_clear));
  picture.SetPalette({kBlackColor, kWhiteColor});
  return picture;
}

/// The levels of row `y`, from the opacity itself where it has eight bits.
const uint8_t* LevelsOfRow(const Bitmap& opacity, int y, uint8_t* levels) {
  // Here `levels` is left untouched, so callers must use the returned pointer and not their
  // buffer.
  if (opacity.Format() == PixelFormat::k8Bit) return opacity.ScanLine(y);
  ReadLevels(opacity, y, levels);
  return levels;
}

}  // namespace

void ReadLevels(const Bitmap& opacity, int y, uint8_t* levels) {
  const uint8_t* row = opacity.ScanLine(y);
  const int width = opacity.Width();
  if (opacity.Format() == PixelFormat::k8Bit) {
    std::memcpy(levels, row, width);
  } else {
    for (int x = 0; x < width; ++x) levels[x] = row[x >> 3] & (0x80 >> (x & 7)) ? kOpaque : 0;
  }
}

VECTORISED void InterleaveLevels(const uint8_t* in, const uint8_t* levels, int width, uint8_t* out) {
  using Bytes = uint8_t __attribute__((vector_size(16)));
  int x = 0;
  // Four pixels at a time, read as sixteen bytes of which twelve are theirs: while those lie inside the row.
  for (; x + 6 <= width; x += 4) {
    Bytes colors;
    Bytes four_levels{};
    std::memcpy(&colors, in + 3 * x, sizeof colors);
    std::memcpy(&four_levels, levels + x, 4);
    // Indices from 16 up pick from the levels; colour bytes 12 to 15 belong to later pixels and
    // are dropped.
    const Bytes pixels =
        __builtin_shufflevector(colors, four_levels, 0, 1, 2, 16, 3, 4, 5, 17, 6, 7, 8, 18, 9, 10, 11, 19);
    std::memcpy(out + 4 * x, &pixels, sizeof pixels);
  }
  for (; x < width; ++x) {
    std::memcpy(out + 4 * x, in + 3 * x, 3);
    out[4 * x + 3] = levels[x];
  }
}

Bitmap OpacityFromInk(Bitmap picture) { return Threshold(std::move(picture), /*dark=*/true); }

Bitmap OpacityFromBrightness(Bitmap picture) {
  if (picture.HasGrayPalette()) return picture;
  // A reversed palette only needs its bits flipped, which keeps the mask at one bit instead of
  // eight.
  if (picture.Palette() == std::vector{kWhiteColor, kBlackColor}) return Threshold(std::move(picture), /*dark=*/false);
  return picture.Converted(PixelFormat::k8Bit);
}

Bitmap OpacityFromDarkness(Bitmap picture) {
  Bitmap opacity = OpacityFromBrightness(std::move(picture));
  // Complementing a byte turns level v into 255 - v, and at one bit it flips eight pixels at once.
  // Both hold only because the step before has left a grey palette.
  for (uint8_t& byte : AllBytes(opacity)) byte = ~byte;
  return opacity;
}

Bitmap OpacityFromAlpha(std::string_view alpha, int width, int height) {
  Bitmap opacity(width, height, PixelFormat::k8Bit);
  for (int y = 0; y < opacity.Height(); ++y) {
    // The alpha rows follow each other without padding, so row y starts at y * width, worked out
    // in size_t so that large images do not overflow an int.
    alpha.copy(reinterpret_cast<char*>(opacity.ScanLine(y)), width, static_cast<size_t>(y) * width);
  }
  return opacity;
}

Bitmap ApplyOpacity(const Bitmap& colors, const Bitmap& opacity) {
  // Each direction takes its own maximum: colours of 100 by 50 with an opacity of 50 by 200 give
  // 100 by 200.
  const int width = std::max(colors.Width(), opacity.Width());
  const int height = std::max(colors.Height(), opacity.Height());
  Bitmap result(width, height, PixelFormat::k32Bit);
  if (result.Empty() || colors.Empty() || opacity.Empty()) return {};
  result.SetHasAlpha(true);
  if (colors.Format() == PixelFormat::k24Bit && colors.Width() == width && colors.Height() == height &&
      opacity.Width() == width && opacity.Height() == height) {
    std::vector<uint8_t> levels(width);
    for (int y = 0; y < height; ++y) {
      InterleaveLevels(colors.ScanLine(y), LevelsOfRow(opacity, y, levels.data()), width, result.ScanLine(y));
    }
    return result;
  }

  StretchedOpacity stretched(opacity, width, height);
  const std::vector<int> columns = NearestColumns(colors.Width(), width);
  std::vector<std::array<uint8_t, 4>> pixels(colors.Width());
  // Starting at -1 forces the first read. When rows are stretched, several in a row share one
  // source row, which is then converted just once.
  for (int y = 0, row_read = -1; y < height; ++y) {
    if (const int row = Nearest(y, colors.Height(), height); row != row_read)
      colors.ReadBgraRow(row_read = row, pixels[0].data());
    const uint8_t* levels = stretched.Row(y);
    uint8_t* out = result.ScanLine(y);
    for (int x = 0; x < width; ++x, out += 4) {
      std::memcpy(out, &pixels[columns[x]], 4);
      // Replaces whatever alpha the colour row brought along.
      out[3] = levels[x];
    }
  }
  return result;
}

// Undoes c' = m + (c - m) * level / 255 for each channel. With a matte of 255, a stored 240 and a
// level of 85, it gives 255 + (-15) * 255 / 85 = 210. The result keeps the size of the colours,
// and the opacity is stretched to it.
Bitmap RemoveMatte(const Bitmap& colors, const Bitmap& opacity, TColor matte) {
  Bitmap result = colors.Converted(PixelFormat::k24Bit);
  StretchedOpacity stretched(opacity, result.Width(), result.Height());
  const std::array<int, 3> background = {BlueOf(matte), GreenOf(matte), RedOf(matte)};
  for (int y = 0; y < result.Height(); ++y) {
    const uint8_t* levels = stretched.Row(y);
    uint8_t* pixel = result.ScanLine(y);
    for (int x = 0; x < result.Width(); ++x, pixel += 3) {
      // Level 0 would divide by zero, and a full level would change nothing.
      if (levels[x] == 0 || levels[x] == kOpaque) continue;
      for (int i = 0; i < 3; ++i) {
        pixel[i] =
            static_cast<uint8_t>(std::clamp(background[i] + (pixel[i] - background[i]) * kOpaque / levels[x], 0, 255));
      }
    }
  }
  return result;
}

Bitmap BlendOverWhite(const Bitmap& bitmap) {
  Bitmap result(bitmap.Width(), bitmap.Height(), PixelFormat::k24Bit);
  for (int y = 0; y < result.Height(); ++y) {
    const uint8_t* in = bitmap.ScanLine(y);
    uint8_t* out = result.ScanLine(y);
    for (int x = 0; x < result.Width(); ++x, in += 4) {
      // Adding 127 before dividing rounds to the nearest. Black at alpha 128 gives 255 - 128 =
      // 127; alpha 0 gives white, and alpha 255 leaves the colour as it is. The input must have
      // four bytes for each pixel, with colours not yet multiplied by alpha.
      for (int i = 0; i < 3; ++i) *out++ = static_cast<uint8_t>(255 - ((255 - in[i]) * in[3] + kOpaque / 2) / kOpaque);
    }
  }
  return result;
}

}  // namespace veldomark
