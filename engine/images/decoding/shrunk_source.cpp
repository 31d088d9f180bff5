#include "engine/images/decoding/shrunk_source.h"

#include <algorithm>
#include <array>

namespace veldomark {
namespace {

/// Sums are added in groups of this many, which compilers turn into vector instructions. It is also a byte's pixels.
constexpr size_t kGroup = 8;
using Sums = std::array<uint16_t, kGroup>;

constexpr auto kLevelsOfBits = [] {
  std::array<Sums, 256> table{};
  for (size_t byte = 0; byte < table.size(); ++byte) {
    for (size_t bit = 0; bit < kGroup; ++bit) table[byte][bit] = byte << bit & 0x80 ? 255 : 0;
  }
  return table;
}();

SampleLayout ShrunkLayout(const SampleLayout& layout, int factor) {
  return {(layout.width + factor - 1) / factor, (layout.height + factor - 1) / factor, layout.components, 8};
}

class ShrunkSource final : public SampleSource {
 public:
  ShrunkSource(std::unique_ptr<SampleSource> source, int factor)
      : SampleSource(ShrunkLayout(source->Layout(), factor)),
        source_(std::move(source)),
        factor_(factor),
        rows_left_(source_->Layout().height),
        row_(source_->Layout().RowSize() + kGroup),
        column_sums_((static_cast<size_t>(source_->Layout().width) * Layout().components + kGroup - 1) / kGroup *
                     kGroup) {}

  bool ReadRow(uint8_t* row) override {
    std::ranges::fill(column_sums_, 0);
    int rows = 0;
    for (; rows < factor_ && rows_left_ > 0 && source_->ReadRow(row_.data()); ++rows, --rows_left_) AddRow();
    if (rows > 0) WriteMeans(rows, row);
    return rows > 0;
  }

 private:
  void AddRow() {
    const uint8_t* __restrict in = row_.data();
    uint16_t* __restrict sums = column_sums_.data();
    const size_t groups = column_sums_.size() / kGroup;
    if (source_->Layout().bits == 1) {
      for (size_t group = 0; group < groups; ++group) AddGroup(kLevelsOfBits[in[group]].data(), sums + group * kGroup);
    } else {
      for (size_t group = 0; group < groups; ++group) AddGroup(in + group * kGroup, sums + group * kGroup);
    }
  }

  static void AddGroup(const auto* __restrict levels, uint16_t* __restrict sums) {
    for (size_t i = 0; i < kGroup; ++i) sums[i] += levels[i];
  }

  void WriteMeans(int rows, uint8_t* out) const {
    const int components = Layout().components;
    const int width = source_->Layout().width;
    for (int x = 0; x < width; x += factor_) {
      const int columns = std::min(factor_, width - x);
      const float share = 1.0f / static_cast<float>(rows * columns);
      const uint16_t* block = &column_sums_[static_cast<size_t>(x) * components];
      for (int component = 0; component < components; ++component) {
        int sum = 0;
        for (int column = 0; column < columns; ++column) sum += block[column * components + component];
        *out++ = static_cast<uint8_t>(static_cast<float>(sum) * share + 0.5f);
      }
    }
  }

  std::unique_ptr<SampleSource> source_;
  int factor_;
  int rows_left_;
  std::vector<uint8_t> row_;
  std::vector<uint16_t> column_sums_;
};

}  // namespace

bool CanShrink(const SampleLayout& layout) { return layout.bits == 1 || layout.bits == 8; }

std::unique_ptr<SampleSource> Shrink(std::unique_ptr<SampleSource> source, int reduction) {
  return std::make_unique<ShrunkSource>(std::move(source), 1 << reduction);
}

}  // namespace veldomark
