/*
 * Checks how a flat list of titles and depths becomes CSV, text, HTML or RTF, and how format and
 * file name are chosen. The format tests compare output built from one shared list. The last test
 * runs a whole export into a real folder, with the user's answers queued before each call.
 */
#include "app/tools/bookmarks/bookmark_exporter.h"

#include <gmock/gmock.h>

#include <QFileInfo>

#include "tests/support/app/workspace_fixture.h"

namespace veldomark::app {
namespace {

using namespace test;
using testing::HasSubstr;

// The second field is the depth. The titles hold a separator, quotes, markup and a letter that the
// CSV and text output cannot carry.
const std::vector<ExportedBookmark> kBookmarks = {{"L'été; \"1\"", 0}, {"Ω <b>", 1}, {"C", 2}};

TEST(BookmarkExporter, WritesEachFormatWithTheNesting) {
  // Depth becomes leading separators, so C at depth 2 is written as ;;C, and Ω falls back to a
  // question mark.
  EXPECT_EQ(BookmarkExporter::Export(kBookmarks, ExportFormat::kCsv),
            "\"L'\xE9t\xE9; \"\"1\"\"\"\r\n;?\x20<b>\r\n;;C\r\n");
  EXPECT_EQ(BookmarkExporter::Export(kBookmarks, ExportFormat::kText),
            "\"L'\xE9t\xE9; \"\"1\"\"\"\r\n,?\x20<b>\r\n,,C\r\n");
  const std::string html = BookmarkExporter::Export(kBookmarks, ExportFormat::kHtml);
  EXPECT_THAT(html, HasSubstr("<li>&#937; &lt;b&gt;</li>"));
  EXPECT_THAT(html, HasSubstr("<ul><li>L'\xE9t\xE9; &quot;1&quot;</li>\r\n<ul><li>&#937;"));
  const std::string rtf = BookmarkExporter::Export(kBookmarks, ExportFormat::kRtf);
  EXPECT_THAT(rtf, HasSubstr("\\pard\\li360 \\u937? <b>\\par"));
  EXPECT_THAT(rtf, HasSubstr("\\pard\\li720 C\\par"));
}

TEST(BookmarkExporter, TakesTheFormatFromTheNameAndAddsAMissingExtension) {
  EXPECT_EQ(BookmarkExporter::FormatOf("list.TXT"), ExportFormat::kText);
  EXPECT_EQ(BookmarkExporter::FormatOf("list.htm"), ExportFormat::kHtml);
  EXPECT_EQ(BookmarkExporter::FormatOf("list"), ExportFormat::kCsv);
  EXPECT_EQ(BookmarkExporter::FinalName("list.csv", ExportFormat::kCsv), "list.csv");
  EXPECT_EQ(BookmarkExporter::FinalName("list", ExportFormat::kCsv), "list.csv");
}

class ExportTree : public WorkspaceFixture {};

TEST_F(ExportTree, AsksBeforeReplacingAFileTheUserDidNotName) {
  const QString existing = folders_.Write("Signets.csv", "keep");
  QString folder = QFileInfo(existing).absolutePath();
  // The name is given without an extension, so the clash with Signets.csv appears only once .csv
  // has been added.
  user_.Will({QString(folder + "/Signets"), Answer::kNo});
  EXPECT_FALSE(BookmarkExporter::ExportTree(workspace_, kBookmarks, folder));
  EXPECT_EQ(folders_.Read("Signets.csv"), "keep");

  user_.Will({QString(folder + "/Signets"), Answer::kYes, Answer::kYes});
  EXPECT_TRUE(BookmarkExporter::ExportTree(workspace_, kBookmarks, folder));
  EXPECT_THAT(folders_.Read("Signets.csv"), HasSubstr(";;C\r\n"));
  EXPECT_EQ(user_.opened_elsewhere, QStringList{folder});
}

}  // namespace
}  // namespace veldomark::app
