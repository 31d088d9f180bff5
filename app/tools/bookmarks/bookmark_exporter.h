// The bookmark tree written out as CSV, RTF, HTML or plain text, and printed.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "app/model/workspace.h"

namespace veldomark::app {

enum class ExportFormat { kCsv, kRtf, kHtml, kText };

struct ExportedBookmark {
  QString title;
  int depth = 0;
};

class BookmarkExporter {
 public:
  /// The bytes of the file, in the "ANSI" code page; what it cannot hold is escaped where the format allows.
  static std::string Export(const std::vector<ExportedBookmark>& bookmarks, ExportFormat format);
  /// The same as HTML for printing, without the code page.
  static QString Html(const std::vector<ExportedBookmark>& bookmarks);
  /// The format that a file name asks for, by its extension; CSV when it has none that we know.
  static ExportFormat FormatOf(const QString& path);
  /// The name that is written: the format's extension is added when the name lacks it.
  static QString FinalName(const QString& path, ExportFormat format);

  /// The command: asks for the file, settles its final name and asks before replacing a file the user did not name,
  /// writes it, remembers its folder and offers to show it. `folder` is where the dialog opens.
  static bool ExportTree(Workspace& workspace, const std::vector<ExportedBookmark>& bookmarks, QString& folder);
};

}  // namespace veldomark::app
