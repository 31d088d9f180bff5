// What the functions of the C interface share: the handle, and the guard that keeps exceptions inside.
#pragma once

#include <exception>
#include <functional>

#include "renderer/context.h"
#include "renderer/kemr.h"

struct KemR_renderer_t : veldomark::raster::Context {
  using Context::Context;
  int text_mode = 0;
};

struct KemR_path_t {
  veldomark::raster::Path path;
};

namespace veldomark::raster {

/// Runs `action` on the handle, unless it is null. When memory runs out, that one call draws nothing.
template <typename Action>
void With(KemR_renderer_t* renderer, Action action) noexcept {
  try {
    if (renderer) std::invoke(action, *renderer);
  } catch (const std::exception&) {
  }
}

/// The enumerator with the caller's number, or the first one when there is none up to `last`.
template <typename Enum>
Enum ToEnum(int number, Enum last) {
  return static_cast<Enum>(number >= 0 && number <= static_cast<int>(last) ? number : 0);
}

}  // namespace veldomark::raster
