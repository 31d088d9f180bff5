#include "renderer/paints/tiling.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace veldomark::raster {
namespace {

/// More pixels than this stamped for each one shown, and the cells are too fine or too many to tell apart.
constexpr double kMostOverdraw = 64;
constexpr double kAlwaysAffordable = 1e8;
constexpr double kSmallestRepeat = 0.5;  // Square pixels.

/// The most memory, as pixels, that a tiling keeps its shifted cell rows in for reuse.
constexpr size_t kMostShiftedPixels = size_t{1} << 18;
/// The most rows, or columns, of repeats whose shifts an upright lattice makes beforehand: more are only found where
/// cells lie far closer than pixels, and each is then shifted as it is stamped.
constexpr int kMostPlacedRepeats = 1 << 16;

/// Makes one pixel of four sums, in the order of a pixel's bytes. What exceeds opaque keeps its hue.
Pixel FromSums(const std::array<double, 4>& sums) {
  const double scale = 1 / std::max(255.0, sums[3]);
  const uint32_t alpha = ToByte(sums[3] * scale);
  const auto channel = [&](int i) { return std::min<uint32_t>(ToByte(sums[i] * scale), alpha); };
  return MakePixel(channel(2), channel(1), channel(0), alpha);
}

/// Joins the two parts of a pixel that neighbouring cells share.
Pixel Join(Pixel a, Pixel b) {
  if (Alpha(a) + Alpha(b) <= kOpaque) return a + b;
  return FromSums(
      {1.0 * (Blue(a) + Blue(b)), 1.0 * (Green(a) + Green(b)), 1.0 * (Red(a) + Red(b)), 1.0 * (Alpha(a) + Alpha(b))});
}

/// The colour of the tiling from afar: the ink of one cell, spread over the area between repeats.
Pixel AverageColor(const Tiling& tiling, const Rect& cell_box, double repeat_area) {
  const std::span pixels(tiling.cell, static_cast<size_t>(tiling.width) * tiling.height);
  const bool magnified = cell_box.Width() < 1 && cell_box.Height() < 1 && pixels.size() > 1;
  const double pixel_area = magnified ? cell_box.Width() * cell_box.Height() / static_cast<double>(pixels.size()) : 1;
  std::array<double, 4> sums{};
  for (const Pixel p : pixels) {
    for (int i = 0; i < 4; ++i) sums[i] += p >> (8 * i) & 0xFF;
  }
  for (double& sum : sums) sum *= pixel_area / repeat_area;
  return FromSums(sums);
}

// Eight pixels at a time, in the compiler's portable vectors.
constexpr int kBatch = 8;
using PixelBatch = uint32_t __attribute__((vector_size(32)));
using HalfBatch = uint32_t __attribute__((vector_size(16)));

/// Whether every lane of a batch is zero. (Vectors go by reference, which keeps them out of the calling convention.)
[[gnu::always_inline]] inline bool IsClear(const PixelBatch& batch) {
  const HalfBatch either =
      __builtin_shufflevector(batch, batch, 0, 1, 2, 3) | __builtin_shufflevector(batch, batch, 4, 5, 6, 7);
  uint64_t halves[2];
  std::memcpy(halves, &either, sizeof halves);
  return (halves[0] | halves[1]) == 0;
}

/// Stamps `count` pixels of a cell over those of a row, where cells overlap.
VECTORISED void StampOver(Pixel* target, const Pixel* shifted, int count) {
  int i = 0;
  // Over an opaque pixel leaves the stamped one, and under a transparent one the pixel as it is.
  for (; i + kBatch <= count; i += kBatch) {
    PixelBatch batch;
    std::memcpy(&batch, shifted + i, sizeof batch);
    if (const PixelBatch translucency = ~batch >> 24; IsClear(translucency)) {
      std::memcpy(target + i, &batch, sizeof batch);
    } else if (!IsClear(batch)) {
      for (int j = i; j < i + kBatch; ++j) target[j] = Over(shifted[j], target[j]);
    }
  }
  for (; i < count; ++i) {
    if (shifted[i] != kTransparent) target[i] = Over(shifted[i], target[i]);
  }
}

/// Stamps `count` pixels of a cell on those of a row, where cells abut: they meet only where one spills into the
/// next, and most pixels are the first ink on theirs.
VECTORISED void StampAbutting(Pixel* target, const Pixel* shifted, int count) {
  const auto onto = [](Pixel stamped, Pixel before) {
    return before == kTransparent ? stamped : Join(stamped, before);
  };
  int i = 0;
  for (; i + kBatch <= count; i += kBatch) {
    PixelBatch before;
    std::memcpy(&before, target + i, sizeof before);
    if (IsClear(before)) {
      std::memcpy(target + i, shifted + i, kBatch * sizeof(Pixel));
    } else {
      for (int j = i; j < i + kBatch; ++j) target[j] = onto(shifted[j], target[j]);
    }
  }
  for (; i < count; ++i) target[i] = onto(shifted[i], target[i]);
}

/// Moves a row or column of a cell by a fraction of a pixel: each pixel spills a share of its ink into the next.
class Shift {
 public:
  /// The cell is `size` pixels long, of which it fills `extent`.
  Shift(double position, int size, double extent) : start_(Floor(position + kRounding)), last_(size - 1) {
    const double fraction = position - start_;
    const double filled = Limit(extent - last_, kRounding, 1);  // The last pixel's ink lies at its near side.
    spill_ = ToByte(fraction);
    last_spill_ = ToByte((fraction + filled - 1) / filled);
  }

