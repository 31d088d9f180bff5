/*
 * Turns a flat list of titles with depths into the bytes of one of four formats and saves them
 * where the user chooses. The nesting exists only as the depth number, which becomes leading
 * separators, an indent or nested HTML lists, so the order of the entries matters. ExportTree lets
 * the file name decide the format, completes the name, writes the bytes and only then remembers
 * the folder.
 */
#include "app/tools/bookmarks/bookmark_exporter.h"

#include <QDir>
#include <QFileInfo>

#include "app/model/translation.h"
#include "app/model/util/files.h"
#include "app/model/util/text.h"
#include "app/tools/bookmarks/tool_folders.h"
#include "platform/system/unicode.h"

namespace veldomark::app {
namespace {

struct FormatInfo {
  ExportFormat format;
  const char* extension;
};
// RTF content goes under the "doc" extension. FormatOf and FinalName both rely on this table, so a
// format needs its row here to be recognised and named.
constexpr FormatInfo kFormats[] = {{ExportFormat::kCsv, "csv"},
                                   {ExportFormat::kRtf, "doc"},
                                   {ExportFormat::kHtml, "html"},
                                   {ExportFormat::kText, "txt"}};

const char* ExtensionOf(ExportFormat format) {
  for (const FormatInfo& info : kFormats) {
    if (info.format == format) return info.extension;
  }
  return "csv";
}

/// A title as a field: quoted when it holds the separator, a quote or a line break.
QString Field(const QString& title, QChar separator) {
  if (!title.contains(separator) && !title.contains('"') && !title.contains('\n') && !title.contains('\r'))
    return title;
  // Inner quotes are doubled, as CSV readers expect: the title a"b is written "a""b".
  return '"' + QString(title).replace("\"", "\"\"") + '"';
}

QString Separated(const std::vector<ExportedBookmark>& bookmarks, QChar separator) {
  QString text;
  for (const ExportedBookmark& bookmark : bookmarks) {
    // One empty field per level comes before the title: at depth 2 with ';' the line is ";;Title".
    text += QString(bookmark.depth, separator) + Field(bookmark.title, separator) + "\r\n";
  }
  return text;
}

std::string Rtf(const std::vector<ExportedBookmark>& bookmarks) {
  constexpr int kIndentTwips = 360;
  std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20\r\n";
  for (const ExportedBookmark& bookmark : bookmarks) {
    // Each paragraph resets its formatting and sets its own left indent; depth 2 gives 720 twips,
    // half an inch.
    rtf += "\\pard\\li" + std::to_string(bookmark.depth * kIndentTwips) + " ";
    for (const QChar c : bookmark.title) {
      const char16_t unit = c.unicode();
      // These three characters are RTF syntax and need a backslash to appear as text.
      if (unit == '\\' || unit == '{' || unit == '}') {
        rtf += '\\';
        rtf += static_cast<char>(unit);
      } else if (unit >= 0x20 && unit < 0x80) {
        rtf += static_cast<char>(unit);
      } else {
        rtf += "\\u" + std::to_string(static_cast<int16_t>(unit)) + "?";
      }
    }
    rtf += "\\par\r\n";
  }
  return rtf + "}\r\n";
}

/// Escapes what HTML gives a meaning, and what the code page cannot hold.
std::string AnsiHtml(const QString& html) {
  std::string bytes;
  for (const QChar c : html) {
    // Markup characters were already escaped by Html, so only the code page matters here. A
    // character it lacks becomes a numeric reference, and so does a null.
    if (const auto byte = WideCharToAnsi(c.unicode()); byte && c.unicode() != 0) {
      bytes += static_cast<char>(*byte);
    } else {
      bytes += "&#" + std::to_string(c.unicode()) + ";";
    }
  }
  return bytes;
}

}  // namespace

QString BookmarkExporter::Html(const std::vector<ExportedBookmark>& bookmarks) {
  QString html = "<html><head><meta charset=\"windows-1252\"><title>" + Tr("Signets").toHtmlEscaped() +
                 "</title></head><body>\r\n";
  // The count of lists now open. An entry at depth d needs d + 1 of them: for depths 0, 1, 0 the
  // count goes 1, 2 and back to 1, and the loop after the entries closes that last one.
  int open = 0;
  for (const ExportedBookmark& bookmark : bookmarks) {
    for (; open <= bookmark.depth; ++open) html += "<ul>";
    for (; open > bookmark.depth + 1; --open) html += "</ul>";
    html += "<li>" + bookmark.title.toHtmlEscaped() + "</li>\r\n";
  }
  for (; open > 0; --open) html += "</ul>";
  return html + "\r\n</body></html>\r\n";
}

std::string BookmarkExporter::Export(const std::vector<ExportedBookmark>& bookmarks, ExportFormat format) {
  switch (format) {
    case ExportFormat::kCsv:
      // CSV uses the semicolon and plain text the comma; apart from this the two are built alike,
      // quoting included.
      return WideToAnsi(ToWide(Separated(bookmarks, ';')));
    case ExportFormat::kText:
      return WideToAnsi(ToWide(Separated(bookmarks, ',')));
    case ExportFormat::kRtf:
      return Rtf(bookmarks);
    case ExportFormat::kHtml:
      return AnsiHtml(Html(bookmarks));
  }
  return {};
}

ExportFormat BookmarkExporter::FormatOf(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  // "htm" is not in the table, so it is matched apart; FinalName makes the same exception and
  // leaves such a name alone.
  if (suffix == "htm") return ExportFormat::kHtml;
  for (const FormatInfo& info : kFormats) {
    if (suffix == info.extension) return info.format;
  }
  return ExportFormat::kCsv;
}

QString BookmarkExporter::FinalName(const QString& path, ExportFormat format) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == ExtensionOf(format) || (format == ExportFormat::kHtml && suffix == "htm")) return path;
  // The extension is added, not swapped: "plan" becomes "plan.csv", and "plan.xyz", which FormatOf
  // takes for CSV, becomes "plan.xyz.csv".
  return path + "." + ExtensionOf(format);
}

