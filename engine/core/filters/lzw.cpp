#include "engine/core/filters/lzw.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace veldomark {
namespace {

constexpr unsigned kClearCode = 256;
constexpr unsigned kEndCode = 257;
constexpr unsigned kFirstFreeCode = 258;
constexpr unsigned kMaxCodeBits = 12;

class CodeReader {
 public:
  explicit CodeReader(std::string_view data) : data_(data) {}

  /// The end code once the data runs out.
  unsigned Next(unsigned width) {
    for (; available_ < width; available_ += 8) {
      if (data_.empty()) return kEndCode;
      bits_ = bits_ << 8 | static_cast<uint8_t>(data_.front());
      data_.remove_prefix(1);
    }
    available_ -= width;
    return bits_ >> available_ & ((1U << width) - 1);
  }

 private:
  std::string_view data_;
  uint32_t bits_ = 0;
  unsigned available_ = 0;
};

/// Every string of the table already stands in the output, so an entry only says where.
struct Span {
  uint32_t start = 0;
  uint32_t length = 0;
};

}  // namespace

std::string LZWDecode(std::string_view data, bool early_change, size_t limit) {
  CodeReader reader(data);
  std::string out;
  std::vector<Span> table;
  Span previous;
  while (out.size() < limit) {
    const size_t next_free = kFirstFreeCode + table.size();
    const unsigned code = reader.Next(std::min<unsigned>(std::bit_width(next_free + early_change), kMaxCodeBits));
    if (code == kEndCode) break;
    if (code == kClearCode) {
      table.clear();
      previous = {};
      continue;
    }
    const auto start = static_cast<uint32_t>(out.size());
    if (code < kClearCode) {
      out += static_cast<char>(code);
    } else if (code < next_free) {
      out.append(out, table[code - kFirstFreeCode].start, table[code - kFirstFreeCode].length);
    } else if (previous.length > 0) {
      out.append(out, previous.start, previous.length);
      out += out[previous.start];
    }
    if (previous.length > 0 && next_free < 1U << kMaxCodeBits) table.push_back({previous.start, previous.length + 1});
    previous = {start, static_cast<uint32_t>(out.size()) - start};
  }
  return out;
}

}  // namespace veldomark
