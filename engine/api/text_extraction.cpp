/*
 * Reads the text and images of the selected page and gives them out either as one text or as lists
 * that callers reach by ID. The setters write into options held by the document's extraction, so
 * they have to be called before the extraction they are meant for. An extraction turns its option
 * number into a unit, runs under Guarded and registers the lists it gets. The block getters look a
 * list up again on each call and convert its coordinates and lengths from points.
 * ReleaseTextBlocks ends the use of a text list.
 */
#include "engine/api/extraction_arguments.h"
#include "engine/api/listing_checkpoints.h"
#include "engine/api/page_object_listing.h"
#include "engine/api/render_state.h"
#include "engine/document/extraction/page_extraction.h"
#include "engine/document/pages/page_geometry.h"
#include "engine/document/rendering/pdfium_rendering.h"

namespace veldomark {
namespace {

using Options = TZovExtractionOptions;

// Returns a reference to the options the extraction itself holds, which is how the setters below
// take effect on later readings.
Options& OptionsOf(FacadeState& state) { return Extraction(state.Document()).Options(); }
OutputFrame FrameOf(FacadeState& state) { return Extraction(state.Document()).FrameOf(state.Pages().ThisPage()); }

std::u16string TextByOutsideRenderer(FacadeState& state) {
  const TPDFDictionary* page = state.Pages().ThisPage();
  // The area set by the caller comes first, then the page's MediaBox, and an empty rectangle if
  // the page has none.
  const Rect area = OptionsOf(state).area.value_or(FindPageBox(page, "MediaBox").value_or(Rect{}));
  const RenderJob job = state.Family<RenderState>().NewJob(state, state.Document(), 0);
  return PDFiumGetPageText(state.Document(), page, job.back_end, area);
}

/// What a reading after an edit of the page that `listing` lists may take over from the reading that `previous`, the
/// listing before the edit, kept; nothing when `listing` went through the whole page, or the reading before was
/// made otherwise.
std::optional<ExtractionTakeover> TakeoverOf(TPDFDocument& document, const PageObjectListing& listing,
                                             const PageObjectListing* previous, const Options& options,
                                             TPDFTextFunnel::Unit unit) {
  const ListingCheckpoints* points = listing.checkpoints.get();
  // Without an earlier reading, or checkpoints that hold both content and a takeover, or a
  // complete listing, there is nothing to build on and the page is read in full.
  if (!previous || !previous->extraction || !points || !points->content || !points->taken_over || !listing.complete)
    return std::nullopt;
  const ListingCheckpoints::Takeover& over = *points->taken_over;
  const ContentExtraction& earlier = *previous->extraction;
  // The pointers are compared for identity: the takeover has to start from the very checkpoints
  // that `previous` holds, and the earlier reading has to belong to them as well. The offset test
  // keeps substr below within the content, as it throws when it starts past the end, and keeps the
  // prefix as long as the offset says.
  if (over.from != previous->checkpoints.get() || earlier.Owner() != over.from ||
      over.offset > points->content->size() || !earlier.TakesOver() || !earlier.Suits(options, unit))
    return std::nullopt;
  // Nothing here is owned: `earlier` and `content` point into the two listings, which must outlive
  // the takeover. With an offset of 120 in 500 bytes of content, `content` is the first 120 bytes.
  return ExtractionTakeover{
      .earlier = &earlier,
      .content = std::string_view(*points->content).substr(0, over.offset),
      .shows_before = over.before.shows,
      .images_before = over.before.images_drawn,
      .shows_now = over.now.shows,
      .images_now = over.now.images_drawn,
      .image_stream = [&document](int number) { return As<TPDFStream>(document.Objects().FindObj(number)); }};
}

}  // namespace

int TZaltoPDF::SetTextExtractionWordGap(double new_word_gap) {
  OptionsOf(*state_).word_gap = new_word_gap;
  return 1;
}

int TZaltoPDF::SetTextExtractionCommands(bool state) {
  OptionsOf(*state_).command_blocks = state;
  return 1;
}

int TZaltoPDF::SetTextExtractionOptions(int option_id, int new_value) {
  return SetExtractionSwitch(OptionsOf(*state_), option_id, new_value);
}

// Returns 1 when an area is set and 2 when a width or height of 0 turns it off.
int TZaltoPDF::SetTextExtractionArea(double left, double top, double width, double height) {
  constexpr int kAreaOff = 2;
  std::optional<Rect>& area = OptionsOf(*state_).area;
  // Cleared before the test, so the early return leaves no area behind.
  area.reset();
  if (width == 0 || height == 0) return kAreaOff;
  const Point corner{state_->ToPointsX(left), state_->ToPointsY(top)};
  // `top` is the upper edge and y grows upward in points, so the height is subtracted: a corner at
  // 50, 700 with a size of 200 by 100 gives 50, 600, 250, 700.
  area = Rect{corner.x, corner.y - state_->ToPoints(height), corner.x + state_->ToPoints(width), corner.y};
  return 1;
}

// Only option 0 is accepted; with any other number the scaling is not touched and the result is 0.
int TZaltoPDF::SetTextExtractionScaling(int options, double horizontal, double vertical) {
  return options == 0 && SetExtractionScaling(OptionsOf(*state_), horizontal, vertical);
}

std::u16string TZaltoPDF::GetPageText(int extract_options) {
  constexpr int kByOutsideRenderer = 10;
  state_->ClearError();
  // Tested before the number is read as a layout, because this value selects another way of
  // reading and not a TextLayout.
  if (extract_options == kByOutsideRenderer) return Guarded([&] { return TextByOutsideRenderer(*state_); });
  const auto layout = ToEnum(extract_options, TextLayout::kRawBlocks);
  if (!layout) return {};
  return Guarded([&] { return Extraction(state_->Document()).ExtractText(state_->Pages().ThisPage(), *layout); });
}

// The ID stands for the list that the extraction holds, not for a copy. An option number without a
// unit returns 0 before the page is read.
int TZaltoPDF::ExtractPageTextBlocks(int extract_options) {
  TPDFDocument& document = state_->ChangeDocument();
  state_->ClearError();
  const std::optional<TPDFTextFunnel::Unit> unit = TextBlockUnit(extract_options);
  if (!unit) return 0;
  return Guarded(
      [&] { return state_->ObjectToID(&Extraction(document).GetTextList(state_->Pages().ThisPage(), *unit)); });
}

PageTextAndImageLists TZaltoPDF::ExtractPageTextAndImageLists(int extract_options) {
  TPDFDocument& document = state_->ChangeDocument();
  state_->ClearError();
  const std::optional<TPDFTextFunnel::Unit> unit = TextBlockUnit(extract_options);
  if (!unit) return {};
  return Guarded([&] {
    // The IDs are taken from the addresses of `text` and `images`, so the pair has to hold
    // references to the kept lists. With values in it, the IDs would stand for locals that end
    // with this lambda.
    const auto [text, images] = Extraction(document).GetTextAndImageLists(state_->Pages().ThisPage(), *unit);
    return PageTextAndImageLists{state_->ObjectToID(&text), state_->ObjectToID(&images)};
  });
}

PageTextAndImageLists TZaltoPDF::ExtractPageTextAndImageLists(int extract_options, PageObjectListing& listing,
                                                              const PageObjectListing* previous) {
  TPDFDocument& document = state_->ChangeDocument();
  state_->ClearError();
  // Cleared first, so a call that fails later does not leave a reading from before in the listing.
  // For the same reason `previous` has to be another object if its reading is to be taken over.
  listing.extraction.reset();
  const std::optional<TPDFTextFunnel::Unit> unit = TextBlockUnit(extract_options);
  if (!unit) return {};
  return Guarded([&] {
    PageExtraction& extraction = Extraction(document);
    const std::optional<ExtractionTakeover> takeover =
        TakeoverOf(document, listing, previous, extraction.Options(), *unit);
    // Only a listing of the whole page can be listed from after an edit.
    const bool keeps = listing.complete && listing.checkpoints;
    // A null record means that this reading is not kept for a later edit.
    auto record = keeps ? std::make_shared<ContentExtraction>() : nullptr;
    const auto [text, images] = extraction.GetTextAndImageLists(state_->Pages().ThisPage(), *unit, record.get(),
                                                                takeover ? &*takeover : nullptr);
    // KeepFor gets the same checkpoints that TakeoverOf later compares with the reading's owner.
    // It has to run before the move, which leaves `record` empty.
    if (record && record->TakesOver()) {
      record->KeepFor(listing.checkpoints);
      listing.extraction = std::move(record);
    }
    return PageTextAndImageLists{state_->ObjectToID(&text), state_->ObjectToID(&images)};
  });
}

int TZaltoPDF::GetTextBlockCount(int text_block_list_id) {
  const auto* list = state_->IDToObject<TPDFTextList>(text_block_list_id);
  return list ? list->TextCount() : 0;
}

std::u16string TZaltoPDF::GetTextBlockText(int text_block_list_id, int index) {
  const auto* list = state_->IDToObject<TPDFTextList>(text_block_list_id);
  return list ? list->TextString(index) : u"";
}

std::u16string TZaltoPDF::GetTextBlockFontName(int text_block_list_id, int index) {
  const auto* list = state_->IDToObject<TPDFTextList>(text_block_list_id);
  return list ? list->TextFontName(index) : u"";
}

// A missing list gives -1 here and in the three show getters below, not 0 as for the count.
int TZaltoPDF::GetTextBlockObjNumber(int text_block_list_id, int index) {
  const auto* list = state_->IDToObject<TPDFTextList>(text_block_list_id);
  return list ? list->TextObjNumber(index) : -1;
}

double TZaltoPDF::GetTextBlockFontSize(int text_block_list_id, int index) {
  const auto* list = state_->IDToObject<TPDFTextList>(text_block_list_id);
  return list ? list->TextFontSize(index) : 0;
}

int TZaltoPDF::GetTextBlockColorType(int text_block_list_id, int index) {
  const auto* list = state_->IDToObject<TPDFTextList>(text_block_list_id);
  return list ? list->TextColorType(index) : 0;
}

double TZaltoPDF::GetTextBlockColor(int text_block_list_id, int index, int color_component) {
  const auto* list = state_->IDToObject<TPDFTextList>(text_block_list_id);
  return list ? list->TextColor(index, color_component) : 0;
}

double TZaltoPDF::GetTextBlockBound(int text_block_list_id, int index, int bound_index) {
  const auto* list = state_->IDToObject<TPDFTextList>(text_block_list_id);
  // Returned unconverted, since 0 in points need not be 0 as a coordinate for the caller.
  if (!list) return 0;
  const double value = list->TextBounds(index, bound_index);
  // Odd bounds are x and even ones y, so bound 3 is converted along x and bound 4 along y.
  return bound_index % 2 != 0 ? state_->FromPointsX(value) : state_->FromPointsY(value);
}

double TZaltoPDF::GetTextBlockDescent(int text_block_list_id, int index) {
  const auto* list = state_->IDToObject<TPDFTextList>(text_block_list_id);
  // A negative descent is raised to 0 before it is converted.
  return list ? state_->FromPoints(std::max(list->TextDescent(index), 0.0)) : 0;
}

int TZaltoPDF::GetTextBlockDrawnLeftward(int text_block_list_id, int index) {
  const auto* list = state_->IDToObject<TPDFTextList>(text_block_list_id);
  return list && list->TextDrawnLeftward(index) ? 1 : 0;
}

int TZaltoPDF::GetTextBlockShow(int text_block_list_id, int index) {
  const auto* list = state_->IDToObject<TPDFTextList>(text_block_list_id);
  return list ? list->TextFirstShow(index) : -1;
}

int TZaltoPDF::GetTextBlockFirstGlyphShow(int text_block_list_id, int index) {
  const auto* list = state_->IDToObject<TPDFTextList>(text_block_list_id);
  return list ? list->TextFirstGlyphShow(index) : -1;
}

int TZaltoPDF::GetTextBlockLastShow(int text_block_list_id, int index) {
  const auto* list = state_->IDToObject<TPDFTextList>(text_block_list_id);
  return list ? list->TextLastShow(index) : -1;
}

double TZaltoPDF::GetTextBlockCharWidth(int text_block_list_id, int index, int char_index) {
  const auto* list = state_->IDToObject<TPDFTextList>(text_block_list_id);
  return list ? state_->FromPoints(list->TextCharWidth(index, char_index)) : 0;
}

std::vector<PDFTextCharBox> TZaltoPDF::GetTextBlockCharBoxes(int text_block_list_id, int index) {
  const auto* list = state_->IDToObject<TPDFTextList>(text_block_list_id);
  if (!list) return {};
  const auto corner = [&](Point p) { return PDFTextCorner{state_->FromPointsX(p.x), state_->FromPointsY(p.y)}; };
  std::vector<PDFTextCharBox> boxes;
  for (const std::array<Point, 4>& box : list->TextCharBoxes(index)) {
    // The four corners are filled in by position, so their order has to match the members of
    // PDFTextCharBox: bottom left, bottom right, top right, top left.
    boxes.push_back({corner(box[0]), corner(box[1]), corner(box[2]), corner(box[3])});
  }
  return boxes;
}

std::u16string TZaltoPDF::GetTextBlockAsString(int text_block_list_id, int index) {
  const auto* list = state_->IDToObject<TPDFTextList>(text_block_list_id);
  // The frame comes from the page that is selected during this call, not from the list.
  return list ? list->TextBlockAsString(index, FrameOf(*state_)) : u"";
}

int TZaltoPDF::ReleaseTextBlocks(int text_block_list_id) {
  const auto* list = state_->IDToDocumentObject<TPDFTextList>(text_block_list_id);
  if (!list) return 0;
  // The ID is dropped while the list still exists; after Release the pointer must not be used.
  state_->Forget(list);
  Extraction(state_->Document()).Release(list);
  return 1;
}

}  // namespace veldomark
