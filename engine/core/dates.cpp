#include "engine/core/dates.h"

#include "platform/system/numbers.h"

namespace veldomark {

std::string DateTimeToPDFDate(const DateTime& time) {
  std::string text = "D:" + IntToZeroPaddedStr(time.year, 4);
  for (const int field : {time.month, time.day, time.hour, time.minute, time.second})
    text += IntToZeroPaddedStr(field, 2);
  if (time.utc_offset_minutes == 0) return text + "Z";
  const int minutes = std::abs(time.utc_offset_minutes);
  text += time.utc_offset_minutes > 0 ? '+' : '-';
  return text + IntToZeroPaddedStr(minutes / 60, 2) + "'" + IntToZeroPaddedStr(minutes % 60, 2) + "'";
}

std::string NowAsPDFDate() { return DateTimeToPDFDate(LocalNow()); }

}  // namespace veldomark
