#include "engine/images/codecs/jbig2/generic_region.h"

#include <algorithm>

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
};

constexpr std::array<Template, 4> kTemplates = {{
    {{5, 2}, {7, 3}, 4, 0x9B25, 4, {{{3, -1}, {-3, -1}, {2, -2}, {-2, -2}}}, {4, 10, 11, 15}},
    {{4, 2}, {6, 3}, 3, 0x0795, 1, {{{3, -1}}}, {3}},
    {{3, 1}, {5, 2}, 2, 0x00E5, 1, {{{2, -1}}}, {2}},
    {{0, 0}, {6, 2}, 4, 0x0195, 1, {{{2, -1}}}, {4}},
}};

constexpr unsigned LowBits(int count) { return (1u << count) - 1; }

Offset ReadOffset(BitReader& bits) { return {static_cast<int8_t>(bits.Read(8)), static_cast<int8_t>(bits.Read(8))}; }

/// `kPlain` says that no adaptive pixel has moved and no pixel is skipped, as in nearly every scan.
template <int kNumber, bool kPlain>
void DecodeRow(const GenericCoding& coding, ArithmeticDecoder& shared_decoder, Context* contexts, Bilevel& region,
               int y) {
  constexpr Template kShape = kTemplates[kNumber];
  ArithmeticDecoder decoder = shared_decoder;  // A local copy stays in registers.
  const int stride = region.Stride();
  const int width = region.Width();
  uint8_t* const row = region.Row(y);
  const auto byte_above = [&](int rows, int index) -> unsigned {
    return y >= rows && index < stride ? row[index - rows * stride] : 0;
  };

  // The windows hold three bytes of the rows above, the one over the current pixel in the middle.
  unsigned above = byte_above(1, 0);
  unsigned two_above = byte_above(2, 0);
  unsigned left = 0;
  for (int index = 0; index < stride; ++index) {
    above = above << 8 | byte_above(1, index + 1);
    two_above = two_above << 8 | byte_above(2, index + 1);
    const int count = std::min(8, width - index * 8);
    for (int bit = 0; bit < count; ++bit) {
      unsigned context = two_above >> (15 - bit - kShape.two_above.reach) & LowBits(kShape.two_above.length);
      context =
          context << kShape.above.length | (above >> (15 - bit - kShape.above.reach) & LowBits(kShape.above.length));
      context = context << kShape.left_length | (left & LowBits(kShape.left_length));
      if constexpr (kPlain) {
        left = left << 1 | decoder.Decode(contexts[context]);
      } else {
        const int x = index * 8 + bit;
        for (int i = 0; i < kShape.adaptive_count; ++i) {
          context &= ~(1u << kShape.adaptive_bit[i]);
          context |= region.Pixel(x + coding.adaptive[i].x, y + coding.adaptive[i].y) << kShape.adaptive_bit[i];
        }
        const bool skipped = coding.skip && coding.skip->Pixel(x, y);
        left = left << 1 | (skipped ? 0 : decoder.Decode(contexts[context]));
        if (left & 1) region.SetBlack(x, y);
      }
    }
    row[index] = static_cast<uint8_t>(left << (8 - count));
  }
  shared_decoder = decoder;
}

/// Three rows of three pixels around a position that moves to the right; the top row is in the high bits.
class Neighbourhood {
 public:
  static constexpr unsigned kAllBlack = 0x1FF;

  /// Starts one step before (x, y).
  Neighbourhood(const Bilevel& picture, int64_t x, int64_t y) : picture_(picture), x_(x - 3), y_(y) {
    Advance();
    Advance();
  }

  unsigned Advance() {
    ++x_;
    pixels_ = (pixels_ << 1 & 0b110'110'110) | picture_.Pixel(x_ + 1, y_ - 1) << 6 | picture_.Pixel(x_ + 1, y_) << 3 |
              picture_.Pixel(x_ + 1, y_ + 1);
    return pixels_;
  }

 private:
  const Bilevel& picture_;
  int64_t x_;
  int64_t y_;
  unsigned pixels_ = 0;
};

void RefineRow(const RefinementCoding& coding, const Reference& reference, bool typical, ArithmeticDecoder& decoder,
               Contexts& contexts, Bilevel& region, int y) {
  const int64_t reference_y = y - reference.y;
  Neighbourhood neighbourhood(reference.picture, -reference.x, reference_y);
  unsigned above = region.Pixel(0, y - 1);
  unsigned pixel = 0;
  for (int x = 0; x < region.Width(); ++x) {
    const unsigned old = neighbourhood.Advance();
    above = above << 1 | region.Pixel(x + 1, y - 1);
    if (typical && (old == 0 || old == Neighbourhood::kAllBlack)) {
      pixel = old & 1;
    } else if (coding.template_number == 0) {
      const auto& [own, referred] = coding.adaptive;
      const unsigned adaptive = region.Pixel(x + own.x, y + own.y) << 1 |
                                reference.picture.Pixel(x - reference.x + referred.x, reference_y + referred.y);
      pixel = decoder.Decode(contexts[adaptive << 11 | (above & 3) << 9 | pixel << 8 | (old & 0xFF)]);
    } else {
      pixel = decoder.Decode(contexts[(above & 7) << 9 | pixel << 8 | (old & 0b010'111'011)]);
    }
    if (pixel) region.SetBlack(x, y);
  }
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
  return Contexts(size_t{1} << (shape.two_above.length + shape.above.length + shape.left_length));
}

void DecodeGenericRegion(const GenericCoding& coding, ArithmeticDecoder& decoder, Contexts& contexts, Bilevel& region) {
  using RowDecoder = void (*)(const GenericCoding&, ArithmeticDecoder&, Context*, Bilevel&, int);
  static constexpr RowDecoder kRowDecoders[4][2] = {{DecodeRow<0, false>, DecodeRow<0, true>},
                                                    {DecodeRow<1, false>, DecodeRow<1, true>},
                                                    {DecodeRow<2, false>, DecodeRow<2, true>},
                                                    {DecodeRow<3, false>, DecodeRow<3, true>}};
  const Template& shape = kTemplates[coding.template_number];
  const bool plain = !coding.skip && coding.adaptive == shape.adaptive;
  bool repeats = false;
  for (int y = 0; y < region.Height(); ++y) {
    if (coding.typical_prediction) repeats ^= decoder.Decode(contexts[shape.prediction_context]) != 0;
    if (!repeats) {
      kRowDecoders[coding.template_number][plain](coding, decoder, contexts.data(), region, y);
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
  bool typical = false;
  for (int y = 0; y < region.Height(); ++y) {
    if (coding.typical_prediction) typical ^= decoder.Decode(contexts[kPredictionContext]) != 0;
    RefineRow(coding, reference, typical, decoder, contexts, region, y);
  }
}

}  // namespace veldomark::jbig2
