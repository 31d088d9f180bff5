// Cuts a content stream into tokens. The one lexer of content: the renderer, the text extractor, the stream
// rewriters and (through engine/api) the editor all read content through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace veldomark {

enum class ContentTokenKind : uint8_t {
  kEnd,      ///< Nothing is left.
  kKeyword,  ///< An operator, or true, false, null.
  kNumber,
  kName,           ///< With its slash.
  kLiteralString,  ///< With its parentheses.
  kHexString,      ///< With its angle brackets.
  kDictionary,     ///< "<<" to its own ">>", nested dictionaries and strings included.
  kArrayOpen,
  kArrayClose,
  kInlineImageData,  ///< After an ID: the image's bytes, up to the blank before its EI.
  kOther,            ///< A stray byte such as ")" or ">".
};

struct ContentToken {
  ContentTokenKind kind = ContentTokenKind::kEnd;
  std::string_view text;
  /// The offset of the first byte in the content.
  size_t start = 0;
  /// False for a string, dictionary or inline image that the content ends before closing.
  bool complete = true;

  size_t End() const { return start + text.size(); }
};

/// A token is its text as written: a whole string or dictionary, a bracket, a name, a number or a keyword. Comments
/// and blanks between tokens are passed over.
class ContentLexer {
 public:
  explicit ContentLexer(std::string_view content, size_t position = 0) : content_(content), position_(position) {}

  ContentToken Next();
  /// The text of `Next()`, without its kind and whether it is complete, which take another look at it; empty at the
  /// end of the content.
  std::string_view NextToken();

  std::string_view Content() const { return content_; }
  size_t Position() const { return position_; }
  void Seek(size_t position) {
    position_ = position;
    after_data_operator_ = false;
  }
  /// Goes on in `content`, which holds the same bytes from `position` on, as though nothing had changed.
  void Rebase(std::string_view content, size_t position) {
    content_ = content;
    position_ = position;
  }

 private:
  ContentToken InlineImageData();
  size_t NextStart();
  std::string_view Advance(size_t start, size_t end);
  size_t TokenEnd(size_t start) const;
  size_t DictionaryEnd(size_t start) const;

  std::string_view content_;
  size_t position_ = 0;
  bool after_data_operator_ = false;
};

struct InlineImageEnd {
  size_t data_end;        ///< Where the image's bytes end: at its EI, or at the content's end when there is none.
  size_t after_operator;  ///< After its EI; the content's size when there is none.
};

/// Whether the EI at `position` ends an inline image's data.
bool IsInlineImageEndAt(std::string_view content, size_t position);
/// Where the data that starts at `begin` ends when nothing gives its length: at the first EI that stands apart and
/// that content follows, as it would after a real one and hardly ever inside binary data.
InlineImageEnd FindInlineImageEnd(std::string_view content, size_t begin);

}  // namespace veldomark
