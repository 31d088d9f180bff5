#include "engine/images/codecs/jpx_reader.h"

#include <openjpeg.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/system/byte_order.h"
#include "platform/system/shared_library.h"

namespace veldomark {
namespace libopenjp2 {

// Every function of the library that this file calls. It is bound on first use: most runs meet no JPEG 2000 image.
#define VELDOMARK_OPENJPEG_FUNCTIONS(X) \
  X(opj_create_decompress)              \
  X(opj_decode)                         \
  X(opj_decoder_set_strict_mode)        \
  X(opj_destroy_codec)                  \
  X(opj_destroy_cstr_info)              \
  X(opj_get_cstr_info)                  \
  X(opj_image_destroy)                  \
  X(opj_read_header)                    \
  X(opj_set_decode_area)                \
  X(opj_set_decoded_resolution_factor)  \
  X(opj_set_default_decoder_parameters) \
  X(opj_setup_decoder)                  \
  X(opj_stream_create)                  \
  X(opj_stream_destroy)                 \
  X(opj_stream_set_read_function)       \
  X(opj_stream_set_seek_function)       \
  X(opj_stream_set_skip_function)       \
  X(opj_stream_set_user_data)           \
  X(opj_stream_set_user_data_length)

VELDOMARK_BOUND_LIBRARY(VELDOMARK_OPENJPEG_FUNCTIONS)
VELDOMARK_BIND_LIBRARY(VELDOMARK_OPENJPEG_FUNCTIONS, "libopenjp2.so.7", "OpenJPEG")

}  // namespace libopenjp2

namespace {

constexpr std::string_view kCodeStreamSignature = "\xFF\x4F\xFF\x51";
constexpr std::string_view kFileSignature{"\0\0\0\x0CjP  ", 8};
constexpr uint64_t kMaxSamples = 1 << 28;  // The library takes four bytes for each.
constexpr uint64_t kMaxTileComponents = 1 << 16;
constexpr int kPremultipliedAlpha = 2;

template <auto kDestroy>
struct Destroy {
  void operator()(auto* object) const { kDestroy(object); }
};
using Image = std::unique_ptr<opj_image_t, Destroy<libopenjp2::opj_image_destroy>>;
using Codec = std::unique_ptr<opj_codec_t, Destroy<libopenjp2::opj_destroy_codec>>;
using InputStream = std::unique_ptr<opj_stream_t, Destroy<libopenjp2::opj_stream_destroy>>;

struct Input {
  std::string_view data;
  size_t position = 0;

