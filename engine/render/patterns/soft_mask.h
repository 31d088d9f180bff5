// Reads the soft-mask dictionary of a graphics state.
#pragma once

#include <memory>

#include "platform/system/color.h"

namespace veldomark {

class ColorSpaceCache;
class TPDFDictionary;
class TPDFFunction;
class TPDFStream;

enum class TZovSoftmaskType { kAlpha, kLuminosity };

/// What is missing or malformed gives an alpha mask with a black backdrop and no transfer.
class TZovSoftmask {
 public:
  TZovSoftmask(const TPDFDictionary& source, ColorSpaceCache& color_spaces);
  ~TZovSoftmask();

  TZovSoftmaskType SoftmaskType() const { return type_; }
  /// The form that draws the mask; null when there is none.
  TPDFStream* Group() const { return group_; }
  bool IsKnockout() const { return knockout_; }
  /// What a luminosity mask is drawn over.
  TColor BackdropColor() const { return backdrop_; }
  /// The transfer of a mask value.
  double GetFunctionValue(double input) const;

 private:
  TZovSoftmaskType type_;
  TPDFStream* group_;
  bool knockout_ = false;
  TColor backdrop_ = kBlackColor;
  std::unique_ptr<TPDFFunction> transfer_;
};

}  // namespace veldomark
