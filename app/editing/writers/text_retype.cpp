#include "app/editing/writers/text_retype.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "app/editing/content/content_scope.h"
#include "app/editing/content/content_tree.h"
#include "app/editing/content/content_write.h"
#include "app/editing/content/engine_objects.h"
#include "app/editing/content/engine_page_fonts.h"
#include "app/editing/content/line_blanks.h"
#include "app/editing/content/line_nodes.h"
#include "app/editing/content/page_object.h"
#include "app/editing/content/show_places.h"
#include "app/editing/content/shown_texts.h"
#include "app/editing/writers/actual_texts.h"
#include "app/editing/writers/character_restyle.h"
#include "app/editing/writers/leftward_runs.h"
#include "app/editing/writers/line_clips.h"
#include "app/editing/writers/line_followers.h"
#include "app/editing/writers/line_fonts.h"
#include "app/editing/writers/line_kerning.h"
#include "app/editing/writers/line_spacing.h"
#include "app/editing/writers/parted_show.h"
#include "app/editing/writers/retyped_shows.h"
#include "app/editing/writers/run_assignment.h"
#include "app/editing/writers/text_pins.h"
#include "app/editing/writers/typed_runs.h"
#include "app/model/translation.h"
#include "engine/api/page_object_listing.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/bidi.h"
#include "platform/system/scope_guards.h"
#include "platform/system/unicode.h"

