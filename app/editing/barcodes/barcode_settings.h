// What a new barcode is: its symbology, the text it encodes with the placeholders that stand for the document's
// facts, and the symbology's settings. Lengths are in points.
#pragma once

#include <QDateTime>
#include <QString>

namespace veldomark::app {

/// In the order of the barcode picker's list.
enum class Symbology {
  kCode39 = 0,
  kEan13,
  kCode128,
  kPostnet,
  kInterleaved2of5,
  kDataMatrix,
  kIntelligentMail,
  kPdf417,
  kQrCode,
};
inline constexpr int kSymbologyCount = 9;

struct BarcodeSettings {
  Symbology symbology = Symbology::kQrCode;
  /// With its placeholders, as typed.
  QString code = QStringLiteral("0123456789");
  /// The symbology's drawing style: EAN-13 0 to 4, Interleaved 2 of 5 0 to 3, the others 0.
  int style = 0;
  /// QR Code 0 to 5; Data Matrix 0 (ASCII).
  int encoding = 0;
  double code_width = 0;
  double code_height = 0;
  /// The one-dimensional symbologies: 0 standard bars, 1 bars 10% narrower.
  int narrow_bars = 0;
  /// Intelligent Mail.
  double bar_width = 2;
  double space_width = 1;
  double full_bar_height = 15;
  double tracker_height = 5;
  /// PDF417.
  double height_width_ratio = 4;
  double module_size = 2;
  /// Data Matrix: 0 automatic, else 1 to 29 in the picker's order of sizes.
  int matrix_size = 0;
  /// QR Code.
  double symbol_size = 70;
  /// Data Matrix, 0 to 4 modules.
  int quiet_zone = 0;
  int fixed_columns = 0;
  int fixed_rows = 0;
  int error_level = -1;
  /// Drawn as vector paths, or inserted as the preview's picture.
  bool as_vectors = false;

  friend bool operator==(const BarcodeSettings&, const BarcodeSettings&) = default;
};

/// What the placeholders stand for.
struct DocumentFacts {
  QString author, creator, producer, title, subject, keywords;
  int page = 1;
  int page_count = 1;
  QString created, modified;
  QDateTime now = QDateTime::currentDateTime();
};

/// The text with "{%au}", "{%cr}", "{%pr}", "{%ti}", "{%su}", "{%ke}", "{%pc}", "{%pt}", "{%dc}", "{%dm}", "{%dt}" and
/// "{%tm}" replaced (exactly, case and all), and without line breaks.
QString ReplaceTags(const QString& text, const DocumentFacts& facts);

/// Whether the symbology can encode the text, placeholders already replaced. EAN-13 needs its check digit.
bool IsValidBarcodeText(const BarcodeSettings& settings, const QString& replaced);

/// Whether the symbology's text may hold placeholders.
bool TakesPlaceholders(Symbology symbology);

}  // namespace veldomark::app
