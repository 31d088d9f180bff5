/*
 * Converts printer settings to and from a little-endian record of fixed size. One table gives each
 * setting its place, width and presence bit, and both directions walk it. A setting counts as
 * present when its bit is set, which Write does along with the value.
 */
#include "platform/printing/device_mode.h"

#include "platform/system/byte_order.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

struct Field {
  size_t offset;
  size_t size;
  // Zero for a field without a presence bit, which also ends the recursion in Write.
  uint32_t bit = 0;
};

constexpr size_t kRecordSize = 220;
constexpr size_t kLongestName = 31;
constexpr int kVersion = 0x401;
constexpr Field kVersionField{64, 2};
constexpr Field kSizeField{68, 2};
constexpr Field kBitsField{72, 4};
constexpr Field kVerticalResolution{96, 2, 0x2000};

/// In the order of PrinterSetting.
constexpr Field kFields[kPrinterSettingCount] = {
    {78, 2, 0x2},    {80, 2, 0x4},     {82, 2, 0x8},   {86, 2, 0x100},      {90, 2, 0x400}, {92, 2, 0x800},
    {94, 2, 0x1000}, {100, 2, 0x8000}, {88, 2, 0x200}, {196, 4, 0x2000000}, {76, 2, 0x1},
};

int Read(std::string_view record, const Field& field) {
  // Read as signed, since qualities such as -4 are negative.
  return field.size == 2 ? ReadLittleEndian<int16_t>(record, field.offset)
                         : ReadLittleEndian<int32_t>(record, field.offset);
}

void Write(std::string& record, const Field& field, int value) {
  std::string bytes;
  // Capped so that a value like 40000 is stored as 32767 and does not turn negative.
  AppendLittleEndian(bytes, field.size == 2 ? std::min<int>(value, INT16_MAX) : value, field.size);
  record.replace(field.offset, field.size, bytes);
  if (field.bit != 0) Write(record, kBitsField, Read(record, kBitsField) | static_cast<int>(field.bit));
}

}  // namespace

std::optional<DeviceMode> DeviceMode::FromBytes(std::string_view bytes) {
  if (bytes.size() != kRecordSize || Read(bytes, kSizeField) != kRecordSize) return std::nullopt;
  DeviceMode mode;
  for (int i = 0; i < kPrinterSettingCount; ++i) {
    if (Read(bytes, kBitsField) & kFields[i].bit) mode.values_[i] = Read(bytes, kFields[i]);
  }
  return mode;
}

std::string DeviceMode::ToBytes(std::string_view printer_name) const {
  // 31 characters of two bytes take 62 of the 64 bytes before the version, leaving room for the
  // terminating zero.
  std::string record = WideToUtf16LE(Utf8ToWide(printer_name).substr(0, kLongestName));
  record.resize(kRecordSize);
  Write(record, kVersionField, kVersion);
  Write(record, kSizeField, kRecordSize);
  for (int i = 0; i < kPrinterSettingCount; ++i) {
    if (values_[i]) Write(record, kFields[i], *values_[i]);
  }
  // An unset quality compares as less than 0, so it is skipped like the negative ones.
  if (const auto dpi = Get(PrinterSetting::kPrintQuality); dpi > 0) Write(record, kVerticalResolution, *dpi);
  return record;
}

}  // namespace veldomark
