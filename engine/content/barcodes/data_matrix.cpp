/*
 * Encodes bytes as a Data Matrix symbol in a chain of steps that each extend or read the same
 * codeword list. EncodeDataMatrix takes the shorter of the ASCII and C40 forms, finds a size that
 * holds it, and pads the list to exactly that size's data capacity. AppendErrorCorrection then
 * adds the check codewords, which needs the padded length. Placement spreads the bits over the
 * joined data regions, and BuildPattern cuts these apart again to put the finder lines around each
 * one.
 */
#include "engine/content/barcodes/data_matrix.h"

#include <algorithm>

#include "engine/content/barcodes/reed_solomon.h"
#include "platform/system/text.h"

namespace veldomark {
namespace {

// Rows and columns include the finder lines but not the light border. For 10 x 10 that leaves 8 x
// 8 modules, 64 bits, which are the 3 data and 5 error codewords.
struct SymbolSize {
  int rows, columns;
  int regions_down, regions_across;
  size_t data_codewords, error_codewords, blocks;
};

// Sorted by data capacity, which ChooseSize depends on; the position plus one is the public size
// number.
constexpr SymbolSize kSizes[] = {
    {10, 10, 1, 1, 3, 5, 1},        {12, 12, 1, 1, 5, 7, 1},        {8, 18, 1, 1, 5, 7, 1},
    {14, 14, 1, 1, 8, 10, 1},       {8, 32, 1, 2, 10, 11, 1},       {16, 16, 1, 1, 12, 12, 1},
    {12, 26, 1, 1, 16, 14, 1},      {18, 18, 1, 1, 18, 14, 1},      {20, 20, 1, 1, 22, 18, 1},
    {12, 36, 1, 2, 22, 18, 1},      {22, 22, 1, 1, 30, 20, 1},      {16, 36, 1, 2, 32, 24, 1},
    {24, 24, 1, 1, 36, 24, 1},      {26, 26, 1, 1, 44, 28, 1},      {16, 48, 1, 2, 49, 28, 1},
    {32, 32, 2, 2, 62, 36, 1},      {36, 36, 2, 2, 86, 42, 1},      {40, 40, 2, 2, 114, 48, 1},
    {44, 44, 2, 2, 144, 56, 1},     {48, 48, 2, 2, 174, 68, 1},     {52, 52, 2, 2, 204, 84, 2},
    {64, 64, 4, 4, 280, 112, 2},    {72, 72, 4, 4, 368, 144, 4},    {80, 80, 4, 4, 456, 192, 4},
    {88, 88, 4, 4, 576, 224, 4},    {96, 96, 4, 4, 696, 272, 4},    {104, 104, 4, 4, 816, 336, 6},
    {120, 120, 6, 6, 1050, 408, 6}, {132, 132, 6, 6, 1304, 496, 8}, {144, 144, 6, 6, 1558, 620, 10}};

constexpr uint8_t kPad = 129;
constexpr uint8_t kFirstDigitPair = 130;
constexpr uint8_t kLatchToC40 = 230;
constexpr uint8_t kUpperShift = 235;
constexpr uint8_t kUnlatch = 254;

struct Encodation {
  Codewords codewords;
  size_t dispensable = 0;  ///< How many closing codewords may be left out of a symbol that is full without them.
};

Encodation EncodeAscii(std::string_view data) {
  Codewords codewords;
  for (size_t i = 0; i < data.size(); ++i) {
    const auto byte = static_cast<uint8_t>(data[i]);
    // Two digits share a codeword: "27" becomes 130 + 27 = 157. A digit without a partner is
    // written as a plain character.
    if (IsDigit(byte) && i + 1 < data.size() && IsDigit(data[i + 1])) {
      codewords.push_back(kFirstDigitPair + (byte - '0') * 10 + (data[++i] - '0'));
      continue;
    }
    // Bytes from 0x80 take two codewords: 0xE9 gives 235, then 0x69 + 1 = 106.
    if (byte >= 0x80) codewords.push_back(kUpperShift);
    codewords.push_back((byte & 0x7F) + 1);
  }
  return {codewords};
}

// Packs three characters into two codewords, for data made up of spaces, digits and capitals;
// anything else gives no result and leaves the ASCII form.
std::optional<Encodation> EncodeC40(std::string_view data) {
  constexpr std::string_view kBasicSet = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  constexpr size_t kFirstValue = 3, kRadix = 40, kGroup = 3;
  if (data.find_first_not_of(kBasicSet) != std::string_view::npos) return std::nullopt;
  Codewords codewords{kLatchToC40};
  for (; data.size() >= kGroup; data.remove_prefix(kGroup)) {
    size_t value = 0;
    // The space counts as 3, "0" as 4 and "A" as 14. "AIM" is 14 * 1600 + 22 * 40 + 26 = 23306,
    // and with one added it splits into 91 and 11.
    for (const char c : data.substr(0, kGroup)) value = value * kRadix + kFirstValue + kBasicSet.find(c);
    codewords.push_back(static_cast<uint8_t>((value + 1) >> 8));
    codewords.push_back(static_cast<uint8_t>(value + 1));
  }
  codewords.push_back(kUnlatch);
  // The loop has used up the full groups, so the one or two characters left follow the unlatch in
  // ASCII form.
  for (const char c : data) codewords.push_back(c + 1);
  codewords.push_back(kPad);
  // When the data ends on a full group, both the unlatch and the pad may go at the end of a full
  // symbol. Otherwise the unlatch is needed for the characters after it, and just the pad may go.
  return Encodation{codewords, data.empty() ? 2U : 1U};
}

const SymbolSize& ChooseSize(size_t codeword_count) {
  // The search stops before the last entry and so yields the largest size when nothing fits; the
  // caller must still check the capacity.
  return *std::find_if(std::begin(kSizes), std::end(kSizes) - 1,
                       [&](const SymbolSize& size) { return size.data_codewords >= codeword_count; });
}

void Pad(Encodation& encodation, size_t capacity) {
  Codewords& codewords = encodation.codewords;
  if (encodation.dispensable == 0) codewords.push_back(kPad);  // The C40 form ends with this first pad already.
  while (codewords.size() < capacity) {
    // Pads after the first are scrambled by their position, counted from 1. For "A" in the
    // smallest symbol, position 3 gives 129 + 194 + 1 = 324, less 254 is 70, so the data is 66,
    // 129, 70.
    const size_t scrambled = kPad + 149 * (codewords.size() + 1) % 253 + 1;
    codewords.push_back(static_cast<uint8_t>(scrambled > 254 ? scrambled - 254 : scrambled));
  }
  // Drops what lies beyond the capacity: the first pad of an ASCII form that was already full, or
  // the dispensable end of a C40 form.
  codewords.resize(capacity);
}

void AppendErrorCorrection(Codewords& codewords, const SymbolSize& size) {
  const TReedSolomonEncoder encoder(kDataMatrixField, static_cast<int>(size.error_codewords / size.blocks));
  codewords.resize(size.data_codewords + size.error_codewords);
  for (size_t block = 0; block < size.blocks; ++block) {
    Codewords data;
    // Blocks are interleaved. With 204 data codewords in 2 blocks, block 0 takes positions 0, 2, 4
    // and so on, and its 42 check codewords go to 204, 206 and onwards.
    for (size_t i = block; i < size.data_codewords; i += size.blocks) data.push_back(codewords[i]);
    const Codewords check = encoder.Encode(data);
    for (size_t i = 0; i < check.size(); ++i) codewords[size.data_codewords + i * size.blocks + block] = check[i];
  }
}

/// Lays the codewords out over the data regions, taken as one, by the diagonal walk of the standard's Annex F.
class Placement {
 public:
  Placement(int rows, int columns, std::span<const uint8_t> codewords)
      : rows_(rows), columns_(columns), bits_(rows, columns), placed_(rows, columns), codewords_(codewords) {}

