// A marked-content sequence can say with /ActualText what its glyphs stand for; readers that extract or search text
// take that in place of the glyphs. Once the glyphs are rewritten, it no longer says what is shown.
#pragma once

#include <string_view>

#include "app/editing/content/content_edits.h"

namespace veldomark::app {

/// Adds to `edits` the removal of the /ActualText entry of every marked-content sequence of `content` that holds a
/// byte those edits change, so that what readers extract is what the edited sequence shows. Its other entries (its
/// MCID, a language) stay.
void DropRewrittenActualTexts(std::string_view content, ContentEdits& edits);

}  // namespace veldomark::app
