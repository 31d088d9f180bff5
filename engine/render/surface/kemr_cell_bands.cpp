// How a KemR model paints with a large picture of cells drawn in place: a band of its rows at a time.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/surface/cell_bands.h"
#include "engine/render/surface/kemr_model.h"
#include "platform/system/scope_guards.h"

namespace veldomark {
namespace {

/// The lasting bands of cells drawn lately are kept up to this many bytes, the band in use whatever its size.
constexpr size_t kMostDrawnBandBytes = size_t{4} << 20;
/// The whole pictures of cells are kept up to this many bytes, as the tiles of a page are, the one in use whatever
/// its size.
constexpr size_t kMostWholeCellBytes = size_t{64} << 20;
/// Each band drawn draws all the cells' content, so once this many have been drawn again for large objects, drawing
/// the whole picture once costs less than going on by bands. For small objects, the first band drawn again is enough.
constexpr int kMostBandsDrawnAgain = 3;

bool Holds(const std::vector<int>& tops, int top) { return std::ranges::find(tops, top) != tops.end(); }

/// Adds `top` to the list unless it is there already; whether it was.
bool Note(std::vector<int>& tops, int top) {
  if (Holds(tops, top)) return true;
  tops.push_back(top);
  return false;
}

}  // namespace

/// Each band of the cells is drawn, and the path filled or stroked on the rows of the surface that the band is painted
/// on. A band that the object cannot reach is left out, and the bands drawn lately are not drawn again.
void KemRModel::PaintInBands(const CanvasPath& path, bool fill, const DrawingStyle& given) {
  const DrawingStyle style = given;  // The canvas's, which drawing the cells changes for a while.
  const Ink& ink = fill ? style.fill : style.stroke;
  const TileImage& cells = *ink.tile;
  const int rows = CellBandRows(cells);
  const RowRange reached = RowsReached(path, !fill, style);
  std::vector<int> tops = BandsMet(cells, rows, reached);
  // Each row is painted by one band only, whatever their order: those at hand go first, before others displace them.
  std::ranges::stable_partition(tops, [&](int top) {
    return std::ranges::any_of(bands_,
                               [&](const DrawnCellBand& band) { return band.cells == ink.tile && band.top == top; });
  });
  // Drawing the bands again for many objects would cost more than drawing all the cells once.
  if (TakesTurns(ink.tile, tops)) return PaintPath(path, {fill, !fill}, WithCellsKept(style, fill, !fill));
  // An object taller than a band is large, and seldom one of many: the bands it draws are displaced by the next band
  // drawn, so that it takes no more memory than one band, while many small objects keep theirs, those that lie across
  // the edge of two bands among them.
  const bool lasting = int64_t{reached.bottom} - reached.top <= rows;
  for (const int top : tops) {
    const int bottom = std::min(top + rows, cells.height);
    KemR_renderer_t* band = DrawnBand(ink.tile, top, bottom, lasting);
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

/// The band of the cells from row `top` to before `bottom`, drawn unless it is among those drawn lately. Before a band
/// is drawn, those that were not `lasting` give up their memory, and then the least recently used of the others until
/// they fit in their bound with it; when the new band is not lasting, all do.
KemR_renderer_t* KemRModel::DrawnBand(const std::shared_ptr<const TileImage>& cells, int top, int bottom,
                                      bool lasting) {
  const auto known =
      std::ranges::find_if(bands_, [&](const DrawnCellBand& band) { return band.cells == cells && band.top == top; });
  if (known != bands_.end()) {
    if (lasting && !known->lasting) {
      known->lasting = true;
      Note(HistoryOf(cells).lasting_tops, top);
    }
    std::rotate(known, known + 1, bands_.end());
    return bands_.back().pixels.get();
  }
  const size_t bytes = static_cast<size_t>(cells->width) * (bottom - top) * sizeof(uint32_t);
  const size_t room = lasting ? kMostDrawnBandBytes : 0;
  std::erase_if(bands_, [](const DrawnCellBand& band) { return !band.lasting; });
  size_t kept = 0;
  for (const DrawnCellBand& band : bands_) kept += band.bytes;
  auto displaced = bands_.begin();
  for (; displaced != bands_.end() && kept + bytes > room; ++displaced) kept -= displaced->bytes;
  bands_.erase(bands_.begin(), displaced);
  OwnedHandle pixels = DrawCells(*cells, top, bottom);
  if (!pixels) return nullptr;
  BandsDrawn& history = HistoryOf(cells);
  if (Note(history.tops, top)) ++history.again;
  if (lasting) Note(history.lasting_tops, top);
  return bands_.emplace_back(cells, top, std::move(pixels), bytes, lasting).pixels.get();
}

/// The style with each painted side whose cells are drawn again for each band given all their pixels instead, for an
/// object that is painted once. A side whose pixels find no room paints nothing, as a cell that could not be drawn.
DrawingStyle KemRModel::WithCellsKept(const DrawingStyle& given, bool fill, bool stroke) {
  DrawingStyle style = given;
  for (Ink* ink : {fill ? &style.fill : nullptr, stroke ? &style.stroke : nullptr}) {
    if (ink && CellInBands(*ink)) ink->tile = WholeCells(ink->tile);
  }
  return style;
}

bool KemRModel::IsKeptWhole(const Ink& ink) const {
  return ink.tile &&
         std::ranges::any_of(wholes_, [&](const WholeCellPicture& whole) { return whole.cells == ink.tile; });
}

KemRModel::BandsDrawn& KemRModel::HistoryOf(const std::shared_ptr<const TileImage>& cells) {
  const auto known = std::ranges::find_if(drawn_, [&](const BandsDrawn& drawn) { return drawn.cells == cells; });
  return known != drawn_.end() ? *known : drawn_.emplace_back(BandsDrawn{.cells = cells});
}

/// Whether one of the bands from `tops` would be drawn again, and either it was kept for small objects before it gave
/// way, or the cells' bands have been drawn again often enough. Small objects that come back to a band they gave up
/// take turns between bands that do not fit together, and would go on drawing them again.
bool KemRModel::TakesTurns(const std::shared_ptr<const TileImage>& cells, std::span<const int> tops) const {
  const auto history = std::ranges::find_if(drawn_, [&](const BandsDrawn& drawn) { return drawn.cells == cells; });
  if (history == drawn_.end()) return false;
  return std::ranges::any_of(tops, [&](int top) {
    const bool at_hand =
        std::ranges::any_of(bands_, [&](const DrawnCellBand& band) { return band.cells == cells && band.top == top; });
    if (at_hand || !Holds(history->tops, top)) return false;
    return Holds(history->lasting_tops, top) || history->again >= kMostBandsDrawnAgain;
  });
}

/// All the pixels of the cells, drawn unless they are kept; null when they find no room. Before they are drawn, the
/// least recently used of those kept give up their memory until the new picture fits in the bound with them.
std::shared_ptr<const TileImage> KemRModel::WholeCells(const std::shared_ptr<const TileImage>& cells) {
  const auto known = std::ranges::find_if(wholes_, [&](const WholeCellPicture& whole) { return whole.cells == cells; });
  if (known != wholes_.end()) {
    std::rotate(known, known + 1, wholes_.end());
    return wholes_.back().pixels;
  }
  std::erase_if(bands_, [&](const DrawnCellBand& band) { return band.cells == cells; });  // The picture holds them.
  const size_t bytes = static_cast<size_t>(cells->width) * cells->height * sizeof(uint32_t);
  size_t kept = 0;
  for (const WholeCellPicture& whole : wholes_) kept += whole.bytes;
  auto displaced = wholes_.begin();
  for (; displaced != wholes_.end() && kept + bytes > kMostWholeCellBytes; ++displaced) kept -= displaced->bytes;
  wholes_.erase(wholes_.begin(), displaced);
  OwnedHandle all = DrawCells(*cells, 0, cells->height);
  if (!all) return nullptr;
  TileImage picture = *BandOf(*cells, 0, cells->height, all.get());
  picture.held = {std::shared_ptr<KemR_renderer_t>(all.release(), kemr_.renderer_destroy), picture.held.get()};
  return wholes_.emplace_back(cells, std::make_shared<const TileImage>(std::move(picture)), bytes).pixels;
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
