// The fields of the application's own binary files: little-endian, untagged, read in the order they were written.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veldomark::app {

void StreamWriteInteger(std::string& stream, int32_t value);
void StreamWriteDouble(std::string& stream, double value);
/// Ten bytes of x87 extended precision.
void StreamWriteExtended(std::string& stream, double value);
/// A byte count and the bytes.
void StreamWriteAnsiString(std::string& stream, std::string_view bytes);
/// A count of UTF-16 code units and the units.
void StreamWriteString(std::string& stream, const QString& text);

/// A position in bytes that the caller keeps alive.
class FieldReader {
 public:
  explicit FieldReader(std::string_view bytes) : rest_(bytes) {}

  /// The next `count` bytes. When fewer are left it gives none, and the reader has failed for good.
  std::string_view Take(size_t count);
  size_t Remaining() const { return rest_.size(); }
  bool Failed() const { return failed_; }

 private:
  std::string_view rest_;
  bool failed_ = false;
};

/// A field that is cut short reads as -1 or as an empty text; the reader's Failed() tells that from a stored value.
int32_t StreamReadInteger(FieldReader& stream);
double StreamReadDouble(FieldReader& stream);
double StreamReadExtended(FieldReader& stream);
std::string StreamReadAnsiString(FieldReader& stream);
QString StreamReadString(FieldReader& stream);

/// What begins each of the application's template files: the version text and the build that wrote it.
struct FileStamp {
  std::string version;
  int32_t build = -1;
};
void StreamWriteStamp(std::string& stream);
FileStamp StreamReadStamp(FieldReader& stream);
/// An entry of a list of `count`, from 0; empty when the value stored lies outside the list or the field is cut short.
std::optional<int32_t> StreamReadChoice(FieldReader& stream, int32_t count);

}  // namespace veldomark::app
