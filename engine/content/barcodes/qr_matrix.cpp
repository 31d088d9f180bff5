/*
 * Draws QR Code matrices and chooses their mask. BuildQRMatrix makes a fresh Symbol for each mask,
 * because the format bits drawn by the constructor contain the mask, lets WithData fill the free
 * modules, and keeps the candidate with the lowest penalty. Symbol holds two grids: the colours,
 * and the modules that function patterns have taken. The second decides where data goes and how
 * many codewords fit, so the patterns must be complete before either is asked for.
 */
#include "engine/content/barcodes/qr_matrix.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <string>

namespace veldomark {
namespace {

constexpr int kTimingLine = 6;
constexpr int kFirstVersionWithNumber = 7;
constexpr int kMaskCount = 8;

int SideOf(int version) { return 17 + 4 * version; }

/// The rows, and columns, on which alignment patterns are centred.
std::vector<int> AlignmentCenters(int version) {
  // The distance between centres, from the last one back, in each version from 2; the first gap takes the remainder.
  constexpr int kSteps[] = {12, 16, 20, 24, 28, 16, 18, 20, 22, 24, 26, 28, 20, 22, 24, 24, 26, 28, 28, 22,
                            24, 24, 26, 26, 28, 28, 24, 24, 26, 26, 26, 28, 28, 24, 26, 26, 26, 28, 28};
  if (version == 1) return {};
  std::vector<int> centers{kTimingLine};
  // Counts back from side - 7. Version 7 has side 45 and step 16, which gives the centres 6, 22
  // and 38.
  for (int back = version / 7; back >= 0; --back) centers.push_back(SideOf(version) - 7 - back * kSteps[version - 2]);
  return centers;
}

/// The value followed by its BCH remainder.
unsigned WithRemainder(unsigned value, unsigned generator) {
  value <<= std::bit_width(generator) - 1;
  unsigned remainder = value;
  while (std::bit_width(remainder) >= std::bit_width(generator)) {
    // Long division without carries. For version 7 and generator 0x1F25, 0x7000 ^ 0x7C94 leaves
    // 0xC94, which is shorter than the generator, so the result is 0x7C94.
    remainder ^= generator << (std::bit_width(remainder) - std::bit_width(generator));
  }
  return value | remainder;
}

// The place in the table is the mask number that DrawFormat records, so the order must not change.
bool IsMasked(int mask, int y, int x) {
  const int values[kMaskCount] = {(x + y) % 2,
                                  y % 2,
                                  x % 3,
                                  (x + y) % 3,
                                  (y / 2 + x / 3) % 2,
                                  x * y % 2 + x * y % 3,
                                  (x * y % 2 + x * y % 3) % 2,
                                  ((x + y) % 2 + x * y % 3) % 2};
  return values[mask] == 0;
}

class Symbol {
 public:
  /// Starts with the function patterns.
  Symbol(int version, int mask) : side_(SideOf(version)), mask_(mask), modules_(side_, side_), taken_(side_, side_) {
    // The outermost ring is the light border at distance 4. Parts of it lie beyond the symbol's
    // edge, where SetModule ignores them.
    for (const auto& [y, x] : {std::pair(3, 3), {3, side_ - 4}, {side_ - 4, 3}}) DrawRings(y, x, "##.#.");
    const std::vector<int> centers = AlignmentCenters(version);
    for (const int y : centers) {
      for (const int x : centers) {
        // Leaves out the centres that fall on a finder pattern, such as (6, 6).
        if (!taken_.GetModule(y, x)) DrawRings(y, x, "#.#");
      }
    }
    for (int i = 8; i < side_ - 8; ++i) SetBothWays(kTimingLine, i, i % 2 == 0);
    DrawFormat();
    if (version >= kFirstVersionWithNumber) DrawVersion(version);
  }

  int FreeModules() const {
    int count = 0;
    for (int i = 0; i < side_ * side_; ++i) count += !taken_.GetModule(i / side_, i % side_);
    return count;
  }

  /// Fills the free modules in two-column strips from the right, up and down in turn.
  ModuleMatrix WithData(std::span<const uint8_t> codewords) && {
    size_t bit = 0;
    bool upwards = true;
    for (int right = side_ - 1; right > 0; right -= 2, upwards = !upwards) {
      // Column 6 belongs wholly to function patterns, so the strips move over by one: after
      // columns 8 and 7 come 5 and 4.
      if (right == kTimingLine) --right;
      for (int step = 0; step < 2 * side_; ++step) {
        const int y = upwards ? side_ - 1 - step / 2 : step / 2, x = right - step % 2;
        if (taken_.GetModule(y, x)) continue;
        // Takes the highest bit first. Modules left over after the last codeword count as light,
        // but are masked like the rest: version 2 has 359 free modules, 7 more than its 44
        // codewords fill.
        const bool dark = bit / 8 < codewords.size() && (codewords[bit / 8] << bit % 8 & 0x80);
        modules_.SetModule(y, x, dark != IsMasked(mask_, y, x));
        ++bit;
      }
    }
    return std::move(modules_);
  }

 private:
  void Set(int y, int x, bool dark) {
    modules_.SetModule(y, x, dark);
    taken_.SetModule(y, x, true);
  }

