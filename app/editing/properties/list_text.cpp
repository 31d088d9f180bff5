/*
 * Writes names as one quoted, comma-separated line and reads them back; SplitListText undoes
 * JoinListText and also takes unquoted names.
 */
#include "app/editing/properties/list_text.h"

namespace veldomark::app {

QString JoinListText(const QStringList& names) {
  QStringList quoted;
  for (QString name : names) quoted << '"' + name.replace('"', QStringLiteral("\"\"")) + '"';
  return quoted.join(',');
}

QStringList SplitListText(const QString& text) {
  auto blank = [&](qsizetype at) { return at < text.size() && text[at].unicode() <= ' '; };
  QStringList names;
  qsizetype i = 0;
  while (blank(i)) ++i;
  while (i < text.size()) {
    QString name;
    if (text[i] == '"') {
      for (++i; i < text.size(); ++i) {
        if (text[i] != '"') {
          name += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '"') {
          // Steps to the second quote of a pair and keeps it: "a""b" reads as a"b.
          name += text[++i];
        } else {
          ++i;
          break;
        }
      }
    } else {
      while (i < text.size() && text[i] != ',' && !blank(i)) name += text[i++];
    }
    // A comma met at once leaves the name empty, so ,A gives an empty name and A.
    names << name;
    while (blank(i)) ++i;
    if (i < text.size() && text[i] == ',') {
      if (++i == text.size()) names << QString();
      while (blank(i)) ++i;
    }
  }
  return names;
}

}  // namespace veldomark::app
