#include "app/editing/writers/parted_show.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_fonts.h"
#include "app/editing/content/show_places.h"
#include "app/editing/writers/character_restyle.h"
#include "app/editing/writers/run_style.h"
#include "app/editing/writers/show_codes.h"
#include "platform/system/numbers.h"

namespace veldomark::app {
namespace {

/// One code of the shows, in a font of the line, with the "TJ" numbers before it as a gap, and the characters of the
/// text that it reads as. The numbers after a show's last code are a code of their own, which shows nothing.
struct ReadCode {
  std::size_t font = 0;
  std::string codes;
  double gap = 0;
  std::size_t first = 0;
  std::size_t end = 0;
  /// Its gap holds the distance by which a positioning operator before its show set it from the one before.
  bool placed = false;
  /// Of the shows that are written in one place: another text's show before its own starts the next.
  std::size_t group = 0;
};

/// Whether an operator between two shows places the pen, or moves to the next line as it shows.
bool Places(std::string_view op) {
  return op == "Td" || op == "TD" || op == "Tm" || op == "T*" || op == "'" || op == "\"";
}

/// Whether an operator may stand between shows that something between them sets apart along the line: it sets only
/// their style, places the next one, or shows another object's glyphs (a mark that a rise lifts off the line), which
/// stay where they are drawn.
bool AllowedBetween(std::string_view op) {
  static constexpr std::string_view kAllowed[] = {"Td", "TD", "Tm", "T*", "TL",  "Ts", "Tj", "TJ", "Tf", "Tr", "g",
                                                  "rg", "k",  "cs", "sc", "scn", "G",  "RG", "K",  "CS", "SC", "SCN"};
  return std::ranges::any_of(kAllowed, [&](std::string_view name) { return op == name; });
}

/// The distance along the baseline, in text space, from where the pen leaves show `before` to where show `next`
/// starts, both drawn under one matrix but its translation along the baseline; none when `places` does not say, or
/// the second starts off the first's baseline or at its start.
std::optional<double> PlacedDistance(const ShowPlaces& places, int before, int next) {
  const std::optional<QTransform> from = places.TextMatrixAt(before), to = places.TextMatrixAt(next);
  const std::optional<ShowPlaces::Span> left = places.SpanOf(before), right = places.SpanOf(next);
  if (!from || !to || !left || !right) return std::nullopt;
  const auto near = [](double a, double b) {
    return std::abs(a - b) <= 1e-9 * std::max({1.0, std::abs(a), std::abs(b)});
  };
  if (!near(from->m11(), to->m11()) || !near(from->m12(), to->m12()) || !near(from->m21(), to->m21()) ||
      !near(from->m22(), to->m22())) {
    return std::nullopt;
  }
  bool invertible = false;
  const QTransform inverse = QTransform(from->m11(), from->m12(), from->m21(), from->m22(), 0, 0).inverted(&invertible);
  if (!invertible) return std::nullopt;
  const QPointF along = inverse.map(QPointF(to->dx() - from->dx(), to->dy() - from->dy()));
  if (std::abs(along.y()) > 1e-6 * std::max(1.0, std::abs(along.x())) || std::abs(along.x()) < 1e-6)
    return std::nullopt;
  // The two shows' starts give how long a unit of text space is along the baseline on the page.
  const QPointF starts = right->start - left->start, gap = right->start - left->end;
  const double squared = QPointF::dotProduct(starts, starts);
  if (!(squared > 0)) return std::nullopt;
  return along.x() * QPointF::dotProduct(gap, starts) / squared;
}

/// Whether the shows draw one after the other on one baseline, under one spacing and matrix, as one show would; the
/// gap that a positioning operator before a show sets, in thousandths of its font's size, goes into `placed`, and
/// where another text's show stands between two, with nothing that places the pen (a mark that a rise lifts), the
/// second starts a group of its own in `groups`, which the runs then leave where it is. `needs_places` says that the
/// shows are placed so and `places` does not say where.
bool DrawnAsOne(const ContentTree& tree, std::span<const int> shows, const LineFonts& line, const ShowPlaces* places,
                std::vector<std::optional<double>>& placed, std::vector<std::size_t>& groups, bool& needs_places) {
  const TextState& first = tree.State(shows.front()).text;
  placed.assign(shows.size(), std::nullopt);
  groups.assign(shows.size(), 0);
  for (std::size_t k = 0; k < shows.size(); ++k) {
    const TextState& state = tree.State(shows[k]).text;
    const LineFont& font = line.fonts[line.of_show[k]];
    if (!font.encoding || font.encoding->Vertical() || !font.style.SameMatrix(line.fonts.front().style) ||
        state.char_spacing != first.char_spacing || state.word_spacing != first.word_spacing ||
        state.horz_scaling != first.horz_scaling || state.rise != first.rise) {
      return false;
    }
    if (k == 0) continue;
    groups[k] = groups[k - 1];
    bool placing = false, shown_between = false, only_style_and_places = true;
    for (int node = shows[k - 1] + 1; node < shows[k]; ++node) {
      const ContentNode& between = tree.Node(node);
      if (Places(between.op) && !AllowedBetween(between.op)) return false;
      placing = placing || Places(between.op);
      shown_between = shown_between || between.flags.is_text_show;
      only_style_and_places = only_style_and_places && AllowedBetween(between.op);
    }
    if (Places(tree.Node(shows[k]).op)) return false;
    if (!placing) {
      if (shown_between) ++groups[k];
      continue;
    }
    // Under another user space, the matrices would not compare.
    if (!only_style_and_places) return false;
    if (!places) {
      needs_places = true;
      return false;
    }
    const std::optional<double> distance = PlacedDistance(*places, shows[k - 1], shows[k]);
    const double scale = font.size_value * state.horz_scaling / 100;
    if (!distance || !(std::abs(scale) > 0)) return false;
    placed[k] = *distance * 1000 / scale;
  }
  // What a positioning operator places before another text's show would not follow the runs of a group.
  return groups.back() == 0 || std::ranges::none_of(placed, [](const auto& gap) { return gap.has_value(); });
}

/// The shows' codes along the text, each at the characters it reads as; none when they read otherwise.
std::optional<std::vector<ReadCode>> CodesAlong(const ContentTree& tree, std::span<const int> shows,
                                                const LineFonts& line, std::u32string_view text,
                                                std::span<const std::optional<double>> placed,
                                                std::span<const std::size_t> groups) {
  std::vector<ReadCode> along;
  std::size_t at = 0;
  for (std::size_t k = 0; k < shows.size(); ++k) {
    const std::size_t font = line.of_show[k];
    TextEncoding& encoding = *line.fonts[font].encoding;
    double gap = placed[k].value_or(0);
    bool placed_gap = placed[k].has_value();
    for (const ContentValue& element : ShownElements(tree, shows[k])) {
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
        along.push_back({font, std::string(codes[i]), gap, at, at + shown.size(), placed_gap, groups[k]});
        at += shown.size();
        gap = 0;
        placed_gap = false;
      }
    }
    if (gap != 0 || placed_gap) along.push_back({font, std::string(), gap, at, at, placed_gap, groups[k]});
  }
  while (at < text.size() && text[at] == U' ') ++at;
  if (at != text.size()) return std::nullopt;
  return along;
}

/// Appends the codes to the runs as they were shown, each in its font, after its gap.
void Append(std::vector<TypedRun>& runs, std::span<const ReadCode> codes) {
  for (const ReadCode& code : codes) {
    if (runs.empty() || runs.back().font != code.font) runs.push_back({.font = code.font, .advance = std::nullopt});
    TypedRun& run = runs.back();
    if (code.gap != 0 || run.pieces.empty()) run.pieces.emplace_back(code.gap, std::string());
    run.pieces.back().second += code.codes;
  }
}

/// A stretch of the selected codes that is written as typed, set apart from the one before by `distance`: the
/// gaps before its first code, each times the size that it is now drawn at, in thousandths of text space.
struct SelectedPiece {
  std::size_t from = 0;
  std::size_t to = 0;
  double distance = 0;
};

/// The size of each font of the line, as it was and as the selection now has it.
struct RestyledSizes {
  const LineFonts& line;
  /// The new size where the restyle gives one; 0 where each font keeps its own.
  double size = 0;

