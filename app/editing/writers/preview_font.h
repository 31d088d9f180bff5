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

/// Adds the standard font of that PDF name ("Helvetica", "Times-Bold") to the engine's document and selects it; 0
/// when no standard font is named so.
int AddStandardFontNamed(TZaltoPDF& engine, const QString& name);

}  // namespace veldomark::app
