/*
 * Draws a page into a cairo image of its own, which is laid over the target device at the end.
 * Paths, images and shadings go to the surface in use, which is the page except while a pattern
 * cell is rendered, when a tile takes its place. Groups rest on cairo's own group stack, and a
 * flag for knockout groups changes the operator that paths and shadings are painted with.
 */
#include "engine/render/surface/cairo_model.h"

#include "engine/render/patterns/tile_plan.h"
#include "engine/render/render_error.h"
#include "engine/render/surface/device_drawing.h"
#include "platform/system/scope_guards.h"

namespace veldomark {
namespace {

/// Nothing for a shading that is not axial.
std::optional<Brush> ToBrush(const Ink& ink) {
  if (!ink.pattern) return SolidColor{ink.color, ink.alpha};
  if (ink.tile) return ToTexture(*ink.tile);
  return ToGradient(ink);
}

void LayOver(uint32_t premultiplied, uint8_t* pixel, int bytes_per_pixel) {
  // The colour is already multiplied by its alpha, so just the pixel below is weighted, and the
  // 127 rounds to nearest: 64 at alpha 128 over 200 gives 64 + (200 * 127 + 127) / 255 = 164.
  const uint32_t rest = 255 - (premultiplied >> 24);
  for (int i = 0; i < bytes_per_pixel; ++i) {
    pixel[i] = static_cast<uint8_t>((premultiplied >> 8 * i & 0xFF) + (pixel[i] * rest + 127) / 255);
  }
}

}  // namespace

CairoModel::CairoModel(const std::filesystem::path& library, int width, int height, bool erase_background) {
  if (!cairo_.Attach(library)) throw RendererUnavailable("The cairo library cannot be loaded");
  page_ = CairoDeviceContext::NewImage(&cairo_, width, height);
  if (!page_) throw RenderError("The page cannot be drawn at this size");
  surface_ = page_.get();
  if (erase_background) page_->FillPath(DevicePath::Rectangle(page_->ClipBounds()), SolidColor{kWhiteColor});
}

void CairoModel::FinishCairo(DeviceContext& target) {
  // Cairo may hold drawing back until a flush, so the pixels are read after it.
  if (!page_->Flush()) throw RenderError("The cairo library could not draw the page");
  const uint32_t* page = page_->Pixels();
  target.WritePixels({0, 0, page_->Width(), page_->Height()}, [&](const PixelRows& rows) {
    for (int64_t y = 0; y < rows.area.y1; ++y) {
      uint8_t* pixel = rows.top_row + y * rows.stride;
      for (int x = 0; x < rows.area.x1; ++x, pixel += rows.bytes_per_pixel) {
        LayOver(page[y * page_->Width() + x], pixel, rows.bytes_per_pixel);
      }
    }
  });
}

// The normal mode is tested first because OVER stands outside the run of operators that starts at
// MULTIPLY. The mode numbered 2 becomes MULTIPLY + 1, which is SCREEN.
cairo_operator_t CairoModel::GetBlendMode(TPDFBlendMode mode) {
  if (mode == TPDFBlendMode::kNormal) return CAIRO_OPERATOR_OVER;
  // Both lists have the other modes in the same order.
  return static_cast<cairo_operator_t>(CAIRO_OPERATOR_MULTIPLY + static_cast<int>(mode) - 1);
}

void CairoModel::SetOperator(TPDFBlendMode mode) {
  // On the group's own transparent surface, replacing is what knocking out comes to.
  cairo_.set_operator(surface_->Handle(), in_knockout_group_ ? CAIRO_OPERATOR_SOURCE : GetBlendMode(mode));
}

void CairoModel::PaintPath(const CanvasPath& path, PathPainting painting, const DrawingStyle& style) {
  const DevicePath outline = ToDevicePath(path, style);
  SetOperator(style.blend_mode);
  if (const auto brush = painting.fill ? ToBrush(style.fill) : std::nullopt) surface_->FillPath(outline, *brush);
  if (auto brush = painting.stroke ? ToBrush(style.stroke) : std::nullopt) {
    Pen pen = ToPen(style);
    pen.brush = std::move(*brush);
    surface_->StrokePath(outline, pen);
  }
}

void CairoModel::DrawImage(const CanvasImage& image, const DrawingStyle& style) {
  cairo_.set_operator(surface_->Handle(), GetBlendMode(style.blend_mode));
  surface_->DrawBitmap(DeviceImage(image, style).Placed());
}

void CairoModel::DrawShading(const DrawingStyle& style) {
  SetOperator(style.blend_mode);
  // The rectangle covers the whole clip, which gives the shading its shape.
  if (const auto brush = ToBrush(style.fill)) surface_->FillPath(DevicePath::Rectangle(surface_->ClipBounds()), *brush);
}

void CairoModel::ClipToPath(const CanvasPath& path, const DrawingStyle& style) {
  surface_->IntersectClip(ToDevicePath(path, style));
}

// No matrix is applied, so the glyphs must be in device coordinates already; they gather until the
// clip is set or cleared.
void CairoModel::AddToTextClip(const CanvasPath& glyphs) { AppendToDevicePath(glyphs, {}, text_clip_); }

void CairoModel::DrawGroup(const TransparencyGroup& group, const DrawGroupContent& draw) {
  if (group.IsPlain() && !in_knockout_group_) return draw(false);
  cairo_t* const context = surface_->Handle();
  cairo_.push_group(context);
  {
    const ScopedValue knockout(in_knockout_group_, group.knockout);
    // Pops even when draw throws, so that cairo's group stack stays in balance. The operator is
    // set after the pop, which brings back the state from before the push and would undo it.
    const ScopeExit pop([&] { cairo_.pop_group_to_source(context); });
    draw(true);
  }
  cairo_.set_operator(context, GetBlendMode(group.blend_mode));
  cairo_.paint_with_alpha(context, group.fill_alpha);
}

std::shared_ptr<const TileImage> CairoModel::RenderTile(const TZovPattern& pattern, const Matrix& page_matrix,
                                                        const DrawCell& draw) {
  std::optional<TilePlan> plan = PlanTexture(pattern, page_matrix, {0, 0, surface_->Width(), surface_->Height()});
  if (!plan) return nullptr;
  TileImage& tile = plan->image;
  {
    // The image draws straight into the tile's pixels, so it has to be gone before they are moved
    // out below. The block sees to that, and puts the earlier surface and knockout flag back even
    // if a cell throws.
    const auto image = CairoDeviceContext::NewImage(&cairo_, tile.width, tile.height, tile.pixels.data());
    if (!image) throw RenderError("A pattern cell is too large");
    const ScopedValue surface(surface_, image.get());
    const ScopedValue knockout(in_knockout_group_, false);
    for (const Matrix& matrix : plan->cells) draw(matrix);
  }
  return std::make_shared<const TileImage>(std::move(tile));
}

}  // namespace veldomark
