/*
 * Checks the smaller parts of the user interface one by one, from icon and style tables through
 * ribbon, tabs and input fields to dialogs and the opening of addresses. The tests stand alone,
 * apart from the ribbon ones, which share a fixture. Where files matter, a test writes them to its
 * own user folders first. Widgets are driven by simulated events and judged by what they show or
 * report.
 */
#include <gmock/gmock.h>

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include "app/ui/cursors.h"
#include "app/ui/dialogs/dialog_prompts.h"
#include "app/ui/dialogs/font_dialogs.h"
#include "app/ui/dialogs/progress_form.h"
#include "app/ui/dialogs/text_dialog.h"
#include "app/ui/icon_table.h"
#include "app/ui/icons.h"
#include "app/ui/ribbon/ribbon.h"
#include "app/ui/ribbon/ribbon_button.h"
#include "app/ui/theme.h"
#include "app/ui/widgets/number_edit.h"
#include "app/ui/widgets/tab_strip.h"
#include "tests/support/app/workspace_fixture.h"

namespace veldomark::app {
namespace {

using testing::ElementsAre;

TEST(Icons, EveryRoleHasItsPicture) {
  for (const IconRow& row : IconTable()) EXPECT_NE(IconFile(Icon(row.role), 22), "") << row.role;
  // Asked before AddIcons to show that the role is unknown until its row is added; the same
  // question afterwards must find a file.
  EXPECT_EQ(IconFile(Icon("feature-own"), 22), "");
  constexpr IconRow kOwn[] = {{"feature-own", "go-top"}};
  AddIcons(kOwn);
  EXPECT_NE(IconFile(Icon("feature-own"), 22), "");
  // Walks the enum by its numbers, so a cursor placed outside these two ends would not be loaded
  // here.
  for (int tool = int(ToolCursor::kRotate); tool <= int(ToolCursor::kAddText); ++tool) LoadCursor(ToolCursor{tool});
}

TEST(Theme, SkipsInvalidStyleFiles) {
  const test::UserFolders folders;
  // The file sets a single colour. That is not enough for a style, so its name must not turn up
  // among the names nor be accepted by Apply.
  folders.Write("Half.vsf", "[Style]\nName=Half\n[Colors]\nText=#000000\n");
  Theme theme;
  theme.LoadStyleFiles(folders.PathOf(""));
  theme.LoadStyleFiles(folders.Paths().StylesFolder());
  EXPECT_THAT(theme.Names(), ElementsAre("Carbon", "Pearl"));
  EXPECT_FALSE(theme.Apply("Half"));
}

// The order of the members matters: the table needs the window and the ribbon needs both. They are
// destroyed in reverse, so the ribbon leaves its parent before the window could delete it as a
// child.
class RibbonTest : public testing::Test {
 protected:
  QWidget window_;
  ActionTable actions_{window_};
  Ribbon ribbon_{actions_, &window_};
};

TEST_F(RibbonTest, ACommandRunsOnlyWhileItsRuleHoldsAndAGalleryRepeatsItsLastChoice) {
  bool allowed = true;
  std::string ran;
  // The rule reads the flag by reference, so changing the variable changes the answer without
  // telling the action.
  actions_.Add({.id = "A", .enabled = [&] { return allowed; }, .run = [&] { ran += 'A'; }});
  QAction* b = actions_.Add({.id = "B", .run = [&] { ran += 'B'; }});
  // The menu names an id that is not in the table, which must do no harm, and the first command to
  // repeat is A.
  QAction* gallery = actions_.Add({.id = "Gallery", .menu = {"A", "Absent", "B"}, .repeats = "A"});
  gallery->trigger();
  allowed = false;  // No refresh has told the action yet.
  actions_.Find("A")->trigger();
  // Stands in for the user opening the menu, so that the command run next counts as a choice from
  // this gallery.
  emit gallery->menu()->aboutToShow();
  b->trigger();
  gallery->trigger();
  // The gallery first runs A, the refused A adds nothing, B adds its letter, and the gallery then
  // repeats B.
  EXPECT_EQ(ran, "ABB");
}

TEST_F(RibbonTest, ShowsOnlyTabsWithCommandsAndShrinksToFit) {
  static constexpr std::string_view kIds[] = {"A", "B", "C", "D", "E", "F"};
  for (int i = 0; i < 6; ++i) {
    // Dividing by 3 splits the six commands into two sets of three, and the remainder makes the
    // first of each set large and the others small.
    actions_.Add({.id = kIds[i],
                  .caption = Msg("Explorateur des modifications"),
                  .icon = Icon("history"),
                  .places = {{{RibbonTab::kEdit, i / 3}, i % 3 ? ButtonStyle::kSmall : ButtonStyle::kLarge}}});
  }
  actions_.Add({.id = "G", .places = {{{RibbonTab::kView}}}});
  ribbon_.SetCurrentTab(RibbonTab::kEdit);
  // No command has a place on this tab, so the request leaves the current tab as it is.
  ribbon_.SetCurrentTab(RibbonTab::kInsert);
  EXPECT_EQ(ribbon_.CurrentTab(), RibbonTab::kEdit);

  window_.show();
  for (const int width : {1200, 450, 150}) {
    ribbon_.resize(width, 130);
    int shown = 0;
    for (const auto* button : ribbon_.findChildren<RibbonButton*>()) {
      shown += button->isVisible();
      // The right edge is mapped into the ribbon's coordinates, since a button may sit inside
      // other widgets. Hidden buttons pass, which is why the count below is needed too.
      EXPECT_TRUE(!button->isVisible() || button->mapTo(&ribbon_, button->rect().topRight()).x() < width) << width;
    }
    // Six at each width means that the ribbon makes room by shrinking and not by hiding. The
    // button for G belongs to the other tab and is not counted.
    EXPECT_EQ(shown, 6);
  }
  // Taking away the current tab must move the choice to one that still has commands, here the tab
  // of G.
  ribbon_.SetTabAvailable(RibbonTab::kEdit, false);
  EXPECT_EQ(ribbon_.CurrentTab(), RibbonTab::kView);
}

TEST(TabStrip, TabsMoveBehindThePinnedOneOrAreDraggedOut) {
  TabStrip strip;
  for (const char* caption : {"home", "a", "b"}) strip.addTab(caption);
  strip.resize(600, 30);
  strip.show();
  // Releases at the last point of the path, so the path must not be empty.
  const auto drag = [&](int from, std::initializer_list<QPoint> path) {
    QTest::mousePress(&strip, Qt::LeftButton, {}, strip.tabRect(from).center());
    for (const QPoint point : path) QTest::mouseMove(&strip, point);
    QTest::mouseRelease(&strip, Qt::LeftButton, {}, *std::rbegin(path));
  };
  const QSignalSpy dragged_out(&strip, &TabStrip::DraggedOut);
  // The path ends over the pinned tab, yet "b" stops behind "home" and only changes places with
  // "a".
  drag(2, {strip.tabRect(1).center(), strip.tabRect(0).center()});
  EXPECT_THAT(QStringList({strip.tabText(0), strip.tabText(1), strip.tabText(2)}), ElementsAre("home", "b", "a"));
  // A y of 200 is far below the strip, which is 30 high. The pinned tab ignores this, while the
  // same drag of the last tab is reported.
  drag(0, {{50, 200}});
  EXPECT_EQ(dragged_out.count(), 0);
  drag(2, {{250, 200}});
  EXPECT_EQ(dragged_out.count(), 1);
}

TEST(NumberEdit, EntersTypedNumbersAndStepsWithTheArrowsWhenAsked) {
  struct Case {
    int arrow_step;
    QString typed;  // Empty: no typing, only the key.
    Qt::Key key;
    std::vector<int> entered;
    QString shown;
  };
  const Case cases[] = {
      {0, " 150 %", Qt::Key_Return, {150}, "5%"},  // The receiver shows what it took.
      {0, "0", Qt::Key_Return, {}, "5%"},
      {0, "abc", Qt::Key_Enter, {}, "5%"},
      {0, "", Qt::Key_Up, {}, "5%"},
      {10, "", Qt::Key_Up, {15}, "5%"},
      {10, "", Qt::Key_Down, {1}, "5%"},
      {10, "40", Qt::Key_Down, {30}, "5%"},
  };
  for (const Case& test : cases) {
    NumberEdit edit(4, "%");
    edit.SetArrowStep(test.arrow_step);
    // Starting from 5, a step of 10 up gives 15, and down it stops at 1 instead of going below.
    // Typed text counts first, so 40 and a step down give 30.
    edit.SetValue(5);
    std::vector<int> entered;
    // The receiver notes the value without calling SetValue, so the field must return to the 5% it
    // showed before.
    QObject::connect(&edit, &NumberEdit::Entered, [&](int value) { entered.push_back(value); });
    if (!test.typed.isEmpty()) {
      // Selecting the old text makes the typed characters replace it.
      edit.selectAll();
      QTest::keyClicks(&edit, test.typed);
    }
    QTest::keyClick(&edit, test.key);
    EXPECT_EQ(entered, test.entered) << test.typed.toStdString() << " " << test.key;
    EXPECT_EQ(edit.text(), test.shown) << test.typed.toStdString() << " " << test.key;
  }
}

TEST(ProgressForm, AppearsForLongWorkAndOnlyReportsACancel) {
  TProgressForm form(nullptr);
  for (const bool can_cancel : {true, false}) {
    ProgressScope progress(form, {.can_cancel = can_cancel});
    progress.Say("quick");
    EXPECT_FALSE(form.isVisible());
    // The sleep handles no events, so the form can appear only through the calls that follow it.
    QTest::qSleep(300);
    EXPECT_TRUE(progress.Advance(1, 3));
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    // Escape leaves the form on the screen and the work running; it sets the flag, and just when
    // the scope allows a cancel.
    EXPECT_EQ(progress.Cancelled(), can_cancel);
  }
  // Once the scope has ended, both the form and the waiting cursor must be gone.
  EXPECT_FALSE(form.isVisible() || QApplication::overrideCursor());
}

TEST(Dialogs, FiltersMatchEitherCase) {
  // Captions and masks alternate between the bars. Each mask is listed in lower and upper case, as
  // a file system may tell them apart.
  EXPECT_THAT(NameFilters("Images|*.bmp;*.gif|PDF|*.PDF"),
              ElementsAre("Images (*.bmp *.gif *.BMP *.GIF)", "PDF (*.pdf *.PDF)"));
}

TEST(Dialogs, PrintedLinesAlwaysAdvance) {
  const QFontMetrics metrics(QFont("DejaVu Sans Mono"));
  // The width has room for six characters. The tab counts as a space, the word of ten letters is
  // cut after six, and the blank line is kept.
  EXPECT_THAT(BreakMemoLines("ab\tcd efghijklmn\n\nend", metrics, metrics.horizontalAdvance("123456") + 2),
              ElementsAre("ab cd ", "efghij", "klmn", "", "end"));
}

TEST(Dialogs, AFontThatIsNotEmbeddedIsAnInstalledOneWhole) {
  FontChoice choice{.embed = false, .all_characters = false, .file = "a.ttf"};
  // Without embedding, the rules switch to the whole font and away from the file, so the file name
  // does not complete the choice.
  choice.ApplySwitchRules();
  EXPECT_TRUE(choice.all_characters && !choice.from_file && !choice.IsComplete());
  // This kind forces embedding from a file, so the name given at the start now completes the
  // choice.
  choice.kind = FontKind::kType1;
  choice.ApplySwitchRules();
  EXPECT_TRUE(choice.embed && choice.from_file && choice.IsComplete());
}

TEST(SystemDesktop, AnAddressThatTheOpenerRefusesIsReportedAndOneItTakesIsNot) {
  const test::UserFolders folders;
  // An opener of our own, first on the path, that takes only web pages and notes what it was given.
  const QString log = folders.Write("given.txt", "");
  // The script logs its argument before it decides: it exits with 0 for https and with 3 for
  // anything else, which the desktop must report as a failure.
  const QString opener = folders.Write("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + log.toStdString() +
                                                       "'\ncase \"$1\" in https:*) exit 0;; esac\nexit 3\n");
  // Without the execute bit the search along the path would pass over the script.
  QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QByteArray path = qgetenv("PATH");
  // The old path stays behind the new folder so that the script still finds its tools, and it is
  // put back before the final checks.
  qputenv("PATH", QFileInfo(opener).absolutePath().toUtf8() + ":" + path);
  const auto given = [&] { return QString::fromStdString(folders.Read("given.txt")).split('\n', Qt::SkipEmptyParts); };
  SystemDesktop desktop;
  int failures = 0;
  for (const char* address : {"https://example.org/a b", "mailto:nobody@example.org"}) {
    const qsizetype before = given().size();
    desktop.OpenAddress(address, [&] { ++failures; });
    // The opener runs as a process of its own, so a new line in the log is the sign that it was
    // started.
    EXPECT_TRUE(QTest::qWaitFor([&] { return given().size() > before; }, 5000)) << address;
  }
  // The log is written before the script exits, so the failure may come later than the line and
  // needs a wait of its own.
  EXPECT_TRUE(QTest::qWaitFor([&] { return failures == 1; }, 5000));
  // What is no address at all never reaches the opener, where it could pass for one of its options.
  desktop.OpenAddress("-h", [&] { ++failures; });
  // Gives a process started by mistake the time to leave its line in the log.
  QTest::qWait(100);
  qputenv("PATH", path);
  EXPECT_EQ(failures, 2);
  EXPECT_EQ(given(), QStringList({"https://example.org/a%20b", "mailto:nobody@example.org"}));
}

}  // namespace
}  // namespace veldomark::app
