/*
 * Checks how the export settings are asked for, stored and matched to a format. A test registers a
 * handler that plays the dialog, then calls AskExportSettings, which passes it the request and
 * acts on the bool it returns. Values are read back through a second store opened on the same
 * parameter file, so they must have reached the disk.
 */
#include "app/tools/export/export_settings.h"

#include <gmock/gmock.h>

#include "tests/support/app/workspace_fixture.h"

namespace veldomark::app {
namespace {

using ExportSettingsTest = test::WorkspaceFixture;

TEST_F(ExportSettingsTest, PersistOnlyOnOk) {
  workspace_.settings.SetLastFolder(FolderPurpose::kExports, "/no/such/folder");
  workspace_.options.Register<ExportRequest>([](ExportRequest& request) {
    // The last folder stored above does not exist, so the request proposes the current directory
    // instead.
    EXPECT_EQ(request.folder, QDir::currentPath());
    EXPECT_EQ(request.settings.dpi, 72);
    request.settings.dpi = 300;
    request.extraction.word_gap = 1.5;
    return false;
  });
  // The handler changed both values before it returned false, so 72 and 0.7 below show that a
  // refused request leaves no trace.
  EXPECT_FALSE(AskExportSettings(workspace_, ExportFormat::kJpeg, {"A"}));
  EXPECT_EQ(workspace_.settings.Of<ExportSettings>().dpi, 72);
  EXPECT_EQ(workspace_.settings->extraction.word_gap, 0.7);

  const QString folder = folders_.PathOf("");
  workspace_.options.Register<ExportRequest>([&](ExportRequest& request) {
    request.settings.dpi = 300;
    request.extraction.word_gap = 1.5;
    request.folder = folder;
    return true;
  });
  ASSERT_TRUE(AskExportSettings(workspace_, ExportFormat::kText, {"A"}));
  app::SettingsStore reread(folders_.Paths().ParamFile());
  EXPECT_EQ(reread.Of<ExportSettings>().dpi, 300);
  EXPECT_EQ(reread->extraction.word_gap, 1.5);
  EXPECT_EQ(reread.LastFolder(FolderPurpose::kExports), folder);
}

TEST_F(ExportSettingsTest, NoTransparencyColourIsTheDefaultAndIsKeptAsNone) {
  EXPECT_FALSE(workspace_.settings.Of<ExportSettings>().png_transparency.isValid());
  // The order matters: the invalid colour comes after black, so it must overwrite a stored colour,
  // not merely be absent from the file.
  for (const QColor colour : {QColor(Qt::black), QColor(), QColor(Qt::white)}) {
    SCOPED_TRACE(colour.isValid() ? colour.name().toStdString() : "none");
    workspace_.options.Register<ExportRequest>([&](ExportRequest& request) {
      request.settings.png_transparency = colour;
      return true;
    });
    ASSERT_TRUE(AskExportSettings(workspace_, ExportFormat::kPng, {"A"}));
    const app::SettingsStore reread(folders_.Paths().ParamFile());
    EXPECT_EQ(reread.Of<ExportSettings>().png_transparency, colour);
  }
}

TEST(ExportPanels, ShowWhatEachFormatAsksFor) {
  const ExportPanels jpeg = ExportPanels::Of(ExportFormat::kJpeg);
  EXPECT_TRUE(jpeg.dpi && jpeg.jpeg && !jpeg.text_options);
  const ExportPanels text = ExportPanels::Of(ExportFormat::kText);
  EXPECT_TRUE(text.text_accuracy && text.word_gap && text.text_options && !text.dpi && !text.csv);
  // The option is named by a pointer to its settings field, so the answer depends on the field and
  // not on its current value.
  EXPECT_TRUE(TextOptionAppliesToText(&ExtractionSettings::ignore_overlaps));
  EXPECT_FALSE(TextOptionAppliesToText(&ExtractionSettings::ignore_font));
}

}  // namespace
}  // namespace veldomark::app
