#include "engine/core/syntax.h"

#include <algorithm>

#include "platform/system/text.h"

namespace veldomark {
namespace {

/// The bytes that literal strings escape, and the letters that stand for them.
constexpr std::string_view kEscapedBytes = "\b\t\n\f\r()\\";
constexpr std::string_view kEscapeLetters = "btnfr()\\";

constexpr std::array<char, 256> kEscapeLetterOf = [] {
  std::array<char, 256> letters{};
  for (size_t i = 0; i < kEscapedBytes.size(); ++i) letters[kEscapedBytes[i]] = kEscapeLetters[i];
  return letters;
}();

bool IsOctal(char c) { return c >= '0' && c <= '7'; }

void DropLineFeed(std::string_view& text) {
  if (text.starts_with('\n')) text.remove_prefix(1);
}

/// Reads what follows a backslash.
void ReadEscape(std::string_view& text, std::string& bytes) {
  if (IsOctal(text.front())) {
    int value = 0;
    for (int digits = 0; digits < 3 && !text.empty() && IsOctal(text.front()); ++digits, text.remove_prefix(1)) {
      value = value * 8 + (text.front() - '0');
    }
    bytes += static_cast<char>(value);
    return;
  }
  const char c = text.front();
  text.remove_prefix(1);
  if (c == '\r') {
    DropLineFeed(text);
  } else if (c != '\n') {
    const size_t letter = kEscapeLetters.find(c);
    bytes += letter == std::string_view::npos ? c : kEscapedBytes[letter];
  }
}

}  // namespace

size_t FindLiteralStringEnd(std::string_view text, size_t position) {
  for (size_t depth = 0; position < text.size(); ++position) {
    const char c = text[position];
    if (c == '\\') {
      ++position;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')' && --depth == 0) {
      return position + 1;
    }
  }
  return std::string_view::npos;
}

std::string DecodeString(std::string_view token, LineEnds line_ends) {
  std::string bytes;
  DecodeStringInto(token, bytes, line_ends);
  return bytes;
}

void DecodeStringInto(std::string_view token, std::string& bytes, LineEnds line_ends) {
  bytes.clear();
  if (token.size() < 2) return;
  std::string_view text = token.substr(1, token.size() - 2);
  bytes.reserve(text.size());
  const bool normalize = line_ends == LineEnds::kNormalize;
  // Most strings hold few escapes: the bytes between them are copied as they stand.
  const auto plain_length = [&] {
    if (!normalize) return std::min(text.find('\\'), text.size());
    return static_cast<size_t>(std::ranges::find_if(text, [](char c) { return c == '\\' || c == '\r'; }) -
                               text.begin());
  };
  while (!text.empty()) {
    const size_t plain = plain_length();
    bytes.append(text.substr(0, plain));
    text.remove_prefix(plain);
    if (text.empty()) break;
    const char c = text.front();
    text.remove_prefix(1);
    if (c == '\r') {
      bytes += '\n';
      DropLineFeed(text);
    } else if (text.empty()) {
      bytes += c;  // A backslash that ends the string stands for itself.
    } else {
      ReadEscape(text, bytes);
    }
  }
}

std::string DecodeHex(std::string_view token) {
  return token.starts_with('<') && token.ends_with('>') ? HexToBytes(token) : std::string();
}

std::string DecodeName(std::string_view text) {
  std::string name;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '#' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 && HexDigitValue(text[i + 2]) >= 0) {
      name += HexToBytes(text.substr(i + 1, 2));
      i += 2;
    } else {
      name += text[i];
    }
  }
  return name;
}

void AppendLiteralString(std::string& out, std::string_view bytes) {
  out += '(';
  for (const char c : bytes) {
    const char letter = kEscapeLetterOf[static_cast<unsigned char>(c)];
    if (letter) out += '\\';
    out += letter ? letter : c;
  }
  out += ')';
}

void AppendHexString(std::string& out, std::string_view bytes) {
  out += '<';
  AppendHex(out, bytes);
  out += '>';
}

void AppendName(std::string& out, std::string_view name) {
  out += '/';
  for (const char& c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte > ' ' && byte < 0x7F && IsPdfRegular(c) && c != '#' && c != '}') {
      out += c;
    } else {
      out += '#';
      AppendHex(out, {&c, 1});
    }
  }
}

}  // namespace veldomark
