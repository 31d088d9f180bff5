/*
 * Fills a table from document pages and writes it to a file the user picks. ExtractIntoGrid asks
 * for the file first, then runs through the target documents and their pages, handing each page to
 * a reader supplied by the caller. The table stays in memory until the last page is read, so a
 * cancel or an engine that cannot be opened leaves the chosen file untouched. AskGridFile and
 * WriteGridFile share the exports folder setting, which moves only after a successful write.
 */
#include "app/model/commands/grid_file.h"

#include <QFileInfo>

#include "app/model/commands/changes.h"
#include "app/model/util/files.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {

std::optional<GridFile> AskGridFile(Workspace& workspace, const QString& title, const QString& file_name,
                                    std::optional<GridFormat> format) {
  std::optional<QString> path =
      workspace.prompts.AskFileToSave({.title = title,
                                       .filter = GridFormatsFilter(format),
                                       .folder = workspace.settings.LastFolder(FolderPurpose::kExports),
                                       .file_name = file_name});
  if (!path) return std::nullopt;
  // A name typed without an extension gets that of the given format, or the CSV one. The path then
  // names another file than the one picked in the dialog, so its existence has to be checked here.
  if (FileExtension(*path).isEmpty()) {
    path->append(GridFormatExtension(format.value_or(GridFormat::kCsv)));
    if (QFileInfo::exists(*path) &&
        !workspace.prompts.Confirm(Tr("\"%s\" existe déjà. Voulez-vous le remplacer ?", *path))) {
      return std::nullopt;
    }
  }
  // A format given by the caller wins over the extension in the path, which decides only when none
  // was given.
  return GridFile{*path, format.value_or(GridFormatOf(*path))};
}

bool WriteGridFile(Workspace& workspace, const TStringGrid& grid, const GridFile& file, const QString& sheet) {
  if (WriteFileBytes(file.path, WriteGrid(grid, file.format, sheet))) {
    workspace.settings.SetLastFolder(FolderPurpose::kExports, QFileInfo(file.path).path());
    return true;
  }
  workspace.prompts.Tell(Severity::kError, Tr("Erreur rencontrée lors de l'écriture du fichier \"%s\" !", file.path));
  return false;
}

void ExtractIntoGrid(Workspace& workspace, const std::vector<DocumentPages>& targets, std::optional<GridFormat> format,
                     const GridExtraction& texts, const DocumentReader& begin) {
  const std::optional<GridFile> file = AskGridFile(workspace, texts.dialog_title, texts.file_name, format);
  if (!file) return;
  TStringGrid grid;
  grid.SetCell(0, 0, {Tr("Documents"), true});
  bool cancelled = false;
  {
    // The block ends the progress display before the later prompts appear.
    ProgressScope progress(workspace.progress, {texts.icon, Tr("Documents"), texts.progress, true});
    qint64 total = 0;
    for (const DocumentPages& target : targets) total += std::ssize(target.pages);
    qint64 done = 0;
    const qint64 documents = std::ssize(targets);
    for (qint64 d = 0; d < documents && !cancelled; ++d) {
      const TDocItem* document = workspace.documents.Find(targets[d].document);
      if (!document) continue;
      const QString& title = document->Title();
      progress.Say(Format(texts.document_pattern, title, d + 1, documents));
      const EngineScope engine(*document);
      if (!engine) {
        // A document left out would make the table look complete: the extraction stops, and writes nothing.
        ReportEngineError(workspace.prompts, Format(texts.error_pattern, title), engine.ErrorCode());
        return;
      }
      const int column = grid.AddColumns(texts.columns_per_document);
      grid.SetCell(column, 0, {title, true});
      // `begin` runs once per document, after its columns exist, and the reader it returns then
      // serves each of its pages. The reader may hold the engine only within this iteration, since
      // the scope closes with it.
      const PageReader read = begin(*engine, grid, column);
      const TIntegerList& pages = targets[d].pages;
      for (qint64 i = 0; i < std::ssize(pages) && !cancelled; ++i) {
        progress.Say(Format(texts.page_pattern, pages[i], i + 1, std::ssize(pages), title, d + 1, documents));
        // The reader receives just a page number, so the page must already be selected in the
        // engine.
        engine->SelectPage(pages[i]);
        read(pages[i]);
        // The page is counted after it is read, so a cancel seen on the very last page still
        // discards the table.
        cancelled = !progress.Advance(++done, total);
      }
    }
  }
  if (cancelled || !WriteGridFile(workspace, grid, *file, texts.sheet)) return;
  const QString folder = QFileInfo(file->path).path();
  if (workspace.prompts.Confirm(
          Format(texts.done_pattern, folder) + '\n' + Tr("Désirez-vous ouvrir l'emplacement de la conversion ?"),
          Severity::kInformation)) {
    workspace.desktop.OpenPath(folder);
  }
}

}  // namespace veldomark::app
