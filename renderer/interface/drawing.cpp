// The C interface: state, clips, paths and images.
#include <utility>

#include "renderer/interface/handle.h"

using namespace veldomark;
using namespace veldomark::raster;

namespace {

// Setting the kind back to kColor is what takes the ink off a pattern; the pattern's description
// stays but is no longer read. Alpha is left as it was.
void SetColor(Ink& ink, double red, double green, double blue) {
  ink.kind = Ink::Kind::kColor;
  ink.color = OpaqueColor(red, green, blue);
}

// Compares the plain average of the channels with 128 and ignores alpha: 127, 128 and 128 sum to
// 383, which is dark, while three times 128 makes 384, which is not.
bool IsDark(uint32_t color) { return Red(color) + Green(color) + Blue(color) < 3 * 128; }

/// Lets the caller describe a glyph with the ordinary path calls, which meanwhile must not reach the real path.
std::shared_ptr<const Glyph> LearnGlyph(KemR_renderer_t& renderer, uint64_t serial, KemR_outline_callback outline,
                                        const void* data) {
  // The glyph is described in place of the path, into the room that the thread's last glyph left, and is kept in a
  // copy of the size that it needs.
  thread_local Outline described;
  described.Clear();
  Outline& path = renderer.CurrentPath().outline;
  // From here the handle's path is the emptied outline, and `described` holds the caller's real
  // one until the second swap.
  std::swap(path, described);
  outline(data, &renderer);
  std::swap(path, described);
  // The real path is already back in place, so an exception here cannot lose it.
  return RememberGlyph(serial, described);
}

}  // namespace

// Covers the clip, the soft mask and the page matrix. Attributes, path and text clip are not
// saved, so a restore leaves them as they are.
void KemR_save(KemR_renderer_t* renderer) { With(renderer, &Context::Save); }

void KemR_restore(KemR_renderer_t* renderer) { With(renderer, &Context::Restore); }

// Belongs before an object's other attribute calls, because it undoes all of them but the fill
// rule.
void KemR_gState_init(KemR_renderer_t* renderer) {
  if (renderer) renderer->Style().Reset();
}

// Images, groups and KemR_draw_shading ignore these rows.
void KemR_set_rows(KemR_renderer_t* renderer, int top, int bottom) {
  if (renderer) renderer->Style().rows = {top, bottom};
}

// Adds nothing to the text clip itself, which is left to KemR_add_to_text_clip; it only makes a
// fill place its glyphs where the clip will have them.
void KemR_set_glyphs_clip(KemR_renderer_t* renderer, int clip) {
  if (renderer) renderer->Style().glyphs_clip = clip != 0;
}

void KemR_set_matrix(KemR_renderer_t* renderer, double a, double b, double c, double d, double e, double f) {
  const Matrix matrix{a, b, c, d, e, f};
  // A single NaN or infinity among the six numbers collapses the object to a point instead of
  // reaching the geometry code.
  if (renderer) renderer->Style().matrix = matrix.IsFinite() ? matrix : Matrix::Scaling(0, 0);
}

// Multiplied into the pattern matrix only when a pattern is painted. A group copies it on
// creation, so later changes to the parent do not reach the group.
void KemR_set_page_matrix(KemR_renderer_t* renderer, double a, double b, double c, double d, double e, double f) {
  if (renderer) renderer->SetPageMatrix({a, b, c, d, e, f});
}

void KemR_set_fill_rgba(KemR_renderer_t* renderer, double red, double green, double blue) {
  if (renderer) SetColor(renderer->Style().fill, red, green, blue);
}

void KemR_set_stroke_rgba(KemR_renderer_t* renderer, double red, double green, double blue) {
  if (renderer) SetColor(renderer->Style().stroke, red, green, blue);
}

// Images and KemR_draw_shading take their alpha from here too.
void KemR_set_fill_alpha(KemR_renderer_t* renderer, double alpha) {
  if (renderer) renderer->Style().fill.alpha = ToByte(alpha);
}

// Anything below opaque makes KemR_stroke_and_fill_path go through a temporary knockout layer.
void KemR_set_stroke_alpha(KemR_renderer_t* renderer, double alpha) {
  if (renderer) renderer->Style().stroke.alpha = ToByte(alpha);
}

