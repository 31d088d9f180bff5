/*
 * Checks that measures, coordinate systems, point data and LGI dictionaries of a PDF can be read,
 * edited and saved. Each is reached through integer IDs: a page's viewport or the selected image
 * leads to its measure, and the measure to its coordinate systems. Items count from 1, and 0
 * stands for a missing dictionary or value. IDs belong to one loaded document, so the tests fetch
 * them again after each reload.
 */
#include <gmock/gmock.h>

#include "engine/api/zalto_pdf.h"
#include "platform/system/unicode.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::test {
namespace {

TEST(Geospatial, MeasuresAreEditedAndSaved) {
  TZaltoPDF engine;
  // The measure holds one bound, a name where a number belongs, and no GPTS, PDU, subtype or GCS,
  // so the edits below have to create those entries.
  ASSERT_TRUE(engine.LoadFromString(OnePagePdf("", "/VP[<</Measure<</Bounds[1/Name]>>>>]"), u""));
  int measure = engine.GetViewPortMeasureDict(engine.GetPageViewPortID(1));
  EXPECT_TRUE(engine.SetMeasureDictBoundsCount(measure, 8));
  EXPECT_FALSE(engine.SetMeasureDictBoundsCount(measure, -1));
  // There is no GPTS array yet, so even item 1 is out of range; a count has to be set before its
  // items.
  EXPECT_FALSE(engine.SetMeasureDictGPTSItem(measure, 1, 1));
  engine.SetMeasureDictGPTSCount(measure, 2);
  EXPECT_TRUE(engine.SetMeasureDictGPTSItem(measure, 2, 48.8583701));
  EXPECT_FALSE(engine.SetMeasureDictGPTSItem(measure, 3, 1));
  // The three codes are units of length, area and angle. PDF knows two angular units, degrees and
  // grads, so a third code of 3 is refused below.
  EXPECT_TRUE(engine.SetMeasureDictPDU(measure, 2, 6, 2));
  EXPECT_FALSE(engine.SetMeasureDictPDU(measure, 1, 1, 3));
  engine.SetMeasureDictCoordinateSystem(measure, 7);
  // The first call for the GCS has to attach the dictionary it makes, or the type and the EPSG
  // code would land in two different ones.
  engine.SetCSDictType(engine.GetMeasureDictGCSDict(measure), 2);
  engine.SetCSDictEPSG(engine.GetMeasureDictGCSDict(measure), 4326);

  ASSERT_TRUE(engine.LoadFromString(engine.SaveToString(), u""));
  EXPECT_EQ(engine.GetMeasureDictBoundsCount(measure), 0) << "an ID of the other document";
  measure = engine.GetViewPortMeasureDict(engine.GetPageViewPortID(1));
  EXPECT_EQ(engine.GetMeasureDictBoundsCount(measure), 8);
  EXPECT_EQ(engine.GetMeasureDictBoundsItem(measure, 1), 0);
  // Seven decimals must survive the writing of numbers, since rounding would move the point on the
  // ground.
  EXPECT_DOUBLE_EQ(engine.GetMeasureDictGPTSItem(measure, 2), 48.8583701);
  EXPECT_EQ(engine.GetMeasureDictPDU(measure, 2), 6);
  // PDU has three entries, so a fourth reads as 0 instead of failing.
  EXPECT_EQ(engine.GetMeasureDictPDU(measure, 4), 0);
  EXPECT_EQ(engine.GetMeasureDictCoordinateSystem(measure), 2);
  EXPECT_EQ(engine.GetCSDictType(engine.GetMeasureDictGCSDict(measure)), 2);
  EXPECT_EQ(engine.GetCSDictEPSG(engine.GetMeasureDictGCSDict(measure)), 4326);
}

TEST(Geospatial, APageKeepsItsOwnDictionaryBeforeNewOnes) {
  TZaltoPDF engine;
  // The entry is a single dictionary, not an array, so adding another must turn it into a list
  // with the old one first.
  ASSERT_TRUE(engine.LoadFromString(OnePagePdf("", "/LGIDict<</Old 1>>"), u""));
  EXPECT_FALSE(engine.AddLGIDictToPage(u"[1]"));
  EXPECT_TRUE(engine.AddLGIDictToPage(u"<</New 2>>"));
  ASSERT_TRUE(engine.LoadFromString(engine.SaveToString(), u""));
  EXPECT_THAT(WideToUtf8(engine.GetPageLGIDictContent(1)), testing::HasSubstr("/Old"));
  EXPECT_FALSE(engine.DeletePageLGIDict(3));
  // Deleting moves the later entries down, so the new dictionary is then number 1.
  EXPECT_TRUE(engine.DeletePageLGIDict(1));
  EXPECT_THAT(WideToUtf8(engine.GetPageLGIDictContent(1)), testing::HasSubstr("/New"));
  EXPECT_TRUE(engine.DeletePageLGIDict(1));
  EXPECT_EQ(engine.GetPageLGIDictCount(), 0);
}

TEST(Geospatial, ImagesAndViewportsLeadToTheirDictionaries) {
  PdfBuilder file;
  // The escaped parentheses belong to the PDF string's syntax; the WKT below reads back without
  // the backslashes.
  const std::string image = file.AddStream(
      "/Type/XObject/Subtype/Image/Width 1/Height 1/ColorSpace/DeviceGray/BitsPerComponent 8"
      "/Measure<</Subtype/GEO/LPTS[0 0 1 1]/GCS<</Type/GEOGCS/WKT(GEOGCS[\\(WGS 84\\)])>>>>/PtData<</Subtype/Cloud>>",
      "\x80");
  file.AddPage("q 10 0 0 10 0 0 cm /Im1 Do Q",
               "/Resources<</XObject<</Im1 " + image + ">>>>/VP[<</Measure<</Subtype/RL/PDU[/M/SQM]>>/PtData<<>>>>]");
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(file.Build(), u""));
  EXPECT_EQ(engine.GetImageMeasureDict() + engine.GetImagePtDataDict(), 0) << "no image is selected";
  // The search has to come before images can be asked for by index, and it is repeated after the
  // reload.
  ASSERT_EQ(engine.FindImages(), 1);
  engine.SelectImage(engine.GetImageID(1));
  const int measure = engine.GetImageMeasureDict();
  EXPECT_NE(engine.GetImagePtDataDict(), 0);
  EXPECT_EQ(engine.GetMeasureDictCoordinateSystem(measure), 2);
  EXPECT_EQ(engine.GetMeasureDictLPTSCount(measure), 4);
  EXPECT_EQ(engine.GetMeasureDictLPTSItem(measure, 3), 1);
  EXPECT_TRUE(engine.SetMeasureDictLPTSCount(measure, 2));
  EXPECT_EQ(engine.GetMeasureDictLPTSItem(measure, 3), 0) << "items beyond the new count are gone";
  EXPECT_TRUE(engine.SetMeasureDictLPTSItem(measure, 2, 0.25));
  const int geographic = engine.GetMeasureDictGCSDict(measure);
  EXPECT_EQ(engine.GetCSDictType(geographic), 1);
  EXPECT_EQ(engine.GetCSDictWKT(geographic), u"GEOGCS[(WGS 84)]");
  EXPECT_TRUE(engine.SetCSDictWKT(geographic, u"PROJCS[«Lambert»]"));
  // The source has no DCS, so asking for it adds an empty dictionary, whose type, EPSG code and
  // WKT then read as nothing.
  const int display = engine.GetMeasureDictDCSDict(measure);
  EXPECT_NE(display, 0);
  EXPECT_EQ(engine.GetMeasureDictDCSDict(measure), display) << "made once, then found";
  EXPECT_EQ(engine.GetCSDictType(display) + engine.GetCSDictEPSG(display), 0);
  EXPECT_EQ(engine.GetCSDictWKT(display), u"");
  EXPECT_EQ(engine.GetCSDictType(0) + engine.GetMeasureDictLPTSCount(0), 0);

