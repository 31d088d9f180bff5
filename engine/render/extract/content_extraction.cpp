/*
 * Passes a page's text runs, breaks and images on to the funnel and the image list, and records
 * copies of them in order. When the page's content ends, a reading with a takeover replays the
 * tail of an earlier record through the same methods, so the new record becomes complete as well.
 * A record that can't be reused, or grows too large, is refused, while the handing on continues.
 */
#include "engine/render/extract/content_extraction.h"

#include <algorithm>

#include "engine/core/objects.h"
#include "engine/fonts/font_collection_data.h"

namespace veldomark {

// Runs made under other options or units would be split differently, so both must be equal.
bool ContentExtraction::Suits(const TZovExtractionOptions& options, TPDFTextFunnel::Unit unit) const {
  return options_ == options && unit_ == unit;
}

namespace {

/// The most that a reading keeps for the next: a page of millions of runs is read whole after each edit, rather than
/// hold more than its listing.
constexpr size_t kMostRecordedBytes = size_t{32} << 20;

}  // namespace

void ContentExtraction::Refuse() {
  takes_over_ = false;
  events_ = {};
  runs_ = {};
  images_ = {};
  bytes_ = 0;
}

// The views are set anew on each call because the strings may move when `runs_` grows. The result
// is valid only as long as this run stays in place.
TextRun ContentExtraction::Run::View() const {
  TextRun view = run;
  view.text = text;
  view.offsets = offsets;
  view.font_name = font_name;
  return view;
}

PageReader::PageReader(TPDFTextFunnel& funnel, TPDFImageList& images, ContentExtraction& record,
                       const ExtractionTakeover* takeover)
    : funnel_(funnel), images_(images), record_(record), takeover_(takeover), feeder_(*this) {
  // Empties the record, which therefore must not be the one that the takeover reads from.
  record_ = {};
  record_.options_ = funnel.Options();
  record_.unit_ = funnel.RunUnit();
}

std::optional<Point> PageReader::ShowText(std::span<const TextElement> elements, const TPDFGraphicsState& state,
                                          bool visible, int show) {
  const bool type3 = state.text.font->Type3() != nullptr;
  showed_type3_ = showed_type3_ || type3;
  // A show without a number can't be placed before or after an edit.
  if (in_content_ && (type3 || show < 0)) record_.Refuse();
  // Remembered because a break carries no number itself; SetNextMatch records it under this show.
  show_ = show;
  return feeder_.ShowText(elements, state, visible, show);
}

void PageReader::AddText(TextRun run) {
  if (in_content_) RecordRun(run);
  funnel_.AddText(run);
}

void PageReader::SetNextMatch(bool match) {
  if (in_content_ && record_.takes_over_)
    record_.events_.push_back({.kind = ContentExtraction::Kind::kMatch, .match = match, .number = show_});
  funnel_.SetNextMatch(match);
}

void PageReader::ShowImage(const ObservedImage& image) {
  if (in_content_) RecordImage(image);
  images_.ShowImage(image);
}

void PageReader::RecordRun(const TextRun& run) {
  if (!record_.takes_over_) return;
  record_.bytes_ += sizeof(ContentExtraction::Run) + sizeof(ContentExtraction::Event) +
                    run.text.size() * sizeof(char16_t) + run.offsets.size_bytes() + run.font_name.size();
  if (record_.bytes_ > kMostRecordedBytes) return record_.Refuse();
  ContentExtraction::Run& kept = record_.runs_.emplace_back();
  // This copies views of the caller's memory, so they are cleared below once the owned copies are
  // made.
  kept.run = run;
  kept.text = run.text;
  kept.offsets.assign(run.offsets.begin(), run.offsets.end());
  kept.font_name = run.font_name;
  kept.run.text = {};
  kept.run.offsets = {};
  kept.run.font_name = {};
  record_.events_.push_back({.kind = ContentExtraction::Kind::kRun,
                             .number = run.show,
                             .index = static_cast<uint32_t>(record_.runs_.size() - 1)});
}

void PageReader::RecordImage(const ObservedImage& image) {
  if (image.drawing < 0) record_.Refuse();
  if (!record_.takes_over_) return;
  record_.bytes_ += sizeof(ContentExtraction::Image) + sizeof(ContentExtraction::Event);
  if (record_.bytes_ > kMostRecordedBytes) return record_.Refuse();
  ContentExtraction::Image& kept = record_.images_.emplace_back();
  kept.image = image;
  kept.image.stream = nullptr;
  // An inline image's decoder holds its pixels, which no reading after an edit takes over.
  if (!image.stream) kept.image.decoder.reset();
  // Number 0 marks an inline image, at which a later takeover gives up.
  kept.object_number = image.stream ? image.stream->Id().number : 0;
  record_.events_.push_back({.kind = ContentExtraction::Kind::kImage,
                             .number = image.drawing,
                             .index = static_cast<uint32_t>(record_.images_.size() - 1)});
}

void PageReader::EndPageContent() {
  // Must run while `in_content_` is still set, or the events taken over would be missing from the
  // new record.
  if (takeover_ && !TakeOver()) failed_ = true;
  in_content_ = false;
  content_ended_ = true;
}

bool PageReader::TakeOver() {
  using Kind = ContentExtraction::Kind;
  const ContentExtraction& earlier = *takeover_->earlier;
  if (!earlier.TakesOver() || !earlier.Suits(funnel_.Options(), funnel_.RunUnit())) return false;
  const auto after = [&](const ContentExtraction::Event& event) {
    return event.number >= (event.kind == Kind::kImage ? takeover_->images_before : takeover_->shows_before);
  };
  const auto first = std::ranges::find_if(earlier.events_, after);
  // What follows the edit has to be one unbroken tail. With `shows_before` at 5, shows recorded as
  // 3, 5, 4 are refused, since 4 comes after the first event of the tail.
  if (std::any_of(first, earlier.events_.end(), [&](const auto& event) { return !after(event); })) return false;
  record_.taken_over_ = static_cast<size_t>(earlier.events_.end() - first);
  // If 10 shows came before the point and now 12 do, show 14 is handed on as 16.
  const int show_shift = takeover_->shows_now - takeover_->shows_before;
  const int image_shift = takeover_->images_now - takeover_->images_before;
  for (auto event = first; event != earlier.events_.end(); ++event) {
    switch (event->kind) {
      case Kind::kMatch:
        // SetNextMatch records under `show_`, so the renumbered show has to be set first.
        show_ = event->number + show_shift;
        SetNextMatch(event->match);
        break;
      case Kind::kRun: {
        TextRun run = earlier.runs_[event->index].View();
        run.show += show_shift;
        AddText(run);
        break;
      }
      case Kind::kImage: {
        const ContentExtraction::Image& kept = earlier.images_[event->index];
        ObservedImage image = kept.image;
        image.stream = kept.object_number != 0 ? takeover_->image_stream(kept.object_number) : nullptr;
        // Earlier events may have been handed on by now, so the caller has to ask ReadContent
        // before using the results.
        if (!image.stream || !image.decoder) return false;
        image.drawing += image_shift;
        ShowImage(image);
        break;
      }
    }
  }
  return true;
}

}  // namespace veldomark
