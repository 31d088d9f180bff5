// Holds the settings of the running program and tells when they change.
#pragma once

#include <QObject>
#include <functional>

#include "app/model/settings/ini_file.h"
#include "app/model/settings/settings.h"
#include "app/model/settings/settings_keys.h"

namespace veldomark::app {

/// The purposes for which the last folder is remembered.
enum class FolderPurpose { kTemplates, kDocuments, kProjects, kExports, kExtracts };

class SettingsStore : public QObject {
  Q_OBJECT

 public:
  /// Reads the file, and leaves it as UTF-16 without the keys of earlier versions.
  explicit SettingsStore(QString path);

  const Settings& operator*() const { return settings_; }
  const Settings* operator->() const { return &settings_; }

  /// Takes effect at once; it reaches the file only through Save.
  void Change(const std::function<void(Settings&)>& edit);
  void Save(SettingsGroup group) const;

  /// For dialogs that keep a section of their own.
  IniFile OpenFile() const { return IniFile(path_); }

  /// The current folder when none is remembered or it is gone.
  QString LastFolder(FolderPurpose purpose) const;
  void SetLastFolder(FolderPurpose purpose, const QString& folder) const;

 signals:
  void Changed(const Settings& before);

 private:
  QString path_;
  Settings settings_;
};

}  // namespace veldomark::app
