/*
 * Serves a span of columns from an image's rows, either straight from the image's own bytes or
 * from converted copies. The constructor settles which, once: gray and BGR without a key are
 * handed out as they lie, one-bit samples become levels of 0 or 255, and the rest become
 * premultiplied pixels. Row then converts a row when it is first asked for and keeps it in a slot
 * chosen by its number. The table of colours is built before any row is read, since both the
 * conversion and the caller's ramp draw on it.
 */
#include "renderer/paints/image_rows.h"

#include <algorithm>
#include <cstring>

#if defined(HAS_AVX2_VERSIONS)
#include <immintrin.h>
#endif

namespace veldomark::raster {
namespace {

// The table follows the order of the enumerators of ImageFormat, so the two must change together.
int BitsPerPixel(ImageFormat format) {
  constexpr int kBits[] = {32, 24, 8, 1, 8, 1};
  return kBits[static_cast<int>(format)];
}

bool HasKey(const Image& image) { return image.key_min >= 0 && image.key_max >= 0; }

/// The eight levels, 0 or 255, of each byte of a one-bit row.
constexpr auto kBitLevels = [] {
  std::array<std::array<uint8_t, 8>, 256> levels{};
  for (int byte = 0; byte < 256; ++byte) {
    for (int bit = 0; bit < 8; ++bit) levels[byte][bit] = (byte << bit) & 0x80 ? 255 : 0;
  }
  return levels;
}();

#if defined(HAS_AVX2_VERSIONS)
[[gnu::target("default")]]
#endif
void SpreadBits(uint8_t* __restrict levels, const uint8_t* __restrict bytes, int count) {
  for (int i = 0; i < count; ++i) std::memcpy(levels + 8 * i, kBitLevels[bytes[i]].data(), 8);
}

#if defined(HAS_AVX2_VERSIONS)
/// Four bytes a step: each copied to eight lanes, of which each keeps one bit, highest first.
[[gnu::target("avx2")]] void SpreadBits(uint8_t* __restrict levels, const uint8_t* __restrict bytes, int count) {
  const __m256i eight_of_each = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1,  //
                                                 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3);
  // In memory the lowest byte comes first, so the first lane of each eight tests 0x80, the
  // leftmost sample.
  const __m256i bits = _mm256_set1_epi64x(0x0102040810204080);
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    int32_t four;
    std::memcpy(&four, bytes + i, sizeof four);
    const __m256i spread = _mm256_shuffle_epi8(_mm256_set1_epi32(four), eight_of_each);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(levels + 8 * i),
                        _mm256_cmpeq_epi8(_mm256_and_si256(spread, bits), bits));
  }
  // The last one to three bytes go through the table, so that nothing is read or written past the
  // count.
  for (; i < count; ++i) std::memcpy(levels + 8 * i, kBitLevels[bytes[i]].data(), 8);
}
#endif

VECTORISED void PremultiplyRow(Pixel* __restrict target, int count, const uint8_t* __restrict source) {
  for (int i = 0; i < count; ++i) {
    uint32_t straight;
    std::memcpy(&straight, source + static_cast<size_t>(i) * sizeof straight, sizeof straight);
    target[i] = Premultiply(straight);
  }
}

VECTORISED void LookUpRow(Pixel* __restrict target, int count, const uint8_t* __restrict indices,
                          const Pixel* __restrict colors) {
  for (int i = 0; i < count; ++i) target[i] = colors[indices[i]];
}

}  // namespace

bool Image::IsValid() const {
  // With sides up to 2^24, width times 32 bits is at most 2^29, so the stride check below cannot
  // overflow an int.
  constexpr int kLargestSide = 1 << 24;
  if (!rows || width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) return false;
  if (format < ImageFormat::kBgra || format > ImageFormat::kPalette1) return false;
  if (format >= ImageFormat::kPalette8 && !palette) return false;
  return stride >= (width * BitsPerPixel(format) + 7) / 8;
}

// The image is kept by reference and must outlive this object, as must its bytes.
ImageRows::ImageRows(const Image& image, int x0, int x1) : image_(image), x0_(x0), x1_(x1) {
  const int bits = BitsPerPixel(image.format);
  if (bits <= 8) BuildColors();
  // A keyed gray image needs pixels: with 100 as the key, averaging levels 0 and 200 would give
  // 100 and wrongly vanish. One-bit levels measure the share of ones, so their ramp can carry the
  // key.
  if (bits == 1 || (image.format == ImageFormat::kGray && !HasKey(image))) channels_ = 1;
  if (image.format == ImageFormat::kBgr && !HasKey(image)) channels_ = 3;
  if (bits == 1 || channels_ == 4) {
    // A row of bits is expanded from whole bytes, up to seven samples on either side of those asked for.
    row_pixels_ = static_cast<size_t>(x1 - x0) + 4;
    // Up to a few megabytes of rows: a very long row is held alone.
    constexpr size_t kHeldPixels = size_t{1} << 20;
    // For 100000 columns this gives 1048576 / 100004, so 10 rows.
    const size_t held = std::clamp<size_t>(kHeldPixels / row_pixels_, 1, kMostHeldRows);
    expanded_.resize(std::min<size_t>(image.height, held));
    storage_ = std::make_unique_for_overwrite<Pixel[]>(row_pixels_ * expanded_.size());
  }
}

