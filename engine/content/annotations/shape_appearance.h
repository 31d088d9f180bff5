// The drawing of ink, line, square, circle, polygon and polyline annotations that come without an appearance.
#pragma once

namespace veldomark {

class TPDFDictionary;
class TPDFStream;
class TPDFStructure;

bool IsShape(const TPDFDictionary& annotation);

/// A form XObject in `store`, drawn from the annotation's geometry (InkList, L, Vertices or Rect), its colours C
/// and IC, its border (BS or Border), its line endings LE and its opacity CA. Like a text markup's, it is in the
/// coordinates of the page. Null when the annotation is no shape or has nothing to show.
TPDFStream* NewShapeAppearance(const TPDFDictionary& annotation, TPDFStructure& store);

}  // namespace veldomark
