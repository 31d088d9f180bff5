// The functions of gdiplus.so: those calls of the GDI+ flat interface that the engine makes, on our device contexts.
// Each object is deleted by the call that is named for it. Coordinates are pixels, and matrices have no object of
// their own.
#pragma once

#include <cstdint>

namespace veldomark {

class Bitmap;
class DeviceContext;
struct Matrix;

namespace gdiplus {

enum class Status { kOk, kGenericError, kInvalidParameter, kOutOfMemory, kNotInitialized = 18 };
enum class FillMode { kAlternate, kWinding };
enum class WrapMode { kTile, kClamp = 4 };
enum class LineCap { kFlat, kSquare, kRound };
enum class LineJoin { kMiter, kBevel, kRound };
enum class SmoothingMode { kDefault, kHighSpeed, kHighQuality, kNone, kAntiAlias };
enum class InterpolationMode {
  kDefault,
  kLowQuality,
  kHighQuality,
  kBilinear,
  kBicubic,
  kNearestNeighbor,
  kHighQualityBilinear,
  kHighQualityBicubic
};
/// Unless it is kHighQuality or kHalf, whole coordinates name the middle of a pixel rather than its corner.
enum class PixelOffsetMode { kDefault, kHighSpeed, kHighQuality, kNone, kHalf };

/// 0xAARRGGBB, not premultiplied.
using Argb = uint32_t;

struct PointF {
  float x;
  float y;
};

struct RectF {
  float x;
  float y;
  float width;
  float height;
};

struct GpBrush;
struct GpGraphics;
struct GpImage;
struct GpPath;
struct GpPen;
struct GpRegion;

#pragma GCC visibility push(default)
extern "C" {

/// Graphics can be made between these two calls, which nest.
Status GdiplusStartup();
void GdiplusShutdown();

/// The device must outlive the graphics, which leave its clip as they found it.
Status GdipCreateFromHDC(DeviceContext* device, GpGraphics** graphics);
/// For an image made by GdipCreateBitmapFromScan0.
Status GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics);
Status GdipDeleteGraphics(GpGraphics* graphics);
Status GdipSetSmoothingMode(GpGraphics* graphics, SmoothingMode mode);
Status GdipSetInterpolationMode(GpGraphics* graphics, InterpolationMode mode);
Status GdipSetPixelOffsetMode(GpGraphics* graphics, PixelOffsetMode mode);

/// The types are those of DevicePath.
Status GdipCreatePath2(const PointF* points, const uint8_t* types, int count, FillMode mode, GpPath** path);
Status GdipDeletePath(GpPath* path);
Status GdipFillPath(GpGraphics* graphics, const GpBrush* brush, const GpPath* path);
Status GdipDrawPath(GpGraphics* graphics, const GpPen* pen, const GpPath* path);

/// Intersects the clip with the path.
Status GdipSetClipPath(GpGraphics* graphics, const GpPath* path);
Status GdipCreateRegion(GpRegion** region);
Status GdipGetClip(const GpGraphics* graphics, GpRegion* region);
/// Replaces the clip.
Status GdipSetClipRegion(GpGraphics* graphics, const GpRegion* region);
Status GdipDeleteRegion(GpRegion* region);
Status GdipGetVisibleClipBounds(const GpGraphics* graphics, RectF* bounds);

Status GdipCreateSolidFill(Argb color, GpBrush** brush);
/// Opaque, and repeats beyond its ends.
Status GdipCreateLineBrush(const PointF* from, const PointF* to, Argb first, Argb last, GpBrush** brush);
/// Replaces the two colours with several, at even steps.
Status GdipSetLinePresetBlend(GpBrush* brush, const Argb* colors, int count);
Status GdipSetLineTransform(GpBrush* brush, const Matrix* matrix);
/// For an image made by GdipCreateBitmapFromScan0, whose pixels must outlive the brush.
Status GdipCreateTexture2(const GpImage* image, WrapMode mode, GpBrush** brush);
Status GdipSetTextureTransform(GpBrush* brush, const Matrix* matrix);
Status GdipDeleteBrush(GpBrush* brush);

Status GdipCreatePen1(Argb color, float width, GpPen** pen);
/// In widths of the pen, like the offset.
Status GdipSetPenDashArray(GpPen* pen, const float* dashes, int count);
Status GdipSetPenDashOffset(GpPen* pen, float offset);
Status GdipSetPenLineJoin(GpPen* pen, LineJoin join);
/// For both ends of a line and of each dash.
Status GdipSetPenEndCap(GpPen* pen, LineCap cap);
Status GdipSetPenMiterLimit(GpPen* pen, float limit);
Status GdipSetPenTransform(GpPen* pen, const Matrix* matrix);
Status GdipDeletePen(GpPen* pen);

/// These borrow their pixels. `scan0` holds premultiplied 0xAARRGGBB, top row first, without padding.
Status GdipCreateBitmapFromScan0(int width, int height, uint32_t* scan0, GpImage** image);
Status GdipCreateBitmapFromHBITMAP(const Bitmap* bitmap, GpImage** image);
/// For an image made by GdipCreateBitmapFromHBITMAP. The corners are the upper left, upper right and lower left.
Status GdipDrawImagePoints(GpGraphics* graphics, const GpImage* image, const PointF* corners, float alpha);
Status GdipDisposeImage(GpImage* image);
}
#pragma GCC visibility pop

}  // namespace gdiplus
}  // namespace veldomark
