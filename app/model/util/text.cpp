#include "app/model/util/text.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace veldomark::app {

QString DateTimeText(const QDateTime& moment) {
  const QLocale locale;
  QString time_format = locale.timeFormat(QLocale::LongFormat);
  time_format.remove(QRegularExpression(R"( ?\(?t+\)?)"));  // The zone.
  const QString date_format = locale.language() == QLocale::C ? "yyyy-MM-dd" : locale.dateFormat(QLocale::ShortFormat);
  return locale.toString(moment.date(), date_format) + ' ' + locale.toString(moment.time(), time_format).trimmed();
}

QString GetTimeStampText() {
  return DateTimeText(QDateTime::currentDateTime()).simplified().remove(' ').remove('/').remove(':');
}

QString PDFDateToText(const QString& date) {
  const QDate day = QDate::fromString(date.mid(2, 8), "yyyyMMdd");
  const QTime time = QTime::fromString(date.mid(10, 6), "HHmmss");
  if (!day.isValid() || !time.isValid()) return {};
  const QString text = DateTimeText(QDateTime(day, time, Qt::UTC));
  const QString zone = date.mid(16, 6).replace('\'', ':');
  return zone.isEmpty() ? text : text + " (" + zone + ')';
}

QString PDFPathToWinPath(QString path) { return path.remove('\r').remove('\n'); }

std::optional<double> ParseFloatText(const QString& text) {
  bool ok = false;
  const double value = QString(text).replace(',', '.').toDouble(&ok);
  return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

namespace {

/// Calls `found` with the start of each occurrence until it gives false.
template <typename Found>
void ForEachOccurrence(const QString& text, const QString& pattern, TextSearchOptions options, Found found) {
  if (pattern.isEmpty()) return;
  const auto sensitivity = options.match_case ? Qt::CaseSensitive : Qt::CaseInsensitive;
  const auto in_word = [&](qsizetype i) { return i >= 0 && i < text.size() && text[i].isLetterOrNumber(); };
  for (qsizetype at = 0; (at = text.indexOf(pattern, at, sensitivity)) >= 0;) {
    if (options.whole_word && (in_word(at - 1) || in_word(at + pattern.size()))) {
      ++at;
      continue;
    }
    if (!found(at)) return;
    at += pattern.size();
  }
}

}  // namespace

bool TextContains(const QString& text, const QString& pattern, TextSearchOptions options) {
  bool contains = false;
  ForEachOccurrence(text, pattern, options, [&](qsizetype) { return !(contains = true); });
  return contains;
}

std::vector<qsizetype> TextOccurrences(const QString& text, const QString& pattern, TextSearchOptions options) {
  std::vector<qsizetype> starts;
  ForEachOccurrence(text, pattern, options, [&](qsizetype at) {
    starts.push_back(at);
    return true;
  });
  return starts;
}

QString ShortenWithEllipsis(const QString& text, int length) {
  return text.size() <= length ? text : text.left(length - 3) + "...";
}

QString SanitizeIdentifier(QString text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.unicode() > 127 || !(c.isLetter() || (i > 0 && c.isDigit()))) text[i] = '_';
  }
  return text;
}

QString WithoutAccessKey(QString caption) {
  for (qsizetype at = 0; (at = caption.indexOf('&', at)) >= 0; ++at) caption.remove(at, 1);
  return caption;
}

}  // namespace veldomark::app
