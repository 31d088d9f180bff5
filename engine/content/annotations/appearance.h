// Whether an annotation shows, which of its appearances does, and where that lands on the page.
#pragma once

#include <optional>
#include <string>

#include "platform/system/geometry.h"

namespace veldomark {

class TPDFDictionary;
class TPDFStream;
class TPDFStructure;

/// The bits of an annotation's F entry.
struct AnnotationFlags {
  static constexpr int kInvisible = 1;
  static constexpr int kHidden = 2;
  static constexpr int kPrint = 4;
  static constexpr int kNoZoom = 8;
  static constexpr int kNoRotate = 16;
  static constexpr int kNoView = 32;
};

/// In the annotation's current state, where it has several; null when there is none.
TPDFStream* NormalAppearance(const TPDFDictionary& annotation);

/// What fits the appearance's box, as its own matrix places it, to the rectangle. Empty when the box has no area.
std::optional<Matrix> FitAppearance(const TPDFStream& appearance, const Rect& rect);

/// An indirect form XObject without resources.
TPDFStream& NewAppearanceForm(TPDFStructure& store, std::string content, const Rect& box, bool compress);
/// Makes the form the annotation's only appearance.
void SetNormalAppearance(TPDFDictionary& annotation, TPDFStream& form);
/// The dictionary of a category such as "Font" in the form's resources, made when missing.
TPDFDictionary& FormResources(TPDFStream& form, std::string_view category);

}  // namespace veldomark
