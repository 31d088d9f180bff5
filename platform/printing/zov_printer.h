// One print job, which goes to the spooler, into a file or onto a preview.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/gdi/bitmap.h"
#include "platform/printing/job_status.h"
#include "platform/printing/spool_file.h"

namespace veldomark {

class BitmapDeviceContext;
class DeviceContext;
class FileReplacement;
class TempFile;
class TPrinter;

/// Nothing leaves the program before EndDoc, so a job that is dropped or fails prints nothing.
class TZovPrinter {
 public:
  /// Takes the printer's present settings. With a file name, the job is written there as PDF instead of printed.
  explicit TZovPrinter(TPrinter& printer, std::filesystem::path file_name = {});
  ~TZovPrinter();

  /// These come before BeginDoc.
  void SetTitle(std::string title) { title_ = std::move(title); }
  void SetStartPaused(bool start_paused) { start_paused_ = start_paused; }
  /// Draws on a picture of the whole sheet, whose longer side has that many pixels, and prints nothing.
  void SetupPreview(int max_dimension);

  void BeginDoc();
  /// Whether there is a page to draw on.
  bool Printing() const { return preview_device_ || spool_; }
  void NewPage();
  /// False when the job was aborted, could not be written, or was refused.
  bool EndDoc();
  bool Aborted() const;

  /// While printing: the printable area of the present page, or the whole preview.
  DeviceContext& Canvas();
  /// In the pixels of the canvas.
  const SheetLayout& Sheet() const { return setup_.sheet; }
  double GetDPI() const { return setup_.sheet.dpi; }
  bool HasPreview() const { return has_preview_; }
  /// While printing: lets large pictures go as JPEG files, if the printer takes those. The others lose nothing.
  void AllowJpeg(JpegEncoder encode);

  /// A BMP file; empty without a preview.
  std::string SavePreviewToString();
  /// Has a number once the job has ended, if it went to the spooler.
  const SubmittedJob& Job() const { return job_; }

 private:
  TPrinter& printer_;
  std::filesystem::path file_name_;
  bool accepts_jobs_ = false;
  bool accepts_jpeg_ = false;
  JobSetup setup_;
  std::string title_;
  bool start_paused_ = false;
  SubmittedJob job_;

  bool has_preview_ = false;
  Bitmap preview_;
  std::unique_ptr<BitmapDeviceContext> preview_device_;

  std::unique_ptr<FileReplacement> output_file_;
  std::unique_ptr<TempFile> spool_data_;
  std::unique_ptr<SpoolFile> spool_;  ///< Writes to one of the two above.
};

}  // namespace veldomark
