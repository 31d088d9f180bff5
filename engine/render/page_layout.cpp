/*
 * Works out which rectangle of a page is shown, how it is turned, and how user space maps to the
 * pixels of a picture. PageLayout::Of reads the boxes and the rotation, which the page may
 * inherit, and forces them into usable values. DisplayMatrix and PixelLayout::Of build on that:
 * they need sides within bounds and an angle that is one of four quarter turns.
 */
#include "engine/render/page_layout.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/inheritance.h"
#include "engine/core/objects.h"
#include "platform/system/numbers.h"

namespace veldomark {
namespace {

constexpr Rect kLetterPage{0, 0, 612, 792};
constexpr double kShortestSide = PageLayout::kShortestSide;
constexpr double kLongestSide = PageLayout::kLongestSide;
constexpr double kPointsPerInch = 72;
constexpr std::string_view kBoxKeys[] = {"MediaBox", "CropBox", "BleedBox", "TrimBox", "ArtBox"};

Rect GetPageBox(const TPDFDictionary& page, CropType type) {
  const TPDFObject* value = FindInheritedValue(&page, kBoxKeys[static_cast<int>(type) - 1]);
  // Only an absent box falls back, to the crop box and then to the media box. One that is present
  // but malformed gives the letter page at once.
  if (!value && type != CropType::kMediaBox) {
    return GetPageBox(page, type == CropType::kCropBox ? CropType::kMediaBox : CropType::kCropBox);
  }
  const auto* array = As<TPDFArray>(value);
  return (array ? array->AsRect() : std::nullopt).value_or(kLetterPage).Normalized();
}

/// A side from `low` to `high` within those bounds, kept within `within` where one is given. A side too long is cut
/// at its far end, one too short grown there, or back from the end of `within`.
void ClampSide(double& low, double& high, const std::pair<double, double>* within = nullptr) {
  high = std::clamp(high, low + kShortestSide, low + kLongestSide);
  if (!within) return;
  if (high > within->second) {
    // Growing a thin box can push it past the end: within 0 to 612, a side from 611 to 612 first
    // becomes 611 to 614, then 609 to 612.
    high = within->second;
    low = std::min(low, high - kShortestSide);
  }
}

Rect ClampBox(Rect box, const Rect* media = nullptr) {
  if (!std::isfinite(box.x0) || !std::isfinite(box.y0) || !std::isfinite(box.x1) || !std::isfinite(box.y1)) {
    return media ? *media : kLetterPage;
  }
  const std::pair<double, double> across = media ? std::pair(media->x0, media->x1) : std::pair(0.0, 0.0);
  const std::pair<double, double> up = media ? std::pair(media->y0, media->y1) : std::pair(0.0, 0.0);
  ClampSide(box.x0, box.x1, media ? &across : nullptr);
  ClampSide(box.y0, box.y1, media ? &up : nullptr);
  return box;
}

}  // namespace

PageLayout PageLayout::Of(const TPDFDictionary& page, CropType crop_type) {
  const Rect media = ClampBox(GetPageBox(page, CropType::kMediaBox));
  Rect area = media.Intersection(GetPageBox(page, crop_type));
  // Boxes that do not overlap give a negative side; the whole media box is shown then.
  if (area.Width() < 0 || area.Height() < 0) area = media;
  area = ClampBox(area, &media);
  // The remainder keeps its sign: a rotation of -90 gives -1 here, which the next line turns into
  // 3 quarters, or 270.
  const int quarter_turns = RoundNearest(NumberOf(FindInheritedValue(&page, "Rotate")).value_or(0)) / 90 % 4;
  return {area, (quarter_turns + 4) % 4 * 90};
}

Matrix PageLayout::DisplayMatrix() const {
  // Width() and Height() are those of the turned page. At 90, a 612 by 792 page has a Height() of
  // 612, and its bottom left corner goes to (0, 612), the top left.
  const Matrix turns[] = {{}, {0, -1, 1, 0, 0, Height()}, {-1, 0, 0, -1, Width(), Height()}, {0, 1, -1, 0, Width(), 0}};
  return Matrix::Translation(-area.x0, -area.y0) * turns[angle / 90];
}

PixelLayout PixelLayout::Of(const PageLayout& page, double dpi, const RenderArea& area) {
  const auto pixels = [dpi](double points) { return std::rint(points * dpi / kPointsPerInch); };
  // The test is against the whole page, so the picture of a render area is usually one pixel larger than asked for.
  const auto grown = [dpi](double size, double page_size) { return size + (size * kPointsPerInch < page_size * dpi); };
  const double width = pixels(area.IsSet() ? area.width : page.Width());
  const double height = pixels(area.IsSet() ? area.height : page.Height());
  PixelLayout layout{ClampToInt(grown(width, page.Width()), 0), ClampToInt(grown(height, page.Height()), 0)};
  const Point shift = area.IsSet() ? Point{-pixels(area.left), pixels(area.top) - height} : Point{};
  const double scale = dpi / kPointsPerInch;
  layout.matrix = page.DisplayMatrix() * Matrix{scale, 0, 0, -scale, shift.x, layout.height + shift.y};
  return layout;
}

}  // namespace veldomark
