// The destinations that print. Each Begin draws on the job's present page.
#pragma once

#include "engine/render/built_in_targets.h"
#include "engine/render/print/print_options.h"
#include "platform/gdi/pixel_boxes.h"

namespace veldomark {

class FirstPassModel;
class KemRModel;
class TZovPrinter;

/// Prints with the built-in model alone.
class PrinterTarget : public RenderTarget {
 public:
  PrinterTarget(TZovPrinter& printer, const TPDFPrintOptions& options) : printer_(printer), options_(options) {}

  Placement Begin(const PageLayout& page, const RenderOptions& options) override;
  void Finish() override { drawing_->Finish(); }

 protected:
  TZovPrinter& printer_;
  Matrix matrix_;
  Rect page_;  ///< The part of the page that can be printed, on the canvas.

 private:
  TPDFPrintOptions options_;
  std::optional<DeviceDrawing> drawing_;
};

/// Prints as vectors what the built-in model can. The rest is drawn by the external renderer in further passes, one for
/// each band of the page, and laid over the sheet as bitmaps.
class KemRPrinterTarget final : public PrinterTarget {
 public:
  KemRPrinterTarget(std::filesystem::path library, TZovPrinter& printer, const TPDFPrintOptions& options);
  ~KemRPrinterTarget() override;

  Placement Begin(const PageLayout& page, const RenderOptions& options) override;
  std::optional<Placement> NextPass() override;

 private:
  /// The recorded boxes within the present band, on the canvas.
  std::vector<IntRect> BoxesOfBand() const;
  Placement BeginBand();
  void DeliverBand();

  std::filesystem::path library_;
  PixelBoxes boxes_{{}};
  std::unique_ptr<FirstPassModel> first_pass_;
  IntRect band_;
  std::unique_ptr<KemRModel> band_model_;
};

}  // namespace veldomark
