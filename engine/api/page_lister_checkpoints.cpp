// The lister's checkpoints along a page's content, and where a listing after an edit meets the one before again.
#include "engine/api/listed_reach.h"
#include "engine/api/listing_splice.h"
#include "engine/api/page_lister.h"
#include "engine/render/interpreter/content_run.h"

namespace veldomark {
namespace {

/// Work that a page taken over from a listing before must still have left, beyond what that listing spent: the
/// same content then runs to its end in a listing anew too.
constexpr int64_t kWorkMargin = 1000;

}  // namespace

bool PageLister::AtCheckpoint(const ContentRun& run, const Level& level) const {
  const TPDFGraphicsState& state = run.state;
  return level.stream == 0 && !run.source.form && left_form_ < 0 && !level.in_text_object && !level.shown &&
         level.placing.empty() && level.placing_complete && !level.shown_in_text_object && level.segments.empty() &&
         level.segments_complete && !level.clips && run.saved_states.empty() && run.unsaved_states == 0 &&
         run.marked_content.empty() && run.visible && !run.has_text_clip && run.array_count == 0 &&
         run.operands.Top(1).empty() && !state.soft_mask && !font_from_state_ && !run.source.ignore_color &&
         (!state.text.font || (state.text.font == font_from_tf_ && !state.marks.font.Empty())) &&
         run.session.error.empty() && !run.session.out_of_work;
}

CheckpointState PageLister::StateAt(const ContentRun& run) const {
  const TPDFGraphicsState& state = run.state;
  const TextState& text = state.text;
  return {.drawn = ListedStateKey::Of(state),
          .fill_paints_nothing = state.fill.paints_nothing,
          .stroke_paints_nothing = state.stroke.paints_nothing,
          .fill_page_matrix = state.fill.page_matrix,
          .stroke_page_matrix = state.stroke.page_matrix,
          .text_size = text.size,
          .text_scaling = text.scaling,
          .text_leading = text.leading,
          .char_spacing = text.char_spacing,
          .word_spacing = text.word_spacing,
          .text_rise = text.rise,
          .rendering_mode = text.rendering_mode,
          .text_matrix = text.matrix,
          .line_matrix = text.line_matrix,
          .has_font = text.font != nullptr,
          .current_point = run.current_point,
          .figure_start = run.figure_start,
          .last_state = last_state_};
}

ListingCounts PageLister::CountsAt(const RenderSession& session) const {
  return {.texts = listing_.texts.size(),
          .images = listing_.images.size(),
          .paths = listing_.paths.size(),
          .forms = listing_.forms.size(),
          .clips = listing_.clips.size(),
          .states = listing_.states.size(),
          .code_pool = listing_.code_pool.size(),
          .text_pool = listing_.text_pool.size(),
          .placing_pool = listing_.placing_pool.size(),
          .segment_pool = listing_.segment_pool.size(),
          .order = order_,
          .text_block = text_block_,
          .operators = operators_,
          .shows = session.listed_shows,
          .images_drawn = session.listed_images,
          .budget = session.budget,
          .unpaid_reading = session.unpaid_reading,
          .content_bytes = session.content_bytes,
          .unbounded = unbounded_};
}

bool PageLister::Matches(const ContentRun& run, const ListingCheckpoint& old_point) const {
  const ListingCheckpoints& before = *previous_->checkpoints;
  const RenderSession& session = run.session;
  if (old_point.counts.texts < first_usable_.texts || old_point.counts.images < first_usable_.images ||
      old_point.counts.forms < first_usable_.forms)
    return false;
  // The rest spends what it spent before, which must leave the page work to spare and stay within its bytes.
  const int64_t rest_work = old_point.counts.budget - before.end.budget;
  const size_t rest_bytes = before.end.content_bytes - old_point.counts.content_bytes;
  if (session.budget - rest_work < kWorkMargin || session.content_bytes + rest_bytes > RenderSession::kMostContentBytes)
    return false;
  std::optional<CheckpointState> moved = MovedState(old_point.state, stretch_);
  if (!moved) return false;
  CheckpointState now = StateAt(run);
  if (!old_point.text_matrix_read) {
    moved->text_matrix = moved->line_matrix = now.text_matrix = now.line_matrix = {};
  }
  const auto outside = [&](const StateMarks& marks) {
    return stretch_.Outside(marks.fill_color) && stretch_.Outside(marks.fill_space) &&
           stretch_.Outside(marks.stroke_color) && stretch_.Outside(marks.stroke_space) &&
           stretch_.Outside(marks.font) && stretch_.Outside(marks.ctm) && stretch_.Outside(marks.clip);
  };
  return outside(now.drawn.marks) && (!now.last_state || outside(now.last_state->marks)) && now == *moved;
}

void PageLister::SettleTextMatrixRead(bool read, size_t at) {
  if (!checkpoints_) return;
  std::vector<ListingCheckpoint>& points = checkpoints_->points;
  for (; unsettled_text_matrices_ < points.size(); ++unsettled_text_matrices_) {
    points[unsettled_text_matrices_].text_matrix_read = read;
    points[unsettled_text_matrices_].text_matrix_settled_at = at;
  }
}

void PageLister::AfterPageOperator(const ContentRun& run, const Level& level, const ListenedOperator& op) {
  const size_t offset = op.bytes.end;
  const std::string_view name = op.name;
  if (!name.empty() && (name[0] == 'T' || name[0] == 'B' || name[0] == '\'' || name[0] == '"')) {
    if (name == "BT" || (name == "Tm" && !level.in_text_object)) {
      SettleTextMatrixRead(false, offset);
    } else if (!level.in_text_object && (name == "Td" || name == "TD" || name == "T*" || name == "Tj" || name == "TJ" ||
                                         name == "'" || name == "\"")) {
      SettleTextMatrixRead(true, offset);
    }
  }
  if (previous_ && !taken_from_ && offset >= stretch_.new_end) {
    const std::vector<ListingCheckpoint>& points = previous_->checkpoints->points;
    const auto old_offset = static_cast<size_t>(static_cast<std::ptrdiff_t>(offset) - stretch_.Shift());
    while (next_old_point_ < points.size() && points[next_old_point_].offset < old_offset) ++next_old_point_;
    if (next_old_point_ < points.size() && points[next_old_point_].offset == old_offset && AtCheckpoint(run, level) &&
        Matches(run, points[next_old_point_])) {
      taken_from_ = next_old_point_;
      stopped_at_ = CountsAt(run.session);
      run.session.listing_ended = true;
      return;
    }
  }
  // The end of a text object or of a saved state is where an edit of what it holds most often stops making a
  // difference: a checkpoint there, when the last lies far enough back, keeps what a listing after such an edit goes
  // through (and where the drawing may differ) to about that object. The first such end has one in any case, which
  // sets a line at the top of a long page apart from what follows it.
  const uint64_t since = operators_ - last_checkpoint_;
  const bool ends_object = name == "ET" || name == "Q";
  const bool due = since >= kCheckpointSpacing ||
                   (ends_object && (since >= kCheckpointSpacingAtAnEnd || checkpoints_->points.empty()));
  if (!due || !AtCheckpoint(run, level)) return;
  last_checkpoint_ = operators_;
  checkpoints_->points.push_back({.offset = offset, .counts = CountsAt(run.session), .state = StateAt(run)});
}

bool PageLister::Finish() {
  if (taken_from_) {
    const ListingCheckpoints& before = *previous_->checkpoints;
    const ListingCheckpoint& from = before.points[*taken_from_];
    if (!AppendListedAfter(listing_, stopped_at_, *previous_, from, stretch_, clips_)) return false;
    // What follows the checkpoints that wait is what followed the one where the listing stopped; those taken over
    // know it already.
    SettleTextMatrixRead(
        from.text_matrix_read,
        static_cast<size_t>(static_cast<std::ptrdiff_t>(from.text_matrix_settled_at) + stretch_.Shift()));
    AppendCheckpointsAfter(*checkpoints_, stopped_at_, before, *taken_from_, stretch_);
    unsettled_text_matrices_ = checkpoints_->points.size();
    checkpoints_->operators_taken_over = before.end.operators - from.counts.operators;
    checkpoints_->taken_over = ListingCheckpoints::Takeover{
        .from = &before,
        .offset = static_cast<size_t>(static_cast<std::ptrdiff_t>(from.offset) + stretch_.Shift()),
        .before = from.counts,
        .now = stopped_at_};
    const auto counts = [](const ListingCounts& c) {
      return ListingTakeover::Counts{.texts = c.texts, .images = c.images, .paths = c.paths, .forms = c.forms};
    };
    listing_.takeover =
        ListingTakeover{.before = counts(from.counts), .after = counts(stopped_at_), .shift = stretch_.Shift()};
  }
  SetChangedArea();
  // Nothing follows the content's end.
  if (checkpoints_) SettleTextMatrixRead(false, checkpoints_->content ? checkpoints_->content->size() : 0);
  listing_.checkpoints = std::move(checkpoints_);
  return true;
}

void PageLister::SetChangedArea() {
  listing_.changed_area.reset();
  // A listing that went through the whole content cannot tell what is as it was.
  if (!previous_ || !previous_->checkpoints || !previous_->complete || (!resumed_from_ && !taken_from_) || !session_ ||
      !session_->error.empty() || session_->out_of_work)
    return;
  const ListingCheckpoints& before = *previous_->checkpoints;
  const ListingCounts start = resumed_from_ ? before.points.at(*resumed_from_).counts : ListingCounts{};
  const ListingCounts old_end = taken_from_ ? before.points.at(*taken_from_).counts : before.end;
  const ListingCounts new_end = taken_from_ ? stopped_at_ : CountsAt(*session_);
  listing_.changed_area = ChangedArea(*previous_, start, old_end, listing_, start, new_end);
}

}  // namespace veldomark
