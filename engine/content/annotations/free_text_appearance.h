// The drawing of free-text annotations that come without an appearance.
#pragma once

namespace veldomark {

class TPDFDictionary;
class TPDFFont;
class TPDFStream;
class TPDFStructure;

/// A form XObject in `store`, to be fitted to the annotation's rectangle: its background C, its border BS or Border
/// in the colour of the text, and its Contents wrapped inside, in `font` and the size, colour and alignment (Q) that
/// its DA asks for. `font` is the one that DA names, and `resources`, which the form uses, list it under its name.
/// Null when the rectangle has no area.
TPDFStream* NewFreeTextAppearance(const TPDFDictionary& annotation, TPDFFont& font, TPDFDictionary& resources,
                                  TPDFStructure& store);

/// How wide the text's lines need the rectangle to be for none of them to wrap: its width, or its height when the
/// text is turned a quarter; what it has when none wraps. 0 when the rectangle has no area.
double FreeTextBreadthNeeded(const TPDFDictionary& annotation, TPDFFont& font);
/// How far the rectangle must reach for all of the Contents to show, as the appearance above wraps them: its height,
/// or its width when the text is turned a quarter; what it has when they fit. 0 when the rectangle has no area.
double FreeTextDepthNeeded(const TPDFDictionary& annotation, TPDFFont& font);

}  // namespace veldomark
