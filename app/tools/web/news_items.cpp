#include "app/tools/web/news_items.h"

#include <QFile>
#include <QXmlStreamReader>

namespace veldomark::app {
namespace {

constexpr int kFirstYear = 1980;
constexpr int kLastYear = kFirstYear + 127;

/// The fields of one record, in their order, whatever their names.
QStringList ReadRecord(QXmlStreamReader& xml) {
  QStringList fields;
  while (xml.readNextStartElement()) fields += xml.readElementText(QXmlStreamReader::IncludeChildElements);
  return fields;
}

}  // namespace

std::optional<NewsItems> ReadNews(const QString& news_file) {
  QFile file(news_file);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QXmlStreamReader xml(&file);
  NewsItems news;
  bool heading = true;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"xmlrecord") continue;
    QStringList fields = ReadRecord(xml);
    if (std::exchange(heading, false)) {
      news.headings = std::move(fields);
      continue;
    }
    const int date = fields.value(0).toInt();
    news.items.push_back({.date = date, .fields = std::move(fields)});
  }
  if (xml.hasError()) return std::nullopt;
  return news;
}

int CountNewItems(const NewsItems& news, int seen) {
  return static_cast<int>(
      std::ranges::count_if(news.items, [seen](const NewsItems::Item& item) { return item.date > seen; }));
}

int PackDosDateTime(const QDateTime& local) {
  const QDate date = local.date();
  const QTime time = local.time();
  if (!local.isValid() || date.year() < kFirstYear || date.year() > kLastYear) return 0;
  const auto packed = static_cast<quint32>(date.year() - kFirstYear) << 25 | static_cast<quint32>(date.month()) << 21 |
                      static_cast<quint32>(date.day()) << 16 | static_cast<quint32>(time.hour()) << 11 |
                      static_cast<quint32>(time.minute()) << 5 | static_cast<quint32>(time.second() / 2);
  return static_cast<int>(packed);
}

QDateTime UnpackDosDateTime(int packed) {
  const auto bits = static_cast<quint32>(packed);
  const QDate date(static_cast<int>(bits >> 25) + kFirstYear, static_cast<int>(bits >> 21 & 0xF),
                   static_cast<int>(bits >> 16 & 0x1F));
  const QTime time(static_cast<int>(bits >> 11 & 0x1F), static_cast<int>(bits >> 5 & 0x3F),
                   static_cast<int>(bits & 0x1F) * 2);
  if (!date.isValid() || !time.isValid()) return {};
  return QDateTime(date, time);
}

}  // namespace veldomark::app
