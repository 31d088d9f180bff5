/*
 * Keeps one page's content streams numbered as layers and writes what the painter draws into the
 * selected one. `Bind` or `SetLayer` chooses the layer; the painter then reports each change to
 * `AppendDrawing`, which gets its stream from `WritableLayer`. That makes a pending layer real
 * through `OwnContents`, or copies a stream that other pages use. `drawing_` remembers how the
 * last operation left the stream, so that the next can simply extend it. Methods that change the
 * page, the selection or the Contents first end an open batch, while its target is still selected.
 */
#include "engine/document/pages/page_layers.h"

#include <algorithm>
#include <utility>

#include "engine/core/content_joint.h"
#include "engine/core/structure.h"
#include "engine/document/document_settings.h"
#include "engine/document/pages/content_sharing.h"
#include "engine/document/pages/content_stream_processor.h"
#include "engine/document/pages/leftover_state.h"

namespace veldomark {
namespace {

constexpr std::string_view kOwnLayerKey = "LC";
constexpr std::string_view kOwnLayerMark = "iSKV";
/// Beyond this many stored bytes, selecting the page starts another layer.
constexpr size_t kLongestContinuedLayer = 500000;

// Filter may be a name or an array, and an array of one FlateDecode counts too. A stream without a
// filter gives false, so callers that accept plain streams ask `IsFiltered` as well.
bool HasOnlyFlateFilter(const TPDFStream& stream) {
  const auto* filters = stream.Dictionary()->Find<TPDFArray>("Filter");
  return filters ? filters->Count() == 1 && filters->NameAt(0) == "FlateDecode"
                 : stream.Dictionary()->NameValue("Filter") == "FlateDecode";
}

bool IsFiltered(const TPDFStream& stream) { return stream.Dictionary()->Has("Filter"); }

}  // namespace

TPDFStream* NewOwnLayer(TPDFStructure& store) {
  TPDFStream* stream = store.NewStream({}, false);
  stream->Dictionary()->AddName(kOwnLayerKey, kOwnLayerMark);
  return store.MakeIndirect(stream);
}

bool IsOwnLayer(const TPDFStream* stream) {
  return stream && stream->Dictionary()->NameValue(kOwnLayerKey) == kOwnLayerMark;
}

// Plain streams and those with other filter chains are decoded and stored again with Flate alone.
// A stream that other pages share is rewritten in place, without a copy, as its decoded content
// stays the same.
void CompressPageContent(const TPDFDictionary* page) {
  for (TPDFObject* item : ContentItems(page)) {
    auto* stream = Resolve<TPDFStream>(item);
    if (!stream || HasOnlyFlateFilter(*stream)) continue;
    // What cannot be decoded stays as it is.
    if (std::string content = stream->GetDecodedStream(); !content.empty()) stream->SetTo(std::move(content), true);
  }
}

PageLayers::PageLayers(const DocumentSettings& settings, ContentSharing& sharing)
    : settings_(settings), sharing_(sharing) {
  // The callback holds `this`; in a copied object the painter would go on drawing into the
  // original.
  painter_.SetOnChange([this](size_t unchanged_size) { AppendDrawing(unchanged_size); });
}

void PageLayers::Bind(TPDFIndRef* page) {
  FinishBatch();
  page_ = page;
  const TPDFStream* last = LayerStream(StoredCount());
  // Joining layers once lifts the size limit for every page bound later, so that a long joined
  // layer is continued instead of split again.
  const bool continues_last = last && (settings_.use_unsafe_layers || IsOwnLayer(last)) &&
                              (layers_combined_ || last->Stream().size() <= kLongestContinuedLayer);
  has_unmade_layer_ = Page() && !continues_last;
  // Counts the pending layer: a page with three streams from another program has `LayerCount()` 4,
  // and layer 4 is selected though the file still holds three.
  layer_ = LayerCount();
  can_draw_ = layer_ > 0;
  drawing_ = {};
  if (page) painter_.SetPDFPrecNum(page->Owner().PDFPrecNum());
  painter_.Clear();
}

int PageLayers::StoredCount() const {
  if (!Page()) return 0;
  const auto* contents = Page()->Find<TPDFArray>("Contents");
  // A single reference is one layer, by conversion from bool. Array items count even when they are
  // no streams, which keeps layer n at index n - 1.
  return contents ? contents->Count() : Page()->FindRef("Contents") != nullptr;
}

int PageLayers::LayerCount() const { return StoredCount() + has_unmade_layer_; }

TPDFStream* PageLayers::LayerStream(int layer) const {
  if (!Page()) return nullptr;
  if (const auto* contents = Page()->Find<TPDFArray>("Contents")) return contents->At<TPDFStream>(layer - 1);
  return layer == 1 ? Page()->Find<TPDFStream>("Contents") : nullptr;
}

void PageLayers::SetLayer(int layer) {
  // Without this return, `std::clamp` would get an upper bound of 0 below its lower bound of 1,
  // which is undefined.
  if (LayerCount() == 0) return;
  FinishBatch();
  layer_ = std::clamp(layer, 1, LayerCount());
  const TPDFStream* stream = LayerStream(layer_);
  can_draw_ = !stream || !IsFiltered(*stream) || HasOnlyFlateFilter(*stream);
  drawing_ = {};
  painter_.Clear();
}

bool PageLayers::ZaltoPDFLayer() const {
  return (has_unmade_layer_ && layer_ == LayerCount()) || IsOwnLayer(LayerStream(layer_));
}

TPDFArray& PageLayers::OwnContents() {
  TPDFStructure& store = Page()->Owner();
  // `FindRaw` does not follow references, so an array that is an object of its own, and may serve
  // other pages, is replaced by a direct copy of its items.
  auto* contents = As<TPDFArray>(Page()->FindRaw("Contents"));
  if (!contents) Page()->Add("Contents", contents = store.NewArray(ContentItems(Page())));
  // Turns the pending layer into a stored one, so `LayerCount()` stays the same: 3 + 1 becomes 4 +
  // 0. Clearing the flag here keeps a second call from adding another.
  if (std::exchange(has_unmade_layer_, false)) {
    for (int i = 0; i < contents->Count(); ++i) {
      if (!contents->At<TPDFStream>(i)) contents->Replace(i, store.MakeIndirect(store.NewStream({}, false)));
    }
    contents->Add(NewOwnLayer(store));
  }
  return *contents;
}

TPDFStream& PageLayers::WritableLayer() {
  if (layer_ > StoredCount()) {
    has_unmade_layer_ = true;  // Also when the Contents have shrunk behind our back.
    layer_ = OwnContents().Count();
    return *LayerStream(layer_);
  }
  TPDFStream* stream = LayerStream(layer_);
  // The stream last drawn into was found or made private to this page then, so a run of drawing
  // operations skips the sharing check.
  if (stream && (stream == drawing_.stream || !sharing_.IsShared(*stream))) return *stream;
  TPDFStructure& store = Page()->Owner();
  TPDFStream* own = store.MakeIndirect(stream ? store.Clone(stream) : store.NewStream({}, false));
  if (stream) sharing_.Release(*stream);
  OwnContents().Replace(layer_ - 1, own);
  return *own;
}

void PageLayers::RemoveItem(TPDFArray& contents, int index) {
  if (auto* stream = contents.At<TPDFStream>(index)) sharing_.Release(*stream);
  contents.Delete(index);
}

int PageLayers::NewLayer() {
  if (!Page()) return 0;
  FinishBatch();
  // `OwnContents` first stores a pending layer, so with two foreign streams and a pending third
  // the new layer is number 4.
  OwnContents().Add(NewOwnLayer(Page()->Owner()));
  SetLayer(LayerCount());
  return layer_;
}

bool PageLayers::MoveLayer(int from, int to) {
  if (std::min(from, to) < 1 || std::max(from, to) > LayerCount()) return false;
  FinishBatch();
  OwnContents().Move(from - 1, to - 1);
  // The move may leave a foreign stream at the end; `Bind` then puts a new pending layer after it.
  Bind(page_);
  return true;
}

void PageLayers::Wrap(std::string before, std::string after) {
  if (!Page()) return;
  FinishBatch();
  // Drops the pending layer, which would otherwise be stored as an empty stream. Streams A and B
  // then become before, A, B, after, with layer 4 selected.
  has_unmade_layer_ = false;
  NewLayer();
  SetContent(std::move(before));
  OwnContents().Move(layer_ - 1, 0);
  NewLayer();
  SetContent(std::move(after));
}

bool PageLayers::DeleteLayer() {
  if (LayerCount() == 0) return false;
  FinishBatch();
  if (layer_ > StoredCount()) {
    has_unmade_layer_ = false;
  } else {
    RemoveItem(OwnContents(), layer_ - 1);
  }
  // A page keeps at least one layer to draw in, if only a pending one. `SetLayer` then clamps:
  // deleting layer 3 of 3 selects layer 2.
  if (StoredCount() == 0) has_unmade_layer_ = true;
  SetLayer(layer_);
  return true;
}

bool PageLayers::CombineLayers() {
  layers_combined_ = true;
  if (LayerCount() == 0) return false;
  FinishBatch();
  // Gathered before any stream is removed. The line break before "Q" ends a comment that the
  // content may finish with.
  std::string content = "q\n " + ExtractAllContent() + "\nQ\n";
  // Asks `OwnContents` for a new layer only when nothing is stored; otherwise the first stream is
  // reused and a pending layer is dropped.
  has_unmade_layer_ = StoredCount() == 0;
  TPDFArray& contents = OwnContents();
  while (contents.Count() > 1) RemoveItem(contents, contents.Count() - 1);
  layer_ = 1;
  SetContent(std::move(content));
  // A first stream from another program takes on the mark here, so `Bind` will continue it.
  WritableLayer().Dictionary()->AddName(kOwnLayerKey, kOwnLayerMark);
  return true;
}

void PageLayers::Compress() {
  FinishBatch();
  CompressPageContent(Page());
}

// The text comes second, so it is painted over all graphics, including those that used to cover
// it.
void PageLayers::SplitPageText(int options) {
  if (!CombineLayers()) return;
  TPDFContentStreamTextSplitter splitter(options);
  splitter.Process(ExtractContent());
  SetContent(splitter.GraphicsStream());
  NewLayer();
  SetContent(splitter.TextStream());
  Compress();
}

std::string PageLayers::ExtractContent() const {
  const TPDFStream* stream = LayerStream(layer_);
  return stream ? stream->GetDecodedStream() : "";
}

std::string PageLayers::ExtractAllContent(size_t most) const {
  return Page() ? JoinContentStreams(ContentStreamsOf(*Page()), most) : std::string();
}

std::string PageLayers::ExtractAllContent(std::vector<size_t>& stream_starts) const {
  stream_starts.clear();
  return Page() ? JoinContentStreams(ContentStreamsOf(*Page()), SIZE_MAX, &stream_starts) : std::string();
}

void PageLayers::SetContent(std::string content) {
  if (LayerCount() == 0) return;
  WritableLayer().SetTo(std::move(content), false);
  can_draw_ = true;
  // The painter's source is emptied too, so the next operation measures from zero and starts by
  // reading the new content.
  drawing_ = {};
  painter_.SetSource({});
  painter_.ChangeAll();
}

void PageLayers::ReplaceContent(std::string content) {
  TPDFDictionary* page = Page();
  if (!page) return;
  // Left to `Bind` below, an open batch would be appended to the new content instead of being
  // replaced with the old.
  FinishBatch();
  const std::vector<TPDFObject*> items = ContentItems(page);
  bool filtered = false;
  for (TPDFObject* item : items) {
    if (const auto* stream = Resolve<TPDFStream>(item)) filtered |= IsFiltered(*stream);
  }
  // A stream held directly in the page is the page's alone.
  TPDFStream* kept = items.empty() ? page->Find<TPDFStream>("Contents") : Resolve<TPDFStream>(items.front());
  if (kept && !items.empty() && sharing_.IsShared(*kept)) kept = nullptr;
  for (TPDFObject* item : items) {
    if (auto* stream = Resolve<TPDFStream>(item); stream && stream != kept) sharing_.Release(*stream);
  }
  TPDFStructure& store = page->Owner();
  if (!kept) kept = store.MakeIndirect(store.NewStream({}, false));
  kept->SetTo(std::move(content), filtered);
  if (page->Find<TPDFStream>("Contents") != kept) page->Add("Contents", kept);
  Bind(page_);
}

// Ending the batch can call `AppendDrawing`, which relies on the current page and layer.
void PageLayers::FinishBatch() {
  if (painter_.IsUpdating()) painter_.EndUpdate();
}

void PageLayers::AppendDrawing(size_t unchanged_size) {
  const std::string_view written = painter_.Written();
  if (!can_draw_ || !Page() || written.size() == unchanged_size) return;
  std::string restores;
  // The page is marked as checked only when its last layer is drawn into; drawing into a lower
  // layer leaves the check for later.
  if (layer_ == LayerCount() && checked_pages_.insert(Page()).second) {
    if (const LeftoverState left = ScanLeftoverState(ExtractAllContent()); left.NeedsIsolating()) {
      restores = left.Restores();
      TPDFArray& contents = OwnContents();
      TPDFStream* saves = NewOwnLayer(Page()->Owner());
      saves->SetTo(left.Saves(), false);
      contents.Add(saves);
      contents.Move(contents.Count() - 1, 0);
      // The saves went in front and moved every layer up by one, so the same layer stays selected.
      ++layer_;
    }
  }
  TPDFStream& stream = WritableLayer();
  // The painter takes back only the "ET" of a text object that it continues.
  size_t taken_back = drawing_.painter_size - std::min(unchanged_size, drawing_.painter_size);
  // The stream is not as the last operation left it, or must take the restores first, so it is
  // decoded and stored plain with a separator that keeps tokens apart. Otherwise the new bytes go
  // straight onto its end.
  if (&stream != drawing_.stream || stream.Stream().size() != drawing_.stream_size || IsFiltered(stream) ||
      !restores.empty()) {
    std::string content = stream.GetDecodedStream();
    const char separator = SeparatorAfter(content);
    if (!content.empty() && content.back() != separator) content += separator;
    content += restores;
    // The "ET" may no longer be the last thing in the stream, so nothing is cut and a new "BT"
    // opens the text object instead.
    if (std::exchange(taken_back, 0) > 0) content += "BT\n";
    stream.SetTo(std::move(content), false);
  }
  // If the painter had written 40 bytes and 37 are unchanged, `taken_back` is 3: the stream loses
  // its last 3 bytes and gains all that was written from byte 37 on.
  stream.ReplaceTail(stream.Stream().size() - taken_back, written.substr(unchanged_size));
  drawing_ = {&stream, stream.Stream().size(), written.size()};
}

}  // namespace veldomark
