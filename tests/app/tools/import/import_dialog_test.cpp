/*
 * Drives the real import dialog from inside its own modal loop. WithDialog registers the dialog
 * and asks for a request, which blocks; a timer then runs the test's script on the open window and
 * rejects it. The scripts find widgets by type and translated text, and the file prompts and
 * questions they cause are answered by user_. Answers must be queued before the action that needs
 * them.
 */
#include "app/tools/import/import_dialog.h"

#include <gmock/gmock.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "app/model/commands/convert.h"
#include "app/model/translation.h"
#include "tests/support/app/workspace_fixture.h"

namespace veldomark::app {
namespace {

using enum Answer;

class ImportDialog : public test::WorkspaceFixture {
 protected:
  QString Picture(const QString& name) {
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString path = folders_.PathOf(name);
    EXPECT_TRUE(image.save(path));
    return path;
  }

  /// Runs `script` on the dialog once it is shown, then cancels it.
  void WithDialog(const std::function<void(QDialog&)>& script, ImportRequest request = {}) {
    QWidget parent;
    RegisterImportDialog(workspace_, parent);
    // Ask does not return while the dialog is open, so the script has to be scheduled first. A
    // timer of 0 fires once the dialog's event loop runs, when it is the active modal widget.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      script(*dialog);
      // Ends the modal loop; without it Ask would never return. It is also why Ask gives false
      // below.
      dialog->reject();
    });
    EXPECT_FALSE(workspace_.options.Ask(request));
  }

  // The action is found by its translated text, so a changed label breaks the lookup. It throws
  // because a reference can't stand for "not found".
  static QAction& AddAction(QDialog& dialog) {
    for (QAction* action : dialog.findChildren<QAction*>()) {
      if (action->text() == Tr("&Ajouter des fichiers")) return *action;
    }
    throw std::runtime_error("no add command");
  }

  /// Opens the recent-folders menu and gives its entries' texts.
  static QStringList Entries(QAction& add) {
    // The menu gets its entries when this signal is emitted, so it is sent by hand instead of
    // showing the menu.
    emit add.menu()->aboutToShow();
    QStringList texts;
    for (const QAction* action : add.menu()->actions()) texts += action->text();
    return texts;
  }

  // Does not emit aboutToShow, so it works on the entries as they were last filled: call Entries
  // first. A missing text is recorded as a failure, but the script goes on.
  static void Choose(QAction& add, const QString& text) {
    for (QAction* action : add.menu()->actions()) {
      if (action->text() == text) return action->trigger();
    }
    ADD_FAILURE() << "no entry " << text.toStdString();
  }
};

TEST_F(ImportDialog, RecentFoldersLeadToTheOpenDialogAndForgetWhatIsGone) {
  const QString first = Picture("a.png"), second = Picture("b.png");
  const QString folder = QFileInfo(first).path(), gone = folder + "/gone";
  // A folder that was never created stands for one that was deleted after use.
  workspace_.recent_folders.Add(gone);
  WithDialog([&](QDialog& dialog) {
    QAction& add = AddAction(dialog);
    const QString clear = Tr("&Effacer la liste ...");
    user_.Will({QStringList{first}});
    add.trigger();
    // Adding a file puts its folder ahead of the older entry. The empty text is the separator
    // before the clear command.
    EXPECT_THAT(Entries(add), testing::ElementsAre(folder, gone, "", clear));

    // A folder that has gone is offered for removal; one that is there opens the file prompt.
    user_.Will({kYes});
    Choose(add, gone);
    const QStringList shown = user_.TakeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(Tr("Ce répertoire n'existe plus."))) << shown[0].toStdString();
    EXPECT_THAT(workspace_.recent_folders.Items(), testing::ElementsAre(folder));
    user_.Will({QStringList{second}});
    Choose(add, folder);
    // One file came from the plain command and one from the folder's entry, so both ways add to
    // the same list.
    EXPECT_EQ(dialog.findChild<QTreeWidget*>()->topLevelItemCount(), 2);

    // No keeps the one remaining folder, and Yes empties the list.
    user_.Will({kNo});
    Choose(add, clear);
    EXPECT_EQ(workspace_.recent_folders.Items().size(), 1);
    user_.Will({kYes});
    Choose(add, clear);
    EXPECT_TRUE(workspace_.recent_folders.Items().isEmpty());
    EXPECT_THAT(Entries(add), testing::ElementsAre("", clear));
    // The clear command stays as the last entry even when there is nothing to clear, but is
    // disabled.
    EXPECT_FALSE(add.menu()->actions().back()->isEnabled());
  });
}

TEST_F(ImportDialog, PreviewNamesTheFirstSelectedFileAndRollsUp) {
  const QString first = Picture("a.png"), second = Picture("b.png");
  WithDialog([&](QDialog& dialog) {
    user_.Will({QStringList{first, second}});
    AddAction(dialog).trigger();
    QToolButton* title = nullptr;
    // The button has this bare text only while no file is previewed, so it must be found before a
    // selection is made.
    for (QToolButton* button : dialog.findChildren<QToolButton*>()) {
      if (button->text() == Tr("Aperçu")) title = button;
    }
    ASSERT_NE(title, nullptr);
    auto* list = dialog.findChild<QTreeWidget*>();
    // The second file is selected and the first is not, so the title must follow the selection and
    // not the top of the list.
    list->topLevelItem(1)->setSelected(true);
    EXPECT_EQ(title->text(), Tr("Aperçu [%s]", "b.png"));

    // Rolled up, nothing is previewed; rolled down again, the selection is.
    title->click();
    EXPECT_EQ(title->text(), Tr("Aperçu"));
    title->click();
    EXPECT_EQ(title->text(), Tr("Aperçu [%s]", "b.png"));
    list->clearSelection();
    EXPECT_EQ(title->text(), Tr("Aperçu"));
  });
}

TEST_F(ImportDialog, OffersTheSideOfThePageWhenInsertingIntoADocument) {
  const auto boxes = [](QDialog& dialog) {
    QStringList shown;
    for (const QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
      // Visibility is asked relative to the dialog, so boxes hidden for this kind of request drop
      // out whether or not the window itself is on screen.
      if (box->isVisibleTo(&dialog)) shown += box->text();
    }
    return shown;
  };
  WithDialog([&](QDialog& dialog) {
    // The default request names no page to insert at, so the choice of a single document is the
    // one box offered.
    EXPECT_THAT(boxes(dialog), testing::ElementsAre(Tr("&Intégrer la sélection dans un seul document")));
  });
  WithDialog(
      [&](QDialog& dialog) {
        // With insert_page set, the box for a single document gives way to the one for the side of
        // the page.
        EXPECT_THAT(boxes(dialog), testing::ElementsAre(Tr("Insérer avant la page %d", 3)));
        const auto labels = dialog.findChildren<QLabel*>();
        EXPECT_TRUE(std::ranges::any_of(labels, [](const QLabel* label) {
          return label->text() == Tr("Les nouvelles pages héritent de la même hauteur et largeur que la page %d.", 3);
        }));
      },
      {.insert_page = 3});
}

}  // namespace
}  // namespace veldomark::app
