// The colours that the editor gives notes and stamps by their kind, and by which it knows their kind again.
#pragma once

#include <QColor>
#include <optional>

namespace veldomark::app {

/// The colours of a note's icon (0 to 6) and of a stamp's type (0 to 13, 14 for a stamp made from an image).
QColor NoteColor(int icon);
QColor StampColor(int stamp_type);
/// The first icon or type whose colour is `color` (red + 256 × green + 65536 × blue); none for a colour that the
/// editor does not give.
std::optional<int> NoteIconOfColor(int color);
std::optional<int> StampTypeOfColor(int color);

}  // namespace veldomark::app
