/*
 * Writes drawings as 16-bit metafile records, in units finer than a pixel. Curves are flattened to
 * lines, and whatever is transparent, dashed or too large for the numbers is refused, so that the
 * base class patches it. Records gather in a string while the longest is tracked, because the
 * headers that File puts in front need both totals.
 */
#include "platform/gdi/recording/wmf_device_context.h"

#include "platform/gdi/device_path.h"
#include "platform/gdi/emf/emf_format.h"
#include "platform/system/byte_order.h"
#include "platform/system/numbers.h"

namespace veldomark {

namespace {

/// Objects take the first free slot: two that stay, and the one being drawn with.
enum Slot { kNoPen, kNoBrush, kPresentObject, kSlotCount };

constexpr int kLowWord = 0xFFFF;

/// As fine as leaves room for coordinates to reach as far again beyond the picture.
int UnitsPerInch(int width, int height, int dpi) {
  // A picture of 100 by 100 pixels at 96 dpi would allow 15727 units per inch and is held to 2400,
  // or 25 per pixel. One of 800 by 600 gets about 1966, which puts its right edge near 16383, half
  // of the 16-bit range.
  constexpr int kLongestSide = INT16_MAX / 2, kFinest = 2400;
  return ClampToInt(1.0 * kLongestSide * dpi / std::max({width, height, 1}), 1, kFinest);
}

void AppendWords(std::string& out, const std::vector<int>& words) {
  for (const int word : words) AppendLittleEndian(out, word, 2);
}

}  // namespace

WmfDeviceContext::WmfDeviceContext(int width, int height, int dpi)
    : RecordingDeviceContext(width, height, dpi),
      units_per_inch_(UnitsPerInch(width, height, dpi)),
      units_per_pixel_(1.0 * units_per_inch_ / dpi) {
  Add(Function::kSetMapMode, {static_cast<int>(emf::MapMode::kAnisotropic)});
  Add(Function::kSetWindowOrg, {0, 0});
  // Parameters of this format mostly run backwards, so the height comes before the width.
  Add(Function::kSetWindowExt, {Units(height), Units(width)});
  // Creation order decides the slots: this pen must come first to be kNoPen, and the brush second
  // to be kNoBrush. While they are selected, a fill gets no outline.
  Add(Function::kCreatePenIndirect, {static_cast<int>(emf::PenStyle::kNull), 0, 0, 0, 0});
  Add(Function::kCreateBrushIndirect, {static_cast<int>(emf::BrushStyle::kNull), 0, 0, 0});
  Add(Function::kSelectObject, {kNoPen});
  Add(Function::kSelectObject, {kNoBrush});
}

void WmfDeviceContext::Add(Function function, const std::vector<int>& words, std::string_view tail) {
  // Counted in words: two for the size itself, one for the function, then the parameters. Two
  // parameters make 5. The tail must have an even number of bytes.
  const size_t size = 3 + words.size() + tail.size() / 2;
  longest_record_ = std::max(longest_record_, size);
  AppendLittleEndian(records_, size, 4);
  AppendLittleEndian(records_, static_cast<uint16_t>(function));
  AppendWords(records_, words);
  records_ += tail;
}

void WmfDeviceContext::UseObject(int afterwards, const std::function<void()>& draw) {
  Add(Function::kSelectObject, {kPresentObject});
  draw();
  // The lasting object is selected again before the deletion, since one in use must not be
  // deleted. Deleting frees the slot, so the next object created lands in kPresentObject again.
  Add(Function::kSelectObject, {afterwards});
  Add(Function::kDeleteObject, {kPresentObject});
}

int WmfDeviceContext::Units(double pixels) const {
  return ClampToInt(std::rint(pixels * units_per_pixel_), INT16_MIN, INT16_MAX);
}

bool WmfDeviceContext::CanHold(const Rect& bounds) const {
  // Width and height count too, as differences must also fit. At 25 units per pixel, a shape from
  // -1000 to 1000 has edges that fit, but its width of 50000 does not. Units clamps such values to
  // INT16_MAX, which the comparison then rejects.
  const double reach = std::max({-bounds.x0, -bounds.y0, bounds.x1, bounds.y1, bounds.Width(), bounds.Height()});
  return Units(reach) < INT16_MAX;
}

std::optional<std::vector<Polyline>> WmfDeviceContext::Figures(const DevicePath& path) const {
  constexpr size_t kMostPoints = INT16_MAX / 2;
  constexpr double kTolerance = 2;
  if (!CanHold(path.Bounds())) return std::nullopt;
  // Two units of tolerance are 0.08 pixels at 25 units per pixel.
  std::vector<Polyline> figures = path.Flattened(kTolerance / units_per_pixel_);
  std::erase_if(figures, [](const Polyline& figure) { return figure.points.size() < 2; });
  size_t count = 0;
  // The added one leaves room for the point with which RecordFill closes a figure.
  for (const Polyline& figure : figures) count += figure.points.size() + 1;
  return count <= kMostPoints ? std::optional(std::move(figures)) : std::nullopt;
}

void WmfDeviceContext::AppendPoints(const Polyline& figure, std::vector<int>& words) const {
  for (const Point p : figure.points) words.insert(words.end(), {Units(p.x), Units(p.y)});
}

bool WmfDeviceContext::RecordFill(const DevicePath& path, SolidColor color) {
  auto figures = color.alpha >= 1 ? Figures(path) : std::nullopt;
  // No figures at all means there is nothing to paint, which counts as recorded; no value means
  // that a patch is needed.
  if (!figures || figures->empty()) return figures.has_value();
  std::vector<int> words{static_cast<int>(figures->size())};
  for (Polyline& figure : *figures) {
    figure.points.push_back(figure.points.front());
    words.push_back(static_cast<int>(figure.points.size()));
  }
  // The record wants the number of figures, then all their point counts, then all points, hence
  // the second loop. Two triangles give 2, 4, 4 and 16 coordinates.
  for (const Polyline& figure : *figures) AppendPoints(figure, words);
  const int rgb = static_cast<int>(color.color);
  const auto mode = path.Rule() == FillRule::kWinding ? emf::FillMode::kWinding : emf::FillMode::kAlternate;
  Add(Function::kSetPolyFillMode, {static_cast<int>(mode)});
  Add(Function::kCreateBrushIndirect, {static_cast<int>(emf::BrushStyle::kSolid), rgb & kLowWord, rgb >> 16, 0});
  UseObject(kNoBrush, [&] { Add(Function::kPolyPolygon, words); });
  return true;
}

bool WmfDeviceContext::RecordStroke(const DevicePath& path, const Pen& pen, SolidColor color) {
  // Indexed by the pen's cap and join, so a change to the order of those enums must be made here
  // as well.
  constexpr int kCaps[] = {2, 0, 1}, kJoins[] = {2, 0, 1};
  auto figures = color.alpha >= 1 && pen.dashes.empty() ? Figures(path) : std::nullopt;
  if (!figures) return false;
  const int style = kCaps[static_cast<int>(pen.cap)] << emf::kPenCapShift | kJoins[static_cast<int>(pen.join)]
                                                                                << emf::kPenJoinShift;
  const int rgb = static_cast<int>(color.color);
  Add(Function::kCreatePenIndirect, {style, Units(pen.width), 0, rgb & kLowWord, rgb >> 16});
  UseObject(kNoPen, [&] {
    for (Polyline& figure : *figures) {
      // Going over the first side again gives the first corner its join.
      if (figure.closed) figure.points.insert(figure.points.end(), {Point(figure.points[0]), Point(figure.points[1])});
      // A closed triangle now has five points: 0, 1, 2, 0, 1. Figures keeps no figure with fewer
      // than two, so the second point exists.
      std::vector<int> words{static_cast<int>(figure.points.size())};
      AppendPoints(figure, words);
      Add(Function::kPolyline, words);
    }
  });
  return true;
}

bool WmfDeviceContext::RecordBitmap(const PlacedBitmap& picture) {
  const Bitmap& bitmap = picture.bitmap;
  const Matrix& m = picture.to_device;
  if (!picture.IsUpright() || m.a < 0 || m.d < 0 || picture.alpha < 1 || bitmap.HasAlpha() ||
      !CanHold(picture.Bounds()) || std::max(bitmap.Width(), bitmap.Height()) > INT16_MAX) {
    return false;
  }
  // Sizes are taken between rounded edges, so neighbouring patches meet without a gap. At 20.4
  // units per pixel, pixel 1 runs from 20 to 41, and pixel 2 starts at 41.
  const int left = Units(m.e), top = Units(m.f);
  Add(Function::kStretchDIB,
      {emf::kSourceCopy & kLowWord, emf::kSourceCopy >> 16, 0, bitmap.Height(), bitmap.Width(), 0, 0,
       Units(m.f + m.d) - top, Units(m.e + m.a) - left, top, left},
      PackedBitmap(bitmap).bytes);
  return true;
}

bool WmfDeviceContext::RecordClip(const DevicePath& path) {
  const std::optional<Rect> rect = path.AsRectangle();
  // Only a rectangle can be said, with its edges in the order bottom, right, top, left. For other
  // shapes nothing is written, and the base class patches what is drawn inside.
  if (rect) Add(Function::kIntersectClipRect, {Units(rect->y1), Units(rect->x1), Units(rect->y0), Units(rect->x0)});
  return rect.has_value();
}

void WmfDeviceContext::RecordSave() { Add(Function::kSaveDC, {}); }

void WmfDeviceContext::RecordRestore() { Add(Function::kRestoreDC, {-1}); }

std::string WmfDeviceContext::File() {
  constexpr int kKeyLow = wmf::kPlaceableKey & kLowWord, kKeyHigh = wmf::kPlaceableKey >> 16;
  constexpr int kInMemory = 1, kHeaderWords = wmf::kHeaderSize / 2, kVersion = 0x300;
  // Must come before the headers, whose size and longest record include it.
  Add(Function::kEndOfFile, {});
  std::vector<int> placeable{kKeyLow, kKeyHigh, 0, 0, 0, Units(Width()), Units(Height()), units_per_inch_, 0, 0};
  int checksum = 0;
  // The checksum is the exclusive or of the ten words before it.
  for (const int word : placeable) checksum ^= word;
  placeable.push_back(checksum);
  std::string file;
  AppendWords(file, placeable);
  AppendWords(file, {kInMemory, kHeaderWords, kVersion});
  // The size is in words and leaves out the placeable header.
  AppendLittleEndian(file, kHeaderWords + records_.size() / 2, 4);
  AppendWords(file, {kSlotCount});
  AppendLittleEndian(file, longest_record_, 4);
  AppendWords(file, {0});
  return file + records_;
}

}  // namespace veldomark
