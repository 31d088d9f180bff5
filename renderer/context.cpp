#include "renderer/context.h"

#include "renderer/paints/placed_image.h"
#include "renderer/shapes/glyph_run.h"

namespace veldomark::raster {
namespace {

/// Producers draw rules as filled rectangles of no thickness, and expect to see them.
Rect KeepVisible(Rect rect) {
  constexpr double kNoThickness = 0.02;
  const bool flat = rect.Height() < kNoThickness;
  const bool narrow = rect.Width() < kNoThickness;
  if (flat && !narrow) rect.y1 = rect.y0 + kThinnestLine;
  if (narrow && !flat) rect.x1 = rect.x0 + kThinnestLine;
  return rect;
}

/// The spans of a shape on the rows that `keeps(y)` accepts, as if it reached no others.
template <class KeepsRow>
class ShapeOnSomeRows final : public Shape, private SpanSink {
 public:
  ShapeOnSomeRows(Shape& shape, KeepsRow keeps) : shape_(shape), keeps_(keeps) {}

  IntRect Bounds() const override { return shape_.Bounds(); }
  void Sweep(SpanSink& sink) override {
    sink_ = &sink;
    shape_.Sweep(*this);
  }

 private:
  void Span(int x, int y, int count, const uint8_t* cover) override {
    if (keeps_(y)) sink_->Span(x, y, count, cover);
  }

