// Translation of user texts. The French text is the identifier; scripts/messages.py finds every literal that is given
// to Tr or Msg, and the test run fails when a catalogue lacks one.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <variant>

namespace veldomark::app {

using FormatArgument = std::variant<QString, qint64, double>;

/// Fills "%s", "%d" and "%.Nf" in order and turns "%%" into "%". Decimals take the user's separator.
QString FormatText(const QString& pattern, std::initializer_list<FormatArgument> arguments);

template <typename... Arguments>
QString Format(const QString& pattern, const Arguments&... arguments) {
  return FormatText(pattern, {FormatArgument(arguments)...});
}

/// The text in the current language.
QString Tr(const char* french);

template <typename... Arguments>
QString Tr(const char* french, const Arguments&... arguments) {
  return Format(Tr(french), arguments...);
}

/// A text that is translated each time it is shown, for tables and for widgets that outlive a change of language.
struct Msg {
  constexpr Msg() = default;
  constexpr explicit Msg(const char* french) : id(french) {}
  explicit operator bool() const { return id != nullptr; }
  QString Text() const { return id ? Tr(id) : QString(); }

  const char* id = nullptr;
};

/// The numbers are those of the settings file.
enum class Language { kSystem, kGerman, kEnglish, kSpanish, kFrench, kItalian, kPortuguese };

/// "de", "en", ...; empty for kSystem.
QString LanguageCode(Language language);

/// Replaces kSystem by French when `system_locale` ("fr_CA") is French, and by English otherwise.
Language ResolveLanguage(Language language, const QString& system_locale);

/// The catalogue of the current language. It reads gettext's files itself, so no system locale has to be installed.
class Translator : public QObject {
  Q_OBJECT

 public:
  static Translator& Instance();

  /// Loads "<code>/LC_MESSAGES/default.mo" under `locale_folder`. A missing catalogue leaves the French texts.
  void SetLanguage(Language language, const QString& locale_folder);
  Language CurrentLanguage() const { return language_; }
  QString Translate(const char* french) const;

 signals:
  void LanguageChanged();

 private:
  Language language_ = Language::kFrench;
  std::unordered_map<std::string, QString> texts_;
};

/// Runs `apply` now, and again after each change of language for as long as `owner` lives.
void OnRetranslate(QObject* owner, std::function<void()> apply);

}  // namespace veldomark::app
