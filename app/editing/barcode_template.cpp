/*
 * Turns barcode settings into a flat run of bytes and back. The fields carry no names, so their
 * order is the format: saving and loading go through the same sequence, and both branch on the
 * symbology, written near the start, for the two places whose type depends on it. Lengths are
 * converted between points and the caller's unit on the way, and loading gives settings back only
 * after the run has been read and its choices checked.
 */
#include "app/editing/barcode_template.h"

#include "app/model/formats/stream_fields.h"
#include "app/model/formats/text_codecs.h"
#include "app/model/product.h"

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

// A symbology without a list of its own gets a count of 1, so that style 0 is the one value
// accepted for it.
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

// The last index is one below the count: of 5 quiet zones, 0 to 4 pass, while 5 and -1 do not.
bool InList(int index, int count) { return index >= 0 && index < count; }

}  // namespace

std::string SaveBarcodeTemplate(const BarcodeSettings& s, Unit unit) {
  const auto length = [unit](double points) { return PointsToUserUnit(points, unit); };
  std::string out;
  StreamWriteAnsiString(out, kFileVersion);
  StreamWriteInteger(out, AppBuild());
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
  StreamReadAnsiString(in);  // The version and build that wrote it change nothing.
  StreamReadInteger(in);
  const int symbology = StreamReadInteger(in);
  // The number is checked before the cast, since the branches below depend on its being a real
  // symbology.
  if (in.Failed() || !InList(symbology, kSymbologyCount)) return std::nullopt;
  // Starting from the current settings keeps what the file does not hold: as_vectors and, of the
  // pairs bar_width and narrow_bars, symbol_size and matrix_size, the one that this symbology does
  // not store.
  BarcodeSettings s = current;
  s.symbology = static_cast<Symbology>(symbology);
  const std::optional<QString> code = DecompressText(StreamReadString(in));
  if (!code) return std::nullopt;
  s.code = *code;
  s.style = StreamReadInteger(in);
  s.encoding = StreamReadInteger(in);
  s.code_width = length(StreamReadDouble(in));
  s.code_height = length(StreamReadDouble(in));
  // The Intelligent Mail bar width and the QR Code symbol size are lengths; the others choose list entries.
  if (s.symbology == Symbology::kIntelligentMail)
    s.bar_width = length(StreamReadDouble(in));
  else
    s.narrow_bars = StreamReadInteger(in);
  s.space_width = length(StreamReadDouble(in));
  s.full_bar_height = length(StreamReadDouble(in));
  s.tracker_height = length(StreamReadDouble(in));
  s.height_width_ratio = StreamReadDouble(in);
  s.module_size = length(StreamReadDouble(in));
  if (s.symbology == Symbology::kQrCode)
    s.symbol_size = length(StreamReadDouble(in));
  else
    s.matrix_size = StreamReadInteger(in);
  s.quiet_zone = StreamReadInteger(in);
  s.fixed_columns = StreamReadInteger(in);
  s.fixed_rows = StreamReadInteger(in);
  s.error_level = StreamReadInteger(in);
  // The numbers above are read without a check after each; this one test answers for them before
  // their values are judged.
  if (in.Failed()) return std::nullopt;
  const int encodings = s.symbology == Symbology::kQrCode ? kQrEncodings : kMatrixEncodings;
  // narrow_bars and matrix_size are tested even when the file stored a length in their place; they
  // are then the current settings' values and must be in range too.
  const bool in_lists = InList(s.style, StylesOf(s.symbology)) && InList(s.encoding, encodings) &&
                        InList(s.narrow_bars, kBarWidths) && InList(s.matrix_size, kMatrixSizes) &&
                        InList(s.quiet_zone, kQuietZones) && InList(s.fixed_columns, 100) &&
                        InList(s.fixed_rows, 100) && s.error_level >= -1 && s.error_level <= 8;
  if (!in_lists) return std::nullopt;
  return s;
}

}  // namespace veldomark::app
