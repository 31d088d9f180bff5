/*
 * Writes the operators that place an image or a form: save the state, set up coordinates, invoke
 * by name, restore. An image fills the unit square, so it is scaled by the size wanted, whereas a
 * form has its own size, which must be divided out first. Since a later "cm" acts on points before
 * an earlier one, the matrices are written from the outermost to the innermost. EndPlacement
 * closes the "q" that its callers have opened.
 */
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

// In a box of 200 by 100 a metafile is scaled by 100 both ways, and other images by 200 and 100.
Matrix ImageScale(const TPDFImage& image, BoxSize size) {
  const bool metafile = image.ImageType() == TPDFImageType::kEMF || image.ImageType() == TPDFImageType::kWMF;
  const double side = std::min(size.width, size.height);
  return metafile ? Matrix::Scaling(side, side) : Matrix::Scaling(size.width, size.height);
}

// Writes a single "cm": four numbers for the turn, then the bottom-left corner as the offset,
// which makes that corner the pivot.
void AddRotation(TPDFPainter& painter, const RotatedBox& box) {
  const Matrix turn = Matrix::Rotation(DegreesToRadians(box.angle));
  for (const double number : {turn.a, turn.b, turn.c, turn.d}) painter.AddNumber(number);
  painter.Add(" ", '\0');
  painter.AddOperator({box.left, box.bottom}, "cm");
}

// If numbers had four decimals, a scale of 0.01234 would be cut to 0.0123, but 0.1234 followed by
// 0.1 keeps it. The origin belongs in the first matrix, where the scale does not touch it.
void AddFormScale(TPDFPainter& painter, Point scale, Point origin) {
  painter.AddMatrix({scale.x * kDigitGain, 0, 0, scale.y * kDigitGain, origin.x, origin.y});
  painter.AddMatrix(Matrix::Scaling(1 / kDigitGain, 1 / kDigitGain));
}

void AddCornerShift(TPDFPainter& painter, Point corner) {
  if (corner != Point{}) painter.AddMatrix(Matrix::Translation(-corner.x, -corner.y));
}

// Guards the divisions by a form's own size; the target box is not tested.
bool HasArea(BoxSize size) { return size.width != 0 && size.height != 0; }

}  // namespace

void DrawImage(TPDFPainter& painter, const TPDFImage& image, const PageBox& box) {
  DrawImageMatrix(painter, image,
                  ImageScale(image, {box.width, box.height}) * Matrix::Translation(box.left, box.Bottom()));
}

void DrawImageMatrix(TPDFPainter& painter, const TPDFImage& image, const Matrix& matrix) {
  BeginImage(painter, image);
  painter.AddMatrix(matrix);
  EndPlacement(painter, image.Name());
}

void DrawRotatedImage(TPDFPainter& painter, const TPDFImage& image, const RotatedBox& box) {
  BeginImage(painter, image);
  AddRotation(painter, box);
  painter.AddMatrix(ImageScale(image, {box.width, box.height}));
  EndPlacement(painter, image.Name());
}

void DrawShearedImage(TPDFPainter& painter, const TPDFImage& image, const PageBox& box, Point shear) {
  painter.Add("q");
  // Shears the box after it is scaled: x loses shear.y times the height above the bottom, and y
  // loses shear.x times the distance from the left. With shear.x = 0.5, the right end of a box 100
  // wide sinks by 50.
  painter.AddMatrix({1, -shear.x, -shear.y, 1, box.left, box.Bottom()});
  painter.AddMatrix(Matrix::Scaling(box.width, box.height));
  EndPlacement(painter, image.Name());
}

void DrawXObject(TPDFPainter& painter, const TPDFCapturedPage& page, const PageBox& box) {
  if (!HasArea({page.original_width, page.original_height})) return;
  const Point scale{box.width / page.original_width, box.height / page.original_height};
  painter.Add("q");
  // The offset is scaled before it is subtracted. For a page 600 wide that begins at 20, drawn 300
  // wide at 100, the scale is 0.5 and the origin 90, so the page's edges 20 and 620 land on 100
  // and 400.
  AddFormScale(painter, scale, {box.left - scale.x * page.x_offset, box.Bottom() - scale.y * page.y_offset});
  EndPlacement(painter, page.xobject_name);
}

void DrawXObjectAngle(TPDFPainter& painter, std::string_view name, const RotatedBox& box, BoxSize original_size,
                      Point corner) {
  if (!HasArea(original_size)) return;
  painter.Add("q");
  AddRotation(painter, box);
  AddFormScale(painter, {box.width / original_size.width, box.height / original_size.height}, {});
  AddCornerShift(painter, corner);
  EndPlacement(painter, name);
}

void DrawXObjectMatrix(TPDFPainter& painter, std::string_view name, const Matrix& matrix, BoxSize original_size,
                       Point corner) {
  if (!HasArea(original_size)) return;
  // A reciprocal is small and loses much to rounding: 1/612 cut to 0.0016 would make a form 612
  // wide reach only 0.979 of the unit square. A painter with a higher precision keeps it.
  const auto reciprocal = [&](double side) {
    return FormatDecimalPlaces(1 / side, std::max(kReciprocalDecimals, painter.PDFPrecNum()));
  };
  painter.Add("q");
  painter.AddMatrix(matrix);
  painter.Add(reciprocal(original_size.width) + " 0 0 " + reciprocal(original_size.height) + " 0 0 cm");
  AddCornerShift(painter, corner);
  EndPlacement(painter, name);
}

// Adds neither "q" nor a matrix, so the coordinates in force apply.
void DrawPSXObject(TPDFPainter& painter, std::string_view name) {
  AddDo(painter, name);
  painter.Changed();
}

void SetTransparencyGroup(const TPDFCapturedPage& page, std::string_view color_space, bool isolate, bool knockout) {
  const auto* form = Resolve<TPDFStream>(page.xobject);
  if (!form) return;
  // The group belongs to the form itself, so it affects every place where that form is drawn.
  TPDFDictionary* group = form->Dictionary()->EnsureDictionary("Group");
  group->AddName("Type", "Group");
  group->AddName("S", "Transparency");
  group->AddName("CS", color_space);
  group->AddBool("I", isolate);
  group->AddBool("K", knockout);
}

}  // namespace veldomark