bool BookmarkExporter::ExportTree(Workspace& workspace, const std::vector<ExportedBookmark>& bookmarks,
                                  QString& folder) {
  const std::optional<QString> chosen = workspace.prompts.AskFileToSave(
      {.title = Tr("Exporter l'arborescence de signets sous"),
       .filter = "[CSV] Comma Separated File|*.csv|[DOC] Microsoft Word|*.doc|[HTML] HyperText Markup "
                 "Language|*.html|[TXT] Ascii|*.txt",
       .folder = folder,
       .file_name = Tr("Signets") + ".csv"});
  if (!chosen) return false;
  // Taken from the name the user gave, whichever filter was picked in the dialog.
  const ExportFormat format = FormatOf(*chosen);
  const QString path = FinalName(*chosen, format);
  // The dialog asked about the name the user gave, not about the one the extension makes of it.
  if (path != *chosen && QFileInfo::exists(path) &&
      !workspace.prompts.Confirm(Tr("Le fichier \"%s\" existe déjà. Voulez-vous le remplacer ?", path))) {
    return false;
  }
  if (!WriteFileBytes(path, Export(bookmarks, format))) {
    workspace.prompts.Tell(
        Severity::kError,
        Tr("Erreur rencontrée lors de l'exportation de l'arborescence des signets dans le fichier \"%s\" ...", path));
    return false;
  }
  // Reached only after a successful write, so a cancelled or failed export leaves the caller's
  // folder and the stored one as they were.
  folder = QFileInfo(path).absolutePath();
  workspace.settings.ChangeOf<ToolFolders>([&](ToolFolders& folders) { folders.exports = folder; });
  workspace.settings.SaveOf<ToolFolders>();
  const QString done = Tr("L'exportation de l'arborescence des signets est effectuée dans le fichier \"%s\" !", path) +
                       '\n' + Tr("Désirez-vous ouvrir l'emplacement de l'exportation ?");
  if (workspace.prompts.Ask(Severity::kInformation, done, Answers::kYesNo) == Answer::kYes) {
    workspace.desktop.OpenPath(folder);
  }
  return true;
}

}  // namespace veldomark::app
