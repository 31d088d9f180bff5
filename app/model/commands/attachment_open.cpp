#include "app/model/commands/attachment_open.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/model/commands/changes.h"
#include "app/model/summaries/attachments.h"
#include "app/model/util/text.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

constexpr int kMaximumExtension = 16;
constexpr auto kPrivate = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

/// A folder in the temp folder that belongs to this user alone; empty when it cannot be made so.
QString PrivateFolder(const QString& temp_folder) {
  const QString path = QDir(temp_folder).filePath(QStringLiteral("WOX_Attachments_%1").arg(getuid()));
  QDir().mkpath(path);
  const QFileInfo folder(path);
  // Someone else's folder or a link in a shared temp folder could hand the copy to another user.
  if (folder.isSymLink() || !folder.isDir() || folder.ownerId() != getuid()) return {};
  if (!QFile::setPermissions(path, kPrivate | QFileDevice::ExeOwner)) return {};
  return path;
}

/// ".pdf" from "report.pdf"; nothing that could name another folder or run as a program's option.
QString SafeExtension(const QString& file_name) {
  QString extension;
  for (const QChar c : QFileInfo(file_name).suffix()) {
    if (c.isLetterOrNumber() && c.unicode() < 128) extension += c;
  }
  return extension.isEmpty() ? QString() : "." + extension.left(kMaximumExtension);
}

}  // namespace

bool OpenAttachedFile(Workspace& workspace, TDocItem& document, int embedded_index) {
  const auto& files = document.Summary<AttachmentsSummary>().files;
  const auto file = std::ranges::find(files, embedded_index, &TAttachNodeData::index);
  if (file == files.end()) return false;
  const QString folder = PrivateFolder(workspace.engine.TempFolder());
  const QString target =
      folder.isEmpty()
          ? QString()
          : QDir(folder).filePath("WOX_AttachedFile_" + GetTimeStampText() + SafeExtension(file->file_name));
  bool written = false;
  int error_code = 0;
  if (!target.isEmpty()) {
    for (const QString& old : QDir(folder).entryList({"WOX_AttachedFile*"}, QDir::Files))
      QFile::remove(QDir(folder).filePath(old));
    const EngineScope engine(document);
    written = engine && engine->GetEmbeddedFileContentToFile(embedded_index, ToWide(target)) == 1 &&
              QFile::setPermissions(target, kPrivate);
    error_code = engine ? engine->LastErrorCode() : engine.ErrorCode();
  }
  if (!written) {
    ReportEngineError(workspace.prompts,
                      Tr("Erreur rencontrée lors de l'extraction du fichier \"%s\" attaché au document \"%s\" !",
                         file->file_name, document.Title()),
                      error_code);
    return false;
  }
  workspace.desktop.OpenPath(target);
  return true;
}

}  // namespace veldomark::app
