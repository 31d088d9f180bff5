/*
 * Decodes dictionaries of equal-sized patterns and lays the patterns on a grid of cells that may
 * be slanted. A dictionary is decoded as one wide picture, then cut up. For a region, the grey
 * level of each cell is decoded first, one bit plane after another, and only then are the patterns
 * combined into the region. The same grid walk finds the cells to skip and places the patterns, so
 * both work from identical positions.
 */
#include "engine/images/codecs/jbig2/halftone.h"

#include <algorithm>

#include "engine/images/codecs/jbig2/generic_region.h"
#include "engine/images/codecs/jbig2/value_source.h"

namespace veldomark::jbig2 {
namespace {

/// Positions and steps are in 256ths of a pixel.
struct Grid {
  int64_t columns;
  int64_t rows;
  int64_t origin_x;
  int64_t origin_y;
  int64_t step_x;
  int64_t step_y;

  /// Calls `visit(column, row, x, y)` with the pixel position of every cell.
  template <typename Visitor>
  void ForEachCell(Visitor visit) const {
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        // The shift rounds down, also for negative positions. With the origin at 0, step_x 1024
        // and step_y 256, column 2 of row 1 lands at x = (256 + 2048) >> 8 = 9 and y = (1024 -
        // 512) >> 8 = 2.
        visit(column, row, (origin_x + row * step_y + column * step_x) >> 8,
              (origin_y + row * step_x - column * step_y) >> 8);
      }
    }
  }
};

Bilevel FindCellsOutside(const Grid& grid, const Bilevel& pattern, const Bilevel& region) {
  Bilevel outside(static_cast<int>(grid.columns), static_cast<int>(grid.rows));
  grid.ForEachCell([&](int column, int row, int64_t x, int64_t y) {
    // A pattern 8 pixels wide is outside at x = -8, where it ends just before the region, but not
    // at -7.
    if (x + pattern.Width() <= 0 || x >= region.Width() || y + pattern.Height() <= 0 || y >= region.Height()) {
      outside.SetBlack(column, row);
    }
  });
  return outside;
}

/// The bits of the cells' grey levels, most significant first. They are Gray coded in the data (annex C).
std::vector<Bilevel> ReadBitPlanes(std::string_view data, const Grid& grid, int count, bool mmr,
                                   const GenericCoding& coding, WorkBudget& budget) {
  // The decoder and its contexts carry on from plane to plane, as the planes form one
  // arithmetic-coded stream. MMR planes are separate instead, each starting where the one before
  // ended.
  ArithmeticDecoder decoder(data);
  Contexts contexts = coding.NewContexts();
  std::vector<Bilevel> planes;
  for (int i = 0; i < count; ++i) {
    budget.SpendOnDecoding(grid.columns, grid.rows);
    Bilevel plane(static_cast<int>(grid.columns), static_cast<int>(grid.rows));
    if (mmr) {
      data.remove_prefix(DecodeMmrRegion(data, plane));
    } else {
      DecodeGenericRegion(coding, decoder, contexts, plane);
    }
    // The plane before is already decoded here, so one XOR undoes the Gray code: coded bits 1, 1,
    // 0 become 1, 0, 0, which is level 4.
    if (!planes.empty()) plane.Combine(planes.back(), 0, 0, Combination::kXor);
    planes.push_back(std::move(plane));
  }
  return planes;
}

}  // namespace

PatternDictionary ReadPatternDictionarySegment(BitReader& bits, WorkBudget& budget) {
  const unsigned flags = bits.Read(8);
  const int width = static_cast<int>(bits.Read(8));
  const int height = static_cast<int>(bits.Read(8));
  // The field holds the highest grey level, so there is always at least one pattern. The sum needs
  // 64 bits, as the field can be 0xFFFFFFFF.
  const int64_t count = int64_t{bits.Read(32)} + 1;
  Require(width > 0 && height > 0, "empty patterns");
  budget.SpendOnItems(count);
  budget.SpendOnDecoding(count * width, height);

  Bilevel collective(static_cast<int>(count * width), height);
  if (flags & 1) {
    DecodeMmrRegion(bits.RemainingBytes(), collective);
  } else {
    GenericCoding coding = GenericCoding::Nominal(static_cast<int>(flags >> 1 & 3));
    // The first adaptive pixel looks at the same spot in the pattern to the left, one pattern
    // width back.
    coding.adaptive[0] = {-width, 0};
    ArithmeticDecoder decoder(bits.RemainingBytes());
    Contexts contexts = coding.NewContexts();
    DecodeGenericRegion(coding, decoder, contexts, collective);
  }
  PatternDictionary patterns;
  for (int64_t i = 0; i < count; ++i) patterns.push_back(collective.Extract(i * width, 0, width, height));
  return patterns;
}

void ReadHalftoneRegionSegment(BitReader& bits, const PatternDictionary& patterns, WorkBudget& budget,
                               Bilevel& region) {
  if (bits.ReadBit()) region = Bilevel(region.Width(), region.Height(), /*black=*/true);
  const auto combination = static_cast<Combination>(bits.Read(3));
  const bool skips = bits.ReadBit();
  GenericCoding coding = GenericCoding::Nominal(static_cast<int>(bits.Read(2)));
  const bool mmr = bits.ReadBit();
  // The braces make the reads run from left to right, in the order of the fields. Only the origin
  // is signed.
  const Grid grid{
      bits.Read(32), bits.Read(32), static_cast<int32_t>(bits.Read(32)), static_cast<int32_t>(bits.Read(32)),
      bits.Read(16), bits.Read(16)};
  budget.SpendOnDecoding(grid.columns, grid.rows);

  // Declared out here because `coding.skip` points to it until the planes are decoded.
  Bilevel outside;
  if (skips) {
    outside = FindCellsOutside(grid, patterns.front(), region);
    coding.skip = &outside;
  }
  const std::vector<Bilevel> planes =
      ReadBitPlanes(bits.RemainingBytes(), grid, CodeLength(patterns.size()), mmr, coding, budget);
  grid.ForEachCell([&](int column, int row, int64_t x, int64_t y) {
    size_t level = 0;
    for (const Bilevel& plane : planes) level = level << 1 | plane.Pixel(column, row);
    // Levels past the last pattern use the last one: level 7 with 5 patterns takes pattern 4.
    const Bilevel& pattern = patterns[std::min(level, patterns.size() - 1)];
    budget.SpendOnCopying(pattern.Width(), pattern.Height());
    region.Combine(pattern, x, y, combination);
  });
}

}  // namespace veldomark::jbig2
