// Dates as PDF writes them.
#pragma once

#include <string>

#include "platform/system/clock.h"

namespace veldomark {

/// Such as "D:20240203140509+01'00'", with "Z" for the zone of Greenwich.
std::string DateTimeToPDFDate(const DateTime& time);
std::string NowAsPDFDate();

}  // namespace veldomark
