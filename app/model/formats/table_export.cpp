#include "app/model/formats/table_export.h"

#include "app/model/util/files.h"

namespace veldomark::app {
namespace {

std::string Utf8(const QString& text) { return text.toStdString(); }

std::string Markup(const QString& text) { return Utf8(text.toHtmlEscaped()); }

std::string Csv(const TableRows& rows) {
  std::string out;
  for (const auto& row : rows) {
    for (size_t column = 0; column < row.size(); ++column) {
      if (column > 0) out += ',';
      out += '"' + Utf8(QString(row[column]).replace('"', "\"\"")) + '"';
    }
    out += "\r\n";
  }
  return out;
}

std::string Html(const TableRows& rows, std::string_view head) {
  std::string out = "<html>" + std::string(head) + "<body><table border=\"1\">\n";
  for (const auto& row : rows) {
    out += "<tr>";
    for (const QString& cell : row) out += "<td>" + Markup(cell) + "</td>";
    out += "</tr>\n";
  }
  return out + "</table></body></html>\n";
}

std::string Rtf(const TableRows& rows) {
  const auto escaped = [](const QString& text) {
    std::string out;
    for (const QChar c : text) {
      const char16_t unit = c.unicode();
      if (unit == '\\' || unit == '{' || unit == '}') {
        out += '\\';
        out += static_cast<char>(unit);
      } else if (unit == '\n') {
        out += "\\line ";
      } else if (unit >= 0x20 && unit < 0x80) {
        out += static_cast<char>(unit);
      } else {
        out += "\\u" + std::to_string(static_cast<int16_t>(unit)) + '?';
      }
    }
    return out;
  };
  std::string out = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20\n";
  for (const auto& row : rows) {
    out += "\\trowd";
    for (size_t column = 1; column <= row.size(); ++column) out += "\\cellx" + std::to_string(column * 4000);
    for (const QString& cell : row) out += "\\pard\\intbl " + escaped(cell) + "\\cell";
    out += "\\row\n";
  }
  return out + "}\n";
}

std::string Text(const TableRows& rows) {
  std::string out;
  for (const auto& row : rows) {
    for (size_t column = 0; column < row.size(); ++column) out += (column > 0 ? "\t" : "") + Utf8(row[column]);
    out += '\n';
  }
  return out;
}

std::string Spreadsheet(const TableRows& rows) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n"
      "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
      "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n<Worksheet ss:Name=\"1\"><Table>\n";
  for (const auto& row : rows) {
    out += "<Row>";
    for (const QString& cell : row) out += "<Cell><Data ss:Type=\"String\">" + Markup(cell) + "</Data></Cell>";
    out += "</Row>\n";
  }
  return out + "</Table></Worksheet></Workbook>\n";
}

std::string Xml(const TableRows& rows) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xmllist>\n";
  for (const auto& row : rows) {
    out += "<xmlrecord>";
    for (size_t column = 0; column < row.size(); ++column) {
      const std::string tag = "field" + std::to_string(column + 1);
      out += '<' + tag + '>' + Markup(row[column]) + "</" + tag + '>';
    }
    out += "</xmlrecord>\n";
  }
  return out + "</xmllist>\n";
}

}  // namespace

TableFormat TableFormatOf(const QString& path) {
  const QString extension = FileExtension(path);
  if (extension == ".doc") return TableFormat::kDoc;
  if (extension == ".html" || extension == ".htm") return TableFormat::kHtml;
  if (extension == ".rtf") return TableFormat::kRtf;
  if (extension == ".txt") return TableFormat::kText;
  if (extension == ".xls") return TableFormat::kXls;
  if (extension == ".xml") return TableFormat::kXml;
  return TableFormat::kCsv;
}

std::string WriteTable(const TableRows& rows, TableFormat format) {
  switch (format) {
    case TableFormat::kCsv:
      return Csv(rows);
    case TableFormat::kDoc:
      return Html(rows, "<head><meta charset=\"utf-8\"><meta name=\"ProgId\" content=\"Word.Document\"></head>");
    case TableFormat::kHtml:
      return Html(rows, "<head><meta charset=\"utf-8\"></head>");
    case TableFormat::kRtf:
      return Rtf(rows);
    case TableFormat::kText:
      return Text(rows);
    case TableFormat::kXls:
      return Spreadsheet(rows);
    case TableFormat::kXml:
      return Xml(rows);
  }
  return {};
}

}  // namespace veldomark::app
