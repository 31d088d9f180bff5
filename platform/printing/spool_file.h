// The pages of a print job, written as the PDF file that the spooler takes.
#pragma once

#include <functional>
#include <memory>

#include "platform/gdi/bitmap.h"
#include "platform/printing/job_setup.h"

namespace veldomark {

class BitmapDeviceContext;
class CairoDeviceContext;
class DeviceContext;
class Stream;

/// Gives a JPEG file, or nothing on failure.
using JpegEncoder = std::function<std::string(const Bitmap&)>;

class SpoolFile {
 public:
  /// Starts the first page. Null when cairo is missing or memory is short. The stream must outlive the object.
  static std::unique_ptr<SpoolFile> Begin(const JobSetup& setup, Stream& output);
  ~SpoolFile();

  /// The printable area of the present page.
  DeviceContext& Page();
  void SetJpegEncoder(JpegEncoder encode);
  void NewPage();
  /// Ends the last page. False when anything of the job could not be drawn or written.
  bool Finish();

 private:
  SpoolFile();

  std::unique_ptr<CairoDeviceContext> pages_;
  /// For a job that is printed as bitmaps.
  Bitmap raster_;
  std::unique_ptr<BitmapDeviceContext> raster_device_;
  bool complete_ = true;
};

}  // namespace veldomark
