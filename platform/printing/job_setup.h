// What a printer's settings come to for one job.
#pragma once

#include "platform/printing/device_mode.h"
#include "platform/printing/spooler.h"
#include "platform/system/geometry.h"

namespace veldomark {

/// A sheet as it is drawn on, in dots.
struct SheetLayout {
  double dpi = 0;
  int full_width = 0;
  int full_height = 0;
  IntRect printable;
};

struct JobSetup {
  static JobSetup Of(const PrinterInfo& printer, const DeviceMode& mode);

  SheetLayout sheet;
  Point size_in_points;
  /// The resolution asked for is coarser than any that the printer has, so only a bitmap of the page will give it.
  bool rasterize = false;
  JobOptions options;
};

}  // namespace veldomark
