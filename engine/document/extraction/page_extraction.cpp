#include "engine/document/extraction/page_extraction.h"

#include "engine/core/content_joint.h"
#include "engine/core/inheritance.h"
#include "engine/document/document.h"
#include "engine/document/fonts/document_fonts.h"
#include "engine/document/pages/page_geometry.h"
#include "engine/document/rendering/page_rendering.h"
#include "engine/fonts/font_collection_data.h"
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

/// Hands each text show to a text funnel's feeder and each image to an image list, so that one reading of a page makes
/// both. The feeder gives the interpreter each show's advance, so that glyph procedures do not run: a list of images
/// alone would get those that a Type 3 font's glyphs draw, placed as the interpreter's own walk through the glyphs
/// moves the pen, which such a show is noted for.
class TextAndImages final : public ContentObserver {
 public:
  TextAndImages(FunnelFeeder& text, TPDFImageList& images) : text_(text), images_(images) {}

  /// Whether a show in a Type 3 font was met: the image list is then not what a reading for it alone gives.
  bool ShowedType3() const { return showed_type3_; }

  std::optional<Point> ShowText(std::span<const TextElement> elements, const TPDFGraphicsState& state, bool visible,
                                int show) override {
    showed_type3_ = showed_type3_ || state.text.font->Type3();
    return text_.ShowText(elements, state, visible, show);
  }
  bool WantsImages() const override { return true; }
  void ShowImage(const ObservedImage& image) override { images_.ShowImage(image); }

 private:
  FunnelFeeder& text_;
  TPDFImageList& images_;
  bool showed_type3_ = false;
};

}  // namespace

PageExtraction& Extraction(TPDFDocument& document) { return document.Component<PageExtraction>(); }

OutputFrame PageExtraction::FrameOf(TPDFDictionary* page) const {
  const DocumentSettings& settings = document_.Settings();
  return {.page_width = GetPageWidth(page),
          .page_height = GetPageHeight(page),
          .scale = settings.scale,
          .from_right = settings.origin == PageOrigin::kTopRight || settings.origin == PageOrigin::kBottomRight,
          .from_top = settings.origin == PageOrigin::kTopLeft || settings.origin == PageOrigin::kTopRight};
}

std::u16string PageExtraction::ExtractText(TPDFDictionary* page, TextLayout layout) {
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
  if (layout == kLines) return CreateTextLines(funnel, FrameOf(page));
  if (layout == kRawBlocks) return GetRawText(funnel, FrameOf(page));
  return GetCSV(funnel, FrameOf(page), layout >= kBlockWidthsCSV ? CSVColumns::kWithCharWidths : CSVColumns::kPlain);
}

TPDFTextList& PageExtraction::GetTextList(TPDFDictionary* page, Unit unit) {
  return *text_lists_.emplace_back(
      std::make_unique<TPDFTextList>(CollectText(page, options_, unit), GetPageHeight(page)));
}

TPDFImageList& PageExtraction::GetImageList(const TPDFDictionary* page) {
  auto list = std::make_unique<TPDFImageList>();
  Observe(page, *list);
  return *image_lists_.emplace_back(std::move(list));
}

std::pair<TPDFTextList&, TPDFImageList&> PageExtraction::GetTextAndImageLists(TPDFDictionary* page, Unit unit) {
  TPDFTextFunnel funnel(options_, unit);
  FunnelFeeder feeder(funnel);
  auto images = std::make_unique<TPDFImageList>();
  TextAndImages both(feeder, *images);
  Observe(page, both);
  if (both.ShowedType3()) {
    images = std::make_unique<TPDFImageList>();
    Observe(page, *images);
  }
  TPDFTextList& text = *text_lists_.emplace_back(std::make_unique<TPDFTextList>(funnel, GetPageHeight(page)));
  return {text, *image_lists_.emplace_back(std::move(images))};
}

void PageExtraction::Release(const TPDFTextList* list) {
  std::erase_if(text_lists_, [list](const auto& own) { return own.get() == list; });
}

void PageExtraction::Release(const TPDFImageList* list) {
  std::erase_if(image_lists_, [list](const auto& own) { return own.get() == list; });
}

void PageExtraction::Observe(const TPDFDictionary* page, ContentObserver& observer) {
  TPDFRenderer renderer(Fonts(document_).Collection(), WithDocumentForm(document_, {}));
  renderer.RememberSilentAnnotations(silent_annotations_);
  renderer.Observe(page, observer);
}

TPDFTextFunnel PageExtraction::CollectText(const TPDFDictionary* page, const TZovExtractionOptions& options, Unit unit,
                                           std::optional<Rect> shown_box) {
  TPDFTextFunnel funnel(options, unit);
  FunnelFeeder feeder(funnel, shown_box);
  Observe(page, feeder);
  return funnel;
}

}  // namespace veldomark