  InputStream Open() {
    InputStream stream(
        libopenjp2::opj_stream_create(std::min<size_t>(data.size(), OPJ_J2K_STREAM_CHUNK_SIZE), OPJ_TRUE));
    if (!stream) return stream;
    libopenjp2::opj_stream_set_user_data(stream.get(), this, nullptr);
    libopenjp2::opj_stream_set_user_data_length(stream.get(), data.size());
    libopenjp2::opj_stream_set_read_function(stream.get(), [](void* buffer, OPJ_SIZE_T size, void* self) -> OPJ_SIZE_T {
      auto& [bytes, offset] = *static_cast<Input*>(self);
      if (offset >= bytes.size()) return -1;
      size = bytes.copy(static_cast<char*>(buffer), size, offset);
      offset += size;
      return size;
    });
    libopenjp2::opj_stream_set_skip_function(stream.get(), [](OPJ_OFF_T count, void* self) {
      static_cast<Input*>(self)->position += count;
      return count;
    });
    libopenjp2::opj_stream_set_seek_function(stream.get(), [](OPJ_OFF_T offset, void* self) -> OPJ_BOOL {
      static_cast<Input*>(self)->position = offset;
      return OPJ_TRUE;
    });
    return stream;
  }
};

/// The library sets up every tile while it reads the header, so the size marker is checked first.
bool HasSaneTiling(std::string_view code_stream) {
  const auto field = [&](size_t index) -> uint64_t { return ReadBigEndian<uint32_t>(code_stream, 8 + 4 * index); };
  const auto tiles = [&](size_t axis) { return field(axis) / std::max<uint64_t>(field(4 + axis), 1) + 1; };
  const uint64_t components = ReadBigEndian<uint16_t>(code_stream, 40);
  return tiles(0) <= kMaxTileComponents && tiles(1) <= kMaxTileComponents &&
         components <= SampleLayout::kMaxComponents && tiles(0) * tiles(1) * components <= 4 * kMaxTileComponents;
}

int AvailableReduction(opj_codec_t* codec) {
  opj_codestream_info_v2_t* info = libopenjp2::opj_get_cstr_info(codec);
  if (!info) return 0;
  OPJ_UINT32 resolutions = OPJ_J2K_MAXRLVLS;
  for (OPJ_UINT32 i = 0; i < info->nbcomps; ++i) {
    resolutions = std::min(resolutions, info->m_default_tile_info.tccp_info[i].numresolutions);
  }
  libopenjp2::opj_destroy_cstr_info(&info);
  return std::max(static_cast<int>(resolutions) - 1, 0);
}

/// A code stream being read: the stream reads from `input`, which must stay in place.
struct Reading {
  Input input;
  InputStream stream;
  Codec codec;
  Image image;  ///< Null until the header has been read.
};

/// Reads the header: the size, channels and precision of the image, which no sample is decoded for.
bool ReadHeader(Reading& reading, const JpxOptions& options) {
  const std::string_view data = reading.input.data;
  reading.stream = reading.input.Open();
  reading.codec.reset(
      libopenjp2::opj_create_decompress(data.starts_with(kCodeStreamSignature) ? OPJ_CODEC_J2K : OPJ_CODEC_JP2));
  opj_dparameters_t parameters;
  libopenjp2::opj_set_default_decoder_parameters(&parameters);
  if (options.indices) parameters.flags |= OPJ_DPARAMETERS_IGNORE_PCLR_CMAP_CDEF_FLAG;
  if (!reading.stream || !reading.codec || !libopenjp2::opj_setup_decoder(reading.codec.get(), &parameters))
    return false;
  libopenjp2::opj_decoder_set_strict_mode(reading.codec.get(), OPJ_FALSE);
  opj_image_t* header = nullptr;
  const bool has_header = libopenjp2::opj_read_header(reading.stream.get(), reading.codec.get(), &header);
  reading.image.reset(header);
  return has_header && reading.image;
}

/// Whether every channel has a size and a precision that its samples can be read in.
bool HasUsableChannels(const opj_image_t& image, bool decoded) {
  return image.numcomps > 0 &&
         std::ranges::all_of(std::span(image.comps, image.numcomps), [&](const opj_image_comp_t& channel) {
           return (channel.data || !decoded) && channel.w > 0 && channel.h > 0 && channel.prec >= 1 &&
                  channel.prec <= 31;
         });
}

/// The header, when the image it describes is not too large to decode.
Image ReadDecodableHeader(Reading& reading, const JpxOptions& options, int& reduction) {
  if (!ReadHeader(reading, options)) return nullptr;
  const opj_image_t& image = *reading.image;
  reduction = std::min(options.reduction, AvailableReduction(reading.codec.get()));
  const uint64_t pixels = uint64_t{image.x1 - image.x0} * (image.y1 - image.y0);
  if (pixels > 4 * kMaxSamples || (pixels >> 2 * reduction) * image.numcomps > kMaxSamples) return nullptr;
  return std::move(reading.image);
}

Image DecodeImage(std::string_view data, const JpxOptions& options) {
  Reading reading{.input = {data}};
  int reduction = 0;
  Image image = ReadDecodableHeader(reading, options, reduction);
  if (!image) return nullptr;
  if (reduction > 0 && !(libopenjp2::opj_set_decoded_resolution_factor(reading.codec.get(), reduction) &&
                         libopenjp2::opj_set_decode_area(reading.codec.get(), image.get(), 0, 0, 0, 0))) {
    return nullptr;
  }
  if (!libopenjp2::opj_decode(reading.codec.get(), reading.stream.get(), image.get())) return nullptr;
  return HasUsableChannels(*image, /*decoded=*/true) ? std::move(image) : nullptr;
}

/// The header alone, read as DecodeImage reads it: what the decoded image would hold, without its samples.
Image ReadImageHeader(std::string_view data, const JpxOptions& options) {
  Reading reading{.input = {data}};
  int reduction = 0;
  Image image = ReadDecodableHeader(reading, options, reduction);
  return image && HasUsableChannels(*image, /*decoded=*/false) ? std::move(image) : nullptr;
}

/// Eight-bit samples with `offset` added, clamped to 0..255.
void NarrowSamples(const OPJ_INT32* samples, int count, int offset, uint8_t* out) {
  int x = 0;
#if defined(__SSE2__)
  // Saturating to 16 bits, adding with saturation and saturating to unsigned 8 bits clamps as the loop below does.
  const __m128i offsets = _mm_set1_epi16(static_cast<int16_t>(offset));
  const auto load = [&](int i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + x + 4 * i)); };
  for (; x + 16 <= count; x += 16) {
    const __m128i low = _mm_adds_epi16(_mm_packs_epi32(load(0), load(1)), offsets);
    const __m128i high = _mm_adds_epi16(_mm_packs_epi32(load(2), load(3)), offsets);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(low, high));
  }
