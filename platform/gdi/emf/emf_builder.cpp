/*
 * Serialises metafile records into a string. Add gathers them in a body of their own, because the
 * header that precedes them holds the file size and the record and object counts, which are known
 * only at the end. Finish leaves the body as it is, so it can be called again after further
 * records.
 */
#include "platform/gdi/emf/emf_builder.h"

#include <bit>

#include "platform/gdi/drawing_tools.h"
#include "platform/system/byte_order.h"
#include "platform/system/numbers.h"

namespace veldomark::emf {
namespace {

void AppendRecord(std::string& out, RecordType type, std::initializer_list<int64_t> fields, std::string_view tail) {
  // The outer remainder turns a padding of 4 into 0. Two fields and a tail of 5 bytes take 8 + 8 +
  // 5 + 3 = 24 bytes.
  const size_t padding = (4 - tail.size() % 4) % 4;
  AppendLittleEndian(out, static_cast<uint32_t>(type));
  AppendLittleEndian(out, static_cast<uint32_t>(8 + 4 * fields.size() + tail.size() + padding));
  for (const int64_t field : fields) AppendLittleEndian(out, field, 4);
  out.append(tail).append(padding, '\0');
}

}  // namespace

// Passes the bits on as an unsigned number, so 1.0 becomes 0x3F800000.
int64_t FloatField(double value) { return std::bit_cast<uint32_t>(ToFloat(value)); }

void Builder::Add(RecordType type, std::initializer_list<int64_t> fields, std::string_view tail) {
  AppendRecord(records_, type, fields, tail);
  ++record_count_;
}

// Keeps the highest index plus one: using index 3 alone gives a count of 4.
void Builder::UseObjectIndex(int index) { object_count_ = std::max(object_count_, index + 1); }

std::string Builder::Finish() const {
  // The header has both later extensions, as the system writes it and as some readers demand.
  constexpr int64_t kVersion = 0x10000, kHeaderSize = 108, kEndSize = 20, kEndPaletteOffset = 16;
  constexpr int64_t kDeviceInches = 10, kDeviceMillimeters = 254;  // Whole numbers in both units.
  // An inch is 2540 hundredths of a millimetre, so 96 pixels at 96 dpi give 2540.
  const auto hundredths = [&](int pixels) { return ClampToInt(std::rint(pixels * 2540.0 / dpi_)); };
  const int64_t file_size = kHeaderSize + std::ssize(records_) + kEndSize, device_pixels = kDeviceInches * dpi_;
  std::string file;
  // The 25 fields and the 8 bytes before them make up kHeaderSize, which must change with them.
  // Bounds name the last pixel, hence the minus one, and the record count adds the header and the
  // closing record.
  AppendRecord(file, RecordType::kHeader,
               {0,
                0,
                width_ - 1,
                height_ - 1,  // Bounds.
                0,
                0,
                hundredths(width_),
                hundredths(height_),  // Frame.
                kSignature,
                kVersion,
                file_size,
                record_count_ + 2,
                object_count_,  //
                0,
                0,
                0,  // No description, no palette.
                device_pixels,
                device_pixels,
                kDeviceMillimeters,
                kDeviceMillimeters,
                0,
                0,
                0,  // No pixel format, no OpenGL.
                1000 * kDeviceMillimeters,
                1000 * kDeviceMillimeters},
               {});
  file += records_;
  AppendRecord(file, RecordType::kEndOfFile, {0, kEndPaletteOffset, kEndSize}, {});
  return file;
}

}  // namespace veldomark::emf
