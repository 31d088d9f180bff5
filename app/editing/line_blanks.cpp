/*
 * Counts the blanks that open and close a line made of text-showing operators, in whole codes of
 * each operator's own font rather than in characters. BlanksAround leaves out the closing
 * operators that show blanks only, then looks at the first string of the first operator and the
 * last string of the last one kept. Strings are decoded from their PDF tokens to bytes before the
 * font's code for a space is peeled off one end. A font without such a code gives a count of 0.
 */
#include "app/editing/line_blanks.h"

#include <cctype>
#include <optional>
#include <string>

#include "app/editing/content_tokenizer.h"
#include "app/editing/content_tree.h"
#include "app/editing/text_retype.h"

namespace veldomark::app {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// The bytes that a literal or hexadecimal string token holds.
std::string StringCodes(const ContentTokenItem& token) {
  std::string codes;
  const std::string_view text = token.text;
  if (token.kind == ContentTokenKind::kHexString) {
    int high = -1;
    for (const char c : text) {
      const int value = HexValue(c);
      // Whatever is not a hex digit, such as an angle bracket or white space, is passed over
      // without breaking a pair.
      if (value < 0) continue;
      if (high < 0) {
        high = value;
      } else {
        codes += static_cast<char>(high * 16 + value);
        high = -1;
      }
    }
    // An odd last digit counts as if a 0 followed it: <414> gives the bytes 0x41 and 0x40.
    if (high >= 0) codes += static_cast<char>(high * 16);
    return codes;
  }
  const std::string_view inner = text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string_view();
  for (std::size_t i = 0; i < inner.size(); ++i) {
    if (inner[i] != '\\' || i + 1 >= inner.size()) {
      codes += inner[i];
      continue;
    }
    const char e = inner[++i];
    switch (e) {
      case 'n':
        codes += '\n';
        break;
      case 'r':
        codes += '\r';
        break;
      case 't':
        codes += '\t';
        break;
      case 'b':
        codes += '\b';
        break;
      case 'f':
        codes += '\f';
        break;
      case '\r':
        // A backslash before a line ending joins the two lines and adds no byte; CR LF counts as
        // one ending.
        if (i + 1 < inner.size() && inner[i + 1] == '\n') ++i;
        break;
      case '\n':
        break;
      default:
        if (e >= '0' && e <= '7') {
          int value = e - '0';
          // Takes at most three octal digits, so \101 gives 65 and \1012 gives 65 followed by the
          // character 2.
          for (int digits = 1; digits < 3 && i + 1 < inner.size() && inner[i + 1] >= '0' && inner[i + 1] <= '7';
               ++digits) {
            value = value * 8 + (inner[++i] - '0');
          }
          codes += static_cast<char>(value & 0xFF);
        } else {
          // Any other escaped character stands for itself, which covers parentheses and the
          // backslash.
          codes += e;
        }
    }
  }
  return codes;
}

/// The first or the last string operand of a text-showing node.
std::string EdgeString(const ContentTree& tree, int show, bool last) {
  ContentTokenizer tokens(tree.Text(tree.Node(show).bytes));
  std::string found;
  for (ContentTokenItem token = tokens.Next(); !token.IsEnd(); token = tokens.Next()) {
    if (token.kind != ContentTokenKind::kLiteralString && token.kind != ContentTokenKind::kHexString) continue;
    found = StringCodes(token);
    if (!last) break;
  }
  return found;
}

// Counts the whole units at one end: the bytes 00 03 00 03 00 41 with the unit 00 03 give 2 from
// the start and 0 from the end. An empty unit would match for ever, hence the early return.
int Repeats(std::string_view codes, std::string_view unit, bool from_end) {
  if (unit.empty()) return 0;
  int count = 0;
  while (codes.size() >= unit.size() &&
         (from_end ? codes.substr(codes.size() - unit.size()) : codes.substr(0, unit.size())) == unit) {
    codes = from_end ? codes.substr(0, codes.size() - unit.size()) : codes.substr(unit.size());
    ++count;
  }
  return count;
}

std::string BlankCode(const ContentTree& tree, int show, PageFonts& fonts) {
  TextEncoding* encoding = fonts.Encoding(tree.Node(show).state.text.font_name);
  const std::optional<std::string> codes = encoding ? encoding->Codes(U' ') : std::nullopt;
  return codes.value_or(std::string());
}

/// Whether every string that a text-showing node shows is made of blanks only.
bool ShowsBlanksOnly(const ContentTree& tree, int show, PageFonts& fonts) {
  const std::string blank = BlankCode(tree, show, fonts);
  if (blank.empty()) return false;
  ContentTokenizer tokens(tree.Text(tree.Node(show).bytes));
  for (ContentTokenItem token = tokens.Next(); !token.IsEnd(); token = tokens.Next()) {
    if (token.kind != ContentTokenKind::kLiteralString && token.kind != ContentTokenKind::kHexString) continue;
    const std::string codes = StringCodes(token);
    // The blanks must cover the whole string; an empty string passes, as 0 equals 0.
    if (static_cast<std::size_t>(Repeats(codes, blank, false)) * blank.size() != codes.size()) return false;
  }
  return true;
}

}  // namespace

LineBlanks BlanksAround(const ContentTree& tree, std::span<const int> shows, PageFonts& fonts) {
  LineBlanks blanks;
  if (shows.empty()) return blanks;
  // A blank that an operator of its own places after the visible text is not the line's: where it stands keeps
  // the line apart from what follows, and the next word's own placing does that without it.
  std::size_t end = shows.size();
  while (end > 1 && ShowsBlanksOnly(tree, shows[end - 1], fonts)) --end;
  const std::string first = EdgeString(tree, shows.front(), false), last = EdgeString(tree, shows[end - 1], true);
  blanks.leading = Repeats(first, BlankCode(tree, shows.front(), fonts), false);
  // A line of blanks only is all leading.
  if (end > 1 ||
      static_cast<std::size_t>(blanks.leading) * BlankCode(tree, shows.front(), fonts).size() < first.size()) {
    // A lone operator showing three blanks has leading 3, which covers its string, so the same
    // blanks are not counted again as trailing.
    blanks.trailing = Repeats(last, BlankCode(tree, shows[end - 1], fonts), true);
  }
  return blanks;
}

}  // namespace veldomark::app
