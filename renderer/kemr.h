// The C interface of HalvikPDFRenderer, the page rasteriser. docs/renderer.md explains how the calls fit together.
//
// Device space has its origin at the top left, one unit to a pixel. Colours and alphas run from 0 to 1. No call
// throws, and no value makes one crash or stall: what cannot be drawn is left out. A null handle is ignored.
// A handle is used by one thread at a time; different handles may be used by different threads.
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/// A surface with its drawing state: the root of a page, a transparency group or a pattern cell.
typedef struct KemR_renderer_t KemR_renderer_t;
typedef struct KemR_path_t KemR_path_t;

/// Gives the colour of a shading for `count` inputs. Returns 0.
typedef int (*KemR_color_callback)(void* data, const double* inputs, int count, double* red, double* green,
                                   double* blue);
/// Gives the colours of a shading at `points` points, each given by `count` inputs in a row: three bytes a point,
/// red, green and blue, each a share of 255 as the colour callback would give it. Returns 0.
typedef int (*KemR_colors_callback)(void* data, const double* inputs, int count, int points, uint8_t* colors);
/// Gives the transfer of a soft-mask value. Returns non-zero when it did.
typedef int (*KemR_value_callback)(void* data, double input, double* value);
/// Describes a glyph in its own space, by calling move_to, line_to, curve_to and close_path on `renderer`.
typedef void (*KemR_outline_callback)(const void* data, KemR_renderer_t* renderer);

/// Layouts of image rows. In one-bit rows the leftmost pixel is the highest bit.
enum KemR_image_format {
  KEMR_FORMAT_BGRA = 0,  ///< Straight alpha.
  KEMR_FORMAT_BGR = 1,
  KEMR_FORMAT_GRAY = 2,
  KEMR_FORMAT_MONO = 3,       ///< 0 is black.
  KEMR_FORMAT_PALETTE_8 = 4,  ///< Indices into 256 entries 0xAARRGGBB.
  KEMR_FORMAT_PALETTE_1 = 5,  ///< Indices into 2 such entries.
};
enum KemR_softmask_type { KEMR_SOFTMASK_ALPHA = 0, KEMR_SOFTMASK_LUMINOSITY = 1 };
enum KemR_fill_rule { KEMR_FILL_NON_ZERO = 0, KEMR_FILL_EVEN_ODD = 1 };
enum KemR_side { KEMR_SIDE_FILL = 0, KEMR_SIDE_STROKE = 1 };
enum KemR_pattern_kind { KEMR_PATTERN_TILING = 1, KEMR_PATTERN_SHADING = 2 };

// Surfaces. All start transparent. The creators give null when the size is impossible.

KemR_renderer_t* KemR_renderer_create(int width, int height);
/// A root of the size of `dc`, which is a veldomark::DeviceContext.
KemR_renderer_t* KemR_renderer_win32_create(void* dc);
KemR_renderer_t* KemR_renderer_tile_create(int width, int height);
/// A root of width x height that holds the pixels of the rows from `top` to before `bottom` only. Everything is drawn
/// as on the whole page, and the rows held come out exactly as they would there. Delivery to memory gives white for
/// the rest; to a device context, it touches only the rows held.
/// A page drawn once for each of a run of bands needs no more memory than one band takes.
KemR_renderer_t* KemR_renderer_band_create(int width, int height, int top, int bottom);
/// A group over the clip bounds of `parent`, in the same device space. It must be destroyed before its parent.
KemR_renderer_t* KemR_renderer_group_create(KemR_renderer_t* parent, int transparency, int knockout, int isolated);
void KemR_renderer_destroy(KemR_renderer_t* renderer);
/// Delivers the page over white, moved by (left, top). A clip that was set before anything else frames the page, and
/// nothing outside its bounds is touched. The device context's own depth overrides `bits_per_pixel`.
void KemR_renderer_draw_to_DC(KemR_renderer_t* renderer, void* dc, int left, int top, int bits_per_pixel);
/// Delivers the page over white as unpadded BGR (24) or BGRA (32) rows, bottom row first.
void KemR_renderer_draw_to_memory(KemR_renderer_t* renderer, void* buffer, int width, int height, int bits_per_pixel);
/// Copies a cell into width x height x 4 bytes: premultiplied BGRA, top row first.
void KemR_renderer_tile_copy_buffer(KemR_renderer_t* tile, void* buffer);
/// The same pixels where the tile holds them, without a copy: they last as long as the tile, and stay as they are
/// while nothing more is drawn on it. Null for a null tile.
const void* KemR_renderer_tile_buffer(KemR_renderer_t* tile);
void KemR_renderer_clear_surface(KemR_renderer_t* renderer, double red, double green, double blue, double alpha);
/// Composites a finished group through the clip, and through the soft mask of the last saved state.
void KemR_renderer_blend_group(KemR_renderer_t* renderer, KemR_renderer_t* group, double alpha, int blend_mode);
/// Makes a finished group the soft mask, also of the last saved state. `transfer` (or null) is used during the call
/// only.
void KemR_renderer_set_softmask(KemR_renderer_t* renderer, KemR_renderer_t* group, int type,
                                KemR_value_callback transfer, void* data);
