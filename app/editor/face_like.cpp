#include "app/editor/face_like.h"

#include <QFontInfo>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <span>

namespace veldomark::app {
namespace {

/// Words in a font's name that say it has serifs, or a fixed pitch.
constexpr std::string_view kSerifWords[] = {"times",    "roman",     "serif",      "georgia", "garamond",    "minion",
                                            "palatino", "bookman",   "schoolbook", "century", "baskerville", "caslon",
                                            "cambria",  "nimbusrom", "cmr",        "cmti"};
constexpr std::string_view kFixedWords[] = {"courier", "mono", "consol", "inconsolata", "cmtt"};

bool HasAny(const QString& name, std::span<const std::string_view> words) {
  return std::ranges::any_of(words, [&](std::string_view word) {
    return name.contains(QLatin1String(word.data(), static_cast<qsizetype>(word.size())));
  });
}

}  // namespace

QFont FaceLike(std::string_view base_font) {
  QString name = QString::fromLatin1(base_font.data(), static_cast<qsizetype>(base_font.size()));
  static const QRegularExpression kSubsetTag("^[A-Z]{6}\\+");
  name.remove(kSubsetTag);
  const QString lower = name.toLower();
  QString family = name.section(QRegularExpression("[-,]"), 0, 0);
  // Makers' suffixes, and the words that their names run together: "TimesNewRomanPSMT" is "Times New Roman".
  static const QRegularExpression kSuffix("(PSMT|PS|MT|Std|Pro)$");
  family.remove(kSuffix);
  static const QRegularExpression kWordStart("(?<=[a-z])(?=[A-Z])");
  family.replace(kWordStart, " ");

  QFont face(family);
  const bool fixed = HasAny(lower, kFixedWords);
  // "Sans" first: "Nimbus Sans" and "Liberation Serif" both have a word of the other list.
  const bool serif = !lower.contains("sans") && HasAny(lower, kSerifWords);
  face.setStyleHint(fixed ? QFont::Monospace : serif ? QFont::Serif : QFont::SansSerif);
  // An unknown family gives a face of the standard ones' measures, which most PDF fonts share, rather than the
  // application's: those that the packaged standard faces and their metric twins install.
  if (!QFontInfo(face).exactMatch()) {
    face.setFamilies(fixed   ? QStringList{family, "Nimbus Mono PS", "Liberation Mono"}
                     : serif ? QStringList{family, "Nimbus Roman", "Liberation Serif"}
                             : QStringList{family, "Nimbus Sans", "Liberation Sans"});
  }
  face.setBold(lower.contains("bold") || lower.contains("black") || lower.contains("heavy") || lower.contains("medi") ||
               lower.contains("semi"));
  face.setItalic(lower.contains("italic") || lower.contains("oblique"));
  face.setPixelSize(static_cast<int>(kFaceMeasuredSize));
  return face;
}

}  // namespace veldomark::app
