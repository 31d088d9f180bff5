/*
 * Gathers path segments and glyphs until a painting call hands them, with the current style, to
 * the model. A clip request waits in pending_clip_ for that call and is used once, after the
 * painting. Something drawn in the middle of an unfinished path needs an Interruption, which puts
 * path and request aside and sets them back when it ends.
 */
#include "engine/render/surface/pintura.h"

#include <utility>

#include "platform/system/scope_guards.h"

namespace veldomark {
namespace {

using Command = TPDFGenericShapeCommandType;

class NoModel final : public DrawingModel {
 public:
  ModelTraits Traits() const override { return {}; }
  void PaintPath(const CanvasPath&, PathPainting, const DrawingStyle&) override {}
};

DrawingModel& TheNoModel() {
  static NoModel model;
  return model;
}

}  // namespace

TPDFPintura::Interruption::Interruption(TPDFPintura& canvas)
    : canvas_(canvas), pending_clip_(std::exchange(canvas.pending_clip_, std::nullopt)) {
  if (!canvas.path_.IsEmpty()) std::swap(path_, canvas.path_);  // An empty path keeps its memory for the newcomer.
}

TPDFPintura::Interruption::~Interruption() {
  canvas_.path_.Clear();
  if (!path_.IsEmpty()) canvas_.path_ = std::move(path_);
  // The request set aside comes back unless passing on was asked for and the drawing meanwhile
  // left one of its own.
  if (!pass_on_ || !canvas_.pending_clip_) canvas_.pending_clip_ = pending_clip_;
}

TPDFPintura::TPDFPintura() : model_(&TheNoModel()) {}

void TPDFPintura::UseModel(DrawingModel& model) {
  model_ = &model;
  traits_ = model.Traits();
}

void TPDFPintura::MoveTo(double x, double y) { path_.segments.push_back({Command::kMove, {{{x, y}}}}); }

void TPDFPintura::AddLineToPath(double x, double y) { path_.segments.push_back({Command::kLine, {{{x, y}}}}); }

void TPDFPintura::AddBezierToPath(double ax, double ay, double bx, double by, double x, double y) {
  path_.segments.push_back({Command::kBezier, {{{ax, ay}, {bx, by}, {x, y}}}});
}

void TPDFPintura::AddQBezierToPath(double qx, double qy, double x, double y) {
  path_.segments.push_back({Command::kQBezier, {{{qx, qy}, {x, y}}}});
}

void TPDFPintura::ClosePath() {
  // Closing a closed subpath does nothing; a page may do it millions of times.
  if (!path_.segments.empty() && path_.segments.back().type != Command::kClose) {
    path_.segments.push_back({Command::kClose});
  }
}

void TPDFPintura::AddRectangleToPath(const Rect& rect) {
  MoveTo(rect.x0, rect.y0);
  AddLineToPath(rect.x1, rect.y0);
  AddLineToPath(rect.x1, rect.y1);
  AddLineToPath(rect.x0, rect.y1);
  ClosePath();
}

void TPDFPintura::DrawShape(const TPDFGenericShape& shape, const Matrix& matrix) {
  if (!shape.Empty()) path_.glyphs.push_back({&shape, matrix});
}

void TPDFPintura::PaintPath(PathPainting painting) {
  // Taken before the test for an empty path, so that a request made on one does not clip a later
  // path.
  const auto clip = std::exchange(pending_clip_, std::nullopt);
  if (path_.IsEmpty()) return;
  const bool paints = painting.fill || painting.stroke;
  if (paints) model_->PaintPath(path_, painting, style_);
  if (clip) {
    // The clip's fill rule can differ from the painting's, so it replaces that only for this call.
    const ScopedValue fill_mode(style_.fill_mode, *clip);
    paints ? model_->ClipToPaintedPath(path_, style_) : model_->ClipToPath(path_, style_);
  }
  path_.Clear();
}

void TPDFPintura::ClipToRectangle(const Rect& rect, const Matrix& matrix) {
  // Declared first, so it ends last, after the matrix is back. Without it NullPath would use up
  // the outer path and its clip request.
  const Interruption interruption(*this);
  const ScopedValue xform(style_.xform, matrix);
  AddRectangleToPath(rect);
  SetClippingPath(TPDFFillMode::kWinding);
  NullPath();
}

void TPDFPintura::DrawBitmap(const Bitmap& bitmap, const ImageCorners& corners) {
  const Point across = corners.upper_right - corners.upper_left;
  const Point up = corners.upper_left - corners.lower_left;
  // Takes the unit square onto the corners: lower left (10, 20), upper left (10, 70) and upper
  // right (110, 70) give {100, 0, 0, 50, 10, 20}, and (1, 1) lands on (110, 70).
  const ScopedValue xform(style_.xform, {across.x, across.y, up.x, up.y, corners.lower_left.x, corners.lower_left.y});
  DrawImage({.bitmap = bitmap, .interpolate = true});
}

}  // namespace veldomark
