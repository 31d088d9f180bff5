/*
 * Drives the attachment commands on documents opened in a test workspace and judges the results
 * from outside as well: by listing the files again, by running pdfdetach on the stored bytes and
 * by reading what lands on disk. Where a command will ask something, the test queues the answers
 * with user_.Will before the call, because the prompts are answered while the call runs.
 * user_.TakeShown then hands over the texts shown so far and empties the list, so a check sees
 * only what came after the last drain. The parameterised tests run once in each speed mode; the
 * MIME table test needs no document.
 */
#include "app/model/summaries/attachments.h"

#include <gmock/gmock.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "app/model/commands/changes.h"
#include "app/model/translation.h"
#include "app/model/util/files.h"
#include "app/model/util/text.h"
#include "app/tools/attachments/attach_form.h"
#include "app/tools/attachments/attachment_manager.h"
#include "app/tools/attachments/mime_table.h"
#include "app/ui/icon_table.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/scope_guards.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/process.h"

namespace veldomark::app {
namespace {

using namespace test;
using enum Answer;
using testing::ElementsAre;
using testing::Field;

using Attachments = InBothSpeedModes;
INSTANTIATE_TEST_SUITE_P(SpeedMode, Attachments, testing::Bool());

/// The titles and names that pdfdetach lists, one per line.
std::string Listed(std::string_view pdf) { return OutputOnPdf(pdf, {"pdfdetach", "-list", "{}"}); }

// Takes the bytes of the revision that the history points at, so an outside tool judges exactly
// what the last change stored. That revision has to be readable, since the result is dereferenced
// here.
std::string Current(const TDocItem& document) { return *document.History().Read(document.History().CurrentIndex()); }

/// A document that holds one attachment, titled "zeta".
std::string WithZeta() {
  // The title "zeta" is the key in the name tree, while "zeta.bin" stands in the file
  // specification. As the two differ, a test can tell which of them a lookup or a sort went by.
  // The /Size of 4 matches the four bytes of the stream.
  PdfBuilder builder;
  const std::string file = builder.AddStream("/Type /EmbeddedFile /Params << /Size 4 >>", "ZZZZ");
  const std::string spec = builder.Add("<< /Type /Filespec /F (zeta.bin) /UF (zeta.bin) /EF << /F " + file + " >> >>");
  builder.AddPage("");
  builder.AddToCatalog("/Names << /EmbeddedFiles << /Names [(zeta) " + spec + "] >> >>");
  return builder.Build();
}

// Follows three files through attaching, retitling, removal and undo. Files are addressed by a
// position counted from 1 in title order, so a new title can change the index of its neighbours
// too.
TEST_P(Attachments, AttachRetitleAndRemoveFindTheRightFiles) {
  TDocItem& document = Open("doc.pdf", WithZeta());
  AttachmentManager manager(workspace_);
  const QString alpha = folders_.Write("notes.txt", "alpha bytes");
  const QString beta = folders_.Write("report.PDF", "%PDF-beta");
  ASSERT_TRUE(manager.AttachFiles(document, {alpha, beta}));

  auto files = manager.GetEmbedFiles(document);
  ASSERT_EQ(files.size(), 3u);
  // Titles are digits of the time, which sort before "zeta"; each new file got its own name and description.
  EXPECT_THAT(files, ElementsAre(Field(&AttachedFile::name, "notes.txt"), Field(&AttachedFile::name, "report.PDF"),
                                 Field(&AttachedFile::name, "zeta.bin")));
  // Descriptions are numbered from 1 in the order in which the files were passed, so notes.txt
  // gets 1 and report.PDF gets 2.
  EXPECT_EQ(files[0].description, "Fichier joint 1");
  EXPECT_EQ(files[1].description, "Fichier joint 2");
  EXPECT_EQ(files[1].mime, "application/pdf");
  // Both files come from one call, yet titles taken from the time must still differ: the title is
  // the key that a sibling may not share.
  EXPECT_NE(files[0].title, files[1].title);
  EXPECT_TRUE(files[2].description.isEmpty());

  // A title that a sibling has is refused; another one re-sorts the files.
  EXPECT_FALSE(manager.SetAttachmentProperty(document, 1, AttachmentProperty::kTitle, "zeta"));
  // The refusal shows exactly one message, whatever its words. Taking it here also empties the
  // list.
  EXPECT_THAT(user_.TakeShown(), ElementsAre(testing::_));
  // Index 1 is notes.txt, the first in title order. With "zz-last" it sorts after "zeta", which
  // moves report.PDF to the front.
  ASSERT_TRUE(manager.SetAttachmentProperty(document, 1, AttachmentProperty::kTitle, "zz-last"));
  files = manager.GetEmbedFiles(document);
  EXPECT_THAT(files, ElementsAre(Field(&AttachedFile::name, "report.PDF"), Field(&AttachedFile::name, "zeta.bin"),
                                 Field(&AttachedFile::name, "notes.txt")));

  user_.Will({kYes});
  // The index comes from the listing made after the retitling, so files[0] is now report.PDF. An
  // index kept from the first listing could name another file.
  ASSERT_TRUE(manager.Remove(document, {files[0].index}));
  const std::string pdf = Current(document);
  EXPECT_EQ(Listed(pdf), "2 embedded files\n1: zeta.bin\n2: notes.txt\n");
  TempDir out;
  // pdfdetach reads the document from standard input and unpacks everything into the temporary
  // folder. Comparing the bytes under each name shows that the removal did not pair a name with
  // another file's content.
  OutputOf({"pdfdetach", "-saveall", "-o", out.Path().string(), "/dev/stdin"}, pdf);
  EXPECT_EQ(*ReadFileBytes(QString::fromStdString(out / "notes.txt")), "alpha bytes");
  EXPECT_EQ(*ReadFileBytes(QString::fromStdString(out / "zeta.bin")), "ZZZZ");
  // A single undo brings the removed file back, so the removal is one step in the history.
  ASSERT_TRUE(Undo(workspace_, document));
  EXPECT_EQ(manager.GetEmbedFiles(document).size(), 3u);
}

TEST_P(Attachments, ChangingANamesExtensionIsAskedAbout) {
  TDocItem& document = Open("doc.pdf", WithZeta());
  AttachmentManager manager(workspace_);
  // On No the new base name is taken but the old extension stays, so "renamed.txt" is stored as
  // "renamed.bin" and the call still succeeds. On Yes the name is taken whole.
  user_.Will({kNo});
  ASSERT_TRUE(manager.SetAttachmentProperty(document, 1, AttachmentProperty::kName, "renamed.txt"));
  EXPECT_EQ(manager.GetEmbedFiles(document)[0].name, "renamed.bin");
  user_.Will({kYes});
  ASSERT_TRUE(manager.SetAttachmentProperty(document, 1, AttachmentProperty::kName, "renamed.txt"));
  EXPECT_EQ(manager.GetEmbedFiles(document)[0].name, "renamed.txt");
}

TEST_P(Attachments, ExtractionStaysInTheFolderAndSparesWhatTheUserKeeps) {
  TDocItem& document = Open("doc.pdf", WithZeta());
  AttachmentManager manager(workspace_);
  {
    // Writes the path into the document through the engine itself rather than through the manager.
    // The inner block ends the scope before the manager works on the document again.
    const EngineScope engine(document);
    ASSERT_EQ(engine->SetEmbeddedFileStrProperty(1, 1, u"../../x"), 1);
  }
  TempDir target;
  const QString folder = QString::fromStdString(target.Path().string());
  // Of "../../x" only the last part, "x", is used, so the file lands directly in the chosen
  // folder. The final argument is the tick that allows replacing without a question.
  ASSERT_TRUE(manager.Extract(document, {1}, folder, false));
  EXPECT_EQ(*ReadFileBytes(QDir(folder).filePath("x")), "ZZZZ");
  EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath("../../x")));