  int Start() const { return start_; }
  int End() const { return start_ + last_ + 1 + (last_spill_ != 0); }
  /// Whether the shift changes any pixel.
  bool Moves() const { return spill_ != 0; }
  /// What of the position, beyond its whole pixels, shapes the shifted pixels: equal phases shift alike, and a shift
  /// that moves nothing has phase 0.
  uint32_t Phase() const { return Moves() ? spill_ << 8 | last_spill_ : 0; }

  /// The shifted pixel at `index` of the cell, from the unshifted one and the one before it.
  Pixel Apply(int index, Pixel own, Pixel before) const {
    if (spill_ == 0 || (own == before && index < last_)) return own;
    return Join(Scale(own, kOpaque - Spill(index)), Scale(before, Spill(index - 1)));
  }

  /// The `count` shifted pixels from index `first` of the cell, from `pixels`, the unshifted ones from the one before.
  void ApplyToRow(int first, const Pixel* pixels, int count, Pixel* shifted) const {
    std::copy_n(pixels + 1, count, shifted);
    if (!Moves()) return;
    // A pixel that equals the one before it stays as it is, but for the last, which spills a share of its own.
    for (int i = 0; i < count; i += kBatch) {
      if (i + kBatch <= count && first + i + kBatch <= last_) {
        PixelBatch own, before;
        std::memcpy(&own, pixels + i + 1, sizeof own);
        std::memcpy(&before, pixels + i, sizeof before);
        if (const PixelBatch changes = own ^ before; IsClear(changes)) continue;
      }
      for (int j = i; j < std::min(i + kBatch, count); ++j) {
        const Pixel own = pixels[j + 1], before = pixels[j];
        if (own != before || (first + j == last_ && own != kTransparent)) shifted[j] = Apply(first + j, own, before);
      }
    }
  }

 private:
  static constexpr double kRounding = 1.0 / 512;
  uint32_t Spill(int index) const { return index == last_ ? last_spill_ : spill_; }

  int start_;
  int last_;
  uint32_t spill_;
  uint32_t last_spill_;
};

/// The pixels [x0, x1) of a row of the area.
struct Reach {
  int x0 = 0;
  int x1 = 0;
  bool IsEmpty() const { return x0 >= x1; }
};

/// Rows of pixels one after another, each found by a key. The keys lie in one table, found by linear probing: a
/// tiling looks a row up for nearly every repeat it stamps.
class RowStore {
 public:
  /// The row under `key`; null when there is none.
  const Pixel* Find(uint64_t key) const {
    if (slots_.empty()) return nullptr;
    for (size_t i = SlotOf(key);; i = (i + 1) & (slots_.size() - 1)) {
      if (slots_[i].start == kFree) return nullptr;
      if (slots_[i].key == key) return pixels_.data() + slots_[i].start;
    }
  }

  /// Room for a row of `length` pixels under `key`, which has none; null once the store, its table counted, would
  /// take more memory than `most` pixels.
  Pixel* Add(uint64_t key, size_t length, size_t most) {
    most = std::max(most, length + kTablePixels);
    if (pixels_.size() + length + (count_ + 1) * kTablePixels > most) return nullptr;
    pixels_.reserve(most);  // Once, so that the rows never move and growing never holds twice them.
    if (2 * (count_ + 1) > slots_.size()) Grow();
    size_t i = SlotOf(key);
    while (slots_[i].start != kFree) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = {key, pixels_.size()};
    ++count_;
    pixels_.resize(pixels_.size() + length);
    return pixels_.data() + pixels_.size() - length;
  }