#endif
  for (; x < count; ++x) out[x] = static_cast<uint8_t>(std::clamp<int64_t>(int64_t{samples[x]} + offset, 0, 255));
}

/// Writes row `y` of a channel, scaled to 8 bits and, if it is subsampled, to the width of the layout.
void CopyChannelRow(const opj_image_comp_t& channel, const SampleLayout& layout, bool indices, int y, uint8_t* out) {
  const int64_t highest = (int64_t{1} << channel.prec) - 1;
  const int64_t offset = channel.sgnd ? highest / 2 + 1 : 0;
  const int64_t scale = indices ? int64_t{1} << 32 : (int64_t{255} << 32) / highest;
  const OPJ_INT32* row = channel.data + uint64_t{channel.h} * y / layout.height * channel.w;
  if (channel.w == static_cast<OPJ_UINT32>(layout.width) && highest == 255) {
    // Eight bits at full size, by far the most common: the scaling below leaves every sample as it is.
    return NarrowSamples(row, layout.width, static_cast<int>(offset), out);
  }
  const uint64_t x_step = (uint64_t{channel.w} << 32) / layout.width;
  for (int x = 0; x < layout.width; ++x) {
    const int64_t value = std::clamp<int64_t>(row[(x * x_step + x_step / 2) >> 32] + offset, 0, highest);
    out[x] = static_cast<uint8_t>((value * scale + (int64_t{1} << 31)) >> 32);
  }
}

