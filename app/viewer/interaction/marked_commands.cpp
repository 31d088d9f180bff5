/*
 * Puts a marked image on the clipboard, or writes a marked image or text to a file the user picks.
 * Copying decodes the image, while saving writes its stored bytes unchanged. Both save functions
 * ask through AskFile, stop quietly when no path comes back, and leave the writing and the error
 * message to Write.
 */
#include "app/viewer/interaction/marked_commands.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include "app/editing/content/page_object.h"
#include "app/editing/pointer_actions.h"
#include "app/model/translation.h"
#include "app/model/util/files.h"
#include "app/model/workspace.h"

namespace veldomark::app {
namespace {

struct ImageFormat {
  const char* filter;
  const char* extension;
};

// Sub types without a case of their own are offered as PNG. The filter is a label and a pattern
// parted by a bar.
ImageFormat FormatOf(ObjectSubType type) {
  switch (type) {
    case ObjectSubType::kJpeg:
      return {"[JPEG] Joint Photographic Experts Group (*.jpeg)|*.jpeg", "jpeg"};
    case ObjectSubType::kBmp:
      return {"[BMP] Bitmap (*.bmp)|*.bmp", "bmp"};
    case ObjectSubType::kTiff:
      return {"[TIFF] Tagged Image File Format (*.tiff)|*.tiff", "tiff"};
    default:
      return {"[PNG] Portable Network Graphic (*.png)|*.png", "png"};
  }
}

/// Asks for a file in the current folder, which then becomes the chosen file's.
std::optional<QString> AskFile(Workspace& workspace, const QString& title, const QString& filter, const QString& name) {
  std::optional<QString> path = workspace.prompts.AskFileToSave(
      {.title = title, .filter = filter, .folder = QDir::currentPath(), .file_name = name});
  // The current folder belongs to the whole process, so relative paths elsewhere follow it too. It
  // stays as it was when the user cancels.
  if (path) QDir::setCurrent(QFileInfo(*path).absolutePath());
  return path;
}

void Write(Workspace& workspace, const QString& path, const QByteArray& data) {
  // The size is passed along, so zero bytes inside image data do not end it early.
  if (!WriteFileBytes(path, std::string_view(data.constData(), data.size()))) {
    workspace.prompts.Tell(Severity::kError, Tr("Impossible d'enregistrer le fichier \"%s\".", path));
  }
}

}  // namespace

bool CopyObjectImage(const TDocItem& document, const PageObject& image) {
  const QImage decoded = ObjectImage(document, image.page, image.index);
  // The clipboard keeps what it had.
  if (decoded.isNull()) return false;
  QGuiApplication::clipboard()->setImage(decoded);
  return true;
}

void SaveObjectImage(Workspace& workspace, const TDocItem& document, const PageObject& image) {
  const ImageFormat format = FormatOf(image.sub_type);
  const std::string data = ObjectImageData(document, image.page, image.index);
  // Checked before the user is asked, so no dialog opens for an image without data.
  if (data.empty()) return;
  const std::optional<QString> path =
      AskFile(workspace, Tr("Enregistrer l'image"), format.filter, Tr("Nouvelle image.%s", QString(format.extension)));
  if (path) Write(workspace, *path, QByteArray::fromStdString(data));
}

void SaveObjectText(Workspace& workspace, const QString& text) {
  const std::optional<QString> path =
      AskFile(workspace, Tr("Enregistrer le texte"), Tr("[TXT] Fichiers textes (*.txt)|*.txt"),
              Tr("Nouveau document.%s", QString("txt")));
  // The file is UTF-8 and ends in a line feed: "abc" becomes 4 bytes, and an empty text a single
  // one.
  if (path) Write(workspace, *path, (text + '\n').toUtf8());
}

}  // namespace veldomark::app
