// The content streams of the selected page.
#include <charconv>

#include "engine/api/facade_state.h"
#include "engine/document/pages/content_stream_processor.h"
#include "engine/fonts/pdf_font.h"
#include "platform/system/text.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

/// Up to 15 significant digits, without an exponent.
std::string MatrixOperand(double value) {
  // Fifteen digits drop binary noise: 0.1 + 0.2 gives "0.3", not 0.30000000000000004. The general
  // format may still pick an exponent, as in "1e-07", which content does not read as a number, so
  // the text is parsed back and written out as a plain decimal. The longest result, sign and
  // exponent included, fits the 32 bytes.
  constexpr int kDigits = 15;
  char buffer[32];
  const char* end = std::to_chars(buffer, std::end(buffer), value, std::chars_format::general, kDigits).ptr;
  std::string text;
  AppendExactDecimal(text, ParseDouble({buffer, end}).value_or(0));
  return text;
}

// The separator keeps the content's last token from running into the closing operator, as "f" and
// "Q" would into "fQ"; the final space does the same for whatever is appended.
std::string Encapsulated(const std::string& content) { return "q " + content + SeparatorAfter(content) + "Q "; }

}  // namespace

int TZaltoPDF::ContentStreamCount() { return state_->Pages().Layers().LayerCount(); }

// Reading the layer back tells whether the index was accepted, so a refused one gives 0. The font
// is selected anew in either case.
int TZaltoPDF::SelectContentStream(int new_index) {
  PageLayers& layers = state_->Pages().Layers();
  layers.SetLayer(new_index);
  state_->ReselectFont();
  return new_index > 0 && layers.Layer() == new_index;
}

int TZaltoPDF::NewContentStream() {
  const int index = state_->ChangePages().Layers().NewLayer();
  state_->ReselectFont();
  return index;
}

int TZaltoPDF::MoveContentStream(int from_position, int to_position) {
  return state_->ChangePages().Layers().MoveLayer(from_position, to_position);
}

int TZaltoPDF::DeleteContentStream() {
  PageLayers& layers = state_->ChangePages().Layers();
  // With a single stream the first test fails and nothing is deleted, so a page keeps at least
  // one.
  return layers.LayerCount() >= 2 && layers.DeleteLayer();
}

int TZaltoPDF::CombineContentStreams() {
  const bool combined = state_->ChangePages().Layers().CombineLayers();
  SelectPage(SelectedPage());
  return combined;
}

int TZaltoPDF::EditableContentStream() { return state_->Pages().Layers().CanDraw(); }

int TZaltoPDF::ContentStreamSafe() { return state_->Pages().Layers().ZaltoPDFLayer(); }

int TZaltoPDF::UseUnsafeContentStreams(int safety_level) {
  if (safety_level != 0 && safety_level != 1) return 0;
  PageLayers& layers = state_->Pages().Layers();
  state_->Document().Settings().use_unsafe_layers = safety_level == 1;
  // Runs at either safety level, after the setting has changed: an empty stream is dropped when it
  // is both the selected and the last one, but not when it is the page's only one.
  if (layers.LayerCount() > 1 && layers.Layer() == layers.LayerCount() && layers.ExtractContent().empty()) {
    layers.DeleteLayer();
  }
  return 1;
}

int TZaltoPDF::RemoveSharedContentStreams() {
  TPDFPageTree& pages = state_->ChangePages();
  // A document with a nonzero encryption status gives 0 before any shared stream is touched.
  return EncryptionStatus() == 0 && pages.Sharing().RemoveSharedLayers();
}

std::string TZaltoPDF::GetContentStreamToString() { return state_->Pages().Layers().ExtractContent(); }

int TZaltoPDF::SetContentStreamFromString(std::string_view source) {
  state_->ChangePages().Layers().SetContent(std::string(source));
  // A plain search of the bytes, so the painter's font counts as used wherever its name occurs,
  // even inside a longer name or a string.
  if (const TPDFFont* font = state_->Painter().SelFont(); font && Contains(source, font->Name()))
    state_->UsePainterFont();
  return 1;
}

// Each call adds one more level: "0 g" becomes "q 0 g Q ", and a second call wraps that again.
int TZaltoPDF::EncapsulateContentStream() {
  return SetContentStreamFromString(Encapsulated(GetContentStreamToString()));
}

