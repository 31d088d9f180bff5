// The C interface: making, combining and delivering surfaces.
#include <utility>

#include "platform/gdi/device_context.h"
#include "renderer/interface/handle.h"

using namespace veldomark;
using namespace veldomark::raster;

namespace {

/// AGG's fixed-point coordinates end soon after.
constexpr int kLargestSide = 1 << 22;
// Bounds the area apart from the sides: two sides of 1 << 22 each pass the side limit but would
// make 1 << 44 pixels. A square page passes up to 23170 a side.
constexpr size_t kMostPixels = size_t{1} << 29;

bool IsPossibleSize(int width, int height) {
  // The order matters: Area is reached only once both sides are known to lie between 1 and
  // kLargestSide.
  return width > 0 && height > 0 && std::max(width, height) <= kLargestSide &&
         Area(IntRect{0, 0, width, height}) <= kMostPixels;
}

// Turns a failed construction, such as one out of memory, into null, so that no exception crosses
// the C interface. An exception not derived from std::exception would end the process here,
// because of noexcept.
template <typename... Arguments>
KemR_renderer_t* NewHandle(const Arguments&... arguments) noexcept {
  try {
    return new KemR_renderer_t(arguments...);
  } catch (const std::exception&) {
    return nullptr;
  }
}

// Tabulates the callback up front, so neither it nor `data` is needed after the call. Entry i
// holds the transfer of i / 255: entry 51 is that of 0.2.
SoftMask::Transfer SampleTransfer(KemR_value_callback callback, void* data) {
  SoftMask::Transfer transfer;
  for (size_t i = 0; i < transfer.size(); ++i) {
    const double input = static_cast<double>(i) / 255;
    double value = input;
    // A null callback, or one that returns 0, leaves the entry at its input, whatever was written
    // to `value`. One that returns non-zero without writing gives the input too.
    transfer[i] = ToByte(callback && callback(data, input, &value) ? value : input);
  }
  return transfer;
}

}  // namespace

KemR_renderer_t* KemR_renderer_create(int width, int height) {
  return IsPossibleSize(width, height) ? NewHandle(IntRect{0, 0, width, height}) : nullptr;
}

KemR_renderer_t* KemR_renderer_win32_create(void* dc) {
  const auto* context = static_cast<const DeviceContext*>(dc);
  return context ? KemR_renderer_create(context->Width(), context->Height()) : nullptr;
}

KemR_renderer_t* KemR_renderer_tile_create(int width, int height) { return KemR_renderer_create(width, height); }

KemR_renderer_t* KemR_renderer_band_create(int width, int height, int top, int bottom) {
  // The whole page must pass the size test, even when the band is a few rows high.
  if (!IsPossibleSize(width, height)) return nullptr;
  return NewHandle(IntRect{0, 0, width, height}, Rows{top, bottom});
}

KemR_renderer_t* KemR_renderer_group_create(KemR_renderer_t* parent, int transparency, int knockout, int isolated) {
  if (!parent) return nullptr;
  // The cast makes NewHandle deduce Context, so the constructor is chosen for a context and not
  // for another handle. Knockout counts only together with `transparency`, which has no other
  // effect here.
  return NewHandle(static_cast<const Context&>(*parent),
                   GroupKind{.isolated = isolated != 0, .knockout = transparency && knockout});
}

void KemR_renderer_destroy(KemR_renderer_t* renderer) { delete renderer; }

void KemR_renderer_draw_to_DC(KemR_renderer_t* renderer, void* dc, int left, int top, int /*bits_per_pixel*/) {
  auto* context = static_cast<DeviceContext*>(dc);
  // Multiplying by 1.0 makes the offset a double first, since std::abs of the lowest int would
  // overflow.
  if (!context || std::abs(1.0 * left) > kMaxCoordinate || std::abs(1.0 * top) > kMaxCoordinate) return;
  With(renderer, [&](Context& page) {
    IntRect frame = page.Frame();
    // Cuts the frame to the rows held, so a band leaves the rest of the device context alone.
    frame.y0 = std::max(frame.y0, page.Pixels().Held().y0);
    frame.y1 = std::min(frame.y1, page.Pixels().Held().y1);
    if (frame.IsEmpty()) return;
    context->WritePixels(Moved(frame, left, top),
                         [&](const PixelRows& rows) { DeliverOverWhite(page.Pixels(), rows, left, top); });
  });
}

void KemR_renderer_draw_to_memory(KemR_renderer_t* renderer, void* buffer, int width, int height, int bits_per_pixel) {
  if (!buffer || !IsPossibleSize(width, height) || (bits_per_pixel != 24 && bits_per_pixel != 32)) return;
  With(renderer, [&](Context& page) {
    const ptrdiff_t stride = ptrdiff_t{width} * (bits_per_pixel / 8);
    // Page row 0 goes last in the buffer and the negative stride walks back. At 10 x 3 and 24 bits
    // the stride is 30: row 0 starts at byte 60, row 2 at byte 0.
    uint8_t* top_row = static_cast<uint8_t*>(buffer) + (height - 1) * stride;
    DeliverOverWhite(page.Pixels(), {{0, 0, width, height}, top_row, -stride, bits_per_pixel / 8}, 0, 0);
  });
}

void KemR_renderer_tile_copy_buffer(KemR_renderer_t* tile, void* buffer) {
  if (!tile || !buffer) return;
  const IntRect box = tile->Pixels().Box();
  auto* row = static_cast<Pixel*>(buffer);
  for (int y = box.y0; y < box.y1; ++y, row += box.Width()) tile->Pixels().Read(box.x0, y, box.Width(), row);
}

const void* KemR_renderer_tile_buffer(KemR_renderer_t* tile) { return tile ? tile->Pixels().Settle() : nullptr; }

void KemR_renderer_clear_surface(KemR_renderer_t* renderer, double red, double green, double blue, double alpha) {
  // Scaling the opaque colour by alpha scales its channels along with its alpha, which gives the
  // premultiplied form that surfaces hold.
  if (renderer) renderer->Pixels().Clear(Scale(OpaqueColor(red, green, blue), ToByte(alpha)));
}

void KemR_renderer_blend_group(KemR_renderer_t* renderer, KemR_renderer_t* group, double alpha, int blend_mode) {
  // With is handed only `renderer`, so the group is tested before the lambda dereferences it.
  if (!group) return;
  With(renderer,
       [&](Context& c) { c.DrawGroup(*group, ToByte(alpha), ToEnum(blend_mode, TPDFBlendMode::kLuminosity)); });
}

void KemR_renderer_set_softmask(KemR_renderer_t* renderer, KemR_renderer_t* group, int type,
                                KemR_value_callback transfer, void* data) {
  if (!group) return;
  With(renderer, [&](Context& c) {
    c.SetSoftMask(*group, ToEnum(type, SoftMask::Source::kLuminosity), SampleTransfer(transfer, data));
  });
}

void KemR_renderer_clear_softmask(KemR_renderer_t* renderer) { With(renderer, &Context::ClearSoftMask); }

int KemR_renderer_has_softmask(KemR_renderer_t* renderer) { return renderer && renderer->HasSoftMask(); }

int KemR_renderer_set_text(KemR_renderer_t* renderer, int text) {
  return renderer ? std::exchange(renderer->text_mode, text) : 0;
}
