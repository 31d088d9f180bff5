// The graphics state of a content stream: what q saves and Q restores (all but the text matrices, which belong to
// the text object).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/graphics/color/color_manager.h"
#include "engine/render/interpreter/operator_bytes.h"
#include "engine/render/surface/drawing_style.h"

namespace veldomark {

class ColorSpace;
class TPDFFontCollectionData;

/// The colour of one side, fill or stroke.
struct PaintState {
  const ColorSpace* space = nullptr;  ///< Null for the initial DeviceGray.
  TColor color = kBlackColor;
  bool paints_nothing = false;  ///< The colorant None.
  TZovPattern* pattern = nullptr;
  Matrix page_matrix;  ///< What the pattern is anchored to: the start of the content that chose it.
  double alpha = 1;
  std::optional<TPDFCMYKColor> cmyk;              ///< Known only to an observer, and only for colours given in CMYK.
  std::shared_ptr<const std::string> postscript;  ///< Made only for a model that asks for it.
};

struct TextState {
  TPDFFontCollectionData* font = nullptr;
  double size = 12;
  double scaling = 100;  ///< Percent.
  double leading = 0;
  double char_spacing = 0;
  double word_spacing = 0;
  double rise = 0;
  int rendering_mode = 0;
  Matrix matrix;
  Matrix line_matrix;
};

struct TPDFGraphicsState {
  Matrix ctm;  ///< User space to the device.
  PaintState fill;
  PaintState stroke;
  LineStyle line;
  TPDFBlendMode blend_mode = TPDFBlendMode::kNormal;
  bool soft_mask = false;
  TextState text;
  StateMarks marks;
};

}  // namespace veldomark
