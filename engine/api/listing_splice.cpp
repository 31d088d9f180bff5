#include "engine/api/listing_splice.h"

#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "engine/render/interpreter/render_session.h"

namespace veldomark {
namespace {

/// Something of the listing before that the new listing does not have where it should.
struct Unfound : std::exception {};

template <typename Count>
Count Moved(Count value, Count old_base, Count new_base) {
  return static_cast<Count>(value - old_base + new_base);
}

/// Renumbers what the listing before refers to after its checkpoint into what the new listing has.
class Renumbering {
 public:
  Renumbering(PageObjectListing& listing, const ListingCounts& now, const PageObjectListing& previous,
              const ListingCheckpoint& from, const ChangedStretch& stretch,
              const std::map<std::pair<int, size_t>, int>& clips)
      : listing_(listing), now_(now), previous_(previous), old_(from.counts), stretch_(stretch), clips_(clips) {
    for (size_t i = 1; i < listing.streams.size(); ++i) {
      streams_by_object_.try_emplace(listing.streams[i].object_number, static_cast<int>(i));
    }
  }

  ListedRange Range(const ListedRange& range) const {
    if (range.Empty()) return range;
    if (range.stream != 0) return {.stream = KnownStream(range.stream), .start = range.start, .end = range.end};
    const std::optional<OperatorBytes> moved = stretch_.Moved({0, range.start, range.end});
    if (!moved) throw Unfound();
    return {.stream = 0, .start = moved->start, .end = moved->end};
  }

  /// A form's stream, listed anew where a listing of the new content would first go through it.
  int Stream(int old_stream) {
    if (old_stream == ListedRange::kNone || old_stream == 0) return old_stream;
    const ListedStream& stream = previous_.streams.at(static_cast<size_t>(old_stream));
    const auto [found, added] =
        streams_by_object_.try_emplace(stream.object_number, static_cast<int>(listing_.streams.size()));
    if (added) listing_.streams.push_back(stream);
    return found->second;
  }

  int KnownStream(int old_stream) const {
    if (old_stream <= 0) return old_stream;
    const auto found = streams_by_object_.find(previous_.streams.at(static_cast<size_t>(old_stream)).object_number);
    if (found == streams_by_object_.end()) throw Unfound();
    return found->second;
  }

  int State(int old_state) const {
    const auto old_count = static_cast<int>(old_.states);
    if (old_state >= old_count) return Moved(old_state, old_count, static_cast<int>(now_.states));
    // The state that the checkpoint's last object was listed with, which both listings have there.
    if (old_state == old_count - 1 && now_.states > 0) return static_cast<int>(now_.states) - 1;
    throw Unfound();
  }

  int Clip(int old_clip) const {
    if (old_clip < 0) return old_clip;
    const auto old_count = static_cast<int>(old_.clips);
    if (old_clip >= old_count) return Moved(old_clip, old_count, static_cast<int>(now_.clips));
    // A clip in force at the checkpoint: the new listing's own, by where its W stands.
    const ListedRange moved = Range(previous_.clips.at(static_cast<size_t>(old_clip)).bytes);
    const auto found = clips_.find({moved.stream, moved.start});
    if (found == clips_.end()) throw Unfound();
    return found->second;
  }

  int Form(int old_form) const {
    if (old_form < 0) return old_form;
    if (old_form < static_cast<int>(old_.forms)) throw Unfound();
    return Moved(old_form, static_cast<int>(old_.forms), static_cast<int>(now_.forms));
  }

  int Path(int old_path) const {
    if (old_path < 0) return old_path;
    if (old_path < static_cast<int>(old_.paths)) throw Unfound();
    return Moved(old_path, static_cast<int>(old_.paths), static_cast<int>(now_.paths));
  }

