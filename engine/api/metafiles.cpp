// Metafiles as images, and the canvas on which a caller draws one.
#include "engine/api/metafiles.h"

#include "engine/api/render_state.h"
#include "engine/content/xobject_drawing.h"
#include "engine/document/images/document_images.h"
#include "engine/document/pages/page_geometry.h"
#include "engine/document/rendering/metafile_picture.h"
#include "platform/gdi/recording/emf_device_context.h"
#include "platform/system/files.h"

namespace veldomark {
namespace {

// The order matters, as FillPageFromCanvas compares ranges: the values after kEmbedFonts are 2, 3
// and 4. Callers pass these numbers, so they must not be renumbered.
enum Options { kAsPixels = -1, kEmbedFonts = 1, kCompressFonts, kSpareListedFonts, kReuseFonts };

// Kept in the facade's state and fetched by its type. The canvas is null until OpenCanvas makes
// one, and again once a page has been filled from it.
struct MetafileFamily : FamilyState {
  MetafileMode mode = MetafileMode::kNormal;
  std::unique_ptr<EmfDeviceContext> canvas;
};

EmfDeviceContext* OpenCanvas(FacadeState& state, int width, int height, int dpi) {
  std::unique_ptr<EmfDeviceContext>& canvas = state.Family<MetafileFamily>().canvas;
  // The former canvas goes first, so a pointer handed out earlier is invalid from here on, even
  // when the new size is refused and null is returned.
  canvas.reset();
  if (width > 0 && height > 0) canvas = std::make_unique<EmfDeviceContext>(width, height, std::max(dpi, 1));
  // The family keeps ownership. The caller draws through this pointer and must not delete it.
  return canvas.get();
}

TPDFImage* Convert(FacadeState& state, std::string_view file, int options, std::vector<std::string> no_embed_fonts) {
  DocumentImages& images = state.Document().Component<DocumentImages>();
  const MetafileMode mode = state.Family<MetafileFamily>().mode;
  if (options == kAsPixels) {
    return images.NewImageFromStream(RasterizeMetafile(file, mode, state.Family<RenderState>().settings), 0);
  }
  // Fonts are embedded only when options is exactly kEmbedFonts. The higher options must therefore
  // be turned into it beforehand, as FillPageFromCanvas does.
  return images.NewImageFromMetafile(
      file, {mode, options == kEmbedFonts, state.Document().Settings().compress_fonts, std::move(no_embed_fonts)});
}

bool CanUseCanvas(FacadeState& state, double dpi) {
  // The division tests the largest possible canvas side, so that a tiny resolution cannot give an
  // infinite page size. At 1e-300 dpi it overflows to infinity and the canvas is refused. A NaN
  // already fails dpi > 0.
  return state.Family<MetafileFamily>().canvas && dpi > 0 && AllFinite(dpi, std::numeric_limits<int>::max() / dpi);
}

/// Closes the canvas, and makes its drawing the whole of the selected page.
int FillPageFromCanvas(FacadeState& state, double dpi, int options, int last_font_option) {
  // Moved out of the state, so the canvas is used up whether or not the rest succeeds.
  const std::unique_ptr<EmfDeviceContext> canvas = std::move(state.Family<MetafileFamily>().canvas);
  // Pixels become points, 72 to the inch: 960 pixels at 96 dpi are 10 inches, or 720 points.
  const double width = canvas->Width() / dpi * 72, height = canvas->Height() / dpi * 72;
  SetPageSize(state.ChangePages().ThisPage(), width, height);
  std::vector<std::string> no_embed_fonts;
  // The upper limit depends on the caller. With kSpareListedFonts as the limit, option 4 passes
  // unchanged and Convert embeds no fonts.
  if (options >= kCompressFonts && options <= last_font_option) {
    // This is a setting of the document, so it stays on after this page.
    state.Document().Settings().compress_fonts = true;
    if (options >= kSpareListedFonts) no_embed_fonts = state.Library().no_embed_fonts;
    options = kEmbedFonts;
  }
  TPDFImage* image = Convert(state, canvas->Finish(), options, std::move(no_embed_fonts));
  if (!image) return 0;
  UseImage(state.Document(), *image);
  DrawImage(state.Painter(), *image, {0, height, width, height});
  return 1;
}

}  // namespace

TPDFImage* NewImageFromMetafile(FacadeState& state, std::string_view file, int options) {
  return Convert(state, file, options, {});
}

int TZaltoPDF::ImportEMFFromFile(std::u16string_view file_name, int font_options, int general_options) {
  const auto file = FileStream::OpenForReading(WideToPath(file_name));
  return file ? ImportEMFFromStream(*file, font_options, general_options) : 0;
}

int TZaltoPDF::ImportEMFFromStream(Stream& in_stream, int font_options, int general_options) {
  return Guarded([&] {
    const std::string file = in_stream.ReadAt(in_stream.Position(), in_stream.Size());
    // A general option of 1 asks for pixels and overrides the font options.
    TPDFImage* image = NewImageFromMetafile(*state_, file, general_options == 1 ? kAsPixels : font_options);
    // A failed import leaves the earlier selection in place.
    if (image) state_->Selection().image = image;
    return state_->ObjectToID(image);
  });
}

int TZaltoPDF::SetMetafileMode(int mode) {
  state_->Family<MetafileFamily>().mode = static_cast<MetafileMode>(mode);
  return 1;
}

EmfDeviceContext* TZaltoPDF::GetCanvasDC(int canvas_width, int canvas_height) {
  return OpenCanvas(*state_, canvas_width, canvas_height, DeviceContext::kScreenDpi);
}

EmfDeviceContext* TZaltoPDF::GetCanvasDCEx(int canvas_width, int canvas_height, const DeviceContext& reference_dc) {
  return OpenCanvas(*state_, canvas_width, canvas_height, reference_dc.Dpi());
}

int TZaltoPDF::NewPageFromCanvasDC(double dpi, int options) {
  constexpr double kMillion = 1e6;  // Callers without fractions may give millionths.
  state_->ChangeDocument();
  // The canvas is checked before NewPage, so that no empty page is added when there is nothing to
  // draw.
  if (!CanUseCanvas(*state_, dpi) || !NewPage()) return 0;
  // 96000000 is taken as 96 dpi, while values up to and including 1000000 are used as they are.
  return Guarded(
      [&] { return FillPageFromCanvas(*state_, dpi > kMillion ? dpi / kMillion : dpi, options, kReuseFonts); });
}

int TZaltoPDF::LoadFromCanvasDC(double dpi, int options) {
  constexpr int kHelvetica = 4;
  if (!CanUseCanvas(*state_, dpi) || !NewDocument()) return 0;
  AddStandardFont(kHelvetica);
  // The resolution is used as given here, without the millionths that NewPageFromCanvasDC accepts.
  return Guarded([&] { return FillPageFromCanvas(*state_, dpi, options, kSpareListedFonts); });
}

}  // namespace veldomark
