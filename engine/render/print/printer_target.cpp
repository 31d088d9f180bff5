#include "engine/render/print/printer_target.h"

#include <utility>

#include "engine/images/codecs/jpeg_writer.h"
#include "engine/render/print/first_pass_model.h"
#include "engine/render/render_error.h"
#include "engine/render/surface/kemr_model.h"
#include "platform/gdi/device_context.h"
#include "platform/printing/zov_printer.h"
#include "platform/system/stream.h"

namespace veldomark {
namespace {

constexpr int kMostBandPixels = 1 << 24;
/// Boxes and bands overlap by this, so that no seam shows however the printer rounds their edges.
constexpr int kOverlap = 1;

IntRect Grown(const IntRect& box) {
  return {box.x0 - kOverlap, box.y0 - kOverlap, box.x1 + kOverlap, box.y1 + kOverlap};
}

IntRect RelativeTo(const IntRect& box, const IntRect& frame) {
  return {box.x0 - frame.x0, box.y0 - frame.y0, box.x1 - frame.x0, box.y1 - frame.y0};
}

Bitmap Allocated(Bitmap bitmap) {
  if (bitmap.Empty()) throw RenderError("There is not enough memory to print the transparent parts of the page");
  return bitmap;
}

/// Empty on failure.
std::string ToJpeg(const Bitmap& bitmap) {
  constexpr int kQuality = 95;
  TPDFJPEGImage jpeg;
  jpeg.LoadFromBitmap(bitmap);
  jpeg.SetQuality(kQuality);
  MemoryStream file;
  return jpeg.SaveToStream(file) ? file.TakeBytes() : "";
}

}  // namespace

RenderTarget::Placement PrinterTarget::Begin(const PageLayout& page, const RenderOptions& options) {
  drawing_.reset();
  if (!printer_.Printing()) throw RenderError("The printer is not printing");
  if (options.settings.print_mode == 0) printer_.AllowJpeg(ToJpeg);
  const IntRect& printable = printer_.Sheet().printable;
  const Matrix to_canvas = printer_.HasPreview() ? Matrix::Translation(printable.x0, printable.y0) : Matrix{};
  matrix_ = PlaceOnSheet(page, printer_.Sheet(), options_) * to_canvas;
  page_ = matrix_.Bounds(page.area).Intersection(to_canvas.Bounds(ToRect(RelativeTo(printable, printable))));
  if (page_.IsEmpty()) page_ = {};
  drawing_.emplace(printer_.Canvas(), page_, options.settings);
  return {drawing_->Model(), matrix_};
}

KemRPrinterTarget::KemRPrinterTarget(std::filesystem::path library, TZovPrinter& printer,
                                     const TPDFPrintOptions& options)
    : PrinterTarget(printer, options), library_(std::move(library)) {}

KemRPrinterTarget::~KemRPrinterTarget() = default;

RenderTarget::Placement KemRPrinterTarget::Begin(const PageLayout& page, const RenderOptions& options) {
  if (!THalvikPDFLibraryKemR().Attach(library_)) throw RendererUnavailable("The renderer library cannot be loaded");
  DrawingModel& vectors = PrinterTarget::Begin(page, options).model;
  boxes_ = PixelBoxes(EnclosingPixels(page_));
  band_model_.reset();
  first_pass_ = std::make_unique<FirstPassModel>(vectors, page_, boxes_);
  return {*first_pass_, matrix_};
}

std::optional<RenderTarget::Placement> KemRPrinterTarget::NextPass() {
  const IntRect all = boxes_.Union();
  if (band_model_) {
    DeliverBand();
  } else {
    PrinterTarget::Finish();  // Takes off whatever clip the content has left on the device.
    band_ = {all.x0, all.y0, all.x1, all.y0};
  }
  while (band_.y1 < all.y1) {
    const int rows = std::max(kMostBandPixels / all.Width(), 1);
    band_ = {all.x0, band_.y1, all.x1, std::min(band_.y1 + rows, all.y1)};
    if (!BoxesOfBand().empty()) return BeginBand();
  }
  return std::nullopt;
}

std::vector<IntRect> KemRPrinterTarget::BoxesOfBand() const {
  std::vector<IntRect> boxes;
  for (const IntRect& box : boxes_.Boxes()) {
    const IntRect part = box.Intersection(band_);
    if (!part.IsEmpty()) boxes.push_back(Grown(part).Intersection(EnclosingPixels(page_)));
  }
  return boxes;
}

RenderTarget::Placement KemRPrinterTarget::BeginBand() {
  const IntRect frame = Grown(band_);
  band_model_ = std::make_unique<KemRModel>(library_, frame.Width(), frame.Height());
  std::vector<IntRect> boxes = BoxesOfBand();
  for (IntRect& box : boxes) box = RelativeTo(box, frame);
  band_model_->ClipToBoxes(boxes);
  return {*band_model_, matrix_ * Matrix::Translation(-frame.x0, -frame.y0)};
}

void KemRPrinterTarget::DeliverBand() {
  const IntRect frame = Grown(band_);
  Bitmap band = Allocated({frame.Width(), frame.Height(), PixelFormat::k24Bit});
  BitmapDeviceContext device(band);
  std::exchange(band_model_, nullptr)->FinishKemR(device, 0, 0);
  for (const IntRect& box : BoxesOfBand()) {
    printer_.Canvas().DrawBitmap({Allocated(band.Part(RelativeTo(box, frame))), PlacedBitmap::On(box)});
  }
}

}  // namespace veldomark
