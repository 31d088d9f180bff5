// Text boxes that lie over the page as annotations.
#pragma once

#include <optional>
#include <string_view>

#include "engine/content/shapes.h"

namespace veldomark {

class TPDFDictionary;
class TPDFStream;

struct FreeTextOptions {
  PaintMode box;
  int angle = 0;  ///< Of the text within the box: a multiple of 90 degrees, anticlockwise.
  /// With one, even of 1, the appearance is a transparency group.
  std::optional<double> opacity;
};

/// The drawing of a text box as a group, so that the box does not show through its own text, painted at `opacity`.
TPDFStream& MakeTranslucent(TPDFStream& drawing, const Rect& box, double opacity);

/// The font, alignment, colours and line style are those of `style`, which must have a font selected.
void AddFreeTextAnnotation(TPDFDictionary& page, const PageBox& area, std::u16string_view text,
                           const TPDFPainter& style, const FreeTextOptions& options);

}  // namespace veldomark