void KemR_renderer_clear_softmask(KemR_renderer_t* renderer);
int KemR_renderer_has_softmask(KemR_renderer_t* renderer);
/// Notes that text is being drawn, and returns the previous note. Pixels do not depend on it.
int KemR_renderer_set_text(KemR_renderer_t* renderer, int text);

// State. Saving covers the clip, the soft mask and the page matrix.

void KemR_save(KemR_renderer_t* renderer);
void KemR_restore(KemR_renderer_t* renderer);
/// Resets matrix, colours, patterns, alphas, blend mode and pen; keeps the path, the fill rule and what is saved.
void KemR_gState_init(KemR_renderer_t* renderer);
/// Fills and strokes paint the rows from `top` to before `bottom` only, until the next gState_init, and the rest as
/// if the shape did not reach them. Painting an object once for each of a run of such bands that meet, with the same
/// path, style and paint over all of them, gives the pixels of painting it once.
void KemR_set_rows(KemR_renderer_t* renderer, int top, int bottom);
/// Whether the glyphs of the path also go to the text clip, until the next gState_init. Their fill then keeps
/// quarter pixels both ways, as close to the clip, which takes them where they lie, as before whole pixels down.
void KemR_set_glyphs_clip(KemR_renderer_t* renderer, int clip);
void KemR_set_matrix(KemR_renderer_t* renderer, double a, double b, double c, double d, double e, double f);
/// The matrix that pattern space is anchored to.
void KemR_set_page_matrix(KemR_renderer_t* renderer, double a, double b, double c, double d, double e, double f);
void KemR_set_fill_rgba(KemR_renderer_t* renderer, double red, double green, double blue);
void KemR_set_stroke_rgba(KemR_renderer_t* renderer, double red, double green, double blue);
void KemR_set_fill_alpha(KemR_renderer_t* renderer, double alpha);
void KemR_set_stroke_alpha(KemR_renderer_t* renderer, double alpha);
/// The blend mode, 0 (Normal) to 15 (Luminosity).
void KemR_set_operator(KemR_renderer_t* renderer, int blend_mode);
void KemR_set_fill_rule(KemR_renderer_t* renderer, int rule);
/// 0 draws one pixel wide.
void KemR_set_line_width(KemR_renderer_t* renderer, double width);
void KemR_set_line_cap(KemR_renderer_t* renderer, int cap);
void KemR_set_line_join(KemR_renderer_t* renderer, int join);
void KemR_set_miter_limit(KemR_renderer_t* renderer, double limit);
void KemR_set_dash(KemR_renderer_t* renderer, const double* lengths, int count, double phase);

// Clips. Each intersects the clip in force.

/// Clips to the path. An upright rectangle is widened to whole pixels; other shapes are anti-aliased.
void KemR_set_clip(KemR_renderer_t* renderer);
/// Clips to the path with hard edges.
void KemR_set_bin_clip(KemR_renderer_t* renderer);
/// Clips to a one-bit stencil on the unit square. Samples whose palette entry is dark (0, without a palette) are
/// inside.
void KemR_set_image_clip(KemR_renderer_t* renderer, const void* rows, int width, int height, int row_length,
                         int interpolate, const uint32_t* palette);
/// Collects the path, taken as device coordinates, for the next set_text_clip.
void KemR_add_to_text_clip(KemR_renderer_t* renderer);
void KemR_set_text_clip(KemR_renderer_t* renderer);
void KemR_clear_text_clip(KemR_renderer_t* renderer);
/// Non-zero unless the clip is empty.
int KemR_has_clip(KemR_renderer_t* renderer);
/// Non-zero when the device box reaches into the clip. Changes nothing.
int KemR_intersect_clip(KemR_renderer_t* renderer, double x0, double y0, double x1, double y1);

// Paths. Points are mapped by the matrix in force when the path is used, and the path outlives its painting.

void KemR_new_path(KemR_renderer_t* renderer);
void KemR_clear_path(KemR_renderer_t* renderer);
void KemR_move_to(KemR_renderer_t* renderer, double x, double y);
void KemR_line_to(KemR_renderer_t* renderer, double x, double y);
void KemR_curve_to(KemR_renderer_t* renderer, double x1, double y1, double x2, double y2, double x3, double y3);
void KemR_rectangle(KemR_renderer_t* renderer, double x, double y, double width, double height);
void KemR_close_path(KemR_renderer_t* renderer);
/// Adds a glyph, mapped by the six elements of `matrix`. `serial` names its outline for the life of the process;
/// `outline` is called, during this call, only when the library does not remember it.
void KemR_add_glyph(KemR_renderer_t* renderer, uint64_t serial, const double* matrix, KemR_outline_callback outline,
                    const void* data);
