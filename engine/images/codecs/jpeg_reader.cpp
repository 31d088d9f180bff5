/*
 * Decodes JPEG data through libjpeg, one row per call. Opening skips to the start marker, may
 * patch the height in a copy, and reads the header; size and channel order can still change until
 * the first row starts the decompressor. The codec, its error handler and the patched copy share
 * one heap-allocated state, because libjpeg keeps pointers into it. A library error jumps back to
 * the guarded call around it and ends as a null, empty or false result.
 */
#include "engine/images/codecs/jpeg_reader.h"

#include <utility>

#include "engine/images/codecs/jpeg_errors.h"
#include "platform/system/byte_order.h"

namespace veldomark {
namespace libjpeg {

VELDOMARK_BIND_LIBRARY(VELDOMARK_LIBJPEG_FUNCTIONS, "libjpeg.so.62", "libjpeg")

}  // namespace libjpeg

namespace {

constexpr std::string_view kStartOfImage = "\xFF\xD8\xFF";
constexpr int kIccMarker = JPEG_APP0 + 2;
constexpr long kMaxMemory = 1L << 30;
constexpr int kMaxScans = 200;  // Each scan passes over the whole image, however few bytes it has.

/// The offset of the height field in the frame header.
std::optional<size_t> FindHeightField(std::string_view data) {
  // Starts behind the two-byte start marker and hops by segment length, which counts its own two
  // bytes: an APP0 at 2 with length 16 leads to 20, and a frame header there has its height at 25.
  // A repeated 0xFF is padding, so it advances by one.
  for (size_t offset = 2; offset + 7 <= data.size() && ByteAt(data, offset) == 0xFF;) {
    const uint8_t marker = ByteAt(data, offset + 1);
    if (marker >= 0xC0 && marker <= 0xC2) return offset + 5;
    offset += marker == 0xFF ? 1 : 2 + ReadBigEndian<uint16_t>(data, offset + 2);
  }
  return std::nullopt;
}

void LimitScans(j_common_ptr codec) {
  // libjpeg calls this as its progress monitor while decoding. error_exit does not return, so scan
  // 201 ends the guarded call with an error.
  if (reinterpret_cast<j_decompress_ptr>(codec)->input_scan_number > kMaxScans) codec->err->error_exit(codec);
}

void ChooseColorTransform(jpeg_decompress_struct& codec, std::optional<bool> transform) {
  // The header must have been read: that sets the marker flag and libjpeg's own guess at the
  // colour space, which stays when nothing overrides it.
  if (!transform || codec.saw_Adobe_marker) return;
  if (codec.num_components == 3) codec.jpeg_color_space = *transform ? JCS_YCbCr : JCS_RGB;
  if (codec.num_components == 4) codec.jpeg_color_space = *transform ? JCS_YCCK : JCS_CMYK;
}

}  // namespace

struct JpegReader::State {
  ~State() { libjpeg::jpeg_destroy_decompress(&codec); }

  /// Scanners write a placeholder for the height and the real one after the data, where libjpeg does not look.
  std::string_view WithHeight(std::string_view data, int width, int height) {
    const std::optional<size_t> field = FindHeightField(data);
    if (!field || height <= 0 || height > JPEG_MAX_DIMENSION) return data;
    const int stated = ReadBigEndian<uint16_t>(data, *field);
    // For an expected 600 x 800, a stated height of 1000 is lowered if the stated width is 600,
    // while 700 is kept. 0, or more than libjpeg's maximum, is replaced whatever the width.
    const bool too_high = stated > height && ReadBigEndian<uint16_t>(data, *field + 2) == width;
    if (stated != 0 && stated <= JPEG_MAX_DIMENSION && !too_high) return data;
    mended_data = data;
    mended_data[*field] = static_cast<char>(height >> 8);
    mended_data[*field + 1] = static_cast<char>(height);
    return mended_data;
  }

