// Where a page goes on a sheet of paper.
#pragma once

#include "platform/system/geometry.h"

namespace veldomark {

struct PageLayout;
struct SheetLayout;

enum class TPDFPageScaling { kNone, kFitToPaper, kShrinkLargePages };

struct TPDFPrintOptions {
  /// From the low byte of the facade's print options.
  static TPDFPrintOptions FromBits(int bits);

  TPDFPageScaling page_scaling = TPDFPageScaling::kNone;
  /// Centres the page, and turns it clockwise where that suits the paper; anticlockwise with the second as well.
  bool auto_rotate_center = false;
  bool auto_rotate_center_180 = false;
};

/// From user space to the dots of the sheet's printable area. A page that is not scaled is placed on the whole sheet.
Matrix PlaceOnSheet(PageLayout page, const SheetLayout& sheet, const TPDFPrintOptions& options);

}  // namespace veldomark