/// Bounds the memory of the glyph cache, which each thread that draws keeps for itself; 0 turns it off. Pixels do not
/// depend on it.
void KemR_set_glyph_cache_size(size_t bytes);
/// A copy of the path (null when it is empty), which path_set takes back and frees.
KemR_path_t* KemR_path_get(KemR_renderer_t* renderer);
void KemR_path_set(KemR_renderer_t* renderer, KemR_path_t* path);
void KemR_fill_path(KemR_renderer_t* renderer);
void KemR_stroke_path(KemR_renderer_t* renderer);
void KemR_stroke_and_fill_path(KemR_renderer_t* renderer);

// Images lie on the unit square, top row first. Pixels between `min` and `max` (0x00BBGGRR, by component; a grey level
// or an index in the formats of one component) are left out; -1 means no such colour key.

void KemR_draw_image(KemR_renderer_t* renderer, const void* rows, int width, int height, int row_length, int format,
                     int interpolate, int min, int max);
void KemR_draw_palette_image(KemR_renderer_t* renderer, const void* rows, int width, int height, int row_length,
                             int format, int interpolate, const uint32_t* palette, int min, int max);

// Patterns and shadings, for the side given. Buffers and callback data are borrowed until the next gState_init.

/// Paints the fill side's shading over the clip, in the space of the current matrix, without its background.
void KemR_draw_shading(KemR_renderer_t* renderer);
void KemR_pattern_init(KemR_renderer_t* renderer, int side, int kind);
void KemR_pattern_set_matrix(KemR_renderer_t* renderer, int side, double a, double b, double c, double d, double e,
                             double f);
void KemR_pattern_set_bBox(KemR_renderer_t* renderer, int side, int valid, double x0, double y0, double x1, double y1);
void KemR_pattern_set_stepX(KemR_renderer_t* renderer, int side, double step);
void KemR_pattern_set_stepY(KemR_renderer_t* renderer, int side, double step);
/// Tiling and paint type are accepted and change nothing: cells arrive coloured and are always placed exactly.
void KemR_pattern_set_tilingType(KemR_renderer_t* renderer, int side, int type);
void KemR_pattern_set_paintType(KemR_renderer_t* renderer, int side, int type);
/// The cell as tile_copy_buffer gave it, drawn from the corner of its device box. A cell that is smaller than a pixel
/// may instead be magnified to fill the buffer, so that its average colour is known.
void KemR_pattern_set_tile_buffer(KemR_renderer_t* renderer, int side, const void* buffer);
void KemR_pattern_set_tile_size(KemR_renderer_t* renderer, int side, int width, int height);
void KemR_shading_init(KemR_renderer_t* renderer, int side, int type);
void KemR_shading_set_bBox(KemR_renderer_t* renderer, int side, int valid, double x0, double y0, double x1, double y1);
void KemR_shading_set_background_color(KemR_renderer_t* renderer, int side, double red, double green, double blue);
void KemR_shading_set_domain(KemR_renderer_t* renderer, int side, double d0, double d1, double d2, double d3);
void KemR_shading_set_coords(KemR_renderer_t* renderer, int side, double c0, double c1, double c2, double c3, double c4,
                             double c5);
void KemR_shading_set_extend(KemR_renderer_t* renderer, int side, int start, int end);
/// The same as pattern_set_matrix.
void KemR_shading_set_matrix(KemR_renderer_t* renderer, int side, double a, double b, double c, double d, double e,
                             double f);
/// The matrix of a function-based shading.
void KemR_shading_set_shading_matrix(KemR_renderer_t* renderer, int side, double a, double b, double c, double d,
                                     double e, double f);
void KemR_shading_set_function(KemR_renderer_t* renderer, int side, KemR_color_callback color, void* data);
/// Optional, after shading_set_function: the same colours asked for many points at a time, which spares a
/// function-based shading a call for each of its samples.
void KemR_shading_set_colors_function(KemR_renderer_t* renderer, int side, KemR_colors_callback colors, void* data);
/// The components of the colour space. Mesh vertices carry as many, or fewer when the Decode array says so.
void KemR_shading_set_color_components(KemR_renderer_t* renderer, int side, int count);
void KemR_shading_set_bitsPerCoordinate(KemR_renderer_t* renderer, int side, int bits);
void KemR_shading_set_bitsPerComponent(KemR_renderer_t* renderer, int side, int bits);
void KemR_shading_set_bitsPerFlag(KemR_renderer_t* renderer, int side, int bits);
void KemR_shading_set_verticesPerRow(KemR_renderer_t* renderer, int side, int count);
void KemR_shading_set_decode(KemR_renderer_t* renderer, int side, const double* decode, int count);
void KemR_shading_set_buffer(KemR_renderer_t* renderer, int side, const void* data, size_t size);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif
