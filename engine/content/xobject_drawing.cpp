#include "engine/content/xobject_drawing.h"

#include "engine/content/painter.h"
#include "engine/core/objects.h"
#include "engine/core/syntax.h"
#include "engine/images/image.h"

namespace veldomark {
namespace {

/// The scale of a form is written this much too large and then undone, which keeps one more digit of it.
constexpr double kDigitGain = 10;
constexpr int kReciprocalDecimals = 8;

void AddDo(TPDFPainter& painter, std::string_view name) {
  std::string line;
  AppendName(line, name);
  painter.Add(line + " Do");
}

void EndPlacement(TPDFPainter& painter, std::string_view name) {
  AddDo(painter, name);
  painter.Add("Q");
  painter.Changed();
}

void BeginImage(TPDFPainter& painter, const TPDFImage& image) {
  painter.Add("q");
  // The colour ends with the "Q", so it stays marked as changed.
  if (image.GetMaskType() == TPDFMaskType::kStencilMask && painter.IsChanged(StateLine::kFillColor)) {
    painter.WriteLine(StateLine::kFillColor);
  }
}

Matrix ImageScale(const TPDFImage& image, BoxSize size) {
  const bool metafile = image.ImageType() == TPDFImageType::kEMF || image.ImageType() == TPDFImageType::kWMF;
  const double side = std::min(size.width, size.height);
  return metafile ? Matrix::Scaling(side, side) : Matrix::Scaling(size.width, size.height);
}

void AddRotation(TPDFPainter& painter, Point origin, double degrees) {
  const Matrix turn = Matrix::Rotation(DegreesToRadians(degrees));
  for (const double number : {turn.a, turn.b, turn.c, turn.d}) painter.AddNumber(number);
  painter.Add(" ", '\0');
  painter.AddOperator({origin.x, origin.y}, "cm");
}

void AddFormScale(TPDFPainter& painter, Point scale, Point origin) {
  painter.AddMatrix({scale.x * kDigitGain, 0, 0, scale.y * kDigitGain, origin.x, origin.y});
  painter.AddMatrix(Matrix::Scaling(1 / kDigitGain, 1 / kDigitGain));
}

bool HasArea(BoxSize size) { return size.width != 0 && size.height != 0; }

}  // namespace

void DrawImage(TPDFPainter& painter, const TPDFImage& image, Point top_left, BoxSize size) {
  DrawImageMatrix(painter, image, ImageScale(image, size) * Matrix::Translation(top_left.x, top_left.y - size.height));
}

void DrawImageMatrix(TPDFPainter& painter, const TPDFImage& image, const Matrix& matrix) {
  BeginImage(painter, image);
  painter.AddMatrix(matrix);
  EndPlacement(painter, image.Name());
}

void DrawRotatedImage(TPDFPainter& painter, const TPDFImage& image, Point bottom_left, BoxSize size, double degrees) {
  BeginImage(painter, image);
  AddRotation(painter, bottom_left, degrees);
  painter.AddMatrix(ImageScale(image, size));
  EndPlacement(painter, image.Name());
}

void DrawShearedImage(TPDFPainter& painter, const TPDFImage& image, Point top_left, BoxSize size, Point shear) {
  painter.Add("q");
  painter.AddMatrix({1, -shear.x, -shear.y, 1, top_left.x, top_left.y - size.height});
  painter.AddMatrix(Matrix::Scaling(size.width, size.height));
  EndPlacement(painter, image.Name());
}

void DrawXObject(TPDFPainter& painter, const TPDFCapturedPage& page, Point top_left, BoxSize size) {
  if (!HasArea({page.original_width, page.original_height})) return;
  const Point scale{size.width / page.original_width, size.height / page.original_height};
  painter.Add("q");
  AddFormScale(painter, scale, {top_left.x - scale.x * page.x_offset, top_left.y - size.height - scale.y * page.y_offset});
  EndPlacement(painter, page.xobject_name);
}

void DrawXObjectAngle(TPDFPainter& painter, std::string_view name, Point bottom_left, BoxSize size,
                      BoxSize original_size, double degrees) {
  if (!HasArea(original_size)) return;
  painter.Add("q");
  AddRotation(painter, bottom_left, degrees);
  AddFormScale(painter, {size.width / original_size.width, size.height / original_size.height}, {});
  EndPlacement(painter, name);
}

void DrawXObjectMatrix(TPDFPainter& painter, std::string_view name, const Matrix& matrix, BoxSize original_size) {
  if (!HasArea(original_size)) return;
  const auto reciprocal = [&](double side) {
    return FormatDecimalPlaces(1 / side, std::max(kReciprocalDecimals, painter.PDFPrecNum()));
  };
  painter.Add("q");
  painter.AddMatrix(matrix);
  painter.Add(reciprocal(original_size.width) + " 0 0 " + reciprocal(original_size.height) + " 0 0 cm");
  EndPlacement(painter, name);
}

void DrawPSXObject(TPDFPainter& painter, std::string_view name) {
  AddDo(painter, name);
  painter.Changed();
}

void SetTransparencyGroup(const TPDFCapturedPage& page, std::string_view color_space, bool isolate, bool knockout) {
  const auto* form = Resolve<TPDFStream>(page.xobject);
  if (!form) return;
  TPDFDictionary* group = form->Dictionary()->EnsureDictionary("Group");
  group->AddName("Type", "Group");
  group->AddName("S", "Transparency");
  group->AddName("CS", color_space);
  group->AddBool("I", isolate);
  group->AddBool("K", knockout);
}

}  // namespace veldomark
