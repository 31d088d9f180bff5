/*
 * Reads a page's text and images, either straight from its content streams or by letting a
 * renderer report to an observer. In the second way Observe runs the renderer, the observer fills
 * a funnel or an image list, and the result is turned into a string or a stored list. Every such
 * reading shares the record of silent annotations and the document's fonts. The lists belong to
 * this component, and callers hold references to them until Release.
 */
#include "engine/document/extraction/page_extraction.h"

#include "engine/core/content_joint.h"
#include "engine/core/inheritance.h"
#include "engine/document/document.h"
#include "engine/document/fonts/document_fonts.h"
#include "engine/document/pages/page_geometry.h"
#include "engine/document/rendering/page_rendering.h"
#include "engine/render/extract/direct_extractor.h"
#include "engine/render/extract/funnel_feeder.h"
#include "engine/render/extract/text_lines.h"
#include "engine/render/extract/text_output.h"
#include "engine/render/interpreter/render_session.h"
#include "engine/render/page_layout.h"
#include "engine/render/renderer.h"

namespace veldomark {
namespace {

using enum TextLayout;
using Unit = TPDFTextFunnel::Unit;

/// A line of plain text runs on through changes of font, colour and size.
TZovExtractionOptions ForLines(TZovExtractionOptions options) {
  // The options came in by value, so the document's own stay unchanged for later lists and
  // layouts.
  options.ignore_font = options.ignore_color = options.ignore_blocks = options.ignore_descenders = true;
  return options;
}

/// The part of the page that readers show, in the space of its content.
std::optional<Rect> ShownBox(const TPDFDictionary& page) {
  const Rect area = PageLayout::Of(page, CropType::kCropBox).area;
  // Boxes that enclose nothing, which the layout widens to the shortest side, leave the size of the page to each
  // reader; all of the text is kept then.
  if (area.Width() <= PageLayout::kShortestSide || area.Height() <= PageLayout::kShortestSide) return std::nullopt;
  return area;
}

}  // namespace

PageExtraction& Extraction(TPDFDocument& document) { return document.Component<PageExtraction>(); }

OutputFrame PageExtraction::FrameOf(TPDFDictionary* page) const {
  const DocumentSettings& settings = document_.Settings();
  // A top right origin sets both flags, while an origin at neither the right nor the top leaves
  // both false.
  return {.page_width = GetPageWidth(page),
          .page_height = GetPageHeight(page),
          .scale = settings.scale,
          .from_right = settings.origin == PageOrigin::kTopRight || settings.origin == PageOrigin::kBottomRight,
          .from_top = settings.origin == PageOrigin::kTopLeft || settings.origin == PageOrigin::kTopRight};
}

std::u16string PageExtraction::ExtractText(TPDFDictionary* page, TextLayout layout) {
  // This must come first, since the page is dereferenced below for its content streams and its
  // shown box.
  if (!page) return {};
  if (layout <= kOperatorCSV) {
    // As far as a drawing of the page would read: a few kilobytes may decode to terabytes of blanks.
    return ExtractTextW(JoinContentStreams(ContentStreamsOf(*page), RenderSession::kMostContentBytes),
                        FindInheritedValue<TPDFDictionary>(page, "Resources"), Fonts(document_).Collection(),
                        layout == kOperatorCSV ? DirectTextLayout::kCSV : DirectTextLayout::kRunningText);
  }
  // Only what a reader of the page sees; lists of text keep every run, since they serve editing too.
  const TPDFTextFunnel funnel =
      CollectText(page, layout == kLines ? ForLines(options_) : options_,
                  layout == kWordCSV || layout == kWordWidthsCSV ? Unit::kWords : Unit::kPhrases, ShownBox(*page));
  // The order of these tests matters: kLines is 7 and kRawBlocks 8, so both would pass the
  // comparison with kBlockWidthsCSV, which is 5. What reaches the last line is 3 to 6, of which 5
  // and 6 get the widths.
  if (layout == kLines) return CreateTextLines(funnel, FrameOf(page));
  if (layout == kRawBlocks) return GetRawText(funnel, FrameOf(page));
  return GetCSV(funnel, FrameOf(page), layout >= kBlockWidthsCSV ? CSVColumns::kWithCharWidths : CSVColumns::kPlain);
}

TPDFTextList& PageExtraction::GetTextList(TPDFDictionary* page, Unit unit) {
  // The vector holds pointers, so the returned reference stays good when later lists make it grow.
  // No shown box is passed, so text outside the crop box is listed too.
  return *text_lists_.emplace_back(
      std::make_unique<TPDFTextList>(CollectText(page, options_, unit), GetPageHeight(page)));
}

TPDFImageList& PageExtraction::GetImageList(const TPDFDictionary* page) {
  auto list = std::make_unique<TPDFImageList>();
  // The outcome is not looked at: after a failure the list is still kept and returned, with
  // whatever it had received.
  Observe(page, *list);
  return *image_lists_.emplace_back(std::move(list));
}

std::pair<TPDFTextList&, TPDFImageList&> PageExtraction::GetTextAndImageLists(TPDFDictionary* page, Unit unit,
                                                                              ContentExtraction* record,
                                                                              const ExtractionTakeover* takeover) {
  // Stands in when the caller wants no record, since the reader always needs one to write to.
  ContentExtraction scratch;
  ContentExtraction& kept = record ? *record : scratch;
  std::optional<TPDFTextFunnel> funnel;
  std::unique_ptr<TPDFImageList> images;
  bool type3 = false;
  const auto read = [&](const ExtractionTakeover* over) {
    // Both are made anew for each attempt, so nothing from a failed takeover is left in the lists
    // when the page is read again.
    funnel.emplace(options_, unit);
    images = std::make_unique<TPDFImageList>();
    PageReader reader(*funnel, *images, kept, over);
    // The recorded content is read only if the rendering met no failure.
    const bool read = Observe(page, reader, over ? &over->content : nullptr) && reader.ReadContent();
    type3 = reader.ShowedType3();
    return read;
  };
  // A takeover that succeeds ends it here. Otherwise the whole page is read, and only if that
  // fails as well is the record refused; the lists are made even then.
  if (!(takeover && read(takeover)) && !read(nullptr)) kept.Refuse();
  // With Type 3 text the single reading does not serve for the images, so they are collected again
  // by a reading of their own, as in GetImageList.
  if (type3) {
    images = std::make_unique<TPDFImageList>();
    Observe(page, *images);
  }
  TPDFTextList& text = *text_lists_.emplace_back(std::make_unique<TPDFTextList>(*funnel, GetPageHeight(page)));
  return {text, *image_lists_.emplace_back(std::move(images))};
}

void PageExtraction::Release(const TPDFTextList* list) {
  // Lists are matched by address and destroyed here, so references to the list end with this call.
  // A pointer that is not in the vector changes nothing.
  std::erase_if(text_lists_, [list](const auto& own) { return own.get() == list; });
}

void PageExtraction::Release(const TPDFImageList* list) {
  std::erase_if(image_lists_, [list](const auto& own) { return own.get() == list; });
}

bool PageExtraction::Observe(const TPDFDictionary* page, ContentObserver& observer, const std::string_view* content) {
  // Each reading has its own renderer, so the error asked for at the end can only come from this
  // one.
  TPDFRenderer renderer(Fonts(document_).Collection(), WithDocumentForm(document_, {}));
  renderer.RememberSilentAnnotations(silent_annotations_);
  if (content) {
    renderer.ObserveUpTo(page, observer, *content);
  } else {
    renderer.Observe(page, observer);
  }
  return renderer.ErrorDesc().empty();
}

TPDFTextFunnel PageExtraction::CollectText(const TPDFDictionary* page, const TZovExtractionOptions& options, Unit unit,
                                           std::optional<Rect> shown_box) {
  TPDFTextFunnel funnel(options, unit);
  FunnelFeeder feeder(funnel, shown_box);
  Observe(page, feeder);
  return funnel;
}

}  // namespace veldomark
