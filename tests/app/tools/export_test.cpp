/*
 * Runs the export commands on small generated PDFs and judges the files they write with outside
 * tools. The fixture answers the settings request from its own fields, while user_ holds the
 * queued answers to message boxes and records the texts shown. A test sets those fields and
 * answers first, exports, then takes the shown messages and inspects the folder. Answers are
 * queued before the command because the prompts come up while it runs.
 */
#include <gmock/gmock.h>

#include <QDir>
#include <QFileInfo>

#include "app/model/util/files.h"
#include "app/tools/export/export_pages.h"
#include "app/tools/export/export_settings.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/temp_dir.h"

namespace veldomark::app {
namespace {

using namespace test;
using enum Answer;
using testing::ElementsAre;

// Matches on a part of the text, so a test need not spell out the folder or the rest of the
// message.
MATCHER_P(Says, text, "") { return arg.contains(text); }

class Exports : public WorkspaceFixture {
 protected:
  // The handler captures the fixture, not the values, so a test can change subfolder_, replace_ or
  // transparency_ between two exports. The request is copied to asked_ before it is altered, which
  // keeps what the command itself proposed.
  Exports() {
    workspace_.options.Register<ExportRequest>([this](ExportRequest& request) {
      asked_ = request;
      request.folder = (folder_.Path() / subfolder_).c_str();
      request.settings.dpi = 150;
      request.replace = replace_;
      request.settings.png_transparency = transparency_.value_or(QColor());
      return true;
    });
  }

  void Export(const TDocItem& document, TIntegerList pages, ExportFormat format, const QString& caption) {
    TExportCommands(workspace_).ExportPagesToFile({{document.Id(), std::move(pages)}}, format, caption);
  }
  QString PathOf(const QString& name) const { return QString(folder_.Path().c_str()) + '/' + name; }
  // A file that can't be read gives an empty string, so a missing output fails the content checks
  // instead of stopping the test.
  std::string Read(const QString& name) const { return ReadFileBytes(PathOf(name)).value_or(""); }

