// Paths, brushes, pens and images.
#include "platform/gdiplus/objects.h"

namespace veldomark::gdiplus {
namespace {

// The shifts leave the higher bytes in place, so only the low byte of each argument is the
// channel.
TColor ColorOf(Argb argb) { return MakeColor(argb >> 16, argb >> 8, argb); }
// Alpha is the top byte, scaled to 0 to 1: 0x80 becomes 128 / 255, about 0.5.
SolidColor SolidOf(Argb argb) { return {ColorOf(argb), (argb >> 24) / 255.0}; }

/// Changes a brush that must be of the kind.
template <typename Kind, typename Change>
Status ChangeBrush(GpBrush* brush, const void* argument, Change change) {
  // A null brush and a brush of another kind both end as a null pointer here, which Call answers
  // with kInvalidParameter before the change runs.
  Kind* kind = brush ? std::get_if<Kind>(&brush->brush) : nullptr;
  return Call({kind, argument}, [&] { change(*kind); });
}

}  // namespace

Status GdipCreatePath2(const PointF* points, const uint8_t* types, int count, FillMode mode, GpPath** path) {
  return Call({path}, [&] {
    DevicePath made;
    made.SetRule(mode == FillMode::kWinding ? FillRule::kWinding : FillRule::kAlternate);
    for (int i = 0; i < count; ++i) {
      // The closing flag shares the byte with the type, so it is masked off here and tested on its
      // own below.
      const int type = types[i] & ~DevicePath::kCloses;
      if (type == DevicePath::kStart) {
        made.MoveTo(ToPoint(points[i]));
      } else if (type == DevicePath::kLine) {
        made.LineTo(ToPoint(points[i]));
      } else if (type == DevicePath::kBezier && i + 2 < count) {
        // A curve takes three entries, of which i is the first. With a count of 4 and the curve at
        // 1, 1 + 2 < 4 holds and entry 3 is the last one read.
        made.CurveTo(ToPoint(points[i]), ToPoint(points[i + 1]), ToPoint(points[i + 2]));
        // Leaves i on the end point, so the closing flag is read from the last of the three
        // entries and the loop goes on behind it.
        i += 2;
      } else {
        // An unknown type or a curve cut short ends the call before the handle is written; the
        // half-built path is a local and goes with it.
        return Status::kInvalidParameter;
      }
      if (types[i] & DevicePath::kCloses) made.Close();
    }
    *path = new GpPath{std::make_shared<const DevicePath>(std::move(made))};
    return Status::kOk;
  });
}

// Deleting null is reported as kInvalidParameter, not passed over.
Status GdipDeletePath(GpPath* path) { return Delete(path); }

Status GdipCreateSolidFill(Argb color, GpBrush** brush) {
  return Call({brush}, [&] { *brush = new GpBrush{SolidOf(color)}; });
}

Status GdipCreateLineBrush(const PointF* from, const PointF* to, Argb first, Argb last, GpBrush** brush) {
  return Call({from, to, brush}, [&] {
    *brush = new GpBrush{LinearGradient{ToPoint(*from), ToPoint(*to), {ColorOf(first), ColorOf(last)}}};
  });
}

Status GdipSetLinePresetBlend(GpBrush* brush, const Argb* colors, int count) {
  return ChangeBrush<LinearGradient>(brush, colors, [&](LinearGradient& gradient) {
    // The new ramp replaces the two colours given at creation, while the end points of the
    // gradient stay.
    gradient.ramp.resize(count);
    std::transform(colors, colors + count, gradient.ramp.begin(), ColorOf);
  });
}

Status GdipSetLineTransform(GpBrush* brush, const Matrix* matrix) {
  return ChangeBrush<LinearGradient>(brush, matrix, [&](LinearGradient& gradient) { gradient.to_device = *matrix; });
}

Status GdipCreateTexture2(const GpImage* image, WrapMode mode, GpBrush** brush) {
  // An image made from a Bitmap has no pixels, so it is refused here just like a null image.
  return Call({image ? image->pixels : nullptr, brush}, [&] {
    // Modes other than kTile paint nothing outside the image.
    const Beyond beyond = mode == WrapMode::kTile ? Beyond::kRepeat : Beyond::kNothing;
    *brush = new GpBrush{Texture{image->pixels, image->width, image->height, {}, beyond}};
  });
}

Status GdipSetTextureTransform(GpBrush* brush, const Matrix* matrix) {
  return ChangeBrush<Texture>(brush, matrix, [&](Texture& texture) { texture.to_device = *matrix; });
}

Status GdipDeleteBrush(GpBrush* brush) { return Delete(brush); }

Status GdipCreatePen1(Argb color, float width, GpPen** pen) {
  return Call({pen}, [&] { *pen = new GpPen{{SolidOf(color), width}}; });
}

Status GdipSetPenDashArray(GpPen* pen, const float* dashes, int count) {
  return Call({pen, dashes}, [&] {
    pen->pen.dashes.assign(dashes, dashes + count);
    // Dashes arrive in multiples of the pen width and are stored as lengths: a dash of 3 on a pen
    // of width 2 becomes 6.
    for (double& dash : pen->pen.dashes) dash *= pen->pen.width;
  });
}

Status GdipSetPenDashOffset(GpPen* pen, float offset) {
  // Scaled by the width like the dashes, so that both stay in the same unit.
  return Call({pen}, [&] { pen->pen.dash_offset = offset * pen->pen.width; });
}

Status GdipSetPenLineJoin(GpPen* pen, LineJoin join) {
  using enum veldomark::LineJoin;
  return Call({pen}, [&] {
    // The qualified names are the flat interface's, the bare ones the drawing tools'. Any other
    // value falls back to a miter.
    pen->pen.join = join == LineJoin::kRound ? kRound : join == LineJoin::kBevel ? kBevel : kMiter;
  });
}

Status GdipSetPenEndCap(GpPen* pen, LineCap cap) {
  using enum veldomark::LineCap;
  return Call({pen}, [&] {
    pen->pen.cap = cap == LineCap::kRound ? kRound : cap == LineCap::kSquare ? kSquare : kFlat;
  });
}

Status GdipSetPenMiterLimit(GpPen* pen, float limit) {
  return Call({pen}, [&] { pen->pen.miter_limit = limit; });
}

Status GdipSetPenTransform(GpPen* pen, const Matrix* matrix) {
  return Call({pen, matrix}, [&] { pen->pen.shape = {matrix->a, matrix->b, matrix->c, matrix->d}; });
}

Status GdipDeletePen(GpPen* pen) { return Delete(pen); }

Status GdipCreateBitmapFromScan0(int width, int height, uint32_t* scan0, GpImage** image) {
  // The image keeps the caller's pointer without a copy, so the pixels must outlive it. Disposing
  // of the image frees the handle alone.
  return Call({scan0, image}, [&] { *image = new GpImage{nullptr, scan0, width, height}; });
}

Status GdipCreateBitmapFromHBITMAP(const Bitmap* bitmap, GpImage** image) {
  return Call({bitmap, image}, [&] { *image = new GpImage{bitmap}; });
}

Status GdipDisposeImage(GpImage* image) { return Delete(image); }

}  // namespace veldomark::gdiplus
