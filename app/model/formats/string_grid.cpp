#include "app/model/formats/string_grid.h"

#include <QRegularExpression>
#include <QXmlStreamWriter>

#include "app/model/util/files.h"

namespace veldomark::app {
namespace {

constexpr const char* kFilters[] = {
    "[CSV] Comma Separated File|*.csv",      "[DOC] Microsoft Word|*.doc", "[HTML] HyperText Markup Language|*.html",
    "[RTF] Rich Text Format|*.rtf",          "[TXT] Ascii|*.txt",          "[XLS] Microsoft Excel|*.xls",
    "[XML] eXtensible Markup Language|*.xml"};
constexpr const char* kExtensions[] = {".csv", ".doc", ".html", ".rtf", ".txt", ".xls", ".xml"};

std::string Utf8(const QString& text) { return text.toStdString(); }

/// RFC 4180, with a byte-order mark so that spreadsheets take the text as UTF-8.
std::string WriteCsv(const TStringGrid& grid) {
  std::string out = "\xEF\xBB\xBF";
  for (int row = 0; row < grid.RowCount(); ++row) {
    for (int column = 0; column < grid.ColCount(); ++column) {
      const QString& text = grid.Cell(column, row).text;
      if (column > 0) out += ',';
      if (text.contains(QRegularExpression("[\",\r\n]"))) {
        out += '"' + Utf8(QString(text).replace("\"", "\"\"")) + '"';
      } else {
        out += Utf8(text);
      }
    }
    out += "\r\n";
  }
  return out;
}

/// One line for each row, the cells separated by tabs; breaks and tabs inside a cell become spaces.
std::string WriteTxt(const TStringGrid& grid) {
  std::string out;
  for (int row = 0; row < grid.RowCount(); ++row) {
    for (int column = 0; column < grid.ColCount(); ++column) {
      if (column > 0) out += '\t';
      out += Utf8(QString(grid.Cell(column, row).text).replace(QRegularExpression("[\t\r\n]+"), " "));
    }
    out += "\r\n";
  }
  return out;
}

QString HtmlCell(const GridCell& cell) {
  QString text = cell.text.toHtmlEscaped().replace("\r\n", "<br>").replace('\n', "<br>").replace('\r', "<br>");
  return cell.bold ? "<b>" + text + "</b>" : text;
}

/// Word opens an HTML table as a document, so DOC files are the same page.
std::string WriteHtml(const TStringGrid& grid) {
  QString out = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head><body>\n<table border=\"1\">\n";
  for (int row = 0; row < grid.RowCount(); ++row) {
    out += "<tr>";
    for (int column = 0; column < grid.ColCount(); ++column) out += "<td>" + HtmlCell(grid.Cell(column, row)) + "</td>";
    out += "</tr>\n";
  }
  return Utf8(out + "</table>\n</body></html>\n");
}

QString RtfText(const QString& text) {
  QString out;
  for (const QChar c : text) {
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\' + QString(c);
    } else if (c == '\n') {
      out += "\\line ";
    } else if (c == '\r') {
      continue;
    } else if (c.unicode() < 0x80) {
      out += c;
    } else {
      out += QString("\\u%1?").arg(static_cast<qint16>(c.unicode()));
    }
  }
  return out;
}

std::string WriteRtf(const TStringGrid& grid) {
  constexpr int kCellWidth = 2400;  // Twips.
  QString out = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\fs20\n";
  for (int row = 0; row < grid.RowCount(); ++row) {
    out += "\\trowd\\trgaph70";
    for (int column = 1; column <= grid.ColCount(); ++column) out += QString("\\cellx%1").arg(column * kCellWidth);
    out += '\n';
    for (int column = 0; column < grid.ColCount(); ++column) {
      const GridCell& cell = grid.Cell(column, row);
      out += "\\pard\\intbl" + QString(cell.bold ? "{\\b " : "{") + RtfText(cell.text) + "}\\cell\n";
    }
    out += "\\row\n";
  }
  return Utf8(out + "}\n");
}

/// The XML spreadsheet that Excel opens under the .xls extension.
std::string WriteXls(const TStringGrid& grid, const QString& sheet) {
  QString out;
  QXmlStreamWriter xml(&out);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  xml.writeProcessingInstruction("mso-application", "progid=\"Excel.Sheet\"");
  const QString ss = "urn:schemas-microsoft-com:office:spreadsheet";
  xml.writeDefaultNamespace(ss);
  xml.writeNamespace(ss, "ss");
  xml.writeStartElement(ss, "Workbook");
  xml.writeStartElement(ss, "Styles");
  xml.writeStartElement(ss, "Style");
  xml.writeAttribute(ss, "ID", "bold");
  xml.writeEmptyElement(ss, "Font");
  xml.writeAttribute(ss, "Bold", "1");
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeStartElement(ss, "Worksheet");
  xml.writeAttribute(ss, "Name", sheet.left(31));
  xml.writeStartElement(ss, "Table");
  for (int row = 0; row < grid.RowCount(); ++row) {
    xml.writeStartElement(ss, "Row");
    for (int column = 0; column < grid.ColCount(); ++column) {
      const GridCell& cell = grid.Cell(column, row);
      xml.writeStartElement(ss, "Cell");
      if (cell.bold) xml.writeAttribute(ss, "StyleID", "bold");
      xml.writeStartElement(ss, "Data");
      xml.writeAttribute(ss, "Type", "String");
      xml.writeCharacters(cell.text);
      xml.writeEndElement();
      xml.writeEndElement();
    }
    xml.writeEndElement();
  }
  xml.writeEndDocument();
  return Utf8(out);
}

/// A record for each row after the heading, a field for each column, named by its heading's position.
std::string WriteXml(const TStringGrid& grid) {
  QString out;
  QXmlStreamWriter xml(&out);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  xml.writeStartElement("xmllist");
  for (int row = 0; row < grid.RowCount(); ++row) {
    xml.writeStartElement("xmlrecord");
    for (int column = 0; column < grid.ColCount(); ++column) {
      xml.writeTextElement(QString("col%1").arg(column), grid.Cell(column, row).text);
    }
    xml.writeEndElement();
  }
  xml.writeEndDocument();
  return Utf8(out);
}

}  // namespace

