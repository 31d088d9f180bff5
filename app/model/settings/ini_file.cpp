#include "app/model/settings/ini_file.h"

#include <QLocale>
#include <QStringDecoder>

#include "app/model/formats/text_codecs.h"
#include "app/model/util/files.h"
#include "app/model/util/text.h"

namespace veldomark::app {
namespace {

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString Decode(const std::string& bytes) {
  const QByteArrayView view(bytes.data(), std::ssize(bytes));
  if (const auto encoding = QStringConverter::encodingForData(view)) return QStringDecoder(*encoding)(view);
  return AnsiToText(bytes);
}

bool IsQuoted(const QString& value) { return value.size() >= 2 && value.front() == '"' && value.back() == '"'; }

}  // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) { Parse(Decode(ReadFileBytes(path_).value_or(""))); }

void IniFile::Parse(const QString& text) {
  QString section;
  for (const QString& raw : text.split('\n')) {
    const QString line = raw.trimmed();
    const qsizetype equals = line.indexOf('=');
    if (line.startsWith('[') && line.contains(']')) {
      section = line.mid(1, line.indexOf(']') - 1).trimmed();
      RequireSection(section);
    } else if (line.startsWith(';')) {
      RequireSection(section).lines.push_back({{}, line});
    } else if (equals > 0) {
      RequireSection(section).lines.push_back({line.left(equals).trimmed(), line.mid(equals + 1).trimmed()});
    }
  }
}

const IniFile::Section* IniFile::FindSection(const QString& name) const {
  const auto found = std::ranges::find_if(sections_, [&](const Section& s) { return SameName(s.name, name); });
  return found == sections_.end() ? nullptr : &*found;
}

IniFile::Section& IniFile::RequireSection(const QString& name) {
  for (Section& section : sections_) {
    if (SameName(section.name, name)) return section;
  }
  return sections_.emplace_back(Section{name, {}});
}

bool IniFile::HasSection(const QString& section) const { return FindSection(section) != nullptr; }

std::optional<QString> IniFile::Find(const QString& section, const QString& key) const {
  const Section* found = FindSection(section);
  if (!found) return std::nullopt;
  for (const Line& line : found->lines) {
    if (SameName(line.key, key)) return IsQuoted(line.value) ? line.value.mid(1).chopped(1) : line.value;
  }
  return std::nullopt;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& fallback) const {
  return Find(section, key).value_or(fallback);
}

int IniFile::ReadInteger(const QString& section, const QString& key, int fallback) const {
  bool ok = false;
  const int value = ReadString(section, key).toInt(&ok);
  return ok ? value : fallback;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool fallback) const {
  return ReadInteger(section, key, fallback) != 0;
}

double IniFile::ReadFloat(const QString& section, const QString& key, double fallback) const {
  return ParseFloatText(ReadString(section, key)).value_or(fallback);
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  QString stored = value;
  stored.replace('\n', ' ').replace('\r', ' ');
  if (stored != stored.trimmed() || IsQuoted(stored)) stored = '"' + stored + '"';
  auto& lines = RequireSection(section).lines;
  const auto found = std::ranges::find_if(lines, [&](const Line& line) { return SameName(line.key, key); });
  if (found == lines.end()) {
    lines.push_back({key, stored});
  } else {
    found->value = stored;
  }
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value) {
  WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value) { WriteInteger(section, key, value); }

void IniFile::WriteFloat(const QString& section, const QString& key, double value) {
  WriteString(section, key, QString::number(value, 'g', 15).replace('.', QLocale().decimalPoint()));
}

void IniFile::DeleteKey(const QString& section, const QString& key) {
  if (!HasSection(section)) return;
  std::erase_if(RequireSection(section).lines, [&](const Line& line) { return SameName(line.key, key); });
}

void IniFile::EraseSection(const QString& section) {
  std::erase_if(sections_, [&](const Section& s) { return SameName(s.name, section); });
}

bool IniFile::Save() const {
  QString text(QChar::ByteOrderMark);
  for (const Section& section : sections_) {
    if (!section.name.isEmpty()) text += '[' + section.name + "]\r\n";
    for (const Line& line : section.lines) text += (line.key.isEmpty() ? "" : line.key + '=') + line.value + "\r\n";
  }
  return WriteFileBytes(path_, TextToUtf16Bytes(text));
}

}  // namespace veldomark::app
