#include "engine/core/rectangle.h"

namespace veldomark {
namespace {

void PutInOrder(TPDFNumeric& low, TPDFNumeric& high) {
  const double larger = low.AsDouble();
  if (!(high.AsDouble() < larger)) return;
  low.SetTo(high.AsDouble());
  high.SetTo(larger);
}

}  // namespace

double GetDimension(const Rect& rect, TPDFDimension dimension) {
  switch (dimension) {
    case TPDFDimension::kLeft:
      return rect.x0;
    case TPDFDimension::kTop:
      return rect.y1;
    case TPDFDimension::kWidth:
      return rect.Width();
    case TPDFDimension::kHeight:
      return rect.Height();
    case TPDFDimension::kRight:
      return rect.x1;
    case TPDFDimension::kBottom:
      return rect.y0;
  }
  return 0;
}

std::optional<TPDFRectangle> TPDFRectangle::Over(const TPDFArray* array) {
  const auto is_number = [](TPDFObject* item) { return As<TPDFNumeric>(item) != nullptr; };
  if (!array || array->Count() != 4 || !std::ranges::all_of(array->Items(), is_number)) return std::nullopt;
  return TPDFRectangle(*array);
}

TPDFRectangle::TPDFRectangle(const TPDFArray& array)
    : left_(array.At<TPDFNumeric>(0)),
      bottom_(array.At<TPDFNumeric>(1)),
      right_(array.At<TPDFNumeric>(2)),
      top_(array.At<TPDFNumeric>(3)) {
  if (Right() < Left()) std::swap(left_, right_);
  if (Top() < Bottom()) std::swap(bottom_, top_);
}

void TPDFRectangle::Fix() {
  PutInOrder(*left_, *right_);
  PutInOrder(*bottom_, *top_);
}

}  // namespace veldomark
