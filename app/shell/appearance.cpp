/*
 * Applies the stored theme and language once at start, then again whenever a settings change
 * alters either. Both steps may write back what they settled on: the default theme's name when the
 * stored one cannot be applied, or the resolved language.
 */
#include "app/shell/appearance.h"

#include <QApplication>
#include <QLibraryInfo>

#include "app/model/util/system.h"
#include "app/model/workspace.h"
#include "app/ui/theme.h"

namespace veldomark::app {

Appearance::Appearance(Workspace& workspace) : workspace_(workspace) {
  Theme::Instance().LoadStyleFiles(workspace_.paths.StylesFolder());
  ApplyTheme();
  TranslateApp();
  workspace_.settings.Save(SettingsGroup::kLanguage);
  // Connected after the first run, so that what ApplyTheme and TranslateApp write to the settings
  // above does not come back through this handler.
  connect(&workspace_.settings, &SettingsStore::Changed, this, [this](const Settings& before) {
    if (before.ui.theme_name != workspace_.settings->ui.theme_name) ApplyTheme();
    if (before.ui.language != workspace_.settings->ui.language) TranslateApp();
  });
}

void Appearance::ApplyTheme() {
  if (Theme::Instance().Apply(workspace_.settings->ui.theme_name)) return;
  Theme::Instance().Apply(Theme::kDefaultName);
  workspace_.settings.Change([](Settings& settings) { settings.ui.theme_name = Theme::kDefaultName; });
}

void Appearance::TranslateApp() {
  const Language language = ResolveLanguage(workspace_.settings->ui.language, GetUILanguageCode());
  workspace_.settings.Change([&](Settings& settings) { settings.ui.language = language; });

  const QString code = language == Language::kPortuguese ? "pt_BR" : LanguageCode(language);  // Qt has no plain "pt".
  // The translator is taken out before its texts are replaced. When no file loads, it stays out
  // and Qt shows its built-in texts.
  QApplication::removeTranslator(&qt_texts_);
  if (qt_texts_.load("qtbase_" + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qt_texts_);
  Translator::Instance().SetLanguage(language, workspace_.paths.LocaleFolder());
}

}  // namespace veldomark::app
