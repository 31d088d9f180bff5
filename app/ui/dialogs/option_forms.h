// Small forms that edit one group of settings.
#pragma once

#include <QString>

class QMenu;
class QWidget;

namespace veldomark::app {

class SettingsStore;

/// Asks what is to be flattened. When it returns true, the answer is in Settings::flatten, and saved.
bool ExecuteFlattenDialog(QWidget* parent, SettingsStore& settings, const QString& message);

/// The drop-down of the search options; each change goes to Settings::search at once.
void FillSearchOptionsMenu(QMenu& menu, SettingsStore& settings);

}  // namespace veldomark::app
