// Moving a page's annotations along with its content.
#pragma once

#include "platform/system/geometry.h"

namespace veldomark {

class TPDFDictionary;
class TPDFPageTree;

/// Gives the selected page its own copy of each annotation that another page lists too, as a cloned page does. Widgets
/// stay shared, since a copy would not belong to the form.
void UnshareAnnotations(TPDFPageTree& pages);

/// `matrix` is a shift together with `quarters` (0 to 3) clockwise quarter turns, which take the place of the page's
/// rotation. What other pages may share, such as an appearance, is copied before it is turned.
void TransformAnnotations(TPDFDictionary& page, const Matrix& matrix, int quarters);

/// Makes the Matrix entry of a form or a pattern apply `then` after what it does now.
void AppendToMatrix(TPDFDictionary& owner, const Matrix& then);

}  // namespace veldomark
