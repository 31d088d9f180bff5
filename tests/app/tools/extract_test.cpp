/*
 * Extracts images and fonts from PDFs built on the spot and compares the written files with the
 * bytes that went in. The folder prompt and the later questions take their answers from user_ in
 * the order they were queued, so the folder comes first and the closing No second. The tests cover
 * file names, existing files, names that try to leave the folder, and a document that can no
 * longer be read.
 */
#include <gmock/gmock.h>

#include <QDir>

#include "app/model/util/files.h"
#include "app/tools/export/extract_files.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/pdf_variants.h"
#include "tests/support/temp_dir.h"

namespace veldomark::app {
namespace {

using namespace test;
using enum Answer;
using testing::ElementsAre;

MATCHER_P(Says, text, "") { return arg.contains(text); }

class Extractions : public WorkspaceFixture {
 protected:
  // Sorting by name gives the tests a fixed order to index, and hidden files are included so that
  // leftovers count.
  QStringList Files() const { return QDir(folder_.Path().c_str()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
  std::string Read(const QString& name) const {
    return ReadFileBytes(QString(folder_.Path().c_str()) + '/' + name).value_or("");
  }
  // The answer to the folder prompt holds both the path and whether existing files may be
  // replaced; by default they may not, so an existing file leads to a question.
  PromptResult<QString> Folder(bool replace = false) const { return {folder_.Path().c_str(), replace}; }

  TempDir folder_;
};

TEST_F(Extractions, EachImageOfEachPageIsWrittenAsStoredAndAnExistingOneIsAskedFor) {
  const std::string jpeg = OutputOf({"convert", "-size", "30x20", "gradient:red-blue", "jpeg:-"});
  PdfBuilder builder;
  const std::string photo = builder.AddStream(
      "/Subtype/Image /Width 30 /Height 20 /BitsPerComponent 8 /ColorSpace/DeviceRGB /Filter/DCTDecode", jpeg);
  const std::string strip = builder.AddStream(
      "/Subtype/Image /Width 300 /Height 1 /BitsPerComponent 8 /ColorSpace/DeviceGray", std::string(300, '\x40'));
  // The blank first page shows that the number in a file name is that of the page holding the
  // image, not a count of pages with images.
  builder.AddPage("", "");
  builder.AddPage("q 60 0 0 40 10 20 cm /P Do Q q 144 0 0 9 0 100 cm /S Do Q",
                  "/Resources <</XObject <</P " + photo + " /S " + strip + ">> >>");
  const TDocItem& document = Open("Rapport.pdf", builder.Build());

  user_.Will({Folder(), kNo});
  TExtractCommands(workspace_).ExtractImages({{document.Id(), {1, 2}}});
  EXPECT_THAT(user_.TakeShown(), ElementsAre(Says("L'extraction est effectuée dans le répertoire")));
  const QStringList files = Files();
  ASSERT_EQ(files.size(), 2);
  EXPECT_TRUE(files[0].startsWith("Rapport (page 2, image 1) - ") && files[0].endsWith(".jpeg"))
      << files[0].toStdString();
  EXPECT_TRUE(files[1].startsWith("Rapport (page 2, image 2) - ")) << files[1].toStdString();
  EXPECT_FALSE(files[0].contains("Image"));
  // Equal bytes mean that the JPEG stream was copied as stored; decoding and encoding it again
  // would change them.
  EXPECT_TRUE(Read(files[0]) == jpeg);
  TempDir poppler;
  // pdfimages with -j also writes JPEG streams as they are, and starting at page 2 makes the photo
  // its first output, p-000.
  OutputOnPdf(builder.Build(), {"pdfimages", "-j", "-f", "2", "{}", (poppler.Path() / "p").string()});
  EXPECT_TRUE(Read(files[0]) == *ReadFileBytes(QString((poppler.Path() / "p-000.jpg").c_str())));

  // Cancel at the first existing file stops the whole command; what was written before is reported.
  QFile::remove(QString(folder_.Path().c_str()) + '/' + files[1]);
  // The second image was just deleted and the first still exists. Cancel at the first must
  // therefore leave the second unwritten, so one file remains.
  user_.Will({Folder(), kCancel});
  TExtractCommands(workspace_).ExtractImages({{document.Id(), {2}}});
  EXPECT_THAT(user_.TakeShown(), ElementsAre(Says("existe déjà"), "Aucune image n'a été extraite."));
  EXPECT_EQ(Files().size(), 1);
}

TEST_F(Extractions, OnlyWholeTrueTypeProgramsAreWrittenAndTheirNamesStayInTheFolder) {
  const std::string program = *ReadFileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf");
  PdfBuilder builder;
  // Both fonts embed the same complete program and differ in name alone, so the name must decide
  // which is written.
  const auto font = [&](const std::string& name) {
    return builder.Add("<</Type/Font /Subtype/TrueType /BaseFont/" + name +
                       " /FirstChar 32 /LastChar 32 /Widths[500] /FontDescriptor <</Type/FontDescriptor /FontName/" +
                       name + " /Flags 32 /FontFile2 " + builder.AddStream("", program) + ">> >>");
  };
  // In a PDF name, # with two hex digits stands for a character, so the first font is called
  // "../x". The second has the six capitals and plus sign that mark a subset.
  builder.AddPage("BT /A 12 Tf 10 10 Td ( ) Tj /B 12 Tf ( ) Tj ET",
                  "/Resources <</Font <</A " + font("#2E#2E#2Fx") + " /B " + font("ABCDEF+Subset") + ">> >>");
  const TDocItem& document = Open("fonts.pdf", builder.Build());

  user_.Will({Folder(), kNo});
  TExtractCommands(workspace_).ExtractFonts({document.Id()});
  user_.TakeShown();
  ASSERT_THAT(Files(), ElementsAre(".._x.ttf"));
  EXPECT_TRUE(Read(".._x.ttf") == program);
  // fc-scan reads the family from inside the file, which proves it is a usable font whatever its
  // name.
  EXPECT_THAT(OutputOf({"fc-scan", "--format", "%{family[0]}", (folder_.Path() / ".._x.ttf").string()}),
              testing::HasSubstr("DejaVu Serif"));
  EXPECT_FALSE(QFileInfo::exists(QString(folder_.Path().parent_path().c_str()) + "/x.ttf"));
}

TEST_F(Extractions, ADocumentThatCannotBeReadIsReportedAndEndsTheExtraction) {
  // Only the active document stays loaded, so the first must be read again from its history.
  workspace_.settings.Change([](Settings& settings) { settings.ui.speed_mode = false; });
  user_.Will({QString("user")});
  // Opening the second document makes it the active one, so this one is unloaded and needs its
  // password again later.
  const TDocItem& unreadable = Open("locked.pdf", Encrypted(NumberedPagesPdf(1)));
  const TDocItem& readable = Open("plain.pdf", NumberedPagesPdf(1));
  // Its stored password no longer deciphers.
  workspace_.settings.Change([](Settings& settings) { settings.password_key = "another key"; });

  user_.Will({Folder()});
  TExtractCommands(workspace_).ExtractImages({{unreadable.Id(), {1}}, {readable.Id(), {1}}});
  // One message in all: the readable document that follows is neither extracted nor reported,
  // because the error ends the command.
  EXPECT_THAT(user_.TakeShown(), ElementsAre(Says("Erreur rencontrée lors de l'extraction des images du document")));
  user_.Will({Folder()});
  TExtractCommands(workspace_).ExtractFonts({unreadable.Id(), readable.Id()});
  EXPECT_THAT(user_.TakeShown(), ElementsAre(Says("Erreur rencontrée lors de l'extraction des polices du document")));
}

}  // namespace
}  // namespace veldomark::app
