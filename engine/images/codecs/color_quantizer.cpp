/*
 * Maps a picture to a small palette in two passes over its runs of equal pixels. The first feeds
 * the runs to an octree, which merges branches while it has more leaves than the palette may have
 * colours. The second writes the palette index of each run's leaf. Palette entries are made during
 * these lookups, so the palette is complete only after the second pass. A merge can change a leaf
 * and its mean, so all colours must be added before the first lookup.
 */
#include "engine/images/codecs/color_quantizer.h"

#include <algorithm>
#include <array>

namespace veldomark {
namespace {

/// Each level of the tree splits the colour cube by one more bit of every channel.
class Octree {
 public:
  explicit Octree(int max_colors) : max_colors_(max_colors) { NewNode(0); }

  void Add(TColor color, uint64_t count) {
    int index = 0;
    for (int level = 0;; ++level) {
      // Counting at each level on the way down gives a branch the totals of all that lies below
      // it, so a merge needs no summing.
      nodes_[index].Count(color, count);
      if (nodes_[index].is_leaf) break;
      const int branch = BranchOf(color, level);
      if (nodes_[index].children[branch] == 0) {
        // NewNode can move the nodes when the vector grows, so no reference to one is held across
        // the call.
        const int child = NewNode(level + 1);
        nodes_[index].children[branch] = child;
      }
      index = nodes_[index].children[branch];
    }
    while (leaf_count_ > max_colors_) MergeRarest();
  }

  /// The palette index of a colour that was added. Entries are made as they are first asked for.
  uint8_t IndexOf(TColor color) {
    Node* node = &nodes_[0];
    for (int level = 0; !node->is_leaf; ++level) node = &nodes_[node->children[BranchOf(color, level)]];
    if (node->palette_index < 0) {
      node->palette_index = static_cast<int>(palette_.size());
      palette_.push_back(node->Representative());
    }
    return static_cast<uint8_t>(node->palette_index);
  }

  const std::vector<TColor>& Palette() const { return palette_; }

 private:
  static constexpr int kDepth = 8;

  struct Node {
    // 0 stands for no child, since index 0 is the root.
    std::array<int, 8> children{};
    std::array<uint64_t, 3> sums{};
    uint64_t count = 0;
    bool is_leaf = false;
    int palette_index = -1;

    void Count(TColor color, uint64_t times) {
      sums[0] += RedOf(color) * times;
      sums[1] += GreenOf(color) * times;
      sums[2] += BlueOf(color) * times;
      count += times;
    }
    TColor Representative() const {
      // Half the count is added to round to the nearest: a sum of 5 over 2 pixels gives (5 + 1) /
      // 2 = 3.
      const auto mean = [&](int channel) { return static_cast<uint8_t>((sums[channel] + count / 2) / count); };
      return MakeColor(mean(0), mean(1), mean(2));
    }
  };

  // Joins one bit of each channel, the top bit at level 0. There 0x0080FF shifts to 0x101, whose
  // bits 0 and 8 give 1 | 2 = branch 3.
  static int BranchOf(TColor color, int level) {
    const TColor bits = color >> (7 - level);
    return static_cast<int>((bits & 1) | (bits >> 7 & 2) | (bits >> 14 & 4));
  }

  int NewNode(int level) {
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back({.is_leaf = level == kDepth});
    if (level == kDepth) {
      ++leaf_count_;
    } else {
      branches_[level].push_back(index);
    }
    return index;
  }

  /// Turns the least used of the deepest branches into a leaf.
  void MergeRarest() {
    // The children of these branches are all leaves, as a child that was still a branch would be
    // listed one level deeper.
    auto& deepest = *std::find_if(branches_.rbegin(), branches_.rend(), [](const auto& list) { return !list.empty(); });
    const auto rarest = std::ranges::min_element(deepest, {}, [&](int index) { return nodes_[index].count; });
    Node& node = nodes_[*rarest];
    deepest.erase(rarest);
    node.is_leaf = true;
    // Three children become one leaf, so the count falls by 2. A lone child leaves it unchanged,
    // which is why Add repeats the merge.
    leaf_count_ -= static_cast<int>(node.children.size() - std::ranges::count(node.children, 0)) - 1;
  }

  int max_colors_;
  int leaf_count_ = 0;
  std::vector<Node> nodes_;
  std::array<std::vector<int>, kDepth> branches_;  // By level.
  std::vector<TColor> palette_;
};

/// Calls `visit(color, x, y, length)` for every run of equal pixels.
template <typename Visitor>
void ForEachRun(const Bitmap& bitmap, Visitor visit) {
  std::vector<uint8_t> row(static_cast<size_t>(bitmap.Width()) * 3);
  const auto color_at = [&](int x) { return MakeColor(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]); };
  for (int y = 0; y < bitmap.Height(); ++y) {
    bitmap.ReadBgrRow(y, row.data());
    for (int start = 0, end = 0; start < bitmap.Width(); start = end) {
      const TColor color = color_at(start);
      while (end < bitmap.Width() && color_at(end) == color) ++end;
      visit(color, start, y, end - start);
    }
  }
}

}  // namespace

Bitmap QuantizeColors(const Bitmap& bitmap, int max_colors) {
  Bitmap result(bitmap.Width(), bitmap.Height(), PixelFormat::k8Bit);
  if (result.Empty()) return result;
  Octree tree(max_colors);
  ForEachRun(bitmap, [&](TColor color, int, int, int length) { tree.Add(color, length); });
  ForEachRun(bitmap, [&](TColor color, int x, int y, int length) {
    std::fill_n(result.ScanLine(y) + x, length, tree.IndexOf(color));
  });
  result.SetPalette(tree.Palette());
  return result;
}

}  // namespace veldomark
