/*
 * Repairs a page's extracted texts in place with what the engine's listing says their content
 * streams draw. Both entry points start from a text bound to a placing operator: RunAt finds that
 * operator's run, and LineOf follows the later runs of the same line. JoinListedSplitLines then
 * widens the text over unbound ones that the line accounts for, and BindListedRepeatedShows
 * records a second printing of the same strings nearby as a copy. A set of the placing operators
 * already held, kept per content, keeps one text's operator from being taken for another's.
 */
#include "app/editing/content/listed_lines.h"

#include <QChar>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>

#include "app/editing/content/form_content.h"
#include "app/editing/content/line_frame.h"
#include "app/editing/content/page_object.h"
#include "app/editing/content/page_object_list.h"
#include "engine/api/page_object_listing.h"

namespace veldomark::app {
namespace {

/// How far a run that continues a line may start off the line's baseline, in points.
constexpr double kLineTolerance = 0.5;
/// Within this share of the line's height of its start, a positioning operator starts the line over.
constexpr double kOverprintReach = 0.2;
/// A shadow is offset by a few hundredths of the text's height; two lines of a page are never this close.
constexpr double kReachInHeights = 0.2;

ByteRange BytesOf(const ListedRange& range) { return {range.start, range.end}; }

Point OriginOf(const Matrix& m) { return {m.e, m.f}; }

/// The larger of the matrix's two scales, signed as the content tree gives it.
double ScaleOf(const Matrix& m) {
  double sx = std::hypot(m.a, m.c), sy = std::hypot(m.b, m.d);
  if (m.a < 0) sx = -sx;
  if (m.d < 0) sy = -sy;
  return std::max(sx, sy);
}

// The rise is in text space, and the start matrix brings it to the page's scale: 0.4 under a scale
// of 10 is 4 points.
double RiseOf(const ListedRuns::Run& run) { return run.text->rise * ScaleOf(run.start); }

// The baseline has to run exactly along the x axis, left to right, so that sorting by f and then e
// orders the runs along it.
bool Level(const Matrix& m) { return m.b == 0 && m.a > 0; }

// Counts code points, so a surrogate pair is one character, and leaves out blanks: "a b" gives 2.
// Joining adds spaces to a title, which must not count against what the line shows.
std::size_t Characters(const QString& text) {
  std::size_t count = 0;
  for (const char32_t c : text.toStdU32String()) count += !QChar::isSpace(c);
  return count;
}

bool ListedHere(const PageObject& o) { return o.kind == ObjectKind::kText && !o.content_bytes.Empty() && o.editable; }

/// The runs of each content that bound texts lie in, read when first asked for, with the placers that its bound
/// objects hold.
class ContentRuns {
 public:
  struct Content {
    Content(const ListedDrawings& drawings, int drawing) : runs(drawings, drawing) {}
    ListedRuns runs;
    std::unordered_set<std::size_t> owned;
  };

  ContentRuns(const PageObjectListing& listing, const std::vector<PageObject>& objects)
      : listed_(listing), drawings_(SoleDrawings(listing)) {
    for (const PageObject& o : objects) {
      // A bound text holds its operator whether it is editable or not, so a line cannot run on
      // through the operator of a text that ListedHere refuses.
      if (o.kind != ObjectKind::kText || o.content_bytes.Empty()) continue;
      std::unordered_set<std::size_t>& owned = owned_[o.stream_object];
      owned.insert(o.content_bytes.start);
      for (const TextCopy& copy : o.copies) {
        if (!copy.bytes.Empty()) owned.insert(copy.bytes.start);
      }
    }
  }

  /// The content that holds the object's operators; null when no one drawing of it is listed.
  Content* Of(const PageObject& object) {
    // A null entry answers here too, so a content without a drawing to read is looked up once.
    const auto known = contents_.find(object.stream_object);
    if (known != contents_.end()) return known->second.get();
    int drawing = -1;
    if (object.stream_object != 0) {
      const auto it = drawings_.find(object.stream_object);
      drawing = it == drawings_.end() ? kNoDrawing : it->second;
    }
    std::unique_ptr<Content>& content = contents_[object.stream_object];
    if (drawing == kNoDrawing) return nullptr;
    content = std::make_unique<Content>(listed_, drawing);
    // From here on the set in the Content is the one to consult and update; the entry in `owned_`
    // is spent.
    content->owned = std::move(owned_[object.stream_object]);
    return content.get();
  }

