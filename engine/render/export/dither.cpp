/*
 * Turns a picture into one-bit rows by choosing black or white for each pixel and handing the
 * error on to pixels not yet visited. The ditherer keeps three rows of carried errors, and the
 * caller must visit columns in the order that Direction gives and call NextLine after each row.
 */
#include "engine/render/export/dither.h"

namespace veldomark {
namespace {

constexpr int kReach = 2;
// The sum of the kernel's weights, 12 + 20 + 10, so that the whole error is passed on.
constexpr int kDivisor = 42;
/// The present row and the two after it, from two pixels behind to two ahead.
constexpr int kStuckiKernel[3][2 * kReach + 1] = {{0, 0, 0, 8, 4}, {2, 4, 8, 4, 2}, {1, 2, 4, 2, 1}};
// The channel weights 29, 150 and 77 add up to 256, so grey 127 just stays black and 128 turns
// white.
constexpr int kMonochromeThreshold = 127 * 256;

using Bgr = std::array<int, 3>;

class TStuckiDitherer {
 public:
  // The spare cells let the kernel reach past both edges without a test; what lands there is lost.
  explicit TStuckiDitherer(int width) { errors_.fill(std::vector<Bgr>(width + 2 * kReach)); }

  int Direction() const { return direction_; }

  /// Whether the pixel becomes white.
  bool Dither(int column, const uint8_t* pixel) {
    const Bgr& carried = errors_[0][column + kReach];
    Bgr value;
    for (size_t i = 0; i < value.size(); ++i) {
      // A first pixel of grey 100 turns black and carries 8 * 100 to the next, which gains (800 +
      // 21) / 42 = 19.
      value[i] = std::clamp(pixel[i] + (carried[i] + kDivisor / 2) / kDivisor, 0, 255);
    }
    const bool white = 29 * value[0] + 150 * value[1] + 77 * value[2] > kMonochromeThreshold;
    for (size_t i = 0; i < value.size(); ++i) PropagateError(column, i, value[i] - (white ? 255 : 0));
    return white;
  }

  void NextLine() {
    // The row just done is cleared before it rotates to the back, where it serves as the row
    // furthest ahead.
    std::ranges::fill(errors_[0], Bgr{});
    std::ranges::rotate(errors_, errors_.begin() + 1);
    direction_ = -direction_;
  }

 private:
  void PropagateError(int column, size_t channel, int error) {
    if (error == 0) return;
    for (size_t row = 0; row < errors_.size(); ++row) {
      for (int ahead = -kReach; ahead <= kReach; ++ahead) {
        // Multiplying by the direction mirrors the kernel, so that on leftward rows the error
        // still goes to pixels to come.
        errors_[row][column + kReach + ahead * direction_][channel] += error * kStuckiKernel[row][ahead + kReach];
      }
    }
  }

  std::array<std::vector<Bgr>, 3> errors_;  ///< Not yet divided, with spare cells at both ends.
  int direction_ = 1;
};

}  // namespace

Bitmap DitherToMonochrome(const Bitmap& source) {
  const int width = source.Width();
  Bitmap result(width, source.Height(), PixelFormat::k1Bit);
  TStuckiDitherer ditherer(width);
  std::vector<uint8_t> row(size_t{3} * width);
  for (int y = 0; y < result.Height(); ++y, ditherer.NextLine()) {
    source.ReadBgrRow(y, row.data());
    for (int x = ditherer.Direction() > 0 ? 0 : width - 1; x >= 0 && x < width; x += ditherer.Direction()) {
      // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
      if (ditherer.Dither(x, &row[size_t{3} * x])) result.ScanLine(y)[x / 8] |= 0x80 >> x % 8;
    }
  }
  return result;
}

}  // namespace veldomark
