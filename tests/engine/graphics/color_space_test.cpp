/*
 * Takes colour spaces from their PDF text to the colours and PostScript they give, and tests the
 * sRGB curve and the built-in ICC profile on their own. The fixture's store decodes the text, and
 * its cache turns the decoded object into a ColorSpace. Single colours are judged by written-out
 * values; the faster ways, many colours at once or a table, are judged by the plain way and must
 * agree exactly.
 */
#include "engine/graphics/color/color_space.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <numeric>

#include "engine/core/structure.h"
#include "engine/graphics/color/color_manager.h"
#include "engine/graphics/color/icc_profiles.h"

namespace veldomark {
namespace {

// The store is declared first and so destroyed last, after the cache that is handed the objects it
// decoded.
class ColorSpaceTest : public testing::Test {
 protected:
  const ColorSpace* Read(std::string_view text) { return cache_.Find(store_.Decode(text)); }

  TPDFStructure store_;
  ColorSpaceCache cache_;
};

TEST_F(ColorSpaceTest, ComputesColoursAndTheirPostScript) {
  // The last bracket closes the colour space array that the case leaves open. Without /N the ramp
  // is linear: from 1 to 0, tint 0.2 gives 0.8, and 0.8 * 255 is 204.
  const auto ramp = [](std::string from, std::string to) {
    return "<</FunctionType 2 /Domain [0 1] /C0 [" + from + "] /C1 [" + to + "]>>]";
  };
  // Out-of-range components are clamped in the colour but printed as given, like 1.2 and -0.1.
  // Index 9 with a limit of 1 takes entry 1; index 3 is within its limit of 5 but has no bytes,
  // and gives black. So does a ramp with one output where DeviceRGB needs three.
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

// Many colours at once, four side by side where they can be, must give what each gives alone.
TEST_F(ColorSpaceTest, GivesManyColoursAsEachAlone) {
  std::vector<double> values = {0,   1,    0.5, 0.25, 1.5, -0.5, 0.1, 0.9, std::nan(""), 0.33, 0.66, 0.999,
                                0.2, 0.71, 1,   0,    0.4, 0.6,  0.8, 0.3, 0.05,         0.95, 0.45, 0.55};
  // Times 255 this is i / 2, so an odd i falls on a tie. The 545 values leave one gray over after
  // groups of four.
  for (int i = 0; i <= 520; ++i) values.push_back(i / 510.0);  // Halfway between bytes, and beyond.
  for (const bool fixed_gamma : {true, false}) {
    cache_.ColorManager().SetFixedGamma(fixed_gamma);
    // Lab also over its whole range and past it, on both sides of the bend of its curve.
    std::vector<double> lab_values;
    for (const double value : values) lab_values.push_back(value * 260 - 120);
    const std::pair<const char*, const std::vector<double>*> spaces[] = {
        {"/DeviceGray", &values},     {"/DeviceRGB", &values},
        {"/DeviceCMYK", &values},     {"[/Lab <<>>]", &values},
        {"[/Lab <<>>]", &lab_values}, {"[/Lab <</WhitePoint [0.9505 1 1.089] /Range [-60 40 -0.0 90]>>]", &lab_values},
    };
    for (const auto& [name, inputs] : spaces) {
      SCOPED_TRACE(name);
      const ColorSpace* space = Read(name);
      ASSERT_TRUE(space);
      const auto count = static_cast<size_t>(space->ComponentCount());
      std::vector<TColor> colors(inputs->size() / count);
      space->GetColors(std::span(*inputs).first(colors.size() * count), colors);
      for (size_t i = 0; i < colors.size(); ++i) {
        EXPECT_EQ(colors[i], space->GetColor(std::span(*inputs).subspan(i * count, count))) << i;
      }
    }
    std::vector<TPDFCMYKColor> inks;
    for (int i = 0; i < 203; ++i) {  // Spread over the cube, and not a multiple of four.
      const auto ink = [i](int j) { return std::fmod((4 * i + j) * 0.6180339887, 1); };
      inks.push_back({ink(0), ink(1), ink(2), ink(3)});
    }
    std::vector<TPDFRGBColor> rgb(inks.size());
    cache_.ColorManager().CMYK2RGBs(inks, rgb);
    for (size_t i = 0; i < inks.size(); ++i) {
      const TPDFRGBColor alone = cache_.ColorManager().CMYK2RGB(inks[i]);
      // Compares bits, since == takes 0 and -0 as equal and NaN as unequal to itself.
      const auto bits = [](const TPDFRGBColor& color) {
        return std::array{std::bit_cast<uint64_t>(color.red), std::bit_cast<uint64_t>(color.green),
                          std::bit_cast<uint64_t>(color.blue)};
      };
      EXPECT_EQ(bits(rgb[i]), bits(alone)) << i;
    }
  }
}

// The table of where each byte starts must give the formula's byte for every input. Away from the starts the formula
// cannot waver, since pow is within a unit in the last place; round each start, every double of a wide window is
// compared, which covers the few units where it could.
TEST(SrgbCurve, GivesTheFormulasByteFromItsTableForEveryInput) {
  constexpr int64_t kWindow = 1 << 12;
  // Moves by units in the last place: adding to the bits gives a neighbouring double while the
  // value stays positive and finite.
  const auto step = [](double value, int64_t units) {
    return std::bit_cast<double>(std::bit_cast<int64_t>(value) + units);
  };
  int starts = 0;
  for (int byte = 1; byte < 256; ++byte) {
    double low = 0.0031308, high = 1;  // Where the quick byte first reaches `byte`, by bisection over the doubles.
    // Skips bytes already reached on the straight part of the sRGB curve, which ends near 12.92 *
    // 0.0031308 * 255 = 10.3, so 245 starts remain.
    if (CompandToByteQuickly(step(low, 1)) >= byte) continue;
    while (step(low, 1) < high) {
      // Halving the distance in bits halves the count of doubles left, so fewer than sixty steps
      // do. Low stays below the start and high at or past it until they are neighbours.
      const double middle =
          std::bit_cast<double>(std::midpoint(std::bit_cast<int64_t>(low), std::bit_cast<int64_t>(high)));
      (CompandToByteQuickly(middle) >= byte ? high : low) = middle;
    }
    ++starts;
    for (int64_t units = -kWindow; units <= kWindow; ++units) {
      const double linear = step(high, units);
      ASSERT_EQ(CompandToByteQuickly(linear), CompandToByte(linear)) << byte << " " << units;
    }
  }
  // Without this, a loop that skipped its bytes would pass with nothing compared.
  EXPECT_GT(starts, 240);
  for (const double linear : {-1.0, 0.0, 0.0031308, 0.5, 1.0, 2.0, HUGE_VAL, -HUGE_VAL, std::nan("")}) {
    EXPECT_EQ(CompandToByteQuickly(linear), CompandToByte(linear)) << linear;
  }
  for (int i = 0; i <= 2'000'000; ++i) {
    const double linear = i / 1e6;
    ASSERT_EQ(CompandToByteQuickly(linear), CompandToByte(linear)) << linear;
  }
  for (double linear = 1; linear < 1e300; linear *= 1.001) ASSERT_EQ(CompandToByte(linear), 255) << linear;
}

// A name that leads to itself and an Indexed space that is its own base must end in null, not in
// endless recursion. The ink /None needs no tint function to be read.
TEST_F(ColorSpaceTest, ReadsNamedSpacesOnceAndRefusesNonsense) {
  const auto* resources = As<TPDFDictionary>(store_.Decode("<</ColorSpace <</A [/Separation /None /G null] /B /B>>>>"));
  const ColorSpace* space = cache_.FindByName("A", resources);
  ASSERT_TRUE(space);
  EXPECT_TRUE(space->PaintsNothing());
  // The same pointer must come back, not merely an equal space.
  EXPECT_EQ(cache_.FindByName("A", resources), space);
  EXPECT_FALSE(cache_.FindByName("B", resources));

  auto* own_base = As<TPDFArray>(store_.Decode("[/Indexed null 0 <00>]"));
  own_base->Replace(1, own_base);
  EXPECT_FALSE(cache_.Find(own_base));
  EXPECT_FALSE(Read("[/ICCBased 5]"));
}

// Byte 8 of an ICC header is the major version, and the types para and mluc came with version 4.
// Find gives no transform for this profile.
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
