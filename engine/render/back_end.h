// The choice of renderer, and the destinations that it gives.
#pragma once

#include <filesystem>
#include <memory>

namespace veldomark {

class BitmapTarget;
class DeviceContext;
class FileTarget;
class RenderTarget;
class Stream;
class StreamTarget;
class TZovPrinter;
struct TPDFPrintOptions;
enum class PageFormat;

/// By the facade's numbers.
enum class RendererKind { kBuiltIn = 1, kCairo, kKemR, kPDFium };

struct DevicePlacement {
  int offset_x = 0;
  int offset_y = 0;
  bool erase_page = true;  ///< The external renderer always supplies the white paper.
};

struct RenderBackEnd {
  RendererKind kind = RendererKind::kBuiltIn;
  std::filesystem::path kemr_file_name;
  std::filesystem::path cairo_file_name;
  std::filesystem::path pdfium_file_name;
  std::filesystem::path temp_path;  ///< For the copies that the outside page renderer reads.

  /// Where the chosen renderer has no such destination, these give the built-in one's.
  std::unique_ptr<BitmapTarget> NewBitmapTarget() const;
  std::unique_ptr<RenderTarget> NewDeviceTarget(DeviceContext& device, const DevicePlacement& placement) const;
  std::unique_ptr<RenderTarget> NewPrinterTarget(TZovPrinter& printer, const TPDFPrintOptions& options) const;
  /// Writes each page to `out` as a BMP file, with no bitmap of the page in between. Null where the chosen renderer
  /// cannot: its bitmap target then gives the same bytes.
  std::unique_ptr<StreamTarget> NewBmpStreamTarget(Stream& out) const;
};

/// For a format that is no bitmap. These are always drawn by the built-in renderer.
std::unique_ptr<FileTarget> NewVectorTarget(PageFormat format);

}  // namespace veldomark
