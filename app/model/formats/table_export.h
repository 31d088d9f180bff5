// A table of texts written as a file for other programs: the properties grid exported.
#pragma once

#include <QString>
#include <string>
#include <vector>

namespace veldomark::app {

/// In the order of the export dialog's filter.
enum class TableFormat { kCsv, kDoc, kHtml, kRtf, kText, kXls, kXml };

/// The format that a file's extension names; CSV for any other.
TableFormat TableFormatOf(const QString& path);

using TableRows = std::vector<std::vector<QString>>;

/// UTF-8, except RTF, which is ASCII with its own escapes. DOC is HTML that word processors open, XLS the XML
/// spreadsheet that spreadsheets open; XML is a "xmllist" of "xmlrecord"s whose fields are numbered.
std::string WriteTable(const TableRows& rows, TableFormat format);

}  // namespace veldomark::app
