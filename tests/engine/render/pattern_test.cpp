#include "engine/render/patterns/pattern.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/structure.h"
#include "engine/graphics/color/color_space.h"

namespace veldomark {
namespace {

// A shading's colours asked for many points at once, and again, must be those of each point alone: also where its
// functions take one input of the two, and the colours of a column are remembered.
TEST(PatternTest, GivesTheColoursOfManyPointsAsOfEach) {
  const std::string ramp = "<</FunctionType 2 /Domain [0 1] /C0 [0 0.2 1] /C1 [1 0.5 0] /N 2.5>>";
  const std::string shadings[] = {
      "<</ShadingType 1 /ColorSpace /DeviceRGB /Function " + ramp + ">>",
      "<</ShadingType 1 /ColorSpace /DeviceGray /Function [<</FunctionType 2 /Domain [0 1] /N 0.5>>]>>",
      "<</ShadingType 1 /ColorSpace /DeviceCMYK /Function <</FunctionType 3 /Domain [0 1] /Bounds [0.4] /Encode "
      "[0 1 1 0] /Functions [<</FunctionType 2 /C1 [1 0 0.5 0]>> <</FunctionType 2 /C1 [0 1 0 0.3]>>]>>>>",
      "<</ShadingType 1 /ColorSpace /DeviceRGB /Function [" + ramp + " null " + ramp + "]>>",
      "<</ShadingType 1 /ColorSpace /DeviceRGB /Function <</FunctionType 2 /Domain [0 1 0 1] /C1 [1 1 0]>>>>",
  };
  std::vector<double> inputs;
  for (int i = 0; i < 300; ++i) {
    inputs.push_back(i % 7 == 0 ? -0.0 : i % 11 == 0 ? std::nan("") : (i * 37 % 101) / 100.0);
    inputs.push_back(i / 50 * 0.2);
  }
  for (const auto& source : shadings) {
    SCOPED_TRACE(source);
    TPDFStructure store;
    ColorSpaceCache spaces;
    const TZovPattern pattern(store.Decode(source), spaces, nullptr);
    for (int round = 0; round < 2; ++round) {
      std::vector<TColor> colors(inputs.size() / 2);
      pattern.GetFunctionColors(inputs, 2, colors);
      for (size_t i = 0; i < colors.size(); ++i) {
        EXPECT_EQ(colors[i], pattern.GetFunctionColor(std::span(inputs).subspan(2 * i, 2))) << i;
      }
    }
  }
}

}  // namespace
}  // namespace veldomark
