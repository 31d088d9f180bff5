// Direct access: text, images and rendering.
#include "engine/api/direct_access.h"
#include "engine/api/extraction_arguments.h"
#include "engine/api/render_state.h"
#include "platform/system/files.h"

namespace veldomark {
namespace {

constexpr int kAreaOff = 2;

struct DirectSettings : FamilyState {
  TZovExtractionOptions extraction;
  RenderArea render_area;
};

/// A list that the facade keeps, rather than a document.
struct DirectTextList : TPDFTextList {};

PageExtraction& DirectExtraction(FacadeState& state, TPDFDocument& document) {
  Extraction(document).Options() = state.Family<DirectSettings>().extraction;
  return Extraction(document);
}

std::u16string ExtractText(FacadeState& state, TPDFDocument* document, TPDFDictionary* page, int options) {
  const std::optional<TextLayout> layout = ToEnum(options, TextLayout::kRawBlocks);
  if (!page || !layout) return {};
  // Here layout 1 counts as 2.
  const TextLayout chosen = layout == TextLayout::kRunningTextToo ? TextLayout::kOperatorCSV : *layout;
  return Guarded([&] { return DirectExtraction(state, *document).ExtractText(page, chosen); });
}

int ExtractTextBlocks(FacadeState& state, TPDFDocument* document, TPDFDictionary* page, int options) {
  const std::optional<TPDFTextFunnel::Unit> unit = TextBlockUnit(options);
  if (!page || !unit) return 0;
  return Guarded([&] {
    PageExtraction& extraction = DirectExtraction(state, *document);
    TPDFTextList& list = extraction.GetTextList(page, *unit);
    const int id = state.Keep(std::make_unique<DirectTextList>(DirectTextList{std::move(list)}));
    extraction.Release(&list);
    return id;
  });
}

TPDFImageList* IDToDAImageList(const FacadeState& state, int file_handle, int image_list_id) {
  const auto* file = state.IDToObject<TSmartPDFLink>(file_handle);
  return file ? state.IDToObject<TPDFImageList>(image_list_id, file) : nullptr;
}

/// Calls `render` with the page's document, the page and its job; 0 for an unknown file or page.
template <class Render>
int RenderDirectPage(FacadeState& state, int file_handle, int page_ref, double dpi, Render render) {
  RenderState& settings = state.Family<RenderState>();
  settings.Start(state);
  const TPDFDictionary* page = IDToDAPage(state, file_handle, page_ref);
  if (!page) return 0;
  TPDFDocument& document = *IDToOpenDocument(state, file_handle);
  Rendering(document).Area() = state.Family<DirectSettings>().render_area;
  return Guarded(
      [&] { return settings.Report(state, render(Rendering(document), page, settings.NewJob(state, document, dpi))); });
}

/// Direct access never writes a picture with cairo, and uses the outside page renderer only for files.
int RenderDirectPicture(FacadeState& state, int file_handle, int page_ref, int options, double dpi, Stream& target,
                        bool is_file) {
  const std::optional<PictureOptions> picture = state.Family<RenderState>().Picture(options);
  return RenderDirectPage(state, file_handle, page_ref, dpi, [&](PageRendering& rendering, auto* page, RenderJob job) {
    RendererKind& kind = job.back_end.kind;
    if (kind == RendererKind::kCairo || (kind == RendererKind::kPDFium && !is_file)) kind = RendererKind::kBuiltIn;
    return picture ? rendering.RenderPageToStream(page, job, *picture, target) : RenderResult();
  });
}

}  // namespace

int TZaltoPDF::DASetTextExtractionWordGap(double new_word_gap) {
  state_->Family<DirectSettings>().extraction.word_gap = new_word_gap;
  return 1;
}

int TZaltoPDF::DASetTextExtractionOptions(int option_id, int new_value) {
  return SetExtractionSwitch(state_->Family<DirectSettings>().extraction, option_id, new_value);
}

int TZaltoPDF::DASetTextExtractionArea(double left, double top, double width, double height) {
  std::optional<Rect>& area = state_->Family<DirectSettings>().extraction.area;
  area = width != 0 && height != 0 ? std::optional(Rect{left, top - height, left + width, top}) : std::nullopt;
  return area ? 1 : kAreaOff;
}

int TZaltoPDF::DASetTextExtractionScaling(int options, double horizontal, double vertical) {
  return options == 0 && SetExtractionScaling(state_->Family<DirectSettings>().extraction, horizontal, vertical);
}

int TZaltoPDF::DASetRenderArea(double left, double top, double width, double height) {
  const bool is_on = width != 0 && height != 0;
  state_->Family<DirectSettings>().render_area = is_on ? RenderArea{left, top, width, height} : RenderArea();
  return is_on ? 1 : kAreaOff;
}

std::u16string TZaltoPDF::DAExtractPageText(int file_handle, int page_ref, int options) {
  return ExtractText(*state_, IDToOpenDocument(*state_, file_handle), IDToDAPage(*state_, file_handle, page_ref),
                     options);
}

int TZaltoPDF::DAExtractPageTextBlocks(int file_handle, int page_ref, int extract_options) {
  return ExtractTextBlocks(*state_, IDToOpenDocument(*state_, file_handle), IDToDAPage(*state_, file_handle, page_ref),
                           extract_options);
}

std::u16string TZaltoPDF::ExtractFilePageText(std::u16string_view input_file_name, std::u16string_view password,
                                              int page, int options) {
  const auto input = OpenInputFile(*state_, input_file_name, password);
  return input ? ExtractText(*state_, &input->Document(), PageTree(input->Document()).GetPage(page), options) : u"";
}

int TZaltoPDF::ExtractFilePageTextBlocks(std::u16string_view input_file_name, std::u16string_view password, int page,
                                         int options) {
  const auto input = OpenInputFile(*state_, input_file_name, password);
  return input ? ExtractTextBlocks(*state_, &input->Document(), PageTree(input->Document()).GetPage(page), options) : 0;
}

int TZaltoPDF::DAGetTextBlockCount(int text_block_list_id) {
  const auto* list = state_->IDToObject<DirectTextList>(text_block_list_id);
  return list ? list->TextCount() : 0;
}

std::u16string TZaltoPDF::DAGetTextBlockText(int text_block_list_id, int index) {
  const auto* list = state_->IDToObject<DirectTextList>(text_block_list_id);
  return list ? list->TextString(index) : u"";
}

std::u16string TZaltoPDF::DAGetTextBlockFontName(int text_block_list_id, int index) {
  const auto* list = state_->IDToObject<DirectTextList>(text_block_list_id);
  return list ? list->TextFontName(index) : u"";
}

double TZaltoPDF::DAGetTextBlockFontSize(int text_block_list_id, int index) {
  const auto* list = state_->IDToObject<DirectTextList>(text_block_list_id);
  return list ? list->TextFontSize(index) : 0;
}

double TZaltoPDF::DAGetTextBlockBound(int text_block_list_id, int index, int bound_index) {
  const auto* list = state_->IDToObject<DirectTextList>(text_block_list_id);
  return list ? list->TextBounds(index, bound_index) : 0;
}

int TZaltoPDF::DAGetTextBlockColorType(int text_block_list_id, int index) {
  const auto* list = state_->IDToObject<DirectTextList>(text_block_list_id);
  return list ? list->TextColorType(index) : 0;
}

double TZaltoPDF::DAGetTextBlockColor(int text_block_list_id, int index, int color_component) {
  const auto* list = state_->IDToObject<DirectTextList>(text_block_list_id);
  return list ? list->TextColor(index, color_component) : 0;
}

double TZaltoPDF::DAGetTextBlockCharWidth(int text_block_list_id, int index, int char_index) {
  const auto* list = state_->IDToObject<DirectTextList>(text_block_list_id);
  return list ? list->TextCharWidth(index, char_index) : 0;
}

std::u16string TZaltoPDF::DAGetTextBlockAsString(int text_block_list_id, int index) {
  const auto* list = state_->IDToObject<DirectTextList>(text_block_list_id);
  return list ? list->TextBlockAsString(index, OutputFrame()) : u"";
}

int TZaltoPDF::DAReleaseTextBlocks(int text_block_list_id) {
  return state_->Release<DirectTextList>(text_block_list_id);
}

int TZaltoPDF::DAGetPageImageList(int file_handle, int page_ref) {
  const TPDFDictionary* page = IDToDAPage(*state_, file_handle, page_ref);
  if (!page) return 0;
  auto* file = state_->IDToObject<TSmartPDFLink>(file_handle);
  return Guarded([&] { return state_->ObjectToID(&Extraction(file->Document()).GetImageList(page), file); });
}

int TZaltoPDF::DAGetImageListCount(int file_handle, int image_list_id) {
  const TPDFImageList* list = IDToDAImageList(*state_, file_handle, image_list_id);
  return list ? list->ImageCount() : 0;
}

int TZaltoPDF::DAGetImageIntProperty(int file_handle, int image_list_id, int image_index, int property_id) {
  constexpr int kFirstProperty = 400;
  const TPDFImageList* list = IDToDAImageList(*state_, file_handle, image_list_id);
  if (!list) return 0;
  const TPDFImageListItem& image = list->Image(image_index);
  const int properties[] = {static_cast<int>(image.image_type), image.pixel_width, image.pixel_height};
  return property_id >= kFirstProperty && property_id - kFirstProperty < std::ssize(properties)
             ? properties[property_id - kFirstProperty]
             : 0;
}

double TZaltoPDF::DAGetImageDblProperty(int file_handle, int image_list_id, int image_index, int property_id) {
  using enum TPDFImageListItemCorner;
  constexpr TPDFImageListItemCorner kCorners[] = {kTopLeft, kTopRight, kBottomRight, kBottomLeft};
  constexpr int kFirstProperty = 501;
  const TPDFImageList* list = IDToDAImageList(*state_, file_handle, image_list_id);
  if (!list || property_id < kFirstProperty || property_id - kFirstProperty >= 2 * std::ssize(kCorners)) return 0;
  const Point corner = list->Image(image_index).Corner(kCorners[(property_id - kFirstProperty) / 2]);
  return (property_id - kFirstProperty) % 2 == 0 ? corner.x : corner.y;
}

std::string TZaltoPDF::DAGetImageDataToString(int file_handle, int image_list_id, int image_index) {
  const TPDFImageList* list = IDToDAImageList(*state_, file_handle, image_list_id);
  return Guarded([&] { return list ? list->Image(image_index).ImageData() : std::string(); });
}

int TZaltoPDF::DASaveImageDataToFile(int file_handle, int image_list_id, int image_index,
                                     std::u16string_view image_file_name) {
  const TPDFImageList* list = IDToDAImageList(*state_, file_handle, image_list_id);
  return list && ReplaceFileWith(WideToPath(image_file_name),
                                 [&](Stream& out) { return list->Image(image_index).WriteImageData(out); });
}

int TZaltoPDF::DAReleaseImageList(int file_handle, int image_list_id) {
  const TPDFImageList* list = IDToDAImageList(*state_, file_handle, image_list_id);
  if (!list) return 0;
  state_->Forget(list);
  Extraction(*IDToOpenDocument(*state_, file_handle)).Release(list);
  return 1;
}

std::string TZaltoPDF::DARenderPageToString(int file_handle, int page_ref, int options, double dpi) {
  MemoryStream stream;
  return DARenderPageToStream(file_handle, page_ref, options, dpi, stream) ? stream.TakeBytes() : "";
}

int TZaltoPDF::DARenderPageToStream(int file_handle, int page_ref, int options, double dpi, Stream& target) {
  return RenderDirectPicture(*state_, file_handle, page_ref, options, dpi, target, /*is_file=*/false);
}

int TZaltoPDF::DARenderPageToFile(int file_handle, int page_ref, int options, double dpi,
                                  std::u16string_view file_name) {
  constexpr int kCannotCreate = 2;
  if (!IDToDAPage(*state_, file_handle, page_ref)) return 0;
  const auto file = FileReplacement::Begin(WideToPath(file_name));
  if (!file) return kCannotCreate;
  return RenderDirectPicture(*state_, file_handle, page_ref, options, dpi, file->Output(), /*is_file=*/true) &&
         file->Commit();
}

int TZaltoPDF::DARenderPageToDC(int file_handle, int page_ref, double dpi, DeviceContext& dc) {
  return RenderDirectPage(*state_, file_handle, page_ref, dpi,
                          [&](PageRendering& rendering, auto* page, const RenderJob& job) {
                            return rendering.RenderPageToDC(page, job, dc, state_->Family<RenderState>().placement);
                          });
}

}  // namespace veldomark
