// Draws the annotations and form fields of a page.
#pragma once

#include "engine/render/interpreter/render_session.h"

namespace veldomark {

enum class AnnotationPass { kAll, kHighlights, kAllButHighlights };

/// `matrix` leads from the page to the device, on which the page is turned clockwise by `angle` degrees. Appearances
/// without resources use `resources`.
void DrawAnnotations(RenderSession& session, const TPDFDictionary& page, const TPDFDictionary* resources,
                     const Matrix& matrix, int angle, AnnotationPass pass);

}  // namespace veldomark
