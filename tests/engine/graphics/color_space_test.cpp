#include "engine/graphics/color/color_space.h"

#include <gtest/gtest.h>

#include "engine/core/structure.h"
#include "engine/graphics/color/icc_profiles.h"

namespace veldomark {
namespace {

class ColorSpaceTest : public testing::Test {
 protected:
  const ColorSpace* Read(std::string_view text) { return cache_.Find(store_.Decode(text)); }

  TPDFStructure store_;
  ColorSpaceCache cache_;
};

TEST_F(ColorSpaceTest, ComputesColoursAndTheirPostScript) {
  const auto ramp = [](std::string from, std::string to) {
    return "<</FunctionType 2 /Domain [0 1] /C0 [" + from + "] /C1 [" + to + "]>>]";
  };
  const struct {
    std::string space;
    std::vector<double> components;
    TColor color;
    std::string postscript;
  } cases[] = {
      {"/DeviceGray", {0.5}, MakeGray(128), "0.5 setgray"},
      {"[/CalRGB <<>>]", {1.2, -0.1, 0.5}, MakeColor(255, 0, 128), "1.2 -0.1 0.5 setrgbcolor"},
      {"/DeviceCMYK", {0, 0, 0, 1}, MakeColor(35, 31, 32), "0 0 0 1 setcmykcolor"},
      {"/DeviceCMYK", {1, 0, 0, 0}, MakeColor(0, 173, 239), "1 0 0 0 setcmykcolor"},
      {"/DeviceCMYK", {1, 1, 1, 1}, kBlackColor, "1 1 1 1 setcmykcolor"},
      {"[/Lab <</WhitePoint [0.96 1 0.82]>>]", {150, 0, 0}, kWhiteColor, "1 1 1 setrgbcolor"},
      {"[/Lab <<>>]", {53.24, 80.09, 67.2}, MakeColor(255, 0, 0), "1 0 0 setrgbcolor"},
      {"[/Indexed /DeviceRGB 1 <FF000000FF00>]", {9}, MakeColor(0, 255, 0), "0 1 0 setrgbcolor"},
      {"[/Indexed [/Lab <</Range [0 0 0 0]>>] 5 <FF8080>]", {0}, kWhiteColor, "1 1 1 setrgbcolor"},
      {"[/Indexed /DeviceGray 5 <FF>]", {3}, kBlackColor, "0 0 0 setrgbcolor"},
      {"[/Separation /Go#29ld /DeviceCMYK " + ramp("0 0 0 0", "0 0 1 0"),
       {0.5},
       MakeColor(255, 248, 128),
       "0 0 1 0 (Go\\)ld) findcmykcustomcolor 0.5 setcustomcolor"},
      {"[/Separation /Ink [/CalGray <<>>] " + ramp("1", "0"), {0.2}, MakeGray(204), "0.8 0.8 0.8 setrgbcolor"},
      {"[/Separation /Ink /DeviceRGB " + ramp("1", "0"), {0.2}, kBlackColor, "0.5 setgray"},
      {"[/DeviceN [/A] /DeviceCMYK " + ramp("0 0 0 0", "0 0 1 0"),
       {1},
       MakeColor(255, 242, 0),
       "0 0 1 0 ([A]) findcmykcustomcolor 1 setcustomcolor"},
      {"[/Pattern /DeviceRGB]", {0, 0, 1}, MakeColor(0, 0, 255), "0 0 1 setrgbcolor"},
  };
  for (const auto& [text, components, color, postscript] : cases) {
    const ColorSpace* space = Read(text);
    ASSERT_TRUE(space) << text;
    EXPECT_EQ(space->ComponentCount(), std::ssize(components)) << text;
    EXPECT_EQ(space->GetColor(components), color) << text;
    EXPECT_EQ(space->PostScriptColor(components), postscript);
  }
}

TEST_F(ColorSpaceTest, ReadsNamedSpacesOnceAndRefusesNonsense) {
  const auto* resources = As<TPDFDictionary>(store_.Decode("<</ColorSpace <</A [/Separation /None /G null] /B /B>>>>"));
  const ColorSpace* space = cache_.FindByName("A", resources);
  ASSERT_TRUE(space);
  EXPECT_TRUE(space->PaintsNothing());
  EXPECT_EQ(cache_.FindByName("A", resources), space);
  EXPECT_FALSE(cache_.FindByName("B", resources));

  auto* own_base = As<TPDFArray>(store_.Decode("[/Indexed null 0 <00>]"));
  own_base->Replace(1, own_base);
  EXPECT_FALSE(cache_.Find(own_base));
  EXPECT_FALSE(Read("[/ICCBased 5]"));
}

TEST(IccProfiles, TheBuiltInProfileIsSrgbOfVersionTwo) {
  const std::string profile = LoadSRGBProfile();
  EXPECT_EQ(IccComponentCount(profile), 3);
  EXPECT_EQ(profile[8], 2);
  EXPECT_EQ(profile.find("para"), std::string::npos);
  EXPECT_EQ(profile.find("mluc"), std::string::npos);
  EXPECT_FALSE(IccTransform::Find(profile, 3));
}

}  // namespace
}  // namespace veldomark
