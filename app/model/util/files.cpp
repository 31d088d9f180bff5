#include "app/model/util/files.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/model/util/text.h"
#include "platform/crypto/digest.h"
#include "platform/system/files.h"
#include "platform/system/text.h"

namespace veldomark::app {

std::optional<std::string> ReadFileBytes(const QString& path) { return ReadFile(WideToPath(ToWide(path))); }

bool WriteFileBytes(const QString& path, std::string_view bytes) { return !TryWriteFileBytes(path, bytes); }

std::error_code TryWriteFileBytes(const QString& path, std::string_view bytes) {
  return TryReplaceFile(WideToPath(ToWide(path)), bytes);
}

bool NameIsTaken(const QString& path) {
  const QFileInfo info(path);
  return info.exists() || info.isSymLink();
}

void RemoveSaveLeftovers(const QString& document) { veldomark::RemoveSaveLeftovers(WideToPath(ToWide(document))); }

QString MD5Hex(std::string_view bytes) { return QString::fromStdString(BytesToHex(MD5Digest(bytes))); }

QString GetFileMD5Hex(const QString& path) {
  const auto bytes = ReadFileBytes(path);
  return bytes ? MD5Hex(*bytes) : QString();
}

QString FileExtension(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  return suffix.isEmpty() ? suffix : '.' + suffix;
}

QString FileTitle(const QString& path) { return QFileInfo(path).completeBaseName(); }

QString SafeFileName(QString title) {
  for (QChar& c : title) {
    if (c == '/' || c == '\\' || c.category() == QChar::Other_Control) c = '_';
  }
  return title;
}

void DeleteFilesByMask(const QString& folder, const QString& mask) {
  if (folder.isEmpty()) return;  // Would name the current folder.
  QDir directory(folder);
  for (const QString& name : directory.entryList({mask}, QDir::Files | QDir::CaseSensitive)) directory.remove(name);
}

QString PrivateFolder() {
  // Qt makes sure that this folder belongs to the user and that nobody else may enter it.
  return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

}  // namespace veldomark::app