 private:
  ListedDrawings listed_;
  std::unordered_map<int, int> drawings_;
  /// The placers that bound texts hold, by stream object, until their content is read.
  std::unordered_map<int, std::unordered_set<std::size_t>> owned_;
  std::unordered_map<int, std::unique_ptr<Content>> contents_;  ///< By stream object.
};

}  // namespace

// Groups the shows by drawing in the listing's order and keeps pointers to them, so the listing
// must outlive this object.
ListedDrawings::ListedDrawings(const PageObjectListing& listing) : listing_(listing) {
  for (const ListedText& text : listing.texts) {
    if (!text.show.Empty()) texts_[text.form].push_back(&text);
  }
  for (const ListedImage& image : listing.images) orders_.push_back(image.order);
  for (const ListedForm& form : listing.forms) orders_.push_back(form.order);
  std::ranges::sort(orders_);
}

std::span<const ListedText* const> ListedDrawings::TextsOf(int drawing) const {
  const auto it = texts_.find(drawing);
  return it == texts_.end() ? std::span<const ListedText* const>() : std::span(it->second);
}

// Both ends are exclusive. With orders 4 and 9, something is drawn between 3 and 6, but nothing
// between 5 and 8. The search relies on the constructor's sort.
bool ListedDrawings::DrawnBetween(int before, int after) const {
  const auto it = std::ranges::upper_bound(orders_, before);
  return it != orders_.end() && *it < after;
}

ListedRuns::ListedRuns(const ListedDrawings& drawings, int drawing)
    : drawings_(drawings), listing_(drawings.Listing()) {
  const std::span<const ListedText* const> texts = drawings.TextsOf(drawing);
  runs_.reserve(texts.size());
  for (const ListedText* text : texts) {
    Run run{text};
    // The text matrix applies first and the graphics state's second, so e and f of the product are
    // where the show starts on the page.
    run.start = text->text_matrix * listing_.states[static_cast<std::size_t>(text->state)].ctm;
    run.order = text->order;
    if (!text->continues) {
      run.positioned = !text->placing.Empty();
      // Of several operators that moved the pen, the last is the placer; a show that none moved to
      // is placed by its own bytes. A run that continues another keeps an empty placer and stays
      // out of the index below.
      run.placer = BytesOf(run.positioned ? listing_.PlacingOf(*text).back() : text->show);
    }
    if (!run.placer.Empty()) by_placer_.emplace(run.placer.start, runs_.size());
    runs_.push_back(run);
  }
}

// Both ends of the range must agree; an operator that starts at the same byte but ends elsewhere
// gives npos, which callers take as no run to work from.
std::size_t ListedRuns::RunAt(const ByteRange& placer) const {
  const auto it = by_placer_.find(placer.start);
  return it != by_placer_.end() && runs_[it->second].placer == placer ? it->second : std::string::npos;
}

// Walks forward from the anchor, in the order of the listing, until something ends the line.
// `continuations`, when given, receives the placers passed on the way, also those of raised runs
// that the result leaves out. The anchor itself is not tested, so `owned` may hold its placer.
std::vector<std::size_t> ListedRuns::LineOf(std::size_t anchor, const Rect& extent,
                                            const std::unordered_set<std::size_t>& owned,
                                            std::vector<ByteRange>* continuations) const {
  std::vector<std::size_t> line{anchor};
  const Run& start = runs_[anchor];
  const Point origin = OriginOf(start.start);
  const Point direction{start.start.a, start.start.b};
  const double length = std::hypot(direction.x, direction.y);
  const auto continues = [&](const Run& run) {
    // A show that only its own bytes place does not continue a line, nor does a run that a text
    // holds. A zero direction gives no baseline and would divide by zero below.
    if (owned.contains(run.placer.start) || !run.positioned || length == 0) return false;
    const Point at = OriginOf(run.start);
    // A run may start left of where the line's text is seen to start: with blanks that it moves back over.
    if (!extent.Inflated(std::max(1.0, extent.Height())).Contains(at)) return false;
    const Point offset = at - origin;
    // The cross product over the direction's length is the distance from the baseline at any
    // angle: direction (12, 0) and offset (30, 0.4) give 4.8 / 12 = 0.4, still on the line.
    return std::abs(offset.x * direction.y - offset.y * direction.x) / length <= kLineTolerance;
  };
  // The same codes back at the line's start are a second pass over it, not more of it; taken in,
  // they would count its bytes twice. For a height of 10 the start reaches 2 points.
  const auto prints_over = [&](const Run& run) {
    const Point at = OriginOf(run.start);
    return std::hypot(at.x - origin.x, at.y - origin.y) <= kOverprintReach * extent.Height() &&
           listing_.CodesOf(*run.text) == listing_.CodesOf(*start.text);
  };
  const double rise = RiseOf(start);
  int last_order = start.order;
  const auto ctm_operator = [&](const Run& run) {
    return listing_.states[static_cast<std::size_t>(run.text->state)].ctm_operator;
  };
  for (std::size_t i = anchor + 1; i < runs_.size(); ++i) {
    const Run& run = runs_[i];
    // A "cm" ends the line, as an image or a form drawn between its runs does.
    if (drawings_.DrawnBetween(last_order, run.order) || ctm_operator(run) != ctm_operator(runs_[i - 1])) break;
    if (!run.text->continues) {
      if (!continues(run) || prints_over(run)) break;
      if (continuations) continuations->push_back(run.placer);
    }
    // Moves on for raised runs too, so the next check looks for images and forms since the last
    // run passed, not the last one kept.
    last_order = run.order;
    // A show raised or lowered off the line's baseline (a superscript, a note's mark) is a text of its own.
    if (std::abs(RiseOf(run) - rise) <= kLineTolerance) line.push_back(i);
  }
  return line;
}

// Gives an upper limit for the characters a joined title may have. The larger count is taken for
// each run: five two-byte codes give 10, and one single-byte code that shows "ffi" gives 3.
std::size_t ListedRuns::ShownBytes(const std::vector<std::size_t>& line) const {
  std::size_t bytes = 0;
  for (const std::size_t i : line) {
    const ListedText& text = *runs_[i].text;
    const std::u16string_view characters = listing_.TextOf(text);
    bytes += std::max<std::size_t>(text.codes.size,
                                   Characters(QString::fromUtf16(characters.data(), std::ssize(characters))));
  }
  return bytes;
}

// Builds a key that is equal for two lines with the same fonts, sizes, advances and codes in the
// same order. One run without codes empties the whole key, which the caller takes as nothing to
// compare.
std::string ListedRuns::ShownStrings(const std::vector<std::size_t>& line) const {
  std::string shown;
  for (const std::size_t i : line) {
    const ListedText& text = *runs_[i].text;
    if (text.codes.Empty()) return {};
    if (text.font >= 0) shown += listing_.fonts[static_cast<std::size_t>(text.font)].resource_name;
    shown += ' ' + std::to_string(text.size) + ' ' + std::to_string(text.advance.x) + ' ' +
             std::to_string(text.advance.y) + ' ';
    shown += listing_.CodesOf(text);
    shown += '\n';
  }
  return shown;
}

namespace {

/// Joins to a turned line the texts without an operator of their own that stand after it on its baseline, in its
/// own frame; true when one was joined.
bool JoinTurnedLine(PageObject& line_object, std::size_t shown, std::vector<PageObject>& objects,
                    std::vector<bool>& joined) {
  const std::optional<LineFrame> frame = LineFrame::Of(line_object.corners);
  if (!frame) return false;
  struct Loose {
    double left;
    std::size_t index;
    Rect box;
  };
  std::vector<Loose> runs;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const PageObject& o = objects[i];
    if (joined[i] || o.kind != ObjectKind::kText || o.Bound()) continue;
    const std::optional<Rect> box = frame->BoxOf(o.corners);
    // In the frame the line's baseline is y = 0, so a box's bottom edge tells whether its text
    // stands on it.
    if (box && std::abs(box->y0) <= LineFrame::kTurnedTolerance) runs.push_back({box->x0, i, *box});
  }
  std::ranges::sort(runs, {}, &Loose::left);
  const std::optional<Rect> own = frame->BoxOf(line_object.corners);
  if (!own) return false;
  Rect box = *own;
  std::size_t characters = Characters(line_object.title);
  bool grown = false;
  for (const Loose& run : runs) {
    if (run.box.x0 < box.x1 - LineFrame::kTurnedTolerance) continue;
    characters += Characters(objects[run.index].title);
    // With 20 shown and 12 characters in the title, a text of 5 makes 17 and is joined; one of 6
    // more makes 23 and ends the walk.
    if (characters > shown) break;
    joined[run.index] = true;
    line_object.title += ' ' + objects[run.index].title;
    box = box.Union(run.box);
    grown = true;
  }
  if (!grown) return false;
  // The bottom-left corner stays the line's origin, which binds it.
  line_object.corners = {frame->Out({0, box.y1}), frame->Out({box.x1, box.y1}), frame->Out({box.x1, 0}), frame->origin};
  return true;
}

// Orders by baseline, then along it. `placer` differs by use: the first byte of an operator in
// JoinListedSplitLines, an index into the runs in BindListedRepeatedShows, and 0 for a loose text.
struct Start {
  double y = 0;
  double x = 0;
  std::size_t placer = 0;
  auto operator<=>(const Start&) const = default;
};

}  // namespace

