/*
 * Cuts an enhanced metafile into records and decodes their little-endian fields. TakeRecord slices
 * one record off the view and returns a reader limited to that slice; the field methods move the
 * reader on through Bytes, which checks the range for them. ReadHeader takes the first record the
 * same way, and Width and Height turn its frame into pixels of the reference device.
 */
#include "platform/gdi/emf/record_reader.h"

#include <bit>

#include "platform/system/byte_order.h"
#include "platform/system/numbers.h"

namespace veldomark::emf {
namespace {

constexpr size_t kRecordPrefixSize = 8;

int ToPixels(double hundredths, double pixels, double millimeters) {
  // A frame 21000 hundredths wide on a device of 1920 pixels and 480 millimetres gives 21000 *
  // 1920 / 48000 = 840.
  return ClampToInt(std::rint(hundredths * pixels / (100 * millimeters)), 1);
}

}  // namespace

std::string_view RecordReader::Bytes(uint64_t count) {
  // A reader made by At may start beyond the record, where Remaining is 0 and even an empty read
  // has to fail. Comparing `count` with what remains avoids a sum that could overflow.
  if (position_ > record_.size() || count > Remaining()) throw BadRecord();
  position_ += count;
  return record_.substr(position_ - count, count);
}

uint32_t RecordReader::Unsigned() { return ReadLittleEndian<uint32_t>(Bytes(4), 0); }
uint16_t RecordReader::Word() { return ReadLittleEndian<uint16_t>(Bytes(2), 0); }

double RecordReader::Float() {
  const auto value = std::bit_cast<float>(Unsigned());
  if (!std::isfinite(value)) throw BadRecord();
  return value;
}

Point RecordReader::LongPoint() { return {1.0 * Signed(), 1.0 * Signed()}; }
Point RecordReader::ShortPoint() { return {1.0 * Short(), 1.0 * Short()}; }
Rect RecordReader::Box() { return {1.0 * Signed(), 1.0 * Signed(), 1.0 * Signed(), 1.0 * Signed()}; }
Matrix RecordReader::Transform() { return {Float(), Float(), Float(), Float(), Float(), Float()}; }

std::optional<Record> TakeRecord(std::string_view& file) {
  const auto type = static_cast<RecordType>(ReadLittleEndian<uint32_t>(file, 0));
  const auto size = ReadLittleEndian<uint32_t>(file, 4);
  // A size below the prefix, such as 0, would keep a caller's loop from moving on.
  if (size < kRecordPrefixSize || size > file.size() || type == RecordType::kEndOfFile) return std::nullopt;
  const RecordReader fields(file.substr(0, size), kRecordPrefixSize);
  file.remove_prefix(size);
  return Record{type, fields};
}

int Header::Width() const { return ToPixels(frame.Width(), device_pixels.x, device_millimeters.x); }
int Header::Height() const { return ToPixels(frame.Height(), device_pixels.y, device_millimeters.y); }

std::optional<Header> ReadHeader(std::string_view file) {
  constexpr size_t kFieldsSize = 80, kCountsAndOffsetsSize = 28;
  auto record = TakeRecord(file);
  // The reads below take 16 + 16 + 4 + 28 + 8 + 8 = 80 bytes, so after this check none of them
  // throws.
  if (!record || record->type != RecordType::kHeader || record->fields.Remaining() < kFieldsSize) return std::nullopt;
  RecordReader& fields = record->fields;
  Header header{fields.Box(), fields.Box()};
  if (fields.Unsigned() != kSignature) return std::nullopt;
  fields.Skip(kCountsAndOffsetsSize);
  header.device_pixels = fields.LongPoint();
  header.device_millimeters = fields.LongPoint();
  const auto has_area = [](Point size) { return size.x > 0 && size.y > 0; };
  if (header.frame.IsEmpty() || !has_area(header.device_pixels) || !has_area(header.device_millimeters))
    return std::nullopt;
  return header;
}

}  // namespace veldomark::emf
