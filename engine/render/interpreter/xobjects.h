// Draws form XObjects, as the Do operator and annotation appearances do.
#pragma once

#include "engine/render/interpreter/content_run.h"

namespace veldomark {

/// Applies the form's matrix, clips to its box, and draws it from `state`, as a transparency group if it is one.
void DrawForm(RenderSession& session, const TPDFStream& form, const ContentSource& parent, TPDFGraphicsState state);

}  // namespace veldomark
