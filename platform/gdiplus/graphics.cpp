// Graphics, with their modes and their clip, and the calls that draw.
#include <atomic>

#include "platform/gdi/cairo_device_context.h"
#include "platform/gdiplus/objects.h"

namespace veldomark::gdiplus {
namespace {

// Counts nested startups; GdipCreateFromHDC refuses to work while none is open.
std::atomic<int> start_count = 0;

/// A region is a chain of paths to intersect, so that taking a copy of the clip costs nothing.
struct ClipLink {
  ~ClipLink() {  // A long chain would overflow the stack if each link freed the next.
    while (outer && outer.use_count() == 1) outer = std::shared_ptr(std::move(outer->outer));
  }

  std::shared_ptr<ClipLink> outer;
  std::shared_ptr<const DevicePath> path;
  // The box around the intersection of this path with all those further out.
  Rect bounds;
  // The outermost link has depth 0, which is also its index in GpGraphics::applied.
  size_t depth = 0;
};

}  // namespace

// Later clips add new links in front of the chain and leave the old ones as they are, so a region
// keeps the clip it was given.
struct GpRegion {
  std::shared_ptr<ClipLink> innermost;  ///< Null for the whole plane.
};

struct GpGraphics {
  // Gives back the saves still open on the device. This runs before the members go, so own_device
  // still exists.
  ~GpGraphics() { UnwindClip(0); }

  /// The device, once it has the present clip and modes.
  DeviceContext& Prepared() {
    // The clip calls only change the chain, and the device catches up here. With A, B, C applied
    // and A, B, D wanted, the walk inwards to outwards collects D and stops at B, whose depth is
    // 1. Two saves are kept, C is restored away, and D is applied.
    std::vector<const std::shared_ptr<ClipLink>*> missing;
    const std::shared_ptr<ClipLink>* link = &clip;
    for (; *link && !IsApplied(*link); link = &(*link)->outer) missing.push_back(link);
    UnwindClip(*link ? (*link)->depth + 1 : 0);
    device.SetSmoothing(smoothing == SmoothingMode::kHighQuality || smoothing == SmoothingMode::kAntiAlias);
    // The last one collected is the outermost, so working from the back keeps each link at the
    // index that equals its depth.
    for (; !missing.empty(); missing.pop_back()) {
      device.SaveDC();
      device.IntersectClip(*applied.emplace_back(*missing.back())->path);
    }
    return device;
  }

  bool IsApplied(const std::shared_ptr<ClipLink>& link) const {
    // A link's outer chain is fixed, so finding it at its depth means that all links further out
    // are applied as well. As applied shares ownership, no new link can have the address of one it
    // lists.
    return link->depth < applied.size() && applied[link->depth] == link;
  }

  void UnwindClip(size_t depth) {
    for (; applied.size() > depth; applied.pop_back()) device.RestoreDC();
  }

  Rect VisibleBounds() const { return clip ? clip->bounds : Rect{0, 0, 1.0 * device.Width(), 1.0 * device.Height()}; }

  Point PixelOffset() const {
    const bool at_corners = pixel_offset == PixelOffsetMode::kHighQuality || pixel_offset == PixelOffsetMode::kHalf;
    // The device counts from pixel corners, so by default coordinate 3 becomes 3.5.
    return at_corners ? Point{} : Point{0.5, 0.5};
  }

  std::shared_ptr<const DevicePath> OnDevice(const GpPath& path) const {
    // Without an offset the path itself is shared; otherwise a shifted copy is made.
    if (PixelOffset() == Point{}) return path.path;
    return std::make_shared<const DevicePath>(path.path->Mapped([this](Point p) { return p + PixelOffset(); }));
  }

  DeviceContext& device;
  // Null when the caller owns the device.
  std::unique_ptr<DeviceContext> own_device;
  SmoothingMode smoothing = SmoothingMode::kDefault;
  InterpolationMode interpolation = InterpolationMode::kDefault;
  PixelOffsetMode pixel_offset = PixelOffsetMode::kDefault;
  std::shared_ptr<ClipLink> clip;
  std::vector<std::shared_ptr<ClipLink>> applied;  ///< The device has one save for each.
};

Status GdiplusStartup() {
  ++start_count;
  return Status::kOk;
}

void GdiplusShutdown() { --start_count; }

Status GdipCreateFromHDC(DeviceContext* device, GpGraphics** graphics) {
  if (start_count <= 0) return Status::kNotInitialized;
  return Call({device, graphics}, [&] { *graphics = new GpGraphics{*device}; });
}

Status GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics) {
  // Passing the pixels makes an image that has none count as a missing argument, and the test
  // keeps a null image from being read.
  return Call({image ? image->pixels : nullptr, graphics}, [&] {
    auto device = CairoDeviceContext::NewImage(TCairoDLL::System(), image->width, image->height, image->pixels);
    if (!device) return Status::kOutOfMemory;
    *graphics = new GpGraphics{*device, std::move(device)};
    return Status::kOk;
  });
}

