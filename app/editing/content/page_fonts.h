// The fonts that a content's text shows in, as the writers of text see them: each font's codes for characters, and
// installed fonts for what the content's own fonts lack.
#pragma once

#include <QString>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veldomark::app {

/// The character codes of one font.
class TextEncoding {
 public:
  virtual ~TextEncoding() = default;
  /// The codes that show `character`; empty when the font has no code or no glyph for it.
  virtual std::optional<std::string> Codes(char32_t character) = 0;
  /// Codes of two bytes, as composite fonts have.
  virtual bool TwoByteCodes() const = 0;
  /// Whether its text goes down the page, where a "TJ" number that moves the next glyph away is positive.
  virtual bool Vertical() const { return false; }
  /// How far `character` moves the pen, in thousandths of the size; none when the font does not say.
  virtual std::optional<double> Width(char32_t /*character*/) { return std::nullopt; }
  /// One code of a string shown in the font: what it reads as, and how far it moves the pen in thousandths of the size.
  struct ShownCode {
    std::u32string text;
    double width = 0;
  };
  /// The codes of a string shown in the font as it reads them, in the order of `SplitCodes`; empty when the font does
  /// not say. The way back from codes to characters: a font may draw a blank by a code of its own, of another width
  /// than its blank's.
  virtual std::vector<ShownCode> ReadCodes(std::string_view /*bytes*/) { return {}; }
  /// The codes that a string shown in the font holds, in order: by default a byte each, or two where `TwoByteCodes`
  /// (a last byte that makes no whole code left out).
  virtual std::vector<std::string_view> SplitCodes(std::string_view bytes) {
    const std::size_t size = TwoByteCodes() ? 2 : 1;
    std::vector<std::string_view> codes;
    for (std::size_t at = 0; at + size <= bytes.size(); at += size) codes.push_back(bytes.substr(at, size));
    return codes;
  }
};

/// The codes of `bytes` in `encoding`, a byte each where it is unknown.
inline std::vector<std::string_view> CodesIn(TextEncoding* encoding, std::string_view bytes) {
  if (encoding) return encoding->SplitCodes(bytes);
  std::vector<std::string_view> codes;
  for (std::size_t at = 0; at < bytes.size(); ++at) codes.push_back(bytes.substr(at, 1));
  return codes;
}

/// An installed font that shows what the content's own fonts cannot, entered in the resources that the content reads.
struct FallbackFont {
  std::string resource_name;
  QString family;
  TextEncoding* encoding = nullptr;
};

/// The fonts that a page's content names, by their resource names ("/F1").
class PageFonts {
 public:
  virtual ~PageFonts() = default;
  /// Null when the page has no such font, or it cannot be read.
  virtual TextEncoding* Encoding(std::string_view resource_name) = 0;
  /// An installed font that draws `character` and looks like the page's font `like` (its family where one is
  /// installed, else its kind, weight and slant), embedded as a subset of what it shows; empty when no installed font
  /// draws it.
  virtual std::optional<FallbackFont> Fallback(char32_t character, std::string_view like) = 0;
};

}  // namespace veldomark::app
