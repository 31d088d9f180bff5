#include "engine/render/patterns/tile_plan.h"

#include "engine/render/patterns/pattern.h"
#include "engine/render/render_error.h"
#include "platform/system/numbers.h"

namespace veldomark {
namespace {

constexpr int kMagnifiedSide = 16;
constexpr double kMostTilePixels = 1 << 26;
constexpr double kFewCells = 4;
constexpr double kFewHugeCells = 256;

/// The numbers of the first and last cells, along each axis, that reach into `seen`.
Rect VisibleCells(const Rect& bbox, Point step, const Rect& seen) {
  return {std::floor((seen.x0 - bbox.x1) / step.x) + 1, std::floor((seen.y0 - bbox.y1) / step.y) + 1,
          std::ceil((seen.x1 - bbox.x0) / step.x) - 1, std::ceil((seen.y1 - bbox.y0) / step.y) - 1};
}

std::optional<TilePlan> PlanInPlace(const TileImage& cell, const Rect& cells, const Rect& surface) {
  const Rect all{cell.bbox.x0 + cells.x0 * cell.step.x, cell.bbox.y0 + cells.y0 * cell.step.y,
                 cell.bbox.x1 + cells.x1 * cell.step.x, cell.bbox.y1 + cells.y1 * cell.step.y};
  const Rect seen = cell.to_device.Bounds(all).Intersection(surface);
  if (seen.IsEmpty()) return std::nullopt;
  const Rect box{std::floor(seen.x0), std::floor(seen.y0), std::ceil(seen.x1), std::ceil(seen.y1)};
  const Point beyond{2 * surface.x1, 2 * surface.y1};
  TilePlan plan{
      {.width = ClampToInt(box.Width()), .height = ClampToInt(box.Height()), .bbox = box, .step = beyond}, {}, true};
  for (int row = 0; row <= cells.Height(); ++row) {
    for (int column = 0; column <= cells.Width(); ++column) {
      const Matrix repeat = Matrix::Translation((cells.x0 + column) * cell.step.x, (cells.y0 + row) * cell.step.y);
      plan.cells.push_back(repeat * cell.to_device * Matrix::Translation(-box.x0, -box.y0));
    }
  }
  return plan;
}

/// One step, beginning at the corner of a cell, with the neighbours that reach into it.
TilePlan PlanOneStep(const TileImage& cell) {
  constexpr int kLongestSide = 2048, kMostOverlaps = 8;
  const Point step = cell.step;
  const auto pixels = [&](Point side) {
    const Point shown = cell.to_device.ApplyLinear(side);
    return ClampToInt(std::ceil(std::hypot(shown.x, shown.y)), 2, kLongestSide);
  };
  TilePlan plan{{.width = pixels({step.x, 0}), .height = pixels({0, step.y})}};
  TileImage& image = plan.image;
  image.step = {1.0 * image.width, 1.0 * image.height};
  const Matrix to_pattern{step.x / image.width, 0, 0, step.y / image.height, cell.bbox.x0, cell.bbox.y0};
  image.to_device = to_pattern * cell.to_device;
  const Matrix to_image = to_pattern.Inverse().value_or(Matrix{});
  const auto overlaps = [](double size, double step) { return ClampToInt(std::ceil(size / step), 1, kMostOverlaps); };
  for (int row = 1 - overlaps(cell.bbox.Height(), step.y); row <= 0; ++row) {
    for (int column = 1 - overlaps(cell.bbox.Width(), step.x); column <= 0; ++column) {
      plan.cells.push_back(Matrix::Translation(column * step.x, row * step.y) * to_image);
    }
  }
  return plan;
}

}  // namespace

std::optional<TilePlan> PlanTile(const TZovPattern& pattern, const Matrix& page_matrix, const IntRect& surface) {
  const TilingGeometry& tiling = pattern.Tiling();
  TileImage image{.to_device = pattern.GetMatrix() * page_matrix, .bbox = tiling.bbox, .step = tiling.step};
  const auto from_device = image.to_device.Inverse();
  const Rect box = image.to_device.Bounds(image.bbox);
  if (!from_device || image.bbox.IsEmpty() || box.IsEmpty()) return std::nullopt;

  const Rect device{0, 0, 1.0 * surface.x1, 1.0 * surface.y1};
  const Rect cells = VisibleCells(image.bbox, image.step, from_device->Bounds(device));
  if (!(cells.x0 <= cells.x1 && cells.y0 <= cells.y1)) return std::nullopt;
  const double count = (cells.Width() + 1) * (cells.Height() + 1);
  const double pixels = std::ceil(box.Width()) * std::ceil(box.Height());
  if (count <= (pixels > device.Width() * device.Height() ? kFewHugeCells : kFewCells)) {
    return PlanInPlace(image, cells, device);
  }
  if (!(pixels <= kMostTilePixels)) throw RenderError("A pattern cell is too large");

  Matrix to_image = image.to_device * Matrix::Translation(-box.x0, -box.y0);
  if (box.Width() < 1 && box.Height() < 1) {
    image.width = image.height = kMagnifiedSide;
    to_image = to_image * Matrix::Scaling(kMagnifiedSide / box.Width(), kMagnifiedSide / box.Height());
  } else {
    constexpr double kTolerance = 1e-6;
    image.width = ClampToInt(std::ceil(box.Width() - kTolerance), 1);
    image.height = ClampToInt(std::ceil(box.Height() - kTolerance), 1);
  }
  return TilePlan{std::move(image), {to_image}};
}

std::optional<TilePlan> PlanTexture(const TZovPattern& pattern, const Matrix& page_matrix, const IntRect& surface) {
  std::optional<TilePlan> plan = PlanTile(pattern, page_matrix, surface);
  if (!plan) return std::nullopt;
  if (plan->in_place) {
    plan->image.to_device = Matrix::Translation(plan->image.bbox.x0, plan->image.bbox.y0);
    plan->image.step = {};
  } else {
    plan = PlanOneStep(plan->image);
  }
  TileImage& image = plan->image;
  image.bbox = {0, 0, 1.0 * image.width, 1.0 * image.height};
  if (image.bbox.x1 * image.bbox.y1 > kMostTilePixels) throw RenderError("A pattern cell is too large");
  image.pixels.resize(static_cast<size_t>(image.width) * image.height);
  return plan;
}

}  // namespace veldomark