  // Unticked, an existing file is replaced only when the user agrees.
  target.Write("x", "mine");
  // Keeping the existing file is not a failure: the call returns success and "mine" stays as it
  // was.
  user_.Will({kNo});
  ASSERT_TRUE(manager.Extract(document, {1}, folder, false));
  EXPECT_EQ(*ReadFileBytes(QDir(folder).filePath("x")), "mine");
  // With the tick set the file is replaced, and no answer is queued because no question is
  // expected.
  ASSERT_TRUE(manager.Extract(document, {1}, folder, true));
  EXPECT_EQ(*ReadFileBytes(QDir(folder).filePath("x")), "ZZZZ");

  // A name that cannot be a file's is written inside the folder under one made up, and the rest goes on.
  ASSERT_TRUE(manager.AttachFiles(document, {folders_.Write("notes.txt", "alpha")}));
  const auto files = manager.GetEmbedFiles(document);
  const int notes = std::ranges::find(files, "notes.txt", &AttachedFile::name)->index;
  // The two files hold the indices 1 and 2 in some order, so the other one is 3 minus the first:
  // with notes at 1, zeta is at 2.
  const int zeta = 3 - notes;
  // Drops the messages of the earlier steps, so that the emptiness checks in the loop speak only
  // of the loop.
  user_.TakeShown();
  // None of these leaves a usable last part: a parent step, a path ending in a separator, a parent
  // step behind a backslash, and no name at all.
  for (const char* bad : {"..", "dir/", "a\\..", ""}) {
    {
      const EngineScope engine(document);
      engine->SetEmbeddedFileStrProperty(zeta, 1, ToWide(QString(bad)));
    }
    const ExtractResult result = manager.Extract(document, {zeta, notes}, folder, true);
    EXPECT_TRUE(result && result.done == 2) << bad;
    // The made-up name ends in the file's index, so with zeta at 2 it is "fichier-joint-2". Each
    // round writes the same name again, which is why the extraction replaces without asking.
    EXPECT_EQ(*ReadFileBytes(QDir(folder).filePath(QString("fichier-joint-%1").arg(zeta))), "ZZZZ") << bad;
    EXPECT_EQ(*ReadFileBytes(QDir(folder).filePath("notes.txt")), "alpha") << bad;
    EXPECT_THAT(user_.TakeShown(), testing::IsEmpty()) << bad;
  }
  // A name such as ".." must not have led to the folder itself being removed or replaced by a
  // file.
  EXPECT_TRUE(QFileInfo(folder).isDir());
  // The made-up name is in the interface's language.
  const ScopeExit french_again([] { Translator::Instance().SetLanguage(Language::kFrench, {}); });
  Translator::Instance().SetLanguage(Language::kEnglish, workspace_.paths.LocaleFolder());
  ASSERT_TRUE(manager.Extract(document, {zeta}, folder, true));
  EXPECT_EQ(ReadFileBytes(QDir(folder).filePath(QString("attachment-%1").arg(zeta))).value_or(""), "ZZZZ");
}

