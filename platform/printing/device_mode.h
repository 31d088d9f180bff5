// The settings of a printer, by the numbers of the Windows DEVMODE record in which callers exchange them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace veldomark {

/// By the facade's numbers.
enum class PrinterSetting {
  kPaperSize = 1,  ///< See media_numbers.h, as for the bin and the media type.
  kPaperLength,    ///< In tenths of a millimetre, like the width. They override the paper size.
  kPaperWidth,
  kCopies,
  kPrintQuality,  ///< Dots per inch, or -4 (high) to -1 (draft).
  kColor,         ///< 1 monochrome, 2 colour.
  kDuplex,        ///< 1 one side, 2 turning on the long edge, 3 on the short edge.
  kCollate,
  kDefaultSource,
  kMediaType,
  kOrientation,  ///< 1 portrait, 2 landscape.
};
inline constexpr int kPrinterSettingCount = static_cast<int>(PrinterSetting::kOrientation);

/// What is not set is left to the printer.
class DeviceMode {
 public:
  /// Nothing unless the bytes are a whole record.
  static std::optional<DeviceMode> FromBytes(std::string_view bytes);
  /// The record of 220 bytes.
  std::string ToBytes(std::string_view printer_name) const;

  std::optional<int> Get(PrinterSetting setting) const { return values_[static_cast<int>(setting) - 1]; }
  void Set(PrinterSetting setting, int value) { values_[static_cast<int>(setting) - 1] = value; }

 private:
  std::array<std::optional<int>, kPrinterSettingCount> values_;
};

}  // namespace veldomark