 private:
  static constexpr size_t kFree = std::numeric_limits<size_t>::max();
  /// What a row's place in the table takes, as many pixels: two slots, since the table is at most half full.
  static constexpr size_t kTablePixels = 8;
  struct Slot {
    uint64_t key = 0;
    size_t start = kFree;
  };

  size_t SlotOf(uint64_t key) const {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15u) >> 32) & (slots_.size() - 1);
  }

  void Grow() {
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(std::max<size_t>(64, 2 * slots_.size())));
    for (const Slot& slot : old) {
      if (slot.start == kFree) continue;
      size_t i = SlotOf(slot.key);
      while (slots_[i].start != kFree) i = (i + 1) & (slots_.size() - 1);
      slots_[i] = slot;
    }
  }

  std::vector<Pixel> pixels_;
  std::vector<Slot> slots_;  ///< A power of two of them, at most half in use.
  size_t count_ = 0;
};

/// Places cells to a fraction of a pixel, so that every repeat looks the same and fractional steps leave no seams.
class Stamper {
 public:
  Stamper(const Tiling& tiling, const Rect& cell_box, bool cells_overlap, const IntRect& area)
      : tiling_(tiling),
        cell_box_(cell_box),
        cells_overlap_(cells_overlap),
        area_(area),
        ink_(InkOf(tiling)),
        run_starts_(RunStarts(tiling, ink_)) {}

  int Height() const { return tiling_.height; }
  /// How many pixels each shifted row holds.
  size_t RowLength() const { return ink_.Width() + 1; }
  Shift Down(double corner_y) const { return {corner_y, tiling_.height, cell_box_.Height()}; }
  Shift Across(double corner_x) const { return {corner_x, tiling_.width, cell_box_.Width()}; }

  /// The row of the cell that `down` places on row `y` of the area; none when that row lies beyond the cell's ink, so
  /// that a stamp leaves every pixel as it was.
  std::optional<int> CellRow(const Shift& down, int y) const {
    if (ink_.IsEmpty()) return std::nullopt;
    // Beyond the ink, and the pixel after it into which the ink spills, a stamp leaves the pixels as they are.
    if (y < std::max({area_.y0, down.Start(), down.Start() + ink_.y0}) ||
        y >= std::min({area_.y1, down.End(), down.Start() + ink_.y1 + 1})) {
      return std::nullopt;
    }
    return y - down.Start();
  }

  /// The pixels of a row of the area that `across` places the cell's ink on, and the pixel after it.
  Reach ReachOf(const Shift& across) const {
    return {std::max({area_.x0, across.Start(), across.Start() + ink_.x0}),
            std::min({area_.x1, across.End(), across.Start() + ink_.x1 + 1})};
  }

  /// Stamps row `y` of the cell whose corner lies at `corner` on `row`, the pixels of that row of the area. False when
  /// the row lies beyond the cell's ink, so that every pixel stays as it was.
  bool StampRow(Point corner, int y, Pixel* row) {
    const Shift down = Down(corner.y);
    const auto v = CellRow(down, y);
    if (!v) return false;
    const Shift across = Across(corner.x);
    const Reach reach = ReachOf(across);
    if (reach.IsEmpty()) return false;
    Put(ShiftedRow(*v, down, across, 0), across, reach, row);
    return true;
  }

  /// Forgets the rows that ShiftedInPhase found for the last row of the area, of which there are `phases`.
  void StartRow(size_t phases) { in_phase_.assign(phases, nullptr); }

  /// ShiftedRow for the repeats on one row of the area that share their shift across, which is the row's `phase`-th:
  /// the row is found once for all of them.
  const Pixel* ShiftedInPhase(int v, const Shift& down, const Shift& across, size_t phase) {
    if (!in_phase_[phase]) in_phase_[phase] = ShiftedRow(v, down, across, phase);
    return in_phase_[phase];
  }

  /// Stamps `shifted`, a row that ShiftedRow gave for `across`, on the pixels `reach` of `row`, a row of the area.
  void Put(const Pixel* shifted_row, const Shift& across, Reach reach, Pixel* row) const {
    // Over and Join leave a pixel as it is under a transparent one, and make a transparent one the stamped one.
    const Pixel* shifted = shifted_row + (reach.x0 - across.Start() - ink_.x0);
    Pixel* target = row + (reach.x0 - area_.x0);
    const int count = reach.x1 - reach.x0;
    if (cells_overlap_) {
      StampOver(target, shifted, count);
    } else {
      StampAbutting(target, shifted, count);
    }
  }

