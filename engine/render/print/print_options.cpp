#include "engine/render/print/print_options.h"

#include "engine/render/page_layout.h"
#include "platform/printing/job_setup.h"

namespace veldomark {

TPDFPrintOptions TPDFPrintOptions::FromBits(int bits) {
  constexpr int kScalingBits = 0xF, kRotateBit = 0x10, kAnticlockwiseBit = 0x20;
  const int scaling = bits & kScalingBits;
  return {scaling <= static_cast<int>(TPDFPageScaling::kShrinkLargePages) ? static_cast<TPDFPageScaling>(scaling)
                                                                          : TPDFPageScaling::kNone,
          (bits & kRotateBit) != 0, (bits & kAnticlockwiseBit) != 0};
}

Matrix PlaceOnSheet(PageLayout page, const SheetLayout& sheet, const TPDFPrintOptions& options) {
  const IntRect& printable = sheet.printable;
  const bool scales = options.page_scaling != TPDFPageScaling::kNone;
  const double width = scales ? printable.Width() : sheet.full_width;
  const double height = scales ? printable.Height() : sheet.full_height;
  if (options.auto_rotate_center && (page.Width() - page.Height()) * (width - height) < 0) {
    page.angle = (page.angle + (options.auto_rotate_center_180 ? 270 : 90)) % 360;
  }

  const double actual_size = sheet.dpi / 72;
  double scale = scales ? std::min(width / page.Width(), height / page.Height()) : actual_size;
  if (options.page_scaling == TPDFPageScaling::kShrinkLargePages) scale = std::min(scale, actual_size);

  Point corner = scales ? Point{} : Point{-1.0 * printable.x0, -1.0 * printable.y0};
  if (options.auto_rotate_center) {
    corner = corner + Point{width - page.Width() * scale, height - page.Height() * scale} * 0.5;
  }
  return page.DisplayMatrix() * Matrix{scale, 0, 0, -scale, corner.x, corner.y + page.Height() * scale};
}

}  // namespace veldomark
