// An object's dictionary as the engine writes it out (`GetObjectToString`), its entries read at the top level.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/editing/content/content_tokenizer.h"
#include "platform/system/numbers.h"

namespace veldomark::app {

/// The value of an object as written; an object that is no dictionary has no entries. A stream's data are not read.
class ObjectDictionary {
 public:
  ObjectDictionary() = default;
  explicit ObjectDictionary(std::string source) : source_(std::move(source)) {
    ContentTokenizer outer(source_);
    const ContentTokenItem first = outer.Next();
    if (first.kind != ContentTokenKind::kDictionary || first.text.size() < 4) return;
    body_ = first.text.substr(2, first.text.size() - 4);
    ContentTokenizer tokens(body_);
    for (ContentTokenItem token = tokens.Next(); !token.IsEnd(); token = tokens.Next()) tokens_.push_back(token);
  }
  ObjectDictionary(const ObjectDictionary&) = delete;
  ObjectDictionary& operator=(const ObjectDictionary&) = delete;

  bool Empty() const { return tokens_.empty(); }

  /// Whether `key` has a value other than null, which stands for none.
  bool Has(std::string_view key) const {
    const auto at = Find(key);
    return at && tokens_[*at].text != "null";
  }

  /// The position of the value of `key`, a name with its slash.
  std::optional<std::size_t> Find(std::string_view key) const {
    int depth = 0;
    for (std::size_t i = 0; i + 1 < tokens_.size(); ++i) {
      const ContentTokenKind kind = tokens_[i].kind;
      if (kind == ContentTokenKind::kArrayOpen) ++depth;
      if (kind == ContentTokenKind::kArrayClose) --depth;
      if (depth != 0 || kind != ContentTokenKind::kName) continue;
      if (tokens_[i].text == key) return i + 1;
      if (tokens_[i + 1].kind == ContentTokenKind::kName) ++i;  // A name as the value is no key.
    }
    return std::nullopt;
  }

  /// The object that the value at `at` refers to ("12 0 R"); 0 when it is no reference.
  int Reference(std::size_t at) const {
    if (at + 2 >= tokens_.size() || tokens_[at].kind != ContentTokenKind::kNumber ||
        tokens_[at + 1].kind != ContentTokenKind::kNumber || tokens_[at + 2].text != "R") {
      return 0;
    }
    return ParseInt(tokens_[at].text).value_or(0);
  }
  int Reference(std::string_view key) const {
    const auto at = Find(key);
    return at ? Reference(*at) : 0;
  }
  std::optional<double> Number(std::string_view key) const {
    const auto at = Find(key);
    if (!at || tokens_[*at].kind != ContentTokenKind::kNumber) return std::nullopt;
    return ParseDecimalNumber(tokens_[*at].text);
  }
  std::string_view Name(std::string_view key) const {
    const auto at = Find(key);
    return at && tokens_[*at].kind == ContentTokenKind::kName ? tokens_[*at].text : std::string_view();
  }
  /// A direct dictionary at `key`, as text; empty when there is none.
  std::string Inline(std::string_view key) const {
    const auto at = Find(key);
    return at && tokens_[*at].kind == ContentTokenKind::kDictionary ? std::string(tokens_[*at].text) : std::string();
  }
  /// The objects that the array at `key` refers to; nothing when it is no array of references alone.
  std::optional<std::vector<int>> ReferencesIn(std::string_view key) const {
    const auto at = Find(key);
    if (!at || tokens_[*at].kind != ContentTokenKind::kArrayOpen) return std::nullopt;
    std::vector<int> objects;
    for (std::size_t i = *at + 1; i < tokens_.size(); i += 3) {
      if (tokens_[i].kind == ContentTokenKind::kArrayClose) return objects;
      const int object = Reference(i);
      if (!object) return std::nullopt;
      objects.push_back(object);
    }
    return std::nullopt;
  }
  /// The objects referred to by the entries, by key.
  std::vector<std::pair<std::string, int>> References() const {
    std::vector<std::pair<std::string, int>> entries;
    for (std::size_t i = 0; i + 1 < tokens_.size(); ++i) {
      if (tokens_[i].kind != ContentTokenKind::kName) continue;
      if (const int object = Reference(i + 1)) {
        entries.emplace_back(tokens_[i].text, object);
        i += 3;
      }
    }
    return entries;
  }

 private:
  std::string source_;
  std::string_view body_;
  std::vector<ContentTokenItem> tokens_;
};

}  // namespace veldomark::app
