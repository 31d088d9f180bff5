#include "engine/render/extract/text_block.h"

#include "platform/system/numbers.h"

namespace veldomark {

std::string TPDFTextColor::HexColor() const {
  std::string text = count == 3 ? "#" : "";
  for (int i = 0; i < count; ++i) text += IntToHex(std::clamp(RoundNearest(components[i] * 255), 0, 255), 2);
  return text;
}

std::vector<double> TPDFTextFunnelBlock::CharWidths(double scale) const {
  const double end = is_quarter_turn ? top_right.y : top_right.x;
  std::vector<double> widths(offsets.size());
  for (size_t i = 0; i < offsets.size(); ++i)
    widths[i] = ((i + 1 < offsets.size() ? offsets[i + 1] : end) - offsets[i]) * scale;
  return widths;
}

IntRect BoxFromTop(const TPDFTextFunnelBlock& block, double page_height) {
  constexpr int kLimit = 1 << 28;  // Leaves room for sums and differences.
  const auto whole = [](double value) { return ClampToInt(std::rint(value), -kLimit, kLimit); };
  return {whole(block.bottom_left.x), whole(page_height - block.top_right.y), whole(block.top_right.x),
          whole(page_height - block.bottom_left.y)};
}

}  // namespace veldomark
