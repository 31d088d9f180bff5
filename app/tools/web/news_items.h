// The news of "News.xml": a table whose first record is the heading and whose first field is the item's date, packed
// as a file date of the old DOS kind.
#pragma once

#include <QDateTime>
#include <QStringList>
#include <optional>
#include <vector>

namespace veldomark::app {

struct NewsItems {
  struct Item {
    int date = 0;  ///< Packed; 0 when the field holds no number.
    QStringList fields;
  };

  QStringList headings;
  std::vector<Item> items;
};

/// Null when the file cannot be read or is not well formed.
std::optional<NewsItems> ReadNews(const QString& news_file);
/// The items dated after `seen`.
int CountNewItems(const NewsItems& news, int seen);

/// Date and time in 32 bits: from the high bit, 7 for the year after 1980, 4 for the month, 5 for the day, 5 for the
/// hour, 6 for the minute and 5 for the second halved. A time before 1980 or after 2107 cannot be packed, and gives 0.
int PackDosDateTime(const QDateTime& local);
/// Invalid when the fields do not make a date and time.
QDateTime UnpackDosDateTime(int packed);

}  // namespace veldomark::app
