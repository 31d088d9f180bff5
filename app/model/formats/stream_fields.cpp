#include "app/model/formats/stream_fields.h"

#include <QtEndian>
#include <cmath>

#include "app/model/formats/text_codecs.h"
#include "app/model/product.h"

namespace veldomark::app {
namespace {

constexpr int kExtendedBias = 16383;
constexpr uint16_t kExtendedSign = 0x8000;
constexpr uint16_t kExtendedSpecial = 0x7FFF;  // The exponent of infinities and NaNs.
constexpr uint64_t kIntegerBit = uint64_t{1} << 63;

template <typename Number>
void Write(std::string& stream, Number value) {
  char bytes[sizeof value];
  qToLittleEndian(value, bytes);
  stream.append(bytes, sizeof bytes);
}

template <typename Number>
Number Read(FieldReader& stream) {
  const std::string_view bytes = stream.Take(sizeof(Number));
  return bytes.empty() ? static_cast<Number>(-1) : qFromLittleEndian<Number>(bytes.data());
}

size_t ReadCount(FieldReader& stream) { return std::max(StreamReadInteger(stream), 0); }

}  // namespace

std::string_view FieldReader::Take(size_t count) {
  failed_ |= count > rest_.size();
  const std::string_view taken = failed_ ? std::string_view() : rest_.substr(0, count);
  rest_.remove_prefix(failed_ ? rest_.size() : count);
  return taken;
}

void StreamWriteInteger(std::string& stream, int32_t value) { Write(stream, value); }

void StreamWriteDouble(std::string& stream, double value) { Write(stream, value); }

void StreamWriteExtended(std::string& stream, double value) {
  uint64_t significand = 0;
  int exponent = 0;
  if (!std::isfinite(value)) {
    significand = std::isnan(value) ? kIntegerBit | kIntegerBit >> 1 : kIntegerBit;
    exponent = kExtendedSpecial;
  } else if (value != 0) {
    significand = static_cast<uint64_t>(std::ldexp(std::frexp(std::abs(value), &exponent), 64));
    exponent += kExtendedBias - 1;
  }
  Write(stream, significand);
  Write(stream, static_cast<uint16_t>(exponent | (std::signbit(value) ? kExtendedSign : 0)));
}

void StreamWriteAnsiString(std::string& stream, std::string_view bytes) {
  StreamWriteInteger(stream, static_cast<int32_t>(bytes.size()));
  stream += bytes;
}

void StreamWriteString(std::string& stream, const QString& text) {
  StreamWriteInteger(stream, static_cast<int32_t>(text.size()));
  stream += TextToUtf16Bytes(text);
}

int32_t StreamReadInteger(FieldReader& stream) { return Read<int32_t>(stream); }

double StreamReadDouble(FieldReader& stream) { return Read<double>(stream); }

double StreamReadExtended(FieldReader& stream) {
  const auto significand = Read<uint64_t>(stream);
  const auto head = Read<uint16_t>(stream);
  if (stream.Failed()) return -1;
  const int exponent = head & kExtendedSpecial;
  if (exponent == kExtendedSpecial && significand != kIntegerBit) return std::nan("");
  const double magnitude = std::ldexp(static_cast<double>(significand), exponent - kExtendedBias - 63);
  return head & kExtendedSign ? -magnitude : magnitude;
}

std::string StreamReadAnsiString(FieldReader& stream) { return std::string(stream.Take(ReadCount(stream))); }

QString StreamReadString(FieldReader& stream) { return Utf16BytesToText(stream.Take(ReadCount(stream) * 2)); }

void StreamWriteStamp(std::string& stream) {
  StreamWriteAnsiString(stream, kFileVersion);
  StreamWriteInteger(stream, AppBuild());
}

FileStamp StreamReadStamp(FieldReader& stream) {
  FileStamp stamp;
  stamp.version = StreamReadAnsiString(stream);
  stamp.build = StreamReadInteger(stream);
  return stamp;
}

std::optional<int32_t> StreamReadChoice(FieldReader& stream, int32_t count) {
  const int32_t value = StreamReadInteger(stream);
  if (stream.Failed() || value < 0 || value >= count) return std::nullopt;
  return value;
}

}  // namespace veldomark::app
