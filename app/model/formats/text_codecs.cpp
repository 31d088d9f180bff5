#include "app/model/formats/text_codecs.h"

#define ZLIB_CONST
#include <zlib.h>

#include "app/model/formats/stream_fields.h"
#include "app/model/util/files.h"
#include "app/model/util/text.h"
#include "platform/system/scope_guards.h"
#include "platform/system/text.h"
#include "platform/system/unicode.h"

namespace veldomark::app {
namespace {

constexpr size_t kLargestField = std::numeric_limits<int32_t>::max();

std::string Deflate(std::string_view bytes) {
  uLongf size = compressBound(bytes.size());
  std::string packed(size, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size(),
            Z_BEST_COMPRESSION);
  packed.resize(size);
  return packed;
}

/// Unlike a PDF stream, one of our own files is either whole or refused.
std::optional<std::string> Inflate(std::string_view packed) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return std::nullopt;
  const ScopeExit end([&] { inflateEnd(&stream); });
  stream.next_in = reinterpret_cast<const Bytef*>(packed.data());
  stream.avail_in = packed.size();

  std::string bytes;
  int status = Z_OK;
  while (status == Z_OK && bytes.size() <= kLargestField) {
    char buffer[32768];
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    status = inflate(&stream, Z_NO_FLUSH);
    bytes.append(buffer, sizeof buffer - stream.avail_out);
  }
  return status == Z_STREAM_END ? std::optional(std::move(bytes)) : std::nullopt;
}

}  // namespace

QString AnsiToText(std::string_view bytes) { return FromWide(AnsiToWide(bytes)); }

std::string TextToAnsi(const QString& text) { return WideToAnsi(ToWide(text)); }

std::string TextToUtf16Bytes(const QString& text) { return WideToUtf16LE(ToWide(text)); }

QString Utf16BytesToText(std::string_view bytes) { return FromWide(Utf16LEToWide(bytes)); }

QString TextToHex(const QString& text) { return QString::fromStdString(BytesToHex(TextToUtf16Bytes(text))); }

QString HexToText(const QString& hex) {
  const bool digits_only = std::ranges::all_of(hex, [](QChar c) { return HexDigitValue(c.unicode()) >= 0; });
  return digits_only && hex.size() % 4 == 0 ? Utf16BytesToText(HexToBytes(hex.toStdString())) : QString();
}

std::string CompressAnsiString(std::string_view bytes) {
  std::string field;
  StreamWriteAnsiString(field, bytes);
  return Deflate(field);
}

std::optional<std::string> DecompressAnsiString(std::string_view compressed) {
  const auto field = Inflate(compressed);
  if (!field) return std::nullopt;
  FieldReader reader(*field);
  std::string bytes = StreamReadAnsiString(reader);
  return reader.Failed() ? std::nullopt : std::optional(std::move(bytes));
}

QString CompressText(const QString& text) { return AnsiToText(Deflate(TextToAnsi(text))); }

std::optional<QString> DecompressText(const QString& compressed) {
  const auto bytes = Inflate(TextToAnsi(compressed));
  return bytes ? std::optional(AnsiToText(*bytes)) : std::nullopt;
}

QString LoadFileAsText(const QString& path) { return AnsiToText(ReadFileBytes(path).value_or("")); }

bool SaveTextAsFile(const QString& text, const QString& path) { return WriteFileBytes(path, TextToAnsi(text)); }

}  // namespace veldomark::app