int TZaltoPDF::BalanceContentStream() {
  const std::string content = GetContentStreamToString();
  TPDFContentStreamStackBalancer balancer;
  balancer.Process(content);
  // The suffix is worked out from the bare content. It still fits the wrapped one, since the
  // wrapper adds one q and one Q and so leaves the count of open states as it was.
  return SetContentStreamFromString(Encapsulated(content) + balancer.GetBalancingSuffix());
}

std::string TZaltoPDF::GetPageContentToString(size_t most) {
  state_->ClearError();
  PageLayers& layers = state_->Pages().Layers();
  SelectContentStream(layers.Layer());
  return layers.ExtractAllContent(most);
}

std::string TZaltoPDF::GetPageContentToString(std::vector<size_t>& stream_starts) {
  state_->ClearError();
  PageLayers& layers = state_->Pages().Layers();
  SelectContentStream(layers.Layer());
  return layers.ExtractAllContent(stream_starts);
}

int TZaltoPDF::SetPageContentFromString(std::string_view source) {
  // Combining first makes the source replace the content of the whole page rather than one stream
  // among several.
  CombineContentStreams();
  return SetContentStreamFromString(source);
}

int TZaltoPDF::ReplacePageContent(std::string_view source) {
  state_->ChangePages().Layers().ReplaceContent(std::string(source));
  if (const TPDFFont* font = state_->Painter().SelFont(); font && Contains(source, font->Name()))
    state_->UsePainterFont();
  return 1;
}

int TZaltoPDF::ReplaceFormContent(int object_number, std::string_view source) {
  state_->ClearError();
  if (object_number < 1 || object_number > GetMaxObjectNumber()) return 0;
  auto* stream = As<TPDFStream>(state_->ChangeDocument().Objects().FindObj(object_number));
  if (!stream) return 0;
  // The last argument is evaluated before the call, so it tells whether the stream had a Filter
  // entry before its bytes were replaced.
  stream->SetTo(std::string(source), stream->Dictionary()->Has("Filter"));
  return 1;
}

int TZaltoPDF::ReplaceTag(std::u16string_view tag, std::u16string_view new_value) {
  const std::string content = GetPageContentToString();
  const std::string pattern = WideToAnsi(tag);
  const std::string replacement = WideToAnsi(new_value);
  std::string result;
  int count = 0;
  size_t start = 0;
  // Matches are taken left to right without overlap, and inserted text is not searched again: "aa"
  // in "aaaa" is found at 0 and 2, giving 2. An empty pattern must skip the loop, as it would
  // match at `start` forever.
  for (size_t found; !pattern.empty() && (found = content.find(pattern, start)) != content.npos; ++count) {
    result.append(content, start, found - start).append(replacement);
    start = found + pattern.size();
  }
  // Runs even when nothing matched, so the page's streams are combined in that case too.
  SetPageContentFromString(result.append(content, start));
  return count;
}

int TZaltoPDF::AddPageMatrix(double x_scale, double y_scale, double x_offset, double y_offset) {
  PageLayers& layers = state_->ChangePages().Layers();
  if (!AllFinite(x_scale, y_scale, x_offset, y_offset) || !layers.NewLayer()) return 0;
  // Scales of 2 with offsets 10 and 0 give "2 0 0 2 10 0 cm ". No q precedes it, so the matrix
  // stays in force for the streams that follow.
  layers.SetContent(MatrixOperand(x_scale) + " 0 0 " + MatrixOperand(y_scale) + " " + MatrixOperand(x_offset) + " " +
                    MatrixOperand(y_offset) + " cm ");
  // A cm affects only what comes after it, hence the move to the first position.
  return layers.MoveLayer(layers.Layer(), 1);
}

int TZaltoPDF::SplitPageText(int options) {
  state_->ChangePages().Layers().SplitPageText(options);
  return 1;
}

int TZaltoPDF::CompressContent() {
  TPDFPageTree& pages = state_->ChangePages();
  SelectPage(SelectedPage());  // Ends any drawing that is under way.
  for (int page = 1; page <= pages.PageCount(); ++page) CompressPageContent(pages.GetPage(page));
  return CompressPage();
}

int TZaltoPDF::CompressPage() {
  state_->Pages().Layers().Compress();
  SelectPage(SelectedPage());
  return 1;
}

}  // namespace veldomark
