// Holds the settings of the running program and tells when they change.
#pragma once

#include <QObject>
#include <any>
#include <functional>
#include <map>
#include <typeindex>
#include <vector>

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

  /// A feature's own settings, declared where the feature lives: `Group` has
  /// `static std::vector<SettingKey> Keys(Group&)`. They are read from the file when first asked for.
  template <typename Group>
  const Group& Of() const {
    std::any& kept = groups_[typeid(Group)];
    if (!kept.has_value()) {
      Group group;
      ReadKeys(OpenFile(), Group::Keys(group));
      kept = std::move(group);
    }
    return *std::any_cast<Group>(&kept);
  }
  template <typename Group>
  void ChangeOf(const std::function<void(Group&)>& edit) {
    const Settings before = settings_;
    Of<Group>();
    edit(*std::any_cast<Group>(&groups_[typeid(Group)]));
    emit Changed(before);
  }
  /// Writes every key of the feature's group.
  template <typename Group>
  void SaveOf() const {
    Group group = Of<Group>();
    SaveKeys(Group::Keys(group));
  }

  /// For dialogs that keep a section of their own.
  IniFile OpenFile() const { return IniFile(path_); }

  /// The current folder when none is remembered or it is gone.
  QString LastFolder(FolderPurpose purpose) const;
  void SetLastFolder(FolderPurpose purpose, const QString& folder) const;

 signals:
  void Changed(const Settings& before);

 private:
  void SaveKeys(std::span<const SettingKey> keys) const;

  QString path_;
  Settings settings_;
  mutable std::map<std::type_index, std::any> groups_;
};

}  // namespace veldomark::app