/// Interleaves three rows of samples, sixteen pixels at a time, for as long as the row has a pixel beyond them; returns
/// how many pixels it wrote.
int InterleaveThreeWide(const uint8_t* first, const uint8_t* second, const uint8_t* third, int width, uint8_t* out) {
  int x = 0;
#if defined(__SSE2__)
  const auto load = [&](const uint8_t* plane) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(plane + x)); };
  const auto store_eight = [](uint8_t* at, __m128i bytes) { _mm_storel_epi64(reinterpret_cast<__m128i*>(at), bytes); };
  const __m128i zero = _mm_setzero_si128();
  const __m128i first_pixel = _mm_set1_epi64x(0x0000'0000'00FF'FFFF);
  const __m128i second_pixel = _mm_set1_epi64x(0x0000'FFFF'FF00'0000);
  // Each pixel is first widened to four bytes, the last of them 0. Each half of a vector, two pixels, then has the
  // gap between them closed and is stored as eight bytes, of which the last two are written over by what follows.
  for (; x + 17 <= width; x += 16, out += 48) {
    const __m128i a = load(first), b = load(second), c = load(third);
    const __m128i ab_low = _mm_unpacklo_epi8(a, b), ab_high = _mm_unpackhi_epi8(a, b);
    const __m128i c_low = _mm_unpacklo_epi8(c, zero), c_high = _mm_unpackhi_epi8(c, zero);
    const __m128i quads[] = {_mm_unpacklo_epi16(ab_low, c_low), _mm_unpackhi_epi16(ab_low, c_low),
                             _mm_unpacklo_epi16(ab_high, c_high), _mm_unpackhi_epi16(ab_high, c_high)};
    for (int i = 0; i < 4; ++i) {
      const __m128i pairs =
          _mm_or_si128(_mm_and_si128(quads[i], first_pixel), _mm_and_si128(_mm_srli_epi64(quads[i], 8), second_pixel));
      store_eight(out + 12 * i, pairs);
      store_eight(out + 12 * i + 6, _mm_srli_si128(pairs, 8));
    }
  }
#endif
  return x;
}

/// Puts the samples of `components` rows of `width` samples side by side, the first row's first.
void Interleave(const uint8_t* __restrict planes, int width, int components, uint8_t* __restrict out) {
  const auto plane = [&](int i) { return planes + static_cast<size_t>(i) * width; };
  if (components == 3) {
    // Spelt out, as the compiler does not unroll a loop over the channels.
    const uint8_t *first = plane(0), *second = plane(1), *third = plane(2);
    int x = InterleaveThreeWide(first, second, third, width, out);
    for (out += 3 * x; x < width; ++x, out += 3) {
      out[0] = first[x];
      out[1] = second[x];
      out[2] = third[x];
    }
    return;
  }
  for (int x = 0; x < width; ++x, out += components) {
    for (int i = 0; i < components; ++i) out[i] = plane(i)[x];
  }
}

bool IsYCbCr(const opj_image_t& image) {
  if (image.color_space == OPJ_CLRSPC_SYCC || image.color_space == OPJ_CLRSPC_EYCC) return true;
  return image.color_space <= OPJ_CLRSPC_UNSPECIFIED && image.comps[1].dx > image.comps[0].dx;
}

void YCbCrToRgb(uint8_t* pixel, int width) {
  const auto channel = [](int luma, int scaled) {
    return static_cast<uint8_t>(std::clamp(luma + ((scaled + 0x8000) >> 16), 0, 255));
  };
  for (int x = 0; x < width; ++x, pixel += 3) {
    const int luma = pixel[0], blue = pixel[1] - 128, red = pixel[2] - 128;
    pixel[0] = channel(luma, 91881 * red);
    pixel[1] = channel(luma, -22554 * blue - 46802 * red);
    pixel[2] = channel(luma, 116130 * blue);
  }
}

void Unpremultiply(uint8_t* sample, int width, int components, const uint8_t* alpha) {
  for (int x = 0; x < width; ++x, sample += components) {
    if (const int opacity = alpha[x]; opacity != 0) {
      for (int i = 0; i < components; ++i)
        sample[i] = static_cast<uint8_t>(std::min(255, (sample[i] * 255 + opacity / 2) / opacity));
    }
  }
}

/// The number of colour channels of an image that has to speak for itself.
int CountColorChannels(const opj_image_t& image) {
  const auto count = std::ranges::count(std::span(image.comps, image.numcomps), 0, &opj_image_comp_t::alpha);
  if (count < 3 || image.color_space == OPJ_CLRSPC_GRAY) return 1;
  const bool rgb = image.color_space == OPJ_CLRSPC_SRGB || IsYCbCr(image);
  return count == 3 || rgb ? 3 : 4;
}

/// From the capture or display resolution box, which counts in grid points per metre.
Resolution FindResolution(std::string_view header_boxes) {
  size_t box = header_boxes.find("resc");
  if (box == std::string_view::npos) box = header_boxes.find("resd");
  if (box == std::string_view::npos) return {};
  const std::string_view fields = header_boxes.substr(box + 4);
  const auto along = [&](size_t axis) {
    const double divisor = ReadBigEndian<uint16_t>(fields, 4 * axis + 2);
    const double unit = std::pow(10, static_cast<int8_t>(ByteAt(fields, 8 + axis))) * 0.0254;
    return divisor > 0 ? ReadBigEndian<uint16_t>(fields, 4 * axis) / divisor * unit : 0;
  };
  return {along(1), along(0)};
}

}  // namespace

bool IsJpx(std::string_view data) { return data.starts_with(kFileSignature) || data.starts_with(kCodeStreamSignature); }

void JpxImage::Destroy::operator()(opj_image* image) const { libopenjp2::opj_image_destroy(image); }

JpxImage::~JpxImage() = default;

std::unique_ptr<JpxImage> JpxImage::Decode(std::string_view data, const JpxOptions& options) {
  return Open(data, options, /*decode=*/true);
}

std::unique_ptr<JpxImage> JpxImage::ReadHeader(std::string_view data, const JpxOptions& options) {
  // A palette or channel definition box changes the channels only once the samples are decoded.
  const std::string_view boxes = data.substr(0, data.find(kCodeStreamSignature));
  const bool boxes_change_channels = !options.indices && (boxes.find("pclr") != std::string_view::npos ||
                                                          boxes.find("cdef") != std::string_view::npos);
  return Open(data, options, /*decode=*/boxes_change_channels);
}

