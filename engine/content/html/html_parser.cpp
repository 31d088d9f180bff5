/*
 * Splits markup into tags and runs of words for the renderer. Parse first drops a leading state
 * marker, so the recorded positions count from the text behind it, then hands each piece to
 * NewTagElement or NewWordsElement. The renderer rewrites the resulting tags in place and asks
 * them for attribute values, which are returned as views into the tag.
 */
#include "engine/content/html/html_parser.h"

#include <algorithm>
#include <utility>

#include "engine/content/html/html_state_marker.h"
#include "platform/system/text.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

constexpr size_t kNone = std::string_view::npos;
constexpr std::pair<std::u16string_view, char16_t> kEntities[] = {
    {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&nbsp;", u'\u00A0'}};

/// The length of the attribute at the start of `rest`, whose first "=" stands at `equals`.
size_t AttributeLength(std::string_view rest, size_t equals) {
  // An unquoted value ends at the next blank, a quoted one at its closing quote or, without one,
  // at the end of the text. For color="red" size=3, equals is 5 and the closing quote stands at
  // 10, so the length is 11.
  if (!rest.substr(equals + 1).starts_with('"')) return std::min(rest.find(' '), rest.size());
  return std::min(rest.find('"', equals + 2), rest.size() - 1) + 1;
}

/// Removes the next character or entity from `source`, and returns the character that it stands for.
char16_t TakeCharacter(std::u16string_view& source) {
  // A no-break space is returned as itself, so NewWordsElement keeps it inside a word instead of
  // splitting there. The source must not be empty.
  for (const auto& [entity, character] : kEntities) {
    if (!source.starts_with(entity)) continue;
    source.remove_prefix(entity.size());
    return character;
  }
  const char16_t character = source.front();
  source.remove_prefix(1);
  return character == u'\t' || character == u'\n' || character == u'\r' ? u' ' : character;
}

}  // namespace

std::optional<std::string_view> THTMLTag::Attribute(std::string_view name) const {
  std::optional<std::string_view> value;
  // Later matches overwrite earlier ones, so attributes that ApplyTagEquivalents appends win over
  // those written in the tag.
  for (const std::string_view attribute : attributes) {
    if (attribute.starts_with(name) && attribute.substr(name.size()).starts_with('=')) {
      value = attribute.substr(name.size() + 1);
    }
  }
  if (value && value->starts_with('"')) {
    value->remove_prefix(1);
    if (value->ends_with('"')) value->remove_suffix(1);
  }
  return value;
}

std::string THTMLTag::Output() const {
  std::string text = "<" + tag_type;
  for (const std::string& attribute : attributes) text += " " + attribute;
  return text + ">";
}

std::u16string THTMLWords::Output() const {
  std::u16string text;
  for (const std::u16string& word : words) text += word + u' ';
  if (!text.empty()) text.pop_back();
  return text;
}

void THTMLParser::Parse(std::u16string_view input) {
  elements_.clear();
  input_ = TextAfterStateMarker(input);
  for (size_t position = 0; position < input_.size();) {
    const size_t open = input_.find(u'<', position);
    const size_t close = open == kNone ? kNone : input_.find(u'>', open);
    const bool is_tag = open == position && close != kNone;
    // Without a closing bracket ahead, the rest of the text becomes words, a lone opening bracket
    // included. Either way end lies past position, so the loop terminates.
    const size_t end = is_tag ? close + 1 : close == kNone ? input_.size() : open;
    const std::u16string_view source = input_.substr(position, end - position);
    elements_.push_back(is_tag ? THTMLElement{position, NewTagElement(source)}
                               : THTMLElement{position, NewWordsElement(source)});
    position = end;
  }
}

THTMLTag THTMLParser::NewTagElement(std::u16string_view source) {
  const std::string text = WideToUtf8(source.substr(1, source.size() - 2));
  const size_t blank = text.find(' ');
  THTMLTag tag{LowerCase(text.substr(0, blank)), {}};
  if (blank == kNone) {
    if (tag.tag_type.ends_with('/')) tag.tag_type.pop_back();
    return tag;
  }
  std::string_view rest = Trim(std::string_view(text).substr(blank));
  for (size_t equals = rest.find('='); equals != kNone; equals = rest.find('=')) {
    const std::string_view attribute = rest.substr(0, AttributeLength(rest, equals));
    // Link targets can depend on letter case, so the attributes of "a" keep theirs.
    tag.attributes.push_back(tag.tag_type == "a" ? std::string(attribute) : LowerCase(attribute));
    rest = Trim(rest.substr(attribute.size()));
  }
  return tag;
}

THTMLWords THTMLParser::NewWordsElement(std::u16string_view source) {
  // The list starts with one empty word, so MarkSoftHyphen can read the first word without a
  // check. A blank opens a new word unless another blank precedes it: " a  b " gives "", "a", "b"
  // and "".
  THTMLWords run{{u""}};
  bool after_blank = false;
  while (!source.empty()) {
    const char16_t character = TakeCharacter(source);
    if (character != u' ') {
      run.words.back() += character;
    } else if (!after_blank) {
      run.words.emplace_back();
    }
    after_blank = character == u' ';
  }
  return run;
}

}  // namespace veldomark
