#include "app/model/documents/property_sheet.h"

#include "app/model/util/text.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/unicode.h"

namespace veldomark::app {
namespace {}  // namespace

TPropertySheet TPropertySheet::Read(TZaltoPDF& engine) {
  TPropertySheet sheet{.base_url = FromWide(engine.GetBaseURL()),
                       .title = FromWide(engine.GetInformation(information::kTitle)),
                       .author = FromWide(engine.GetInformation(information::kAuthor)),
                       .subject = FromWide(engine.GetInformation(information::kSubject)),
                       .keywords = FromWide(engine.GetInformation(information::kKeywords))};
  for (const QString& key : SplitCustomKeys(FromWide(engine.GetCustomKeys(custom_location::kInformation))))
    sheet.custom.push_back({key, FromWide(engine.GetCustomInformation(ToWide(key)))});
  return sheet;
}

int TPropertySheet::FindCustom(const QString& name) const {
  for (int row = 0; row < std::ssize(custom); ++row) {
    if (custom[row].name.compare(name, Qt::CaseInsensitive) == 0) return row;
  }
  return -1;
}

NameVerdict CheckCustomPropertyName(const TPropertySheet& sheet, const QString& name) {
  static const QStringList kReserved = {"", "author", "title", "subject", "keywords", "creator", "producer"};
  // Keys reach the file as names in the ANSI code page, which has no NUL and no character beyond it.
  if (kReserved.contains(name.toLower()) || name.contains(QChar(0)) || !FitsAnsi(ToWide(name)))
    return NameVerdict::kRefused;
  return sheet.FindCustom(name) >= 0 ? NameVerdict::kExists : NameVerdict::kAccepted;
}

std::vector<QString> SplitCustomKeys(const QString& list) {
  std::vector<QString> keys;
  // A key may itself hold a quote or a comma: only a quote before a comma ends one.
  QString rest = list + ',';
  while (rest.startsWith('"')) {
    const qsizetype end = rest.indexOf("\",", 1);
    if (end < 0) break;
    keys.push_back(rest.mid(1, end - 1));
    rest.remove(0, end + 2);
  }
  return keys;
}

}  // namespace veldomark::app
