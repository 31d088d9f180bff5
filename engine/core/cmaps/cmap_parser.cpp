/*
 * Reads CMap text into a CMap object in one forward pass. The tokenizer cuts the text into views,
 * and the parser's main loop looks at each token together with the one before it, to pick up
 * settings and find the start of a block. A block is then read entry by entry, each entry becoming
 * a range in the CMap. A malformed hexadecimal string costs only its entry, whereas a token that
 * should be a number and is not sets `failed_`, which ends the parse with null. The text must
 * outlive the parse, but the finished CMap holds copies.
 */
#include "engine/core/cmaps/cmap_parser.h"

#include <array>

#include "engine/core/syntax.h"
#include "engine/core/zov_buffer.h"
#include "platform/system/numbers.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

bool EndsWord(char c) { return IsPdfWhitespace(c) || c == '%' || c == '[' || c == ']' || c == '<' || c == '/'; }
// A token that passes has at least two characters, as no single one is both brackets, so
// ForEachHexDigit can take off two.
bool IsHexString(std::string_view token) { return token.starts_with('<') && token.ends_with('>'); }

/// What each byte is in a hexadecimal string: the value of a digit, white space to pass over, or anything else.
constexpr uint8_t kHexSpace = 0xFE;
constexpr uint8_t kNotHex = 0xFF;
// Filled at compile time. Digits have values below 16, so the two markers cannot be mistaken for
// one.
constexpr std::array<uint8_t, 256> kHexValues = [] {
  std::array<uint8_t, 256> values{};
  for (size_t c = 0; c < values.size(); ++c) {
    const int digit = HexDigitValue(static_cast<char32_t>(c));
    values[c] = digit >= 0 ? static_cast<uint8_t>(digit) : IsPdfWhitespace(static_cast<char>(c)) ? kHexSpace : kNotHex;
  }
  return values;
}();

/// Calls `digit` with the value of each digit of a hexadecimal string; false when it holds anything else. The
/// predefined CMaps hold some hundred thousand of them.
template <typename Function>
bool ForEachHexDigit(std::string_view token, Function digit) {
  for (const char c : token.substr(1, token.size() - 2)) {
    // Without the cast, a byte above 0x7F could be negative as a `char` and index outside the
    // table.
    const uint8_t value = kHexValues[static_cast<uint8_t>(c)];
    if (value < 16) {
      digit(uint32_t{value});
    } else if (value == kNotHex) {
      // The digits before the bad character have already been passed on, so callers must discard
      // what they gathered.
      return false;
    }
  }
  return true;
}

class Tokenizer {
 public:
  explicit Tokenizer(std::string_view text) : rest_(text) {}

  /// The next token; empty at the end of the text.
  std::string_view Next() {
    rest_.remove_prefix(SkipWhitespaceAndComments(rest_, 0));
    const std::string_view token = rest_.substr(0, TokenLength());
    rest_.remove_prefix(token.size());
    return token;
  }

 private:
  size_t TokenLength() const {
    // For an empty rest the length does not matter: the substring is empty, which is the sign for
    // the end.
    if (rest_.empty() || rest_[0] == '[' || rest_[0] == ']') return 1;
    // Must come before the test for a single bracket, which would swallow the start of a
    // dictionary up to the next '>'.
    if (rest_.starts_with("<<")) return 2;
    // A string that is never closed takes the whole rest of the text, and then fails IsHexString
    // for want of its '>'.
    if (rest_[0] == '<') return std::min(rest_.find('>'), rest_.size()) + 1;
    // The search starts at the second character, so a name's own slash does not end it and every
    // token moves the reader on.
    return static_cast<size_t>(std::find_if(rest_.begin() + 1, rest_.end(), EndsWord) - rest_.begin());
  }

  std::string_view rest_;
};

class THalvikPDFLibraryCMapParser {
 public:
  explicit THalvikPDFLibraryCMapParser(std::string_view text) : tokens_(text) {}

