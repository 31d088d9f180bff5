// What the export dialog asks before pages are written to image or text files.
#pragma once

#include <QColor>
#include <QString>
#include <optional>

namespace veldomark::app {

/// The numbers of the export formats, which the galleries and the file menu pass on.
enum class ExportFormat {
  kBmp = 1,
  kJpeg = 2,
  kPng = 3,
  kTiffLzw = 4,
  kTiffG4 = 5,
  kGif = 6,
  kEps = 7,
  kWmf = 8,
  kEmf = 9,
  kEmfPlus = 10,
  kText = 12,
  kCsv = 13,
  kHtml5 = 14,
  kMultipageTiffRgb = 16,
  kMultipageTiffG4 = 17,
};

enum class TextAccuracy { kStandard, kImproved, kHigh };

struct ExportOptions {
  /// Given by the command: the dialog shows the settings of this format alone.
  ExportFormat output = ExportFormat::kPng;
  QString caption;

  QString folder;
  bool replace = false;  ///< Replace existing files without asking.
  double dpi = 150;
  int jpeg_quality = 90;
  /// The colour that becomes transparent in PNG files; none by default.
  std::optional<QColor> png_transparency;
  TextAccuracy text_accuracy = TextAccuracy::kStandard;
  int csv_algorithm = 0;  ///< 0 to 4.
};

/// The engine's code for a format: the picture format of the page calls, or the image option of the multi-page TIFF.
/// Nothing for the text formats.
std::optional<int> GetExportFormatCode(ExportFormat format);
/// The caption, lower-cased, without "+", "5", " g4", " lzw" and " rgb": "TIFF G4" gives "tiff".
QString ExportExtension(const QString& caption);
bool IsMultipage(ExportFormat format);

}  // namespace veldomark::app
