// LZW as PDF uses it. (TIFF and GIF files are decoded by their own libraries.)
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/filters/byte_source.h"
#include "engine/core/filters/size_limit.h"

namespace veldomark {

/// With `early_change` the code width grows one code early, which is PDF's default. Stops after `limit` bytes.
std::string LZWDecode(std::string_view data, bool early_change = true, size_t limit = kMaxDecodedSize);

/// The same a piece at a time, from a source that it borrows. What it holds is bounded by the table, whatever the
/// data expands to.
class LZWReader final : public ByteSource {
 public:
  LZWReader(ByteSource& input, bool early_change) : input_(input), early_change_(early_change) {}

  size_t Read(std::span<char> buffer) override;

 private:
  /// Every string of the table already stands in the history, so an entry only says where.
  struct Span {
    uint32_t start = 0;
    uint32_t length = 0;
  };

  /// The end code once the data runs out.
  unsigned NextCode(unsigned width);
  /// Appends the bytes of the next code to the history; false at the end of the data.
  bool DecodeCode();

  ByteSource& input_;
  bool early_change_;
  std::array<char, 4096> input_buffer_;
  size_t input_position_ = 0;
  size_t input_size_ = 0;
  uint32_t bits_ = 0;
  unsigned available_ = 0;

  std::string history_;  ///< What the codes since the last clear gave; the table points into it.
  size_t served_ = 0;    ///< The bytes of the history that have been read.
  /// Where the history ends once the table is full: what later codes give is not pointed to, and goes once read.
  size_t frozen_end_ = SIZE_MAX;
  std::vector<Span> table_;
  Span previous_;
  bool ended_ = false;
};

}  // namespace veldomark
