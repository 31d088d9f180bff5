/*
 * Writes and reads the "key=value" lines of object-clipboard entries, and converts the lists,
 * colours and field names that go with them. ClipEntryWriter edits the lines of an item in place,
 * while ClipEntry copies them into a hash and leaves the item alone. ClipEntryFault builds such a
 * reader to check an entry against the numeric keys of its kind before a paste relies on them.
 */
#include "app/editing/clipboard/clip_text.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "app/model/translation.h"

namespace veldomark::app {
namespace {

/// The keys that each kind's paste reads as numbers; the kind's other keys are texts.
QStringList NumericKeys(int main_type, int sub_type) {
  // A kind not listed here has no numeric keys, so ClipEntryFault then asks only for its types and
  // "DocumentID".
  switch (main_type) {
    case 0:
      return {"ColorSpace", "TextColor",   "BorderColorSpace", "BorderColor", "PositionX", "PositionY",
              "Angle",      "RenderStyle", "BorderWidth",      "BorderStyle", "FontSize",  "CharSpace",
              "WordSpace",  "Rise",        "HorScale",         "LineCap",     "LineJoin"};
    case 2:
      return {"TextColor",  "BackColorSpace", "BackColor",  "BorderColorSpace", "BorderColor",
              "PenWidth",   "TextAlignH",     "PositionX",  "PositionY",        "Width",
              "Height",     "Angle",          "CheckStyle", "BorderStyle",      "PenDashOn",
              "PenDashOff", "TextSize",       "MaxLen",     "Visible",          "Printable",
              "ReadOnly",   "NoExport",       "Required"};
    case 3:
      return {"BorderColorSpace", "BorderColor", "PenWidth", "PositionX", "PositionY", "Width", "Height"};
    case 4:
      return {"PositionX", "PositionY", "Width", "Height", "Angle", "ImageID", "ImageType"};
    case 5: {
      QStringList keys{"PathIdx",     "RenderStyle", "BackColor", "BorderColor", "BorderWidth",
                       "BorderStyle", "LineCap",     "LineJoin",  "PositionX1",  "PositionY1"};
      // The counts match the points that PathPaste::Paste reads: subtype 3, for instance, adds the
      // X and Y of points 2 and 3 to the first point above.
      const int points = sub_type == 1 ? 2 : sub_type == 2 || sub_type == 3 ? 3 : sub_type == 4 ? 4 : 1;
      for (int p = 2; p <= points; ++p)
        keys << QStringLiteral("PositionX%1").arg(p) << QStringLiteral("PositionY%1").arg(p);
      if (sub_type == 0)
        keys << "Width"
             << "Height"
             << "Angle";
      return keys;
    }
    default:
      return {};
  }
}

}  // namespace

// The prefix includes the equals sign, so setting "PositionX" leaves a "PositionX1" line alone. A
// repeated key is replaced where it stands, which keeps the order of the lines.
void ClipEntryWriter::Set(const QString& key, const QString& value) {
  const QString prefix = key + '=';
  for (QString& line : item_.properties) {
    if (line.startsWith(prefix)) {
      line = prefix + value;
      return;
    }
  }
  item_.properties.append(prefix + value);
}

void ClipEntryWriter::SetReal(const QString& key, double value) { Set(key, QLocale().toString(value, 'f', 4)); }

ClipEntry::ClipEntry(const TClipItem& item) {
  for (const QString& line : item.properties) {
    const qsizetype equals = line.indexOf('=');
    // The split is at the first equals sign, so a value may contain more of them. Lines without
    // one, or with nothing before it, are skipped, and of repeated keys the last wins.
    if (equals > 0) values_.insert(line.left(equals), line.mid(equals + 1));
  }
}

// The whole trimmed text has to be an integer: "12.0" gives none, as does an absent key.
std::optional<int> ClipEntry::Int(const QString& key) const {
  bool ok = false;
  const int value = values_.value(key).trimmed().toInt(&ok);
  return ok ? std::optional(value) : std::nullopt;
}

// Only values are changed, so the loop's iterator stays valid. A coordinate that does not read as
// a number is left as it was.
void ClipEntry::Translate(double dx, double dy) {
  for (auto value = values_.begin(); value != values_.end(); ++value) {
    const bool x = value.key().startsWith(QLatin1String("PositionX"));
    if (!x && !value.key().startsWith(QLatin1String("PositionY"))) continue;
    if (const std::optional<double> at = Real(value.key())) *value = QString::number(*at + (x ? dx : dy), 'g', 17);
  }
}

// The current number format comes first because SetReal writes in it; plain notation is tried only
// if that fails. Texts such as "nan" and "inf" are turned down by the finite check.
std::optional<double> ClipEntry::Real(const QString& key) const {
  bool ok = false;
  const QString text = values_.value(key).trimmed();
  double value = QLocale().toDouble(text, &ok);
  if (!ok) value = text.toDouble(&ok);
  return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

QString EncodeClipChoices(const QStringList& names) {
  QString text;
  for (const QString& name : names) text += '"' + name + "\";";
  return text;
}

QStringList DecodeClipChoices(const QString& text) {
  // A name may hold a double quote of its own, since the copy writes it unescaped: a name ends only at `";` followed
  // by the next opening quote or by the end.
  QStringList names;
  qsizetype at = 0;
  // In the text "a";x"; the first quote and semicolon are followed by x, so the search goes on and
  // the name is a";x. A name without an ending stops the loop, and the names found before it are
  // kept.
  while (at < text.size() && text[at] == '"') {
    qsizetype end = at + 1;
    for (;; ++end) {
      end = text.indexOf(QStringLiteral("\";"), end);
      if (end < 0 || end + 2 == text.size() || text[end + 2] == '"') break;
    }
    if (end < 0) break;
    names.append(text.mid(at + 1, end - at - 1));
    at = end + 2;
  }
  return names;
}

QString MultiSelectValue(const QString& text) { return DecodeClipChoices(text).join('\r'); }

// Red is the lowest byte: 33023 = 255 + 256 × 128 gives 1, about 0.502 and 0. Higher bits are
// dropped, so kClipNoColor would come out as white and has to be tested for beforehand.
std::array<double, 3> SplitColorRGB(int color) {
  return {(color & 0xff) / 255.0, ((color >> 8) & 0xff) / 255.0, ((color >> 16) & 0xff) / 255.0};
}

double SplitColorGray(int color) { return (color & 0xff) / 255.0; }

std::array<double, 4> SplitColorCMYK(int color) {
  const auto [red, green, blue] = SplitColorRGB(color);
  const double k = 1 - std::max({red, green, blue});
  // Pure black would otherwise divide by zero below. For the channels 0.8, 0.4 and 0.2, black is
  // 0.2 and the others are 0, 0.4 / 0.8 = 0.5 and 0.6 / 0.8 = 0.75.
  if (k >= 1) return {0, 0, 0, 1};
  return {(1 - red - k) / (1 - k), (1 - green - k) / (1 - k), (1 - blue - k) / (1 - k), k};
}

// The message says that nothing was pasted, so the entries have to be checked before the first one
// is drawn.
std::optional<QString> ClipEntryFault(const TClipItem& item) {
  const ClipEntry entry(item);
  const auto main_type = entry.Int("MainType");
  const auto sub_type = entry.Int("SubType");
  const QString fault = Tr("Le presse-papiers d'objets contient une entrée illisible : rien n'a été collé.");
  if (!main_type || !sub_type || !entry.Has("DocumentID")) return fault;
  for (const QString& key : NumericKeys(*main_type, *sub_type)) {
    if (!entry.Real(key)) return fault;
  }
  return std::nullopt;
}

// With "Name" and "Name 2" taken, the result is "Name 3". The new name is not added to `taken`;
// the caller has to do that before asking for another.
QString UniqueFieldName(const QString& base, const QSet<QString>& taken) {
  if (!taken.contains(base)) return base;
  for (int counter = 2;; ++counter) {
    QString name = QStringLiteral("%1 %2").arg(base).arg(counter);
    if (!taken.contains(name)) return name;
  }
}

}  // namespace veldomark::app