int TStringGrid::AddColumns(int count) {
  const int first = columns_;
  columns_ += count;
  for (auto& row : rows_) row.resize(columns_);
  return first;
}

int TStringGrid::AddRow(const QString& key) {
  rows_.emplace_back(columns_);
  rows_.back()[0] = {key, true};
  keys_.try_emplace(key, RowCount() - 1);
  return RowCount() - 1;
}

int TStringGrid::FindRow(const QString& key) const {
  const auto found = keys_.find(key);
  return found == keys_.end() ? -1 : found->second;
}

QString GridFormatsFilter(std::optional<GridFormat> only) {
  if (only) return kFilters[static_cast<int>(*only) - 1];
  QStringList filters;
  for (const char* filter : kFilters) filters += filter;
  return filters.join('|');
}

QString GridFormatExtension(GridFormat format) { return kExtensions[static_cast<int>(format) - 1]; }

GridFormat GridFormatOf(const QString& path) {
  const QString extension = FileExtension(path);
  for (int i = 0; i < std::ssize(kExtensions); ++i) {
    if (extension == kExtensions[i]) return static_cast<GridFormat>(i + 1);
  }
  return GridFormat::kCsv;
}

std::string WriteGrid(const TStringGrid& grid, GridFormat format, const QString& sheet) {
  switch (format) {
    case GridFormat::kCsv:
      return WriteCsv(grid);
    case GridFormat::kDoc:
    case GridFormat::kHtml:
      return WriteHtml(grid);
    case GridFormat::kRtf:
      return WriteRtf(grid);
    case GridFormat::kTxt:
      return WriteTxt(grid);
    case GridFormat::kXls:
      return WriteXls(grid, sheet);
    case GridFormat::kXml:
      return WriteXml(grid);
  }
  return {};
}

}  // namespace veldomark::app