  double Old(std::size_t font) const { return line.fonts[font].size_value; }
  double New(std::size_t font) const { return size > 0 ? size : Old(font); }
};

RestyledSizes SizesOf(const LineFonts& line, const CharacterRestyle& restyle, std::span<const std::size_t> own_fonts) {
  const bool sized = restyle.key == StateKey::kFontSize && !own_fonts.empty();
  return {line, sized ? line.fonts[own_fonts.front()].size_value : 0};
}

/// The selected codes [from, to) in pieces that their gaps set apart, the gap before the first of them counted from
/// `from`'s on unless `from` starts the selection. A "TJ" number stays one, of the size that the characters now have,
/// so that the gap grows and shrinks with them and stays under another font; a gap that a positioning operator set
/// stays as long as it was on the page.
std::vector<SelectedPiece> PiecesOf(std::span<const ReadCode> codes, std::size_t from, std::size_t to,
                                    bool starts_selection, const RestyledSizes& sizes) {
  std::vector<SelectedPiece> pieces;
  double distance = 0;
  for (std::size_t i = from; i < to; ++i) {
    const ReadCode& code = codes[i];
    if (i != from || !starts_selection) {
      distance += code.gap * (code.placed ? sizes.Old(code.font) : sizes.New(code.font));
    }
    if (code.codes.empty()) continue;  // The numbers after a show's last code, which go on to the next code.
    if (pieces.empty() || distance != 0) {
      pieces.push_back({i, i + 1, distance});
      distance = 0;
    } else {
      pieces.back().to = i + 1;
    }
  }
  return pieces;
}

/// Appends `run` to `runs`, into the last one where it has the same font.
void Join(std::vector<TypedRun>& runs, TypedRun run) {
  if (runs.empty() || runs.back().font != run.font) {
    runs.push_back(std::move(run));
    return;
  }
  TypedRun& joined = runs.back();
  for (auto& [gap, codes] : run.pieces) {
    if (gap == 0 && !joined.pieces.empty()) {
      joined.pieces.back().second += codes;
    } else {
      joined.pieces.emplace_back(gap, std::move(codes));
    }
  }
  joined.advance.reset();
}

/// The font and style in force at operator `node`, its matrix taken into the user space of the line's first show.
LineFont StyleFontAt(const ContentTree& tree, int node, int first, PageFonts& fonts) {
  const TextState& state = tree.State(tree.Node(node)).text;
  std::string size;
  AppendExactDecimal(size, state.font_size);
  return {state.font_name, size, fonts.Encoding(state.font_name), 0, RunStyleOf(tree, node, first), state.font_size};
}

}  // namespace

