// Small forms that edit one group of settings.
#pragma once

#include <QString>

class QMenu;
class QWidget;

namespace veldomark::app {

class SettingsStore;

/// The drop-down of the search options; each change goes to Settings::search at once.
void FillSearchOptionsMenu(QMenu& menu, SettingsStore& settings);

}  // namespace veldomark::app
