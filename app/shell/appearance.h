// Keeps the language and the theme in step with the settings.
#pragma once

#include <QObject>
#include <QTranslator>

namespace veldomark::app {

struct Workspace;

class Appearance : public QObject {
 public:
  /// Applies both at once, and stores the language that "the system's" comes to.
  explicit Appearance(Workspace& workspace);

 private:
  void ApplyTheme();
  void TranslateApp();

  Workspace& workspace_;
  QTranslator qt_texts_;  ///< For the toolkit's own dialogs and menus.
};

}  // namespace veldomark::app
