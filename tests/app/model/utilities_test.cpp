/*
 * Checks small helpers that stand alone: the object clipboard, number and date formatting, angles,
 * colours, text and the choice of language. Each test compares results with values worked out by
 * hand. Only the number test touches shared state, the default locale of the process, and it puts
 * that back.
 */
#include <gmock/gmock.h>

#include <QLocale>

#include "app/model/selection/object_clipboard.h"
#include "app/model/translation.h"
#include "app/model/util/colors.h"
#include "app/model/util/geometry.h"
#include "app/model/util/integer_list.h"
#include "app/model/util/text.h"
#include "app/model/util/units.h"
#include "platform/system/scope_guards.h"
#include "tests/support/app/scripted_user.h"

namespace veldomark::app {
namespace {

TEST(ObjectClipboard, ItemsKeepTheirPlaceWhileOthersAreCopiedInAfterThem) {
  TClipList clipboard;
  TClipItem& first = clipboard.Add();
  EXPECT_TRUE(first.properties.isEmpty());
  first.properties << "Kind=Text"
                   << "Text=a";
  // The reference to the first item must outlive a thousand additions, which storage that moves
  // its items as it grows would break.
  for (int i = 0; i < 1000; ++i) clipboard.Add().properties << QString("Index=%1").arg(i);
  EXPECT_EQ(first.properties, QStringList({"Kind=Text", "Text=a"}));
  EXPECT_EQ(clipboard.At(1000).properties, QStringList("Index=999"));
  clipboard.Clear();
  EXPECT_TRUE(clipboard.IsEmpty());
}

TEST(Numbers, OnlyWhatTheUserReadsTakesTheirSeparator) {
  QLocale::setDefault(QLocale(QLocale::French));
  // The default locale belongs to the whole process, so without this later tests would format with
  // French separators.
  const ScopeExit restore([] { QLocale::setDefault(QLocale::c()); });
  // 10 mm is 28.35 points or 0.394 inches; each unit has its own number of decimals.
  EXPECT_EQ(FormatMMInUserUnit(10, Unit::kPoints), "28");
  EXPECT_EQ(FormatMMInUserUnit(10, Unit::kMillimetres), "10,0");
  EXPECT_EQ(FormatMMInUserUnit(10, Unit::kInches), "0,39");
  EXPECT_EQ(Format("%d%% of %s", 5, "100%d"), "5% of 100%d");
  EXPECT_EQ(FormatPDFNumber(-0.05, 2), "-0.05");
  EXPECT_EQ(FormatPDFNumber(0.004, 2), "0");
  EXPECT_EQ(MultiplyMatrices({}, QTransform::fromTranslate(10.123456, 0), 4).dx(), 10.1235);
  EXPECT_EQ(PDFDateToText("D:20180907143000+02'00'"), "07/09/2018 14:30:00 (+02:00)");
  EXPECT_EQ(PDFDateToText("D:2018"), "");
}

TEST(Geometry, AnglesStayInOneTurn) {
  EXPECT_EQ(NormalizeAngle(-90), 270);
  EXPECT_EQ(NormalizeAngleF(-10.5), 349.5);
  // Adding one turn gives only -0.5, so a single correction is not enough.
  EXPECT_EQ(NormalizeAngleF(-360.5), 359.5);
  EXPECT_EQ(GetVectorAngle(1, 0), 90);
  EXPECT_EQ(GetVectorAngle(-1, 0), 270);
  // The first point is the centre: the offset (2, 0) turns into (0, 2), which lands on (1, 3).
  EXPECT_EQ(RotatePoint({1, 1}, {3, 1}, 90), TPointEx(1, 3));
}

TEST(Colors, SplitAndLighten) {
  // Red is the low byte: 157 + 157 * 256 + 206 * 65536 = 13540765.
  EXPECT_EQ(ColorFromValue(13540765), QColor(157, 157, 206));
  EXPECT_EQ(LightenColor(Qt::black, 50), QColor(128, 128, 128));
  const CmykColor dark_red = SplitColorCMYK(QColor(51, 0, 0));
  // 51 / 255 is 0.2, so black is 0.8. The other inks are not divided by 1 - black, which would
  // make them 1.
  EXPECT_THAT(dark_red, testing::FieldsAre(0, 0.2, 0.2, 0.8));
}

TEST(Texts, AreShortenedAndSearched) {
  EXPECT_EQ(GetPageSelectionText("1,2,3,5,7,8"), "Pages 1-3,5,7-8");
  EXPECT_EQ(GetPageSelectionText("4"), "Page 4");
  EXPECT_EQ(ShortenWithEllipsis("abcdefgh", 6), "abc...");
  EXPECT_EQ(SanitizeIdentifier("1é a2"), "___a2");
  EXPECT_EQ(WithoutAccessKey("R&&D &files"), "R&D files");
  // "cartes" is no whole word match, so the search must go on to "Carte", which differs in case.
  EXPECT_TRUE(TextContains("cartes, Carte", "carte", {.whole_word = true}));
  EXPECT_FALSE(TextContains("cartes, Carte", "carte", {.match_case = true, .whole_word = true}));
}

TEST(Translation, TheSystemLanguageIsFrenchOrElseEnglish) {
  EXPECT_EQ(ResolveLanguage(Language::kSystem, "fr_CA"), Language::kFrench);
  EXPECT_EQ(ResolveLanguage(Language::kSystem, "de_DE"), Language::kEnglish);
  EXPECT_EQ(ResolveLanguage(Language::kSpanish, "fr_FR"), Language::kSpanish);
}

}  // namespace
}  // namespace veldomark::app
