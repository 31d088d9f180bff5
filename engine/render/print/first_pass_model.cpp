#include "engine/render/print/first_pass_model.h"

#include "engine/render/surface/device_drawing.h"

namespace veldomark {
namespace {

bool IsSimple(const Ink& ink, const DrawingStyle& style) {
  return ink.alpha >= 1 && style.blend_mode == TPDFBlendMode::kNormal && !style.soft_mask;
}

}  // namespace

bool FirstPassModel::DrawsNow(const Rect& bounds, bool simple) {
  const Rect visible = clip_.Intersection(bounds.Inflated(1));
  if (!simple) boxes_.Add(visible);
  return simple && !boxes_.Covers(visible);
}

void FirstPassModel::PaintPath(const CanvasPath& path, PathPainting painting, const DrawingStyle& style) {
  const auto is_plain = [&](const Ink& ink) { return !ink.pattern && IsSimple(ink, style); };
  const bool simple = (!painting.fill || is_plain(style.fill)) && (!painting.stroke || is_plain(style.stroke));
  const Rect bounds = ToDevicePath(path, style).Bounds().Inflated(painting.stroke ? ToPen(style).Reach() : 0);
  if (DrawsNow(bounds, simple)) printer_.PaintPath(path, painting, style);
}

void FirstPassModel::DrawImage(const CanvasImage& image, const DrawingStyle& style) {
  const bool simple = !image.is_stencil && !image.bitmap.HasAlpha() && IsSimple(style.fill, style);
  if (DrawsNow(style.xform.Bounds({0, 0, 1, 1}), simple)) printer_.DrawImage(image, style);
}

void FirstPassModel::SaveState() {
  saved_clips_.push_back(clip_);
  printer_.SaveState();
}

void FirstPassModel::RestoreState() {
  clip_ = saved_clips_.back();
  saved_clips_.pop_back();
  printer_.RestoreState();
}

void FirstPassModel::ClipToPath(const CanvasPath& path, const DrawingStyle& style) {
  clip_ = clip_.Intersection(ToDevicePath(path, style).Bounds());
  printer_.ClipToPaintedPath(path, style);  // The band always clips, and both passes must agree.
}

void FirstPassModel::DrawGroup(const TransparencyGroup& group, const DrawGroupContent& draw) {
  if (DrawsNow(clip_, group.IsPlain())) draw(false);
}

}  // namespace veldomark
