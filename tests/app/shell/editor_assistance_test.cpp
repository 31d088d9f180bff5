/*
 * Checks that rulers and the snap grid are settings of the whole editor, not of one document.
 * Commands run in the window change the shared editor settings, and the test reads the effect in
 * three places: those settings, the canvases of two open editors, and the size button of the
 * ribbon.
 */
#include <gmock/gmock.h>

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/editor/editor_surface.h"
#include "app/editor/palette/grid_size_selector.h"
#include "app/model/settings/settings_store.h"
#include "app/model/translation.h"
#include "app/model/workspace.h"
#include "app/viewer/document_views.h"
#include "app/viewer/page_view.h"
#include "tests/app/shell/main_window_fixture.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using namespace test;

class Assistance : public MainWindowFixture {
 protected:
  /// Opens a document in the editor.
  EditorSurface& Edit(const QString& name) {
    PdfBuilder builder;
    builder.AddPage("0 0 1 rg 100 40 50 30 re f\n");
    Open(name, builder.Build());
    Run("EditorSelect");
    // The view's interaction is an editor surface only once the select tool has been started,
    // hence the command before it.
    auto* surface = dynamic_cast<EditorSurface*>(&View().Interaction());
    EXPECT_TRUE(surface);
    return *surface;
  }
  const EditorSettings& Editor() const { return (*window_.Parts().workspace.settings).editor; }
  QToolButton* SizeButton() const { return window_.findChild<QToolButton*>(QStringLiteral("TableEditorSnapGrid")); }

  static void AnswerYes() {
    // Queue this before the command that asks, since the prompt holds that command up. It tries
    // again every 10 ms until a prompt is open, and finds the button by its translated text.
    QTimer::singleShot(10, [] {
      QWidget* prompt = QApplication::activeModalWidget();
      if (!prompt) return AnswerYes();
      for (QPushButton* button : prompt->findChildren<QPushButton*>()) {
        if (button->text() == Tr("&Oui")) return button->click();
      }
    });
  }
};

TEST_F(Assistance, RulersAndTheSnapGridFollowOnEveryOpenEditorAndReset) {
  EditorSurface& first = Edit("first.pdf");
  EditorSurface& second = Edit("second.pdf");
  ASSERT_NE(&first, &second);
  EXPECT_GT(first.Canvas()->RulerSize(), 0) << "rulers are shown at first";
  // Runs with the second document in front, so the first canvas changes only if the setting
  // reaches editors in the background.
  ASSERT_TRUE(Run("EditorRulers"));
  EXPECT_FALSE(Editor().show_rulers);
  EXPECT_EQ(first.Canvas()->RulerSize(), 0) << "hidden on the other document too";
  EXPECT_EQ(second.Canvas()->RulerSize(), 0);

  QToolButton* size = SizeButton();
  ASSERT_TRUE(size);
  EXPECT_EQ(size->text(), Tr("Taille grille [%dx%d]", 8, 8));
  EXPECT_FALSE(size->isEnabled()) << "no size for a grid that is off";
  ASSERT_TRUE(Run("EditorSnapGrid"));
  EXPECT_TRUE(Editor().active_grid);
  EXPECT_TRUE(size->isEnabled());
  // The choice is across by down: 12 goes to `grid_size_x` and 6 to `grid_size_y`.
  size->menu()->findChild<GridSizeSelector*>()->Choose({12, 6});
  QTest::qWait(20);
  EXPECT_EQ(size->text(), Tr("Taille grille [%dx%d]", 12, 6));
  EXPECT_EQ(Editor().grid_size_x, 12);
  EXPECT_EQ(Editor().grid_size_y, 6);

  AnswerYes();
  ASSERT_TRUE(Run("EditorResetHelper"));
  EXPECT_TRUE(Editor().show_rulers);
  EXPECT_FALSE(Editor().active_grid) << "the grid is off after a reset, although it was on";
  // Both the rulers and the grid were moved off their defaults above, so the reset has something
  // to undo in each.
  EXPECT_EQ(size->text(), Tr("Taille grille [%dx%d]", 8, 8));
  EXPECT_GT(first.Canvas()->RulerSize(), 0);
  EXPECT_GT(second.Canvas()->RulerSize(), 0);
}

}  // namespace
}  // namespace veldomark::app
