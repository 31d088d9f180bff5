/*
 * Turns bytes into a PDF417 module matrix. EncodePDF417 gets data codewords from CompactForPDF417,
 * picks columns and rows that hold them with the wanted error correction, then raises the error
 * level as far as the chosen area allows and pads the rest. Only then are the check codewords
 * computed, because they also cover the length descriptor and the pads, and Render draws the rows.
 * The steps hand a codeword count along, so it must stay within 928 and leave room for at least
 * two check codewords.
 */
#include "engine/content/barcodes/pdf417.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/content/barcodes/pdf417_compaction.h"
#include "engine/content/barcodes/pdf417_patterns.h"

namespace veldomark {
namespace {

constexpr size_t kMaxDataBytes = 5420;
constexpr int kMaxCodewords = 928;
constexpr int kMaxDataCodewords = 926;
constexpr int kMaxColumns = 30;
constexpr int kMinRows = 3;
constexpr int kMaxRows = 90;
constexpr int kMaxErrorLevel = 8;
constexpr int kPadCodeword = 900;

struct Shape {
  int columns;
  int rows;

  int Area() const { return columns * rows; }
};

int ErrorCodewords(int level) { return 2 << level; }

// The largest level whose 2 << level codewords fit: a room of 40 has bit width 6, so level 4 with
// 32 codewords. The room must be at least 2, as 1 would give level -1.
int HighestLevelWithin(int room) {
  return std::min<int>(std::bit_width(static_cast<unsigned>(room)) - 2, kMaxErrorLevel);
}

int WantedLevel(int level, int data_count) {
  if (level < 0) level = data_count <= 40 ? 2 : data_count <= 160 ? 3 : data_count <= 320 ? 4 : 5;
  if (level > kMaxErrorLevel) level = 0;
  // Lowers the level for long data, so that the total stays within 928: 900 data codewords leave
  // 28, enough for level 3 only.
  return std::min(level, HighestLevelWithin(kMaxCodewords - data_count));
}

int DivideRoundingUp(int a, int b) { return (a - 1) / b + 1; }

/// For a symbol half as high as it is wide, with rows three modules high.
int NaturalColumns(int count) {
  // Solves 3n / c + 4 = (17c + 73) / 2 for c columns holding n codewords, and rounds to the
  // nearest. For n = 100 the root is about 4.33, so 4 columns.
  constexpr double kAspect = 0.5, kRowHeight = 3, kB = 73 * kAspect - 4;
  return static_cast<int>((std::sqrt(kB * kB + 68 * kAspect * count * kRowHeight) - kB) / (34 * kAspect) + 0.5);
}

Shape ShapeFromColumns(int columns, int count) {
  const int rows = std::max(DivideRoundingUp(count, columns), kMinRows);
  // One column for 200 codewords would need 200 rows, so the shape becomes 3 columns of 90.
  return rows <= kMaxRows ? Shape{columns, rows} : Shape{DivideRoundingUp(count, kMaxRows), kMaxRows};
}

Shape ShapeFromRows(int rows, int count) {
  const int columns = DivideRoundingUp(count, rows);
  return columns <= kMaxColumns ? Shape{columns, rows} : Shape{kMaxColumns, DivideRoundingUp(count, kMaxColumns)};
}

/// Only two shapes hold exactly the greatest number of codewords.
Shape Limited(Shape shape) {
  // Rounding up can pass the limit: 928 codewords in 90 rows take 11 columns, an area of 990,
  // which becomes 16 by 58. Both replacements hold 928, so the count still fits.
  if (shape.Area() <= kMaxCodewords) return shape;
  return shape.columns < 22 ? Shape{16, 58} : Shape{29, 32};
}

Shape ChooseShape(const PDF417Options& options, int count) {
  const bool columns_given = options.fixed_columns > 0, rows_given = options.fixed_rows > 0;
  const Shape wanted{std::clamp(columns_given ? options.fixed_columns : NaturalColumns(count), 1, kMaxColumns),
                     std::clamp(options.fixed_rows, kMinRows, kMaxRows)};
  // Both wishes are kept only if they leave enough room; otherwise the columns win and the rows
  // are worked out anew.
  if (columns_given && rows_given && wanted.Area() >= count) return Limited(wanted);
  return Limited(rows_given && !columns_given ? ShapeFromRows(wanted.rows, count)
                                              : ShapeFromColumns(wanted.columns, count));
}

/// Reed-Solomon over GF(929), whose generator has the roots 3, 9, 27 and so on.
void AppendErrorCorrection(std::vector<int>& codewords, int error_count) {
  constexpr int kPrime = kPDF417CodewordValues;
  const auto subtract_product = [](int& value, int a, int b) { value = (value + kPrime - a * b % kPrime) % kPrime; };
  std::vector<int> generator{1};
  for (int root = 3; std::ssize(generator) <= error_count; root = root * 3 % kPrime) {
    generator.push_back(0);
    // Multiplies by (x - root), from the end so that generator[i - 1] is still the old
    // coefficient. Two check codewords give {1, 917, 27}, which is x^2 - 12x + 27 modulo 929.
    for (size_t i = generator.size() - 1; i > 0; --i) subtract_product(generator[i], generator[i - 1], root);
  }
  const size_t data_count = codewords.size();
  std::vector<int> dividend = codewords;
  dividend.resize(data_count + error_count);
  for (size_t i = 0; i < data_count; ++i) {
    for (size_t j = 1; j < generator.size(); ++j) subtract_product(dividend[i + j], dividend[i], generator[j]);
  }
  // Negating the remainder makes the whole sequence divisible by the generator; the outer modulo
  // turns 929 back into 0.
  for (size_t i = data_count; i < dividend.size(); ++i) codewords.push_back((kPrime - dividend[i]) % kPrime);
}

ModuleMatrix Render(const std::vector<int>& codewords, Shape shape, int level) {
  constexpr uint32_t kStart = 0x1FEA8, kStop = 0x3FA29;
  // The frame is the start pattern, two row indicators and the stop pattern: 17 + 2 * 17 + 18 =
  // 69.
  constexpr int kCharacterModules = 17, kFrameModules = 69;
  // Each row indicator tells one of these facts about the symbol; which one goes round with the rows.
  const int facts[kPDF417Clusters] = {(shape.rows - 1) / 3, 3 * level + (shape.rows - 1) % 3, shape.columns - 1};

  ModuleMatrix symbol(shape.rows, kCharacterModules * shape.columns + kFrameModules);
  for (int row = 0; row < shape.rows; ++row) {
    int x = 0;
    const auto draw = [&](uint32_t pattern) {
      // Starts at the highest set bit, so a pattern must begin with a dark module to get its full
      // width. This also lets the stop pattern be 18 modules wide.
      for (int bit = static_cast<int>(std::bit_width(pattern)) - 1; bit >= 0; --bit)
        symbol.SetModule(row, x++, pattern >> bit & 1);
    };
    const int cluster = row % kPDF417Clusters, row_group = 30 * (row / kPDF417Clusters);
    const uint32_t* patterns = kPDF417Patterns[cluster];
    draw(kStart);
    draw(patterns[row_group + facts[cluster]]);
    for (int column = 0; column < shape.columns; ++column) draw(patterns[codewords[row * shape.columns + column]]);
    // The right indicator tells a different fact from the left, so two neighbouring rows together
    // tell all three.
    draw(patterns[row_group + facts[(cluster + 2) % kPDF417Clusters]]);
    draw(kStop);
  }
  return symbol;
}

}  // namespace

std::optional<ModuleMatrix> EncodePDF417(std::string_view data, const PDF417Options& options) {
  if (data.empty()) return ModuleMatrix();
  if (data.size() > kMaxDataBytes) return std::nullopt;
  std::vector<int> codewords = CompactForPDF417(data);
  const int data_count = static_cast<int>(codewords.size()) + 1;
  if (data_count > kMaxDataCodewords) return std::nullopt;

  const Shape shape = ChooseShape(options, data_count + ErrorCodewords(WantedLevel(options.error_level, data_count)));
  // Spends the room that the shape leaves: 10 data codewords in a wished 5 by 10 symbol leave 40,
  // which lifts level 2 to 4, with 32 check codewords and 8 pads. The area holds at least the
  // count asked for, so the level cannot drop here.
  const int level = HighestLevelWithin(shape.Area() - data_count);
  const int padded_count = shape.Area() - ErrorCodewords(level);
  // The length descriptor counts itself, the data and the pads, but not the check codewords.
  codewords.insert(codewords.begin(), padded_count);
  codewords.resize(padded_count, kPadCodeword);
  AppendErrorCorrection(codewords, ErrorCodewords(level));
  return Render(codewords, shape, level);
}

}  // namespace veldomark