std::unique_ptr<JpxImage> JpxImage::Open(std::string_view data, const JpxOptions& options, bool decode) {
  const size_t start = data.find(kCodeStreamSignature);
  if (start == std::string_view::npos || !HasSaneTiling(data.substr(start))) return nullptr;
  const auto read = decode ? DecodeImage : ReadImageHeader;
  Image decoded = read(data, options);
  // A tile may have fewer resolutions than the header says, and the boxes around a sound code stream may be damaged.
  const JpxOptions whole{.components = options.components, .indices = options.indices};
  if (!decoded && (options.reduction > 0 || start > 0))
    decoded = read(options.reduction > 0 ? data : data.substr(start), whole);
  if (!decoded) return nullptr;

  std::unique_ptr<JpxImage> image(new JpxImage);
  const opj_image_t& header = *decoded;
  std::vector<const opj_image_comp_t*> channels;
  for (OPJ_UINT32 i = 0; i < header.numcomps; ++i) channels.push_back(&header.comps[i]);
  std::ranges::stable_partition(channels, [](const auto* channel) { return channel->alpha == 0; });
  const bool dictated = options.components > 0 && options.components <= std::ssize(channels);
  const int components = dictated ? options.components : CountColorChannels(header);
  image->layout_ = {static_cast<int>(channels[0]->w), static_cast<int>(channels[0]->h), components, 8};
  if (!image->layout_.IsAllowed()) return nullptr;
  image->colors_.assign(channels.begin(), channels.begin() + components);
  image->indices_ = options.indices;
  image->ycbcr_ = components == 3 && IsYCbCr(header);
  image->decoded_ = decode;
  image->has_alpha_ =
      (std::ssize(channels) == components + 1 || (std::ssize(channels) > components && channels.back()->alpha != 0));
  if (image->has_alpha_ && decode) {
    image->alpha_.resize(image->layout_.PixelCount());
    auto* alpha = AsWritableUnsigned(image->alpha_);
    for (int y = 0; y < image->layout_.height; ++y)
      CopyChannelRow(*channels.back(), image->layout_, false, y, alpha + y * static_cast<size_t>(image->layout_.width));
    image->premultiplied_ = channels.back()->alpha == kPremultipliedAlpha;
  }
  image->resolution_ = FindResolution(data.substr(0, start));
  image->image_.reset(decoded.release());
  return image;
}

std::string_view JpxImage::IccProfile() const {
  return image_->icc_profile_buf ? AsBytes(image_->icc_profile_buf, image_->icc_profile_len) : std::string_view();
}

void JpxImage::ReadRow(int y, uint8_t* row, bool bgr) {
  if (!decoded_) {
    std::fill_n(row, layout_.RowSize(), 0);
    return;
  }
  const int components = layout_.components;
  const int width = layout_.width;
  if (components == 1) {
    CopyChannelRow(*colors_[0], layout_, indices_, y, row);
  } else {
    planes_.resize(static_cast<size_t>(width) * components);
    for (int i = 0; i < components; ++i) {
      // YCbCr becomes RGB in place, so its channels keep their order until then.
      const int place = bgr && components == 3 && !ycbcr_ ? 2 - i : i;
      CopyChannelRow(*colors_[i], layout_, indices_, y, planes_.data() + static_cast<size_t>(place) * width);
    }
    Interleave(planes_.data(), width, components, row);
  }
  if (ycbcr_) {
    YCbCrToRgb(row, layout_.width);
    if (bgr) {
      for (int x = 0; x < layout_.width; ++x) std::swap(row[3 * x], row[3 * x + 2]);
    }
  }
  if (premultiplied_)
    Unpremultiply(row, layout_.width, components, AsUnsigned(alpha_) + y * static_cast<size_t>(layout_.width));
}

std::optional<RasterImage> ReadJpx(std::string_view data, const JpxOptions& options) {
  const std::unique_ptr<JpxImage> image = JpxImage::Decode(data, options);
  if (!image) return std::nullopt;
  auto raster = RasterImage::Create(image->Layout());
  if (!raster) return std::nullopt;
  for (int y = 0; y < raster->layout.height; ++y) image->ReadRow(y, raster->Row(y));
  raster->alpha = image->Alpha();
  raster->icc_profile = image->IccProfile();
  raster->resolution = image->GetResolution();
  return raster;
}

}  // namespace veldomark