// A link that someone else put in the folder must not send the file elsewhere: a dangling one counts as a taken
// name, and a file agreed to replace a live one replaces the link, not what it leads to.
TEST_P(Attachments, ExtractionNeverWritesThroughALink) {
  TDocItem& document = Open("doc.pdf", WithZeta());
  AttachmentManager manager(workspace_);
  TempDir target, outside;
  const QString folder = QString::fromStdString(target.Path().string());
  const QString link = QDir(folder).filePath("zeta.bin");
  // The first path is never created, so a link to it dangles; the second is a real file whose
  // content must survive.
  const std::filesystem::path dangling = outside / "planted", live = outside.Write("kept", "theirs");

  std::filesystem::create_symlink(dangling, target / "zeta.bin");
  user_.Will({kNo});
  ASSERT_TRUE(manager.Extract(document, {1}, folder, false));
  EXPECT_EQ(user_.TakeShown().size(), 1);  // Asked about.
  // symlink_status does not follow links, so this finds anything at all that was created at the
  // far end.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dangling)));

  for (const std::filesystem::path& destination : {dangling, live}) {
    // Removes the link or the file that the round before left, not what a link leads to, so that a
    // new link can be planted under the same name.
    std::filesystem::remove(target / "zeta.bin");
    std::filesystem::create_symlink(destination, target / "zeta.bin");
    user_.Will({kYes});
    ASSERT_TRUE(manager.Extract(document, {1}, folder, false));
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(*ReadFileBytes(link), "ZZZZ");
  }
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dangling)));
  EXPECT_EQ(*ReadFileBytes(QString::fromStdString(live.string())), "theirs");
}

TEST_P(Attachments, ACancelledExtractionSaysHowManyFilesItWrote) {
  TDocItem& document = Open("doc.pdf", WithZeta());
  AttachmentManager manager(workspace_);
  ASSERT_TRUE(manager.AttachFiles(document, {folders_.Write("notes.txt", "alpha")}));
  TempDir target;
  const QString folder = QString::fromStdString(target.Path().string());
  // With two files, half way means that one is done. notes.txt goes first, because its title made
  // of digits sorts before "zeta".
  user_.cancel_at_percent = 50;
  // The first answer is the folder to extract into, the second declines to open it afterwards.
  user_.Will({PromptResult<QString>{folder}, kNo});
  ASSERT_TRUE(manager.AskAndExtract(document, {1, 2}));
  // The report and the question about opening the folder form a single message, joined by a line
  // break. An interrupted extraction still returns success, with 1 of 2 files reported.
  EXPECT_THAT(user_.TakeShown(),
              ElementsAre(Tr("L'extraction des fichiers a été interrompue : %d fichiers sur %d ont été extraits dans "
                             "le répertoire \"%s\".",
                             1, 2, folder) +
                          '\n' + Tr("Désirez-vous ouvrir l'emplacement de la sauvegarde ?")));
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"notes.txt"});
}

