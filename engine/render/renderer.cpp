/*
 * Walks a page's content and annotations, to draw them on a target, to show them to an observer or
 * to list the content for a listener. Render, Observe and List all go through RunPage, which opens
 * a session over the cached resources and takes its route from the listener, the observer and the
 * canvas it is given. The caches last from page to page until the decoding settings, the form or
 * the document change. An error that the session records ends up in the error text, which is
 * cleared at the start of a page.
 */
#include "engine/render/renderer.h"

#include <optional>
#include <span>

#include "engine/core/content_joint.h"
#include "engine/core/filters/filter_chain.h"
#include "engine/core/inheritance.h"
#include "engine/core/objects.h"
#include "engine/render/interpreter/annotations.h"
#include "engine/render/interpreter/content_listener.h"
#include "engine/render/interpreter/content_readings.h"
#include "engine/render/interpreter/content_run.h"
#include "engine/render/interpreter/viewer_appearances.h"
#include "engine/render/render_error.h"
#include "engine/render/render_target.h"
#include "platform/system/scope_guards.h"

namespace veldomark {
namespace {

/// The most of a page's content that a listing reads, which keeps the bytes of what it lists: content that expands
/// beyond it (a few kilobytes can inflate to gigabytes) is listed as far as this, and said to go on.
constexpr size_t kLongestListedContent = size_t{1} << 27;

/// The page's content, joined from its streams as ContentJoiner says; `pieces` gets where each stream starts in it.
/// False when the content goes on past what was read.
bool LoadWholeContent(const TPDFDictionary& page, std::string& content, std::vector<ContentPiece>& pieces) {
  const std::vector<const TPDFStream*> streams = ContentStreamsOf(page);
  ContentJoiner joiner;
  for (const TPDFStream* stream : streams) {
    if (!pieces.empty()) content += joiner.Joint();
    // A stream that would start at the limit is not entered in the pieces, and its mere presence
    // makes the content count as going on.
    if (content.size() >= kLongestListedContent) return false;
    pieces.push_back({stream, content.size()});
    const size_t room = kLongestListedContent - content.size();
    // One byte beyond the room tells a stream that just fits from one that goes on: with 10 bytes
    // of room, 11 are asked for. If 10 come back the stream has ended, while 11 are cut to 10 and
    // end the loading with false.
    std::string part = DecodeFiltersUpTo(stream->Stream(), FiltersOf(*stream->Dictionary()), room + 1);
    const bool whole = part.size() <= room;
    part.resize(std::min(part.size(), room));
    if (streams.size() > 1) joiner.Add(part);
    content += part;
    if (!whole) return false;
  }
  return true;
}

/// Content shorter than this, as nearly all is, is cut into tokens by each drawing: sharing it would save little.
constexpr size_t kLeastSharedContent = size_t{64} << 10;

/// The key of content that a shared reading may hold: streams of the file, as it was loaded, of some length.
std::optional<ContentReadings::Key> SharedKey(std::span<const TPDFStream* const> streams, uint64_t owner) {
  ContentReadings::Key key{.owner = owner};
  size_t encoded = 0;
  for (const TPDFStream* stream : streams) {
    if (!stream->IsIndirect() || stream->HasChanged()) return std::nullopt;
    key.streams.push_back(stream->Id());
    encoded += stream->Stream().size();
  }
  // The sum is of bytes before any filter, so nothing is decoded to decide: streams of 40 KB and
  // 30 KB reach the 64 KB together, though neither does alone.
  if (encoded < kLeastSharedContent) return std::nullopt;
  return key;
}

}  // namespace

ContentWindow TPDFRenderer::LoadPageContent(const TPDFDictionary& page) {
  std::vector<const TPDFStream*> streams = ContentStreamsOf(page);
  const auto key = readings_ ? SharedKey(streams, readings_owner_) : std::nullopt;
  if (!key) return OpenContent(std::move(streams));
  // Take also says whether this caller is the one to read; if so, it settles the reading by Read
  // or by Abandon before going on.
  auto [reading, to_read] = readings_->Take(*key);
  if (to_read) {
    auto feed = std::make_unique<ContentFeed>(streams);
    std::string first = feed->ReadUpTo(ContentReading::kMostBytes + 1);
    // The one byte asked for beyond what a reading may hold shows here that the content is too
    // long to share. The bytes already decoded go to the window along with the feed, so that they
    // need not be decoded again.
    if (!feed->Ended()) {
      reading->Abandon();
      return ContentWindow(std::move(feed), std::move(first));
    }
    reading->Read(std::move(first));
  }
  if (!reading->WaitForBytes()) return OpenContent(std::move(streams));
  return ContentWindow(std::move(reading));
}

TPDFRenderer::TPDFRenderer(TPDFFontCollection& fonts, RenderOptions options)
    : fonts_(fonts), options_(std::move(options)) {}

TPDFRenderer::~TPDFRenderer() = default;

void TPDFRenderer::ClearCachedResources() {
  resources_.reset();
  made_.reset();
}

bool TPDFRenderer::Render(const TPDFDictionary* page, RenderTarget& target) {
  error_.clear();
  back_end_missing_ = false;
  if (!page) return false;
  if (options_.dpi == 0) options_.dpi = 1;
  try {
    PageLayout layout = PageLayout::Of(*page, options_.crop_type);
    layout.angle = options_.angle.value_or(layout.angle);
    const auto draw = [&](const RenderTarget::Placement& placement) {
      TPDFPintura canvas;
      canvas.UseModel(placement.model);
      RunPage(*page, canvas, placement.matrix, layout.angle, nullptr);
    };
    // An error that RunPage leaves in error_ stops neither the further passes nor Finish, and
    // Render then returns true with the text set. An exception skips Finish and makes it false.
    draw(target.Begin(layout, options_));
    while (const auto placement = target.NextPass()) draw(*placement);
    target.Finish();
    return true;
  } catch (const RendererUnavailable& failure) {
    error_ = failure.what();
    back_end_missing_ = true;
    return false;
  } catch (const std::exception& failure) {
    error_ = failure.what();
    return false;
  }
}

void TPDFRenderer::Observe(const TPDFDictionary* page, ContentObserver& observer) {
  error_.clear();
  TPDFPintura canvas;
  if (page)
    RunPage(*page, canvas, {}, options_.angle.value_or(PageLayout::Of(*page, options_.crop_type).angle), &observer);
}

void TPDFRenderer::ObserveUpTo(const TPDFDictionary* page, ContentObserver& observer, std::string_view content) {
  content_part_ = content;
  // The view does not own its text, so it is dropped even when Observe throws; a later page would
  // otherwise run on this content.
  const ScopeExit reset([&] { content_part_.reset(); });
  Observe(page, observer);
}

void TPDFRenderer::List(const TPDFDictionary* page, ContentListener& listener) {
  error_.clear();
  TPDFPintura canvas;
  if (page) RunPage(*page, canvas, {}, 0, nullptr, &listener);
}

void TPDFRenderer::RunPage(const TPDFDictionary& page, TPDFPintura& canvas, const Matrix& matrix, int angle,
                           ContentObserver* observer, ContentListener* listener) {
  const TGDIPlusSettings& settings = options_.settings;
  const Decoding decoding{observer != nullptr, settings.use_gamma_correction, settings.ignore_icc_profiles};
  const bool form_changed = made_ && (made_->Form() != options_.form || &made_->Document() != &page.Owner());
  // The decoding includes whether there is an observer, so a Render between two calls of Observe
  // makes the caches anew both times. Documents are compared by address.
  if (!resources_ || decoding != decoding_ || form_changed) {
    ClearCachedResources();
    resources_ = std::make_unique<ResourceCache>();
    if (keeps_images_at_first_sight_) resources_->kept_at_first_sight_below = SIZE_MAX;
    made_ = std::make_unique<ViewerAppearances>(options_.form, page.Owner(), fonts_);
  }
  decoding_ = decoding;
  resources_->color_spaces.ColorManager().SetFixedGamma(settings.use_gamma_correction);
  RenderSession session{canvas, fonts_, *resources_, settings, OptionalContentFilter(options_.ocg_states), observer};
  session.made = made_.get();
  session.listener = listener;
  session.page_bounds = matrix.Bounds(PageLayout::Of(page, options_.crop_type).area);
  session.page_area = session.page_bounds.Width() * session.page_bounds.Height();

  const auto* resources = FindInheritedValue<TPDFDictionary>(&page, "Resources");
  if (listener) {
    std::vector<ContentPiece> pieces;
    // Shared so that the listener can hold on to the bytes after this call. It gets them before
    // the interpreter starts, and the offsets in the pieces count from their start.
    auto content = std::make_shared<std::string>();
    const bool whole = LoadWholeContent(page, *content, pieces);
    listener->PageContent(pieces, whole, content);
    InterpretListedPage(session, *content, {.resources = resources, .listed = true}, {.ctm = matrix});
    if (!session.error.empty()) {
      error_ = std::move(session.error);
    } else if (!whole) {
      error_ = "Content takes too much work to list past its first 128 MB";
    }
    return;
  }
  // Where the canvas composites, the annotations all follow the content, even content that stopped
  // early. Otherwise the highlights go beneath the content, and the rest follow only if it
  // completed.
  const bool one_pass = canvas.Traits().composites;
  PageAnnotations annotations(page, canvas.HasModel() ? nullptr : silent_);
  if (!one_pass) DrawAnnotations(session, annotations, resources, matrix, angle, AnnotationPass::kHighlights);
  if (observer) observer->BeginPageContent();
  const bool completed = settings.render_form_fields_only || RunPageContent(page, session, resources, matrix);
  if (observer && completed && !settings.render_form_fields_only) observer->EndPageContent();
  if (one_pass || completed) {
    DrawAnnotations(session, annotations, resources, matrix, angle,
                    one_pass ? AnnotationPass::kAll : AnnotationPass::kAllButHighlights);
  }
  if (!session.error.empty()) error_ = std::move(session.error);
}

bool TPDFRenderer::RunPageContent(const TPDFDictionary& page, RenderSession& session, const TPDFDictionary* resources,
                                  const Matrix& matrix) {
  const ContentSource source{.resources = resources, .listed = true};
  // The test is of the optional, not of its length: an empty part does not fall back to the page's
  // own content.
  if (content_part_) return InterpretContent(session, *content_part_, source, {.ctm = matrix});
  return InterpretContent(session, LoadPageContent(page), source, {.ctm = matrix});
}

}  // namespace veldomark
