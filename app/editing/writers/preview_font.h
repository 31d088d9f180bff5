// The chosen font in a preview's own document, which does not share the edited document's fonts.
#pragma once

#include <QString>

namespace veldomark {
class TZaltoPDF;
}

namespace veldomark::app {

/// Adds the font named `name` to `scratch`: a standard font by its name, an installed one named only. 0 when the name
/// is neither, so that the engine's own font shows.
int AddPreviewFont(TZaltoPDF& scratch, const QString& name);

}  // namespace veldomark::app
