// The printer object: a chosen printer with its settings, which print jobs are made from.
#pragma once

#include <atomic>

#include "platform/printing/device_mode.h"
#include "platform/printing/spooler.h"

namespace veldomark {

class TPrinter {
 public:
  /// The one for the whole application.
  static TPrinter& Shared();

  /// The printers that there were when this was first asked.
  const std::vector<std::string>& Printers();

  /// Starts from that printer's own settings. False, with nothing changed, for an unknown printer.
  bool Select(std::string_view name);
  /// The same for a printer that the caller describes, which serves for a file or a preview.
  void Select(PrinterInfo info);
  /// The default printer until another is selected; null when there is none.
  const PrinterInfo* Selected();
  DeviceMode& Mode();

  /// Makes the running job end without printing. May be called from any thread.
  void SetAborted(bool aborted) { aborted_ = aborted; }
  bool Aborted() const { return aborted_; }

 private:
  std::optional<std::vector<std::string>> names_;
  std::optional<PrinterInfo> selected_;
  DeviceMode mode_;
  std::atomic<bool> aborted_ = false;
};

/// A line for each: its number, a comma, and its name in double quotes. Empty without a printer, like the next.
std::string GetPrinterBinsList(TPrinter& printer);
std::string GetPrinterMediaTypesList(TPrinter& printer);
std::string GetPrinterDevModeString(TPrinter& printer);

/// Settings for an installed printer, kept until a job needs them.
class TPDFCustomPrinter {
 public:
  explicit TPDFCustomPrinter(std::string original_printer_name) : original_(std::move(original_printer_name)) {}

  const std::string& OriginalPrinterName() const { return original_; }
  /// `setting` is a PrinterSetting; the quality is 1 (high) to 4, or dots per inch above 10. False, with nothing
  /// changed, for an unknown setting or a value out of its range.
  bool Setup(int setting, int value);
  /// Gives the printer the settings of a saved device mode, if it is one, and then these.
  void SetPrinter(TPrinter& printer, std::string_view dev_mode_string) const;

 private:
  std::string original_;
  std::array<std::optional<int>, kPrinterSettingCount> values_;
};

}  // namespace veldomark