void KemR_set_operator(KemR_renderer_t* renderer, int blend_mode) {
  if (renderer) renderer->Style().blend = ToEnum(blend_mode, TPDFBlendMode::kLuminosity);
}

// Clips to a path use the rule as well. Under even-odd, glyphs are filled as part of one expanded
// outline and not as a glyph run.
void KemR_set_fill_rule(KemR_renderer_t* renderer, int rule) {
  if (renderer) renderer->Style().fill_rule = ToEnum(rule, FillRule::kEvenOdd);
}

void KemR_set_line_width(KemR_renderer_t* renderer, double width) {
  if (renderer) renderer->Style().pen.width = width;
}

void KemR_set_line_cap(KemR_renderer_t* renderer, int cap) {
  if (renderer) renderer->Style().pen.cap = ToEnum(cap, LineCap::kSquare);
}

void KemR_set_line_join(KemR_renderer_t* renderer, int join) {
  if (renderer) renderer->Style().pen.join = ToEnum(join, LineJoin::kBevel);
}

void KemR_set_miter_limit(KemR_renderer_t* renderer, double limit) {
  if (renderer) renderer->Style().pen.miter_limit = limit;
}

void KemR_set_dash(KemR_renderer_t* renderer, const double* lengths, int count, double phase) {
  With(renderer, [&](Context& c) {
    // A null array or a negative count gives no dashes, which means that a count of -1 ends the
    // range where it starts. The lengths are copied, so the caller may release its array.
    c.Style().pen.dashes.assign(lengths, lengths + (lengths ? std::max(count, 0) : 0));
    c.Style().pen.dash_phase = phase;
  });
}

// Leaves the path in place. If nothing was saved, clipped or drawn before, this clip also fixes
// the frame that is delivered.
void KemR_set_clip(KemR_renderer_t* renderer) { With(renderer, &Context::ClipToPath); }

void KemR_set_bin_clip(KemR_renderer_t* renderer) { With(renderer, &Context::ClipToPathWithHardEdges); }

void KemR_set_image_clip(KemR_renderer_t* renderer, const void* rows, int width, int height, int row_length,
                         int interpolate, const uint32_t* palette) {
  // Without a palette the samples of 0 are inside the clip; with one, those whose colour is dark.
  // The palette must have two entries, as both are looked up.
  const auto inside = [palette](int sample) { return palette ? IsDark(palette[sample]) : sample == 0; };
  const uint32_t alphas[] = {inside(0) ? kBlack : kTransparent, inside(1) ? kBlack : kTransparent};
  With(renderer, [&](Context& c) {
    // An image that is not valid empties the clip. A later fill of the unit square on the same
    // matrix then paints the whole clip box, leaving the edges to the stencil.
    c.ClipToImage({static_cast<const uint8_t*>(rows), width, height, row_length, ImageFormat::kPalette1,
                   interpolate != 0, alphas});
  });
}

// Neither this nor KemR_set_text_clip applies the current matrix, so the path must already be in
// device coordinates.
void KemR_add_to_text_clip(KemR_renderer_t* renderer) { With(renderer, &Context::AddToTextClip); }

// Uses up the collected outlines. When none were collected the clip stays as it was, rather than
// becoming empty.
void KemR_set_text_clip(KemR_renderer_t* renderer) { With(renderer, &Context::ClipToText); }

void KemR_clear_text_clip(KemR_renderer_t* renderer) { With(renderer, &Context::ClearTextClip); }

int KemR_has_clip(KemR_renderer_t* renderer) { return renderer && !renderer->ClipBox().IsEmpty(); }

// Takes device coordinates. Shared edges count: with a clip box from 0 to 10, a rectangle from 10
// to 20 still touches it.
int KemR_intersect_clip(KemR_renderer_t* renderer, double x0, double y0, double x1, double y1) {
  return KemR_has_clip(renderer) && Touch(Rect{x0, y0, x1, y1}, ToRect(renderer->ClipBox()));
}

void KemR_new_path(KemR_renderer_t* renderer) { KemR_clear_path(renderer); }

