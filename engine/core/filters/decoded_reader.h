// The decoded bytes of a stream, a piece at a time, for content that may decode to far more than is wanted in memory.
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/filters/byte_source.h"
#include "engine/core/filters/filter_chain.h"

namespace veldomark {

/// Gives the bytes that DecodeFilters gives, with the steps of the chain run side by side: each step decodes only
/// what the next one asks of it, so that memory stays small whatever the data expands to. The steps together give
/// at most `limit` bytes, as they do in DecodeFilters. The data is borrowed.
class DecodedReader {
 public:
  DecodedReader(std::string_view data, std::span<const FilterStep> steps, size_t limit = kMaxDecodedSize);
  ~DecodedReader();
  DecodedReader(const DecodedReader&) = delete;
  DecodedReader& operator=(const DecodedReader&) = delete;

  size_t Read(std::span<char> buffer);
  /// How far through the encoded data the first step has read, from 0 to 1.
  double Progress() const;

 private:
  size_t left_;                                      ///< Of the bound, which the steps share.
  SpanSource* data_;                                 ///< The first stage.
  std::vector<std::unique_ptr<ByteSource>> stages_;  ///< Each reads from the one before it; the first from the data.
};

}  // namespace veldomark
