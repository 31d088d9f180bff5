#include "app/model/settings/recent_list.h"

#include "app/model/settings/ini_file.h"
#include "app/model/util/system.h"

namespace veldomark::app {
namespace {

QString EntryKey(qsizetype index) { return 'H' + QString::number(index); }

}  // namespace

TMRUItems::TMRUItems(QString ini_path, const QString& list_name)
    : ini_path_(std::move(ini_path)), section_(UserName() + '.' + list_name), items_(ReadEntries()) {}

void TMRUItems::Add(const QString& path) {
  if (!path.isEmpty()) SaveToIni(QStringList(path) + ReadEntries());
}

void TMRUItems::Remove(const QString& path) {
  QStringList entries = ReadEntries();
  entries.removeAll(path);
  SaveToIni(entries);
}

void TMRUItems::RemoveAll() { SaveToIni({}); }

void TMRUItems::Rename(const QString& old_path, const QString& new_path) {
  if (old_path.isEmpty()) return Add(new_path);
  if (new_path.isEmpty()) return Remove(old_path);
  QStringList entries = ReadEntries();
  std::replace(entries.begin(), entries.end(), old_path, new_path);
  SaveToIni(entries);
}

void TMRUItems::LoadFromIni() { SetItems(ReadEntries()); }

QStringList TMRUItems::ReadEntries() const {
  const IniFile file(ini_path_);
  QStringList entries;
  for (int i = 0; i < kMaxEntries; ++i) {
    const QString entry = file.ReadString(section_, EntryKey(i));
    if (entry.isEmpty()) break;
    entries += entry;
  }
  entries.removeDuplicates();
  return entries;
}

void TMRUItems::SaveToIni(QStringList entries) {
  entries.removeDuplicates();
  entries = entries.mid(0, kMaxEntries);
  IniFile file(ini_path_);
  file.EraseSection(section_);
  for (qsizetype i = 0; i < entries.size(); ++i) file.WriteString(section_, EntryKey(i), entries[i]);
  file.Save();
  SetItems(entries);
}

void TMRUItems::SetItems(QStringList entries) {
  if (entries == items_) return;
  items_ = std::move(entries);
  emit Changed();
}

}  // namespace veldomark::app
