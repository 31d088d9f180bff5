// A metafile's colour as a content stream's.
#pragma once

#include "engine/content/paint_color.h"
#include "platform/system/color.h"

namespace veldomark {

inline PaintColor PaintColorOf(TColor color) {
  return {RedOf(color) / 255.0, GreenOf(color) / 255.0, BlueOf(color) / 255.0};
}

}  // namespace veldomark
