// Makes the program and its file types known to the user's desktop.
#pragma once

#include <QString>

namespace veldomark::app {

/// The program becomes a choice for PDF and TIFF files; the defaults are left alone. Files are written only when they
/// differ from what is there, and failures are ignored.
void RegisterFileTypes();

/// The desktop entry for a program file. Exposed for tests.
QString DesktopEntry(const QString& program);

}  // namespace veldomark::app
