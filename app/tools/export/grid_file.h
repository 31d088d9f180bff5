// The table files of the annotation and form-field extractions.
#pragma once

#include "app/model/formats/string_grid.h"
#include "app/model/workspace.h"

namespace veldomark::app {

struct GridFile {
  QString path;
  GridFormat format;
};

/// Asks where to write a table, in which of the seven formats; nothing when the user cancels.
std::optional<GridFile> AskGridFile(Workspace& workspace, const QString& title, const QString& file_name);
/// Writes the table; false after a failure, which has been reported.
bool WriteGridFile(Workspace& workspace, const TStringGrid& grid, const GridFile& file, const QString& sheet);

}  // namespace veldomark::app
