#include "engine/render/patterns/soft_mask.h"

#include "engine/core/objects.h"
#include "engine/graphics/color/color_space.h"
#include "engine/graphics/functions/function.h"

namespace veldomark {

TZovSoftmask::TZovSoftmask(const TPDFDictionary& source, ColorSpaceCache& color_spaces)
    : type_(source.NameValue("S") == "Luminosity" ? TZovSoftmaskType::kLuminosity : TZovSoftmaskType::kAlpha),
      group_(source.Find<TPDFStream>("G")),
      transfer_(TPDFFunction::FunctionFactory(source.Find("TR"))) {
  if (transfer_ && (transfer_->InputValueCount() != 1 || transfer_->OutputValueCount() != 1)) transfer_.reset();
  const auto* attributes = source.FindPath<TPDFDictionary>({"G", "Group"});
  knockout_ = attributes && attributes->BoolValue("K");
  if (type_ != TZovSoftmaskType::kLuminosity) return;

  const ColorSpace* space = attributes ? color_spaces.Find(attributes->Find("CS")) : nullptr;
  if (!space) space = &color_spaces.DeviceRGB();
  const std::vector<double> backdrop = source.NumbersValue("BC");
  if (std::ssize(backdrop) >= space->ComponentCount()) backdrop_ = space->GetColor(backdrop);
}

TZovSoftmask::~TZovSoftmask() = default;

double TZovSoftmask::GetFunctionValue(double input) const {
  double output = input;
  if (transfer_) transfer_->RunFunction({&input, 1}, {&output, 1});
  return output;
}

}  // namespace veldomark
