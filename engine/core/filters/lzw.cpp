/*
 * Turns codes of 9 to 12 bits back into bytes. LZWDecode pulls pieces from an LZWReader until the
 * limit, the allowance or the data ends them. Read hands out the history and calls DecodeCode only
 * once served_ has reached its end; DecodeCode relies on that order, because it may drop history
 * that no table entry needs.
 */
#include "engine/core/filters/lzw.h"

#include <algorithm>
#include <bit>

#include "engine/core/filters/decode_allowance.h"

namespace veldomark {
namespace {

constexpr unsigned kClearCode = 256;
constexpr unsigned kEndCode = 257;
constexpr unsigned kFirstFreeCode = 258;
constexpr unsigned kMaxCodeBits = 12;
constexpr size_t kTableSize = (1U << kMaxCodeBits) - kFirstFreeCode;

}  // namespace

std::string LZWDecode(std::string_view data, bool early_change, size_t limit) {
  SpanSource input(data);
  LZWReader reader(input, early_change);
  constexpr size_t kPiece = 1 << 16;
  DecodeAllowance allowance;
  std::string out;
  while (out.size() < limit) {
    const size_t start = out.size();
    const size_t wanted = allowance.TakeUpTo(std::min(kPiece, limit - start));
    if (wanted == 0) break;
    out.resize(start + wanted);
    const size_t count = reader.Read({out.data() + start, wanted});
    out.resize(start + count);
    if (count < wanted) break;
  }
  return out;
}

// Fewer than 12 bits are left before a refill, so at most 19 are pending and fit in bits_.
// Leftover bits at the end of the input are dropped.
unsigned LZWReader::NextCode(unsigned width) {
  for (; available_ < width; available_ += 8) {
    if (input_position_ == input_size_) {
      input_size_ = input_.Read(input_buffer_);
      input_position_ = 0;
      if (input_size_ == 0) return kEndCode;
    }
    bits_ = bits_ << 8 | static_cast<uint8_t>(input_buffer_[input_position_++]);
  }
  available_ -= width;
  return bits_ >> available_ & ((1U << width) - 1);
}

bool LZWReader::DecodeCode() {
  for (;;) {
    const size_t next_free = kFirstFreeCode + table_.size();
    // With early_change_, 10 bits start when next_free is 511 (511 + 1 = 512), without it at 512.
    const unsigned code = NextCode(std::min<unsigned>(std::bit_width(next_free + early_change_), kMaxCodeBits));
    if (code == kEndCode) return false;
    if (code == kClearCode) {
      table_.clear();
      history_.clear();
      served_ = 0;
      frozen_end_ = SIZE_MAX;
      previous_ = {};
      continue;
    }
    // A full table makes next_free 4096, above every 12-bit code, so the bytes of previous_ are
    // not needed again before a clear.
    if (history_.size() > frozen_end_) history_.resize(frozen_end_);  // It has all been read.
    served_ = history_.size();
    const auto start = static_cast<uint32_t>(history_.size());
    if (code < kClearCode) {
      history_ += static_cast<char>(code);
    } else if (code < next_free) {
      history_.append(history_, table_[code - kFirstFreeCode].start, table_[code - kFirstFreeCode].length);
    } else if (previous_.length > 0) {
      // The code names the entry about to be made. Codes 65, 258 give "A", then "AA" as the
      // previous string plus its own first byte.
      history_.append(history_, previous_.start, previous_.length);
      history_ += history_[previous_.start];
    }
    if (previous_.length > 0 && table_.size() < kTableSize) {
      // The previous string and the first byte of this one are neighbours in the history, so one
      // longer span covers both.
      table_.push_back({previous_.start, previous_.length + 1});
      if (table_.size() == kTableSize) frozen_end_ = history_.size();
    }
    previous_ = {start, static_cast<uint32_t>(history_.size()) - start};
    return true;
  }
}

size_t LZWReader::Read(std::span<char> buffer) {
  size_t done = 0;
  while (done < buffer.size()) {
    if (served_ == history_.size()) {
      if (ended_ || !DecodeCode()) {
        ended_ = true;
        break;
      }
    }
    const size_t count = history_.copy(buffer.data() + done, buffer.size() - done, served_);
    served_ += count;
    done += count;
  }
  return done;
}

}  // namespace veldomark
