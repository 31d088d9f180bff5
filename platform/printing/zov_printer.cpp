/*
 * Runs one job from settings to output, along one of three ways: a preview bitmap, a PDF file or
 * the spooler. The constructor copies the printer's settings, so later changes to the printer do
 * not reach the job, except for the abort flag, which is read from it directly. SetupPreview or
 * BeginDoc provides the canvas, and EndDoc completes the output. A file is committed, or a
 * temporary PDF submitted, only after its pages were written without error and the job was not
 * aborted.
 */
#include "platform/printing/zov_printer.h"

#include "platform/gdi/bmp_file.h"
#include "platform/gdi/device_context.h"
#include "platform/printing/printer.h"
#include "platform/system/files.h"
#include "platform/system/numbers.h"

namespace veldomark {

TZovPrinter::TZovPrinter(TPrinter& printer, std::filesystem::path file_name)
    : printer_(printer), file_name_(std::move(file_name)) {
  // The flag belongs to the printer and may still be set from an earlier job.
  printer.SetAborted(false);
  const PrinterInfo* info = printer.Selected();
  // The printer name stays empty, and BeginDoc then starts nothing.
  if (!info) return;
  job_.printer_name = info->name;
  accepts_jobs_ = info->accepts_jobs;
  accepts_jpeg_ = info->accepts_jpeg;
  setup_ = JobSetup::Of(*info, printer.Mode());
}

TZovPrinter::~TZovPrinter() = default;

bool TZovPrinter::Aborted() const { return printer_.Aborted(); }

void TZovPrinter::SetupPreview(int max_dimension) {
  // Set before the size is checked, so that a preview that cannot be made does not turn into a
  // real print.
  has_preview_ = true;
  preview_device_.reset();
  SheetLayout& sheet = setup_.sheet;
  const int longer_side = std::max(sheet.full_width, sheet.full_height);
  if (longer_side <= 0 || max_dimension <= 0) return;
  // The factor 1.0 makes this a floating-point product, which cannot overflow an int. With a limit
  // of 600, a sheet of 2000 by 3000 dots at 300 dpi becomes 400 by 600 at 60 dpi.
  const auto scaled = [&](int dots) { return ClampToInt(1.0 * dots * max_dimension / longer_side); };
  const IntRect area = sheet.printable;
  sheet = {sheet.dpi * max_dimension / longer_side,
           scaled(sheet.full_width),
           scaled(sheet.full_height),
           {scaled(area.x0), scaled(area.y0), scaled(area.x1), scaled(area.y1)}};
  preview_ = {sheet.full_width, sheet.full_height, PixelFormat::k24Bit};
  if (preview_.Empty()) return;
  preview_.Fill(kWhiteColor);
  preview_device_ = std::make_unique<BitmapDeviceContext>(preview_);
}

void TZovPrinter::BeginDoc() {
  if (has_preview_ || spool_ || job_.printer_name.empty()) return;
  // Writing to a file does not depend on whether the queue accepts jobs.
  if (!file_name_.empty()) {
    output_file_ = FileReplacement::Begin(file_name_);
    if (output_file_) spool_ = SpoolFile::Begin(setup_, output_file_->Output());
  } else if (accepts_jobs_) {
    spool_data_ = TempFile::Create(TempDirectory(), "VeldomarkPrint", ".pdf");
    if (spool_data_) spool_ = SpoolFile::Begin(setup_, spool_data_->Content());
  }
  job_.page_count = 1;
}

void TZovPrinter::NewPage() {
  if (!spool_) return;
  spool_->NewPage();
  ++job_.page_count;
}

bool TZovPrinter::EndDoc() {
  if (preview_device_) return preview_device_->Flush();
  const bool written = spool_ && spool_->Finish();
  // The spool file writes into the stream used below, so it is let go before that stream is
  // committed or sent.
  spool_.reset();
  if (!written || Aborted()) return false;
  if (output_file_) return output_file_->Commit();
  JobOptions options = setup_.options;
  if (start_paused_) options["job-hold-until"] = "indefinite";
  // Without an output file, a written job must have come from spool_data_. It is flushed first
  // because SubmitJob reads the content back.
  if (spool_data_->Content().Flush()) job_.id = SubmitJob(job_.printer_name, title_, options, spool_data_->Content());
  return job_.id != 0;
}

void TZovPrinter::AllowJpeg(JpegEncoder encode) {
  // A rasterized job puts whole pages down as bitmaps, so the encoder is not set for it.
  if (spool_ && accepts_jpeg_ && !setup_.rasterize) spool_->SetJpegEncoder(std::move(encode));
}

DeviceContext& TZovPrinter::Canvas() {
  if (preview_device_) return *preview_device_;
  return spool_->Page();
}

std::string TZovPrinter::SavePreviewToString() {
  return preview_device_ && preview_device_->Flush() ? BitmapToBmp(preview_) : "";
}

}  // namespace veldomark
