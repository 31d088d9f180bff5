/*
 * Checks how settings, recent lists and remembered views pass through one settings file. Every
 * test works in user folders of its own and either writes raw bytes for a store to load or changes
 * an object and looks at what it wrote. A further object built on the same path shows what reached
 * the file, as opposed to what the first one held in memory.
 */
#include <gmock/gmock.h>

#include <QThread>

#include "tests/support/app/workspace_fixture.h"
#include "tests/support/process.h"

namespace veldomark::app {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class SettingsTest : public testing::Test {
 protected:
  std::string FileText() const { return test::OutputOf({"iconv", "-f", "UTF-16", "-t", "UTF-8", path_.toStdString()}); }

  test::UserFolders folders_;
  // Built from `folders_`, so it must stay declared after it.
  QString path_ = folders_.PathOf("settings");
};

TEST_F(SettingsTest, AnOldFileBecomesUtf16AndLosesOnlyItsRetiredKeys) {
  folders_.Write(
      "settings",
      "[interface]\r\nTheme=3\r\nthemename=\xE9t\xE9\r\n; mine\r\n[Create]\r\nPageWidth=595,28\r\n[Split]\r\nMode=2");
  // Nothing here calls Save: building the store is what rewrites the single-byte text as UTF-16.
  const SettingsStore settings(path_);
  EXPECT_EQ(settings->ui.theme_name, "été");
  EXPECT_EQ(settings->create.page_width, 595.28);
  EXPECT_THAT(FileText(), AllOf(HasSubstr("Unicode=1"), HasSubstr("=été"), HasSubstr("; mine"), HasSubstr("Mode=2"),
                                Not(HasSubstr("Theme=3"))));
}

TEST_F(SettingsTest, UnusableValuesGiveDefaultsOrLimits) {
  folders_.Write(
      "settings",
      "\x01\x02[[\n[Interface]\nLanguage=9\nMeasuresPDF=x\nThumbsCols=0\nLimitResumeViews=-4\nDashboardPage=0\n");
  const SettingsStore settings(path_);
  EXPECT_EQ(settings->ui.language, Language::kSystem);
  EXPECT_EQ(settings->ui.measures, Unit::kPoints);
  EXPECT_EQ(settings->viewer.thumbs_cols, 1);
  EXPECT_EQ(settings->ui.limit_resume_views, 0);
  EXPECT_EQ(settings->dashboard.page, 1);
  EXPECT_TRUE(settings->window.maximized);
}

TEST_F(SettingsTest, OnlyTheSavedGroupReachesTheFile) {
  SettingsStore settings(path_);
  settings.Change([](Settings& all) {
    all.viewer.color_picked = QColor(1, 2, 3);
    all.viewer.margins_h = 33;
  });
  settings.Save(SettingsGroup::kSession);
  // Red is the low byte of the stored number: 1 + 2 * 256 + 3 * 65536 = 197121. The margin was
  // changed too, but its group was not saved.
  EXPECT_THAT(FileText(),
              AllOf(HasSubstr("ColorPicked=197121"), Not(HasSubstr("ViewerMarginsH")), Not(HasSubstr("PasswordKey"))));
  EXPECT_EQ(SettingsStore(path_)->viewer.color_picked, QColor(1, 2, 3));
}

TEST_F(SettingsTest, RecentListsAreSharedBoundedAndExact) {
  TMRUItems ours(path_, "MRUDocList"), theirs(path_, "MRUDocList");
  ours.Add("/a.pdf");
  theirs.Add("/A.pdf");
  ours.Add("/ b.pdf ");
  ours.Add("/a.pdf");
  EXPECT_THAT(ours.Items(), ElementsAre("/a.pdf", "/ b.pdf ", "/A.pdf"));
  // Three entries and fourteen more make 17. The limit of 15 drops the two oldest, "/A.pdf" and "/
  // b.pdf ", which leaves "/a.pdf" last.
  for (int i = 0; i < 14; ++i) theirs.Add(QString::number(i));
  EXPECT_EQ(theirs.Items().size(), 15);
  EXPECT_EQ(theirs.Items().last(), "/a.pdf");
}

TEST_F(SettingsTest, TheMostRecentViewsAreRemembered) {
  const TViewItem view{{2, 4, TZoomMode::kCustom, 150, TPagesAlign::kRight, TPagesOrientation::k90}, 1, 2, 30, 40};
  RememberedViews views(path_);
  for (const char* digest : {"C", "B", "A"}) {
    views.Remember(digest, view);
    // Puts the calls in different milliseconds, so that "C" is clearly the oldest and the one that
    // Save(2) drops.
    QThread::msleep(2);
  }
  views.Rename("A", "saved");
  ASSERT_TRUE(views.Save(2));

  const RememberedViews later(path_);
  EXPECT_EQ(later.Find("saved"), view);
  EXPECT_EQ(later.Find("B"), view);
  EXPECT_EQ(later.Find("C"), std::nullopt);
}

TEST_F(SettingsTest, DamagedViewsAreLeftOut) {
  RememberedViews views(path_);
  views.Remember("no columns", {{.columns = 0}});
  views.Remember("no such mode", {{.zoom_mode = TZoomMode{7}}});
  views.Remember("sound", {});
  views.Save(10);
  const RememberedViews later(path_);
  EXPECT_FALSE(later.Find("no columns") || later.Find("no such mode"));
  EXPECT_TRUE(later.Find("sound"));

  // A file cut off after 40 bytes must still load, only without the view.
  folders_.Write("settings", folders_.Read("settings").substr(0, 40));
  EXPECT_FALSE(RememberedViews(path_).Find("sound"));
}

}  // namespace
}  // namespace veldomark::app
