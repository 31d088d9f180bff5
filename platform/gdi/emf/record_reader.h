// Checked reading of metafile records.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "platform/gdi/emf/emf_format.h"
#include "platform/system/geometry.h"

namespace veldomark::emf {

/// A record that is too short for what it announces, or whose values make no sense. It is to be dropped.
class BadRecord : public std::runtime_error {
 public:
  BadRecord() : std::runtime_error("Malformed metafile record") {}
};

/// Reads the little-endian fields of one record in order. Whatever would leave the record throws BadRecord.
class RecordReader {
 public:
  RecordReader(std::string_view record, size_t position) : record_(record), position_(position) {}

  uint32_t Unsigned();
  int32_t Signed() { return static_cast<int32_t>(Unsigned()); }
  uint16_t Word();
  int16_t Short() { return static_cast<int16_t>(Word()); }
  uint8_t Byte() { return static_cast<uint8_t>(Bytes(1)[0]); }
  /// Always finite.
  double Float();
  template <typename Enum>
  Enum As() {
    return static_cast<Enum>(Unsigned());
  }

  Point LongPoint();
  Point ShortPoint();
  /// Left, top, right and bottom as they stand.
  Rect Box();
  Matrix Transform();

  std::string_view Bytes(uint64_t count);
  std::string_view Rest() { return Bytes(Remaining()); }
  size_t Remaining() const { return position_ < record_.size() ? record_.size() - position_ : 0; }
  void Skip(uint64_t count) { Bytes(count); }
  /// A reader of the same record from an offset that the record gives.
  RecordReader At(size_t offset) const { return {record_, offset}; }

 private:
  std::string_view record_;
  size_t position_;
};

struct Record {
  RecordType type;
  RecordReader fields;  ///< Starts after the type and the size.
};

/// Takes the first record off `file`; nothing at its end, or when what is left is no whole record.
std::optional<Record> TakeRecord(std::string_view& file);

struct Header {
  Rect bounds;  ///< Of the ink, in pixels of the reference device.
  Rect frame;   ///< Of the picture, in hundredths of a millimetre.
  Point device_pixels;
  Point device_millimeters;

  /// The picture's size in whole pixels of the reference device; at least 1.
  int Width() const;
  int Height() const;
};

/// Nothing unless the file is an enhanced metafile with a picture and a reference device of some size.
std::optional<Header> ReadHeader(std::string_view file);

}  // namespace veldomark::emf
