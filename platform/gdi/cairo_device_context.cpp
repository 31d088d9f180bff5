/*
 * Draws paths, brushes and pictures on a cairo surface, calling the library through a table of
 * functions. Each drawing method first sets the source and gives up if that fails, then sets the
 * path or clip, then paints. Between calls the matrix is the one for device coordinates, and a
 * method that changes it puts it back. On image surfaces, upright pictures and rectangular clips
 * are widened to whole pixels, while other surfaces get exact positions. Errors are not reported
 * by the drawing calls but gathered until Flush.
 */
#include "platform/gdi/cairo_device_context.h"

#include <numeric>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/device_path.h"
#include "platform/gdi/pixel_boxes.h"
#include "platform/system/byte_order.h"

namespace veldomark {
namespace {

/// Longer pictures are sampled down. Far below cairo's own limit, since the filter that shrinks a picture reads beyond
/// its edge, and coordinates in the picture must stay below 32768.
constexpr int kLongestImageSide = 1 << 14;

// Receives the steps of DevicePath::Replay and passes each on to cairo. It only refers to the
// library and the context, so it must not outlive them.
struct CairoPath {
  void MoveTo(Point p) const { cairo.move_to(context, p.x, p.y); }
  void LineTo(Point p) const { cairo.line_to(context, p.x, p.y); }
  void CurveTo(Point a, Point b, Point end) const { cairo.curve_to(context, a.x, a.y, b.x, b.y, end.x, end.y); }
  void Close() const { cairo.close_path(context); }

