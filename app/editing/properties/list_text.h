// A list of names written as one line of text, as the inspector shows a list's choices, a multiple selection or
// checked options: "a","b c". Quoted names may hold commas and blanks; two double quotes in them stand for one.
#pragma once

#include <QString>
#include <QStringList>

namespace veldomark::app {

/// Each name quoted, separated by commas.
QString JoinListText(const QStringList& names);
/// The names of such a line, also as a user types it: separated by commas and, outside double quotes, by blanks
/// (A, B is A and B). A comma at the end gives an empty last name; an empty line gives none.
QStringList SplitListText(const QString& text);

}  // namespace veldomark::app
