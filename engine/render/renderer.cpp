#include "engine/render/renderer.h"

#include "engine/core/content_joint.h"
#include "engine/core/filters/filter_chain.h"
#include "engine/core/inheritance.h"
#include "engine/core/objects.h"
#include "engine/render/interpreter/annotations.h"
#include "engine/render/interpreter/content_listener.h"
#include "engine/render/interpreter/content_run.h"
#include "engine/render/interpreter/viewer_appearances.h"
#include "engine/render/render_error.h"
#include "engine/render/render_target.h"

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
    if (content.size() >= kLongestListedContent) return false;
    pieces.push_back({stream, content.size()});
    const size_t room = kLongestListedContent - content.size();
    std::string part = DecodeFiltersUpTo(stream->Stream(), FiltersOf(*stream->Dictionary()), room + 1);
    const bool whole = part.size() <= room;
    part.resize(std::min(part.size(), room));
    if (streams.size() > 1) joiner.Add(part);
    content += part;
    if (!whole) return false;
  }
  return true;
}

ContentWindow LoadContent(const TPDFDictionary& page) { return OpenContent(ContentStreamsOf(page)); }

}  // namespace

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
  const bool one_pass = canvas.Traits().composites;
  PageAnnotations annotations(page, canvas.HasModel() ? nullptr : silent_);
  if (!one_pass) DrawAnnotations(session, annotations, resources, matrix, angle, AnnotationPass::kHighlights);
  const bool completed =
      settings.render_form_fields_only ||
      InterpretContent(session, LoadContent(page), {.resources = resources, .listed = true}, {.ctm = matrix});
  if (one_pass || completed) {
    DrawAnnotations(session, annotations, resources, matrix, angle,
                    one_pass ? AnnotationPass::kAll : AnnotationPass::kAllButHighlights);
  }
  if (!session.error.empty()) error_ = std::move(session.error);
}

}  // namespace veldomark
