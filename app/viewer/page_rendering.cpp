#include "app/viewer/page_rendering.h"

#include "app/model/documents/doc_item.h"
#include "app/viewer/page_transform.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"
#include "platform/gdi/device_context.h"

namespace veldomark::app {
namespace {

void ApplyChoice(TZaltoPDF& engine, const RenderChoice& choice) {
  engine.SetRenderCropType(static_cast<int>(choice.box));
  engine.SetRenderOptions(render_option::kFormFields, choice.form_fields || choice.form_fields_only);
  engine.SetRenderOptions(render_option::kAnnotations, choice.annotations);
  engine.SetRenderOptions(render_option::kFormFieldsOnly, choice.form_fields_only);
}

/// Pixels for each point. The two sides were rounded apart; the larger ratio leaves no white edge, unless the page is
/// so narrow that it would push the long side out of the image.
double ScaleToFill(QSizeF points, QSize pixels) {
  constexpr double kLargestOverflow = 2;
  constexpr double kJustBelow = 1 - 1e-12;  // An exact fit must not be rounded up to one pixel more.
  const auto ratios = [&](double extra) {
    return std::minmax({(pixels.width() + extra) / points.width(), (pixels.height() + extra) / points.height()});
  };
  return std::min(ratios(0).second, ratios(kLargestOverflow).first) * kJustBelow;
}

QImage RenderUpright(TZaltoPDF* engine, const RenderChoice& choice, int page, double dpi, const QRect& area) {
  QImage picture(area.size(), QImage::Format_RGB32);
  picture.fill(Qt::white);
  if (!engine || picture.isNull()) return picture;

  BitmapDeviceContext device({{0, 0, area.width(), area.height()}, picture.bits(), picture.bytesPerLine(), 4});
  ApplyChoice(*engine, choice);
  engine->SetRenderScale(1);
  engine->SetRenderArea(0, 0, 0, 0);
  engine->SetRenderDCOffset(-area.left(), -area.top());
  engine->RenderPageToDC(dpi, page, device);
  // Printing and exports share these options.
  engine->SetRenderDCOffset(0, 0);
  ApplyChoice(*engine, {});
  return picture;
}

QImage RenderArea(TZaltoPDF* engine, const RenderChoice& choice, const PageImage& image, const QRect& area) {
  const QSize upright = Oriented(image.size, image.orientation);
  const QSizeF points = image.shape.TurnedSize();
  const double scale = ScaleToFill(points, upright);
  const QTransform turn = QTransform().rotate(90 * static_cast<int>(image.orientation));
  const QTransform to_display = QImage::trueMatrix(turn, upright.width(), upright.height());
  // The engine aligns the page with the bottom of its whole pixels, so a first row that it only partly covers is
  // skipped.
  const int skipped_rows = points.height() * scale > upright.height() ? 1 : 0;
  const QRect upright_area = to_display.inverted().mapRect(QRectF(area)).toRect().translated(0, skipped_rows);
  return RenderUpright(engine, choice, image.page, scale * kPointsPerInch, upright_area).transformed(turn);
}

}  // namespace

QImage RenderPageArea(const TDocItem& document, const PageImage& image, const QRect& area) {
  const EngineScope engine(document);
  if (engine) engine.KeepDecodedImages();
  return RenderArea(engine ? &*engine : nullptr, document.Rendering(), image, area);
}

QImage RenderPageArea(TZaltoPDF& engine, const RenderChoice& choice, const PageImage& image, const QRect& area) {
  return RenderArea(&engine, choice, image, area);
}

QImage RenderPagePicture(const TDocItem& document, int page, const PageShape& shape, QSize largest) {
  const QSize size = shape.TurnedSize().scaled(largest, Qt::KeepAspectRatio).toSize().expandedTo({1, 1});
  return RenderPageArea(document, {.page = page, .shape = shape, .size = size}, QRect({}, size));
}

}  // namespace veldomark::app
