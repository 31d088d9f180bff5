#include "app/tools/signing/signature_grid.h"

#include <gmock/gmock.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include "tests/support/app/workspace_fixture.h"

namespace veldomark::app {
namespace {

using namespace test;

class SignatureGridHistory : public WorkspaceFixture {
 protected:
  /// Types a value into a row's editor and leaves it, as the user does.
  static void Enter(QLineEdit& editor, const QString& text) {
    editor.setText(text);
    emit editor.editingFinished();
  }

  SignatureGrid grid_{workspace_, SignatureGrid::Rows::kDocument};
  QList<QLineEdit*> edits_ = grid_.findChildren<QLineEdit*>();  // Key file, password, field, reason, ...
  QLineEdit& field_ = *edits_.at(2);
  QLineEdit& reason_ = *edits_.at(3);
};

TEST_F(SignatureGridHistory, UndoesAndRedoesEachFinishedEditAndTheCombosFollow) {
  ASSERT_FALSE(grid_.CanUndo());
  Enter(field_, "Signature1");
  Enter(reason_, "Accord");
  auto* key_set = grid_.findChild<QComboBox*>();
  key_set->setCurrentIndex(1);
  emit key_set->activated(1);
  EXPECT_EQ(grid_.Settings().key_set, KeySet::kMachine);

  grid_.Undo();
  EXPECT_EQ(key_set->currentIndex(), 0);
  EXPECT_EQ(grid_.Settings().reason, "Accord");
  grid_.Undo();
  EXPECT_EQ(reason_.text(), "");
  EXPECT_EQ(field_.text(), "Signature1");
  grid_.Redo();
  EXPECT_EQ(reason_.text(), "Accord");
  EXPECT_TRUE(grid_.CanRedo());

  // A new edit drops what could be redone; one still being typed is a step of its own.
  reason_.setText("Lu et approuvé");
  EXPECT_TRUE(grid_.CanUndo());
  grid_.Undo();
  EXPECT_EQ(reason_.text(), "Accord");
  grid_.Redo();
  EXPECT_EQ(reason_.text(), "Lu et approuvé");
  EXPECT_EQ(key_set->currentIndex(), 0);
  EXPECT_FALSE(grid_.CanRedo());
  for (int step = 0; step < 3; ++step) grid_.Undo();
  EXPECT_EQ(field_.text(), "");
  EXPECT_FALSE(grid_.CanUndo());
}

TEST_F(SignatureGridHistory, ALoadedTemplateIsOneStepAndForgettingStartsAfresh) {
  Enter(field_, "Signature1");
  SignatureSettings loaded;
  loaded.field_name = "Visa";
  loaded.location = "Lyon";
  grid_.SetSettings(loaded);
  grid_.Undo();
  EXPECT_EQ(grid_.Settings().field_name, "Signature1");
  EXPECT_EQ(grid_.Settings().location, "");

  grid_.ForgetHistory();
  EXPECT_FALSE(grid_.CanUndo());
  EXPECT_FALSE(grid_.CanRedo());
  const QList<QAction*> actions = grid_.EditActions();
  EXPECT_FALSE(actions.at(1)->isEnabled());
  Enter(reason_, "Accord");
  EXPECT_TRUE(actions.at(1)->isEnabled());
}

using SignatureGridEditing = WorkspaceFixture;

// A batch's grid has no picture row, which the edit action must not reach for.
TEST_F(SignatureGridEditing, TheCurrentValueOfEitherGridIsSelectedForEditing) {
  for (const auto rows : {SignatureGrid::Rows::kBatch, SignatureGrid::Rows::kDocument}) {
    SignatureGrid grid(workspace_, rows);
    grid.show();
    QLineEdit* key_file = grid.findChildren<QLineEdit*>().at(0);
    key_file->setText("/tmp/id.p12");
    grid.EditActions().at(0)->trigger();
    EXPECT_EQ(key_file->selectedText(), "/tmp/id.p12");
  }
}

}  // namespace
}  // namespace veldomark::app