// Takes the turned lines first, then the upright ones. Joined texts are only marked until the end,
// so the indexes gathered at the start stay valid throughout.
void JoinListedSplitLines(std::vector<PageObject>& objects, const PageObjectListing& listing) {
  std::vector<std::size_t> loose, bound, turned;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const PageObject& o = objects[i];
    if (o.kind != ObjectKind::kText) continue;
    if (!o.corners.Upright()) {
      if (ListedHere(o)) turned.push_back(i);
    } else if (!o.Bound()) {
      loose.push_back(i);
    } else if (ListedHere(o)) {
      bound.push_back(i);
    }
  }
  if (bound.empty() && turned.empty()) return;
  ContentRuns contents(listing, objects);
  // An empty result means that the content or the operator was not found; after any other,
  // contents.Of(o) can be dereferenced.
  const auto line_of = [&](const PageObject& o, const Rect& extent, std::vector<ByteRange>* continuations = nullptr) {
    ContentRuns::Content* content = contents.Of(o);
    const std::size_t anchor = content ? content->runs.RunAt(o.content_bytes) : std::string::npos;
    return anchor == std::string::npos ? std::vector<std::size_t>()
                                       : content->runs.LineOf(anchor, extent, content->owned, continuations);
  };
  std::vector<bool> joined(objects.size(), false);
  for (const std::size_t t : turned) {
    PageObject& line_object = objects[t];
    const std::vector<std::size_t> line = line_of(line_object, line_object.corners.Box());
    if (line.empty() ||
        !JoinTurnedLine(line_object, contents.Of(line_object)->runs.ShownBytes(line), objects, joined)) {
      continue;
    }
    line_object.id = ObjectIdentifier(line_object);
  }
  const auto drop_joined = [&] {
    // The address gives the original index, because the predicate sees an element before it is
    // moved forward.
    std::erase_if(objects, [&](const PageObject& o) { return joined[static_cast<std::size_t>(&o - objects.data())]; });
  };
  // Turned lines may have joined texts by now, so this way out drops them too.
  if (loose.empty() || bound.empty()) return drop_joined();
  const auto at = [&](std::size_t i) {
    return Start{objects[i].corners.bottom_left.y, objects[i].corners.bottom_left.x};
  };
  std::ranges::sort(loose, {}, at);
  // The operators that place level runs, of each content, by baseline.
  std::unordered_map<int, std::vector<Start>> level_placers;
  // Call it only once line_of has found a line, as it dereferences the content untested.
  const auto placers_of = [&](const PageObject& o) -> const std::vector<Start>& {
    const auto [it, added] = level_placers.try_emplace(o.stream_object);
    if (added) {
      for (const ListedRuns::Run& run : contents.Of(o)->runs.Runs()) {
        if (run.positioned && Level(run.start)) it->second.push_back({run.start.f, run.start.e, run.placer.start});
      }
      std::ranges::sort(it->second);
    }
    return it->second;
  };

  for (const std::size_t b : bound) {
    PageObject& line_object = objects[b];
    std::vector<ByteRange> continuations;
    // The line's own operators may go on past where the extraction split it (a writer that moves the pen back by a
    // "Td" for each kerned pair): they are looked for over the texts that nothing places after it too.
    Rect reach = line_object.corners.Box();
    const Point start = line_object.corners.bottom_left;
    for (auto it = std::ranges::lower_bound(loose, Start{start.y - kBaselineTolerance, start.x, 0}, {}, at);
         it != loose.end() && at(*it).y <= start.y + kBaselineTolerance; ++it) {
      const Rect run_box = objects[*it].corners.Box();
      // This only widens where LineOf looks for the line's operators; which texts are joined is
      // decided below.
      if (!joined[*it] && run_box.x0 >= reach.x1 - kBaselineTolerance) reach = reach.Union(run_box);
    }
    const std::vector<std::size_t> line = line_of(line_object, reach, &continuations);
    if (line.empty()) continue;
    const ListedRuns& runs = contents.Of(line_object)->runs;
    const std::vector<Start>& placers = placers_of(line_object);
    std::unordered_set<std::size_t> own{line_object.content_bytes.start};
    for (const ByteRange& c : continuations) own.insert(c.start);
    const Point origin = line_object.corners.bottom_left;
    // Texts beyond another operator that places text on this baseline are that operator's.
    double limit = std::numeric_limits<double>::infinity();
    for (auto it = std::ranges::lower_bound(placers, Start{origin.y - kBaselineTolerance, -limit, 0});
         it != placers.end() && it->y <= origin.y + kBaselineTolerance; ++it) {
      // With the origin at x = 72 and other operators at 300 and 410, the limit becomes 300, and a
      // loose text at 305 is left alone. The line's own continuations must not set it.
      if (it->x > origin.x + kCornerTolerance && !own.contains(it->placer)) limit = std::min(limit, it->x);
    }
    const std::size_t shown = runs.ShownBytes(line);
    std::size_t characters = Characters(line_object.title);
    Rect box = line_object.corners.Box();
    bool grown = false;
    for (auto it = std::ranges::lower_bound(loose, Start{origin.y - kBaselineTolerance, -limit, 0}, {}, at);
         it != loose.end() && at(*it).y <= origin.y + kBaselineTolerance; ++it) {
      const PageObject& run = objects[*it];
      const Rect run_box = run.corners.Box();
      if (joined[*it] || run_box.x0 < box.x1 - kBaselineTolerance) continue;
      if (run_box.x0 >= limit) continue;
      characters += Characters(run.title);
      // Stopping, rather than skipping this text, keeps a shorter one further on from being joined
      // across it.
      if (characters > shown) break;
      joined[*it] = true;
      line_object.title += ' ' + run.title;
      box = box.Union(run_box);
      grown = true;
    }
    if (!grown) continue;
    box.y0 = origin.y;  // The bottom-left corner stays the line's origin, which binds it.
    line_object.corners = Corners::OfBox(box);
    line_object.id = ObjectIdentifier(line_object);
  }
  drop_joined();
}

