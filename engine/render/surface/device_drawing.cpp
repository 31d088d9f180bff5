/*
 * Turns the paths, line styles, inks and images of the drawing facade into the paths, pens,
 * brushes and placed bitmaps of a device. The conversions keep no state between calls. Paths are
 * mapped to device space here, so a pen's width and dashes are scaled to match.
 */
#include "engine/render/surface/device_drawing.h"

#include "engine/render/patterns/pattern.h"

namespace veldomark {
namespace {

class DevicePathSink final : public PathSink {
 public:
  explicit DevicePathSink(DevicePath& path) : path_(path) {}

  void MoveTo(Point p) override { path_.MoveTo(p); }
  void LineTo(Point p) override { path_.LineTo(p); }
  void CurveTo(Point a, Point b, Point end) override { path_.CurveTo(a, b, end); }
  void Close() override { path_.Close(); }

 private:
  DevicePath& path_;
};

/// Whether the matrix keeps circles round.
bool IsConformal(const Matrix& m) {
  constexpr double kTolerance = 0.01;
  const double across = m.a * m.a + m.b * m.b, down = m.c * m.c + m.d * m.d;
  // The axes must be about equally long and at right angles: lengths of 100 and 100.4 pass, as
  // their squares differ by 80.16 of the 100 allowed, while 100 and 101 fail with 201.
  return std::abs(across - down) + std::abs(m.a * m.c + m.b * m.d) <= kTolerance * across;
}

// A set bit becomes alpha 255 and a clear one 0, the highest bit of a byte being its leftmost
// pixel: x = 10 tests 0x20 in the second byte of the row.
Bitmap ColorStencil(const Bitmap& stencil, TColor color) {
  Bitmap picture(stencil.Width(), stencil.Height(), PixelFormat::k32Bit);
  picture.SetHasAlpha(true);
  for (int y = 0; y < picture.Height(); ++y) {
    const uint8_t* bits = stencil.ScanLine(y);
    uint8_t* pixel = picture.ScanLine(y);
    for (int x = 0; x < picture.Width(); ++x) {
      *pixel++ = BlueOf(color);
      *pixel++ = GreenOf(color);
      *pixel++ = RedOf(color);
      *pixel++ = bits[x / 8] & 0x80 >> x % 8 ? 255 : 0;
    }
  }
  return picture;
}

}  // namespace

void AppendToDevicePath(const CanvasPath& path, const Matrix& matrix, DevicePath& out) {
  DevicePathSink sink(out);
  path.Replay(matrix, sink);
}

DevicePath ToDevicePath(const CanvasPath& path, const DrawingStyle& style) {
  DevicePath result;
  result.SetRule(style.fill_mode == TPDFFillMode::kWinding ? FillRule::kWinding : FillRule::kAlternate);
  AppendToDevicePath(path, style.xform, result);
  return result;
}

Pen ToPen(const DrawingStyle& style, double thinnest) {
  const LineStyle& line = style.line;
  const Matrix& m = style.xform;
  // One width has to stand for both axes, and the pen's shape holds the rest: a scaling of 2 by 8
  // gives sqrt(16) = 4 here and a shape of 0.5 by 2.
  const double scale = std::sqrt(std::abs(m.Determinant()));
  const auto known = [](int style) { return style >= 0 && style <= 2 ? style : 0; };
  Pen pen{.brush = SolidColor{style.stroke.color, style.stroke.alpha},
          .width = line.width * scale,
          .cap = static_cast<LineCap>(known(line.cap)),
          .join = static_cast<LineJoin>(known(line.join)),
          .miter_limit = line.miter_limit,
          .dashes = line.dashes,
          .dash_offset = line.dash_phase * scale};
  for (double& dash : pen.dashes) dash *= scale;
  // Negated so that a width of NaN also gets the thinnest pen. A line of finite width under a
  // matrix of determinant 0 ends here too, and so never reaches the division by scale.
  if (!(pen.width > 1)) {
    pen.width = thinnest;
  } else if (!IsConformal(m)) {
    pen.shape = {m.a / scale, m.b / scale, m.c / scale, m.d / scale};
  }
  return pen;
}

std::optional<LinearGradient> ToGradient(const Ink& ink) {
  if (!ink.pattern || ink.pattern->Shading().type != ShadingType::kAxial) return std::nullopt;
  const ShadingGeometry& shading = ink.pattern->Shading();
  return LinearGradient{{shading.coords[0], shading.coords[1]},
                        {shading.coords[2], shading.coords[3]},
                        ink.pattern->GetRamp(),
                        ink.pattern->GetMatrix() * ink.page_matrix,
                        shading.extend[0] ? Beyond::kLastColor : Beyond::kNothing,
                        ink.alpha};
}

// A step of zero means that the tile is painted once, with nothing around it.
Texture ToTexture(const TileImage& tile) {
  return {tile.Pixels(), tile.width, tile.height, tile.to_device,
          tile.step == Point{} ? Beyond::kNothing : Beyond::kRepeat};
}

// Bitmap rows run downwards and the image's unit square upwards, so y becomes 1 - y before the
// style's matrix applies: the top edge moves from 0 to 1.
DeviceImage::DeviceImage(const CanvasImage& image, const DrawingStyle& style)
    : colored_stencil_(image.is_stencil ? ColorStencil(image.bitmap, style.fill.color) : Bitmap()),
      placed_{image.is_stencil ? colored_stencil_ : image.bitmap, Matrix{1, 0, 0, -1, 0, 1} * style.xform,
              style.fill.alpha, image.interpolate} {}

}  // namespace veldomark
