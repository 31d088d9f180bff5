// Where a listing after an edit takes the page's content up: at the last checkpoint of the listing before that the
// edit left behind it, with what that listing listed up to there taken as it stands.
#include <algorithm>
#include <exception>

#include "engine/api/page_lister.h"
#include "engine/core/objects.h"
#include "engine/render/interpreter/content_run.h"

namespace veldomark {
namespace {

/// The object of that number in the document whose page `run` lists; null when there is none.
TPDFObject* ObjectNumbered(const ContentRun& run, int number) {
  const TPDFDictionary* resources = run.source.resources;
  return resources && number > 0 ? resources->Owner().Lookup({.number = number}) : nullptr;
}

/// The resources that the content of drawing `form` of `listing` reads (the page's for -1): the form's own, or
/// those of the content that drew it. Null when a form cannot be found again.
const TPDFDictionary* ResourcesOf(const ContentRun& run, const PageObjectListing& listing, int form) {
  while (form >= 0) {
    const ListedForm& drawing = listing.forms.at(static_cast<size_t>(form));
    const auto* stream = As<TPDFStream>(ObjectNumbered(run, drawing.object_number));
    if (!stream) return nullptr;
    if (const auto* own = stream->Dictionary()->Find<TPDFDictionary>("Resources")) return own;
    if (drawing.form >= form) return nullptr;  // A form is drawn after the one whose content draws it.
    form = drawing.form;
  }
  return run.source.resources;
}

TPDFGraphicsState StateOfValues(const CheckpointState& values) {
  const ListedStateKey& drawn = values.drawn;
  TPDFGraphicsState state{.ctm = drawn.ctm,
                          .line = drawn.line,
                          .blend_mode = drawn.blend_mode,
                          .soft_mask = drawn.soft_mask,
                          .text = {.size = values.text_size,
                                   .scaling = values.text_scaling,
                                   .leading = values.text_leading,
                                   .char_spacing = values.char_spacing,
                                   .word_spacing = values.word_spacing,
                                   .rise = values.text_rise,
                                   .rendering_mode = values.rendering_mode,
                                   .matrix = values.text_matrix,
                                   .line_matrix = values.line_matrix},
                          .marks = drawn.marks};
  state.fill = {.color = drawn.fill,
                .paints_nothing = values.fill_paints_nothing,
                .page_matrix = values.fill_page_matrix,
                .alpha = drawn.fill_alpha};
  state.stroke = {.color = drawn.stroke,
                  .paints_nothing = values.stroke_paints_nothing,
                  .page_matrix = values.stroke_page_matrix,
                  .alpha = drawn.stroke_alpha};
  return state;
}

}  // namespace

std::optional<ContentResumption> PageLister::Resumption() {
  resumed_from_.reset();
  if (!previous_ || !checkpoints_ || !checkpoints_->content) return std::nullopt;
  const std::vector<ListingCheckpoint>& points = previous_->checkpoints->points;
  const size_t before_change = stretch_.start > kCheckpointLookPast ? stretch_.start - kCheckpointLookPast : 0;
  const auto past = std::ranges::lower_bound(points, before_change, {}, &ListingCheckpoint::offset);
  const auto found = std::find_if(std::make_reverse_iterator(past), points.rend(), [&](const ListingCheckpoint& point) {
    const ListingCounts& counts = point.counts;
    return counts.texts <= first_changed_.texts && counts.images <= first_changed_.images &&
           counts.forms <= first_changed_.forms;
  });
  if (found == points.rend()) return std::nullopt;
  const ListingCheckpoint* point = &*found;
  resumed_from_ = static_cast<size_t>(point - points.data());
  const ListingCounts& counts = point->counts;
  return ContentResumption{.offset = point->offset,
                           .state = StateOfValues(point->state),
                           .has_font = point->state.has_font,
                           .current_point = point->state.current_point,
                           .figure_start = point->state.figure_start,
                           // A checkpoint is taken as its operator is reported, before the run pays for it.
                           .budget = counts.budget - 1,
                           .unpaid_reading = counts.unpaid_reading,
                           .content_bytes = counts.content_bytes,
                           .listed_shows = counts.shows,
                           .listed_images = counts.images_drawn};
}

bool PageLister::Resumed(const ContentRun& run) {
  if (!resumed_from_ || listing_.streams.size() != 1) return false;
  try {
    if (TakeUpFrom(run)) return true;
  } catch (const std::exception&) {
    // Something that the listing before names is not what it was: nothing of it is taken as it stands.
  }
  // The content runs from its start, as though nothing had been found.
  fonts_.clear();
  form_streams_.clear();
  resumed_from_.reset();
  listing_.resumed.reset();
  return false;
}

bool PageLister::TakeUpFrom(const ContentRun& run) {
  const ListingCheckpoint& from = previous_->checkpoints->points.at(*resumed_from_);
  const ListingCounts& counts = from.counts;
  const PageObjectListing& before = *previous_;
  // Fonts and streams are listed in the order they are first met, so those met before the checkpoint come first.
  size_t fonts = 0;
  for (size_t i = 0; i < counts.texts; ++i) fonts = std::max(fonts, static_cast<size_t>(before.texts.at(i).font + 1));
  size_t streams = 1;
  for (size_t i = 0; i < counts.forms; ++i) {
    streams = std::max(streams, static_cast<size_t>(before.forms.at(i).stream + 1));
  }
  // The clip in force there is one that was listed before it.
  const OperatorBytes& clip = run.state.marks.clip;
  const auto is_clip = [&](const ListedClip& listed) {
    return listed.bytes.stream == clip.content && listed.bytes.start == clip.start;
  };
  const bool clip_found =
      clip.Empty() ||
      std::any_of(before.clips.begin(), before.clips.begin() + static_cast<std::ptrdiff_t>(counts.clips), is_clip);
  if (!clip_found || fonts > before.fonts.size() || streams > before.streams.size() || !FindStreams(run, streams) ||
      !FindFonts(run, counts, fonts))
    return false;
  TakeListedBefore(from, fonts, streams);
  session_ = &run.session;
  font_from_tf_ = run.state.text.font;
  return true;
}

bool PageLister::FindStreams(const ContentRun& run, size_t count) {
  for (size_t i = 1; i < count; ++i) {
    const auto* stream = As<TPDFStream>(ObjectNumbered(run, previous_->streams[i].object_number));
    if (!stream || !form_streams_.try_emplace(stream, static_cast<int>(i)).second) return false;
  }
  return true;
}

bool PageLister::FindFonts(const ContentRun& run, const ListingCounts& counts, size_t count) {
  const PageObjectListing& before = *previous_;
  // A font held directly is found by its name, in the resources of the first text shown in it.
  std::vector<int> first_text(count, -1);
  for (size_t i = 0; i < counts.texts; ++i) {
    const ListedText& text = before.texts[i];
    if (text.font >= 0 && first_text[static_cast<size_t>(text.font)] < 0) {
      first_text[static_cast<size_t>(text.font)] = static_cast<int>(i);
    }
  }
  for (size_t i = 0; i < count; ++i) {
    const ListedFont& font = before.fonts[i];
    const TPDFDictionary* dictionary = nullptr;
    if (font.object_number != 0) {
      dictionary = As<TPDFDictionary>(ObjectNumbered(run, font.object_number));
    } else if (first_text[i] >= 0) {
      const TPDFDictionary* resources = ResourcesOf(run, before, before.texts[static_cast<size_t>(first_text[i])].form);
      const auto* entries = resources ? resources->Find<TPDFDictionary>("Font") : nullptr;
      dictionary = entries ? entries->Find<TPDFDictionary>(font.resource_name) : nullptr;
      if (dictionary && dictionary->IsIndirect()) dictionary = nullptr;
    }
    if (!dictionary) return false;
    fonts_[dictionary].push_back(static_cast<int>(i));
  }
  return true;
}

void PageLister::TakeListedBefore(const ListingCheckpoint& from, size_t fonts, size_t streams) {
  const PageObjectListing& before = *previous_;
  const ListingCounts& counts = from.counts;
  const auto take = [](auto& items, const auto& from_items, size_t count) {
    items.assign(from_items.begin(), from_items.begin() + static_cast<std::ptrdiff_t>(count));
  };
  listing_.streams.insert(listing_.streams.end(), before.streams.begin() + 1,
                          before.streams.begin() + static_cast<std::ptrdiff_t>(streams));
  take(listing_.fonts, before.fonts, fonts);
  take(listing_.states, before.states, counts.states);
  take(listing_.texts, before.texts, counts.texts);
  for (ListedText& text : listing_.texts) text.line = -1;  // The lines are found anew.
  take(listing_.images, before.images, counts.images);
  take(listing_.paths, before.paths, counts.paths);
  take(listing_.forms, before.forms, counts.forms);
  take(listing_.clips, before.clips, counts.clips);
  listing_.code_pool.assign(before.code_pool, 0, counts.code_pool);
  listing_.text_pool.assign(before.text_pool, 0, counts.text_pool);
  take(listing_.placing_pool, before.placing_pool, counts.placing_pool);
  take(listing_.segment_pool, before.segment_pool, counts.segment_pool);
  for (size_t i = 0; i < listing_.clips.size(); ++i) {
    const ListedRange& bytes = listing_.clips[i].bytes;
    clips_[{bytes.stream, bytes.start}] = static_cast<int>(i);
  }
  order_ = counts.order;
  text_block_ = counts.text_block;
  unbounded_ = counts.unbounded;
  operators_ = counts.operators;
  last_checkpoint_ = counts.operators;
  last_state_ = from.state.last_state;
  // Its checkpoints up to there, the last of them this one; those that were still waiting there to know whether
  // their text matrices are read learn it from what follows now.
  const std::vector<ListingCheckpoint>& points = before.checkpoints->points;
  checkpoints_->points.assign(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(*resumed_from_ + 1));
  unsettled_text_matrices_ = static_cast<size_t>(
      std::ranges::find_if(checkpoints_->points,
                           [&](const ListingCheckpoint& point) { return point.text_matrix_settled_at > from.offset; }) -
      checkpoints_->points.begin());
  checkpoints_->operators_taken_before = counts.operators;
  listing_.resumed = ListingTakeover::Counts{
      .texts = counts.texts, .images = counts.images, .paths = counts.paths, .forms = counts.forms};
}

}  // namespace veldomark
