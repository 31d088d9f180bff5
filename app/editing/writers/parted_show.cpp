#include "app/editing/writers/parted_show.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_fonts.h"
#include "app/editing/writers/character_restyle.h"
#include "app/editing/writers/show_codes.h"

namespace veldomark::app {
namespace {

/// One code of the show, with the "TJ" numbers before it as a gap, and the characters of the text that it reads as.
struct ReadCode {
  std::string codes;
  double gap = 0;
  std::size_t first = 0;
  std::size_t end = 0;
};

/// The show's codes along the text, each at the characters it reads as; none when they read otherwise.
std::optional<std::vector<ReadCode>> CodesAlong(const ContentTree& tree, int show, TextEncoding& encoding,
                                                std::u32string_view text) {
  std::vector<ReadCode> along;
  std::size_t at = 0;
  double gap = 0;
  for (const ContentValue& element : ShownElements(tree, show)) {
    if (element.IsNumber()) {
      gap -= element.number;  // A "TJ" number moves the next glyph back.
      continue;
    }
    const std::vector<std::string_view> codes = encoding.SplitCodes(element.bytes);
    const std::vector<TextEncoding::ShownCode> read = encoding.ReadCodes(element.bytes);
    if (read.size() != codes.size()) return std::nullopt;
    for (std::size_t i = 0; i < codes.size(); ++i) {
      const std::u32string& shown = read[i].text;
      // The extraction reads a blank in a wide gap, which no code draws.
      while (at < text.size() && text[at] == U' ' && !shown.starts_with(U' ')) ++at;
      if (shown.empty() || text.substr(at, shown.size()) != shown) return std::nullopt;
      along.push_back({std::string(codes[i]), gap, at, at + shown.size()});
      at += shown.size();
      gap = 0;
    }
  }
  while (at < text.size() && text[at] == U' ') ++at;
  if (at != text.size()) return std::nullopt;
  return along;
}

/// Appends a code to the run, after its gap.
void Append(TypedRun& run, const ReadCode& code) {
  if (code.gap != 0 || run.pieces.empty()) run.pieces.emplace_back(code.gap, std::string());
  run.pieces.back().second += code.codes;
}

}  // namespace

std::optional<TypedRuns> PartedShowRuns(const ContentTree& tree, int show, std::u32string_view old_text,
                                        const CharacterRestyle& restyle, LineFonts& line, PageFonts& fonts,
                                        QString& refusal) {
  TextEncoding* encoding = line.fonts.front().encoding;
  if (!encoding || encoding->Vertical() || line.fonts.size() != 1) return std::nullopt;
  const std::optional<std::vector<ReadCode>> along = CodesAlong(tree, show, *encoding, old_text);
  if (!along || along->empty()) return std::nullopt;
  const std::u16string title = [&] {
    std::u16string text;
    for (const char32_t c : old_text) text += QString::fromUcs4(&c, 1).toStdU16String();
    return text;
  }();
  const auto [from, to] = RestyledCodePoints(title, restyle);
  // The selected codes: those whose characters begin within the selection.
  std::size_t first = along->size(), last = 0;
  for (std::size_t i = 0; i < along->size(); ++i) {
    if ((*along)[i].first >= from && (*along)[i].first < to) first = std::min(first, i), last = i + 1;
  }
  if (first == along->size()) return std::nullopt;

  // Between its first and last code, the selection is written anew, blanks read in its gaps too.
  const std::u32string selected(old_text.substr((*along)[first].first, (*along)[last - 1].end - (*along)[first].first));
  std::vector<std::size_t> own_fonts(selected.size(), 0);
  refusal = RestyleCharacters(tree, show, restyle, 0, selected.size(), own_fonts, line, fonts);
  if (!refusal.isEmpty()) return std::nullopt;
  std::vector<std::size_t> preference{0};
  TypedSpacing spacing{.spacing = tree.State(show).text, .widened_blanks = std::numeric_limits<std::size_t>::max()};
  TypedRuns parted = TypedRunsOf(selected, own_fonts, line, preference, spacing, false, fonts);
  if (!parted.missing.empty()) return std::nullopt;

  // At the selection's ends, a number that sets the glyphs apart (a word's gap) stays, with the codes before it in
  // their font and size; one that draws them together kerned a pair that the new style parts, and would print one
  // glyph over the other.
  std::vector<ReadCode> kept = *along;
  if (last < kept.size()) kept[last].gap = std::max(kept[last].gap, 0.0);
  TypedRun before{.font = 0, .advance = std::nullopt};
  for (std::size_t i = 0; i < first; ++i) Append(before, kept[i]);
  if (kept[first].gap > 0) before.pieces.emplace_back(kept[first].gap, std::string());
  TypedRun after{.font = 0, .advance = std::nullopt};
  for (std::size_t i = last; i < kept.size(); ++i) Append(after, kept[i]);
  for (TypedRun& run : parted.runs) run.advance.reset();
  if (!before.pieces.empty()) parted.runs.insert(parted.runs.begin(), std::move(before));
  if (!after.pieces.empty()) parted.runs.push_back(std::move(after));
  return parted;
}

}  // namespace veldomark::app