  /// The new listing's font that is the old one: the same resource name of the same font object, added where a
  /// listing of the new content would first show it. A font held directly in the resources is known only by what
  /// the listing says of it, which must then be said of no other.
  int Font(int old_font) {
    if (old_font < 0) return old_font;
    if (const auto known = fonts_.find(old_font); known != fonts_.end()) return known->second;
    const ListedFont& font = previous_.fonts.at(static_cast<size_t>(old_font));
    const auto same = [&](const ListedFont& other) { return other == font; };
    if (font.object_number == 0 && std::ranges::count_if(previous_.fonts, same) > 1) throw Unfound();
    const auto found = std::ranges::find_if(listing_.fonts, same);
    if (font.object_number == 0 && found != listing_.fonts.end() && std::ranges::count_if(listing_.fonts, same) > 1)
      throw Unfound();
    int index = static_cast<int>(found - listing_.fonts.begin());
    if (found == listing_.fonts.end()) listing_.fonts.push_back(font);
    fonts_.emplace(old_font, index);
    return index;
  }

  ListedSlice Slice(ListedSlice slice, size_t old_base, size_t new_base) const {
    if (slice.start < old_base) throw Unfound();
    const size_t start = slice.start - old_base + new_base;
    if (start > std::numeric_limits<uint32_t>::max() - slice.size) throw Unfound();
    return {static_cast<uint32_t>(start), slice.size};
  }

  ListedColor Color(ListedColor color) const {
    color.color_operator = Range(color.color_operator);
    color.space_operator = Range(color.space_operator);
    return color;
  }

  const ListingCounts& Old() const { return old_; }
  const ListingCounts& Now() const { return now_; }

