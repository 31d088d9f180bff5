// The destinations of the external renderer library.
#pragma once

#include <memory>

#include "engine/render/render_target.h"
#include "engine/render/surface/page_bands.h"

namespace veldomark {

class DeviceContext;
class KemRModel;
class Stream;

/// Puts the page, or its render area, on a device context, and touches nothing around it.
class KemRDeviceTarget final : public RenderTarget {
 public:
  KemRDeviceTarget(std::filesystem::path library, DeviceContext& device, int offset_x, int offset_y);
  ~KemRDeviceTarget() override;

  Placement Begin(const PageLayout& page, const RenderOptions& options) override;
  void Finish() override;

 private:
  std::filesystem::path library_;
  DeviceContext& device_;
  int offset_x_;
  int offset_y_;
  std::unique_ptr<KemRModel> model_;
};

/// A page too large to hold at once is drawn in bands, each delivered into the bitmap in its turn.
class KemRBitmapTarget final : public BitmapTarget {
 public:
  explicit KemRBitmapTarget(std::filesystem::path library);
  ~KemRBitmapTarget() override;

  Placement Begin(const PageLayout& page, const RenderOptions& options) override;
  std::optional<Placement> NextPass() override;
  void Finish() override;

 private:
  std::filesystem::path library_;
  std::unique_ptr<KemRModel> model_;
  std::optional<PageBands> bands_;
  Matrix matrix_;
};

/// Hands the library's rows to the stream a band at a time, the bottom one first, as a BMP file holds them: the bytes
/// of a KemRBitmapTarget's picture written as a BMP file, without the page-sized bitmap. A page too large to hold at
/// once is drawn in bands, each written in its turn.
class KemRBmpTarget final : public StreamTarget {
 public:
  KemRBmpTarget(std::filesystem::path library, Stream& out);
  ~KemRBmpTarget() override;

  Placement Begin(const PageLayout& page, const RenderOptions& options) override;
  std::optional<Placement> NextPass() override;
  void Finish() override;
  bool Written() const override { return written_; }

 private:
  Placement BeginBand();
  /// Writes the rows of the band drawn, the headers of the file first.
  void DeliverBand();

  std::filesystem::path library_;
  Stream& out_;
  std::unique_ptr<KemRModel> model_;
  PixelLayout layout_;
  std::optional<PageBands> bands_;
  double dpi_ = 0;
  bool writing_ = false;
  bool written_ = false;
};

}  // namespace veldomark
