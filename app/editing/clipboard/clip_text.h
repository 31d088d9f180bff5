// The text of one object-clipboard entry: "key=value" lines that the copy writes and the paste reads back. Lengths
// and positions are points from the top-left corner of the box that the page shows, y down; colours are red + 256 ×
// green + 65536 × blue.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "app/model/selection/object_clipboard.h"

namespace veldomark::app {

/// The colour value of a form field without background or border colour.
inline constexpr int kClipNoColor = 536870911;

/// Builds an entry key by key; a key set twice keeps its last value.
class ClipEntryWriter {
 public:
  explicit ClipEntryWriter(TClipItem& item) : item_(item) {}
  void Set(const QString& key, const QString& value);
  void Set(const QString& key, int value) { Set(key, QString::number(value)); }
  /// Four decimals, with the decimal separator of the current number format.
  void SetReal(const QString& key, double value);

 private:
  TClipItem& item_;
};

/// Reads an entry by key. A key that is absent reads as an empty text and as no number.
class ClipEntry {
 public:
  explicit ClipEntry(const TClipItem& item);
  QString Text(const QString& key) const { return values_.value(key); }
  bool Has(const QString& key) const { return values_.contains(key); }
  std::optional<int> Int(const QString& key) const;
  std::optional<double> Real(const QString& key) const;
  /// Moves every point of the entry ("PositionX", "PositionY" and their numbered kin) by `dx` and `dy`.
  void Translate(double dx, double dy);

 private:
  QHash<QString, QString> values_;
};

/// Names in double quotes, each followed by ";"; the last ";" starts no further name.
QString EncodeClipChoices(const QStringList& names);
QStringList DecodeClipChoices(const QString& text);
/// A multiple-selection list's value as the field takes it: the selected names separated by carriage returns.
QString MultiSelectValue(const QString& text);

/// The 0..1 components of a clipboard colour.
std::array<double, 3> SplitColorRGB(int color);
/// The grey level of a colour written with three equal channels.
double SplitColorGray(int color);
/// The cyan, magenta, yellow and black of a colour written from CMYK: the black is what the lightest channel lacks.
std::array<double, 4> SplitColorCMYK(int color);

/// Why the entry cannot be pasted (another program's text, or one whose numbers are missing or damaged); none when
/// it can.
std::optional<QString> ClipEntryFault(const TClipItem& item);

/// `base` when no field has that name, else `base` followed by the first counter from 2 that gives a free name.
QString UniqueFieldName(const QString& base, const QSet<QString>& taken);

}  // namespace veldomark::app
