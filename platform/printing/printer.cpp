/*
 * Holds the chosen printer together with its device mode, and lays callers' numbered settings over
 * that mode. Selected() is the common gate: Mode() and the list functions pass through it, so the
 * default printer is chosen on first need. Selecting a printer replaces the mode, so earlier
 * changes to it are lost. TPDFCustomPrinter checks and stores its values in Setup without touching
 * a printer, and SetPrinter applies them later.
 */
#include "platform/printing/printer.h"

#include "platform/printing/media_numbers.h"

namespace veldomark {
namespace {

struct Range {
  // An entry with one number, such as {1}, is bounded only from below.
  int lowest;
  int highest = std::numeric_limits<int>::max();
};

/// In the order of PrinterSetting.
constexpr Range kSettingRanges[kPrinterSettingCount] = {{0, 68}, {1},    {1}, {1}, {1, 4800}, {1, 2},
                                                        {1, 3},  {0, 1}, {1}, {1}, {1, 2}};

/// The device's value for a caller's; nothing for one that is accepted but leaves the setting alone.
std::optional<int> DeviceValue(PrinterSetting setting, int value) {
  // Qualities 1 to 4 become -4 to -1, so 1 gives 1 - 4 - 1 = -4. Values from 5 to 10 give nothing,
  // and those from 11 up pass through as dots per inch.
  constexpr int kNamedQualities = 4, kLowestResolution = 11;
  if (setting == PrinterSetting::kPaperSize && value == 0) return std::nullopt;
  if (setting != PrinterSetting::kPrintQuality || value >= kLowestResolution) return value;
  return value <= kNamedQualities ? std::optional(value - kNamedQualities - 1) : std::nullopt;
}

std::string ListOf(const std::vector<NumberedChoice>& choices) {
  std::string list;
  for (const auto& [number, name] : choices) list += std::to_string(number) + ",\"" + name + "\"\r\n";
  return list;
}

}  // namespace

TPrinter& TPrinter::Shared() {
  static TPrinter printer;
  return printer;
}

const std::vector<std::string>& TPrinter::Printers() {
  // An empty list is kept as well, so the spooler is asked once.
  if (!names_) names_ = GetPrinterNames();
  return *names_;
}

bool TPrinter::Select(std::string_view name) {
  std::optional<PrinterInfo> info = QueryPrinter(name);
  if (info) Select(std::move(*info));
  return info.has_value();
}

void TPrinter::Select(PrinterInfo info) {
  mode_ = {};
  mode_.Set(PrinterSetting::kPaperSize, PaperNumberOf({info.default_paper.width, info.default_paper.length}));
  mode_.Set(PrinterSetting::kOrientation, 1);
  mode_.Set(PrinterSetting::kCopies, 1);
  // Moved last, because the paper size above is still read from info.
  selected_ = std::move(info);
}

// A failed selection stores nothing, so the next call looks for a default printer again.
const PrinterInfo* TPrinter::Selected() { return selected_ || Select(GetDefaultPrinterName()) ? &*selected_ : nullptr; }

DeviceMode& TPrinter::Mode() {
  // Called for its side effect: choosing the default printer resets mode_, which has to happen
  // before a caller gets the reference.
  Selected();
  return mode_;
}

std::string GetPrinterBinsList(TPrinter& printer) {
  return printer.Selected() ? ListOf(NumberBins(printer.Selected()->bins)) : "";
}

std::string GetPrinterMediaTypesList(TPrinter& printer) {
  return printer.Selected() ? ListOf(NumberMediaTypes(printer.Selected()->media_types)) : "";
}

std::string GetPrinterDevModeString(TPrinter& printer) {
  return printer.Selected() ? printer.Mode().ToBytes(printer.Selected()->name) : "";
}

bool TPDFCustomPrinter::Setup(int setting, int value) {
  if (setting < 1 || setting > kPrinterSettingCount) return false;
  const Range& range = kSettingRanges[setting - 1];
  if (value < range.lowest || value > range.highest) return false;
  // A value that maps to nothing clears what an earlier call stored for this setting.
  values_[setting - 1] = DeviceValue(static_cast<PrinterSetting>(setting), value);
  return true;
}

void TPDFCustomPrinter::SetPrinter(TPrinter& printer, std::string_view dev_mode_string) const {
  DeviceMode& mode = printer.Mode();
  // A saved mode replaces the present one as a whole; bytes that cannot be read as one leave the
  // present mode in place.
  mode = DeviceMode::FromBytes(dev_mode_string).value_or(mode);
  for (int i = 0; i < kPrinterSettingCount; ++i) {
    if (values_[i]) mode.Set(static_cast<PrinterSetting>(i + 1), *values_[i]);
  }
}

}  // namespace veldomark
