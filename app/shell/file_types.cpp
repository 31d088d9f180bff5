/*
 * Writes an icon, a MIME package and a desktop entry below the user's generic data folder, so that
 * the desktop can tie the program's own extensions to it. RegisterFileTypes drives the work: each
 * file's text comes from an embedded resource or from the type table, and Refresh puts it on disk
 * only when the bytes differ. A database tool is started only after its own source file has been
 * rewritten, so a start that changes nothing launches no process.
 */
#include "app/shell/file_types.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include "app/model/product.h"
#include "app/model/translation.h"
#include "app/model/util/files.h"

namespace veldomark::app {
namespace {

struct FileType {
  const char* extension;
  const char* mime_suffix;
  Msg description;
};

constexpr FileType kFileTypes[] = {
    {"wox", "project", Msg("PDF Veldomark Projet")},
    {"woxv", "view-template", Msg("PDF Veldomark Modèle de préférences")},
    {"woxp", "properties-template", Msg("PDF Veldomark Modèle de propriétés")},
    {"woxl", "bookmark-levels-template", Msg("PDF Veldomark Modèle de niveaux de signets")},
    {"woxs", "security-template", Msg("PDF Veldomark Modèle de sécurités")},
    {"woxg", "signature-template", Msg("PDF Veldomark Modèle de signatures")},
    {"woxc", "barcode-template", Msg("PDF Veldomark Modèle de code-barres")},
};

QString Resource(const QString& name) {
  QFile file(":/desktop/" + name);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Builds one mime-type element for each table row. Descriptions are escaped because a bare & or <
// in them would make the XML invalid.
QString MimePackage() {
  QString xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
  for (const FileType& type : kFileTypes) {
    // The low weight leaves an extension to any other program that claims it.
    xml += Format(
        "  <mime-type type=\"application/x-%s-%s\">\n    <comment>%s</comment>\n    <icon name=\"%s\"/>\n"
        "    <glob pattern=\"*.%s\" weight=\"40\"/>\n  </mime-type>\n",
        kProgramName, type.mime_suffix, type.description.Text().toHtmlEscaped(), kProgramName, type.extension);
  }
  return xml + "</mime-info>\n";
}

/// True when the file was written.
bool Refresh(const QString& path, const QString& content) {
  const std::string bytes = content.toStdString();
  // The order of the tests matters: equal content stops before a folder is made or a file is
  // written. False therefore means either unchanged or failed, and in both cases the caller skips
  // the database tool.
  return ReadFileBytes(path) != bytes && QDir().mkpath(QFileInfo(path).path()) && WriteFileBytes(path, bytes);
}

void UpdateDatabase(const QString& tool, const QString& folder) {
  QProcess process;
  process.setProgram(tool);
  process.setArguments({folder});
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  // The tool runs detached, so nothing waits for it and it can outlive both this local object and
  // the program.
  process.startDetached();
}

}  // namespace

QString DesktopEntry(const QString& program) {
  // An argument is escaped once for the command line, and once more as a value of the entry.
  QString escaped = program;
  // The backslash has to come first, or it would double the backslashes put in front of the other
  // characters.
  for (const char special : {'\\', '"', '`', '$'}) escaped.replace(special, QString('\\') + special);
  // Traced for a$b: the first pass gives a\$b and this one a\\$b. The newline comes last so that
  // the backslash of its \n is not doubled.
  escaped.replace("\\", "\\\\").replace("%", "%%").replace("\n", "\\n");
  return Resource(kProgramName + QString(".desktop"))
      .replace("Exec=" + QString(kProgramName), "Exec=\"" + escaped + '"');
}

void RegisterFileTypes() {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  const QString name = kProgramName;
  Refresh(data + "/icons/hicolor/scalable/apps/" + name + ".svg", Resource(name + ".svg"));
  if (Refresh(data + "/mime/packages/" + name + ".xml", MimePackage()))
    UpdateDatabase("update-mime-database", data + "/mime");
  // The entry holds the path of the running executable, so starting the program from a new place
  // changes the text and causes a rewrite.
  if (Refresh(data + "/applications/" + name + ".desktop", DesktopEntry(QCoreApplication::applicationFilePath()))) {
    UpdateDatabase("update-desktop-database", data + "/applications");
  }
}

}  // namespace veldomark::app
