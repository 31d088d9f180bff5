// From the graphics state to the style of the canvas.
#include "engine/core/objects.h"
#include "engine/render/interpreter/operators.h"
#include "engine/render/render_error.h"
#include "platform/system/scope_guards.h"

namespace veldomark {
namespace {

/// Draws a pattern's cell under a matrix from pattern space. A model may keep it to draw the cell again later, while
/// the page is drawn, so that a large cell is drawn a band of rows at a time: each later call draws as the first did,
/// on the same budget, leaves the canvas's style as it found it, and costs the page nothing more.
class CellDrawing {
 public:
  CellDrawing(ContentRun& run, const PaintState& side)
      : session_(&run.session),
        canvas_(&run.canvas),
        resources_(run.source.resources),
        pattern_(side.pattern),
        color_(side.color),
        tile_(run.session.current_tile),
        first_budget_(std::make_shared<std::optional<int64_t>>()) {}

  void operator()(const Matrix& matrix) const {
    if (session_->current_tile == tile_) return Draw(matrix);  // Called while the cell is planned.
    DrawAgain(matrix);
  }

 private:
  /// Draws the cell while the page is drawn, under the cell's number and on the budget that it first had, and keeps
  /// the canvas's style. What the first such drawing spends counts against the page; what later ones spend does not.
  void DrawAgain(const Matrix& matrix) const {
    const ScopedValue current_tile(session_->current_tile, tile_);
    const DrawingStyle style = canvas_->Style();
    const int64_t budget = session_->budget;
    const bool first = !first_budget_->has_value();
    if (first) *first_budget_ = budget;
    session_->budget = **first_budget_;
    Draw(matrix);
    if (!first) session_->budget = budget;
    canvas_->Style() = style;
  }

  void Draw(const Matrix& matrix) const {
    const TilingGeometry& tiling = pattern_->Tiling();
    TPDFGraphicsState state{.ctm = matrix};
    if (tiling.IsUncolored()) state.fill.color = state.stroke.color = color_;
    const SavedCanvasState saved(*canvas_);
    canvas_->ClipToRectangle(tiling.bbox, matrix);
    InterpretStream(*session_, *tiling.cell, {.resources = resources_, .ignore_color = tiling.IsUncolored()},
                    std::move(state));
  }

  RenderSession* session_;
  TPDFPintura* canvas_;
  const TPDFDictionary* resources_;
  const TZovPattern* pattern_;
  TColor color_;
  int tile_;  ///< The number of the cell, under which the cells it draws are kept.
  std::shared_ptr<std::optional<int64_t>> first_budget_;  ///< What the budget was when the cell was first drawn again.
};

std::shared_ptr<const TileImage> RenderColorTile(ContentRun& run, const PaintState& side) {
  RenderSession& session = run.session;
  const Matrix& m = side.page_matrix;
  if (!m.IsFinite()) return nullptr;
  const PageCache::TileKey key{side.pattern, side.color, session.current_tile, {m.a, m.b, m.c, m.d, m.e, m.f}};
  if (const auto* known = session.cache.tiles.Find(key)) return *known;

  std::shared_ptr<const TileImage> tile;
  try {
    const ScopedValue current_tile(session.current_tile, ++session.tiles_drawn);
    tile = run.canvas.Model().RenderTile(*side.pattern, m, CellDrawing(run, side));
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