  TempDir folder_;
  std::string subfolder_;
  bool replace_ = false;
  std::optional<QColor> transparency_;
  ExportRequest asked_;
};

TEST_F(Exports, APngPageMatchesPopplersAtTheSameResolution) {
  const std::string pdf = NumberedPagesPdf(3);
  const TDocItem& document = Open("Trois pages.pdf", pdf);
  user_.Will({kNo});
  Export(document, {2}, ExportFormat::kPng, "PNG");
  EXPECT_EQ(asked_.format, ExportFormat::kPng);
  EXPECT_THAT(user_.TakeShown(), ElementsAre(Says("La conversion est effectuée dans le répertoire")));
  const Picture ours = Picture::FromImageFile(Read("Trois pages (page 2).png"));
  const Picture poppler = PopplerPicture(pdf, 2, 150);
  EXPECT_EQ(ours.width, poppler.width);
  EXPECT_EQ(ours.height, poppler.height);
  // Two blank pictures would also differ by less than 0.05, so the page must first be shown to
  // have ink.
  EXPECT_GT(ours.Ink(), 100);
  EXPECT_LT(InkDifference(ours, poppler), 0.05);
  // The request carried an invalid colour, which means no transparency, so the picture must be
  // fully opaque.
  EXPECT_EQ(OutputOf({"convert", PathOf("Trois pages (page 2).png").toStdString(), "-format", "%[opaque]", "info:"}),
            "true");

  // The colour chosen becomes transparent, and the file takes its usual name.
  transparency_ = Qt::white;
  // With the replacement agreed in the request, the existing file raises no question, and the
  // single No queued below is enough.
  replace_ = true;
  user_.Will({kNo});
  Export(document, {2}, ExportFormat::kPng, "PNG");
  user_.TakeShown();
  // Hidden files are listed too, so a temporary file left behind by the replacement would be
  // noticed.
  EXPECT_EQ(QDir(folder_.Path().c_str()).entryList(QDir::Files | QDir::Hidden),
            QStringList{"Trois pages (page 2).png"});
  // Reads the alpha of the top left pixel, which is white page background: 0 is fully transparent.
  EXPECT_EQ(
      OutputOf({"convert", PathOf("Trois pages (page 2).png").toStdString(), "-format", "%[fx:u.p{0,0}.a]", "info:"}),
      "0");
}

TEST_F(Exports, ACancelledExportSaysHowManyFilesItWrote) {
  // A multipage file for each document: one after the other, so that the cancel falls between them.
  const TDocItem& first = Open("first.pdf", NumberedPagesPdf(2));
  const TDocItem& second = Open("second.pdf", NumberedPagesPdf(2));
  // With two files to write, 50 percent is reached when the first is done, hence 1 of 2 in the
  // message and first.tiff alone in the folder.
  user_.cancel_at_percent = 50;
  user_.Will({kNo});
  TExportCommands(workspace_)
      .ExportPagesToFile({{first.Id(), {1, 2}}, {second.Id(), {1, 2}}}, ExportFormat::kMultipageTiffRgb, "TIFF");
  EXPECT_THAT(user_.TakeShown(),
              ElementsAre(Says(Tr("La conversion a été interrompue : %d fichiers sur %d ont été écrits dans le "
                                  "répertoire \"%s\".",
                                  1, 2, QDir(folder_.Path().c_str()).absolutePath() + '/'))));
  EXPECT_EQ(QDir(folder_.Path().c_str()).entryList(QDir::Files), QStringList{"first.tiff"});
}

TEST_F(Exports, AFileThatCannotBeWrittenIsNamedInTheError) {
  const TDocItem& document = Open("doc.pdf", NumberedPagesPdf(2));
  subfolder_ = "missing";
  // The expected text stops after "doc", so it fits both the PNG name, which goes on with a page
  // number, and the plain name of the TIFF.
  const QString expected = QString("Message : 0\nLe fichier \"%1/missing/doc").arg(folder_.Path().c_str());
  for (const auto& [format, caption] :
       {std::pair{ExportFormat::kPng, "PNG"}, {ExportFormat::kMultipageTiffRgb, "TIFF"}}) {
    Export(document, {1, 2}, format, caption);
    // No answer is queued and exactly one message is expected, so the error must stand alone,
    // without the usual closing question.
    EXPECT_THAT(user_.TakeShown(), ElementsAre(Says(expected))) << caption;
  }
  // Also when the user cancelled in the meantime.
  user_.cancel_at_percent = 1;
  Export(document, {1, 2}, ExportFormat::kPng, "PNG");
  // The error takes precedence over the message about an interrupted conversion.
  EXPECT_THAT(user_.TakeShown(), ElementsAre(Says(expected)));
}

TEST_F(Exports, AMultipageTiffHoldsTheTargetPagesAndAnExistingFileIsAskedFor) {
  const TDocItem& document = Open("doc.pdf", NumberedPagesPdf(4));
  user_.Will({kNo});
  Export(document, {1, 2, 4}, ExportFormat::kMultipageTiffRgb, "TIFF RGB");
  user_.TakeShown();
  const std::string info = OutputOf({"tiffinfo", PathOf("doc.tiff").toStdString()});
  size_t directories = 0;
  // The search restarts one character after the last hit, otherwise it would find the same heading
  // for ever. Pages 1, 2 and 4 give three directories.
  for (size_t at = info.find("TIFF Directory"); at != std::string::npos; at = info.find("TIFF Directory", at + 1))
    ++directories;
  EXPECT_EQ(directories, 3u);

  // Answering No for the one existing file writes nothing, and says nothing at the end.
  const std::string before = Read("doc.tiff");
  user_.Will({kNo});
  // G4 writes to the same doc.tiff as the RGB export, so a different format still meets the
  // existing file.
  Export(document, {1}, ExportFormat::kMultipageTiffG4, "TIFF G4");
  EXPECT_THAT(user_.TakeShown(), ElementsAre(Says("existe déjà")));
  EXPECT_EQ(Read("doc.tiff"), before);
}

TEST_F(Exports, TextsAndOtherFormatsGetTheirExtensions) {
  // A title that came from a project stays inside the folder.
  TDocItem& outside = Open("outside.pdf", NumberedPagesPdf(2));
  outside.ChangeState([](DocumentState& state) { state.title = "../évadé"; });
  user_.Will({kNo});
  Export(outside, {1, 2}, ExportFormat::kText, "TXT");
  user_.TakeShown();
  // The slash of the title has become an underscore, which turns a path leading upwards into a
  // plain file name.
  EXPECT_THAT(Read(".._évadé (page 2).txt"), testing::HasSubstr("Page 2"));

  const TDocItem& document = Open("évadé.pdf", NumberedPagesPdf(2));
  // Each row gives the format, its caption and the expected file. The titles keep their accents,
  // and EMF+ takes the same extension as EMF, which the last step relies on.
  for (const auto& [format, caption, name] : std::vector<std::tuple<ExportFormat, QString, QString>>{
           {ExportFormat::kEmfPlus, "EMF+", "évadé (page 1).emf"},
           {ExportFormat::kTiffLzw, "TIFF LZW", "évadé (page 1).tiff"},
           {ExportFormat::kHtml5, "HTML5", "évadé (page 1).html"},
           {ExportFormat::kJpeg, "JPEG", "évadé (page 1).jpeg"},
       }) {
    SCOPED_TRACE(name.toStdString());
    user_.Will({kNo});
    Export(document, {1}, format, caption);
    user_.TakeShown();
    EXPECT_FALSE(Read(name).empty());
  }
  // The same name from another format is asked for.
  user_.Will({kNo});
  Export(document, {1}, ExportFormat::kEmf, "EMF");
  EXPECT_THAT(user_.TakeShown(), ElementsAre(Says("existe déjà")));
}

}  // namespace
}  // namespace veldomark::app
