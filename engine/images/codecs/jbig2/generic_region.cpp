#include "engine/images/codecs/jbig2/generic_region.h"

#include <algorithm>
#include <span>
#include <vector>

#include "engine/images/codecs/ccitt_decoder.h"

namespace veldomark::jbig2 {
namespace {

/// With the adaptive pixels in their usual places, a template is one run of pixels in each of three rows. The context
/// is those runs side by side, the current row in the low bits.
struct Template {
  struct Run {
    int length;
    int reach;  // How far the run extends to the right of the pixel being decoded.
  };

  Run two_above;
  Run above;
  int left_length;
  unsigned prediction_context;
  int adaptive_count;
  std::array<Offset, 4> adaptive;
  std::array<int, 4> adaptive_bit;

  /// The bits of a context.
  constexpr int ContextLength() const { return two_above.length + above.length + left_length; }
};

constexpr std::array<Template, 4> kTemplates = {{
    {{5, 2}, {7, 3}, 4, 0x9B25, 4, {{{3, -1}, {-3, -1}, {2, -2}, {-2, -2}}}, {4, 10, 11, 15}},
    {{4, 2}, {6, 3}, 3, 0x0795, 1, {{{3, -1}}}, {3}},
    {{3, 1}, {5, 2}, 2, 0x00E5, 1, {{{2, -1}}}, {2}},
    {{0, 0}, {6, 2}, 4, 0x0195, 1, {{{2, -1}}}, {4}},
}};

constexpr unsigned LowBits(int count) { return (1u << count) - 1; }

/// The part of a context that the runs of the template give, from windows over the two rows above that hold the pixel
/// over the one being decoded in bit 15, and the pixels decoded before it in its row, the latest lowest.
template <int kNumber>
[[gnu::always_inline]] inline unsigned RunsContext(unsigned two_above, unsigned above, unsigned left) {
  constexpr Template kShape = kTemplates[kNumber];
  constexpr int kAboveShift = kShape.above.length + kShape.left_length;  // Where the run two rows above starts.
  return (two_above >> (15 - kShape.two_above.reach - kAboveShift) & LowBits(kShape.two_above.length) << kAboveShift) |
         (above >> (15 - kShape.above.reach - kShape.left_length) & LowBits(kShape.above.length)
                                                                        << kShape.left_length) |
         (left & LowBits(kShape.left_length));
}

/// The bits of a context that the adaptive pixels take.
constexpr unsigned AdaptiveBits(const Template& shape) {
  unsigned bits = 0;
  for (int i = 0; i < shape.adaptive_count; ++i) bits |= 1u << shape.adaptive_bit[i];
  return bits;
}

Offset ReadOffset(BitReader& bits) { return {static_cast<int8_t>(bits.Read(8)), static_cast<int8_t>(bits.Read(8))}; }

/// The eight pixels from `x` on of a row, which may begin before the row or end after it; 0 for a missing row.
[[gnu::always_inline]] inline unsigned EightPixels(const uint8_t* row, int stride, int x) {
  if (!row) return 0;
  const int index = x >> 3;  // Rounds down, also before the row.
  const unsigned high = index >= 0 && index < stride ? row[index] : 0;
  const unsigned low = index + 1 >= 0 && index + 1 < stride ? row[index + 1] : 0;
  return (high << 8 | low) >> (8 - (x & 7)) & 0xFF;
}

/// Whether an adaptive pixel lies among the last eight pixels decoded in the row.
bool InLastEight(Offset offset) { return offset.y == 0 && offset.x < 0 && offset.x >= -8; }

/// The adaptive pixels that have moved from their usual places, which are read apart from the runs of the template.
struct MovedList {
  explicit MovedList(const GenericCoding& coding) {
    const Template& shape = kTemplates[coding.template_number];
    runs_mask = LowBits(shape.ContextLength());
    for (int i = 0; i < shape.adaptive_count; ++i) {
      if (coding.adaptive[i] == shape.adaptive[i]) continue;
      offsets[count] = coding.adaptive[i];
      bits[count++] = shape.adaptive_bit[i];
      runs_mask &= ~(1u << shape.adaptive_bit[i]);
    }
  }

