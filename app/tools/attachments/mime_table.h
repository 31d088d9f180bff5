// The MIME types that attached files are given, by their extension.
#pragma once

#include <QString>

namespace veldomark::app {

/// For an extension with its point, in any case; "text/plain" for one that is not known, or for none.
QString GetMimeTypeOfExtension(const QString& extension);

}  // namespace veldomark::app
