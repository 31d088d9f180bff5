// The numbers of symbol dictionaries and text regions, read through either of the two entropy codings.
#pragma once

#include <array>
#include <bit>
#include <optional>

#include "engine/images/codecs/jbig2/arithmetic.h"
#include "engine/images/codecs/jbig2/generic_region.h"
#include "engine/images/codecs/jbig2/huffman.h"

namespace veldomark::jbig2 {

/// The kinds of number; each has its own contexts or its own code table.
enum class Value {
  kHeightDelta,
  kWidthDelta,
  kBitmapSize,
  kInstanceCount,
  kExportRun,
  kStripDelta,
  kFirstS,
  kNextS,
  kRefinedWidth,
  kRefinedHeight,
  kRefinedX,
  kRefinedY,
  kRefinementSize,
  kCount
};

/// The number of bits that tell `count` things apart.
inline int CodeLength(uint64_t count) { return count > 1 ? static_cast<int>(std::bit_width(count - 1)) : 0; }

class ValueSource {
 public:
  virtual ~ValueSource() = default;

  /// Nothing for the out-of-band value, which ends a list.
  virtual std::optional<int64_t> ReadOrEnd(Value kind) = 0;
  virtual size_t ReadSymbolId() = 0;
  virtual int64_t ReadOffsetInStrip(int log_strip_size) = 0;
  virtual bool ReadRefinementFlag() = 0;
  virtual void ReadRefinement(const RefinementCoding& coding, const Reference& reference, Contexts& contexts,
                              Bilevel& result) = 0;

  int64_t Read(Value kind) {
    const std::optional<int64_t> value = ReadOrEnd(kind);
    Require(value.has_value(), "unexpected end of a list");
    return *value;
  }
};

class ArithmeticSource final : public ValueSource {
 public:
  ArithmeticSource(std::string_view data, size_t symbol_count) : decoder_(data), ids_(CodeLength(symbol_count)) {}

  ArithmeticDecoder& Decoder() { return decoder_; }

  std::optional<int64_t> ReadOrEnd(Value kind) override;
  size_t ReadSymbolId() override;
  int64_t ReadOffsetInStrip(int log_strip_size) override;
  bool ReadRefinementFlag() override;
  void ReadRefinement(const RefinementCoding& coding, const Reference& reference, Contexts& contexts,
                      Bilevel& result) override;

 private:
  ArithmeticDecoder decoder_;
  std::array<IntegerDecoder, static_cast<size_t>(Value::kCount)> integers_;
  IntegerDecoder offset_in_strip_;
  IntegerDecoder refinement_flag_;
  SymbolIdDecoder ids_;
};

/// Borrows the reader and the tables.
class HuffmanSource final : public ValueSource {
 public:
  explicit HuffmanSource(BitReader& bits) : bits_(bits) {}

  void SetTable(Value kind, const HuffmanTable& table) { tables_[static_cast<size_t>(kind)] = &table; }
  void SetSymbolIdTable(HuffmanTable table) { id_table_ = std::move(table); }
  /// Without a table, symbol numbers are plain numbers of this many bits.
  void SetSymbolIdLength(int length) { id_length_ = length; }
  /// Skips to a byte boundary and takes a block that is coded in another way.
  std::string_view ReadBlock(int64_t size);

  std::optional<int64_t> ReadOrEnd(Value kind) override;
  size_t ReadSymbolId() override;
  int64_t ReadOffsetInStrip(int log_strip_size) override { return bits_.Read(log_strip_size); }
  bool ReadRefinementFlag() override { return bits_.ReadBit(); }
  void ReadRefinement(const RefinementCoding& coding, const Reference& reference, Contexts& contexts,
                      Bilevel& result) override;

 private:
  BitReader& bits_;
  std::array<const HuffmanTable*, static_cast<size_t>(Value::kCount)> tables_{};
  std::optional<HuffmanTable> id_table_;
  int id_length_ = 1;
};

}  // namespace veldomark::jbig2
