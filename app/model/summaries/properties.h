// A document's descriptive entries.
#pragma once

#include <QString>

namespace veldomark {
class TZaltoPDF;
}

namespace veldomark::app {

/// The numbers of fonts, bookmarks and the like are the sizes of their own summaries.
struct PropertiesSummary {
  static PropertiesSummary Read(TZaltoPDF& engine);

  QString title;
  QString author;
  QString subject;
  QString keywords;
  QString version;
  QString creator;
  QString producer;
  QString creation_date;  ///< As the file has it; see PDFDateToText.
  QString modification_date;
  QString identifier;
  QString base_url;
  qint64 file_size = 0;
  int page_count = 0;
};

}  // namespace veldomark::app
