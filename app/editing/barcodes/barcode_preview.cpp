#include "app/editing/barcodes/barcode_preview.h"

#include <QBuffer>
#include <algorithm>
#include <cmath>

#include "app/editing/writers/preview_font.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

/// Room for the largest symbol that the settings allow.
constexpr double kScratchSize = 1200;

/// The smallest rectangle, in pixels, that holds every pixel that is not white.
QRect InkBounds(const QImage& image) {
  int left = image.width(), top = image.height(), right = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if ((row[x] & 0xffffff) == 0xffffff) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

QImage Rendered(TZaltoPDF& engine, double dpi) {
  const std::string png = engine.RenderPageToString(dpi, 1, 5);
  return QImage::fromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()))
      .convertToFormat(QImage::Format_RGB32);
}

/// The bars' own size, which the one-dimensional symbologies are given.
std::optional<QSizeF> BarsSize(const BarcodeSettings& s) {
  switch (s.symbology) {
    case Symbology::kCode39:
    case Symbology::kEan13:
    case Symbology::kCode128:
    case Symbology::kPostnet:
    case Symbology::kInterleaved2of5:
      return QSizeF(s.code_width, s.code_height);
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<BarcodePicture> DrawBarcodePreview(const BarcodeSettings& settings, const QString& data,
                                                 const AppearanceSettings& look, double dpi) {
  if (!IsValidBarcodeText(settings, data) || !(dpi > 0)) return std::nullopt;
  TZaltoPDF scratch;
  scratch.NewDocument();
  scratch.SetPageDimensions(kScratchSize, kScratchSize);
  InsertRequest request{.code = insert_code::kBarcode, .page = 1, .text = data, .barcode = settings};
  // A small margin keeps the digits that reach beyond the bars on the page.
  constexpr double kMargin = 40;
  request.geometry.bounds = {kMargin, kScratchSize - kMargin - 1, kMargin + 1, kScratchSize - kMargin};
  request.barcode.as_vectors = true;  // The preview is what the picture shows.
  if (request.barcode.code_width <= 0) request.barcode.code_width = 100;
  if (request.barcode.code_height <= 0) request.barcode.code_height = 50;
  // The digits are drawn in the chosen font, which the scratch document takes by its name.
  AppearanceSettings drawn = look;
  drawn.font_id = AddPreviewFont(scratch, look.font_name);
  if (!CreateBarcode(scratch, request, drawn).written) return std::nullopt;
  // A coarse pass finds the symbol on the page; only its part of the page is then drawn finely.
  constexpr double kCoarseDpi = 18;
  const QRect coarse = InkBounds(Rendered(scratch, kCoarseDpi));
  if (coarse.isEmpty()) return std::nullopt;
  const double coarse_points = 72 / kCoarseDpi;
  const QRectF area = QRectF(coarse.left() * coarse_points, coarse.top() * coarse_points,
                             coarse.width() * coarse_points, coarse.height() * coarse_points)
                          .adjusted(-2 * coarse_points, -2 * coarse_points, 2 * coarse_points, 2 * coarse_points)
                          .intersected(QRectF(0, 0, kScratchSize, kScratchSize));
  scratch.SetOrigin(origin::kTopLeft);
  scratch.SetRenderArea(area.left(), area.top(), area.width(), area.height());
  const QImage page = Rendered(scratch, dpi);
  const QRect ink = InkBounds(page);
  if (ink.isEmpty()) return std::nullopt;
  const double points_per_pixel = 72 / dpi;
  BarcodePicture result;
  result.picture = page.copy(ink);
  result.width = ink.width() * points_per_pixel;
  result.height = ink.height() * points_per_pixel;
  if (const std::optional<QSizeF> bars = BarsSize(request.barcode)) {
    const double ink_left = area.left() + ink.left() * points_per_pixel - kMargin;
    const double ink_top = area.top() + ink.top() * points_per_pixel - kMargin;
    result.margins = {.left = std::max(0.0, -ink_left),
                      .bottom = std::max(0.0, ink_top + result.height - bars->height()),
                      .right = std::max(0.0, ink_left + result.width - bars->width()),
                      .top = std::max(0.0, -ink_top)};
  }
  QImage saved = result.picture;
  if (look.fill != FillMode::kBorderAndFill) {
    saved = saved.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < saved.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(saved.scanLine(y));
      for (int x = 0; x < saved.width(); ++x) {
        if ((row[x] & 0xffffff) == 0xffffff) row[x] = 0;
      }
    }
  }
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  saved.save(&buffer, "PNG");
  result.png = buffer.data().toStdString();
  return result;
}

}  // namespace veldomark::app
