// The tokens of a content stream, with their byte offsets, as the engine itself reads them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace veldomark {

struct PDFContentToken {
  enum class Kind : uint8_t {
    kEnd,      ///< Nothing is left.
    kKeyword,  ///< An operator, or true, false, null.
    kNumber,
    kName,           ///< With its slash.
    kLiteralString,  ///< With its parentheses.
    kHexString,      ///< With its angle brackets.
    kDictionary,     ///< "<<" to its own ">>".
    kArrayOpen,
    kArrayClose,
    kInlineImage,  ///< A whole inline image, "BI" through "EI".
    kOther,        ///< A stray byte such as ")" or ">".
  };

  Kind kind = Kind::kEnd;
  /// [start, end) in the content.
  size_t start = 0;
  size_t end = 0;
  /// False for a string, dictionary or inline image that the content ends before closing.
  bool complete = true;
};

/// Reads tokens one after the other. Comments and blanks are passed over; the content is borrowed.
class PDFContentTokenReader {
 public:
  explicit PDFContentTokenReader(std::string_view content) : content_(content) {}

  PDFContentToken Next();
  std::string_view TextOf(const PDFContentToken& token) const {
    return content_.substr(token.start, token.end - token.start);
  }

 private:
  std::string_view content_;
  size_t position_ = 0;
};

}  // namespace veldomark
