/*
 * Turns an export format into what the engine and the file names need: a numeric code, an
 * extension drawn from the caption, and whether the pages share one file.
 */
#include "app/tools/export/export_options.h"

namespace veldomark::app {

std::optional<int> GetExportFormatCode(ExportFormat format) {
  using enum ExportFormat;
  switch (format) {
    case kBmp:
      return 0;
    case kJpeg:
      return 1;
    case kPng:
      return 5;
    case kTiffLzw:
      return 7;
    case kTiffG4:
      return 10;
    case kGif:
      return 6;
    case kEps:
      return 4;
    case kWmf:
      return 2;
    case kEmf:
      return 3;
    case kEmfPlus:
      return 8;
    case kHtml5:
      return 9;
    case kMultipageTiffRgb:
      // The multi-page codes repeat those of BMP and JPEG, since they go to a different engine
      // call.
      return 0;
    case kMultipageTiffG4:
      return 1;
    case kText:
    case kCsv:
      break;
  }
  return std::nullopt;
}

QString ExportExtension(const QString& caption) {
  QString extension = caption.toLower();
  // The parts are in lower case, so lower-casing must come first: "HTML5" gives "html" and "EMF+"
  // gives "emf".
  for (const char* part : {"+", "5", " g4", " lzw", " rgb"}) extension.remove(part);
  return extension;
}

bool IsMultipage(ExportFormat format) {
  return format == ExportFormat::kMultipageTiffRgb || format == ExportFormat::kMultipageTiffG4;
}

}  // namespace veldomark::app
