// How texts and bytes are packed into projects and templates. "ANSI" is Windows-1252 and round-trips every byte, so
// these files can carry binary data in their text fields.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace veldomark::app {

QString AnsiToText(std::string_view bytes);
std::string TextToAnsi(const QString& text);
/// Little-endian, without a byte-order mark.
std::string TextToUtf16Bytes(const QString& text);
QString Utf16BytesToText(std::string_view bytes);

/// Four upper-case digits for each character, the low byte first.
QString TextToHex(const QString& text);
/// Empty unless the text is made of whole groups of four digits.
QString HexToText(const QString& hex);

/// A zlib stream of a byte count and the bytes.
std::string CompressAnsiString(std::string_view bytes);
std::optional<std::string> DecompressAnsiString(std::string_view compressed);
/// A zlib stream of the text's ANSI bytes, itself held as ANSI text.
QString CompressText(const QString& text);
std::optional<QString> DecompressText(const QString& compressed);

/// The file's bytes as ANSI text; empty for a missing file.
QString LoadFileAsText(const QString& path);
bool SaveTextAsFile(const QString& text, const QString& path);

}  // namespace veldomark::app
