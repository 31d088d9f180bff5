// Turning annotations into page content.
#pragma once

#include <string_view>

namespace veldomark {

class TPDFDictionary;
class TPDFDocument;

/// Draws the annotation's normal appearance on top of a page, just where viewers show it, as an XObject whose name
/// begins with `name_prefix`. The selected page and its painter's settings stay as they are. False when there was
/// nothing to draw, as for a hidden annotation.
bool DrawAppearanceIntoPage(TPDFDocument& document, int page_number, const TPDFDictionary& annotation,
                            std::string_view name_prefix);

/// Draws and deletes an annotation of the selected page; `index` counts from 0. False, changing nothing, when the
/// annotation or its normal appearance is no indirect object, or it has no rectangle.
bool FlattenAnnot(TPDFDocument& document, int index);

}  // namespace veldomark