 private:
  /// Row `v` of the cell, moved by the fractions of `down` and `across`, from the ink's first column to the pixel
  /// after its last. Steps that are constant on the device give only a few phases, so the rows are kept and each is
  /// shifted once. Every row of repeats comes back to the same phases, so that once the store is full the rows in it
  /// serve as well as any: the others are shifted afresh each time, into the spare row for `slot`.
  const Pixel* ShiftedRow(int v, const Shift& down, const Shift& across, size_t slot) {
    const size_t length = RowLength();
    const uint64_t key = DownKey(v, down) | across.Phase();
    if (const Pixel* found = shifted_.Find(key)) return found;
    Pixel* out = shifted_.Add(key, length, kMostShiftedPixels / 4 * 3);
    if (!out) {
      if (spare_.empty()) {
        spare_.resize(std::max<size_t>(in_phase_.size(), 1) * length);
        std::ranges::fill(in_phase_, nullptr);  // What the row found before may have been a spare row.
      }
      out = spare_.data() + slot * length;
    }
    // From the pixel before the ink's first column: the first shifted pixel takes what that one spills.
    across.ApplyToRow(ink_.x0, DownRow(v, down), static_cast<int>(length), out);
    return out;
  }

  /// Row `v` of the cell moved by `down`, from the pixel before the ink's first column to the pixel after its last:
  /// many rows shifted across start from the same row shifted down.
  const Pixel* DownRow(int v, const Shift& down) {
    const size_t length = RowLength() + 1;
    const uint64_t key = DownKey(v, down);
    if (const Pixel* found = moved_down_.Find(key)) return found;
    Pixel* out = moved_down_.Add(key, length, kMostShiftedPixels / 4);
    if (!out) {
      spare_down_.resize(length);
      out = spare_down_.data();
    }
    for (int u = ink_.x0 - 1; u <= ink_.x1; ++u) out[u - (ink_.x0 - 1)] = down.Apply(v, At(u, v), At(u, v - 1));
    return out;
  }

  /// Which row DownRow gives: rows that equal the row before them, and rows shifted by nothing, come out of a shift
  /// down as they went in, and share the shifted rows of the first row of their run. The low 16 bits are free for
  /// the phase across.
  uint64_t DownKey(int v, const Shift& down) const {
    const bool as_it_is = v < tiling_.height &&
                          (!down.Moves() || (v > 0 && v + 1 < tiling_.height && run_starts_[v] == run_starts_[v - 1]));
    const auto row = static_cast<uint32_t>(as_it_is ? run_starts_[v] : v);
    return uint64_t{row} << 32 | (as_it_is ? 0 : down.Phase()) << 16;
  }

  Pixel At(int x, int y) const {
    if (x < 0 || y < 0 || x >= tiling_.width || y >= tiling_.height) return kTransparent;
    return tiling_.cell[static_cast<size_t>(y) * tiling_.width + x];
  }

  /// The pixels of the cell that are not transparent; many cells draw a small mark in a large box.
  static IntRect InkOf(const Tiling& tiling) {
    IntRect ink;
    for (int y = 0; y < tiling.height; ++y) {
      const Pixel* row = tiling.cell + static_cast<size_t>(y) * tiling.width;
      int x0 = 0;
      while (x0 < tiling.width && row[x0] == kTransparent) ++x0;
      if (x0 == tiling.width) continue;
      int x1 = tiling.width;
      while (row[x1 - 1] == kTransparent) --x1;
      ink = Enclose(ink, {x0, y, x1, y + 1});
    }
    return ink;
  }

  /// For each row of the cell, the first of the run of equal rows that it belongs to. Only the ink is compared,
  /// since all else is transparent; rows outside it, which no key asks for, are runs of their own.
  static std::vector<int> RunStarts(const Tiling& tiling, const IntRect& ink) {
    std::vector<int> starts(tiling.height);
    std::iota(starts.begin(), starts.end(), 0);
    const auto width = static_cast<size_t>(tiling.width);
    for (int y = ink.y0 + 1; y < ink.y1; ++y) {
      const Pixel* row = tiling.cell + y * width + ink.x0;
      if (std::equal(row, row + ink.Width(), row - width)) starts[y] = starts[y - 1];
    }
    return starts;
  }

