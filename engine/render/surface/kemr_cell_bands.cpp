// How a KemR model paints with a large picture of cells drawn in place: a band of its rows at a time.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/render/surface/cell_bands.h"
#include "engine/render/surface/kemr_model.h"
#include "platform/system/scope_guards.h"

namespace veldomark {

/// Each band of the cells is drawn, and the path filled or stroked on the rows of the surface that the band is painted
/// on. A band that the object cannot reach is left out, and the band drawn last is not drawn again.
void KemRModel::PaintInBands(const CanvasPath& path, bool fill, const DrawingStyle& given) {
  const DrawingStyle style = given;  // The canvas's, which drawing the cells changes for a while.
  const Ink& ink = fill ? style.fill : style.stroke;
  const TileImage& cells = *ink.tile;
  const int rows = CellBandRows(cells);
  std::vector<int> tops = BandsMet(cells, rows, RowsReached(path, !fill, style));
  // Each row is painted by one band only, whatever their order.
  if (const auto kept = std::ranges::find(tops, last_band_.top); last_band_.cells == ink.tile && kept != tops.end()) {
    std::rotate(tops.begin(), kept, kept + 1);
  }
  for (const int top : tops) {
    const int bottom = std::min(top + rows, cells.height);
    KemR_renderer_t* band = DrawnBand(ink.tile, top, bottom);
    if (!band) continue;
    Ink band_ink = ink;
    band_ink.tile = BandOf(cells, top, bottom, band);
    PaintOnRows(path, fill, style, band_ink, RowsPainted(cells, top, bottom));
  }
}

/// Fills or strokes the path with `ink` on those rows of the surface alone.
void KemRModel::PaintOnRows(const CanvasPath& path, bool fill, const DrawingStyle& style, const Ink& ink,
                            RowRange rows) {
  SetPathAndRule(path, style.fill_mode);
  StartObject(style);
  kemr_.set_rows(handle_, rows.top, rows.bottom);
  SetInk(ink, fill ? KEMR_SIDE_FILL : KEMR_SIDE_STROKE);
  if (fill) return kemr_.fill_path(handle_);
  SetPen(style.line);
  kemr_.stroke_path(handle_);
}

/// The band of the cells from row `top` to before `bottom`, drawn unless it was the last drawn, which it replaces.
KemR_renderer_t* KemRModel::DrawnBand(const std::shared_ptr<const TileImage>& cells, int top, int bottom) {
  if (last_band_.cells != cells || last_band_.top != top || !last_band_.pixels) {
    last_band_ = {};  // Its memory goes to the new band.
    last_band_ = {cells, top, DrawCells(*cells, top, bottom)};
  }
  return last_band_.pixels.get();
}

/// The style with each side whose cells are drawn again for each band given all their pixels instead, for an object
/// that is painted once. A side whose pixels find no room paints nothing, as a cell that could not be drawn.
DrawingStyle KemRModel::WithCellsKept(const DrawingStyle& given) {
  DrawingStyle style = given;
  for (Ink* ink : {&style.fill, &style.stroke}) {
    const TileImage* cells = CellInBands(*ink);
    if (!cells) continue;
    OwnedHandle all = DrawCells(*cells, 0, cells->height);
    if (!all) {
      ink->tile = nullptr;
      continue;
    }
    TileImage kept = *BandOf(*cells, 0, cells->height, all.get());
    kept.held = {std::shared_ptr<KemR_renderer_t>(all.release(), kemr_.renderer_destroy), kept.held.get()};
    ink->tile = std::make_shared<const TileImage>(std::move(kept));
  }
  return style;
}

/// The rows from `top` to before `bottom` of cells drawn in place, on a surface that holds those rows only.
KemRModel::OwnedHandle KemRModel::DrawCells(const TileImage& cells, int top, int bottom) {
  OwnedHandle band = Own(kemr_.renderer_band_create(cells.width, cells.height, top, bottom));
  if (!band) return band;
  const ScopedValue target(handle_, band.get());
  const ScopedValue surface(surface_, {0, 0, cells.width, cells.height});
  cells.redraw();
  return band;
}

/// Those rows of the cells as an image of their own, whose pixels `band` holds.
std::shared_ptr<const TileImage> KemRModel::BandOf(const TileImage& cells, int top, int bottom,
                                                   KemR_renderer_t* band) const {
  const auto* pixels = static_cast<const uint32_t*>(kemr_.renderer_tile_buffer(band));
  return std::make_shared<const TileImage>(TileImage{
      .held = {std::shared_ptr<const uint32_t>(), pixels},
      .width = cells.width,
      .height = bottom - top,
      .to_device = cells.to_device,
      .bbox = {cells.bbox.x0, cells.bbox.y0 + top, cells.bbox.x1, cells.bbox.y0 + bottom},
      .step = cells.step,
  });
}

}  // namespace veldomark
