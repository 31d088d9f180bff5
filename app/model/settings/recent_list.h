// A most-recently-used list of paths, kept in a section of the settings file.
#pragma once

#include <QObject>
#include <QStringList>

namespace veldomark::app {

/// Every change starts from the file and ends in it, so that two running instances keep each other's entries.
/// Paths are compared exactly.
class TMRUItems : public QObject {
  Q_OBJECT

 public:
  static constexpr int kMaxEntries = 15;

  /// The section is "<user name>.<list_name>".
  TMRUItems(QString ini_path, const QString& list_name);

  /// The most recent first.
  const QStringList& Items() const { return items_; }

  void Add(const QString& path);
  void Remove(const QString& path);
  void RemoveAll();
  /// Replaces an entry in place. An empty old path adds; an empty new one removes.
  void Rename(const QString& old_path, const QString& new_path);
  void LoadFromIni();

 signals:
  void Changed();

 private:
  QStringList ReadEntries() const;
  void SaveToIni(QStringList entries);
  void SetItems(QStringList entries);

  QString ini_path_;
  QString section_;
  QStringList items_;
};

}  // namespace veldomark::app