  void SetBothWays(int a, int b, bool dark) {
    Set(a, b, dark);
    Set(b, a, dark);
  }

  /// Concentric squares, from the centre outwards; "#" is dark.
  void DrawRings(int y, int x, std::string_view rings) {
    // The larger of the two offsets picks the ring, which makes the rings square.
    const int radius = static_cast<int>(rings.size()) - 1;
    for (int dy = -radius; dy <= radius; ++dy) {
      for (int dx = -radius; dx <= radius; ++dx)
        Set(y + dy, x + dx, rings[std::max(std::abs(dx), std::abs(dy))] == '#');
    }
  }

  void DrawFormat() {
    constexpr unsigned kLevelL = 1, kGenerator = 0x537, kScrambler = 0x5412;
    // With mask 0 the value is 8, which becomes 0x23D6 with its remainder and 0x77C4 after the
    // scrambling.
    const unsigned bits = WithRemainder(kLevelL << 3 | mask_, kGenerator) ^ kScrambler;
    const auto past_timing = [](int i) { return i < kTimingLine ? i : i + 1; };
    for (int i = 0; i < 8; ++i) {
      const bool dark = bits >> i & 1;
      // The format is drawn twice: once around the top left finder pattern, and once shared
      // between the other two.
      Set(past_timing(i), 8, dark);
      Set(8, side_ - 1 - i, dark);
    }
    for (int i = 0; i < 7; ++i) {
      const bool dark = bits >> (14 - i) & 1;
      Set(8, past_timing(i), dark);
      Set(side_ - 1 - i, 8, dark);
    }
    // Dark whatever the mask, and marked as taken so that data passes it by.
    Set(side_ - 8, 8, true);
  }

  void DrawVersion(int version) {
    constexpr unsigned kGenerator = 0x1F25;
    const unsigned bits = WithRemainder(version, kGenerator);
    // Makes two mirrored blocks of 3 by 6 modules, beside the top right and the bottom left finder
    // patterns, starting with the lowest bit.
    for (int i = 0; i < 18; ++i) SetBothWays(i / 3, side_ - 11 + i % 3, bits >> i & 1);
  }

  int side_;
  int mask_;
  ModuleMatrix modules_;
  ModuleMatrix taken_;
};

/// For long runs, and for what resembles a finder pattern, in one row or column.
int LinePenalty(std::string_view line) {
  constexpr std::string_view kFinder = "#.###.#", kClearance = "....";
  int penalty = 0;
  for (size_t start = 0, end; start < line.size(); start = end) {
    end = std::min(line.find_first_not_of(line[start], start), line.size());
    // Five equal modules in a row cost 3, six cost 4, and so on.
    if (end - start >= 5) penalty += static_cast<int>(end - start) - 2;
  }
  for (size_t at = line.find(kFinder); at != line.npos; at = line.find(kFinder, at + 1)) {
    // Clearance on one side is enough, and on both sides it still costs 40 once. The clearance
    // must lie within the line; the area beyond the edge does not count. The search moves on by
    // one, so overlapping matches are found too.
    if (line.substr(at + kFinder.size()).starts_with(kClearance) || line.substr(0, at).ends_with(kClearance))
      penalty += 40;
  }
  return penalty;
}

int Penalty(const ModuleMatrix& symbol) {
  const int side = symbol.Rows();
  int penalty = 0, dark_count = 0;
  for (int i = 0; i < side; ++i) {
    std::string row, column;
    for (int j = 0; j < side; ++j) {
      const bool dark = symbol.GetModule(i, j);
      row += dark ? '#' : '.';
      column += symbol.GetModule(j, i) ? '#' : '.';
      dark_count += dark;
      // Each 2 by 2 square is counted at its bottom right module, overlaps included, so a block of
      // 3 by 3 costs 4 * 3 = 12.
      const bool ends_square = i > 0 && j > 0 && symbol.GetModule(i - 1, j) == dark &&
                               symbol.GetModule(i, j - 1) == dark && symbol.GetModule(i - 1, j - 1) == dark;
      if (ends_square) penalty += 3;
    }
    penalty += LinePenalty(row) + LinePenalty(column);
  }
  // Integer division drops a partial step: with side 21, 242 dark modules of 441 give 430 / 441 =
  // 0, and 243 give 450 / 441 = 1.
  const int imbalance_steps = std::abs(2 * dark_count - side * side) * 10 / (side * side);  // Of 5 % each.
  return penalty + 10 * imbalance_steps;
}

}  // namespace

// The mask does not affect which modules are free, so 0 will do. The division drops the modules
// that fill no whole codeword.
int QRCodewordCount(int version) { return Symbol(version, 0).FreeModules() / 8; }

ModuleMatrix BuildQRMatrix(int version, std::span<const uint8_t> codewords) {
  ModuleMatrix best;
  int lowest = INT_MAX;
  for (int mask = 0; mask < kMaskCount; ++mask) {
    ModuleMatrix candidate = Symbol(version, mask).WithData(codewords);
    // The penalty is taken over the finished symbol, function patterns included. On a tie the
    // lower mask number stays.
    if (const int penalty = Penalty(candidate); penalty < lowest) {
      lowest = penalty;
      best = std::move(candidate);
    }
  }
  return best;
}

}  // namespace veldomark
