#include "app/model/settings/settings_store.h"

#include <QDir>
#include <array>

namespace veldomark::app {
namespace {

const char* FolderKey(FolderPurpose purpose) {
  constexpr std::array kKeys = {"Templates", "Documents", "Projects", "Exports", "Extracts"};
  return kKeys.at(static_cast<size_t>(purpose));
}

}  // namespace

SettingsStore::SettingsStore(QString path) : path_(std::move(path)) {
  IniFile file = OpenFile();
  file.WriteBool("Interface", "Unicode", true);
  settings_ = ReadSettings(file);
  DeleteRetiredKeys(file);
  file.Save();
}

void SettingsStore::Change(const std::function<void(Settings&)>& edit) {
  const Settings before = settings_;
  edit(settings_);
  emit Changed(before);
}

void SettingsStore::Save(SettingsGroup group) const {
  IniFile file = OpenFile();
  file.WriteBool("Interface", "Unicode", true);
  WriteSettings(settings_, group, file);
  file.Save();
}

void SettingsStore::SaveKeys(std::span<const SettingKey> keys) const {
  IniFile file = OpenFile();
  file.WriteBool("Interface", "Unicode", true);
  WriteKeys(keys, file);
  file.Save();
}

QString SettingsStore::LastFolder(FolderPurpose purpose) const {
  const QString folder = OpenFile().ReadString("Folders", FolderKey(purpose));
  return !folder.isEmpty() && QDir(folder).exists() ? folder : QDir::currentPath();
}

void SettingsStore::SetLastFolder(FolderPurpose purpose, const QString& folder) const {
  IniFile file = OpenFile();
  if (file.Find("Folders", FolderKey(purpose)) == folder) return;
  file.WriteString("Folders", FolderKey(purpose), folder);
  file.Save();
}

}  // namespace veldomark::app
