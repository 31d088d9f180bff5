#include "app/editing/properties/annotation_colors.h"

#include <algorithm>
#include <array>

#include "platform/system/numbers.h"

namespace veldomark::app {
namespace {

/// Channels rounded to the nearest of 0..255, halves to even: the kinds are told apart by these exact integers, which
/// files made earlier carry (0.3 is 76, where the toolkit's own rounding gives 77).
QColor ColorOf(const std::array<double, 3>& c) {
  return QColor(RoundNearest(c[0] * 255), RoundNearest(c[1] * 255), RoundNearest(c[2] * 255));
}

}  // namespace

QColor NoteColor(int icon) {
  static constexpr std::array<double, 3> kNotes[] = {{0.9, 0.9, 0}, {1, 1, 0},          {0.3, 0.3, 1}, {1, 0, 0},
                                                     {1, 0.5, 0},   {0.76, 0.08, 0.76}, {0, 0, 1}};
  return ColorOf(kNotes[std::clamp(icon, 0, 6)]);
}

QColor StampColor(int stamp_type) {
  static constexpr std::array<double, 3> kStamps[] = {
      {0.25, 0.95, 0},    {0, 0.5, 1},     {1, 0, 0},       {1, 0.01, 0},       {1, 0, 0.01},
      {1, 0.01, 0.01},    {1, 0.02, 0},    {1, 0, 0.02},    {0, 0.51, 1},       {0.01, 0.51, 1},
      {0.25, 0.95, 0.01}, {1, 0.01, 0.02}, {1, 0.02, 0.01}, {0.25, 0.95, 0.02}, {0.5, 0.5, 0.5}};
  return ColorOf(kStamps[std::clamp(stamp_type, 0, 14)]);
}

namespace {

std::optional<int> RowOfColor(int color, int rows, QColor (*row_color)(int)) {
  for (int row = 0; row < rows; ++row) {
    const QColor c = row_color(row);
    if (c.red() + 256 * c.green() + 65536 * c.blue() == color) return row;
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> NoteIconOfColor(int color) { return RowOfColor(color, 7, NoteColor); }
std::optional<int> StampTypeOfColor(int color) { return RowOfColor(color, 15, StampColor); }

}  // namespace veldomark::app
