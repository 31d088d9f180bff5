#include "app/model/util/integer_list.h"

#include <QStringList>

#include "app/model/translation.h"

namespace veldomark::app {

void AddRange(TIntegerList& list, int first, int last) {
  for (qint64 value = first; value <= last; ++value) list.push_back(static_cast<int>(value));
}

QString CommaText(const TIntegerList& list) {
  QStringList texts;
  for (const int value : list) texts += QString::number(value);
  return texts.join(", ");
}

QString GetPageSelectionText(const QString& selection) {
  if (selection == "-") return Tr("Toutes les pages");
  std::vector<qint64> pages;
  for (const QString& page : selection.split(',', Qt::SkipEmptyParts)) pages.push_back(page.toInt());

  QStringList runs;
  for (size_t first = 0, last = 0; first < pages.size(); first = ++last) {
    while (last + 1 < pages.size() && pages[last + 1] == pages[last] + 1) ++last;
    runs += QString::number(pages[first]) + (last > first ? '-' + QString::number(pages[last]) : QString());
  }
  return (pages.size() > 1 ? Tr("Pages ") : Tr("Page ")) + runs.join(',');
}

}  // namespace veldomark::app
