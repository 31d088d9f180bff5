// An ini file, read in any of its encodings and written as UTF-16.
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace veldomark::app {

/// Names are compared without case; order, comments and unknown keys survive. Several instances of the program share
/// the file, so open it for one piece of work, save, and let it go.
class IniFile {
 public:
  /// A missing or unreadable file counts as empty.
  explicit IniFile(QString path);

  bool HasSection(const QString& section) const;
  std::optional<QString> Find(const QString& section, const QString& key) const;

  /// A missing key, or a value of the wrong kind, gives `fallback`.
  QString ReadString(const QString& section, const QString& key, const QString& fallback = {}) const;
  int ReadInteger(const QString& section, const QString& key, int fallback) const;
  bool ReadBool(const QString& section, const QString& key, bool fallback) const;
  double ReadFloat(const QString& section, const QString& key, double fallback) const;

  void WriteString(const QString& section, const QString& key, const QString& value);
  void WriteInteger(const QString& section, const QString& key, int value);
  void WriteBool(const QString& section, const QString& key, bool value);
  void WriteFloat(const QString& section, const QString& key, double value);

  void DeleteKey(const QString& section, const QString& key);
  void EraseSection(const QString& section);

  bool Save() const;

 private:
  struct Line {
    QString key;  ///< Empty for a comment, whose text is in `value`.
    QString value;
  };
  struct Section {
    QString name;
    std::vector<Line> lines;
  };

  void Parse(const QString& text);
  const Section* FindSection(const QString& name) const;
  Section& RequireSection(const QString& name);

  QString path_;
  std::vector<Section> sections_;
};

}  // namespace veldomark::app
