// The one-dimensional symbologies: which data they take, and their bars.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace veldomark {

enum class Symbology { kCode39 = 1, kEAN13, kCode128, kPostnet, kInterleaved2of5 };

struct TBarcodeBar {
  int width = 0;        ///< In the symbology's units; 0 in POSTNET.
  bool filled = false;  ///< A bar, not a space; in POSTNET a tall bar, not a short one.
};

struct LinearSymbol {
  std::vector<TBarcodeBar> bars;
  int total_width = 0;   ///< In POSTNET, the number of bars.
  int narrow_width = 1;  ///< Of the narrowest bar.
};

enum class BarcodeDataFault { kUnsuitable, kNotADigit, kWrongCheckDigit };

/// When Interleaved 2 of 5, which holds an even number of digits, gets a check digit.
enum class CheckDigit { kNever, kAlways, kWhenOdd };

/// The characters that a symbol for `text` holds, or why there can be no such symbol.
std::variant<std::string, BarcodeDataFault> PrepareBarcodeData(Symbology symbology, std::u16string_view text,
                                                               CheckDigit check_digit);

/// Takes data that PrepareBarcodeData gave. In Code 128, "[FNC1]" stands for that function code.
LinearSymbol EncodeLinearSymbol(Symbology symbology, std::string_view data);

}  // namespace veldomark
