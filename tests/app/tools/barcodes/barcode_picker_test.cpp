/*
 * Works the barcode picker and its settings grid through their real widgets. The picker tests
 * build a picker from given settings, then choose a symbology, type a code, turn a spin box or
 * trigger an action, and compare what the preview and the settings return. The grid test needs no
 * workspace: it writes settings into a grid and checks the visible rows, the values read back and
 * the texts in millimetres.
 */
#include "app/tools/barcodes/barcode_picker.h"

#include <gmock/gmock.h>

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "app/tools/barcodes/barcode_grid.h"
#include "tests/support/app/workspace_fixture.h"

namespace veldomark::app {
namespace {

using namespace test;

// Owns one picker at a time. Make has to come before the other helpers, which dereference it, and
// a second Make would destroy the picker that earlier references point to.
class BarcodePickerTest : public WorkspaceFixture {
 protected:
  BarcodePicker& Make(BarcodeSettings settings) {
    picker_ = std::make_unique<BarcodePicker>(workspace_, nullptr, std::move(settings),
                                              DocumentFacts{.page = 3, .page_count = 10}, AppearanceSettings{});
    return *picker_;
  }
  // Finds the action by its exact caption, ampersand included. An unknown caption fails the test
  // but lets it run on.
  void Run(const QString& caption) {
    for (QAction* action : picker_->findChildren<QAction*>())
      if (action->text() == caption) return action->trigger();
    ADD_FAILURE() << caption.toStdString();
  }
  QLineEdit& Code() { return *picker_->findChild<QLineEdit*>(); }
  /// The grid's editor of the module size, row 9.
  QDoubleSpinBox& ModuleSize() {
    // The cast is unchecked, so the row and column must follow the grid's layout.
    return *static_cast<QDoubleSpinBox*>(picker_->findChild<BarcodeGrid*>()->cellWidget(9, 1));
  }

  std::unique_ptr<BarcodePicker> picker_;
};

TEST_F(BarcodePickerTest, PreviewsOnlyWhatTheSymbologyEncodesWithThePlaceholdersReplaced) {
  // Placeholders are case-sensitive: on page 3 of 10 the first two become "3/10", while {%PC}
  // stays as typed.
  BarcodePicker& picker = Make({.symbology = Symbology::kQrCode, .code = "{%pc}/{%pt} {%PC}"});
  EXPECT_EQ(picker.Data(), "3/10 {%PC}");
  ASSERT_TRUE(picker.Preview());
  EXPECT_FALSE(picker.Preview()->picture.isNull());

  // Using the enum value as an index relies on the combo box listing the symbologies in enum
  // order.
  picker.findChild<QComboBox*>()->setCurrentIndex(static_cast<int>(Symbology::kEan13));
  QStringList hints;
  for (const QLabel* label : picker.findChildren<QLabel*>()) hints += label->toolTip();
  EXPECT_THAT(hints.join('|').toStdString(), testing::HasSubstr("ISO/IEC 15420, \nCodification de 13 chiffres"));
  // The first twelve digits, weighted 1 and 3 in turn, add up to 89, so the check digit that
  // completes 90 is 1. The later code ends in 2 and is refused.
  Code().setText("4006381333931");
  EXPECT_TRUE(picker.Preview());
  EXPECT_THAT(Code().styleSheet().toStdString(), testing::HasSubstr("lime"));
  Code().setText("4006381333932");
  EXPECT_FALSE(picker.Preview()) << "a wrong check digit";
  EXPECT_THAT(Code().styleSheet().toStdString(), testing::HasSubstr("red"));
}

TEST_F(BarcodePickerTest, GridEditsAreUndoneRedoneAndResetOnlyWhenConfirmed) {
  BarcodePicker& picker = Make({.symbology = Symbology::kDataMatrix, .code = "abc"});
  // The spin box works in the user's unit and the settings in points, so doubling it takes the
  // module size from 2 to 4 points.
  ModuleSize().setValue(ModuleSize().value() * 2);
  const double doubled = picker.Settings().module_size;
  EXPECT_NEAR(doubled, 4, 1e-3);
  Run(Tr("Annuler"));
  EXPECT_NEAR(picker.Settings().module_size, 2, 1e-3);
  EXPECT_NEAR(UserUnitToPoints(ModuleSize().value(), (*workspace_.settings).ui.measures), 2, 1e-3);
  Run(Tr("Rétablir"));
  EXPECT_NEAR(picker.Settings().module_size, doubled, 1e-3);

  user_.Will({Answer::kNo});
  Run(Tr("&Initialiser les paramètres"));
  EXPECT_NEAR(picker.Settings().module_size, doubled, 1e-3);
  user_.Will({Answer::kYes});
  Run(Tr("&Initialiser les paramètres"));
  EXPECT_NEAR(picker.Settings().module_size, 2, 1e-3);
  // Resetting restores the sizes but keeps the code that was typed.
  EXPECT_EQ(picker.Settings().code, "abc");
  user_.TakeShown();
}

TEST(BarcodeGridTest, ShowsTheRowsOfEachSymbologyAndItsLengthsInTheUsersUnit) {
  const std::pair<Symbology, std::vector<int>> kCases[] = {
      {Symbology::kCode39, {0, 2, 3, 4}},       {Symbology::kInterleaved2of5, {0, 2, 3, 4}},
      {Symbology::kDataMatrix, {1, 9, 10, 11}}, {Symbology::kIntelligentMail, {4, 5, 6, 7}},
      {Symbology::kPdf417, {8, 9, 12, 13, 14}}, {Symbology::kQrCode, {1, 10}},
  };
  BarcodeGrid grid(Unit::kMillimetres);
  for (const auto& [symbology, rows] : kCases) {
    BarcodeSettings settings{.symbology = symbology};
    grid.ShowSettings(settings);
    std::vector<int> shown;
    for (int row = 0; row < BarcodeGrid::kRowCount; ++row)
      if (!grid.isRowHidden(row)) shown.push_back(row);
    EXPECT_EQ(shown, rows) << static_cast<int>(symbology);
    // What is shown in millimetres reads back as the points it was.
    BarcodeSettings read{.symbology = symbology};
    grid.ReadSettings(read);
    EXPECT_NEAR(read.symbol_size, settings.symbol_size, 1e-3);
    EXPECT_NEAR(read.module_size, settings.module_size, 1e-3);
    EXPECT_NEAR(read.bar_width, settings.bar_width, 1e-3);
  }
  const auto texts = [&grid] {
    QStringList shown;
    for (const auto* spin : grid.findChildren<QDoubleSpinBox*>()) shown << spin->text();
    return shown;
  };
  grid.ShowSettings({.symbology = Symbology::kQrCode});
  // 70 points are 70 × 25.4 / 72 = 24.6944 mm.
  EXPECT_THAT(texts(), testing::Contains("24.6944"));
  grid.ShowSettings({.symbology = Symbology::kDataMatrix});
  // 2 points are 2 × 25.4 / 72 = 0.7056 mm.
  EXPECT_THAT(texts(), testing::Contains("0.7056"));
}

}  // namespace
}  // namespace veldomark::app