  std::unique_ptr<THalvikPDFLibraryCMap> Parse() {
    bool in_cmap = false;
    std::string_view previous;
    // ReadBlock consumes the tokens of a block itself, so this loop goes on after the block's end.
    for (auto token = tokens_.Next(); !token.empty() && token != "endcmap"; previous = token, token = tokens_.Next()) {
      ReadSetting(previous, token);
      in_cmap |= token == "begincmap";
      const auto* block = std::ranges::find(kBlocks, token, &Block::begin);
      // Blocks count only after "begincmap", while settings are taken from before it too.
      if (in_cmap && block != std::end(kBlocks)) ReadBlock(*block);
      if (failed_) return nullptr;
    }
    return std::move(cmap_);
  }

 private:
  enum class Target { kNone, kText, kCID };

  struct Block {
    std::string_view begin;
    std::string_view end;
    bool has_high_code;
    Target target;
  };

  static constexpr Block kBlocks[] = {
      {"begincodespacerange", "endcodespacerange", true, Target::kNone},
      {"beginbfchar", "endbfchar", false, Target::kText},
      {"beginbfrange", "endbfrange", true, Target::kText},
      {"begincidchar", "endcidchar", false, Target::kCID},
      {"begincidrange", "endcidrange", true, Target::kCID},
  };

  void ReadSetting(std::string_view previous, std::string_view token) {
    if (previous == "/CMapType") {
      if (token == "0" || token == "1") cmap_->SetCMapType(TPDFHalvikPDFLibraryCMapType::kGIDToCID);
      if (token == "2") cmap_->SetCMapType(TPDFHalvikPDFLibraryCMapType::kToUnicode);
    } else if (previous == "/WMode") {
      cmap_->SetVertical(token == "1");
    } else if (token == "usecmap" && !previous.empty()) {
      // Drops the slash of the name. The check for an empty `previous` matters when "usecmap" is
      // the first token, as `substr(1)` throws on an empty view.
      cmap_->SetUseCMapName(std::string(previous.substr(1)));
    }
  }

  /// Reads every entry up to the block's end, as readers do: producers write more entries than the count before the
  /// block says, and fewer.
  void ReadBlock(const Block& block) {
    // Low code, perhaps a high code, perhaps a target: 2 tokens for a code-space range or a single
    // code, 3 for a mapped range.
    const size_t entry_size = 1 + size_t{block.has_high_code} + size_t{block.target != Target::kNone};
    std::array<std::string_view, 3> entry;
    size_t size = 0;
    bool unreadable = false;  // After an array where a CID belongs, what follows in the block is not read.
    for (auto token = tokens_.Next(); !token.empty() && token != block.end && !failed_; token = tokens_.Next()) {
      if (unreadable) continue;
      entry[size++] = token;
      // An entry that the block's end cuts short is never added.
      if (size < entry_size) continue;
      if (token == "[" && block.target == Target::kCID) {
        unreadable = true;
      } else {
        // A block of single codes passes its low code twice, which makes a range of one code.
        AddEntry(block.target, entry[0], entry[block.has_high_code ? 1 : 0], token);
      }
      size = 0;
    }
  }

  void AddEntry(Target target, std::string_view low_token, std::string_view high_token, std::string_view value) {
    const auto low = ReadNumber(low_token);
    const auto high = ReadNumber(high_token);
    // The two ends of a mapped range must be of equal length. A code-space range takes the length
    // of its low end.
    const bool valid = low && high && (target == Target::kNone || low->length == high->length);
    if (target == Target::kText && value == "[") {
      // The array is read even when the bounds are bad, or its items would be taken for the next
      // entries.
      ReadDestinationArray(valid ? low : std::nullopt, valid ? high->value : 0);
    } else if (valid && target == Target::kText) {
      cmap_->AddBFRange(*low, high->value, ReadDestination(value));
    } else if (valid && target == Target::kCID) {
      if (const auto cid = ReadNumber(value)) cmap_->AddCIDRange(*low, high->value, static_cast<uint16_t>(cid->value));
    } else if (valid) {
      cmap_->AddCodespaceRange(*low, high->value);
    }
  }

