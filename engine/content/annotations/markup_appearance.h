// The drawing of highlights, underlines, squiggles and strike-outs that come without an appearance.
#pragma once

#include <string>
#include <string_view>

namespace veldomark {

class TPDFDictionary;
class TPDFStream;
class TPDFStructure;

bool IsTextMarkup(const TPDFDictionary& annotation);

/// A form XObject in `store`, drawn from QuadPoints (or else Rect), C and CA. It is in the coordinates of the page, so
/// it is placed with no matrix at all. Null when the annotation is no text markup or has nothing to show.
TPDFStream* NewTextMarkupAppearance(const TPDFDictionary& annotation, TPDFStructure& store);

/// The operator that sets an annotation's colour C, or another under `key`; empty unless that has one, three or four
/// numbers.
std::string AnnotationColorOperator(const TPDFDictionary& annotation, bool stroke, std::string_view key = "C");

}  // namespace veldomark
