// Cuts a content stream into tokens.
#pragma once

#include <string_view>

namespace veldomark {

/// A token is its text as written: a whole string or dictionary, a bracket, a name, a number or a keyword.
class ContentLexer {
 public:
  explicit ContentLexer(std::string_view content) : content_(content) {}

  /// Empty at the end of the content.
  std::string_view NextToken();

  std::string_view Content() const { return content_; }
  size_t Position() const { return position_; }
  void Seek(size_t position) { position_ = position; }

 private:
  size_t TokenEnd(size_t start) const;
  size_t DictionaryEnd(size_t start) const;

  std::string_view content_;
  size_t position_ = 0;
};

}  // namespace veldomark
