// The text of object-clipboard entries: the choice lists, the colours, the names and the entries that cannot be
// pasted.
#include "app/editing/clipboard/clip_text.h"

#include <gmock/gmock.h>

namespace veldomark::app {
namespace {

using testing::ElementsAre;

TEST(ClipTextTest, ChoicesRoundTripWithoutAnExtraName) {
  EXPECT_EQ(EncodeClipChoices({"a", "b"}), "\"a\";\"b\";");
  EXPECT_THAT(DecodeClipChoices("\"a\";\"b\";"), ElementsAre("a", "b"));
  EXPECT_THAT(DecodeClipChoices(EncodeClipChoices({"say \"hi\" now", "x"})), ElementsAre("say \"hi\" now", "x"));
  EXPECT_EQ(MultiSelectValue("\"a\";\"c\";"), "a\rc");
  EXPECT_TRUE(DecodeClipChoices("").isEmpty());
  EXPECT_TRUE(DecodeClipChoices("not quoted").isEmpty());
}

TEST(ClipTextTest, GreyWrittenInThreeChannelsSplitsBack) {
  const int grey = 128 + 256 * 128 + 65536 * 128;
  EXPECT_DOUBLE_EQ(SplitColorGray(grey), 128 / 255.0);
  const auto rgb = SplitColorRGB(255 + 65536 * 51);
  EXPECT_DOUBLE_EQ(rgb[0], 1.0);
  EXPECT_DOUBLE_EQ(rgb[1], 0.0);
  EXPECT_DOUBLE_EQ(rgb[2], 0.2);
}

TEST(ClipTextTest, WriterKeepsOneLinePerKeyAndReaderFindsValuesWithBreaks) {
  TClipItem item;
  ClipEntryWriter writer(item);
  writer.Set("Content", "first\nsecond=x");
  writer.Set("MainType", 0);
  writer.SetReal("PositionX", 12.5);
  writer.Set("MainType", 4);
  EXPECT_EQ(item.properties.size(), 3);
  const ClipEntry entry(item);
  EXPECT_EQ(entry.Text("Content"), "first\nsecond=x");
  EXPECT_EQ(entry.Int("MainType"), 4);
  EXPECT_DOUBLE_EQ(entry.Real("PositionX").value(), 12.5);
  EXPECT_EQ(entry.Text("Missing"), "");
  EXPECT_FALSE(entry.Int("Missing"));
}

TEST(ClipTextTest, ForeignOrDamagedEntriesAreRefused) {
  auto item = [](QStringList lines) { return TClipItem{std::move(lines)}; };
  const QStringList image{"MainType=4", "SubType=0", "DocumentID=1", "PositionX=1", "PositionY=2",
                          "Width=3",    "Height=4",  "Angle=0",      "ImageID=1",   "ImageType=1"};
  EXPECT_FALSE(ClipEntryFault(item(image)));
  EXPECT_TRUE(ClipEntryFault(item({"some text copied elsewhere"})));
  QStringList damaged = image;
  damaged[4] = "PositionY=two";
  EXPECT_TRUE(ClipEntryFault(item(damaged)));
  // A note whose colour matched no row has no style and still pastes.
  const QStringList note{"MainType=3",     "SubType=0",  "DocumentID=1", "BorderColorSpace=3",
                         "BorderColor=77", "PenWidth=1", "PositionX=1",  "PositionY=2",
                         "Width=3",        "Height=4"};
  EXPECT_FALSE(ClipEntryFault(item(note)));
}

TEST(ClipTextTest, GeneratedNamesNeverRepeat) {
  QSet<QString> taken{"Zone de texte 1", "Zone de texte 1 2"};
  EXPECT_EQ(UniqueFieldName("Free", taken), "Free");
  EXPECT_EQ(UniqueFieldName("Zone de texte 1", taken), "Zone de texte 1 3");
}

}  // namespace
}  // namespace veldomark::app