  JpegErrors errors;
  jpeg_progress_mgr progress{.progress_monitor = LimitScans};
  jpeg_decompress_struct codec{.err = &errors};
  std::string mended_data;
  bool started = false;
  bool failed = false;
};

JpegReader::JpegReader() : state_(std::make_unique<State>()) {}

JpegReader::~JpegReader() = default;

std::unique_ptr<JpegReader> JpegReader::Open(std::string_view data, const JpegOptions& options) {
  const size_t start = data.find(kStartOfImage);
  if (start == std::string_view::npos) return nullptr;
  std::unique_ptr<JpegReader> reader(new JpegReader);
  State& state = *reader->state_;
  data = state.WithHeight(data.substr(start), options.expected_width, options.expected_height);
  jpeg_decompress_struct& codec = state.codec;
  const bool opened = state.errors.Try([&] {
    libjpeg::jpeg_CreateDecompress(&codec, JPEG_LIB_VERSION, sizeof codec);
    // jpeg_CreateDecompress clears the struct, so this has to follow it.
    codec.progress = &state.progress;
    codec.mem->max_memory_to_use = kMaxMemory;
    libjpeg::jpeg_mem_src(&codec, AsUnsigned(data), data.size());
    // Must precede the header: jpeg_read_icc_profile finds only APP2 segments that were saved
    // during parsing.
    libjpeg::jpeg_save_markers(&codec, kIccMarker, 0xFFFF);
    libjpeg::jpeg_read_header(&codec, TRUE);
    ChooseColorTransform(codec, options.color_transform);
    libjpeg::jpeg_calc_output_dimensions(&codec);
  });
  return opened ? std::move(reader) : nullptr;
}

SampleLayout JpegReader::Layout() const {
  const jpeg_decompress_struct& codec = state_->codec;
  return {static_cast<int>(codec.output_width), static_cast<int>(codec.output_height), codec.output_components, 8};
}

Resolution JpegReader::Density() const {
  constexpr double kDotsPerInchByUnit[] = {0, 1, 2.54};
  const jpeg_decompress_struct& codec = state_->codec;
  // Unit 0 states only an aspect ratio and gives 0, as does a unit beyond the table. Unit 2 counts
  // per centimetre: 100 becomes 254.
  const double scale = codec.density_unit < std::size(kDotsPerInchByUnit) ? kDotsPerInchByUnit[codec.density_unit] : 0;
  return {codec.X_density * scale, codec.Y_density * scale};
}

bool JpegReader::HasAdobeMarker() const { return state_->codec.saw_Adobe_marker; }

bool JpegReader::IsPortable() const { return !state_->codec.arith_code; }

std::string JpegReader::IccProfile() const {
  JOCTET* bytes = nullptr;
  unsigned size = 0;
  if (!state_->errors.Try([&] { libjpeg::jpeg_read_icc_profile(&state_->codec, &bytes, &size); })) return {};
  // libjpeg allocates the profile with malloc, so free has to release it.
  const std::unique_ptr<JOCTET, void (*)(void*)> owner(bytes, std::free);
  return std::string(AsBytes(bytes, size));
}

void JpegReader::Reduce(int reduction) {
  // Reduction 3 asks for one eighth: 1001 pixels become 126. Layout changes with it, so rows must
  // be sized afterwards; a failure here makes ReadRow return false.
  state_->codec.scale_num = 1;
  state_->codec.scale_denom = 1 << reduction;
  state_->failed |= !state_->errors.Try([&] { libjpeg::jpeg_calc_output_dimensions(&state_->codec); });
}

bool JpegReader::SwitchToBgr() {
  if (state_->codec.out_color_space != JCS_RGB) return false;
  state_->codec.out_color_space = JCS_EXT_BGR;
  return true;
}

bool JpegReader::ReadRow(uint8_t* row) {
  State& state = *state_;
  if (state.failed || state.codec.output_scanline >= state.codec.output_height) return false;
  state.failed = !state.errors.Try([&] {
    // With several scans, jpeg_start_decompress reads them all before the first row comes out.
    if (!std::exchange(state.started, true)) libjpeg::jpeg_start_decompress(&state.codec);
    libjpeg::jpeg_read_scanlines(&state.codec, &row, 1);
  });
  return !state.failed;
}

std::optional<RasterImage> ReadJpeg(std::string_view file) {
  const std::unique_ptr<JpegReader> reader = JpegReader::Open(file);
  std::optional<RasterImage> image = reader ? RasterImage::Create(reader->Layout()) : std::nullopt;
  if (!image) return std::nullopt;
  image->resolution = reader->Density();
  image->icc_profile = reader->IccProfile();
  int rows = 0;
  while (rows < image->layout.height && reader->ReadRow(image->Row(rows))) ++rows;
  // An image that breaks off after some rows is still returned.
  if (rows == 0) return std::nullopt;
  if (image->layout.components == 4 && reader->HasAdobeMarker()) {
    // The complement is 255 minus the sample: 200 becomes 55.
    for (char& sample : image->samples) sample = static_cast<char>(~sample);
  }
  return image;
}

}  // namespace veldomark