  ModuleMatrix Run() {
    int row = 4, column = 0;
    do {
      // Must come before the sweep, so that PlaceRegular finds the corner's modules taken and
      // skips them.
      PlaceCornerIfDue(row, column);
      do {
        PlaceRegular(row, column);
        row -= 2, column += 2;
      } while (row >= 0 && column < columns_);
      row += 1, column += 3;
      do {
        PlaceRegular(row, column);
        row += 2, column -= 2;
      } while (row < rows_ && column >= 0);
      row += 3, column += 1;
    } while (row < rows_ || column < columns_);
    // Some sizes leave a 2 x 2 corner over: 12 x 12 has 100 data modules but 96 bits. Two on the
    // diagonal turn dark and the other two stay light.
    if (!placed_.GetModule(rows_ - 1, columns_ - 1)) {
      bits_.SetModule(rows_ - 1, columns_ - 1, true);
      bits_.SetModule(rows_ - 2, columns_ - 2, true);
    }
    return bits_;
  }

 private:
  /// Row and column of a codeword's bits, the most significant first.
  using Shape = std::array<std::pair<int, int>, 8>;

  void PlaceCornerIfDue(int row, int column) {
    const int r = rows_ - 1, c = columns_ - 1;
    if (row == rows_ && column == 0) {
      Place({{{r, 0}, {r, 1}, {r, 2}, {0, c - 1}, {0, c}, {1, c}, {2, c}, {3, c}}});
    } else if (row == rows_ - 2 && column == 0 && columns_ % 4 != 0) {
      Place({{{r - 2, 0}, {r - 1, 0}, {r, 0}, {0, c - 3}, {0, c - 2}, {0, c - 1}, {0, c}, {1, c}}});
    } else if (row == rows_ - 2 && column == 0 && columns_ % 8 == 4) {
      Place({{{r - 2, 0}, {r - 1, 0}, {r, 0}, {0, c - 1}, {0, c}, {1, c}, {2, c}, {3, c}}});
    } else if (row == rows_ + 4 && column == 2 && columns_ % 8 == 0) {
      Place({{{r, 0}, {r, c}, {0, c - 2}, {0, c - 1}, {0, c}, {1, c - 2}, {1, c - 1}, {1, c}}});
    }
  }