namespace veldomark::app {
namespace {

QString ListOf(const std::u32string& characters) {
  QString list;
  for (const char32_t c : characters) {
    if (!list.isEmpty()) list += ' ';
    list += QString::fromUcs4(&c, 1);
  }
  return list;
}

std::u32string ToUtf32(std::u16string_view text) {
  std::u32string characters;
  for (std::size_t at = 0; at < text.size();) characters += NextCodePoint(text, at);
  return characters;
}

RetypeEdits Refused(QString reason) {
  RetypeEdits result;
  result.refusal = std::move(reason);
  return result;
}

QString NoShowToChange() { return Tr("Ce texte n'a pas d'opérateur d'affichage à modifier."); }

/// The shows of the line that draw the object: a show of the line's operators may draw another object, which the
/// edit leaves where it is.
std::vector<int> ShowsOfLine(const ContentTree& tree, const PageObject& object, const ShowPlaces* places) {
  return ShowsWithin(places, LineNodesOf(tree, object.content_node, object.line).shows, object.corners);
}

/// Whether the line is drawn from the right, where it takes its characters in reading order, each left of the one
/// before.
bool DrawnFromTheRight(const ContentTree& tree, std::span<const int> shows, const LineFonts& line,
                       std::u16string_view typed, const QString& title) {
  if (line.fonts.front().encoding->Vertical()) return false;
  std::vector<TextEncoding*> encodings;
  for (const std::size_t font : line.of_show) encodings.push_back(line.fonts[font].encoding);
  return DrawsLeftward(tree, shows, encodings,
                       GlyphWidthsOf(line, ToUtf32(std::u16string(typed) + title.toStdU16String())));
}

/// The typed text as it is written: in the order in which the page draws its codes, with the blanks before and after
/// the line's visible text, which hold its place.
std::u16string TextToWrite(std::u16string_view typed, bool from_the_right, const LineBlanks& blanks) {
  std::u16string text = from_the_right ? WithoutDirectionMarks(typed) : DrawingOrder(typed);
  if (!text.empty() && text.front() != u' ') text.insert(0, static_cast<std::size_t>(blanks.leading), u' ');
  if (!text.empty() && text.back() != u' ') text.append(static_cast<std::size_t>(blanks.trailing), u' ');
  return text;
}

/// The characters of the typed text that `restyle` takes go into fonts of its style: in `characters`, written as
/// `TextToWrite` writes them, they stand after the blanks that it puts before them. A line drawn from the right, or
/// one of both directions, writes its characters in another order than the text's: it takes a style only whole.
QString RestyleTyped(const ContentTree& tree, int first_show, const CharacterRestyle& restyle,
                     std::u16string_view typed, bool from_the_right, const LineBlanks& blanks,
                     std::vector<std::size_t>& own_fonts, LineFonts& line, PageFonts& fonts) {
  if (restyle.Whole(typed))
    return RestyleCharacters(tree, first_show, restyle, 0, own_fonts.size(), own_fonts, line, fonts);
  if (from_the_right || DrawingOrder(typed) != typed) {
    return Tr("Le style de ce texte ne peut être changé que sur tout le texte.");
  }
  const std::size_t before = !typed.empty() && typed.front() != u' ' ? static_cast<std::size_t>(blanks.leading) : 0;
  const auto [from, to] = RestyledCodePoints(typed, restyle);
  return RestyleCharacters(tree, first_show, restyle, before + from, before + to, own_fonts, line, fonts);
}

/// The new text starts with the codes that drew the blanks before the old one, in the font in force there.
void KeepLeadingCodes(const std::string& codes, std::vector<TypedRun>& runs) {
  if (runs.empty() || runs.front().font != 0) runs.insert(runs.begin(), TypedRun{0, {}, 0.0});
  TypedRun& run = runs.front();
  if (run.pieces.empty() || run.pieces.front().first != 0) run.pieces.insert(run.pieces.begin(), {0, std::string()});
  run.pieces.front().second.insert(0, codes);
  run.advance.reset();  // The widths of those codes are not known.
}

/// `typed`, with where the line's first glyph ends, which a line drawn from the right keeps.
TypedSpacing WithRightEnd(TypedSpacing typed, const ContentTree& tree, std::span<const int> shows,
                          const LineFonts& line, std::u32string_view old_text) {
  if (!old_text.empty()) {
    typed.right_end = FirstGlyphEnd(tree, shows.front(), line.fonts[line.of_show.front()], old_text.front());
  }
  return typed;
}

/// The spacing of the line that the new text keeps, from where its first show starts.
TypedSpacing SpacingOfTyped(const ContentTree& tree, std::span<const int> shows, PageFonts& fonts,
                            const PageObject& object, const LineFonts& line, std::u32string_view old_text,
                            std::span<const std::size_t> old_runs) {
  TypedSpacing typed;
  typed.spacing = tree.State(shows.front()).text;
  const LineSpacing line_spacing = SpacingOfLine(tree, shows, fonts);
  typed.spacing.char_spacing = line_spacing.char_spacing;
  typed.spacing.word_spacing = line_spacing.word_spacing;
  typed.widened_blanks = line_spacing.widened_blanks;
  typed.word_gap = WordGap(tree, shows, fonts);
  typed.kerning = MeanKerning(tree, shows, fonts);
  if (line.fonts.front().encoding->Vertical()) {
    if (typed.kerning != 0 || typed.word_gap) return WithRightEnd(typed, tree, shows, line, old_text);
    if (const std::optional<LineGaps> gaps = GapsOfSpacing(tree, shows, fonts, old_text, typed.spacing)) {
      typed.word_gap = gaps->gap;
      typed.spacing.char_spacing = gaps->char_spacing;
    }
    return WithRightEnd(typed, tree, shows, line, old_text);
  }
  // The line's length in its text space, as the matrix where it starts scales it (a writer may condense a line by
  // its text matrix rather than by "Tz").
  const Corners& c = object.corners;
  const QTransform& m = tree.Matrix(object.content_node);
  const double scale = std::hypot(m.m11(), m.m12());
  const double length = std::hypot(c.bottom_right.x - c.bottom_left.x, c.bottom_right.y - c.bottom_left.y);
  if (!(scale > 0)) return WithRightEnd(typed, tree, shows, line, old_text);
  // A line whose words stand apart by much more than its blanks (a table's row) keeps its columns' reach: each new
  // blank is a gap of the old ones' mean, and its letters keep their spacing without the kerning.
  if (!typed.word_gap) {
    if (const std::optional<LineGaps> wide =
            WideGapsOfLength(tree, shows, fonts, old_text, old_runs, line.fonts, typed.spacing, length / scale)) {
      typed.word_gap = wide->gap;
      typed.spacing.char_spacing = wide->char_spacing;
      typed.kerning = 0;
      return WithRightEnd(typed, tree, shows, line, old_text);
    }
  }
  if (typed.kerning == 0) {
    // A line that sets its words apart by moves or spacing, not by blank glyphs, keeps doing so: its length is
    // then that of its letters and its gaps, with no kerning to find.
    const std::optional<LineGaps> gaps = !typed.word_gap ? GapsOfLength(tree, shows, fonts, old_text, old_runs,
                                                                        line.fonts, typed.spacing, length / scale)
                                                         : std::nullopt;
    if (gaps) {
      typed.word_gap = gaps->gap;
      typed.spacing.char_spacing = gaps->char_spacing;
    } else {
      typed.kerning =
          KerningOfLength(tree, shows, fonts, old_text, old_runs, line.fonts, typed.spacing, length / scale);
    }
  }
  return WithRightEnd(typed, tree, shows, line, old_text);
}

/// The new operators take the place of the line's first show, from its operand on (from the operator's start for a
/// quote, said in full); its other shows go. What the text object draws after the line's first show, and is not the
/// line's, stays where it was, unless it `goes_on` from where the new text leaves the pen.
void ReplaceShows(const ContentTree& tree, std::span<const int> shows, const LineShows& shown, bool from_operand,
                  const ShowPlaces* places, bool goes_on, RetypeEdits& result) {
  const ContentNode& first = tree.Node(shows.front());
  const std::size_t from = from_operand ? OperandStart(tree, shows.front()) : first.bytes.start;
  std::string text = shown.text;
  // An operand string needs no blank before it, which a number or an operator written in its place does.
  if (NeedsSeparatorBefore(tree.Bytes(), from) && text.find_first_of("([</") != 0) text.insert(0, " ");
  result.edits.Replace(from, first.bytes.end, text);
  LineEditSpan span{.from = shows.front() + 1,
                    .last = shows.back(),
                    .pen = goes_on && shows.size() == 1 ? PenPlace::kOriginal : PenPlace::kLost,
                    .line = shown.wrote_matrix ? PenPlace::kLost : PenPlace::kOriginal,
                    .goes_on = goes_on};
  for (std::size_t i = 1; i < shows.size(); ++i) {
    const ByteRange range = tree.Node(shows[i]).bytes;
    result.edits.Remove(range.start, range.end);
    span.removed.insert(shows[i]);
  }
  result.needs_places |= !KeepTextPlaces(tree, places, span, result.edits) || (!places && shows.size() > 1);
}

/// The edits that write `typed_runs` in the fonts of `line` in the place of the line's shows, under the spacing of
/// `line_state`, what follows getting back the first show's, whose font is `starts_in`; with `over`, what stands
/// between the shows and after them up to its end goes too, and what follows gets back the style that `over` ends
/// in. What follows `goes_on` from where the runs leave the pen.
RetypeEdits WrittenRuns(const ContentTree& tree, std::span<const int> shows, TypedRuns& typed_runs,
                        const LineFonts& line, const TextState& line_state, const ShowPlaces* places,
                        const StyleWrittenOver* over = nullptr, std::size_t starts_in = 0, bool goes_on = false) {
  const ContentNode& first = tree.Node(shows.front());
  bool spacings_read = true;
  ShowForm form{.op = first.op, .line_feed = LineFeedOf(tree, shows.front(), spacings_read)};
  if (!spacings_read) return Refused(NoShowToChange());
  const TextState& first_state = tree.State(shows.front()).text;
  form.first_spacing = {first_state.char_spacing, first_state.word_spacing};
  form.line_spacing = {line_state.char_spacing, line_state.word_spacing};
  form.starts_in = over ? over->starts_in : starts_in;
  form.ends_in = over ? over->ends_in : starts_in;
  const LineShows shown = LineShowsOf(typed_runs.runs, line.fonts, form, places, shows.front());

  RetypeEdits result;
  result.needs_places = shown.needs_places;
  if (!typed_runs.fallen_back.empty()) {
    result.notice =
        Tr("Caractères écrits dans la police %s : %s", typed_runs.fallbacks.join(", "), ListOf(typed_runs.fallen_back));
  }
  ReplaceShows(tree, shows, shown, form.line_feed.empty(), places, goes_on, result);
  for (std::size_t k = 1; over && k < shows.size(); ++k) {
    result.edits.Remove(tree.Node(shows[k - 1]).bytes.end, tree.Node(shows[k]).bytes.start);
  }
  if (over && over->start < first.bytes.start) result.edits.Remove(over->start, first.bytes.start);
  if (over && over->end > tree.Node(shows.back()).bytes.end) {
    result.edits.Remove(tree.Node(shows.back()).bytes.end, over->end);
  }
  return result;
}

/// Removes the positioning operators that stood between the line's shows and after them, now that the shows are
/// written in the place of the first: where no other show follows them in the text object, they place nothing, as
/// the text matrix ends with it. A "TD" also sets the leading, which outlives the text object, and stays.
void DropPlacersLeftBehind(const ContentTree& tree, std::span<const int> shows, ContentEdits& edits) {
  std::vector<int> placers;
  for (int node = shows.front() + 1; node < tree.NodeCount(); ++node) {
    const ContentNode& n = tree.Node(node);
    if (n.op == "BT") return;
    if (n.op == "ET") {
      for (const int placer : placers) {
        const ByteRange range = tree.Node(placer).bytes;
        const bool edited = std::ranges::any_of(
            edits.Items(), [&](const ContentEdit& edit) { return edit.start < range.end && range.start < edit.end; });
        if (!edited) edits.Remove(range.start, range.end);
      }
      return;
    }
    if (n.flags.is_text_show && !std::ranges::binary_search(shows, node)) placers.clear();
    if ((n.op == "Td" || n.op == "Tm" || n.op == "T*") && !n.flags.damaged) placers.push_back(node);
  }
}

/// The edits that write each group of parted runs in the place of its shows.
RetypeEdits WrittenGroups(const ContentTree& tree, std::vector<PartedRuns>& groups, LineFonts& line, PageFonts& fonts,
                          const ShowPlaces* places, const InheritedColors* inherited) {
  RetypeEdits all;
  for (PartedRuns& group : groups) {
    // Parted again, the shows are written with only the state changes in force, not those of the old parts too.
    const std::optional<StyleWrittenOver> over =
        StyleAroundShows(tree, group.shows, group.starts_in, group.ends_in, line, fonts, inherited);
    RetypeEdits written = WrittenRuns(tree, group.shows, group.runs, line, tree.State(group.shows.front()).text, places,
                                      over ? &*over : nullptr, group.starts_in, group.followed);
    if (!written.refusal.isEmpty()) return written;
    all.needs_places |= written.needs_places;
    if (all.notice.isEmpty()) all.notice = written.notice;
    for (const ContentEdit& edit : written.edits.Items()) all.edits.Replace(edit.start, edit.end, edit.text);
    // Against the edits of the groups before too, which may have dropped the same ones.
    if (!written.needs_places) DropPlacersLeftBehind(tree, group.shows, all.edits);
  }
  return all;
}

}  // namespace

RetypeEdits RetypeTextEdits(const ContentTree& tree, const PageObject& object, std::u16string_view typed,
                            PageFonts& fonts, const ShowPlaces* places, const CharacterRestyle* restyle,
                            const InheritedColors* inherited) {
  if (tree.LoadFailed()) {
    return Refused(tree.OutOfMemory() ? RefusalText(WriteRefusal::kOutOfMemory)
                                      : Tr("Le contenu de la page est endommagé : il ne peut pas être modifié."));
  }
  const std::vector<int> shows = ShowsOfLine(tree, object, places);
  if (shows.empty()) return Refused(NoShowToChange());
  LineFonts line = LineFontsOf(tree, shows, fonts);
  if (!line.fonts.front().encoding) return Refused(Tr("La police de ce texte est introuvable."));
  for (LineFont& font : line.fonts) {
    if (inherited && font.style.fill.empty()) font.style.fill = inherited->fill;
    if (inherited && font.style.stroke.empty()) font.style.stroke = inherited->stroke;
  }

  // Each character goes first into the run that it belongs to: its own where the line had it, else the one at the
  // caret.
  const bool from_the_right = DrawnFromTheRight(tree, shows, line, typed, object.title);
  const std::u32string old_text = ToUtf32(from_the_right ? WithoutDirectionMarks(object.title.toStdU16String())
                                                         : DrawingOrder(object.title.toStdU16String()));
  // Some characters given a style keep the codes and the kerning of the others, where the shows draw them as one.
  if (restyle && !from_the_right && typed == object.title.toStdU16String()) {
    LineFonts parted_line = line;
    QString why;
    bool needs_places = false;
    std::optional<std::vector<PartedRuns>> parted =
        PartedShowRuns(tree, shows, old_text, *restyle, parted_line, fonts, places, needs_places, why);
    if (needs_places) {
      RetypeEdits asked;
      asked.needs_places = true;
      return asked;
    }
    if (parted) return WrittenGroups(tree, *parted, parted_line, fonts, places, inherited);
    if (!why.isEmpty()) return Refused(std::move(why));
  }
  const std::size_t visible = old_text.find_first_not_of(U' ');
  const LineBlanks blanks =
      BlanksAround(tree, shows, fonts, from_the_right || visible == std::u32string::npos ? 0 : visible);
  const std::u32string characters = ToUtf32(TextToWrite(typed, from_the_right, blanks));
  const std::vector<std::size_t> old_runs = OldRuns(tree, shows, line, old_text);
  std::vector<std::size_t> preference = FontPreference(line.fonts);
  std::vector<std::size_t> own_fonts = AssignRuns(old_text, old_runs, characters, preference.front());

  // The new text is written under the spacing that draws most of the line; what follows gets back the first show's.
  const TypedSpacing spacing = SpacingOfTyped(tree, shows, fonts, object, line, old_text, old_runs);
  if (restyle) {
    if (QString why =
            RestyleTyped(tree, shows.front(), *restyle, typed, from_the_right, blanks, own_fonts, line, fonts);
        !why.isEmpty()) {
      return Refused(std::move(why));
    }
  }
  TypedRuns typed_runs = TypedRunsOf(characters, own_fonts, line, preference, spacing, from_the_right, fonts);
  if (!blanks.leading_codes.empty() && !typed.empty() && typed.front() != u' ') {
    KeepLeadingCodes(blanks.leading_codes, typed_runs.runs);
  }
  if (!typed_runs.missing.empty()) {
    return Refused(Tr("Les polices de ce texte ne contiennent pas ces caractères : %s", ListOf(typed_runs.missing)));
  }

  return WrittenRuns(tree, shows, typed_runs, line, spacing.spacing, places);
}

InheritedColors FormColorsOf(TZaltoPDF& engine, const ContentTree& tree, const PageObjectListing* listing) {
  if (tree.StreamObject() == 0) return {};
  if (listing) return InheritedColorsOf(engine, *listing, tree.StreamObject());
  return InheritedColorsOf(engine, engine.GetPageObjectListing(), tree.StreamObject());
}

ContentEditOutcome KeepingSharedResources(TZaltoPDF& engine, const PageFrame& frame, const ContentTree& tree,
                                          const InheritedColors& inherited, ContentEditOutcome written) {
  if (!written.stored || EnterSharedResources(engine, inherited)) return written;
  StoreContentEdits(engine, frame, tree, ContentEdits());  // As it was.
  return {false, Tr("Ce texte ne peut pas être modifié.")};
}

ContentEditOutcome RetypeText(TZaltoPDF& engine, const PageFrame& frame, const ContentTree& tree,
                              const PageObject& object, const QString& text, bool follow_line,
                              const PageObjectListing* listing, const CharacterRestyle* restyle,
                              const InheritedColors* inherited_by_caller) {
  if (object.kind == ObjectKind::kText && object.shown) {
    if (restyle) return {false, OwnedTextStyleRefusal()};
    return RetypeShownText(engine, object, text);
  }
  ContentEditOutcome outcome;
  if (!object.editable || object.kind != ObjectKind::kText || object.content_node == kNoNode) {
    outcome.message = object.refusal.isEmpty() ? Tr("Ce texte ne peut pas être modifié.") : object.refusal;
    return outcome;
  }
  engine.SelectPage(frame.page);
  // Selecting a font must not add it to the page's resources.
  engine.SetUpdateMode(1);
  const ScopeExit restore([&] { engine.SetUpdateMode(0); });
  const std::unique_ptr<PageFonts> fonts = EnginePageFontsOf(engine, tree.StreamObject());
  std::optional<PageObjectListing> read_listing;
  const auto page_listing = [&]() -> const PageObjectListing& {
    if (!listing) listing = &read_listing.emplace(engine.GetPageObjectListing());
    return *listing;
  };
  // Where the engine draws the page's texts is asked for only when a line's text object draws others after it.
  std::optional<ShowPlaces> places;
  // A form's content draws in the colours in force where the page draws it until it sets its own.
  const InheritedColors inherited = inherited_by_caller ? *inherited_by_caller
                                    : tree.StreamObject() != 0
                                        ? InheritedColorsOf(engine, page_listing(), tree.StreamObject())
                                        : InheritedColors();
  const auto retype = [&](const PageObject& show) {
    RetypeEdits edits =
        RetypeTextEdits(tree, show, text.toStdU16String(), *fonts, places ? &*places : nullptr, restyle, &inherited);
    if (!edits.needs_places || places) return edits;
    places.emplace(page_listing(), tree);
    return RetypeTextEdits(tree, show, text.toStdU16String(), *fonts, &*places, restyle, &inherited);
  };
  RetypeEdits edits = retype(object);
  // The other shows of the line at its place (its outline, its shadow) take the same text.
  for (const TextCopy& copy : object.copies) {
    if (!edits.refusal.isEmpty()) break;
    PageObject show = object;
    show.id = copy.id;
    show.content_node = copy.content_node;
    show.corners = copy.corners;
    show.line = copy.line;
    show.copies.clear();
    RetypeEdits copy_edits = retype(show);
    edits.refusal = copy_edits.refusal;
    for (const ContentEdit& edit : copy_edits.edits.Items()) edits.edits.Replace(edit.start, edit.end, edit.text);
  }
  if (!edits.refusal.isEmpty()) {
    outcome.message = edits.refusal;
    return outcome;
  }
  DropRewrittenActualTexts(tree.Bytes(), edits.edits);
  const LineFollowers followers = follow_line ? LineFollowers(page_listing(), object, edits.edits) : LineFollowers();
  const LineClips clips(page_listing(), object);
  ContentEditOutcome outcome_of_store = StoreContentEdits(engine, frame, tree, edits.edits);
  if (!outcome_of_store.stored) return outcome_of_store;
  if (const ContentEditOutcome followed = followers.Follow(engine, frame); !followed.stored) {
    StoreContentEdits(engine, frame, tree, ContentEdits());  // As it was.
    return followed;
  }
  // A clip that would cut what was typed takes it in; where it cannot, the line is kept as typed all the same.
  clips.KeepVisible(engine, frame);
  outcome_of_store.message = edits.notice;
  return inherited_by_caller ? outcome_of_store
                             : KeepingSharedResources(engine, frame, tree, inherited, std::move(outcome_of_store));
}

}  // namespace veldomark::app
