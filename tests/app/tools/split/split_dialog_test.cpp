/*
 * Drives the split dialog through its own widgets: a request goes in, a script works the modal
 * dialog, and the split button sends back the request that the test examines. One test covers two
 * rules, which methods the dialog offers for a given request and which bookmark ticks the user may
 * remove. Captions and messages are compared in translated form, so the lookups follow the
 * interface language.
 */
#include "app/tools/split/split_dialog.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include "app/model/translation.h"
#include "app/tools/split/document_splitter.h"
#include "tests/support/app/workspace_fixture.h"

namespace veldomark::app {
namespace {

class SplitDialog : public test::WorkspaceFixture {
 protected:
  /// Shows the dialog for `request`, runs `script` on it, and gives what its split button hands back.
  SplitRequest Run(SplitRequest request, const std::function<void(QDialog&)>& script) {
    QWidget parent;
    RegisterSplitDialog(workspace_.options, workspace_.prompts, parent);
    // Queued before Ask, because the timer can fire only once an event loop runs, and here that is
    // the loop of the modal dialog. The captured locals stay alive until Ask returns.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      script(*dialog);
      for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == Tr("Scin&der")) button->click();
      }
    });
    EXPECT_TRUE(workspace_.options.Ask(request));
    return request;
  }

  // Matches the whole caption, mnemonic `&` included, so moving a mnemonic breaks the lookup. A
  // missing button throws, since a reference cannot say "none".
  static QRadioButton& Method(QDialog& dialog, const char* caption) {
    for (QRadioButton* radio : dialog.findChildren<QRadioButton*>()) {
      if (radio->text() == Tr(caption)) return *radio;
    }
    throw std::runtime_error(caption);
  }
};

TEST_F(SplitDialog, OffersOnlyTheMethodsThatApplyAndKeepsTheStartLevelTicked) {
  // Without bookmarks or selected pages, a method over them gives way to the page count.
  SplitRequest plain{.trees = {{.title = "Plain"}}, .selection_methods = false};
  // The preset method is one that this request cannot use; the dialog must replace it before the
  // user touches anything.
  plain.settings.method = SplitMethod::kSelectedAsSeparators;
  const SplitRequest chosen = Run(plain, [](QDialog& dialog) {
    EXPECT_FALSE(Method(dialog, "Pages séle&ctionnées comme séparateurs").isEnabled());
    EXPECT_FALSE(Method(dialog, "Si&gnets (paramétrage dans l'onglet \"Signets\")").isEnabled());
    EXPECT_TRUE(Method(dialog, "&Nombre de pages").isChecked());
    EXPECT_FALSE(dialog.findChild<QTabWidget*>()->isTabEnabled(2));
  });
  EXPECT_EQ(chosen.settings.method, SplitMethod::kPageCount);

  SplitRequest marked{.trees = {{.title = "Marked",
                                 .bookmarks = {{.level = 1, .title = "One", .page = 1},
                                               {.level = 2, .title = "One.A", .page = 2},
                                               {.level = 3, .title = "One.A.i", .page = 3}}}}};
  marked.settings.method = SplitMethod::kBookmarks;
  const SplitRequest ticked = Run(marked, [&](QDialog& dialog) {
    EXPECT_TRUE(dialog.findChild<QTabWidget*>()->isTabEnabled(2));
    auto* tree = dialog.findChild<QTreeWidget*>();
    QTreeWidgetItem* one = tree->topLevelItem(0)->child(0);
    QTreeWidgetItem* two = one->child(0);
    // Unticking a bookmark of the start level is answered with one message and the tick comes
    // back, while the level 2 item below may be unticked in silence.
    one->setCheckState(0, Qt::Unchecked);
    const QStringList told = user_.TakeShown();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(Tr("Les signets précédents ou égaux au niveau de départ sélectionné ne peuvent pas "
                                      "être retirés de la sélection. ") +
                                   '\n'));
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->checkState(0), Qt::Checked);
    two->setCheckState(0, Qt::Unchecked);
    EXPECT_TRUE(user_.TakeShown().isEmpty());
  });
  EXPECT_TRUE(ticked.trees[0].bookmarks[0].checked);
  EXPECT_FALSE(ticked.trees[0].bookmarks[1].checked);
  // Unticking "One.A" does not spread to its child "One.A.i".
  EXPECT_TRUE(ticked.trees[0].bookmarks[2].checked);
}

}  // namespace
}  // namespace veldomark::app
