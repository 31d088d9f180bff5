// The front end of HTML-formatted text. The markup only resembles HTML: it has no document structure, its nesting is
// not checked, and it knows three entities.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace veldomark {

struct THTMLTag {
  std::string tag_type;                 ///< In lower case; a closing tag keeps its slash.
  std::vector<std::string> attributes;  ///< As written, in UTF-8; in lower case, except those of "a".

  /// The value of the last attribute of that name, without its quotes.
  std::optional<std::string_view> Attribute(std::string_view name) const;
  std::string Output() const;
};

struct THTMLWords {
  /// An empty word at either end stands for a blank there.
  std::vector<std::u16string> words;

  std::u16string Output() const;
};

struct THTMLElement {
  size_t position = 0;  ///< Where it starts in `THTMLParser::HTMLTextInput()`.
  std::variant<THTMLTag, THTMLWords> content;
};

/// Cuts a markup text into tags and runs of words.
class THTMLParser {
 public:
  /// A state marker at the start of `input` is passed over. `input` must outlive the use of `HTMLTextInput`.
  void Parse(std::u16string_view input);

  std::vector<THTMLElement>& Elements() { return elements_; }
  /// The text that was parsed, without any state marker.
  std::u16string_view HTMLTextInput() const { return input_; }

  static THTMLTag NewTagElement(std::u16string_view source);
  static THTMLWords NewWordsElement(std::u16string_view source);

 private:
  std::u16string_view input_;
  std::vector<THTMLElement> elements_;
};

}  // namespace veldomark
