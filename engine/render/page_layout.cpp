#include "engine/render/page_layout.h"

#include "engine/core/inheritance.h"
#include "engine/core/objects.h"
#include "platform/system/numbers.h"

namespace veldomark {
namespace {

constexpr Rect kLetterPage{0, 0, 612, 792};
constexpr double kPointsPerInch = 72;
constexpr std::string_view kBoxKeys[] = {"MediaBox", "CropBox", "BleedBox", "TrimBox", "ArtBox"};

Rect GetPageBox(const TPDFDictionary& page, CropType type) {
  const TPDFObject* value = FindInheritedValue(&page, kBoxKeys[static_cast<int>(type) - 1]);
  if (!value && type != CropType::kMediaBox) {
    return GetPageBox(page, type == CropType::kCropBox ? CropType::kMediaBox : CropType::kCropBox);
  }
  const auto* array = As<TPDFArray>(value);
  return (array ? array->AsRect() : std::nullopt).value_or(kLetterPage).Normalized();
}

}  // namespace

PageLayout PageLayout::Of(const TPDFDictionary& page, CropType crop_type) {
  const Rect media = GetPageBox(page, CropType::kMediaBox);
  Rect area = media.Intersection(GetPageBox(page, crop_type));
  if (area.Width() < 0 || area.Height() < 0) area = media;
  if (area.Width() == 0) area.x1 = area.x0 + 1;
  if (area.Height() == 0) area.y1 = area.y0 + 1;
  const int quarter_turns = RoundNearest(NumberOf(FindInheritedValue(&page, "Rotate")).value_or(0)) / 90 % 4;
  return {area, (quarter_turns + 4) % 4 * 90};
}

Matrix PageLayout::DisplayMatrix() const {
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
