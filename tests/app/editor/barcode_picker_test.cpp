/*
 * Drives the barcode picker through its own child widgets: a test types a code, picks a symbology,
 * sets a grid cell or triggers an action, then reads the outcome from Data(), Preview() and
 * Settings(). Make has to run first, because every helper looks up its widget under the picker
 * that Make stores.
 */
#include "app/editor/barcode_picker.h"

#include <gmock/gmock.h>

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "app/editor/barcode_grid.h"
#include "tests/support/app/workspace_fixture.h"

namespace veldomark::app {
namespace {

using namespace test;

class BarcodePickerTest : public WorkspaceFixture {
 protected:
  BarcodePicker& Make(BarcodeSettings settings) {
    picker_ = std::make_unique<BarcodePicker>(workspace_, nullptr, std::move(settings),
                                              DocumentFacts{.page = 3, .page_count = 10}, AppearanceSettings{});
    return *picker_;
  }
  // The match is on the exact text, so a caption must include its mnemonic ampersand. An unknown
  // caption fails the test but lets it run on.
  void Run(const QString& caption) {
    for (QAction* action : picker_->findChildren<QAction*>())
      if (action->text() == caption) return action->trigger();
    ADD_FAILURE() << caption.toStdString();
  }
  QLineEdit& Code() { return *picker_->findChild<QLineEdit*>(); }
  /// The grid's editor of the module size, row 9.
  QDoubleSpinBox& ModuleSize() {
    // The cast is unchecked, so another kind of widget in this cell would be undefined behaviour
    // rather than a failed test.
    return *static_cast<QDoubleSpinBox*>(picker_->findChild<BarcodeGrid*>()->cellWidget(9, 1));
  }

  std::unique_ptr<BarcodePicker> picker_;
};

TEST_F(BarcodePickerTest, PreviewsOnlyWhatTheSymbologyEncodesWithThePlaceholdersReplaced) {
  // The facts given by Make are page 3 of 10, hence "3/10"; {%PC} stays because placeholders are
  // case-sensitive.
  BarcodePicker& picker = Make({.symbology = Symbology::kQrCode, .code = "{%pc}/{%pt} {%PC}"});
  EXPECT_EQ(picker.Data(), "3/10 {%PC}");
  ASSERT_TRUE(picker.Preview());
  EXPECT_FALSE(picker.Preview()->picture.isNull());

  // The enum value serves as the index, so the combo box must list the symbologies in enum order.
  picker.findChild<QComboBox*>()->setCurrentIndex(static_cast<int>(Symbology::kEan13));
  QStringList hints;
  for (const QLabel* label : picker.findChildren<QLabel*>()) hints += label->toolTip();
  EXPECT_THAT(hints.join('|').toStdString(), testing::HasSubstr("ISO/IEC 15420, \nCodification de 13 chiffres"));
  // Weights 1 and 3 alternate over the first twelve digits: 20 + 3 * 23 = 89, so the check digit
  // is 1.
  Code().setText("4006381333931");
  EXPECT_TRUE(picker.Preview());
  EXPECT_THAT(Code().styleSheet().toStdString(), testing::HasSubstr("lime"));
  Code().setText("4006381333932");
  EXPECT_FALSE(picker.Preview()) << "a wrong check digit";
  EXPECT_THAT(Code().styleSheet().toStdString(), testing::HasSubstr("red"));
}

TEST_F(BarcodePickerTest, GridEditsAreUndoneRedoneAndResetOnlyWhenConfirmed) {
  BarcodePicker& picker = Make({.symbology = Symbology::kDataMatrix, .code = "abc"});
  ModuleSize().setValue(ModuleSize().value() * 2);
  const double doubled = picker.Settings().module_size;
  EXPECT_NEAR(doubled, 4, 1e-3);
  Run(Tr("Annuler"));
  EXPECT_NEAR(picker.Settings().module_size, 2, 1e-3);
  // The spin box holds the user's unit while Settings() holds points, so the value is converted
  // before comparing.
  EXPECT_NEAR(UserUnitToPoints(ModuleSize().value(), (*workspace_.settings).ui.measures), 2, 1e-3);
  Run(Tr("Rétablir"));
  EXPECT_NEAR(picker.Settings().module_size, doubled, 1e-3);

  user_.Will({Answer::kNo});
  Run(Tr("&Initialiser les paramètres"));
  EXPECT_NEAR(picker.Settings().module_size, doubled, 1e-3);
  user_.Will({Answer::kYes});
  Run(Tr("&Initialiser les paramètres"));
  EXPECT_NEAR(picker.Settings().module_size, 2, 1e-3);
  // The reset restores the module size but leaves the typed code alone.
  EXPECT_EQ(picker.Settings().code, "abc");
  user_.TakeShown();
}

}  // namespace
}  // namespace veldomark::app
