#include "renderer/compositing/spans.h"

#include <array>
#include <cstring>

#include "renderer/paints/pixel_batch.h"

#if defined(HAS_AVX2_VERSIONS)
#include <immintrin.h>
#endif

namespace veldomark::raster {
namespace {

using ByteBatch = uint8_t __attribute__((vector_size(32)));

/// Eight coverage bytes, each in a lane of its own.
[[gnu::always_inline]] inline void LoadCover(PixelBatch& lanes, const uint8_t* cover) {
  lanes = PixelBatch{cover[0], cover[1], cover[2], cover[3], cover[4], cover[5], cover[6], cover[7]};
}

[[gnu::always_inline]] inline void CoverBatchBy(PixelBatch& pixels, const uint8_t* cover) {
  PixelBatch factors;
  LoadCover(factors, cover);
  ScaleBatch(pixels, factors);
}

[[gnu::always_inline]] inline void BatchOver(Pixel* target, const PixelBatch& source) {
  PixelBatch pixels;
  std::memcpy(&pixels, target, sizeof pixels);
  ScaleBatch(pixels, ~source >> 24);
  pixels += source;
  std::memcpy(target, &pixels, sizeof pixels);
}

/// Whether the eight pixels at `pixels` are all opaque. Their words are tested in memory rather than in a vector,
/// whose lanes take longer to bring together: a batch that is not opaque pays little for the test.
[[gnu::always_inline]] inline bool AllOpaque(const Pixel* pixels) {
  constexpr uint64_t kAlphas = 0xFF000000FF000000;
  // Four loads of their own: read as an array, the words went through the stack first.
  const auto word = [&](int i) {
    uint64_t two;
    std::memcpy(&two, pixels + i, sizeof two);
    return two;
  };
  return (word(0) & word(2) & word(4) & word(6) & kAlphas) == kAlphas;
}

bool CoversNothing(const uint8_t* cover) {
  uint64_t batch;
  std::memcpy(&batch, cover, sizeof batch);
  return batch == 0;
}

bool CoversAll(const uint8_t* cover) {
  uint64_t batch;
  std::memcpy(&batch, cover, sizeof batch);
  return batch == ~uint64_t{0};
}

/// `ColorOver` of an opaque colour through some coverage, the bulk of text. The colour covered by c has alpha c
/// exactly, so what shows of the target is 255 - c; and over nothing, the covered colour is the result.
[[gnu::always_inline]] inline void OpaqueColorOver(Pixel* target, int count, Pixel color, const uint8_t* cover) {
  int i = 0;
  for (; i + kBatch <= count; i += kBatch) {
    if (CoversNothing(cover + i)) continue;
    PixelBatch source = PixelBatch{} + color;
    if (CoversAll(cover + i)) {
      std::memcpy(target + i, &source, sizeof source);  // What covering it over would give, exactly.
      continue;
    }
    const PixelBatch factors = {cover[i],     cover[i + 1], cover[i + 2], cover[i + 3],
                                cover[i + 4], cover[i + 5], cover[i + 6], cover[i + 7]};
    ScaleBatch(source, factors);
    PixelBatch pixels;
    std::memcpy(&pixels, target + i, sizeof pixels);
    if (!IsClear(pixels)) {
      ScaleBatch(pixels, 255 - factors);
      source += pixels;
    }
    std::memcpy(target + i, &source, sizeof source);
  }
  for (; i < count; ++i) target[i] = Over(Scale(color, cover[i]), target[i]);
}

/// Premultiplied colour never exceeds alpha, so the sum cannot carry.
Pixel OverWhite(Pixel p) { return p + (kOpaque - Alpha(p)) * 0x01010101; }

}  // namespace

#if defined(HAS_AVX2_VERSIONS)
namespace {

/// The first three bytes of each pixel of a vector, one pixel after another, in its first 48 bytes.
alignas(64) constexpr std::array<uint8_t, 64> kPackedOrder = [] {
  std::array<uint8_t, 64> order{};
  for (int i = 0; i < 48; ++i) order[i] = static_cast<uint8_t>(i / 3 * 4 + i % 3);
  return order;
}();

/// Sixteen pixels over white, the bytes of each in its own four, or packed in the first 48 for three bytes a pixel.
/// Premultiplied colour never exceeds alpha, so each byte takes what its alpha leaves of white without a carry.
[[gnu::target(WIDE_VECTORS), gnu::always_inline]] inline __m512i FlattenWideBatch(__m512i pixels, int bytes_per_pixel) {
  // Each pixel's alpha in each of its bytes: the shuffle picks within each quarter of the vector.
  const __m512i alphas = _mm512_set4_epi32(0x0F0F0F0F, 0x0B0B0B0B, 0x07070707, 0x03030303);
  const __m512i paper = _mm512_xor_si512(_mm512_shuffle_epi8(pixels, alphas), _mm512_set1_epi32(-1));
  const __m512i seen = _mm512_add_epi8(pixels, paper);
  return bytes_per_pixel == 4 ? seen : _mm512_permutexvar_epi8(_mm512_load_si512(kPackedOrder.data()), seen);
}

/// FlattenOverWhite sixteen pixels at a time, and the last few under a mask, so that no pixel goes alone.
[[gnu::target(WIDE_VECTORS)]] void FlattenWide(uint8_t* target, int bytes_per_pixel, int count, const Pixel* source) {
  constexpr int kWide = 16;
  // The bytes that `pixels` pixels take in the target: at most 64.
  const auto bytes_of = [bytes_per_pixel](int pixels) -> __mmask64 {
    return pixels * bytes_per_pixel == 64 ? ~__mmask64{0} : (__mmask64{1} << (pixels * bytes_per_pixel)) - 1;
  };
  int i = 0;
  for (; i + kWide <= count; i += kWide, target += kWide * bytes_per_pixel) {
    _mm512_mask_storeu_epi8(target, bytes_of(kWide), FlattenWideBatch(_mm512_loadu_si512(source + i), bytes_per_pixel));
  }
  if (const int rest = count - i; rest > 0) {
    const auto pixels = static_cast<__mmask16>((1U << rest) - 1);
    _mm512_mask_storeu_epi8(target, bytes_of(rest),
                            FlattenWideBatch(_mm512_maskz_loadu_epi32(pixels, source + i), bytes_per_pixel));
  }
}

/// ColorOverNothing of black, sixteen pixels at a time: each pixel's alpha is its coverage, and its colours zero.
[[gnu::target(WIDE_VECTORS)]] void BlackOverNothingWide(Pixel* target, int count, const uint8_t* cover) {
  constexpr int kWide = 16;
  int i = 0;
  for (; i + kWide <= count; i += kWide) {
    const __m512i alphas = _mm512_cvtepu8_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cover + i)));
    _mm512_storeu_si512(target + i, _mm512_slli_epi32(alphas, 24));
  }
  if (const int rest = count - i; rest > 0) {
    const auto pixels = static_cast<__mmask16>((1U << rest) - 1);
    const __m512i alphas = _mm512_cvtepu8_epi32(_mm_maskz_loadu_epi8(pixels, cover + i));
    _mm512_mask_storeu_epi32(target + i, pixels, _mm512_slli_epi32(alphas, 24));
  }
}

}  // namespace
#endif