  void PlaceRegular(int r, int c) {
    if (!placed_.Has(r, c) || placed_.GetModule(r, c)) return;
    Place(
        {{{r - 2, c - 2}, {r - 2, c - 1}, {r - 1, c - 2}, {r - 1, c - 1}, {r - 1, c}, {r, c - 2}, {r, c - 1}, {r, c}}});
  }

  void Place(const Shape& shape) {
    const uint8_t codeword = next_ < codewords_.size() ? codewords_[next_++] : 0;
    unsigned mask = 0x80;
    for (auto [row, column] : shape) {
      // A shape that leaves at the top or left comes back at the opposite side with a shift. In a
      // 10 x 10 area, (2, -2) moves to column 8 and to row 2 + 4 - 6 = 0. The row is handled first
      // because its shift may itself make the column negative.
      if (row < 0) row += rows_, column += 4 - (rows_ + 4) % 8;
      if (column < 0) column += columns_, row += 4 - (columns_ + 4) % 8;
      bits_.SetModule(row, column, codeword & mask);
      placed_.SetModule(row, column, true);
      mask >>= 1;
    }
  }

  int rows_;
  int columns_;
  ModuleMatrix bits_;
  // Marks modules already assigned, since a light one in bits_ looks the same as an untouched one.
  ModuleMatrix placed_;
  std::span<const uint8_t> codewords_;
  size_t next_ = 0;
};

/// Frames each data region with its solid and alternating lines, and the whole with the light border.
ModuleMatrix BuildPattern(const SymbolSize& size, const Codewords& codewords) {
  const int height = size.rows / size.regions_down, width = size.columns / size.regions_across;
  const ModuleMatrix bits =
      Placement((height - 2) * size.regions_down, (width - 2) * size.regions_across, codewords).Run();
  const auto is_dark = [&](int row, int column) {
    const int y = row % height, x = column % width;
    // The order settles the corners: the solid left and bottom lines win over the alternating top
    // and right ones.
    if (x == 0 || y == height - 1) return true;
    if (y == 0) return x % 2 == 0;
    if (x == width - 1) return y % 2 != 0;
    // Skips the finder lines of the regions before this one. With regions of 16, row 17 has y = 1
    // and reads data row 14.
    return bits.GetModule(row / height * (height - 2) + y - 1, column / width * (width - 2) + x - 1);
  };
  ModuleMatrix pattern(size.rows + 2, size.columns + 2);
  for (int row = 0; row < size.rows; ++row) {
    for (int column = 0; column < size.columns; ++column) pattern.SetModule(row + 1, column + 1, is_dark(row, column));
  }
  return pattern;
}

}  // namespace

std::optional<ModuleMatrix> EncodeDataMatrix(std::string_view data, int symbol_size) {
  if (symbol_size < 0 || symbol_size > std::ssize(kSizes)) return std::nullopt;
  Encodation encodation = EncodeAscii(data);
  if (auto c40 = EncodeC40(data); c40 && c40->codewords.size() < encodation.codewords.size())
    encodation = std::move(*c40);

  const size_t count = encodation.codewords.size();
  // The automatic choice leaves room for the dispensable codewords as well, so they are given up
  // just for a fixed size or the largest one.
  const SymbolSize& size = symbol_size == kAutomaticDataMatrixSize ? ChooseSize(count) : kSizes[symbol_size - 1];
  if (count - encodation.dispensable > size.data_codewords) return std::nullopt;
  Pad(encodation, size.data_codewords);
  AppendErrorCorrection(encodation.codewords, size);
  return BuildPattern(size, encodation.codewords);
}

}  // namespace veldomark
