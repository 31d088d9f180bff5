#include <gmock/gmock.h>

#include "engine/api/zalto_pdf.h"
#include "platform/system/unicode.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::test {
namespace {

TEST(Geospatial, MeasuresAreEditedAndSaved) {
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(OnePagePdf("", "/VP[<</Measure<</Bounds[1/Name]>>>>]"), u""));
  int measure = engine.GetViewPortMeasureDict(engine.GetPageViewPortID(1));
  EXPECT_TRUE(engine.SetMeasureDictBoundsCount(measure, 8));
  EXPECT_FALSE(engine.SetMeasureDictBoundsCount(measure, -1));
  EXPECT_FALSE(engine.SetMeasureDictGPTSItem(measure, 1, 1));
  engine.SetMeasureDictGPTSCount(measure, 2);
  EXPECT_TRUE(engine.SetMeasureDictGPTSItem(measure, 2, 48.8583701));
  EXPECT_FALSE(engine.SetMeasureDictGPTSItem(measure, 3, 1));
  EXPECT_TRUE(engine.SetMeasureDictPDU(measure, 2, 6, 2));
  EXPECT_FALSE(engine.SetMeasureDictPDU(measure, 1, 1, 3));
  engine.SetMeasureDictCoordinateSystem(measure, 7);
  engine.SetCSDictType(engine.GetMeasureDictGCSDict(measure), 2);
  engine.SetCSDictEPSG(engine.GetMeasureDictGCSDict(measure), 4326);

  ASSERT_TRUE(engine.LoadFromString(engine.SaveToString(), u""));
  EXPECT_EQ(engine.GetMeasureDictBoundsCount(measure), 0) << "an ID of the other document";
  measure = engine.GetViewPortMeasureDict(engine.GetPageViewPortID(1));
  EXPECT_EQ(engine.GetMeasureDictBoundsCount(measure), 8);
  EXPECT_EQ(engine.GetMeasureDictBoundsItem(measure, 1), 0);
  EXPECT_DOUBLE_EQ(engine.GetMeasureDictGPTSItem(measure, 2), 48.8583701);
  EXPECT_EQ(engine.GetMeasureDictPDU(measure, 2), 6);
  EXPECT_EQ(engine.GetMeasureDictPDU(measure, 4), 0);
  EXPECT_EQ(engine.GetMeasureDictCoordinateSystem(measure), 2);
  EXPECT_EQ(engine.GetCSDictType(engine.GetMeasureDictGCSDict(measure)), 2);
  EXPECT_EQ(engine.GetCSDictEPSG(engine.GetMeasureDictGCSDict(measure)), 4326);
}

TEST(Geospatial, APageKeepsItsOwnDictionaryBeforeNewOnes) {
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(OnePagePdf("", "/LGIDict<</Old 1>>"), u""));
  EXPECT_FALSE(engine.AddLGIDictToPage(u"[1]"));
  EXPECT_TRUE(engine.AddLGIDictToPage(u"<</New 2>>"));
  ASSERT_TRUE(engine.LoadFromString(engine.SaveToString(), u""));
  EXPECT_THAT(WideToUtf8(engine.GetPageLGIDictContent(1)), testing::HasSubstr("/Old"));
  EXPECT_FALSE(engine.DeletePageLGIDict(3));
  EXPECT_TRUE(engine.DeletePageLGIDict(1));
  EXPECT_THAT(WideToUtf8(engine.GetPageLGIDictContent(1)), testing::HasSubstr("/New"));
  EXPECT_TRUE(engine.DeletePageLGIDict(1));
  EXPECT_EQ(engine.GetPageLGIDictCount(), 0);
}

}  // namespace

}  // namespace veldomark::test
