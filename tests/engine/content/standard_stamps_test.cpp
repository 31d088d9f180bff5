/*
 * Checks the drawing operators of the standard stamps. Each stamp's content is split into lines,
 * which must set a grey and the stamp's own colour, and otherwise hold only path operators with
 * coordinates inside the stamp box. Names that are not known fall back to the Draft stamp.
 */
#include "engine/content/annotations/standard_stamps.h"

#include <gmock/gmock.h>

#include "platform/system/text.h"

namespace veldomark {
namespace {

TEST(StandardStamps, AreFilledOutlinesInTheirBoxAndColour) {
  const std::pair<std::string_view, std::string_view> colors[] = {
      {"Approved", "0.25 0.95 0.00 rg"},
      {"ForPublicRelease", "0.25 0.95 0.00 rg"},
      {"Sold", "0.00 0.50 1.00 rg"},
      {"Departmental", "0.00 0.50 1.00 rg"},
      {"NotForPublicRelease", "1.00 0.00 0.00 rg"},
      {"Draft", "1.00 0.00 0.00 rg"},
  };
  for (const auto& [name, color] : colors) {
    SCOPED_TRACE(name);
    const std::string content = GetStandardStampContent(name);
    // The views point into content, which therefore has to outlive them.
    std::vector<std::string_view> lines = Split(content, '\n');
    ASSERT_GT(lines.size(), 4U);
    EXPECT_EQ(lines[0], "1.0000 0.0000 0.0000 1.0000 0.0000 0.0000 cm\r");
    EXPECT_EQ(lines[1], "0.80 0.80 0.80 rg\r");
    EXPECT_THAT(lines, testing::Contains(std::string(color) + "\r"));
    for (const std::string_view line : lines) {
      if (line.empty() || line.ends_with("cm\r") || line.ends_with("rg\r")) continue;
      // Lines end in CR LF and were split at LF, so the last character dropped here is the CR.
      const std::vector<std::string_view> words = Split(line.substr(0, line.size() - 1), ' ');
      EXPECT_THAT(words.back(), testing::AnyOf("m", "l", "c", "h", "f*")) << line;
      // The last word is the operator. Before it x and y alternate, so even places are held to the
      // box's width and odd ones to its height.
      for (size_t i = 0; i + 1 < words.size(); ++i) {
        const double value = std::stod(std::string(words[i]));
        EXPECT_GE(value, 0) << line;
        EXPECT_LE(value, i % 2 == 0 ? kStandardStampBox.x1 : kStandardStampBox.y1) << line;
      }
    }
  }
}

TEST(StandardStamps, AnUnknownNameGivesTheDraft) {
  const std::string draft = GetStandardStampContent("Draft");
  // Names are matched by case.
  EXPECT_EQ(GetStandardStampContent("approved"), draft);
  EXPECT_EQ(GetStandardStampContent(""), draft);
  EXPECT_NE(GetStandardStampContent("Approved"), draft);
  EXPECT_EQ(GetStandardStampContent("Draft"), draft);
}

}  // namespace
}  // namespace veldomark
