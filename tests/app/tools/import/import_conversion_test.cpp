/*
 * Covers the request that asks which pictures to import, for converting them to a PDF and for
 * inserting them into a document. A registered handler plays the dialog, checking the values it is
 * offered and returning changed ones. The tests then look at the resulting pages and at the saved
 * settings.
 */
#include <gmock/gmock.h>

#include <QImage>

#include "app/model/commands/convert.h"
#include "engine/api/zalto_pdf.h"
#include "tests/support/app/workspace_fixture.h"

namespace veldomark::app {
namespace {

using ImportConversion = test::WorkspaceFixture;

TEST_F(ImportConversion, PagesFollowTheOrderOfTheList) {
  QStringList files;
  // Each picture has its own width, so a page's width tells which file it came from.
  for (const int width : {100, 200, 300}) {
    QImage image(width, 50, QImage::Format_RGB32);
    image.fill(Qt::red);
    files += folders_.PathOf(QString::number(width) + ".png");
    ASSERT_TRUE(image.save(files.back()));
  }
  workspace_.options.Register<ImportRequest>([&](ImportRequest& request) {
    EXPECT_TRUE(request.single_document);
    EXPECT_FALSE(request.preview_rolled_up);
    // The list reads 300, 100, 200, which is neither the order of creation nor a sorted one.
    request.files = {files[2], files[0], files[1]};
    request.preview_rolled_up = true;
    return true;
  });
  ConvertChosenFilesToPDF(workspace_);
  ASSERT_EQ(documents_.Count(), 1);
  const EngineScope engine(*documents_.Active());
  std::vector<double> widths;
  for (int page = 1; page <= engine->PageCount(); ++page) {
    engine->SelectPage(page);
    widths.push_back(engine->PageWidth());
  }
  EXPECT_EQ(widths.size(), 3U);
  // Widths are compared with each other and not with the pixel counts, so the test does not depend
  // on the conversion to page units. 300 > 200 > 100 gives pages 1, 3, 2.
  EXPECT_GT(widths[0], widths[2]);
  EXPECT_GT(widths[2], widths[1]);

  // Cancelling converts nothing and keeps the choice of one document.
  workspace_.options.Register<ImportRequest>([](ImportRequest& request) {
    EXPECT_TRUE(request.preview_rolled_up);
    request.single_document = false;
    request.preview_rolled_up = false;
    return false;
  });
  ConvertChosenFilesToPDF(workspace_);
  EXPECT_EQ(documents_.Count(), 1);
  // The default passed is false, so true can come only from a stored value.
  EXPECT_TRUE(workspace_.settings.OpenFile().ReadBool("Interface", "ImportSingleDoc", false));
  EXPECT_TRUE(workspace_.settings.OpenFile().ReadBool("Interface", "OpenPictureRollPreview", false));
}

TEST_F(ImportConversion, InsertionAsksForThePageSideAndKeepsTheChoiceOfOneDocument) {
  workspace_.options.Register<ImportRequest>([](ImportRequest& request) {
    EXPECT_EQ(request.insert_page, 4);
    request.files = {"a.png"};
    request.single_document = true;
    request.insert_before = true;
    request.preview_rolled_up = true;
    return true;
  });
  const std::optional<ImportRequest> request = AskImagesToInsert(workspace_, 4);
  ASSERT_TRUE(request);
  EXPECT_TRUE(request->insert_before);
  const IniFile saved = workspace_.settings.OpenFile();
  EXPECT_TRUE(saved.ReadBool("Interface", "OpenPictureRollPreview", false));
  // Reading the key with both defaults and getting each one back shows that the key is absent, not
  // that it holds some value.
  EXPECT_TRUE(saved.ReadBool("Interface", "ImportSingleDoc", true));
  EXPECT_FALSE(saved.ReadBool("Interface", "ImportSingleDoc", false));  // Never written by an insertion.
}

}  // namespace
}  // namespace veldomark::app
