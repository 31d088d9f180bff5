// The table files of the annotation and form-field extractions.
#pragma once

#include "app/model/formats/string_grid.h"
#include "app/tools/export/export_pages.h"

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

/// The texts of one kind of table. The patterns take what their progress lines name: the title, the document's rank
/// and the number of documents; the page, its rank, the number of pages, then the same three; the folder.
struct GridExtraction {
  Icon icon;
  QString progress;
  QString document_pattern;
  QString page_pattern;
  QString sheet;
  QString done_pattern;
};

/// Reads what one page gives into the table.
using PageReader = std::function<void(int page)>;

/// Fills the table from the target pages and writes it, then offers the folder. For each document `begin` receives its
/// engine and title and gives what reads its pages. A cancelled extraction writes nothing and says nothing.
void ExtractIntoGrid(Workspace& workspace, const std::vector<DocumentPages>& targets, const GridFile& file,
                     TStringGrid& grid, const GridExtraction& texts,
                     const std::function<PageReader(TZaltoPDF& engine, const QString& title)>& begin);

}  // namespace veldomark::app
