// Drawing and measuring barcodes. Until a caller sets a fill colour it is white, and so is a symbol's background.
#include "engine/api/facade_state.h"
#include "engine/content/barcodes/barcode_drawing.h"
#include "engine/content/barcodes/data_matrix.h"
#include "engine/content/barcodes/intelligent_mail.h"
#include "engine/content/barcodes/pdf417.h"
#include "engine/content/barcodes/qr_code.h"
#include "platform/system/unicode.h"

namespace veldomark {
namespace {

/// Added to the options of a one-dimensional symbol to ask for narrower bars.
constexpr int kReduceBarWidth = 10;

/// The options of Interleaved 2 of 5 are these bits.
constexpr int kWithCheckDigit = 1;
constexpr int kWithBearerBars = 2;

bool AreSizes(std::initializer_list<double> lengths) {
  // The test for finite numbers is needed because infinity is also greater than 0. Zero, negative
  // lengths and NaN all fail.
  return std::ranges::all_of(lengths, [](double length) { return std::isfinite(length) && length > 0; });
}

// Shortens the caller's view as well as giving the rotation: "12345/RC" becomes "12345" and the
// result is kClockwise. At most one suffix is taken, so "12/RA/RC" leaves "12/RA", and lower-case
// letters are not recognised.
TBarcodeRotation TakeRotationSuffix(std::u16string_view& text) {
  constexpr std::pair<std::u16string_view, TBarcodeRotation> kSuffixes[] = {{u"/RC", TBarcodeRotation::kClockwise},
                                                                            {u"/RA", TBarcodeRotation::kAntiClockwise},
                                                                            {u"/RU", TBarcodeRotation::kUpsideDown}};
  for (const auto& [suffix, rotation] : kSuffixes) {
    if (!text.ends_with(suffix)) continue;
    text.remove_suffix(suffix.size());
    return rotation;
  }
  return TBarcodeRotation::kNormal;
}

// Counts from 0 up to the number of kClockwise are accepted. Anything else gives nothing, which
// the drawing functions turn into a result of 0.
std::optional<TBarcodeRotation> QuarterTurns(int count) { return ToEnum(count, TBarcodeRotation::kClockwise); }

std::optional<Symbology> SymbologyOf(int number) {
  // Symbologies are numbered from 1, so 0 has to be refused here, before ToEnum would take it.
  return number > 0 ? ToEnum(number, Symbology::kInterleaved2of5) : std::nullopt;
}

int HighestOption(Symbology symbology) {
  // For EAN-13 the option is the number of a style, while for Interleaved 2 of 5 it is a set of
  // bits that reaches 1 | 2 = 3. The other symbologies take no options, so only 0 passes for them.
  if (symbology == Symbology::kEAN13) return static_cast<int>(EANStyle::kUPCA);
  return symbology == Symbology::kInterleaved2of5 ? kWithCheckDigit | kWithBearerBars : 0;
}

/// Leaves the error code, where the fault has one.
std::optional<std::string> CheckedData(FacadeState& state, Symbology symbology, std::u16string_view text,
                                       CheckDigit check_digit) {
  // The result holds either the data to encode or the fault. A fault other than the two below
  // still gives nullopt but leaves the error code as it was, so DrawBarcode clears the code before
  // it gets here.
  auto prepared = PrepareBarcodeData(symbology, text, check_digit);
  if (auto* data = std::get_if<std::string>(&prepared)) return std::move(*data);
  const BarcodeDataFault fault = std::get<BarcodeDataFault>(prepared);
  if (fault == BarcodeDataFault::kNotADigit) state.Fail(ErrorCode::kBadBarcodeCharacter);
  if (fault == BarcodeDataFault::kWrongCheckDigit) state.Fail(ErrorCode::kBadCheckDigit);
  return std::nullopt;
}

std::optional<ModuleMatrix> PDF417Of(std::u16string_view text, const PDF417Options& options) {
  // Text with characters outside the ANSI set gives no symbol, so the conversion never has to
  // replace any.
  return FitsAnsi(text) ? EncodePDF417(WideToAnsi(text), options) : std::nullopt;
}

/// The width and height on the page, in the unit of `module_size`.
Point PDF417Size(std::u16string_view text, int turns, const PDF417Options& options, double module_size, double ratio) {
  // Text that cannot be encoded is measured as an empty matrix, so there is no separate path for
  // failure.
  const ModuleMatrix symbol = PDF417Of(text, options).value_or(ModuleMatrix());
  const double along = module_size * symbol.Cols(), across = module_size * ratio * symbol.Rows();
  // A quarter turn either way swaps the sides. With a module size of 2, a ratio of 3, 100 columns
  // and 20 rows, along is 200 and across is 120, so one turn gives 120 by 200.
  return turns == 1 || turns == 3 ? Point{across, along} : Point{along, across};
}

// The corner comes in the caller's unit and is converted here, but the sizes must already be in
// points. Callers leave the checks on rotation, corner and sizes to this function.
int DrawSymbol(FacadeState& state, Point top_left, int turns, bool background,
               const std::optional<ModuleMatrix>& symbol, const ModuleSizes& sizes) {
  const auto rotation = QuarterTurns(turns);
  // All of this is tested before the page is asked for, so a refused symbol draws nothing.
  if (!symbol || !rotation || !AllFinite(top_left.x, top_left.y) || !AreSizes({sizes.width, sizes.height})) return 0;
  DrawModules(state.ChangePages().Painter(), {state.ToPoint(top_left.x, top_left.y), *rotation, background}, *symbol,
              sizes);
  return 1;
}

}  // namespace

int TZaltoPDF::DrawBarcode(double left, double top, double width, double height, std::u16string_view text, int barcode,
                           int options, bool background) {
  TPDFPainter& painter = state_->ChangePages().Painter();
  state_->EnsureFont();
  state_->ClearError();
  LinearBarcodeStyle style{.reduce_bar_width = options >= kReduceBarWidth};
  // Options of 12 ask for narrower bars and leave 2, which is bearer bars for Interleaved 2 of 5.
  // The range test below must come after this, since HighestOption does not count the added 10.
  if (style.reduce_bar_width) options -= kReduceBarWidth;
  const auto symbology = SymbologyOf(barcode);
  if (!symbology || options < 0 || options > HighestOption(*symbology))
    return state_->Fail(ErrorCode::kBadBarcodeOptions);
  if (symbology == Symbology::kEAN13) style.ean = static_cast<EANStyle>(options);
  style.bearer_bars = symbology == Symbology::kInterleaved2of5 && (options & kWithBearerBars);

  // Taken off before the data is checked, since the suffix is an instruction and not part of what
  // is encoded.
  const TBarcodeRotation rotation = TakeRotationSuffix(text);
  const auto data =
      CheckedData(*state_, *symbology, text, options & kWithCheckDigit ? CheckDigit::kAlways : CheckDigit::kNever);
  // A UPC-A symbol is an EAN-13 symbol whose first digit is 0, so data that starts with another
  // digit cannot be drawn in that style.
  if (!data || (style.ean == EANStyle::kUPCA && !data->starts_with('0'))) return 0;
  if (!AllFinite(left, top) || !AreSizes({width, height})) return 0;

  // Saved after the last early return, so every save is matched by the restore below and the
  // drawing leaves no colours or fonts behind for the caller.
  const std::string saved = painter.GetState();
  veldomark::DrawBarcode(painter, {state_->ToPoint(left, top), rotation, background}, state_->ToPoints(width),
                         state_->ToPoints(height), *symbology, *data, style);
  painter.SetState(saved);
  return 1;
}

double TZaltoPDF::GetBarcodeWidth(double nominal_width, std::u16string_view text, int barcode) {
  const auto symbology = SymbologyOf(barcode);
  const auto data = symbology ? CheckedData(*state_, *symbology, text, CheckDigit::kWhenOdd) : std::nullopt;
  if (!data) return 0;
  const LinearSymbol symbol = EncodeLinearSymbol(*symbology, *data);
  // The nominal width is that of one narrow bar, and the whole symbol is scaled to match. For 0.5
  // with a total of 190 and a narrow bar of 2, the result is 47.5.
  return nominal_width * symbol.total_width / symbol.narrow_width;
}

int TZaltoPDF::DrawDataMatrixSymbol(double left, double top, double module_size, std::u16string_view text, int encoding,
                                    int symbol_size, int options, bool background) {
  constexpr int kAsciiEncoding = 1, kLargestSize = 29, kQuietZoneFactor = 100, kWidestQuietZone = 9;
  state_->EnsureFont();
  // The hundreds hold the quiet zone and the rest the quarter turns, so 203 is a zone of 2 with 3
  // turns. Division rounds towards 0, so -50 would look like a zone of 0 and negative options need
  // a test of their own.
  const int quiet_zone = options / kQuietZoneFactor;
  if (encoding != kAsciiEncoding || symbol_size > kLargestSize || options < 0 || quiet_zone > kWidestQuietZone ||
      !FitsAnsi(text)) {
    return 0;
  }
  const double side = state_->ToPoints(module_size);
  // Zones of 0 and 1 both add no margin, while a zone of 3 adds two modules.
  const double margin = std::max(quiet_zone - 1, 0) * side;  // The matrix brings one light module of its own.
  return DrawSymbol(*state_, {left, top}, options % kQuietZoneFactor, background,
                    EncodeDataMatrix(WideToAnsi(text), symbol_size), {side, side, margin});
}

int TZaltoPDF::DrawPDF417Symbol(double left, double top, std::u16string_view text, int options, bool background) {
  constexpr double kModulePoints = 2;
  // The module size goes into the caller's unit because DrawPDF417SymbolEx converts it to points
  // again; the modules are therefore 2 points wide in any unit, and the ratio of 1 makes them
  // square.
  return DrawPDF417SymbolEx(left, top, text, options, 0, 0, -1, state_->FromPoints(kModulePoints), 1, background);
}

int TZaltoPDF::DrawPDF417SymbolEx(double left, double top, std::u16string_view text, int options, int fixed_columns,
                                  int fixed_rows, int error_level, double module_size, double height_width_ratio,
                                  bool background) {
  // DrawSymbol would refuse a bad rotation too, but only after the text had been encoded.
  if (!QuarterTurns(options)) return 0;
  state_->EnsureFont();
  const double width = state_->ToPoints(module_size);
  // The ratio scales the height alone: a width of 2 points and a ratio of 3 give modules 6 points
  // high. A ratio of 0 or less is refused by the size test in DrawSymbol.
  return DrawSymbol(*state_, {left, top}, options, background, PDF417Of(text, {fixed_columns, fixed_rows, error_level}),
                    {width, width * height_width_ratio});
}

double TZaltoPDF::GetPDF417SymbolWidth(std::u16string_view text, int options, int fixed_columns, int fixed_rows,
                                       int error_level, double module_size, double height_width_ratio) {
  return PDF417Size(text, options, {fixed_columns, fixed_rows, error_level}, module_size, height_width_ratio).x;
}

double TZaltoPDF::GetPDF417SymbolHeight(std::u16string_view text, int options, int fixed_columns, int fixed_rows,
                                        int error_level, double module_size, double height_width_ratio) {
  return PDF417Size(text, options, {fixed_columns, fixed_rows, error_level}, module_size, height_width_ratio).y;
}

int TZaltoPDF::DrawQRCode(double left, double top, double symbol_size, std::u16string_view text, int encode_options,
                          int draw_options, bool background) {
  const auto encoding = ToEnum(encode_options, QREncoding::kUtf8);
  const auto symbol = encoding ? EncodeQRCode(text, *encoding) : std::nullopt;
  // Tested here already, because the number of rows is needed for the division below.
  if (!symbol) return 0;
  // The caller gives the side of the whole symbol, so the module size is known only after
  // encoding. A side of 42 points over 21 rows makes modules of 2 points.
  const double side = state_->ToPoints(symbol_size) / symbol->Rows();
  return DrawSymbol(*state_, {left, top}, draw_options, background, symbol, {side, side});
}

int TZaltoPDF::DrawIntelligentMailBarcode(double left, double top, double bar_width, double full_bar_height,
                                          double tracker_height, double space_width, std::u16string_view barcode_data,
                                          int /*options*/, bool background) {
  state_->ClearError();
  const TBarcodeRotation rotation = TakeRotationSuffix(barcode_data);
  const std::string bars = EncodeIntelligentMail(barcode_data);
  // No bars means the data could not be encoded. The space between the bars must be greater than 0
  // as well, and the page is asked for only once all this has passed.
  if (bars.empty() || !AllFinite(left, top) || !AreSizes({bar_width, full_bar_height, tracker_height, space_width}))
    return 0;
  const FourStateBarSizes sizes{state_->ToPoints(bar_width), state_->ToPoints(full_bar_height),
                                state_->ToPoints(tracker_height), state_->ToPoints(space_width)};
  veldomark::DrawIntelligentMailBarcode(state_->ChangePages().Painter(),
                                        {state_->ToPoint(left, top), rotation, background}, bars, sizes);
  return 1;
}

}  // namespace veldomark
