// Pictures for icon roles. They are drawn from SVG at the size and scale asked for, in the colours of the theme.
#pragma once

#include <QIcon>

#include "app/model/icon.h"

namespace veldomark::app {

/// A null icon for an empty role.
QIcon LoadIcon(Icon icon);
/// The SVG file behind a role; empty when there is none.
QString IconFile(Icon icon, int size);
/// The icon of a file's type, from its name alone.
QIcon FileTypeIcon(const QString& file_name);
QIcon ProgramIcon();

}  // namespace veldomark::app
