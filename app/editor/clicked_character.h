// Where a click on a text line puts the caret: before the character whose start or end it is nearest.
#pragma once

#include <QFont>
#include <QString>

#include "platform/system/geometry.h"

namespace veldomark::app {

struct Corners;

/// The number of characters of `text`, drawn from the start of the baseline of `corners` to its end, that stand
/// before the point `at` (page points): the widths of the characters are taken from `face`, an installed face like
/// the text's font, and fitted to the length of the box. 0 before the box, the whole text after it.
qsizetype CharactersBefore(const QString& text, const Corners& corners, const QFont& face, Point at);

}  // namespace veldomark::app