VECTORISED void FillPixels(Pixel* target, int count, Pixel color) {
  for (int i = 0; i < count; ++i) target[i] = color;
}

VECTORISED void ColorOver(Pixel* target, int count, Pixel color, const uint8_t* cover) {
  if (!cover && Alpha(color) == kOpaque) return FillPixels(target, count, color);
  if (cover && Alpha(color) == kOpaque) return OpaqueColorOver(target, count, color, cover);
  int i = 0;
  for (; i + kBatch <= count; i += kBatch) {
    if (cover && CoversNothing(cover + i)) continue;
    PixelBatch source = PixelBatch{} + color;
    if (cover) CoverBatchBy(source, cover + i);
    BatchOver(target + i, source);
  }
  for (int rest = count % kBatch; rest > 0; --rest, ++i) {
    target[i] = Over(cover ? Scale(color, cover[i]) : color, target[i]);
  }
}

VECTORISED void ColorOverNothing(Pixel* target, int count, Pixel color, const uint8_t* cover) {
  if (!cover) return FillPixels(target, count, color);
#if defined(HAS_AVX2_VERSIONS)
  if (color == kBlack && HasWideVectors()) return BlackOverNothingWide(target, count, cover);
#endif
  int i = 0;
  if (color == kBlack) {
    // Black covered by c is c in alpha, and zero in every colour: most text, with no multiplying.
#pragma GCC unroll 4
    for (; i + kBatch <= count; i += kBatch) {
      PixelBatch pixels;
      LoadCover(pixels, cover + i);
      pixels <<= 24;
      std::memcpy(target + i, &pixels, sizeof pixels);
    }
  }
  for (; i + kBatch <= count; i += kBatch) {
    PixelBatch source = PixelBatch{} + color;
    CoverBatchBy(source, cover + i);
    std::memcpy(target + i, &source, sizeof source);
  }
  for (; i < count; ++i) target[i] = Scale(color, cover[i]);
}

VECTORISED void PixelsOver(Pixel* target, int count, const Pixel* source, const uint8_t* cover) {
  int i = 0;
  if (!cover) {
    // Over an opaque batch gives the batch itself: the rows of a tiling, often opaque throughout, are copied.
    for (; i + kBatch <= count; i += kBatch) {
      PixelBatch batch;
      std::memcpy(&batch, source + i, sizeof batch);
      if (AllOpaque(source + i)) {
        std::memcpy(target + i, &batch, sizeof batch);
      } else {
        BatchOver(target + i, batch);
      }
    }
  } else {
    for (; i + kBatch <= count; i += kBatch) {
      PixelBatch batch;
      std::memcpy(&batch, source + i, sizeof batch);
      CoverBatchBy(batch, cover + i);
      BatchOver(target + i, batch);
    }
  }
  for (int rest = count % kBatch; rest > 0; --rest, ++i) {
    target[i] = Over(cover ? Scale(source[i], cover[i]) : source[i], target[i]);
  }
}

VECTORISED void PixelsUnder(Pixel* target, int count, const Pixel* backdrop) {
  for (int i = 0; i < count; ++i) target[i] = Over(target[i], backdrop[i]);
}

void KnockOut(Pixel* target, int count, const Pixel* source, const uint8_t* shape, const uint8_t* opacity) {
  for (int i = 0; i < count; ++i) {
    const Pixel painted = opacity ? Scale(source[i], opacity[i]) : source[i];
    target[i] = shape ? Mix(target[i], painted, shape[i] + (shape[i] >> 7)) : painted;
  }
}

VECTORISED void MultiplyCover(uint8_t* target, int count, const uint8_t* a, const uint8_t* b) {
  for (int i = 0; i < count; ++i) target[i] = static_cast<uint8_t>(Multiply(a[i], b[i]));
}

VECTORISED void ScaleCover(uint8_t* target, int count, const uint8_t* cover, uint8_t factor) {
  if (!cover) {
    std::memset(target, factor, count);
    return;
  }
  for (int i = 0; i < count; ++i) target[i] = static_cast<uint8_t>(Multiply(cover[i], factor));
}

/// Eight pixels over white, in their first 24 bytes for 3 bytes a pixel and in all 32 for 4.
template <int BytesPerPixel>
[[gnu::always_inline]] inline void FlattenBatch(PixelBatch& pixels, const Pixel* source) {
  std::memcpy(&pixels, source, sizeof pixels);
  PixelBatch paper = ~pixels >> 24;
  paper |= paper << 8;
  pixels += paper | paper << 16;
  if constexpr (BytesPerPixel == 3) {
    // Packed within each half of the vector, which one instruction can do.
    const auto bytes = reinterpret_cast<ByteBatch>(pixels);
    const ByteBatch packed = __builtin_shufflevector(bytes, bytes, 0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, 3, 7, 11, 15,
                                                     16, 17, 18, 20, 21, 22, 24, 25, 26, 28, 29, 30, 19, 23, 27, 31);
    const auto words = reinterpret_cast<PixelBatch>(packed);
    pixels = __builtin_shufflevector(words, words, 0, 1, 2, 4, 5, 6, 3, 7);
  }
}

VECTORISED void FlattenOverWhite(uint8_t* target, int bytes_per_pixel, int count, const Pixel* source) {
#if defined(HAS_AVX2_VERSIONS)
  if (HasWideVectors()) return FlattenWide(target, bytes_per_pixel, count, source);
#endif
  int i = 0;
  if (bytes_per_pixel == 4) {
    for (; i + kBatch <= count; i += kBatch, target += kBatch * 4) {
      PixelBatch pixels;
      FlattenBatch<4>(pixels, source + i);
      std::memcpy(target, &pixels, sizeof pixels);
    }
  } else {
    // The whole vector where pixels of this run follow, which are written after it: one store in place of a copy.
    for (; i + kBatch + kBatch / 3 < count; i += kBatch, target += kBatch * 3) {
      PixelBatch pixels;
      FlattenBatch<3>(pixels, source + i);
      std::memcpy(target, &pixels, sizeof pixels);
    }
    for (; i + kBatch <= count; i += kBatch, target += kBatch * 3) {
      PixelBatch pixels;
      FlattenBatch<3>(pixels, source + i);
      std::memcpy(target, &pixels, kBatch * 3);
    }
  }
  for (; i < count; ++i, target += bytes_per_pixel) {
    const Pixel pixel = OverWhite(source[i]);
    std::memcpy(target, &pixel, 3);
    if (bytes_per_pixel == 4) target[3] = kOpaque;
  }
}

VECTORISED void AlphaOverNothing(uint8_t* target, int count, Pixel black, const uint8_t* cover) {
  const uint8_t alpha = static_cast<uint8_t>(Alpha(black));
  if (!cover) {
    std::memset(target, alpha, count);
  } else if (alpha == kOpaque) {
    std::memcpy(target, cover, count);  // Black covered by c is c in alpha.
  } else {
    for (int i = 0; i < count; ++i) target[i] = static_cast<uint8_t>(Multiply(alpha, cover[i]));
  }
}

/// The alpha of `source` over `backdrop`, as Over gives it, in sixteen bits: a x b stays below 2^16.
[[gnu::always_inline]] inline uint16_t AlphaOverAlpha(uint16_t source, uint16_t backdrop) {
  const uint16_t product = backdrop * (255 - source) + 128;
  return source + ((product + (product >> 8)) >> 8);
}

[[gnu::always_inline]] inline uint16_t MultiplyAlpha(uint16_t a, uint16_t b) {
  const uint16_t product = a * b + 128;
  return (product + (product >> 8)) >> 8;
}

VECTORISED void AlphaOver(uint8_t* target, int count, Pixel black, const uint8_t* cover) {
  const uint16_t alpha = static_cast<uint16_t>(Alpha(black));
  if (!cover) {
    if (alpha == kOpaque) return AlphaOverNothing(target, count, black, cover);
    for (int i = 0; i < count; ++i) target[i] = static_cast<uint8_t>(AlphaOverAlpha(alpha, target[i]));
  } else if (alpha == kOpaque) {
    for (int i = 0; i < count; ++i) target[i] = static_cast<uint8_t>(AlphaOverAlpha(cover[i], target[i]));
  } else {
    for (int i = 0; i < count; ++i) {
      target[i] = static_cast<uint8_t>(AlphaOverAlpha(MultiplyAlpha(alpha, cover[i]), target[i]));
    }
  }
}

VECTORISED void FlattenAlphaOverWhite(uint8_t* target, int bytes_per_pixel, int count, const uint8_t* alphas) {
  if (bytes_per_pixel == 4) {
    // Each of blue, green and red is what the alpha leaves of white, and the pixel is opaque.
    for (int i = 0; i < count; ++i) {
      const Pixel pixel = kBlack | (255 - alphas[i]) * 0x010101U;
      std::memcpy(target + 4 * i, &pixel, sizeof pixel);
    }
    return;
  }
  constexpr int kBlock = 32;
  using Block = uint8_t __attribute__((vector_size(kBlock)));
  int i = 0;
  for (; i + kBlock <= count; i += kBlock, target += 3 * kBlock) {
    Block white;
    std::memcpy(&white, alphas + i, kBlock);
    white = ~white;
    // Byte j of the three blocks is the white left by alpha j / 3.
    const Block first = __builtin_shufflevector(white, white, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6,
                                                6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10);
    const Block second =
        __builtin_shufflevector(white, white, 10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15, 16, 16,
                                16, 17, 17, 17, 18, 18, 18, 19, 19, 19, 20, 20, 20, 21);
    const Block third = __builtin_shufflevector(white, white, 21, 21, 22, 22, 22, 23, 23, 23, 24, 24, 24, 25, 25, 25,
                                                26, 26, 26, 27, 27, 27, 28, 28, 28, 29, 29, 29, 30, 30, 30, 31, 31, 31);
    std::memcpy(target, &first, kBlock);
    std::memcpy(target + kBlock, &second, kBlock);
    std::memcpy(target + 2 * kBlock, &third, kBlock);
  }
  for (; i < count; ++i, target += 3) std::memset(target, 255 - alphas[i], 3);
}

}  // namespace veldomark::raster
