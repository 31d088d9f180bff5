/*
 * Turns a printer's abilities and the chosen settings into the layout, page size and spooler
 * options of one job. JobSetup::Of picks the paper first, since everything else depends on it. The
 * layout and the size in points follow the orientation, while the options describe the paper
 * unturned. Lengths are in hundredths of a millimetre until LayOut turns them into dots.
 */
#include "platform/printing/job_setup.h"

#include "platform/printing/media_numbers.h"
#include "platform/system/numbers.h"

namespace veldomark {
namespace {

using enum PrinterSetting;

constexpr double kUnitsPerInch = 2540;
constexpr int kHighQuality = -4, kMediumQuality = -3;
/// Paths are exact at any resolution, and bands any finer would only take memory.
constexpr int kFinestUsualDpi = 600;
constexpr int kCoarsestUsualDpi = 300;

Paper ChoosePaper(const PrinterInfo& printer, const DeviceMode& mode) {
  constexpr int kLongestSide = INT16_MAX;
  const Paper& usual = printer.default_paper;
  // An unset or unknown paper number falls back to the printer's default size, and a width or
  // length set below then replaces just that side.
  PaperSize size = PaperSizeOf(mode.Get(kPaperSize).value_or(0)).value_or(PaperSize{usual.width, usual.length});
  // Tenths of a millimetre become hundredths: 2100 gives 21000. The cap keeps the product far
  // inside int, and an unset value fails the comparison.
  if (const auto tenths = mode.Get(kPaperWidth); tenths > 0) size.width = 10 * std::min(*tenths, kLongestSide);
  if (const auto tenths = mode.Get(kPaperLength); tenths > 0) size.length = 10 * std::min(*tenths, kLongestSide);
  const auto fits = [&](const Paper& paper) { return size.Matches(paper.width, paper.length); };
  // The default paper goes first, so it wins when several papers lie within the tolerance of one
  // millimetre.
  if (fits(usual)) return usual;
  if (const auto known = std::ranges::find_if(printer.papers, fits); known != printer.papers.end()) return *known;
  const std::string name =
      "Custom." + FormatDecimalPlaces(size.width / 100.0) + "x" + FormatDecimalPlaces(size.length / 100.0) + "mm";
  // A custom size has no margins of its own and borrows those of the default paper.
  return {name, size.width, size.length, usual.left, usual.top, usual.right, usual.bottom};
}

/// Printers differ in the way that they turn a page, so the wider of two opposite margins holds for both.
Paper Sideways(const Paper& paper) {
  // With margins of 400 at the top and 1200 at the bottom, the turned page gets 1200 on both its
  // left and right.
  const int across = std::max(paper.top, paper.bottom), down = std::max(paper.left, paper.right);
  return {paper.name, paper.length, paper.width, across, down, across, down};
}

// A positive quality is the resolution itself. High quality, or a printer without a known default,
// gives 600; otherwise the default is taken up to 600, so 1200 becomes 600 and 300 stays.
int ChooseDpi(const PrinterInfo& printer, int quality) {
  if (quality > 0) return quality;
  if (quality == kHighQuality || printer.default_resolution == 0) return kFinestUsualDpi;
  return std::min(printer.default_resolution, kFinestUsualDpi);
}

SheetLayout LayOut(const Paper& paper, int dpi) {
  // A width of 21000 at 600 dpi is 21000 / 2540 * 600 = 4960.6, so 4961 dots.
  const auto dots = [dpi](int length) { return RoundNearest(length / kUnitsPerInch * dpi); };
  const IntRect whole{0, 0, std::max(dots(paper.width), 1), std::max(dots(paper.length), 1)};
  const IntRect printable{dots(paper.left), dots(paper.top), whole.x1 - dots(paper.right),
                          whole.y1 - dots(paper.bottom)};
  // Margins that leave nothing to print on are ignored in favour of the whole sheet.
  return {1.0 * dpi, whole.x1, whole.y1, printable.IsEmpty() ? whole : printable};
}

std::string NameOf(std::optional<int> number, const std::vector<NumberedChoice>& choices) {
  // An unset number is looked up as 0, which no choice bears, and so gives an empty name.
  const auto choice = std::ranges::find(choices, number.value_or(0), &NumberedChoice::number);
  return choice == choices.end() ? "" : choice->name;
}

/// The paper with its bin and type, as a collection; empty when neither is chosen.
std::string MediaCollection(const PrinterInfo& printer, const DeviceMode& mode, const Paper& paper) {
  const std::string bin = NameOf(mode.Get(kDefaultSource), NumberBins(printer.bins));
  const std::string type = NameOf(mode.Get(kMediaType), NumberMediaTypes(printer.media_types));
  if (bin.empty() && type.empty()) return {};
  return "{media-size={x-dimension=" + std::to_string(paper.width) + " y-dimension=" + std::to_string(paper.length) +
         "}" + (bin.empty() ? "" : " media-source=\"" + bin + '"') +
         (type.empty() ? "" : " media-type=\"" + type + '"') + "}";
}

JobOptions OptionsOf(const PrinterInfo& printer, const DeviceMode& mode, const Paper& paper) {
  // The page is already laid out for the sheet, so the spooler must not scale it again.
  JobOptions options{{"print-scaling", "none"}};
  const auto choose = [&](const char* option, PrinterSetting setting, int first, std::vector<const char*> values) {
    // An unset setting gives index -1 and adds no option. Duplex 2 counted from 1 gives index 1,
    // the long edge. The wider type keeps the subtraction from overflowing on extreme values.
    const int64_t index = int64_t{mode.Get(setting).value_or(first - 1)} - first;
    if (index >= 0 && index < std::ssize(values)) options[option] = values[index];
  };
  choose("print-color-mode", kColor, 1, {"monochrome", "color"});
  choose("sides", kDuplex, 1, {"one-sided", "two-sided-long-edge", "two-sided-short-edge"});
  choose("multiple-document-handling", kCollate, 0,
         {"separate-documents-uncollated-copies", "separate-documents-collated-copies"});
  // Counted from -4, so high is "5", and low and draft share "3". A resolution such as 600 lands
  // at index 604, past the list, and sets no print quality.
  choose("print-quality", kPrintQuality, kHighQuality, {"5", "4", "3", "3"});
  if (const auto copies = mode.Get(kCopies); copies > 0) options["copies"] = std::to_string(*copies);
  // A resolution that the printer does not list still shapes the layout but is not requested from
  // the printer.
  if (const auto dpi = mode.Get(kPrintQuality); dpi && std::ranges::count(printer.resolutions, *dpi) > 0) {
    options["printer-resolution"] = std::to_string(*dpi) + "dpi";
  }
  // The collection already holds the size, so the paper's name is sent only in its absence.
  if (std::string collection = MediaCollection(printer, mode, paper); !collection.empty()) {
    options["media-col"] = std::move(collection);
  } else if (!paper.name.empty()) {
    options["media"] = paper.name;
  }
  return options;
}

}  // namespace

JobSetup JobSetup::Of(const PrinterInfo& printer, const DeviceMode& mode) {
  constexpr int kLandscape = 2;
  // 21000 hundredths of a millimetre come to 595.3 points.
  constexpr double kPointsPerUnit = 72 / kUnitsPerInch;
  const Paper paper = ChoosePaper(printer, mode);
  const Paper turned = mode.Get(kOrientation) == kLandscape ? Sideways(paper) : paper;
  const int quality = mode.Get(kPrintQuality).value_or(kMediumQuality);
  // Taking the front as the coarsest needs the resolutions in ascending order. The limit for a
  // bitmap is this value or 300, whichever is less: on a printer that starts at 600, a request for
  // 200 is rasterized and one for 300 is not.
  const int coarsest = printer.resolutions.empty() ? kCoarsestUsualDpi : printer.resolutions.front();
  return {LayOut(turned, ChooseDpi(printer, quality)),
          {turned.width * kPointsPerUnit, turned.length * kPointsPerUnit},
          quality > 0 && quality < std::min(coarsest, kCoarsestUsualDpi),
          OptionsOf(printer, mode, paper)};
}

}  // namespace veldomark