TEST_P(Attachments, AViewLeavesOnlyItsLatestCopy) {
  TDocItem& document = Open("doc.pdf", WithZeta());
  AttachmentManager manager(workspace_);
  // Asked first, by the file's name; No opens nothing.
  user_.Will({kNo});
  EXPECT_FALSE(manager.View(document, 1));
  EXPECT_THAT(user_.TakeShown(), ElementsAre(Tr("Désirez-vous ouvrir le fichier attaché \"%s\" avec le programme que "
                                                "le système lui associe ?",
                                                "zeta.bin")));
  EXPECT_TRUE(user_.opened_elsewhere.empty());
  // Each view asks anew, so two views need two answers.
  user_.Will({kYes, kYes});
  ASSERT_TRUE(manager.View(document, 1));
  ASSERT_TRUE(manager.View(document, 1));
  ASSERT_EQ(user_.opened_elsewhere.size(), 2);
  const QFileInfo copy(user_.opened_elsewhere[1]);
  // Both views put a copy in the private folder, but only the second is still there: a new view
  // clears away the one before it.
  EXPECT_EQ(QDir(PrivateFolder()).entryList({"WOX_AttachedFile*"}, QDir::Files), QStringList(copy.fileName()));
  EXPECT_EQ(copy.dir().absolutePath(), QDir(PrivateFolder()).absolutePath());
  EXPECT_EQ(copy.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
  EXPECT_EQ(*ReadFileBytes(copy.filePath()), "ZZZZ");
  // The last copy outlives the view, so the test has to delete it.
  QFile::remove(copy.filePath());
}

TEST_P(Attachments, TheFormFoldsTheDocumentNodeByItsCommandsAndKeepsItFoldedAcrossChanges) {
  constexpr IconRow kFeatureIcons[] = {{"rename", "edit-rename"}};  // Which the feature adds as it registers.
  AddIcons(kFeatureIcons);
  TDocItem& document = Open("plain.pdf", NumberedPagesPdf(1));
  TAttachForm form(workspace_, document, nullptr);
  form.show();
  // Qt delivers shortcuts only to the active window, so the key clicks below depend on this wait.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  auto* tree = form.findChild<QTreeWidget*>();
  // The caption must match in full, including the ampersand and the shortcut text. The result is
  // dereferenced at once, so the action has to exist.
  const auto action = [&form](const QString& caption) {
    const auto actions = form.findChildren<QAction*>();
    return *std::ranges::find(actions, caption, &QAction::text);
  };
  QAction* expand = action(Tr("E&tendre les noeuds de documents (Ctrl+Shift+'+')"));
  QAction* collapse = action(Tr("Ré&duire les noeuds de documents (Ctrl+Shift+'-')"));
  EXPECT_FALSE(expand->isEnabled());                // The document's node alone.
  EXPECT_TRUE(tree->actions().contains(collapse));  // The tree's own menu holds the commands.

  user_.Will({QStringList{folders_.Write("notes.txt", "alpha")}});
  action(Tr("&Attacher des fichiers au document"))->trigger();
  QTreeWidgetItem* root = tree->topLevelItem(0);
  ASSERT_EQ(root->childCount(), 1);
  EXPECT_TRUE(collapse->isEnabled());
  EXPECT_TRUE(root->isExpanded());

  tree->setFocus();
  // With Shift held, the minus key of a US layout yields an underscore, and that is the key which
  // the shortcut has to accept.
  QTest::keyClick(tree, Qt::Key_Underscore, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(root->isExpanded());
  // Renaming a file shows the files anew, folded as they were.
  root->child(0)->setText(2, "Notes");
  // The change rebuilt the tree, so the root is fetched again rather than used through the earlier
  // pointer.
  root = tree->topLevelItem(0);
  EXPECT_EQ(root->child(0)->text(2), "Notes");
  EXPECT_FALSE(root->isExpanded());
  QTest::keyClick(tree, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(root->isExpanded());
}

TEST_P(Attachments, TheCommandAsksItsDialogAboutTheActiveDocumentAndRunsWithoutOne) {
  EXPECT_FALSE(DocAttachExecute(workspace_)) << "no document";
  TDocItem& document = Open("doc.pdf", WithZeta());
  EXPECT_FALSE(DocAttachExecute(workspace_)) << "no dialog";

  const QString notes = folders_.Write("notes.txt", "alpha bytes");
  // This handler stands in for the dialog: the command passes it the active document, and its
  // result decides whether the command reports success.
  workspace_.options.Register<AttachmentsEditing>([&](AttachmentsEditing& editing) {
    EXPECT_EQ(&editing.document, &document);
    return AttachmentManager(workspace_).AttachFiles(editing.document, {notes});
  });
  ASSERT_TRUE(DocAttachExecute(workspace_));
  EXPECT_THAT(Listed(Current(document)), testing::HasSubstr("notes.txt"));

  // The window's dialog lists the same document's files.
  constexpr IconRow kFeatureIcons[] = {{"rename", "edit-rename"}};
  AddIcons(kFeatureIcons);
  QWidget window;
  // From here on the real dialog answers the request in place of the handler above.
  RegisterAttachForm(workspace_, window);
  QStringList shown;
  // The command blocks in the dialog's own event loop, so the reading has to be scheduled
  // beforehand and run from inside that loop. Accepting the dialog at the end lets the command
  // return.
  QTimer::singleShot(10, [&shown] {
    auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // Without a dialog the list stays empty, and the comparison after the command fails.
    if (!form) return;
    const QTreeWidgetItem* root = form->findChild<QTreeWidget*>()->topLevelItem(0);
    shown += root->text(0);
    for (int i = 0; i < root->childCount(); ++i) shown += root->child(i)->text(0);
    form->accept();
  });
  ASSERT_TRUE(DocAttachExecute(workspace_));
  EXPECT_THAT(shown, ElementsAre(document.Title(), "notes.txt", "zeta.bin"));
}

TEST_P(Attachments, TheOpenCommandViewsTheFileChosenInTheDashboard) {
  TDocItem& document = Open("doc.pdf", WithZeta());
  ASSERT_TRUE(AttachmentManager(workspace_).AttachFiles(document, {folders_.Write("run.sh", "#!/bin/sh\n")}));
  EXPECT_FALSE(DocAttachOpenExecute(workspace_));
  EXPECT_TRUE(user_.opened_elsewhere.empty());
  // One answer is for the opening that works, the other for the one further down that finds no
  // program.
  user_.Will({kYes, kYes});
  for (const auto& file : document.Summary<AttachmentsSummary>().files) {
    if (file.file_name == "run.sh") document.SetChosenAttachment(file.index);
  }
  ASSERT_TRUE(DocAttachOpenExecute(workspace_));
  ASSERT_EQ(user_.opened_elsewhere.size(), 1);
  const QFileInfo copy(user_.opened_elsewhere[0]);
  EXPECT_EQ(copy.suffix(), "sh");
  EXPECT_EQ(copy.dir().absolutePath(), QDir(PrivateFolder()).absolutePath());
  // The copy of a script carries no execute permission for anybody, so it can be shown but not
  // started directly.
  EXPECT_EQ(copy.permissions() & (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther), 0);
  EXPECT_EQ(*ReadFileBytes(copy.filePath()), "#!/bin/sh\n");
  QFile::remove(copy.filePath());

  // No program to show it: the user is told, and the command does not claim success.
  user_.programs_open_files = false;
  // Removes the question of the first opening, leaving only the second question and its error to
  // compare.
  user_.TakeShown();
  EXPECT_FALSE(DocAttachOpenExecute(workspace_));
  EXPECT_THAT(user_.TakeShown(),
              testing::ElementsAre(Tr("Désirez-vous ouvrir le fichier attaché \"%s\" avec le programme que le système "
                                      "lui associe ?",
                                      "run.sh"),
                                   Tr("Erreur rencontrée lors de la lecture du fichier \"%s\" !", "run.sh")));
  for (const QString& path : user_.opened_elsewhere) QFile::remove(path);
}

// The extension is passed with its dot. One that is unknown or missing falls back to text/plain.
TEST(MimeTable, IgnoresCaseAndKnowsTheCommonTypes) {
  const std::pair<const char*, const char*> cases[] = {
      {".pdf", "application/pdf"}, {".PDF", "application/pdf"}, {".Jpg", "image/jpeg"}, {".mpg", "audio/mpeg"},
      {".unheard", "text/plain"},  {"", "text/plain"},          {".txt", "text/plain"},
  };
  for (const auto& [extension, type] : cases) EXPECT_EQ(GetMimeTypeOfExtension(extension), type) << extension;
}

}  // namespace
}  // namespace veldomark::app