bool ImageRows::IsOpaque() const {
  if (channels_ == 3) return true;
  return channels_ == 1 && std::ranges::all_of(colors_, [](Pixel color) { return Alpha(color) == kOpaque; });
}

void ImageRows::BuildColors() {
  const bool one_bit = BitsPerPixel(image_.format) == 1;
  const auto color = [&](int index) {
    // The key is compared with the sample itself, which for a palette is the index and not its
    // colour.
    if (HasKey(image_) && index >= image_.key_min && index <= image_.key_max) return kTransparent;
    if (image_.format >= ImageFormat::kPalette8) return Premultiply(image_.palette[index]);
    const uint32_t level = one_bit ? index * 255 : index;
    return MakePixel(level, level, level);
  };
  if (one_bit) {
    const Pixel zero = color(0);
    const Pixel one = color(1);
    // The added top bit stretches 0..255 to 0..256: 127 stays, 128 becomes 129 and 255 becomes
    // 256.
    for (uint32_t level = 0; level < colors_.size(); ++level) colors_[level] = Mix(zero, one, level + (level >> 7));
  } else {
    for (int index = 0; index < 256; ++index) colors_[index] = color(index);
  }
}

bool ImageRows::IsKeyed(uint32_t red, uint32_t green, uint32_t blue) const {
  const auto within = [this](uint32_t value, int shift) {
    // The key holds red in its lowest byte: 0x102030 means red 0x30, green 0x20, blue 0x10.
    return value >= (image_.key_min >> shift & 0xFFU) && value <= (image_.key_max >> shift & 0xFFU);
  };
  return within(red, 0) && within(green, 8) && within(blue, 16);
}

const uint8_t* ImageRows::Row(int y) {
  const uint8_t* row = image_.rows + static_cast<size_t>(y) * image_.stride;
  const int bits = BitsPerPixel(image_.format);
  // One-bit rows stay at their start, as x0 may fall inside a byte; ExpandBits does the offset.
  if (bits > 1) row += static_cast<size_t>(x0_) * (bits / 8);
  if (expanded_.empty()) return row;
  // Successive rows of pixels mostly share a row of samples, when an image is shrunk a little or enlarged smoothly.
  const size_t slot = static_cast<size_t>(y) % expanded_.size();
  ExpandedRow& expanded = expanded_[slot];
  // With 16 slots, row 35 takes slot 3 from row 19; an unused slot holds -1, which matches no row.
  if (expanded.y != y) {
    Pixel* target = &storage_[slot * row_pixels_];
    expanded = {bits == 1 ? ExpandBits(row, target) : ExpandColors(row, target), y};
  }
  return expanded.samples;
}

const uint8_t* ImageRows::ExpandBits(const uint8_t* row, Pixel* target) const {
  auto* const levels = reinterpret_cast<uint8_t*>(target);
  const int first = x0_ / 8;
  // For columns 13 to 20, bytes 1 and 2 are spread and the result starts five levels in.
  SpreadBits(levels, row + first, (x1_ + 7) / 8 - first);
  return levels + x0_ % 8;
}

const uint8_t* ImageRows::ExpandColors(const uint8_t* row, Pixel* target) const {
  const int count = x1_ - x0_;
  const int step = BitsPerPixel(image_.format) / 8;
  if (step == 1) {
    // Any key is already in the table, as transparent entries.
    LookUpRow(target, count, row, colors_.data());
  } else if (!HasKey(image_)) {
    PremultiplyRow(target, count, row);
  } else {
    for (int i = 0; i < count; ++i, row += step) {
      const uint32_t straight = MakePixel(row[2], row[1], row[0], step == 4 ? row[3] : kOpaque);
      // The key is tested on the straight colour, which premultiplying would change.
      target[i] = IsKeyed(row[2], row[1], row[0]) ? kTransparent : Premultiply(straight);
    }
  }
  return reinterpret_cast<const uint8_t*>(target);
}

}  // namespace veldomark::raster
