// Named access to a rectangle array that is edited in place. To only read one, see TPDFDictionary::RectValue.
#pragma once

#include "engine/core/objects.h"

namespace veldomark {

enum class TPDFDimension { kLeft, kTop, kWidth, kHeight, kRight, kBottom };

/// One measure of a normalised rectangle whose y axis points up; 0 for an unknown dimension.
double GetDimension(const Rect& rect, TPDFDimension dimension);

class TPDFRectangle {
 public:
  /// Empty unless the array holds exactly four direct numbers. Of each pair, the smaller is Left or Bottom.
  static std::optional<TPDFRectangle> Over(const TPDFArray* array);

  double Left() const { return left_->AsDouble(); }
  double Bottom() const { return bottom_->AsDouble(); }
  double Right() const { return right_->AsDouble(); }
  double Top() const { return top_->AsDouble(); }
  double Width() const { return Right() - Left(); }
  double Height() const { return Top() - Bottom(); }
  Rect AsRect() const { return {Left(), Bottom(), Right(), Top()}; }

  void SetLeft(double value) { left_->SetTo(value); }
  void SetBottom(double value) { bottom_->SetTo(value); }
  void SetRight(double value) { right_->SetTo(value); }
  void SetTop(double value) { top_->SetTo(value); }
  /// Exchanges the edges that the setters have made cross.
  void Fix();

 private:
  explicit TPDFRectangle(const TPDFArray& array);

  TPDFNumeric* left_;
  TPDFNumeric* bottom_;
  TPDFNumeric* right_;
  TPDFNumeric* top_;
};

}  // namespace veldomark
