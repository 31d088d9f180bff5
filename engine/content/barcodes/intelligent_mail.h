// The four-state Intelligent Mail barcode (USPS-B-3200).
#pragma once

#include <string>
#include <string_view>

namespace veldomark {

/// The 65 bars, each "F" (full), "A" (ascender), "D" (descender) or "T" (tracker). Takes a tracking code of 20 digits,
/// the second at most 4, followed by a routing code of 0, 5, 9 or 11 digits; anything else gives an empty text.
std::string EncodeIntelligentMail(std::u16string_view data);

}  // namespace veldomark
