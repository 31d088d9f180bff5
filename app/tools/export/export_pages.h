// Exporting pages to image and text files, one file per page or one multi-page TIFF per document.
#pragma once

#include <vector>

#include "app/model/selection/document_pages.h"
#include "app/model/workspace.h"
#include "app/tools/export/export_options.h"

namespace veldomark::app {

struct ExtractionSettings;

class TExportCommands {
 public:
  explicit TExportCommands(Workspace& workspace) : workspace_(workspace) {}

  /// Asks for the options of `format`, then writes the pages into the chosen folder. The first failure ends the export
  /// after its message; the files written stay.
  void ExportPagesToFile(const std::vector<DocumentPages>& targets, ExportFormat format, const QString& caption);

  /// Not opened with the user password alone, or allowed to print.
  static bool CanExport(const TDocItem& document);

 private:
  /// True when `path` may be written: it is free, or has been removed with the user's leave.
  bool MayWrite(const QString& path, bool replace);
  struct PagesResult {
    int written = 0;
    std::optional<int> error;  ///< The error code of the first page that failed.
    QString detail;            ///< Why that page failed, beyond what its code says.
    bool cancelled = false;
  };
  /// Writes a file for each page; `done` counts the pages that were dealt with. `rank` is that of the document among
  /// those of the export, and their number.
  PagesResult ExportDocumentPages(TZaltoPDF& engine, const TDocItem& document, const TIntegerList& pages,
                                  const ExportOptions& options, const QString& folder, const QString& extension,
                                  ProgressScope& progress, qint64& done, qint64 total, std::pair<qint64, qint64> rank);
  /// 1 when the file was written. Runs on a worker thread, with the worker's own engine.
  static int ExportPage(TZaltoPDF& engine, int page, const ExportOptions& options, const ExtractionSettings& extraction,
                        const QString& path);

  Workspace& workspace_;
};

}  // namespace veldomark::app