  const TCairoDLL& cairo;
  cairo_t* context;
};

cairo_matrix_t ToCairo(const Matrix& m) { return {m.a, m.b, m.c, m.d, m.e, m.f}; }

/// Dashes that are malformed, or so many that drawing them would take for ever, give a solid line.
bool HasUsableDashes(const Pen& pen, const DevicePath& path) {
  constexpr double kMostDashes = 1e5;
  // The comparison is also false for a NaN, which therefore counts as malformed.
  if (pen.dashes.empty() || !std::ranges::all_of(pen.dashes, [](double dash) { return dash >= 0; })) return false;
  const double period = std::accumulate(pen.dashes.begin(), pen.dashes.end(), 0.0);
  double length = std::abs(pen.dash_offset);
  // Dashes are measured in the space of the pen and the path in device coordinates, so its steps
  // are taken back through the shape before they are added up.
  const Matrix to_pen = pen.shape.Inverse().value_or(Matrix{});
  for (size_t i = 1; i < path.Points().size(); ++i) {
    const Point step = to_pen.ApplyLinear(path.Points()[i] - path.Points()[i - 1]);
    // A step to the start of a new figure is a jump, not a line, and takes no dashes.
    if (path.Types()[i] != DevicePath::kStart) length += std::hypot(step.x, step.y);
  }
  // With a period of 4, a line may be up to 400000 long. Dashes that are all zero give a period of
  // 0 and fail here, as does a length that is NaN.
  return std::isfinite(period) && length < period * kMostDashes;
}

// cairo expects colours already multiplied by alpha, while Bitmap keeps them plain. A value of 200
// at alpha 128 becomes (200 * 128 + 127) / 255 = 100.
void Premultiply(uint8_t* pixel, int count) {
  for (; count > 0; --count, pixel += 4) {
    for (int i = 0; i < 3; ++i) pixel[i] = static_cast<uint8_t>((pixel[i] * pixel[3] + 127) / 255);
  }
}

/// Null when memory is short. A side beyond what cairo allows is thinned out.
TCairoDLL::Owner<cairo_surface_t> NewSurfaceOf(const TCairoDLL& cairo, const Bitmap& bitmap, int width, int height) {
  auto surface = cairo.Own(
      cairo.image_surface_create(bitmap.HasAlpha() ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height));
  if (cairo.surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return {nullptr, nullptr};
  auto* pixels = reinterpret_cast<uint32_t*>(cairo.image_surface_get_data(surface.get()));
  // One element for each pixel gives just the four bytes that ReadBgraRow writes.
  std::vector<uint32_t> row(bitmap.Width());
  for (int64_t y = 0; y < height; ++y) {
    auto* bytes = reinterpret_cast<uint8_t*>(row.data());
    // Picks evenly spaced rows when the height is reduced: from 32766 rows to 16383, every second
    // one. The 64-bit counter keeps the product from overflowing.
    bitmap.ReadBgraRow(static_cast<int>(y * bitmap.Height() / height), bytes);
    if (bitmap.HasAlpha()) Premultiply(bytes, bitmap.Width());
    // The target is written without a gap between rows, which holds because cairo's 32-bit formats
    // have a stride of exactly four bytes for each pixel.
    for (int64_t x = 0; x < width; ++x) *pixels++ = row[width == bitmap.Width() ? x : x * bitmap.Width() / width];
  }
  cairo.surface_mark_dirty(surface.get());
  return surface;
}

/// A small picture would gain little, and may be enlarged so much that its flaws would show.
bool SuitsJpeg(const PlacedBitmap& picture) {
  constexpr int kFewestPixels = 1 << 18;
  const Bitmap& bitmap = picture.bitmap;
  // Below the longest side the surface keeps the size of the bitmap, so the JPEG and the pixels
  // that it stands in for agree. Only 24-bit pictures qualify, which have neither alpha nor a
  // palette.
  return picture.IsUpright() && bitmap.Format() == PixelFormat::k24Bit &&
         int64_t{bitmap.Width()} * bitmap.Height() >= kFewestPixels &&
         std::max(bitmap.Width(), bitmap.Height()) < kLongestImageSide;
}

// Hands the encoded bytes to the surface, for outputs that can embed them in place of the pixels.
// cairo keeps the pointer rather than a copy, so the string lives on the heap and is deleted by
// the callback. If cairo refuses it, the unique_ptr still owns it and frees it here.
void AttachJpeg(const TCairoDLL& cairo, cairo_surface_t* surface, std::string jpeg) {
  if (jpeg.empty()) return;
  auto copy = std::make_unique<std::string>(std::move(jpeg));
  const auto release = [](void* bytes) { delete static_cast<std::string*>(bytes); };
  if (cairo.surface_set_mime_data(surface, CAIRO_MIME_TYPE_JPEG, AsUnsigned(*copy), copy->size(), release,
                                  copy.get()) == CAIRO_STATUS_SUCCESS) {
    std::ignore = copy.release();
  }
}

/// An upright picture takes every pixel that it reaches into, so that abutting ones leave no seam.
Matrix OnWholePixels(const PlacedBitmap& picture) {
  const IntRect box = EnclosingPixels(picture.Bounds());
  const bool mirrored = picture.to_device.a < 0, upside_down = picture.to_device.d < 0;
  // Edges are swapped for a mirrored or upside-down picture, so that the new matrix keeps its
  // orientation: a box from 10 to 20 is passed as 20 to 10.
  return PlacedBitmap::On({mirrored ? box.x1 : box.x0, upside_down ? box.y1 : box.y0, mirrored ? box.x0 : box.x1,
                           upside_down ? box.y0 : box.y1});
}

}  // namespace

// Makes a context on an image, either in the caller's memory or in cairo's own. The caller's
// pixels are used in place: rows are width * 4 bytes apart, and the memory must outlast the image.
// cairo's limit on the sides is lower than that of IsSizeAllowed, so the status has to be checked
// as well.
std::unique_ptr<CairoDeviceContext> CairoDeviceContext::NewImage(const TCairoDLL* cairo, int width, int height,
                                                                 uint32_t* pixels) {
  if (!cairo || !Bitmap::IsSizeAllowed(width, height, PixelFormat::k32Bit)) return nullptr;
  auto surface = cairo->Own(pixels ? cairo->image_surface_create_for_data(reinterpret_cast<uint8_t*>(pixels),
                                                                          CAIRO_FORMAT_ARGB32, width, height, width * 4)
                                   : cairo->image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  if (cairo->surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  auto image = std::make_unique<CairoDeviceContext>(*cairo, std::move(surface), Geometry{width, height});
  image->is_image_ = true;
  return image;
}

// The context is created from surface_, so that member has to be initialised before context_. The
// last step puts the geometry into effect, since a new cairo context starts with the identity.
CairoDeviceContext::CairoDeviceContext(const TCairoDLL& cairo, TCairoDLL::Owner<cairo_surface_t> surface,
                                       const Geometry& geometry)
    : cairo_(cairo),
      surface_(std::move(surface)),
      context_(cairo.create(surface_.get()), cairo.destroy),
      geometry_(geometry) {
  SetMatrix({});
}

uint32_t* CairoDeviceContext::Pixels() {
  // Completes pending drawing before the memory is touched. Call this method again after further
  // drawing instead of keeping the pointer.
  cairo_.surface_flush(Surface());
  cairo_.surface_mark_dirty(Surface());  // cairo takes a new image for blank until told otherwise.
  return reinterpret_cast<uint32_t*>(cairo_.image_surface_get_data(Surface()));
}

Rect CairoDeviceContext::ClipBounds() const {
  Rect bounds;
  // cairo answers in the coordinates of the current matrix, which are device coordinates as long
  // as SetMatrix({}) is in effect.
  cairo_.clip_extents(Handle(), &bounds.x0, &bounds.y0, &bounds.x1, &bounds.y1);
  return bounds;
}

void CairoDeviceContext::WritePixels(const IntRect& area, const std::function<void(const PixelRows&)>& write) {
  WriteThroughBitmap(*this, area, write);
}

void CairoDeviceContext::SetMatrix(const Matrix& matrix) {
  // The given matrix applies first, then the step from device to surface.
  const cairo_matrix_t whole = ToCairo(matrix * geometry_.to_surface);
  cairo_.set_matrix(Handle(), &whole);
}

// Replaces the current path. cairo transforms points by the matrix in effect as they are added, so
// a later SetMatrix no longer moves them.
void CairoDeviceContext::SetPath(const DevicePath& path) {
  cairo_.new_path(Handle());
  const CairoPath sink{cairo_, Handle()};
  path.Replay(sink);
  cairo_.set_fill_rule(Handle(),
                       path.Rule() == FillRule::kWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  cairo_.set_antialias(Handle(), smoothing_ ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

bool CairoDeviceContext::SetSource(const SolidColor& solid) {
  cairo_.set_source_rgba(Handle(), RedOf(solid.color) / 255.0, GreenOf(solid.color) / 255.0,
                         BlueOf(solid.color) / 255.0, solid.alpha);
  return true;
}

bool CairoDeviceContext::SetSource(const LinearGradient& gradient) {
  const size_t count = gradient.ramp.size();
  const std::optional<Matrix> from_device = gradient.to_device.Inverse();
  const Point axis = gradient.to - gradient.from;
  const double square = axis.x * axis.x + axis.y * axis.y;
  // Written as a negation so that a NaN is refused along with an axis of no length.
  if (count < 2 || !from_device || !(square > 0)) return false;
  // Gradients are computed in fixed point, so the axis is restated in pixels: across the lines of equal colour.
  const Point slope{(axis.x * from_device->a + axis.y * from_device->b) / square,
                    (axis.x * from_device->c + axis.y * from_device->d) / square};
  const Point from = gradient.to_device.Apply(gradient.from);
  const Point to = from + slope * (1 / (slope.x * slope.x + slope.y * slope.y));
  if (!std::isfinite(to.x + to.y)) return false;
  const auto pattern = cairo_.Own(cairo_.pattern_create_linear(from.x, from.y, to.x, to.y));
  for (size_t i = 0; i < count; ++i) {
    const TColor color = gradient.ramp[i];
    // Spaces the colours evenly from 0 to 1: five of them lie at 0, 0.25, 0.5, 0.75 and 1.
    cairo_.pattern_add_color_stop_rgba(pattern.get(), i / (count - 1.0), RedOf(color) / 255.0, GreenOf(color) / 255.0,
                                       BlueOf(color) / 255.0, gradient.alpha);
  }
  // The end points are already in device coordinates, hence the identity. cairo takes its own
  // reference to the pattern, so the local one may go.
  return SetSource(pattern.get(), {}, gradient.beyond);
}

bool CairoDeviceContext::SetSource(const Texture& texture) {
  const auto image = NewImage(&cairo_, texture.width, texture.height);
  if (!image) return false;
  // Copied unchanged, so the texture must already have cairo's layout, with colours multiplied by
  // alpha. The image can be dropped on return because the pattern holds on to its surface.
  std::copy_n(texture.pixels, static_cast<size_t>(texture.width) * texture.height, image->Pixels());
  return SetSource(cairo_.Own(cairo_.pattern_create_for_surface(image->Surface())).get(), texture.to_device,
                   texture.beyond);
}

bool CairoDeviceContext::SetSource(const Brush& brush) {
  return std::visit([this](const auto& kind) { return SetSource(kind); }, brush);
}

// Makes the pattern the current source. On false the previous source is still set, so a caller
// must not go on to paint.
bool CairoDeviceContext::SetSource(cairo_pattern_t* pattern, const Matrix& to_device, Beyond beyond) {
  // Indexed by the value of Beyond, so the order here must match that enum.
  constexpr cairo_extend_t kExtends[] = {CAIRO_EXTEND_NONE, CAIRO_EXTEND_REPEAT, CAIRO_EXTEND_PAD};
  const std::optional<Matrix> inverse = IsUsable(to_device) ? to_device.Inverse() : std::nullopt;
  if (!inverse) return false;
  // cairo wants the way from device to pattern, which is the inverse of what is passed in.
  const cairo_matrix_t matrix = ToCairo(*inverse);
  cairo_.pattern_set_matrix(pattern, &matrix);
  cairo_.pattern_set_extend(pattern, kExtends[static_cast<int>(beyond)]);
  cairo_.set_source(Handle(), pattern);
  return true;
}

void CairoDeviceContext::FillPath(const DevicePath& path, const Brush& brush) {
  if (!SetSource(brush)) return;
  SetPath(path);
  cairo_.fill(Handle());
}

void CairoDeviceContext::StrokePath(const DevicePath& path, const Pen& pen) {
  constexpr double kWidestPen = 1e5;
  // The source is set while the plain matrix is in effect. cairo ties a pattern to the matrix of
  // that moment, so the shape of the pen does not distort the brush.
  if (!(pen.width > 0) || !SetSource(pen.brush)) return;
  SetPath(path);
  cairo_.set_line_width(Handle(), std::min(pen.width, kWidestPen));
  // The casts here and below need the values of the pen's enums to equal those of cairo.
  cairo_.set_line_cap(Handle(), static_cast<cairo_line_cap_t>(pen.cap));
  cairo_.set_line_join(Handle(), static_cast<cairo_line_join_t>(pen.join));
  cairo_.set_miter_limit(Handle(), std::max(1.0, pen.miter_limit));
  const bool dashed = HasUsableDashes(pen, path);
  // A count of 0 turns dashing off, and also clears what an earlier stroke has set.
  cairo_.set_dash(Handle(), pen.dashes.data(), dashed ? static_cast<int>(pen.dashes.size()) : 0, pen.dash_offset);
  // Must come after SetPath and before the stroke: the path is then fixed, and the shape affects
  // only the outline of the pen and its dashes.
  if (IsUsable(pen.shape)) SetMatrix(pen.shape);
  cairo_.stroke(Handle());
  SetMatrix({});
}

void CairoDeviceContext::DrawBitmap(const PlacedBitmap& picture) {
  const Matrix place = is_image_ && picture.IsUpright() ? OnWholePixels(picture) : picture.to_device;
  if (picture.bitmap.Empty() || !IsUsable(place)) return;
  const int width = std::min(picture.bitmap.Width(), kLongestImageSide - 1);
  const int height = std::min(picture.bitmap.Height(), kLongestImageSide - 1);
  const auto surface = NewSurfaceOf(cairo_, picture.bitmap, width, height);
  // Once set, this stays set, so that Flush reports the missing picture even if later ones
  // succeed.
  lost_picture_ |= !surface;
  if (!surface) return;
  if (encode_jpeg_ && SuitsJpeg(picture)) AttachJpeg(cairo_, surface.get(), encode_jpeg_(picture.bitmap));

  const auto pattern = cairo_.Own(cairo_.pattern_create_for_surface(surface.get()));
  // Compares the length of the placed sides with the pixels of the picture. On an image, shrinking
  // is filtered even when smoothing is not asked for, as taking the nearest pixels would drop fine
  // lines.
  const bool shrinks = std::hypot(place.a, place.b) < width || std::hypot(place.c, place.d) < height;
  cairo_.pattern_set_filter(pattern.get(),
                            picture.smooth || (shrinks && is_image_) ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
  SaveDC();
  if (is_image_) {  // The edge is then as sharp as that of a path, rather than fading over a pixel of the picture.
    DevicePath outline;
    for (const Point corner : {Point{0, 0}, {1, 0}, {1, 1}, {0, 1}}) outline.LineTo(place.Apply(corner));
    IntersectClip(outline);
  }
  // Takes picture pixels to the unit square and from there to the device. It uses the reduced
  // width and height, so a thinned picture still covers its full area.
  const Matrix to_device = Matrix::Scaling(1.0 / width, 1.0 / height) * place;
  // On an image the last colour continues past the edge, so the filter does not blend in
  // transparency there, and the clip cuts off the excess. Elsewhere nothing is drawn beyond the
  // picture.
  if (SetSource(pattern.get(), to_device, is_image_ ? Beyond::kLastColor : Beyond::kNothing)) {
    cairo_.paint_with_alpha(Handle(), picture.alpha);
  }
  RestoreDC();
}

void CairoDeviceContext::SaveDC() {
  ++saves_;
  cairo_.save(Handle());
}

void CairoDeviceContext::RestoreDC() {
  // Unmatched calls are ignored, because a restore without a save would put the cairo context into
  // a lasting error state.
  if (saves_ == 0) return;
  --saves_;
  cairo_.restore(Handle());
}

void CairoDeviceContext::IntersectClip(const DevicePath& path) {
  const std::optional<Rect> rect = is_image_ ? path.AsRectangle() : std::nullopt;
  // Only a rectangle with an area is widened. An empty one is passed on as it is, so that rounding
  // cannot open a clip that should let nothing through.
  SetPath(rect && !rect->IsEmpty() ? DevicePath::Rectangle(ToRect(EnclosingPixels(*rect))) : path);
  cairo_.clip(Handle());
}

// The status of a cairo context keeps its first error, so one check here covers all the drawing
// calls before it.
bool CairoDeviceContext::Flush() { return !lost_picture_ && cairo_.status(Handle()) == CAIRO_STATUS_SUCCESS; }

}  // namespace veldomark