  int count = 0;
  std::array<Offset, 4> offsets{};
  std::array<int, 4> bits{};  ///< Where each goes in the context.
  unsigned runs_mask = 0;     ///< The part of the context that the runs give.
};

/// Where the moved adaptive pixels of one row are read from. One that lies in the last eight pixels decoded is taken
/// from those; one further left in the same row, or in a row above, from the bytes already written; one that has not
/// been decoded yet, from nowhere, which gives white as the region starts white.
/// `kOneInLastEight` says that there is one, and where it is read from; with more, each pixel asks.
template <int kNumber, int kCount, bool kOneInLastEight>
struct MovedPixels {
  /// When all have moved, they are in the template's order, and their places in the context are known.
  static constexpr bool kAll = kCount == kTemplates[kNumber].adaptive_count;

  MovedPixels(const MovedList& list, Bilevel& region, int y) {
    for (int i = 0; i < kCount; ++i) {
      const auto [dx, dy] = list.offsets[i];
      x[i] = dx;
      bit[i] = list.bits[i];
      in_left[i] = InLastEight(list.offsets[i]);
      left_shift[i] = in_left[i] ? -dx - 1 : 0;
      const bool decoded = dy < 0 || (dy == 0 && dx < -8);
      row[i] = decoded && y + dy >= 0 ? region.Row(y + dy) : nullptr;
    }
  }

  /// Reads the eight pixels that each moved pixel takes for the pixels of byte `index` of the row.
  void Load(int index, int stride) {
    for (int i = 0; i < kCount; ++i) pixels[i] = EightPixels(row[i], stride, index * 8 + x[i]);
  }
  /// The moved pixels for the pixel being decoded, in their places in the context; `left` holds the pixels decoded
  /// before it in the row, the latest lowest.
  unsigned At(unsigned left) const {
    unsigned context = 0;
#pragma GCC unroll 4
    for (int i = 0; i < kCount; ++i) {
      const int place = kAll ? kTemplates[kNumber].adaptive_bit[i] : bit[i];
      const bool from_left = kCount == 1 ? kOneInLastEight : in_left[i];
      context |= ((from_left ? left >> left_shift[i] : pixels[i] >> 7) & 1) << place;
    }
    return context;
  }
  /// Moves on to the next pixel of the byte.
  void Advance() {
#pragma GCC unroll 4
    for (int i = 0; i < kCount; ++i) pixels[i] <<= 1;
  }

  std::array<const uint8_t*, kCount> row;
  std::array<int, kCount> x;
  std::array<int, kCount> bit;
  std::array<bool, kCount> in_left;
  std::array<int, kCount> left_shift;
  std::array<unsigned, kCount> pixels;
};

/// How the adaptive pixels are read: `kNominal` when none has moved, as in nearly every scan; `kSkipping` when some
/// pixels are skipped, which is rare, and each adaptive pixel is looked up on its own; otherwise the number moved.
constexpr int kNominal = 0;
constexpr int kSkipping = -1;

/// The pixels of a byte are decoded one by one from windows over the rows above, and the byte is written when done.
template <int kNumber, int kMoved, bool kOneInLastEight = false>
void DecodeRow(const GenericCoding& coding, const MovedList& list, ArithmeticDecoder& shared_decoder, Context* contexts,
               Bilevel& region, int y) {
  constexpr Template kShape = kTemplates[kNumber];
  ArithmeticDecoder decoder = shared_decoder;  // A local copy stays in registers.
  const int stride = region.Stride();
  const int width = region.Width();
  uint8_t* const row = region.Row(y);
  const auto byte_above = [&](int rows, int index) -> unsigned {
    return y >= rows && index < stride ? row[index - rows * stride] : 0;
  };
  using Moved = MovedPixels<kNumber, std::max(kMoved, 0), kOneInLastEight>;
  Moved moved(list, region, y);
  constexpr unsigned kAllMovedMask = LowBits(kShape.ContextLength()) & ~AdaptiveBits(kShape);
  const unsigned runs_mask = Moved::kAll ? kAllMovedMask : list.runs_mask;

  // The windows over the rows above move one pixel at each pixel, and hold the pixel over the one being decoded in
  // bit 15. The byte after it comes in at each byte.
  unsigned above = byte_above(1, 0) << 8;
  unsigned two_above = byte_above(2, 0) << 8;
  unsigned left = 0;
  for (int index = 0; index < stride; ++index) {
    above |= byte_above(1, index + 1);
    two_above |= byte_above(2, index + 1);
    if constexpr (kMoved > 0 && !kOneInLastEight) moved.Load(index, stride);
    const int count = std::min(8, width - index * 8);
    const auto decode_pixel = [&](int pixels_left) __attribute__((always_inline)) {
      unsigned context = RunsContext<kNumber>(two_above, above, left);
      if constexpr (kMoved > 0) {
        context = (context & runs_mask) | moved.At(left);
        moved.Advance();
      }
      if constexpr (kMoved == kSkipping) {
        const int x = index * 8 + count - pixels_left;
        for (int i = 0; i < kShape.adaptive_count; ++i) {
          context &= ~(1u << kShape.adaptive_bit[i]);
          context |= region.Pixel(x + coding.adaptive[i].x, y + coding.adaptive[i].y) << kShape.adaptive_bit[i];
        }
        const bool skipped = coding.skip->Pixel(x, y);
        left = left << 1 | (skipped ? 0 : decoder.Decode(contexts[context]));
        if (left & 1) region.SetBlack(x, y);
      } else {
        left = left << 1 | decoder.Decode(contexts[context]);
      }
      above <<= 1;
      two_above <<= 1;
    };
    if (kMoved == kNominal && count == 8) {
      // Unrolled, a whole byte needs no count. Not so with moved adaptive pixels: their state would no longer fit
      // in registers.
#pragma GCC unroll 8
      for (int pixels_left = 8; pixels_left > 0; --pixels_left) decode_pixel(pixels_left);
    } else {
      for (int pixels_left = count; pixels_left > 0; --pixels_left) decode_pixel(pixels_left);
    }
    row[index] = static_cast<uint8_t>(left << (8 - count));
  }
  shared_decoder = decoder;
}

/// The reference of a refinement moved to the region's own pixels, with a margin of a byte on either side and a row
/// above and below, so that the windows over it read whole bytes, with no bounds to test.
class AlignedReference {
 public:
  static constexpr int kMargin = 8;

  AlignedReference(const Reference& reference, const Bilevel& region)
      : pixels_(region.Width() + 2 * kMargin, region.Height() + 2) {
    pixels_.Combine(reference.picture, reference.x + kMargin, reference.y + 1, Combination::kOr);
  }

  /// Row `y` of the region's pixels, where `y` runs from -1 to its height; its byte `index` + 1 lies over byte
  /// `index` of the region's row.
  const uint8_t* Row(int y) const { return pixels_.Row(y + 1); }

 private:
  Bilevel pixels_;
};

/// Two windows over rows of pixels, which move one pixel at each pixel: the first in the high half, the second in
/// the low. Each holds the pixel at or over the one being decoded in bit 15 of its half, and takes the next byte in
/// its low bits at each byte.
class WindowPair {
 public:
  WindowPair(unsigned first, unsigned second) : bits_(uint64_t{first} << 32 | second) {}

  /// The low bits of the high half are what the low half shifted out: they make way for the next byte.
  void Load(unsigned first, unsigned second) {
    bits_ = (bits_ & ~(uint64_t{0xFF} << 32)) | uint64_t{first} << 32 | second;
  }
  void Advance() { bits_ <<= 1; }
  /// The pixels left of, at and right of the current one, in bits 2, 1 and 0.
  unsigned First() const { return static_cast<unsigned>(bits_ >> 46) & 7; }
  unsigned Second() const { return static_cast<unsigned>(bits_ >> 14) & 7; }

