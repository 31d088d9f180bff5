/*
 * Maps the chosen renderer to the objects that take its drawing. Each method tests `kind` for the
 * renderers that have such a destination and otherwise falls through to a default, so kPDFium ends
 * at the same defaults as kBuiltIn. The external renderers get the file name of their library
 * along with the destination.
 */
#include "engine/render/back_end.h"

#include "engine/render/built_in_targets.h"
#include "engine/render/cairo_targets.h"
#include "engine/render/export/eps_target.h"
#include "engine/render/export/html5_target.h"
#include "engine/render/export/metafile_target.h"
#include "engine/render/kemr_targets.h"
#include "engine/render/print/printer_target.h"

namespace veldomark {

std::unique_ptr<BitmapTarget> RenderBackEnd::NewBitmapTarget() const {
  if (kind == RendererKind::kKemR) return std::make_unique<KemRBitmapTarget>(kemr_file_name);
  if (kind == RendererKind::kCairo) return std::make_unique<CairoBitmapTarget>(cairo_file_name);
  return std::make_unique<BuiltInBitmapTarget>();
}

// Callers must expect null here, for every kind but kKemR.
std::unique_ptr<StreamTarget> RenderBackEnd::NewBmpStreamTarget(Stream& out) const {
  if (kind == RendererKind::kKemR) return std::make_unique<KemRBmpTarget>(kemr_file_name, out);
  return nullptr;
}

// The placement is used in part by the external renderers: KemR gets the offsets but not
// `erase_page`, and cairo gets `erase_page` but not the offsets.
std::unique_ptr<RenderTarget> RenderBackEnd::NewDeviceTarget(DeviceContext& device,
                                                             const DevicePlacement& placement) const {
  if (kind == RendererKind::kKemR) {
    return std::make_unique<KemRDeviceTarget>(kemr_file_name, device, placement.offset_x, placement.offset_y);
  }
  if (kind == RendererKind::kCairo) {
    return std::make_unique<CairoDeviceTarget>(cairo_file_name, device, placement.erase_page);
  }
  return std::make_unique<BuiltInDeviceTarget>(device, placement);
}

// Cairo has no printer target of its own, so kCairo prints through the default too.
std::unique_ptr<RenderTarget> RenderBackEnd::NewPrinterTarget(TZovPrinter& printer,
                                                              const TPDFPrintOptions& options) const {
  if (kind == RendererKind::kKemR) return std::make_unique<KemRPrinterTarget>(kemr_file_name, printer, options);
  return std::make_unique<PrinterTarget>(printer, options);
}

// Does not depend on a RenderBackEnd. Any format other than EPS and HTML5 goes to the metafile
// target, which is told which one it is.
std::unique_ptr<FileTarget> NewVectorTarget(PageFormat format) {
  if (format == PageFormat::kEps) return std::make_unique<EPSTarget>();
  if (format == PageFormat::kHtml5) return std::make_unique<HTML5Target>();
  return std::make_unique<MetafileTarget>(format);
}

}  // namespace veldomark