 private:
  PageObjectListing& listing_;
  const ListingCounts& now_;
  const PageObjectListing& previous_;
  const ListingCounts& old_;
  const ChangedStretch& stretch_;
  const std::map<std::pair<int, size_t>, int>& clips_;
  std::unordered_map<int, int> streams_by_object_;
  std::unordered_map<int, int> fonts_;
};

void Renumber(ListedForm& form, Renumbering& to) {
  form.stream = to.Stream(form.stream);
  form.bytes = to.Range(form.bytes);
  form.state = to.State(form.state);
  form.form = to.Form(form.form);
  form.order = Moved(form.order, to.Old().order, to.Now().order);
}

void Renumber(ListedState& state, Renumbering& to) {
  state.ctm_operator = to.Range(state.ctm_operator);
  state.fill = to.Color(std::move(state.fill));
  state.stroke = to.Color(std::move(state.stroke));
  state.clip = to.Clip(state.clip);
}

void Renumber(ListedClip& clip, Renumbering& to) {
  clip = {.path = to.Path(clip.path), .parent = to.Clip(clip.parent), .bytes = to.Range(clip.bytes)};
}

void Renumber(ListedRange& placing, Renumbering& to) { placing = to.Range(placing); }

void Renumber(ListedSegment& segment, Renumbering& to) { segment.bytes = to.Range(segment.bytes); }

int MovedNumber(int number, int old_base, int new_base) {
  return number < 0 ? number : Moved(number, old_base, new_base);
}

void Renumber(ListedText& text, Renumbering& to) {
  const ListingCounts& old = to.Old();
  const ListingCounts& now = to.Now();
  text.font = to.Font(text.font);
  text.codes = to.Slice(text.codes, old.code_pool, now.code_pool);
  text.text = to.Slice(text.text, old.text_pool, now.text_pool);
  text.placing = to.Slice(text.placing, old.placing_pool, now.placing_pool);
  text.show = to.Range(text.show);
  text.text_block = Moved(text.text_block, old.text_block, now.text_block);
  text.state = to.State(text.state);
  text.form = to.Form(text.form);
  text.order = Moved(text.order, old.order, now.order);
  text.line = -1;
  text.show_number = MovedNumber(text.show_number, old.shows, now.shows);
}

void Renumber(ListedImage& image, Renumbering& to) {
  const ListingCounts& old = to.Old();
  const ListingCounts& now = to.Now();
  image.bytes = to.Range(image.bytes);
  image.state = to.State(image.state);
  image.form = to.Form(image.form);
  image.order = Moved(image.order, old.order, now.order);
  image.drawing = MovedNumber(image.drawing, old.images_drawn, now.images_drawn);
}

void Renumber(ListedPath& path, Renumbering& to) {
  const ListingCounts& old = to.Old();
  const ListingCounts& now = to.Now();
  path.segments = to.Slice(path.segments, old.segment_pool, now.segment_pool);
  path.painting = to.Range(path.painting);
  path.state = to.State(path.state);
  path.form = to.Form(path.form);
  path.order = Moved(path.order, old.order, now.order);
}

/// Appends to `into` a copy of each item of `items` from `first` on, renumbered.
template <typename Items>
void AppendCopied(Items& into, const Items& items, size_t first, Renumbering& to) {
  for (size_t i = first; i < items.size(); ++i) {
    typename Items::value_type item = items[i];
    Renumber(item, to);
    into.push_back(std::move(item));
  }
}

/// Renumbers the items of `items` from `first` on where they stand.
template <typename Items>
void RenumberInPlace(Items& items, size_t first, Renumbering& to) {
  for (size_t i = first; i < items.size(); ++i) Renumber(items[i], to);
}

/// Makes `into` its own items followed by those of `items` from `first` on, moving them: the items before `first`
/// give way to `into`'s with a single shift of those after.
template <typename Items>
void Splice(Items& into, Items& items, size_t first) {
  const size_t fresh = into.size();
  if (fresh <= first) {
    const auto kept = items.begin() + static_cast<std::ptrdiff_t>(first - fresh);
    std::move(into.begin(), into.end(), kept);
    items.erase(items.begin(), kept);
  } else {
    const auto split = into.begin() + static_cast<std::ptrdiff_t>(first);
    std::move(into.begin(), split, items.begin());
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(first), std::make_move_iterator(split),
                 std::make_move_iterator(into.end()));
  }
  into = std::move(items);
}

template <typename Pool>
void SplicePool(Pool& into, Pool& pool, size_t first) {
  pool.replace(0, first, into);
  into = std::move(pool);
}

/// Copies what `previous` listed past the checkpoint, renumbered, onto the end of `listing`.
void AppendCopies(PageObjectListing& listing, const PageObjectListing& previous, Renumbering& to) {
  const ListingCounts& old = to.Old();
  // Forms in the order that they were drawn, which is the order in which their streams were first gone through.
  AppendCopied(listing.forms, previous.forms, old.forms, to);
  AppendCopied(listing.states, previous.states, old.states, to);
  AppendCopied(listing.clips, previous.clips, old.clips, to);
  listing.code_pool.append(previous.code_pool, old.code_pool);
  listing.text_pool.append(previous.text_pool, old.text_pool);
  AppendCopied(listing.placing_pool, previous.placing_pool, old.placing_pool, to);
  AppendCopied(listing.segment_pool, previous.segment_pool, old.segment_pool, to);
  AppendCopied(listing.texts, previous.texts, old.texts, to);
  AppendCopied(listing.images, previous.images, old.images, to);
  AppendCopied(listing.paths, previous.paths, old.paths, to);
}

/// The same, moving them out of `previous`. Everything is renumbered before anything is moved, since renumbering
/// reads what `previous` listed before the checkpoint (the clips in force there).
void MoveOver(PageObjectListing& listing, PageObjectListing& previous, Renumbering& to) {
  const ListingCounts& old = to.Old();
  RenumberInPlace(previous.forms, old.forms, to);
  RenumberInPlace(previous.states, old.states, to);
  RenumberInPlace(previous.clips, old.clips, to);
  RenumberInPlace(previous.placing_pool, old.placing_pool, to);
  RenumberInPlace(previous.segment_pool, old.segment_pool, to);
  RenumberInPlace(previous.texts, old.texts, to);
  RenumberInPlace(previous.images, old.images, to);
  RenumberInPlace(previous.paths, old.paths, to);
  Splice(listing.forms, previous.forms, old.forms);
  Splice(listing.states, previous.states, old.states);
  Splice(listing.clips, previous.clips, old.clips);
  SplicePool(listing.code_pool, previous.code_pool, old.code_pool);
  SplicePool(listing.text_pool, previous.text_pool, old.text_pool);
  Splice(listing.placing_pool, previous.placing_pool, old.placing_pool);
  Splice(listing.segment_pool, previous.segment_pool, old.segment_pool);
  Splice(listing.texts, previous.texts, old.texts);
  Splice(listing.images, previous.images, old.images);
  Splice(listing.paths, previous.paths, old.paths);
}

/// The work left in units of a byte read: reading pays its bytes one by one, by the unit once they make one up.
int64_t WorkInBytes(const ListingCounts& counts) {
  return counts.budget * RenderSession::kBytesPerWork - counts.unpaid_reading;
}

ListingCounts MovedCounts(const ListingCounts& counts, const ListingCounts& old, const ListingCounts& now) {
  // The rest of the content spends as much as before: the work left moves by the difference, and so does what is
  // left unpaid of it.
  const int64_t work = WorkInBytes(counts) - WorkInBytes(old) + WorkInBytes(now);
  const int64_t unit = RenderSession::kBytesPerWork;
  const int64_t budget = work >= 0 ? (work + unit - 1) / unit : -((-work) / unit);
  return {.texts = Moved(counts.texts, old.texts, now.texts),
          .images = Moved(counts.images, old.images, now.images),
          .paths = Moved(counts.paths, old.paths, now.paths),
          .forms = Moved(counts.forms, old.forms, now.forms),
          .clips = Moved(counts.clips, old.clips, now.clips),
          .states = Moved(counts.states, old.states, now.states),
          .code_pool = Moved(counts.code_pool, old.code_pool, now.code_pool),
          .text_pool = Moved(counts.text_pool, old.text_pool, now.text_pool),
          .placing_pool = Moved(counts.placing_pool, old.placing_pool, now.placing_pool),
          .segment_pool = Moved(counts.segment_pool, old.segment_pool, now.segment_pool),
          .order = Moved(counts.order, old.order, now.order),
          .text_block = Moved(counts.text_block, old.text_block, now.text_block),
          .operators = Moved(counts.operators, old.operators, now.operators),
          .shows = Moved(counts.shows, old.shows, now.shows),
          .images_drawn = Moved(counts.images_drawn, old.images_drawn, now.images_drawn),
          .budget = budget,
          .unpaid_reading = budget * unit - work,
          .content_bytes = Moved(counts.content_bytes, old.content_bytes, now.content_bytes),
          .unbounded = Moved(counts.unbounded, old.unbounded, now.unbounded)};
}

}  // namespace

