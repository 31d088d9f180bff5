// From the graphics state to the style of the canvas.
#include "engine/core/objects.h"
#include "engine/render/interpreter/operators.h"
#include "engine/render/render_error.h"
#include "platform/system/scope_guards.h"

namespace veldomark {
namespace {

void DrawCell(ContentRun& run, const PaintState& side, const Matrix& matrix) {
  const TilingGeometry& tiling = side.pattern->Tiling();
  TPDFGraphicsState state{.ctm = matrix};
  if (tiling.IsUncolored()) state.fill.color = state.stroke.color = side.color;
  const SavedCanvasState saved(run.canvas);
  run.canvas.ClipToRectangle(tiling.bbox, matrix);
  InterpretStream(run.session, *tiling.cell, {.resources = run.source.resources, .ignore_color = tiling.IsUncolored()},
                  std::move(state));
}

std::shared_ptr<const TileImage> RenderColorTile(ContentRun& run, const PaintState& side) {
  RenderSession& session = run.session;
  const Matrix& m = side.page_matrix;
  if (!m.IsFinite()) return nullptr;
  const PageCache::TileKey key{side.pattern, side.color, session.current_tile, {m.a, m.b, m.c, m.d, m.e, m.f}};
  if (const auto* known = session.cache.tiles.Find(key)) return *known;

  std::shared_ptr<const TileImage> tile;
  try {
    const ScopedValue current_tile(session.current_tile, ++session.tiles_drawn);
    tile = run.canvas.Model().RenderTile(*side.pattern, m, [&](const Matrix& matrix) { DrawCell(run, side, matrix); });
  } catch (const RenderError& failure) {
    session.error = failure.what();
  }
  return session.cache.tiles.Add(key, tile, tile ? tile->Bytes() : 0);
}

bool Paints(const PaintState& side) {
  return !side.paints_nothing && (!side.pattern || side.pattern->PDFPatternType() != TZovPDFPatternType::kNone);
}

std::shared_ptr<const TileImage> TileOf(ContentRun& run, const PaintState& side) {
  const bool tiles = side.pattern && side.pattern->PDFPatternType() == TZovPDFPatternType::kTiling;
  return tiles ? RenderColorTile(run, side) : nullptr;
}

void SetInk(Ink& ink, const PaintState& side, std::shared_ptr<const TileImage> tile) {
  ink.color = side.color;
  ink.alpha = side.alpha;
  ink.pattern = side.pattern;
  ink.page_matrix = side.page_matrix;
  ink.tile = std::move(tile);
  ink.postscript = side.postscript;
}

}  // namespace

PathPainting ApplyStyle(ContentRun& run, PathPainting wanted) {
  if (!run.canvas.HasModel()) return {};
  const TPDFGraphicsState& state = run.state;
  const PathPainting painting{wanted.fill && Paints(state.fill), wanted.stroke && Paints(state.stroke)};
  // The cells come first, since drawing them changes the style.
  auto fill_tile = painting.fill ? TileOf(run, state.fill) : nullptr;
  auto stroke_tile = painting.stroke ? TileOf(run, state.stroke) : nullptr;

  DrawingStyle& style = run.canvas.Style();
  style.xform = state.ctm;
  style.fill_mode = TPDFFillMode::kWinding;
  style.blend_mode = state.blend_mode;
  style.soft_mask = state.soft_mask;
  SetInk(style.fill, state.fill, std::move(fill_tile));
  if (painting.stroke) {
    SetInk(style.stroke, state.stroke, std::move(stroke_tile));
    style.line = state.line;
  }
  return painting;
}

}  // namespace veldomark
