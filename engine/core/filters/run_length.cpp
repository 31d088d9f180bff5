/*
 * Expands runs: length byte 2 copies the next 3 bytes, 254 repeats the next byte 257 - 254 = 3
 * times. A literal run cut short by the data's end gives what is there.
 */
#include "engine/core/filters/run_length.h"

namespace veldomark {

std::string RunLengthDecode(std::string_view data, size_t limit) {
  constexpr size_t kEndOfData = 128;
  std::string out;
  for (size_t at = 0; at + 1 < data.size() && out.size() < limit;) {
    const size_t length = static_cast<unsigned char>(data[at++]);
    if (length == kEndOfData) break;
    if (length < kEndOfData) {
      out += data.substr(at, length + 1);
      at += length + 1;
    } else {
      out.append(257 - length, data[at++]);
    }
  }
  return out;
}

}  // namespace veldomark