  const Tiling& tiling_;
  Rect cell_box_;
  bool cells_overlap_;
  IntRect area_;
  IntRect ink_;
  std::vector<int> run_starts_;
  RowStore moved_down_;                 ///< Rows of the cell shifted down.
  RowStore shifted_;                    ///< Rows of the cell shifted down and across.
  std::vector<Pixel> spare_down_;       ///< A row shifted down once its store is full.
  std::vector<Pixel> spare_;            ///< Rows shifted once their store is full, one for each phase.
  std::vector<const Pixel*> in_phase_;  ///< The shifted rows of the last row of the area, by phase.
};

/// Stamps the repeats on one row at a time, when the row is asked for: a large fill keeps a row of pixels, not a
/// surface of them, and rows that nothing asks for cost nothing. Within a row the stamps come in the order of the
/// repeats, row by row, as they would on a surface, so that overlapping cells come out the same.
class TilingPaint final : public Paint {
 public:
  TilingPaint(const Tiling& tiling, const Matrix& matrix, const Rect& cell_box, Point step, const IntRect& area,
              const IntRect& repeats, bool cells_overlap)
      : stamper_(tiling, cell_box, cells_overlap, area),
        matrix_(matrix),
        corner_{cell_box.x0, cell_box.y0},
        step_(step),
        across_y_(matrix.ApplyLinear({step.x, 0}).y),
        area_(area),
        repeats_(repeats),
        row_(area.Width()) {
    if (matrix.b == 0 && matrix.c == 0 && std::max(repeats.Width(), repeats.Height()) <= kMostPlacedRepeats) {
      PlaceUprightRepeats();
    }
  }

  const Pixel* Pixels(int x, int y, int /*count*/, Pixel* /*storage*/) override {
    if (y != row_y_) StampRow(y);
    return &row_[x - area_.x0];
  }
  bool IsClearRow(int y) override {
    if (y != row_y_) StampRow(y);
    return !row_stamped_;
  }

 private:
  /// A column of repeats of an upright lattice, whose cells all shift alike across.
  struct Column {
    Shift across;
    Reach reach;
    size_t phase;  ///< Which of the lattice's shifts across it has, numbered from 0.
  };

  Point Corner(int column, int row) const { return corner_ + matrix_.ApplyLinear({column * step_.x, row * step_.y}); }

  /// Where the stamp of a repeat goes. A lone cell, often a whole picture, has no neighbour to meet and stays sharp.
  Point StampCorner(int column, int row) const {
    const Point corner = Corner(column, row);
    return Area(repeats_) == 1 ? Point{std::round(corner.x), std::round(corner.y)} : corner;
  }

  /// Where the matrix keeps the lattice upright, every repeat of a column shifts alike across and every one of a row
  /// alike down: each shift is made once, and each column's only if its ink reaches into the area.
  void PlaceUprightRepeats() {
    upright_ = true;
    for (int row = repeats_.y0; row < repeats_.y1; ++row) {
      rows_.push_back(stamper_.Down(StampCorner(repeats_.x0, row).y));
    }
    std::vector<uint32_t> phases;
    for (int column = repeats_.x0; column < repeats_.x1; ++column) {
      const Shift across = stamper_.Across(StampCorner(column, repeats_.y0).x);
      const Reach reach = stamper_.ReachOf(across);
      if (reach.IsEmpty()) continue;
      const auto phase = static_cast<size_t>(std::ranges::find(phases, across.Phase()) - phases.begin());
      if (phase == phases.size()) phases.push_back(across.Phase());
      columns_.push_back({across, reach, phase});
    }
    phase_count_ = phases.size();
    // A spare row for each phase must stay within the bound of the shifted rows that are kept.
    if (phase_count_ * stamper_.RowLength() > kMostShiftedPixels) {
      upright_ = false;
      rows_ = {};
      columns_ = {};
    }
  }

  void StampRow(int y) {
    row_y_ = y;
    row_stamped_ = false;
    std::ranges::fill(row_, kTransparent);
    if (upright_) {
      StampUprightRow(y);
    } else {
      StampTurnedRow(y);
    }
  }