void BindListedRepeatedShows(std::vector<PageObject>& objects, const PageObjectListing& listing) {
  if (std::ranges::none_of(objects, ListedHere)) return;
  ContentRuns contents(listing, objects);
  // The positioning operators of each content that no object holds, by where they place their runs.
  std::unordered_map<int, std::vector<Start>> free_placers;
  // The list is gathered once per content and may still name operators that have since gone to a
  // copy, so the loop below tests `owned` again.
  const auto free_of = [&](const PageObject& o, const ContentRuns::Content& content) -> const std::vector<Start>& {
    const auto [it, added] = free_placers.try_emplace(o.stream_object);
    if (added) {
      const std::vector<ListedRuns::Run>& runs = content.runs.Runs();
      for (const ListedRuns::Run& run : runs) {
        if (run.positioned && !content.owned.contains(run.placer.start))
          it->second.push_back({run.start.f, run.start.e, static_cast<std::size_t>(&run - runs.data())});
      }
      std::ranges::sort(it->second, {}, [](const Start& f) { return std::pair(f.y, f.x); });
    }
    return it->second;
  };
  for (PageObject& object : objects) {
    if (!ListedHere(object)) continue;
    ContentRuns::Content* content = contents.Of(object);
    if (!content) continue;
    const ListedRuns& runs = content->runs;
    std::unordered_set<std::size_t>& owned = content->owned;
    const std::size_t anchor = runs.RunAt(object.content_bytes);
    if (anchor == std::string::npos) continue;
    const std::vector<Start>& free = free_of(object, *content);
    const Rect box = object.corners.Box();
    const double reach = kReachInHeights * (box.y1 - box.y0);
    std::string shown;
    const Point origin = object.corners.bottom_left;
    // Only y bounds this search; the distance test in the loop drops what lies too far along x.
    for (auto it = std::ranges::lower_bound(free, origin.y - reach, {}, &Start::y);
         it != free.end() && it->y <= origin.y + reach; ++it) {
      const ByteRange placer = runs.Runs()[it->placer].placer;
      if (owned.contains(placer.start) || std::hypot(it->x - origin.x, it->y - origin.y) > reach) continue;
      // The text's box moved by the offset of the two origins: from (72, 700) to (72.5, 699.5) it
      // goes 0.5 right and 0.5 down. It bounds the walk along the copy's line and becomes the
      // copy's corners.
      const Rect copy_box{box.x0 + it->x - origin.x, box.y0 + it->y - origin.y, box.x1 + it->x - origin.x,
                          box.y1 + it->y - origin.y};
      if (shown.empty()) shown = runs.ShownStrings(runs.LineOf(anchor, box, owned));
      if (shown.empty() || runs.ShownStrings(runs.LineOf(it->placer, copy_box, owned)) != shown) continue;
      // Held at once, so that a later text of this content does not claim the same operator.
      owned.insert(placer.start);
      // Numbering goes on from the copies the object already has: with one held, the next ends in
      // "_2".
      const std::string id = object.id + "_" + std::to_string(object.copies.size() + 1);
      object.copies.push_back({id, kNoNode, Corners::OfBox(copy_box), placer});
    }
  }
}

}  // namespace veldomark::app