  Shape& shape_;
  KeepsRow keeps_;
  SpanSink* sink_ = nullptr;
};

bool SeesWhereNothingWasPainted(const Layer& layer, const Compositing& how) {
  return layer.IsKnockout() || layer.Footprint() || how.blend != TPDFBlendMode::kNormal;
}

}  // namespace

// A root starts by holding alpha alone: most pages, and most of a page before its first colour, are black.
Context::Context(const IntRect& box, Rows held) : layer_(box, held, Surface::Depth::kAlphaFirst) {
  state_.clip.box = box;
}

Context::Context(const Context& parent, GroupKind kind) : layer_(parent.ClipBox(), &parent.layer_, kind) {
  state_.clip.box = parent.ClipBox();  // The rest of the clip applies once, when the group is drawn.
  state_.page_matrix = parent.state_.page_matrix;
}

void Context::Save() {
  frame_ = Frame();
  saved_.push_back(state_);
}

void Context::Restore() {
  if (saved_.empty()) return;
  state_ = std::move(saved_.back());
  saved_.pop_back();
}

void Context::ClipChanged() {
  state_.stencil_matrix.reset();
  if (!frame_) frame_ = ClipBox();
}

void Context::ClipToPath() {
  constexpr double kClipTolerance = 1e-3;  // Forgives an edge that was meant to lie between two pixels.
  const Outline& outline = path_.Expanded(expanded_);
  if (const auto rect = outline.AsRectangle(style_.matrix)) {
    state_.clip.Intersect(PixelsOf(rect->Inflated(-kClipTolerance)));
  } else {
    PolygonShape shape(outline, style_.matrix, ClipBox(), style_.fill_rule);
    state_.clip.Intersect(shape);
  }
  ClipChanged();
}

void Context::ClipToPathWithHardEdges() {
  constexpr uint8_t kHalfCovered = 128;
  PolygonShape soft(path_.Expanded(expanded_), style_.matrix, ClipBox(), style_.fill_rule);
  HardShape shape(soft, kHalfCovered);
  state_.clip.Intersect(shape);
  ClipChanged();
}

void Context::ClipToImage(const Image& image) {
  if (!image.IsValid()) return state_.clip.Intersect(IntRect{});
  PlacedImage placed(image, style_.matrix, ClipBox(), PlacedImage::Edges::kExactWhenSmall);
  StencilShape shape(placed);
  state_.clip.Intersect(shape);
  state_.stencil_matrix = style_.matrix;
}

void Context::AddToTextClip() { text_clip_.Append(path_.Expanded(expanded_), {}); }

void Context::ClipToText() {
  if (text_clip_.IsEmpty()) return;
  PolygonShape shape(text_clip_, {}, ClipBox(), FillRule::kNonZero);
  state_.clip.Intersect(shape);
  state_.stencil_matrix.reset();
  text_clip_.Clear();
}

// The caller draws a mask's group inside a save that it restores at once, and clears the mask inside the save around
// a masked group. Both work because a mask is also written to, and read from, the last saved state.
void Context::SetSoftMask(const Context& group, SoftMask::Source source, const SoftMask::Transfer& transfer) {
  state_.soft_mask = std::make_shared<SoftMask>(group.layer_.Pixels(), source, transfer);
  if (!saved_.empty()) saved_.back().soft_mask = state_.soft_mask;
}

void Context::DrawGroup(const Context& group, uint8_t alpha, TPDFBlendMode blend) {
  if (&group == this) return;
  Target target = OwnTarget((saved_.empty() ? state_ : saved_.back()).soft_mask.get());
  target.how.alpha = alpha;
  target.how.blend = blend;
  CompositeGroup(layer_, group.layer_, Common(target.limit, group.layer_.Pixels().Box()), target.how);
}

Context::Target Context::OwnTarget(const SoftMask* soft_mask) {
  frame_ = Frame();
  return {layer_,
          soft_mask ? soft_mask->Visible(ClipBox()) : ClipBox(),
          {.clip = state_.clip.mask.get(), .soft_mask = soft_mask, .blend = style_.blend}};
}

void Context::PaintShape(const Target& target, Shape& whole, const Ink& ink) const {
  // The paint is made for the whole shape, whatever rows it is painted on.
  const IntRect bounds = whole.Bounds();
  if (bounds.IsEmpty()) return;
  const Rows rows = style_.rows;
  ShapeOnSomeRows on_rows(whole, [rows](int y) { return rows.Contains(y); });
  Shape& shape = rows == Rows{} ? whole : on_rows;
  Compositing how = target.how;
  how.alpha = ink.alpha;
  if (ink.kind == Ink::Kind::kColor) {
    ColorPaint paint(ink.color);
    return Composite(target.layer, shape, paint, how);
  }
  const Matrix matrix = ink.pattern_matrix * state_.page_matrix;
  const auto paint = ink.kind == Ink::Kind::kTiling ? MakeTilingPaint(ink.tiling, matrix, bounds)
                                                    : MakeShadingPaint(ink.shading, matrix, bounds);
  if (!paint) return;
  if (SeesWhereNothingWasPainted(target.layer, how)) return Composite(target.layer, shape, *paint, how);
  // Painted normally, a transparent row would change no pixel, only mark the row as drawn on; and only a layer that
  // knocks out, or lies in one that does, treats a row marked so differently from a blank one. A sparse tiling then
  // leaves most rows of the page untouched. Rows whose pixels the layer does not hold are only marked anyway, so the
  // paint is not asked about them.
  const Surface& pixels = target.layer.Pixels();
  ShapeOnSomeRows painted(
      shape, [&pixels, &ink_paint = *paint](int y) { return !pixels.Holds(y) || !ink_paint.IsClearRow(y); });
  Composite(target.layer, painted, *paint, how);
}

/// Whether an object within `bounds` lies wholly on rows whose pixels a root does not hold. Such rows of a root only
/// note what is drawn on them, which nothing reads: an object left out there changes no pixel that is held, and a
/// surface drawn a band of rows at a time need not lay out the objects that lie on other bands.
bool Context::OnRowsNotHeld(const Target& target, const Rect& bounds) const {
  constexpr double kSpare = 2;  // For soft edges, and rules of no thickness.
  if (&target.layer != &layer_ || !layer_.IsRoot()) return false;
  const Rows& held = layer_.Pixels().Held();
  return bounds.y1 + kSpare <= held.y0 || bounds.y0 - kSpare >= held.y1;
}

void Context::FillInto(const Target& target, bool stroked) {
  if (target.limit.IsEmpty()) return;
  if (path_.outline.IsEmpty() && style_.fill_rule == FillRule::kNonZero) {
    // A stroke or a clip of the same glyphs takes them where they lie.
    const bool outlined = stroked || style_.glyphs_clip;
    GlyphRun shape(path_.glyphs, style_.matrix, target.limit,
                   outlined ? GlyphRun::Phases::kAll : GlyphRun::Phases::kAlongRuns);
    return PaintShape(target, shape, style_.fill);
  }
  const Outline& outline = path_.Expanded(expanded_);
  if (OnRowsNotHeld(target, outline.Bounds(style_.matrix))) return;
  if (const auto rect = outline.AsRectangle(style_.matrix)) {
    RectShape shape(KeepVisible(*rect), target.limit);
    return PaintShape(target, shape, style_.fill);
  }
  PolygonShape shape(outline, style_.matrix, target.limit, style_.fill_rule);
  PaintShape(target, shape, style_.fill);
}

void Context::StrokeInto(const Target& target) {
  if (target.limit.IsEmpty()) return;
  // Most strokes of a tile of a large drawing lie outside it, and end here.
  const Outline& outline = path_.Expanded(expanded_);
  if (!StrokeMayReach(outline, style_.matrix, style_.pen, target.limit)) return;
  if (OnRowsNotHeld(target, StrokeBounds(outline, style_.matrix, style_.pen))) return;
  PolygonShape shape(target.limit, FillRule::kNonZero);
  AddStroke(outline, style_.matrix, style_.pen, shape);
  PaintShape(target, shape, style_.stroke);
}

void Context::Fill() {
  const Target target = OwnTarget();
  // A stencil is painted by filling its square, whose edges the stencil has already accounted for.
  if (state_.stencil_matrix == style_.matrix && path_.outline.AsRectangle({}) == kUnitSquare) {
    RectShape shape(target.limit);
    return PaintShape(target, shape, style_.fill);
  }
  FillInto(target);
}

void Context::Stroke() { StrokeInto(OwnTarget()); }

void Context::FillAndStroke() {
  const Target target = OwnTarget();
  if (style_.stroke.alpha == kOpaque && style_.blend == TPDFBlendMode::kNormal && !HasSoftMask()) {
    FillInto(target, /*stroked=*/true);
    return StrokeInto(target);
  }
  // The two are one object, in which the stroke replaces the fill rather than letting it show through.
  const IntRect box =
      Common(PixelsOf(StrokeBounds(path_.Expanded(expanded_), style_.matrix, style_.pen)), target.limit);
  Layer both(box, &layer_, {.isolated = true, .knockout = true});
  FillInto({both, box, {}}, /*stroked=*/true);
  if (style_.stroke.alpha > 0) StrokeInto({both, box, {}});
  CompositeGroup(layer_, both, box, target.how);
}

void Context::DrawImage(const Image& image) {
  if (!image.IsValid()) return;
  Target target = OwnTarget();
  target.how.alpha = style_.fill.alpha;
  if (OnRowsNotHeld(target, style_.matrix.Bounds(kUnitSquare))) return;
  PlacedImage placed(image, style_.matrix, target.limit, PlacedImage::Edges::kWholePixels);
  if (!placed.Bounds().IsEmpty()) Composite(layer_, placed, placed.Colors(), target.how);
}

void Context::DrawShading() {
  if (style_.fill.kind != Ink::Kind::kShading) return;
  Shading shading = style_.fill.shading;
  shading.background.reset();
  Target target = OwnTarget();
  target.how.alpha = style_.fill.alpha;
  if (shading.bbox) target.limit = Common(target.limit, PixelsOf(style_.matrix.Bounds(*shading.bbox)));
  if (target.limit.IsEmpty() || OnRowsNotHeld(target, ToRect(target.limit))) return;
  RectShape shape(target.limit);
  if (const auto paint = MakeShadingPaint(shading, style_.matrix, target.limit)) {
    Composite(layer_, shape, *paint, target.how);
  }
}

}  // namespace veldomark::raster