  const int view_port = engine.GetPageViewPortID(1);
  const int rectilinear = engine.GetViewPortMeasureDict(view_port);
  EXPECT_EQ(engine.GetMeasureDictCoordinateSystem(rectilinear), 1);
  EXPECT_EQ(engine.GetMeasureDictPDU(rectilinear, 1), 0) << "a PDU array of two names";
  EXPECT_NE(engine.GetViewPortPtDataDict(view_port), 0);
  EXPECT_EQ(engine.GetViewPortPtDataDict(0), 0);
  EXPECT_TRUE(engine.SetMeasureDictPDU(rectilinear, 2, 3, 2));
  EXPECT_TRUE(engine.SetMeasureDictBoundsCount(rectilinear, 4));
  EXPECT_TRUE(engine.SetMeasureDictBoundsItem(rectilinear, 4, 1.5));
  EXPECT_FALSE(engine.SetMeasureDictBoundsItem(rectilinear, 5, 1));

  const std::string saved = engine.SaveToString();
  // Codes 2, 3 and 2 become these names, and the two-name array has grown to the three that PDF
  // requires.
  EXPECT_THAT(saved, testing::HasSubstr("/PDU [ /KM /SQKM /GRD ]"));
  ASSERT_TRUE(engine.LoadFromString(saved, u""));
  engine.FindImages();
  engine.SelectImage(engine.GetImageID(1));
  EXPECT_EQ(engine.GetMeasureDictLPTSCount(engine.GetImageMeasureDict()), 2);
  EXPECT_EQ(engine.GetMeasureDictLPTSItem(engine.GetImageMeasureDict(), 2), 0.25);
  EXPECT_EQ(engine.GetCSDictWKT(engine.GetMeasureDictGCSDict(engine.GetImageMeasureDict())), u"PROJCS[«Lambert»]");
  const int bounds = engine.GetViewPortMeasureDict(engine.GetPageViewPortID(1));
  // Item 4 is 1.5 and the untouched item 1 is 0, so 1.5 * 10 + 0 gives 15 only if both are right.
  EXPECT_EQ(engine.GetMeasureDictBoundsItem(bounds, 4) * 10 + engine.GetMeasureDictBoundsItem(bounds, 1), 15);
}

}  // namespace

}  // namespace veldomark::test
