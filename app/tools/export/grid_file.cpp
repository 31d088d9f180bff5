#include "app/tools/export/grid_file.h"

#include <QFileInfo>

#include "app/model/util/files.h"

namespace veldomark::app {

std::optional<GridFile> AskGridFile(Workspace& workspace, const QString& title, const QString& file_name) {
  std::optional<QString> path =
      workspace.prompts.AskFileToSave({.title = title,
                                       .filter = GridFormatsFilter(),
                                       .folder = workspace.settings.LastFolder(FolderPurpose::kExports),
                                       .file_name = file_name});
  if (!path) return std::nullopt;
  if (FileExtension(*path).isEmpty()) {
    path->append(".csv");
    if (QFileInfo::exists(*path) &&
        !workspace.prompts.Confirm(Tr("\"%s\" existe déjà. Voulez-vous le remplacer ?", *path))) {
      return std::nullopt;
    }
  }
  return GridFile{*path, GridFormatOf(*path)};
}

bool WriteGridFile(Workspace& workspace, const TStringGrid& grid, const GridFile& file, const QString& sheet) {
  if (WriteFileBytes(file.path, WriteGrid(grid, file.format, sheet))) {
    workspace.settings.SetLastFolder(FolderPurpose::kExports, QFileInfo(file.path).path());
    return true;
  }
  workspace.prompts.Tell(Severity::kError, Tr("Erreur rencontrée lors de l'écriture du fichier \"%s\" !", file.path));
  return false;
}

}  // namespace veldomark::app