void KemR_clear_path(KemR_renderer_t* renderer) {
  if (renderer) renderer->CurrentPath().Clear();
}

// Points are stored as given and meet the matrix only when painted or clipped to, so the matrix
// set last applies to the whole path.
void KemR_move_to(KemR_renderer_t* renderer, double x, double y) {
  With(renderer, [&](Context& c) { c.CurrentPath().outline.MoveTo({x, y}); });
}

void KemR_line_to(KemR_renderer_t* renderer, double x, double y) {
  With(renderer, [&](Context& c) { c.CurrentPath().outline.LineTo({x, y}); });
}

void KemR_curve_to(KemR_renderer_t* renderer, double x1, double y1, double x2, double y2, double x3, double y3) {
  With(renderer, [&](Context& c) { c.CurrentPath().outline.CurveTo({x1, y1}, {x2, y2}, {x3, y3}); });
}

void KemR_rectangle(KemR_renderer_t* renderer, double x, double y, double width, double height) {
  With(renderer, [&](Context& c) { c.CurrentPath().outline.AddRectangle({x, y, x + width, y + height}); });
}

void KemR_close_path(KemR_renderer_t* renderer) {
  With(renderer, [](Context& c) { c.CurrentPath().outline.Close(); });
}

// The callback runs only when no glyph is found under `serial`, so one serial must always stand
// for the same outline.
void KemR_add_glyph(KemR_renderer_t* renderer, uint64_t serial, const double* matrix, KemR_outline_callback outline,
                    const void* data) {
  if (!matrix || !outline) return;
  With(renderer, [&](KemR_renderer_t& handle) {
    auto glyph = FindGlyph(serial);
    if (!glyph) glyph = LearnGlyph(handle, serial, outline, data);
    // A blank glyph, such as a space, adds nothing to the path.
    if (glyph->outline.IsEmpty()) return;
    handle.CurrentPath().glyphs.push_back(
        {std::move(glyph), {matrix[0], matrix[1], matrix[2], matrix[3], matrix[4], matrix[5]}});
  });
}

void KemR_set_glyph_cache_size(size_t bytes) { SetGlyphCacheSize(bytes); }

// Null when the path is empty or memory runs out. The caller owns the copy until it passes it to
// KemR_path_set.
KemR_path_t* KemR_path_get(KemR_renderer_t* renderer) {
  KemR_path_t* copy = nullptr;
  With(renderer, [&](Context& c) {
    if (!c.CurrentPath().IsEmpty()) copy = new KemR_path_t{c.CurrentPath()};
  });
  return copy;
}

// Takes ownership of `path` and deletes it even when the renderer is null, so the caller must not
// use it again. A null path just clears the current one.
void KemR_path_set(KemR_renderer_t* renderer, KemR_path_t* path) {
  const std::unique_ptr<KemR_path_t> owned(path);
  KemR_clear_path(renderer);
  if (renderer && owned) renderer->CurrentPath() = std::move(owned->path);
}

// Does not clear the path, which can then be stroked or clipped to.
void KemR_fill_path(KemR_renderer_t* renderer) { With(renderer, &Context::Fill); }

void KemR_stroke_path(KemR_renderer_t* renderer) { With(renderer, &Context::Stroke); }

void KemR_stroke_and_fill_path(KemR_renderer_t* renderer) { With(renderer, &Context::FillAndStroke); }

void KemR_draw_image(KemR_renderer_t* renderer, const void* rows, int width, int height, int row_length, int format,
                     int interpolate, int min, int max) {
  KemR_draw_palette_image(renderer, rows, width, height, row_length, format, interpolate, nullptr, min, max);
}

void KemR_draw_palette_image(KemR_renderer_t* renderer, const void* rows, int width, int height, int row_length,
                             int format, int interpolate, const uint32_t* palette, int min, int max) {
  // The image fills the unit square of the current matrix: {200, 0, 0, 100, 50, 60} puts it on x
  // from 50 to 250 and y from 60 to 160.
  With(renderer, [&](Context& c) {
    c.DrawImage({static_cast<const uint8_t*>(rows), width, height, row_length, static_cast<ImageFormat>(format),
                 interpolate != 0, palette, min, max});
  });
}
