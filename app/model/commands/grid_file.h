// The table files of the annotation and form-field extractions.
#pragma once

#include <functional>
#include <optional>

#include "app/model/formats/string_grid.h"
#include "app/model/icon.h"
#include "app/model/selection/document_pages.h"
#include "app/model/workspace.h"

namespace veldomark::app {

struct GridFile {
  QString path;
  GridFormat format;
};

/// Asks where to write a table, in which of the seven formats unless `format` settles it; nothing when the user
/// cancels.
std::optional<GridFile> AskGridFile(Workspace& workspace, const QString& title, const QString& file_name,
                                    std::optional<GridFormat> format = std::nullopt);
/// Writes the table; false after a failure, which has been reported.
bool WriteGridFile(Workspace& workspace, const TStringGrid& grid, const GridFile& file, const QString& sheet);

/// One kind of table: where it is asked for, how many columns each document gets, and the texts of its progress. The
/// patterns take what their progress lines name: the title, the document's rank and the number of documents; the
/// page, its rank, the number of pages, then the same three; the folder.
struct GridExtraction {
  Icon icon;
  QString dialog_title;
  QString file_name;
  int columns_per_document = 1;
  QString progress;
  QString document_pattern;
  QString page_pattern;
  QString error_pattern;  ///< Names the document that could not be read.
  QString sheet;
  QString done_pattern;
};

/// Reads what one page gives into the table.
using PageReader = std::function<void(int page)>;
/// Gives what reads a document's pages into its columns, the first of which is `column`.
using DocumentReader = std::function<PageReader(TZaltoPDF& engine, TStringGrid& grid, int column)>;

/// Asks where to write the table, fills it from the target pages and writes it, then offers the folder. Its first
/// column holds the rows' keys under "Documents"; each document's columns follow under its title. A cancelled
/// extraction writes nothing and says nothing.
void ExtractIntoGrid(Workspace& workspace, const std::vector<DocumentPages>& targets, std::optional<GridFormat> format,
                     const GridExtraction& texts, const DocumentReader& begin);

}  // namespace veldomark::app
