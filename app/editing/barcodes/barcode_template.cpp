/*
 * Stores a barcode's settings as nameless fields in a fixed order and rebuilds them from such
 * bytes. The symbology comes right after the stamp because it decides how the rest is read: which
 * lists bound the style and the encoding, and whether two of the fields hold a length or a list
 * entry. Loading fills a copy of the current settings and hands it out only when the reads and
 * checks have succeeded, so a bad file yields nothing rather than half of its settings.
 */
#include "app/editing/barcodes/barcode_template.h"

#include "app/model/formats/stream_fields.h"
#include "app/model/formats/text_codecs.h"

namespace veldomark::app {
namespace {

// The number of entries of each of the picker's lists.
constexpr int kEan13Styles = 5;
constexpr int k2of5Styles = 4;
constexpr int kCode39Styles = 1;
constexpr int kQrEncodings = 6;
constexpr int kMatrixEncodings = 1;
constexpr int kBarWidths = 2;
constexpr int kMatrixSizes = 30;
constexpr int kQuietZones = 5;
// Fixed columns and fixed rows each run from 0 to 99.
constexpr int kFixedLines = 100;
// The error correction levels, -1 for the symbology's own choice.
constexpr int kNoErrorLevel = -1;
constexpr int kHighestErrorLevel = 8;

int StylesOf(Symbology symbology) {
  switch (symbology) {
    case Symbology::kEan13:
      return kEan13Styles;
    case Symbology::kInterleaved2of5:
      return k2of5Styles;
    default:
      return kCode39Styles;
  }
}

}  // namespace

// A field added, dropped or moved here needs the same change in LoadBarcodeTemplate, or the fields
// after it are misread. as_vectors is not written.
std::string SaveBarcodeTemplate(const BarcodeSettings& s, Unit unit) {
  const auto length = [unit](double points) { return PointsToUserUnit(points, unit); };
  std::string out;
  StreamWriteStamp(out);
  StreamWriteInteger(out, static_cast<int>(s.symbology));
  StreamWriteString(out, CompressText(s.code));
  StreamWriteInteger(out, s.style);
  StreamWriteInteger(out, s.encoding);
  StreamWriteDouble(out, length(s.code_width));
  StreamWriteDouble(out, length(s.code_height));
  if (s.symbology == Symbology::kIntelligentMail)
    StreamWriteDouble(out, length(s.bar_width));
  else
    StreamWriteInteger(out, s.narrow_bars);
  StreamWriteDouble(out, length(s.space_width));
  StreamWriteDouble(out, length(s.full_bar_height));
  StreamWriteDouble(out, length(s.tracker_height));
  StreamWriteDouble(out, s.height_width_ratio);
  StreamWriteDouble(out, length(s.module_size));
  if (s.symbology == Symbology::kQrCode)
    StreamWriteDouble(out, length(s.symbol_size));
  else
    StreamWriteInteger(out, s.matrix_size);
  StreamWriteInteger(out, s.quiet_zone);
  StreamWriteInteger(out, s.fixed_columns);
  StreamWriteInteger(out, s.fixed_rows);
  StreamWriteInteger(out, s.error_level);
  return out;
}

std::optional<BarcodeSettings> LoadBarcodeTemplate(std::string_view bytes, Unit unit, const BarcodeSettings& current) {
  const auto length = [unit](double value) { return UserUnitToPoints(value, unit); };
  FieldReader in(bytes);
  StreamReadStamp(in);  // The version and build that wrote it change nothing.
  const std::optional<int> symbology = StreamReadChoice(in, kSymbologyCount);
  if (!symbology) return std::nullopt;
  // The copy supplies what the file has no field for, such as matrix_size for a QR Code or
  // narrow_bars for Intelligent Mail.
  BarcodeSettings s = current;
  s.symbology = static_cast<Symbology>(*symbology);
  // Each choice names an entry of one of the picker's lists; one outside its list makes the file unusable.
  bool in_lists = true;
  // Reads one choice and remembers a refusal instead of returning, so that reading goes on and a
  // single test at the end decides. Once in_lists is false it stays false, and a refused field
  // keeps the value it had.
  const auto choose = [&in, &in_lists](int& into, int count) {
    const std::optional<int> choice = StreamReadChoice(in, count);
    in_lists = in_lists && choice;
    into = choice.value_or(into);
  };
  const std::optional<QString> code = DecompressText(StreamReadString(in));
  if (!code) return std::nullopt;
  s.code = *code;
  // s.symbology must already be the file's own, since it selects the list: style 4 exists for
  // EAN-13 but not for Interleaved 2 of 5.
  choose(s.style, StylesOf(s.symbology));
  choose(s.encoding, s.symbology == Symbology::kQrCode ? kQrEncodings : kMatrixEncodings);
  s.code_width = length(StreamReadDouble(in));
  s.code_height = length(StreamReadDouble(in));
  // The Intelligent Mail bar width and the QR Code symbol size are lengths; the others choose list entries.
  if (s.symbology == Symbology::kIntelligentMail)
    s.bar_width = length(StreamReadDouble(in));
  else
    choose(s.narrow_bars, kBarWidths);
  s.space_width = length(StreamReadDouble(in));
  s.full_bar_height = length(StreamReadDouble(in));
  s.tracker_height = length(StreamReadDouble(in));
  s.height_width_ratio = StreamReadDouble(in);
  s.module_size = length(StreamReadDouble(in));
  if (s.symbology == Symbology::kQrCode)
    s.symbol_size = length(StreamReadDouble(in));
  else
    choose(s.matrix_size, kMatrixSizes);
  choose(s.quiet_zone, kQuietZones);
  choose(s.fixed_columns, kFixedLines);
  choose(s.fixed_rows, kFixedLines);
  // Read as a plain integer because -1 is a valid level, while list entries start at 0.
  s.error_level = StreamReadInteger(in);
  if (in.Failed() || !in_lists || s.error_level < kNoErrorLevel || s.error_level > kHighestErrorLevel)
    return std::nullopt;
  return s;
}

}  // namespace veldomark::app
