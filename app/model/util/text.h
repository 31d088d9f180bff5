// Small conversions of texts, dates and paths for display.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace veldomark::app {

/// Between the application's texts and the engine's.
inline std::u16string ToWide(const QString& text) { return text.toStdU16String(); }
inline QString FromWide(std::u16string_view text) { return QStringView(text.data(), std::ssize(text)).toString(); }

/// The user's short date and the time with its seconds.
QString DateTimeText(const QDateTime& moment);
/// The present moment without blanks, "/" and ":", as the unique part of a generated name.
QString GetTimeStampText();
/// "D:20180907143000+02'00'" as a date, a time and "(+02:00)"; empty when it cannot be read.
QString PDFDateToText(const QString& date);
/// The path of a file that a document links to, without line breaks.
QString PDFPathToWinPath(QString path);

/// Accepts both "." and "," as the decimal separator.
std::optional<double> ParseFloatText(const QString& text);

struct TextSearchOptions {
  bool match_case = false;
  bool whole_word = false;
};
bool TextContains(const QString& text, const QString& pattern, TextSearchOptions options);
/// Where each occurrence of `pattern` starts in `text`, none overlapping the one before; none for an empty pattern.
std::vector<qsizetype> TextOccurrences(const QString& text, const QString& pattern, TextSearchOptions options);

/// At most `length` characters, the last three being "..." when something was cut.
QString ShortenWithEllipsis(const QString& text, int length);
/// Replaces by "_" whatever is not an ASCII letter or, after the first character, a digit.
QString SanitizeIdentifier(QString text);
/// A caption without the "&" that marks its access key.
QString WithoutAccessKey(QString caption);

}  // namespace veldomark::app
