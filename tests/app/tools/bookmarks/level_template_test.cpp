/*
 * Checks that heading levels survive being saved to a template and loaded again, that an older
 * layout still loads, and that damaged data is refused. Levels form a tree, and each node carries
 * its fields as a binary payload. The older layout is written field by field, so the order of
 * those writes is the format itself.
 */
#include "app/tools/bookmarks/level_template.h"

#include <gtest/gtest.h>

#include "app/model/formats/stream_fields.h"
#include "app/model/formats/tree_stream.h"
#include "app/model/product.h"

namespace veldomark::app {
namespace {

std::vector<LevelNode> TwoLevels() {
  TBuildLevelNode chapter{.level_name = "Niveau 1", .font_name = u"Times-Bold"_qs, .font_size = 18, .indent = 56.6929};
  TBuildLevelNode section{.level_name = "Niveau 2",
                          .dest_on_text = false,
                          .ignore_repeated = false,
                          .use_font = false,
                          .font_size = 12,
                          .font_size_tol = 0.5,
                          .indent_tol = 0.0001,
                          .text_color = QColor(0x12, 0x34, 0x56)};
  return {{chapter, {{section, {}}}}};
}

TEST(LevelTemplate, RoundTripsStampedWithThisProgram) {
  const auto loaded = LevelTemplate::Load(LevelTemplate::Save(TwoLevels()));
  ASSERT_TRUE(loaded);
  // Loading returns the build and version stamped by the save, which TwoLevels() leaves unset, so
  // they are filled in before comparing.
  std::vector<LevelNode> expected = TwoLevels();
  for (TBuildLevelNode* level : {&expected[0].level, &expected[0].children[0].level}) {
    level->build = AppBuild();
    level->version = kFileVersion;
  }
  EXPECT_EQ(*loaded, expected);
}

TEST(LevelTemplate, ReadsALevelWrittenBeforeTheMarker) {
  std::string payload;
  StreamWriteAnsiString(payload, "Titre");  // The name, where later layouts have "YES".
  // The first two flags come back as dest_on_text true and ignore_repeated false.
  for (int flag : {1, 0, 1}) StreamWriteInteger(payload, flag);
  StreamWriteAnsiString(payload, "Arial");
  StreamWriteInteger(payload, 1);
  StreamWriteDouble(payload, 14);
  StreamWriteDouble(payload, 0.25);
  StreamWriteInteger(payload, 1);
  StreamWriteInteger(payload, 300000);  // Whole ten-thousandths of a point in builds up to 65.
  // With the same scale as the indent, 30 / 10000 gives 0.003 points.
  StreamWriteInteger(payload, 30);
  StreamWriteInteger(payload, 0);
  // The lowest byte is red, so this value loads as pure red.
  StreamWriteInteger(payload, 0x0000FF);
  StreamWriteDouble(payload, 0.7);
  const auto loaded = LevelTemplate::Load(SaveTreeStream({{payload, "Titre", {}}}));
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->size(), 1u);
  const TBuildLevelNode& level = loaded->front().level;
  // A level without the marker carries no build of its own and is given 60, which selects the
  // whole-number indents.
  EXPECT_EQ(level.build, 60);
  EXPECT_EQ(level.version, "Inconnu");
  EXPECT_EQ(level.level_name, "Titre");
  EXPECT_TRUE(level.dest_on_text);
  EXPECT_FALSE(level.ignore_repeated);
  EXPECT_EQ(level.font_name, "Arial");
  EXPECT_EQ(level.font_size, 14);
  EXPECT_DOUBLE_EQ(level.indent, 30);
  EXPECT_DOUBLE_EQ(level.indent_tol, 0.003);
  EXPECT_FALSE(level.use_color);
  EXPECT_EQ(level.text_color, QColor(Qt::red));
}

TEST(LevelTemplate, RefusesDamagedFiles) {
  const std::string good = LevelTemplate::Save(TwoLevels());
  std::string bad_value = good;
  // The lengths are explicit because the bytes start with zeros, which would end a plain C string
  // at once. Replacing eight bytes by eight keeps the layout intact, so only the value can cause
  // the refusal. The search relies on a size of 18 in TwoLevels().
  bad_value.replace(bad_value.find(std::string("\0\0\0\0\0\0\x32\x40", 8)), 8, "\0\0\0\0\0\0\xF0\x7F", 8);  // 18 -> inf
  for (const std::string& damaged :
       {good.substr(0, good.size() - 5), good.substr(0, 20), std::string("garbage"), std::string(), bad_value}) {
    EXPECT_FALSE(LevelTemplate::Load(damaged));
  }
}

}  // namespace
}  // namespace veldomark::app
