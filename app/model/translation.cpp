/*
 * Translates the program's French texts and fills in their arguments. SetLanguage loads a gettext
 * catalogue into a map and then signals the change; Tr looks texts up there and falls back to the
 * French. OnRetranslate ties a widget's texts to that signal.
 */
#include "app/model/translation.h"

#include <QFile>
#include <QLocale>
#include <QtEndian>
#include <array>

namespace veldomark::app {
namespace {

constexpr std::array kLanguageCodes = {"", "de", "en", "es", "fr", "it", "pt"};
constexpr quint32 kCatalogueMagic = 0x950412de;

std::unordered_map<std::string, QString> ReadCatalogue(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  const auto word = [&](qint64 offset) -> qint64 {
    // A read past the end gives 0, so a file too short for its header fails the magic check.
    return offset + 4 <= bytes.size() ? qFromLittleEndian<quint32>(bytes.constData() + offset) : 0;
  };
  // Each table row is a length and an offset.
  const auto text = [&](qint64 table, qint64 row) {
    // A row takes 8 bytes: in a table at 28, row 2 has its length at 44 and its offset at 48.
    return bytes.mid(word(table + row * 8 + 4), word(table + row * 8));
  };
  const qint64 count = word(8), identifiers = word(12), translations = word(16);
  if (word(0) != kCatalogueMagic || count > bytes.size()) return {};

  std::unordered_map<std::string, QString> texts;
  for (qint64 row = 0; row < count; ++row) {
    const QByteArray identifier = text(identifiers, row), translation = text(translations, row);
    // Empty translations are left out so that Translate falls back to the French instead of
    // showing nothing.
    if (!identifier.isEmpty() && !translation.isEmpty())
      texts[identifier.toStdString()] = QString::fromUtf8(translation);
  }
  return texts;
}

QString ArgumentText(const FormatArgument& argument, int decimals) {
  if (const auto* text = std::get_if<QString>(&argument)) return *text;
  if (const auto* number = std::get_if<qint64>(&argument)) return QString::number(*number);
  return QString::number(std::get<double>(argument), 'f', decimals).replace('.', QLocale().decimalPoint());
}

}  // namespace

QString FormatText(const QString& pattern, std::initializer_list<FormatArgument> arguments) {
  QString result;
  const auto* argument = arguments.begin();
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    // The increment inside the condition steps past the percent sign: "%%" gives one, and a lone
    // one at the end is kept.
    if (pattern[i] != '%' || i + 1 == pattern.size() || pattern[++i] == '%') {
      result += pattern[i];
      continue;
    }
    int decimals = 2;
    if (pattern[i] == '.' && i + 2 < pattern.size()) {
      // In "%.1f" this reads the 1 and moves on to the f. The letter itself is ignored, as the
      // argument's type decides the format.
      decimals = pattern[i + 1].digitValue();
      i += 2;
    }
    // A placeholder without an argument adds nothing; surplus arguments are dropped.
    if (argument != arguments.end()) result += ArgumentText(*argument++, decimals);
  }
  return result;
}

QString Tr(const char* french) { return Translator::Instance().Translate(french); }

QString LanguageCode(Language language) { return kLanguageCodes.at(static_cast<size_t>(language)); }

Language ResolveLanguage(Language language, const QString& system_locale) {
  // kSystem and numbers outside the list fall through to the system's locale: "fr_CA" gives
  // French, "de_DE" English.
  if (language > Language::kSystem && language <= Language::kPortuguese) return language;
  return system_locale.startsWith("fr", Qt::CaseInsensitive) ? Language::kFrench : Language::kEnglish;
}

Translator& Translator::Instance() {
  static Translator instance;
  return instance;
}

void Translator::SetLanguage(Language language, const QString& locale_folder) {
  language_ = language;
  texts_ = ReadCatalogue(locale_folder + '/' + LanguageCode(language) + "/LC_MESSAGES/default.mo");
  // Comes last because the connected functions call Tr and must find the new texts.
  emit LanguageChanged();
}

QString Translator::Translate(const char* french) const {
  const auto found = texts_.find(french);
  return found == texts_.end() ? QString::fromUtf8(french) : found->second;
}

void OnRetranslate(QObject* owner, std::function<void()> apply) {
  // Called before the connection takes `apply` by move. With `owner` as context, the connection
  // ends when the owner is destroyed.
  apply();
  QObject::connect(&Translator::Instance(), &Translator::LanguageChanged, owner, std::move(apply));
}

}  // namespace veldomark::app