bool AppendListedAfter(PageObjectListing& listing, const ListingCounts& now, const PageObjectListing& previous,
                       const ListingCheckpoint& from, const ChangedStretch& stretch,
                       const std::map<std::pair<int, size_t>, int>& clips) {
  try {
    Renumbering to(listing, now, previous, from, stretch, clips);
    AppendCopies(listing, previous, to);
    return true;
  } catch (const Unfound&) {
    return false;
  } catch (const std::out_of_range&) {
    return false;
  }
}

bool MoveListedAfter(PageObjectListing& listing, const ListingCounts& now, PageObjectListing& previous,
                     const ListingCheckpoint& from, const ChangedStretch& stretch,
                     const std::map<std::pair<int, size_t>, int>& clips) {
  try {
    Renumbering to(listing, now, previous, from, stretch, clips);
    MoveOver(listing, previous, to);
    return true;
  } catch (const Unfound&) {
    return false;
  } catch (const std::out_of_range&) {
    return false;
  }
}

void AppendCheckpointsAfter(ListingCheckpoints& checkpoints, const ListingCounts& now, const ListingCheckpoints& before,
                            size_t from, const ChangedStretch& stretch) {
  const ListingCounts& old = before.points.at(from).counts;
  checkpoints.end = MovedCounts(before.end, old, now);
  // The checkpoint where the listing stopped is one of its own: the state there is the same.
  for (size_t i = from; i < before.points.size(); ++i) {
    const ListingCheckpoint& point = before.points[i];
    std::optional<CheckpointState> state = MovedState(point.state, stretch);
    if (!state) break;  // Fewer checkpoints only make a later listing go further.
    checkpoints.points.push_back(
        {.offset = static_cast<size_t>(static_cast<std::ptrdiff_t>(point.offset) + stretch.Shift()),
         .counts = MovedCounts(point.counts, old, now),
         .state = *std::move(state),
         .text_matrix_read = point.text_matrix_read,
         .text_matrix_settled_at =
             static_cast<size_t>(static_cast<std::ptrdiff_t>(point.text_matrix_settled_at) + stretch.Shift())});
  }
}

}  // namespace veldomark
