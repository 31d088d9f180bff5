#include "engine/render/extract/text_block.h"

#include <algorithm>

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
  if (drawn_leftward) {
    // Each character reaches to the start of the next one right of it: what stands there may be drawn before it
    // (a letter read before it) or after it (the rest of a word drawn forwards).
    std::vector<double> starts = offsets;
    std::ranges::sort(starts);
    for (size_t i = 0; i < offsets.size(); ++i) {
      const auto next = std::ranges::upper_bound(starts, offsets[i]);
      widths[i] = ((next == starts.end() ? std::max(end, offsets[i]) : *next) - offsets[i]) * scale;
    }
    return widths;
  }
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
