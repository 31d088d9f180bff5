#include "app/editing/content/line_blanks.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_fonts.h"
#include "app/editing/writers/show_codes.h"

namespace veldomark::app {
namespace {

/// The first or the last string operand of a text-showing node.
std::string EdgeString(const ContentTree& tree, int show, bool last) {
  std::string found;
  for (ContentValue& element : ShownElements(tree, show)) {
    if (!element.IsString()) continue;
    found = std::move(element.bytes);
    if (!last) break;
  }
  return found;
}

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
  TextEncoding* encoding = fonts.Encoding(tree.State(show).text.font_name);
  const std::optional<std::string> codes = encoding ? encoding->Codes(U' ') : std::nullopt;
  return codes.value_or(std::string());
}

/// Whether every string that a text-showing node shows is made of blanks only.
bool ShowsBlanksOnly(const ContentTree& tree, int show, PageFonts& fonts) {
  const std::string blank = BlankCode(tree, show, fonts);
  if (blank.empty()) return false;
  for (const ContentValue& element : ShownElements(tree, show)) {
    if (!element.IsString()) continue;
    const std::string& codes = element.bytes;
    if (static_cast<std::size_t>(Repeats(codes, blank, false)) * blank.size() != codes.size()) return false;
  }
  return true;
}

}  // namespace

LineBlanks BlanksAround(const ContentTree& tree, std::span<const int> shows, PageFonts& fonts,
                        std::size_t blanks_read) {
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
    blanks.trailing = Repeats(last, BlankCode(tree, shows[end - 1], fonts), true);
  }
  const std::vector<std::string_view> codes = CodesIn(fonts.Encoding(tree.State(shows.front()).text.font_name), first);
  if (blanks_read > static_cast<std::size_t>(blanks.leading) && blanks_read < codes.size()) {
    for (std::size_t i = 0; i < blanks_read; ++i) blanks.leading_codes += codes[i];
    blanks.leading = 0;
  }
  return blanks;
}

}  // namespace veldomark::app