Status GdipDeleteGraphics(GpGraphics* graphics) { return Delete(graphics); }

Status GdipSetSmoothingMode(GpGraphics* graphics, SmoothingMode mode) {
  return Call({graphics}, [&] { graphics->smoothing = mode; });
}

Status GdipSetInterpolationMode(GpGraphics* graphics, InterpolationMode mode) {
  return Call({graphics}, [&] { graphics->interpolation = mode; });
}

Status GdipSetPixelOffsetMode(GpGraphics* graphics, PixelOffsetMode mode) {
  return Call({graphics}, [&] { graphics->pixel_offset = mode; });
}

Status GdipFillPath(GpGraphics* graphics, const GpBrush* brush, const GpPath* path) {
  return Call({graphics, brush, path},
              [&] { graphics->Prepared().FillPath(*graphics->OnDevice(*path), brush->brush); });
}

Status GdipDrawPath(GpGraphics* graphics, const GpPen* pen, const GpPath* path) {
  return Call({graphics, pen, path}, [&] { graphics->Prepared().StrokePath(*graphics->OnDevice(*path), pen->pen); });
}

Status GdipDrawImagePoints(GpGraphics* graphics, const GpImage* image, const PointF* corners, float alpha) {
  return Call({graphics, image ? image->bitmap : nullptr, corners}, [&] {
    const Point origin = ToPoint(corners[0]) + graphics->PixelOffset();
    // The offset moves only the origin, since it cancels out in the two edges. Corners (10, 20),
    // (40, 20) and (10, 60) give edges (30, 0) and (0, 40), and by default the origin (10.5,
    // 20.5).
    const Point across = ToPoint(corners[1]) - ToPoint(corners[0]), down = ToPoint(corners[2]) - ToPoint(corners[0]);
    graphics->Prepared().DrawBitmap({*image->bitmap,
                                     {across.x, across.y, down.x, down.y, origin.x, origin.y},
                                     alpha,
                                     graphics->interpolation != InterpolationMode::kNearestNeighbor});
  });
}

Status GdipSetClipPath(GpGraphics* graphics, const GpPath* path) {
  return Call({graphics, path}, [&] {
    auto link = std::make_shared<ClipLink>();
    link->path = graphics->OnDevice(*path);
    // Bounds and depth must be read before the old clip is moved into the new link, which leaves
    // graphics->clip null.
    link->bounds = graphics->VisibleBounds().Intersection(link->path->Bounds());
    link->depth = graphics->clip ? graphics->clip->depth + 1 : 0;
    link->outer = std::move(graphics->clip);
    graphics->clip = std::move(link);
  });
}

Status GdipCreateRegion(GpRegion** region) {
  return Call({region}, [&] { *region = new GpRegion; });
}

Status GdipGetClip(const GpGraphics* graphics, GpRegion* region) {
  return Call({graphics, region}, [&] { region->innermost = graphics->clip; });
}

Status GdipSetClipRegion(GpGraphics* graphics, const GpRegion* region) {
  // Going back to an earlier clip costs only restores at the next drawing, as the links they share
  // stay applied.
  return Call({graphics, region}, [&] { graphics->clip = region->innermost; });
}

Status GdipDeleteRegion(GpRegion* region) { return Delete(region); }

Status GdipGetVisibleClipBounds(const GpGraphics* graphics, RectF* bounds) {
  return Call({graphics, bounds}, [&] {
    // This is a box around the clip, whose paths may cover less of it; without a clip it is the
    // whole device.
    const Rect box = graphics->VisibleBounds();
    *bounds = {static_cast<float>(box.x0), static_cast<float>(box.y0), static_cast<float>(box.Width()),
               static_cast<float>(box.Height())};
  });
}

}  // namespace veldomark::gdiplus