std::optional<std::vector<PartedRuns>> PartedShowRuns(const ContentTree& tree, std::span<const int> shows,
                                                      std::u32string_view old_text, const CharacterRestyle& restyle,
                                                      LineFonts& line, PageFonts& fonts, const ShowPlaces* places,
                                                      bool& needs_places, QString& refusal) {
  std::vector<std::optional<double>> placed;
  std::vector<std::size_t> groups;
  if (shows.empty() || !DrawnAsOne(tree, shows, line, places, placed, groups, needs_places)) return std::nullopt;
  std::optional<std::vector<ReadCode>> along = CodesAlong(tree, shows, line, old_text, placed, groups);
  if (!along) return std::nullopt;
  std::vector<ReadCode>& codes = *along;
  std::u16string title;
  for (const char32_t c : old_text) title += QString::fromUcs4(&c, 1).toStdU16String();
  const auto [from, to] = RestyledCodePoints(title, restyle);
  // The selected codes: those whose characters begin within the selection, and what the shows draw between them.
  std::size_t first = codes.size(), last = 0;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (!codes[i].codes.empty() && codes[i].first >= from && codes[i].first < to)
      first = std::min(first, i), last = i + 1;
  }
  if (first == codes.size()) return std::nullopt;

  // The selection is written anew from its first code to its last, each character in its code's font of the new
  // style, the gaps between its codes kept.
  const std::size_t start = codes[first].first;
  const std::u32string selected(old_text.substr(start, codes[last - 1].end - start));
  std::vector<std::size_t> own_fonts(selected.size(), codes[first].font);
  for (std::size_t i = first; i < last; ++i) {
    for (std::size_t at = codes[i].first; at < codes[i].end; ++at) own_fonts[at - start] = codes[i].font;
  }
  refusal = RestyleCharacters(tree, shows.front(), restyle, 0, selected.size(), own_fonts, line, fonts);
  if (!refusal.isEmpty()) return std::nullopt;
  std::vector<std::size_t> preference{codes[first].font};
  const TypedSpacing spacing{.spacing = tree.State(shows.front()).text,
                             .widened_blanks = std::numeric_limits<std::size_t>::max()};
  const RestyledSizes sizes = SizesOf(line, restyle, own_fonts);
  // At the selection's ends, a number that sets the glyphs apart (a word's gap) stays, with the codes before it in
  // their font and size; one that draws them together kerned a pair that the new style parts, and would print one
  // glyph over the other. A gap that a positioning operator set is where the shows stood, and stays whichever way
  // it goes.
  const bool gap_before_stays = codes[first].gap > 0 || codes[first].placed;
  if (last < codes.size() && !codes[last].placed) codes[last].gap = std::max(codes[last].gap, 0.0);

  // Each group that holds selected characters is written in the place of its own shows.
  std::vector<PartedRuns> parted;
  for (std::size_t g0 = 0, g1 = 0; g0 < codes.size(); g0 = g1) {
    while (g1 < codes.size() && codes[g1].group == codes[g0].group) ++g1;
    const std::size_t sel_from = std::max(first, g0), sel_to = std::min(last, g1);
    if (sel_from >= sel_to) continue;
    const auto group_shows = std::ranges::equal_range(groups, codes[g0].group);
    const std::size_t first_show = static_cast<std::size_t>(group_shows.begin() - groups.begin());
    PartedRuns& group = parted.emplace_back(PartedRuns{
        .shows = shows.subspan(first_show, group_shows.size()),
        .starts_in = line.of_show[first_show],
        .ends_in = line.of_show[first_show + group_shows.size() - 1],
        .followed = groups.back() != codes[g0].group,
    });
    std::vector<TypedRun> before, selection, after;
    Append(before, std::span(codes).subspan(g0, sel_from - g0));
    if (sel_from == first && gap_before_stays) {
      Append(before, std::vector{ReadCode{.font = codes[first].font, .gap = codes[first].gap}});
    }
    for (const SelectedPiece& piece : PiecesOf(codes, sel_from, sel_to, sel_from == first, sizes)) {
      // The blanks that the extraction read in the gaps are no code's: the gaps are kept instead.
      std::u32string characters;
      std::vector<std::size_t> piece_fonts;
      for (std::size_t i = piece.from; i < piece.to; ++i) {
        characters += old_text.substr(codes[i].first, codes[i].end - codes[i].first);
        for (std::size_t at = codes[i].first; at < codes[i].end; ++at) piece_fonts.push_back(own_fonts[at - start]);
      }
      TypedRuns written = TypedRunsOf(characters, piece_fonts, line, preference, spacing, false, fonts);
      if (!written.missing.empty()) return std::nullopt;
      if (written.runs.empty()) continue;
      TypedRun& run = written.runs.front();
      if (run.pieces.empty()) run.pieces.emplace_back(0, std::string());
      run.pieces.front().first += piece.distance / line.fonts[run.font].size_value;
      for (TypedRun& next : written.runs) Join(selection, std::move(next));
      group.runs.fallen_back += written.fallen_back;
      group.runs.fallbacks += written.fallbacks;
    }
    Append(after, std::span(codes).subspan(sel_to, g1 - sel_to));
    group.runs.fallbacks.removeDuplicates();
    for (std::vector<TypedRun>* part : {&before, &selection, &after}) {
      for (TypedRun& run : *part) run.advance.reset();
      group.runs.runs.insert(group.runs.runs.end(), part->begin(), part->end());
    }
  }
  return parted;
}

