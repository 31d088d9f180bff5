/*
 * Draws the pages of a job through cairo into a PDF that goes to the output stream as it is made.
 * Callers draw on Page(), which is either the cairo context itself or, for a rasterized job, a
 * white bitmap that NewPage copies onto the PDF page. Finish closes the last page and reports
 * failures gathered along the way.
 */
#include "platform/printing/spool_file.h"

#include "platform/gdi/cairo_device_context.h"
#include "platform/system/byte_order.h"
#include "platform/system/numbers.h"
#include "platform/system/stream.h"

namespace veldomark {
namespace {

// cairo is C code, through which no exception may pass, so a throw is turned into an error status.
cairo_status_t WriteToStream(void* stream, const unsigned char* data, unsigned size) noexcept try {
  return static_cast<Stream*>(stream)->Write(AsBytes(data, size)) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
} catch (const std::exception&) {
  return CAIRO_STATUS_NO_MEMORY;
}

}  // namespace

SpoolFile::SpoolFile() = default;

SpoolFile::~SpoolFile() = default;

std::unique_ptr<SpoolFile> SpoolFile::Begin(const JobSetup& setup, Stream& output) {
  const TCairoDLL* cairo = TCairoDLL::System();
  if (!cairo) return nullptr;
  const IntRect& area = setup.sheet.printable;
  // PDF measures in points of 1/72 inch: at 600 dpi one dot is 72 / 600 = 0.12 points.
  const double points = 72 / setup.sheet.dpi;
  const CairoDeviceContext::Geometry geometry{area.Width(), area.Height(), RoundNearest(setup.sheet.dpi),
                                              Matrix::Translation(area.x0, area.y0) * Matrix::Scaling(points, points)};
  const Point size = setup.size_in_points;
  std::unique_ptr<SpoolFile> file(new SpoolFile);
  file->pages_ = std::make_unique<CairoDeviceContext>(
      *cairo, cairo->Own(cairo->pdf_surface_create_for_stream(WriteToStream, &output, size.x, size.y)), geometry);
  if (setup.rasterize) {
    file->raster_ = {area.Width(), area.Height(), PixelFormat::k24Bit};
    if (file->raster_.Empty()) return nullptr;
    file->raster_.Fill(kWhiteColor);
    file->raster_device_ = std::make_unique<BitmapDeviceContext>(file->raster_);
  }
  return file->pages_->Flush() ? std::move(file) : nullptr;
}

DeviceContext& SpoolFile::Page() {
  if (raster_device_) return *raster_device_;
  return *pages_;
}

void SpoolFile::SetJpegEncoder(JpegEncoder encode) { pages_->SetJpegEncoder(std::move(encode)); }

void SpoolFile::NewPage() {
  if (raster_device_) {
    // Pending drawing has to reach raster_ before the bitmap is copied; a failure is remembered
    // for Finish.
    complete_ &= raster_device_->Flush();
    pages_->DrawBitmap({raster_, PlacedBitmap::On({0, 0, raster_.Width(), raster_.Height()})});
    // The same bitmap serves the next page, which must not start with this one's picture.
    raster_.Fill(kWhiteColor);
  }
  TCairoDLL::System()->show_page(pages_->Handle());
}

bool SpoolFile::Finish() {
  NewPage();  // cairo leaves out a last page on which nothing was drawn.
  const TCairoDLL& cairo = *TCairoDLL::System();
  // Finishing writes the rest of the PDF through WriteToStream, so the status is read only
  // afterwards and the stream must still be there.
  cairo.surface_finish(pages_->Surface());
  return complete_ && pages_->Flush() && cairo.surface_status(pages_->Surface()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace veldomark
