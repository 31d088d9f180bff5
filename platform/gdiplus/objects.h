// What stands behind the handles of the flat interface. Private to this library.
#pragma once

#include <exception>
#include <memory>

#include "platform/gdi/device_path.h"
#include "platform/gdi/drawing_tools.h"
#include "platform/gdiplus/flat_api.h"

namespace veldomark::gdiplus {

struct GpPath {
  std::shared_ptr<const DevicePath> path;
};

struct GpBrush {
  Brush brush;
};

struct GpPen {
  Pen pen;
};

/// Either a bitmap to draw, or pixels to draw on and to paint with.
struct GpImage {
  const Bitmap* bitmap = nullptr;
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
};

/// Runs the body of a call, unless one of its objects is null. No exception leaves the library.
template <typename Body>
Status Call(std::initializer_list<const void*> objects, Body body) noexcept {
  if (std::ranges::find(objects, nullptr) != objects.end()) return Status::kInvalidParameter;
  try {
    if constexpr (std::is_void_v<decltype(body())>) {
      body();
      return Status::kOk;
    } else {
      return body();
    }
  } catch (const std::exception&) {
    return Status::kOutOfMemory;
  }
}

template <typename Object>
Status Delete(Object* object) {
  return Call({object}, [&] { delete object; });
}

constexpr Point ToPoint(PointF p) { return {p.x, p.y}; }

}  // namespace veldomark::gdiplus