  /// Gives each code from `low` to `high` the next item of an array, and passes over the rest of the array.
  void ReadDestinationArray(std::optional<CharCode> low, uint32_t high) {
    // In 64 bits the code can step past 0xFFFFFFFF without wrapping to 0, and the start value for
    // a missing `low` exceeds any `high`, so every item is skipped. For <01> <03> [<0041> <0042>],
    // code 1 gets U+0041, code 2 gets U+0042 and code 3 nothing.
    uint64_t code = low ? low->value : UINT64_MAX;
    for (auto token = tokens_.Next(); !token.empty() && token != "]"; token = tokens_.Next()) {
      if (code > high) continue;
      // Counts up even when the item turns out empty, so later items keep their places.
      const auto value = static_cast<uint32_t>(code++);
      cmap_->AddBFRange({value, low->length}, value, ReadDestination(token));
    }
  }

  std::optional<CharCode> ReadNumber(std::string_view token) {
    if (!IsHexString(token)) {
      if (const auto small = SmallDecimal(token)) return CharCode{*small, 2};
      const auto decimal = ParseInt64(token);
      // Only a token that is no number fails the parse; a negative number merely loses its entry.
      failed_ |= !decimal;
      if (!decimal || *decimal < 0) return std::nullopt;
      return CharCode{static_cast<uint32_t>(*decimal), 2};
    }
    uint32_t value = 0;
    size_t digits = 0;
    const bool valid = ForEachHexDigit(token, [&](uint32_t digit) {
      // Beyond eight digits the first ones are shifted out and the last eight remain.
      value = value << 4 | digit;
      ++digits;
    });
    if (!valid || digits == 0) return std::nullopt;
    // The written digits set the length, leading zeros included: <41> has one byte, <0041> two,
    // and <123> rounds up to two.
    return CharCode{value, static_cast<uint8_t>(std::min<size_t>((digits + 1) / 2, 4))};
  }

  /// The value of up to nine decimal digits, which is how nearly every CID is written.
  static std::optional<uint32_t> SmallDecimal(std::string_view token) {
    // Nine digits give at most 999999999, which fits in 32 bits; ten might not. Longer or signed
    // numbers go on to ParseInt64.
    constexpr size_t kMaxDigits = 9;
    if (token.empty() || token.size() > kMaxDigits) return std::nullopt;
    uint32_t value = 0;
    for (const char c : token) {
      if (!IsDigit(static_cast<unsigned char>(c))) return std::nullopt;
      value = value * 10 + static_cast<uint32_t>(c - '0');
    }
    return value;
  }

  std::u16string ReadDestination(std::string_view token) {
    std::u16string text;
    if (!IsHexString(token)) {
      if (const auto number = ReadNumber(token)) text += static_cast<char16_t>(number->value);
      return text;
    }
    uint32_t unit = 0;
    size_t digits = 0;
    const bool valid = ForEachHexDigit(token, [&](uint32_t digit) {
      unit = unit << 4 | digit;
      // Every fourth digit completes a unit, and the cast drops older digits, so `unit` needs no
      // reset. <D83DDE00> gives the units D83D and DE00.
      if (++digits % 4 == 0) text += static_cast<char16_t>(unit);
    });
    return valid ? text : std::u16string();
  }

  Tokenizer tokens_;
  std::unique_ptr<THalvikPDFLibraryCMap> cmap_ = std::make_unique<THalvikPDFLibraryCMap>();
  bool failed_ = false;
};

}  // namespace

std::unique_ptr<THalvikPDFLibraryCMap> ParseCMapString(std::string_view text) {
  return THalvikPDFLibraryCMapParser(text).Parse();
}

std::unique_ptr<THalvikPDFLibraryCMap> ParseCMap(TZovBuffer& buffer) {
  return ParseCMapString(buffer.ReadAnsiString(buffer.BufferLength()));
}

}  // namespace veldomark
