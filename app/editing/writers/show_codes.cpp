#include "app/editing/writers/show_codes.h"

#include "app/editing/content/content_tree.h"

namespace veldomark::app {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string StringCodes(const ContentTokenItem& token) {
  std::string codes;
  const std::string_view text = token.text;
  if (token.kind == ContentTokenKind::kHexString) {
    int high = -1;
    for (const char c : text) {
      const int value = HexValue(c);
      if (value < 0) continue;
      if (high < 0) {
        high = value;
      } else {
        codes += static_cast<char>(high * 16 + value);
        high = -1;
      }
    }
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
        if (i + 1 < inner.size() && inner[i + 1] == '\n') ++i;
        break;
      case '\n':
        break;
      default:
        if (e >= '0' && e <= '7') {
          int value = e - '0';
          for (int digits = 1; digits < 3 && i + 1 < inner.size() && inner[i + 1] >= '0' && inner[i + 1] <= '7';
               ++digits) {
            value = value * 8 + (inner[++i] - '0');
          }
          codes += static_cast<char>(value & 0xFF);
        } else {
          codes += e;
        }
    }
  }
  return codes;
}

std::string ShownCodes(const ContentTree& tree, int show) {
  std::string codes;
  ContentTokenizer tokens(tree.Text(tree.Node(show).bytes));
  for (ContentTokenItem token = tokens.Next(); !token.IsEnd(); token = tokens.Next()) {
    if (token.kind == ContentTokenKind::kLiteralString || token.kind == ContentTokenKind::kHexString)
      codes += StringCodes(token);
  }
  return codes;
}

}  // namespace veldomark::app