std::optional<StyleWrittenOver> StyleAroundShows(const ContentTree& tree, std::span<const int> shows,
                                                 std::size_t first_font, std::size_t last_font, LineFonts& line,
                                                 PageFonts& fonts, const InheritedColors* inherited) {
  static constexpr std::string_view kRewritten[] = {"Tf",  "Tr", "g",  "rg", "k",  "cs", "sc",
                                                    "scn", "G",  "RG", "K",  "CS", "SC", "SCN"};
  const auto rewritten = [&](int node) {
    const auto& op = tree.Node(node).op;
    return std::ranges::any_of(kRewritten, [&](std::string_view name) { return op == name; });
  };
  for (std::size_t k = 1; k < shows.size(); ++k) {
    for (int node = shows[k - 1] + 1; node < shows[k]; ++node) {
      if (!rewritten(node)) return std::nullopt;
    }
  }
  const int first = shows.front(), last = shows.back();
  const int parent = tree.Node(last).parent;
  StyleWrittenOver over{.starts_in = first_font,
                        .start = tree.Node(first).bytes.start,
                        .ends_in = last_font,
                        .end = tree.Node(last).bytes.end};
  // The colours and render modes set right before the first show are written over too, the runs starting from the
  // style in force before them: else each parting would leave its own changes there, before those of the next. A font
  // set there stays where it is.
  int before = first;
  while (before > 0 && tree.Node(before - 1).parent == parent && rewritten(before - 1) &&
         tree.Node(before - 1).op != "Tf") {
    --before;
  }
  if (before != first) {
    LineFont start = StyleFontAt(tree, before, first, fonts);
    if (inherited && start.style.fill.empty()) start.style.fill = inherited->fill;
    if (inherited && start.style.stroke.empty()) start.style.stroke = inherited->stroke;
    if (start.encoding) {
      over.starts_in = line.fonts.size();
      line.fonts.push_back(std::move(start));
      over.start = tree.Node(before).bytes.start;
    }
  }
  // Those that restore the style after the shows are written over too, where another operator at the same level
  // follows them, in whose style the runs then end.
  int after = last + 1;
  while (after < tree.NodeCount() && tree.Node(after).parent == parent && rewritten(after)) ++after;
  if (after == last + 1 || after >= tree.NodeCount() || tree.Node(after).parent != parent) return over;
  LineFont end = StyleFontAt(tree, after, first, fonts);
  if (!end.encoding) return over;
  over.ends_in = line.fonts.size();
  line.fonts.push_back(std::move(end));
  over.end = tree.Node(after - 1).bytes.end;
  return over;
}

}  // namespace veldomark::app