  // Nearly all of a tiling's time is spent in these two, and the loop ran a sixth slower when code elsewhere in the
  // library moved it by a few bytes: a start on a cache line keeps its speed from depending on what is linked before.
  [[gnu::aligned(64)]] void StampUprightRow(int y) {
    if (columns_.empty()) return;
    for (const Shift& down : rows_) {
      const auto v = stamper_.CellRow(down, y);
      if (!v) continue;
      row_stamped_ = true;
      stamper_.StartRow(phase_count_);
      for (const Column& column : columns_) {
        stamper_.Put(stamper_.ShiftedInPhase(*v, down, column.across, column.phase), column.across, column.reach,
                     row_.data());
      }
    }
  }

  [[gnu::aligned(64)]] void StampTurnedRow(int y) {
    // A stamp at corner height h reaches rows Floor(h) to Floor(h) + height: the columns that may reach `y`, with
    // a pixel to spare on either side, each of which the stamper then tests exactly.
    const double low = y - stamper_.Height() - 2.0, high = y + 2.0;
    for (int row = repeats_.y0; row < repeats_.y1; ++row) {
      int first = repeats_.x0, last = repeats_.x1 - 1;
      const double start = Corner(0, row).y;
      if (across_y_ == 0) {
        if (start < low || start > high) continue;
      } else if (const double a = (low - start) / across_y_, b = (high - start) / across_y_;
                 std::isfinite(a) && std::isfinite(b)) {
        first = static_cast<int>(Limit(std::floor(std::min(a, b)) - 1, first, last + 1.0));
        last = static_cast<int>(Limit(std::ceil(std::max(a, b)) + 1, first - 1.0, last));
      }
      for (int column = first; column <= last; ++column) {
        row_stamped_ |= stamper_.StampRow(StampCorner(column, row), y, row_.data());
      }
    }
  }

  Stamper stamper_;
  Matrix matrix_;
  Point corner_;
  Point step_;
  double across_y_;  ///< How far down the next column's cell lies.
  IntRect area_;
  IntRect repeats_;
  bool upright_ = false;
  std::vector<Shift> rows_;      ///< Of an upright lattice: each row of repeats' shift down.
  std::vector<Column> columns_;  ///< Of an upright lattice: the columns of repeats that reach into the area.
  size_t phase_count_ = 0;
  std::vector<Pixel> row_;
  int row_y_ = std::numeric_limits<int>::min();
  bool row_stamped_ = false;
};

double UsableStep(double step, double cell_size) {
  return std::isfinite(step) && step != 0 ? std::abs(step) : cell_size;
}

}  // namespace

std::unique_ptr<Paint> MakeTilingPaint(const Tiling& tiling, const Matrix& matrix, const IntRect& area) {
  constexpr int kLargestSide = 1 << 24;
  const auto from_device = matrix.Inverse();
  if (!tiling.cell || !tiling.bbox || !from_device) return nullptr;
  if (tiling.width <= 0 || tiling.height <= 0 || std::max(tiling.width, tiling.height) > kLargestSide) return nullptr;

  const Rect& bbox = *tiling.bbox;
  const Point step{UsableStep(tiling.step.x, bbox.Width()), UsableStep(tiling.step.y, bbox.Height())};
  const Rect cell_box = matrix.Bounds(bbox);
  // The repeats whose box reaches into the area.
  const Rect seen = from_device->Bounds(ToRect(area));
  const IntRect repeats{Floor((seen.x0 - bbox.x1) / step.x) + 1, Floor((seen.y0 - bbox.y1) / step.y) + 1,
                        Ceil((seen.x1 - bbox.x0) / step.x), Ceil((seen.y1 - bbox.y0) / step.y)};
  if (repeats.IsEmpty()) return nullptr;

  const auto pixels = static_cast<double>(Area(area));
  const double repeat_area = std::abs(matrix.Determinant()) * step.x * step.y;
  const double work = static_cast<double>(Area(repeats)) * std::min((tiling.width + 1.0) * (tiling.height + 1), pixels);
  const bool below_a_pixel = cell_box.Width() < 1 && cell_box.Height() < 1;
  if (below_a_pixel || repeat_area < kSmallestRepeat || work > std::max(kMostOverdraw * pixels, kAlwaysAffordable)) {
    return std::make_unique<ColorPaint>(AverageColor(tiling, cell_box, repeat_area));
  }

  constexpr double kAbutting = 0.999;
  return std::make_unique<TilingPaint>(tiling, matrix, cell_box, step, area, repeats,
                                       step.x < bbox.Width() * kAbutting || step.y < bbox.Height() * kAbutting);
}

}  // namespace veldomark::raster