 private:
  uint64_t bits_;
};

template <int kTemplate, bool kNominal, bool kTypical>
void RefineRow(const RefinementCoding& coding, const Reference& reference, const AlignedReference& aligned,
               ArithmeticDecoder& shared_decoder, Context* contexts, Bilevel& region, int y) {
  constexpr unsigned kAllBlack = 0x1FF;
  ArithmeticDecoder decoder = shared_decoder;  // A local copy stays in registers.
  const uint8_t *top = aligned.Row(y - 1), *middle = aligned.Row(y), *bottom = aligned.Row(y + 1);
  const int stride = region.Stride();
  uint8_t* const row = region.Row(y);
  const auto byte_above = [&](int index) -> unsigned { return y > 0 && index < stride ? row[index - stride] : 0; };

  // As in a generic region, the windows hold the byte before the current one, the current one and the next.
  WindowPair upper(top[0] << 16 | top[1] << 8, middle[0] << 16 | middle[1] << 8);
  WindowPair lower(bottom[0] << 16 | bottom[1] << 8, byte_above(0) << 8);
  unsigned pixels = 0;  // Those decoded in this row, the last lowest.
  for (int index = 0; index < stride; ++index) {
    upper.Load(top[index + 2], middle[index + 2]);
    lower.Load(bottom[index + 2], byte_above(index + 1));
    const int count = std::min(8, region.Width() - index * 8);
    const auto refine_pixel = [&](int n) __attribute__((always_inline)) {
      // Three rows of three pixels of the reference around the pixel being decoded, the top row in the high bits.
      const unsigned old = upper.First() << 6 | upper.Second() << 3 | lower.First();
      const unsigned over = lower.Second();
      const unsigned previous = pixels & 1;
      unsigned pixel;
      if (kTypical && (old == 0 || old == kAllBlack)) {
        pixel = old & 1;
      } else if constexpr (kTemplate == 0) {
        unsigned adaptive;
        if constexpr (kNominal) {
          adaptive = (over >> 2) << 1 | old >> 8;
        } else {
          const int x = index * 8 + count - n;
          const auto& [own, referred] = coding.adaptive;
          adaptive = region.Pixel(x + own.x, y + own.y) << 1 |
                     reference.picture.Pixel(x - reference.x + referred.x, y - reference.y + referred.y);
        }
        pixel = decoder.Decode(contexts[adaptive << 11 | (over & 3) << 9 | previous << 8 | (old & 0xFF)]);
      } else {
        pixel = decoder.Decode(contexts[over << 9 | previous << 8 | (old & 0b010'111'011)]);
      }
      pixels = pixels << 1 | pixel;
      if constexpr (!kNominal) {
        if (pixel) region.SetBlack(index * 8 + count - n, y);  // Moved adaptive pixels may look at this row.
      }
      upper.Advance();
      lower.Advance();
    };
    if (kNominal && !kTypical && count == 8) {
      // Unrolled, as in a generic region; predicting typical pixels as well would take more registers than there are.
#pragma GCC unroll 8
      for (int n = 8; n > 0; --n) refine_pixel(n);
    } else {
      for (int n = count; n > 0; --n) refine_pixel(n);
    }
    row[index] = static_cast<uint8_t>(pixels << (8 - count));
  }
  shared_decoder = decoder;
}

}  // namespace

GenericCoding GenericCoding::Nominal(int template_number) {
  return {.template_number = template_number, .adaptive = kTemplates[template_number].adaptive};
}

void GenericCoding::ReadAdaptivePixels(BitReader& bits) {
  for (int i = 0; i < kTemplates[template_number].adaptive_count; ++i) adaptive[i] = ReadOffset(bits);
}

Contexts GenericCoding::NewContexts() const {
  const Template& shape = kTemplates[template_number];
  return Contexts(size_t{1} << shape.ContextLength());
}

void DecodeGenericRegion(const GenericCoding& coding, ArithmeticDecoder& decoder, Contexts& contexts, Bilevel& region) {
  using RowDecoder = void (*)(const GenericCoding&, const MovedList&, ArithmeticDecoder&, Context*, Bilevel&, int);
  // By template, then by the number of adaptive pixels moved, then one moved among the last eight pixels decoded,
  // and skipping in the last place.
  constexpr int kOneInLastEightColumn = 5;
  constexpr int kSkippingColumn = 6;
  static constexpr RowDecoder kRowDecoders[4][kSkippingColumn + 1] = {
      {DecodeRow<0, 0>, DecodeRow<0, 1>, DecodeRow<0, 2>, DecodeRow<0, 3>, DecodeRow<0, 4>, DecodeRow<0, 1, true>,
       DecodeRow<0, kSkipping>},
      {DecodeRow<1, 0>, DecodeRow<1, 1>, nullptr, nullptr, nullptr, DecodeRow<1, 1, true>, DecodeRow<1, kSkipping>},
      {DecodeRow<2, 0>, DecodeRow<2, 1>, nullptr, nullptr, nullptr, DecodeRow<2, 1, true>, DecodeRow<2, kSkipping>},
      {DecodeRow<3, 0>, DecodeRow<3, 1>, nullptr, nullptr, nullptr, DecodeRow<3, 1, true>, DecodeRow<3, kSkipping>}};
  const Template& shape = kTemplates[coding.template_number];
  const MovedList moved(coding);
  const int column = coding.skip                                         ? kSkippingColumn
                     : moved.count == 1 && InLastEight(moved.offsets[0]) ? kOneInLastEightColumn
                                                                         : moved.count;
  const RowDecoder decode_row = kRowDecoders[coding.template_number][column];
  bool repeats = false;
  for (int y = 0; y < region.Height(); ++y) {
    if (coding.typical_prediction) repeats ^= decoder.Decode(contexts[shape.prediction_context]) != 0;
    if (!repeats) {
      decode_row(coding, moved, decoder, contexts.data(), region, y);
    } else if (y > 0) {
      std::copy_n(region.Row(y - 1), region.Stride(), region.Row(y));
    }
  }
}

size_t DecodeMmrRegion(std::string_view data, Bilevel& region) {
  if (region.Width() == 0) return 0;
  CcittDecoder decoder(data, {.k = -1, .columns = region.Width(), .black_is_1 = true});
  for (int y = 0; y < region.Height() && decoder.ReadRow(region.Row(y));) ++y;
  return decoder.Finish();
}

void RefinementCoding::ReadAdaptivePixels(BitReader& bits) {
  if (template_number == 0) adaptive = {ReadOffset(bits), ReadOffset(bits)};
}

Contexts RefinementCoding::NewContexts() const { return Contexts(size_t{1} << 13); }

void DecodeRefinementRegion(const RefinementCoding& coding, const Reference& reference, ArithmeticDecoder& decoder,
                            Contexts& contexts, Bilevel& region) {
  constexpr unsigned kPredictionContext = 0b000'010'000;  // Only the reference's middle pixel is black.
  constexpr Offset kNominalAdaptive{-1, -1};
  using RowRefiner = void (*)(const RefinementCoding&, const Reference&, const AlignedReference&, ArithmeticDecoder&,
                              Context*, Bilevel&, int);
  // By template, nominal or moved adaptive pixels, and whether the row is typical.
  constexpr int kTemplateOne = 0, kTemplateZero = 1, kTemplateZeroMoved = 2;
  static constexpr RowRefiner kRefiners[kTemplateZeroMoved + 1][2] = {
      {RefineRow<1, true, false>, RefineRow<1, true, true>},
      {RefineRow<0, true, false>, RefineRow<0, true, true>},
      {RefineRow<0, false, false>, RefineRow<0, false, true>}};
  const int kind = coding.template_number != 0                                         ? kTemplateOne
                   : coding.adaptive == std::array{kNominalAdaptive, kNominalAdaptive} ? kTemplateZero
                                                                                       : kTemplateZeroMoved;
  if (region.Height() == 0) return;  // Nothing is decoded, and the reference need not be copied.
  const AlignedReference aligned(reference, region);
  bool typical = false;
  for (int y = 0; y < region.Height(); ++y) {
    if (coding.typical_prediction) typical ^= decoder.Decode(contexts[kPredictionContext]) != 0;
    kRefiners[kind][typical](coding, reference, aligned, decoder, contexts.data(), region, y);
  }
}

}  // namespace veldomark::jbig2
