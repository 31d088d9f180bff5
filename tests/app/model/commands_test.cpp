/*
 * Drives the document commands, from opening and changing to undoing, saving, converting and
 * closing, on real files in a test folder. A test queues the user's answers with `user_.Will`,
 * runs commands that take them in order, then compares the messages shown, the document's state
 * and the files written, often through outside PDF tools. Edits made through an `EngineScope`
 * become a history step only with `UpdateDocument`. Several tests change a second document before
 * saving the first, so that the engine has worked on something else in between and the first must
 * still come out right.
 */
#include <gmock/gmock.h>
#include <sys/resource.h>

#include <QDir>

#include "app/model/commands/changes.h"
#include "app/model/commands/close.h"
#include "app/model/commands/convert.h"
#include "app/model/commands/create.h"
#include "app/model/commands/open.h"
#include "app/model/commands/owner_access.h"
#include "app/model/commands/save.h"
#include "app/model/formats/stored_password.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/scope_guards.h"
#include "platform/system/text.h"
#include "tests/support/app/french_numbers.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using namespace test;
using enum Answer;
using testing::ElementsAre;
using testing::HasSubstr;

using Commands = InBothSpeedModes;
// Runs each test twice, with `GetParam()` false and true.
INSTANTIATE_TEST_SUITE_P(SpeedMode, Commands, testing::Bool());

MATCHER_P(Says, text, "") { return arg.contains(text); }

// The user password has a letter beyond ASCII, so its encoding is tried too. Printing is refused
// while assembling is allowed: a reader with only the user password must see one right missing and
// the other present.
std::string Encrypted(const std::string& pdf) {
  return OutputOnPdf(pdf,
                     {"qpdf", "--encrypt", "usér", "owner", "256", "--print=none", "--assemble=y", "--", "{}", "-"});
}

// The password is set twice, in the engine and, encrypted under the settings' key, in the
// document's state. Both must be the same owner password, since a snapshot of the protected
// document can be read again only with the one its state keeps.
void Protect(Workspace& workspace, TDocItem& document) {
  const EngineScope engine(document);
  ASSERT_EQ(engine->Encrypt(u"主人", u"user", 4, engine->EncodePermissions(1, 1, 1, 1, 1, 1, 1, 1)), 1);
  document.ChangeState([&](DocumentState& state) {
    state.access = {EncryptStoredPassword("主人", workspace.settings->password_key), PasswordLevel::kOwner, true};
  });
  UpdateDocument(workspace, document, "protected", {});
}

/// Runs `work` while no file can grow beyond a few bytes.
void WithFullDisk(const std::function<void()>& work) {
  // Only the soft limit is lowered: the hard one stays as it was, so that an unprivileged process
  // may raise the soft limit again. A write past 100 bytes then fails with EFBIG, provided SIGXFSZ
  // is ignored, as its default action ends the process.
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  const rlimit tight{100, before.rlim_max};
  setrlimit(RLIMIT_FSIZE, &tight);
  // The limit holds for the whole process, so it is put back even if `work` throws; otherwise
  // later tests could not write their files either.
  const ScopeExit restore([&] { setrlimit(RLIMIT_FSIZE, &before); });
  work();
}

TEST_P(Commands, ChangeSaveUndoSave) {
  TDocItem& document = Open("a.pdf", NumberedPagesPdf(1));
  TDocItem& other = Open("b.pdf", NumberedPagesPdf(2));
  EXPECT_FALSE(document.Modified() || CanUndo(document));
  ChangeText(document, "changed");
  ChangeText(other, "other");
  SaveDocuments(workspace_, documents_.ModifiedIds());
  EXPECT_TRUE(IsSoundPdf(folders_.Read("a.pdf")));
  EXPECT_EQ(PdfText(folders_.Read("a.pdf")), "changed");
  EXPECT_EQ(PdfText(folders_.Read("b.pdf")), "other Page 2");
  EXPECT_THAT(user_.progress_texts.last(), Says("(2/2)"));
  EXPECT_FALSE(document.Modified());

  ASSERT_TRUE(Undo(workspace_, document));
  // The file on disk now holds "changed", so going back to the page as first opened is itself a
  // change still to be saved.
  EXPECT_TRUE(document.Modified());
  SaveDocuments(workspace_, {document.Id()});
  EXPECT_TRUE(IsSoundPdf(folders_.Read("a.pdf")));
  EXPECT_EQ(PdfText(folders_.Read("a.pdf")), "Page 1");
  // With the parameter true both documents stay loaded, 2 + 1 = 3; with it false only one does, 1
  // + 1 = 2.
  EXPECT_EQ(EngineScope(document)->DocumentCount(), GetParam() ? 3 : 2);  // With the engine's own blank one.
}

TEST_P(Commands, AFrenchUserMakesSoundFiles) {
  const FrenchNumbers french;
  // Both sizes have decimals, so the number format matters: the settings file is to carry the
  // user's comma, as in "595,28", while a PDF accepts only a point.
  workspace_.settings.Change(
      [](Settings& settings) { settings.create = {.page_width = 595.28, .page_height = 841.89}; });
  workspace_.settings.Save(SettingsGroup::kCreate);
  EXPECT_THAT(OutputOf({"iconv", "-f", "UTF-16", "-t", "UTF-8", workspace_.paths.ParamFile().toStdString()}),
              HasSubstr("PageWidth=595,28"));

  TDocItem* document = CreateDocument(workspace_, NewDocument::FromSettings(workspace_.settings->create, false));
  ASSERT_TRUE(document);
  {
    const EngineScope engine(*document);
    engine->SelectPage(1);
    engine->SetLineWidth(4.5);
    // The fractions reach the page's content here. A stroke 4.5 wide on the left edge at 98.25
    // covers x from 96 to 100.5, which takes in the pixel column 98 looked at below; column 250
    // lies between the edges at 98.25 and 398.75 and stays white as the box is not filled.
    engine->DrawBox(98.25, 500.75, 300.5, 200.5, 0);
  }
  UpdateDocument(workspace_, *document, "box", DocumentChange::OfPages({1}));
  user_.Will({folders_.PathOf("french.pdf")});
  ASSERT_TRUE(SaveDocAs(workspace_, *document, AfterSaving::kNothing));

  const std::string saved = folders_.Read("french.pdf");
  EXPECT_TRUE(IsSoundPdf(saved));
  const Picture page = PopplerPicture(saved);
  EXPECT_EQ(std::pair(page.width, page.height), std::pair(596, 842));  // Rounded up by the renderer.
  // On the left edge and inside, whichever way up the box is drawn.
  EXPECT_TRUE(page.At(98, 520).Near(kBlack)) << page.At(98, 520);
  EXPECT_EQ(page.At(250, 520), kWhite);
}

TEST_P(Commands, TheHistoryBranchesAndLeavesNoFile) {
  TDocItem& document = Open("a.pdf", NumberedPagesPdf(1));
  for (const char* text : {"one", "two", "three"}) ChangeText(document, text);
  Undo(workspace_, document);
  Undo(workspace_, document);
  ChangeText(document, "branch");

  // Each pair gives a snapshot's parent and its text, in the order they were made. Two undos lead
  // from 3 back to 1, so the fifth snapshot, index 4, has parent 1, and "two" and "three" remain
  // beside it.
  const std::vector<std::pair<int, std::string>> expected = {
      {-1, "Page 1"}, {0, "one"}, {1, "two"}, {2, "three"}, {1, "branch"}};
  for (int index = 0; const auto& [parent, text] : expected) {
    EXPECT_EQ(document.History().Snapshots().at(index).previous, parent);
    // Loads by index, not along the parents: the last move, from 3 to 4, crosses from one branch
    // to the other.
    ASSERT_TRUE(LoadFromTempStream(workspace_, document, index++));
    EXPECT_EQ(TextOf(document), text);
  }
  EXPECT_TRUE(QDir(workspace_.paths.temp_folder).isEmpty());
}

/// Bytes that no compression makes much smaller.
std::string Noise(std::size_t size) {
  std::string bytes(size, 'a');
  // A fixed seed gives the same bytes in each run, and the unsigned arithmetic wraps by
  // definition. The letter comes from the upper bits, as the low bits of such a generator repeat
  // quickly. Letters alone also need no escaping inside a PDF string.
  unsigned state = 12345;
  for (char& byte : bytes) {
    state = state * 1103515245 + 12345;
    byte = static_cast<char>('a' + (state >> 16) % 26);
  }
  return bytes;
}

TEST_P(Commands, AChangeStoresWhatItChangedAndTheOldestGoBeyondTheBound) {
  PdfBuilder builder;
  builder.AddPage("BT /F1 12 Tf 20 100 Td (Page 1) Tj ET");
  builder.AddStream("", Noise(300'000));  // Makes a whole file cost far more than a change.
  TDocItem& document = Open("a.pdf", builder.Build());
  workspace_.settings.Change([](Settings& settings) { settings.ui.history_limit = 4; });
  const ChangeHistory& history = document.History();
  const std::int64_t opened = history.StoredBytes();

  // An update holds the objects as they now are: once the long line is gone, the steps are small again.
  const std::vector<std::string> texts = {"one", "two", Noise(200'000), "four", "five", "six"};
  std::int64_t stored = opened;
  for (const std::string& text : texts) {
    ChangeText(document, text);
    const std::int64_t growth = history.StoredBytes() - stored;
    // The bounds tell a change from a whole file. One of 26 letters carries about 4.7 bits, so the
    // 300,000 in the unused stream cost some 176,000 bytes even when well compressed, more than
    // either bound, while the 200,000 of the long line need about 117,500 and fit under 150,000.
    EXPECT_LT(growth, text.size() < 10 ? 4'000 : 150'000) << text.substr(0, 10);
    stored = history.StoredBytes();
  }
  // Dropped snapshots keep their entry, so indices and parents stay valid: the opened file and six
  // changes make 7, of which a limit of 4 leaves the bytes of 3 to 6.
  EXPECT_THAT(document.History().Snapshots().size(), 7);
  for (int index = 0; index < 7; ++index) EXPECT_EQ(history.Holds(index), index >= 3) << index;

  // The snapshots kept are whole files: each is read alone, by another reader.
  for (int index = 3; index < 7; ++index) {
    const std::optional<std::string> bytes = history.Read(index);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(IsSoundPdf(*bytes)) << index;
    // Snapshot 0 is the file as opened, so snapshot 3 shows `texts[2]`, the long line. Eight
    // letters are enough to tell the texts apart.
    EXPECT_EQ(PdfText(*bytes).substr(0, 8), texts[static_cast<std::size_t>(index - 1)].substr(0, 8)) << index;
  }
  for (const char* expected : {"five", "four"}) {
    ASSERT_TRUE(Undo(workspace_, document));
    EXPECT_EQ(TextOf(document), expected);
  }
  ASSERT_TRUE(Undo(workspace_, document));
  EXPECT_FALSE(CanUndo(document));  // Its parent is beyond the bound.
  ChangeText(document, "branch");
  EXPECT_EQ(TextOf(document), "branch");
  // The new branch took a place within the limit, yet the step undone before it, "six", can still
  // be loaded.
  ASSERT_TRUE(LoadFromTempStream(workspace_, document, 6));
  EXPECT_EQ(TextOf(document), "six");
  EXPECT_TRUE(QDir(workspace_.paths.temp_folder).isEmpty());
}

/// Counts how often each kind is read from the engine.
template <bool kSurvives>
struct CountedSummary {
  // Tells the document whether a summary of this kind may outlive a change of the content alone;
  // the two instantiations differ in nothing else.
  static constexpr bool kSurvivesContentEdits = kSurvives;
  // Each instantiation has its own count, which is never reset and runs on through both speed
  // modes, so the test compares differences.
  static inline int reads = 0;
  static CountedSummary Read(TZaltoPDF& /*engine*/) {
    ++reads;
    return {};
  }
};

TEST_P(Commands, AnEditOfTheContentAloneKeepsWhatItCannotChangeAndSoDoesItsUndo) {
  TDocItem& document = Open("a.pdf", NumberedPagesPdf(2));
  using Kept = CountedSummary<true>;
  using Dropped = CountedSummary<false>;
  // Both summaries are asked for before the change, so that they are already held, and again after
  // it: a count that rises means the change dropped that summary. A pair of 0 and 1 thus says that
  // the first was kept and the second read anew.
  const auto reads_after = [&](const std::function<void()>& change) {
    document.Summary<Kept>();
    document.Summary<Dropped>();
    const std::pair before(Kept::reads, Dropped::reads);
    change();
    document.Summary<Kept>();
    document.Summary<Dropped>();
    return std::pair(Kept::reads - before.first, Dropped::reads - before.second);
  };
  const auto edit = [&](const DocumentChange& change) {
    // The work is returned, not done, so that `reads_after` can run it between its two rounds of
    // reading; the change is copied into it.
    return [&, change] {
      {
        const EngineScope engine(document);
        engine->SelectPage(1);
        engine->SetPageContentFromString("BT /F1 12 Tf 20 100 Td (edited) Tj ET");
      }
      UpdateDocument(workspace_, document, "edit", change);
    };
  };
  EXPECT_EQ(reads_after(edit(DocumentChange::OfContent({1}))), std::pair(0, 1));
  EXPECT_EQ(reads_after([&] { Undo(workspace_, document); }), std::pair(0, 1));
  EXPECT_EQ(reads_after([&] { Redo(workspace_, document); }), std::pair(0, 1));
  EXPECT_EQ(reads_after(edit(DocumentChange::OfPages({1}))), std::pair(1, 1));
  EXPECT_EQ(reads_after([&] { Undo(workspace_, document); }), std::pair(1, 1));
  // The content edit made snapshot 1 and the page edit snapshot 2, whose undo led back to 1.
  // Loading 0 is therefore a single step over the content edit, and counts as its undo does.
  EXPECT_EQ(reads_after([&] { LoadFromTempStream(workspace_, document, 0); }), std::pair(0, 1));
  // Two steps away, though one of them changed the content alone.
  EXPECT_EQ(reads_after([&] { LoadFromTempStream(workspace_, document, 2); }), std::pair(1, 1));
}

TEST_P(Commands, AnUndoOrRedoOfAChangeOfSomePagesSaysThatItChangedThoseAlone) {
  TDocItem& document = Open("a.pdf", NumberedPagesPdf(3));
  std::vector<DocumentChange> told;
  QObject::connect(&document, &TDocItem::ContentChanged, [&](const DocumentChange& change) { told.push_back(change); });
  // By default the edit makes a step of its own; an index in `merge_into` joins it to that step
  // instead. A change of everything names no pages, so page 1 stands in for the edit.
  const auto edit = [&](const DocumentChange& change, int merge_into = -1) {
    {
      const EngineScope engine(document);
      for (const int page : change.everything ? TIntegerList{1} : change.pages) {
        engine->SelectPage(page);
        engine->SetPageContentFromString("BT /F1 12 Tf 20 100 Td (edited) Tj ET");
      }
    }
    UpdateDocument(workspace_, document, "edit", change, merge_into);
  };
  const auto last = [&] { return told.back(); };
  const auto pages_of = [](const DocumentChange& change) { return std::pair(change.everything, change.pages); };

  edit(DocumentChange::OfContent({2}));
  Undo(workspace_, document);
  EXPECT_EQ(pages_of(last()), std::pair(false, TIntegerList{2}));
  EXPECT_TRUE(last().content_only);
  Redo(workspace_, document);
  EXPECT_EQ(pages_of(last()), std::pair(false, TIntegerList{2}));

  // Joined into one step, as typing into a line is: both changes' pages.
  edit(DocumentChange::OfPages({3}));
  // One undo takes back both edits, so the pages reported are those of both, in rising order
  // though 3 was edited first. The joined step no longer counts as content alone, because its
  // first half did not.
  edit(DocumentChange::OfContent({1}), document.History().CurrentIndex());
  Undo(workspace_, document);
  EXPECT_EQ(pages_of(last()), std::pair(false, TIntegerList{1, 3}));
  EXPECT_FALSE(last().content_only);

  // A step that may have touched anything, and a move over two steps, say so.
  Redo(workspace_, document);
  edit(DocumentChange::Everything());
  Undo(workspace_, document);
  EXPECT_TRUE(last().everything);
  // The document stands at snapshot 2 after the undo, so this goes back over two steps, whose
  // pages are not added up.
  LoadFromTempStream(workspace_, document, 0);
  EXPECT_TRUE(last().everything);
}

TEST_P(Commands, AFullDiskLosesNothing) {
  const std::string original = NumberedPagesPdf(1);
  TDocItem& document = Open("a.pdf", original);
  TDocItem& other = Open("b.pdf", original);
  // The change itself goes through, but storing its snapshot fails, and so does the save: hence
  // two messages, a history with only the opened file, and a document still modified.
  WithFullDisk([&] {
    ChangeText(document, "precious");
    SaveDocuments(workspace_, {document.Id()});
  });
  EXPECT_THAT(user_.TakeShown(), ElementsAre(Says("mémorisation"), Says("lors de la sauvegarde")));
  EXPECT_EQ(folders_.Read("a.pdf"), original);
  EXPECT_EQ(document.History().Snapshots().size(), 1);
  EXPECT_TRUE(document.Modified());

  // "precious" is in no snapshot at this point. Working on the other document must not lose it,
  // and the save that follows, with room on the disk again, has to write it.
  ChangeText(other, "takes the engine");
  SaveDocuments(workspace_, {document.Id()});
  EXPECT_EQ(PdfText(folders_.Read("a.pdf")), "precious");
}

TEST_P(Commands, ARefusedSaveSaysWhyAndAFileChangedElsewhereIsReplacedOnlyWhenAsked) {
  TDocItem& document = Open("a.pdf", NumberedPagesPdf(1));
  ChangeText(document, "mine");
  WithFullDisk([&] { SaveDocuments(workspace_, {document.Id()}); });
  EXPECT_THAT(user_.TakeShown(),
              ElementsAre(Says("Message : 403\nL'écriture du fichier de destination a échoué.\nLe fichier est plus "
                               "grand que le système ne l'admet.")));

  const std::string theirs = NumberedPagesPdf(2);
  // Another program's write is played here by replacing the file behind the document's back. A
  // refusal must leave both that file and the unsaved change as they are, so that the same save
  // can be tried again and accepted.
  folders_.Write("a.pdf", theirs);
  user_.Will({kNo});
  SaveDocuments(workspace_, {document.Id()});
  EXPECT_THAT(user_.TakeShown(), ElementsAre(Says("modifié par un autre programme")));
  EXPECT_EQ(folders_.Read("a.pdf"), theirs);
  EXPECT_TRUE(document.Modified());
  user_.Will({kYes});
  SaveDocuments(workspace_, {document.Id()});
  EXPECT_EQ(PdfText(folders_.Read("a.pdf")), "mine");
  SaveDocuments(workspace_, {document.Id()});  // Its own file now: no question.
  // Two saves were made since the messages were last taken, and only the one answered with yes
  // asked.
  EXPECT_THAT(user_.TakeShown(), ElementsAre(Says("modifié par un autre programme")));
}

TEST_P(Commands, FieldsThatTheFormLeavesToViewersShowTheirValues) {
  PdfBuilder builder;
  const std::string empty = builder.AddStream("/Type /XObject /Subtype /Form /BBox [0 0 160 30]", "/Tx BMC\nEMC");
  const std::string field = builder.Add(
      "<</Type /Annot /Subtype /Widget /FT /Tx /T (name) /V (Hello) /Rect [20 100 180 130] /F 4 "
      "/DA (/Helv 14 Tf 0 0 1 rg) /AP <</N " +
      empty + ">> >>");
  builder.AddPage("", "/Annots [" + field + "]");
  builder.AddToCatalog("/AcroForm <</Fields [" + field +
                       "] /NeedAppearances true /DR <</Font <</Helv <</Type /Font /Subtype /Type1 /BaseFont "
                       "/Helvetica>> >> >> >>");
  TDocItem& document = Open("form.pdf", builder.Build());
  // With the flag off, as the open document has it, other readers show only what the appearance holds.
  const std::string shown = EngineScope(document)->SaveToString();
  ASSERT_THAT(shown, HasSubstr("/NeedAppearances false"));
  const Picture page = PopplerPicture(shown);
  int blue = 0;
  // The field spans 100 to 130 from the bottom of a page 200 high, and a picture's rows count from
  // the top: rows 70 to 100. The value's colour is blue, so a blue pixel there can only come from
  // "Hello".
  for (int y = 200 - 130; y <= 200 - 100; ++y) {
    for (int x = 20; x <= 180; ++x) blue += page.At(x, y).Near(kBlue, 60);
  }
  EXPECT_GT(blue, 30);
}

TEST_P(Commands, AScopeFindsItsSelectionAgainAfterAnInnerOne) {
  TDocItem& first = Open("a.pdf", NumberedPagesPdf(3));
  TDocItem& second = Open("b.pdf", NumberedPagesPdf(2));
  EngineScope outer(first);
  outer->SelectPage(2);
  outer->SetOrigin(1);
  // Unlike the page and origin, the unit is set on the scope itself.
  outer.SetUnit(Unit::kInches);
  for (const TDocItem* document : {&first, &second}) {
    const EngineScope inner(*document);
    inner->SelectPage(1);
    // An inner scope starts from points and the plain origin, even on the outer one's own
    // document: a width still in inches would be about 2.78.
    EXPECT_EQ(inner->PageWidth(), 200);
    EXPECT_EQ(inner->GetOrigin(), 0);
  }
  // Three pages, not two, show that the first document is back after the inner scope on the
  // second.
  EXPECT_EQ(outer->PageCount(), 3);
  EXPECT_EQ(outer->SelectedPage(), 2);
  EXPECT_EQ(outer->GetOrigin(), 1);
  EXPECT_DOUBLE_EQ(outer->PageWidth(), 200 / 72.0);
}

TEST_P(Commands, BadFilesAreReportedWithoutAPasswordPromptAndTheRestOpen) {
  OpenDocuments(workspace_, {folders_.Write("corrupt.pdf", "%PDF-1.4 nothing"),
                             folders_.Write("good.pdf", NumberedPagesPdf(1)), folders_.PathOf("missing.pdf")});
  EXPECT_THAT(user_.TakeShown(),
              ElementsAre(Says("corrupt.pdf\" !\nMessage : 401\nLe fichier n'a pas pu être lu comme un document PDF."),
                          Says("missing.pdf\" !\nMessage : 401")));
  // A failure in the middle of the list stops nothing after it, and only the file that did open is
  // remembered as recent.
  ASSERT_EQ(documents_.Count(), 1);
  EXPECT_EQ(documents_.Active()->Title(), "good");
  EXPECT_THAT(workspace_.recent_documents.Items(), ElementsAre(folders_.PathOf("good.pdf")));
}

TEST_P(Commands, OpeningADocumentRemovesWhatAKilledSaveOfItLeft) {
  // The name holds that of the document being saved, which is how the leftover is found; the one
  // beside it belongs to another document and must stay.
  const QString leftover = folders_.Write(".doc.pdf.saving-0123abcd", std::string(1000, 'x'));
  const QString other = folders_.Write(".other.pdf.saving-0123abcd", "x");
  OpenDocuments(workspace_, {folders_.Write("doc.pdf", NumberedPagesPdf(1))});
  ASSERT_EQ(documents_.Count(), 1);
  EXPECT_FALSE(QFileInfo::exists(leftover));
  EXPECT_TRUE(QFileInfo::exists(other));
}

TEST_P(Commands, OwnerAccessIsSwitchedForOneDocumentAndSurvivesUndo) {
  const std::string locked = Encrypted(NumberedPagesPdf(1));
  // The answers are used in turn: the wrong password brings message 404, then the user password
  // opens the file with its restrictions.
  user_.Will({QString("wrong"), QString("usér")});
  OpenDocuments(workspace_, {folders_.Write("locked.pdf", locked)});
  EXPECT_THAT(user_.TakeShown(), ElementsAre(Says("404")));
  TDocItem& document = Open("locked.pdf", locked);
  TDocItem& plain = Open("plain.pdf", NumberedPagesPdf(1));
  EXPECT_THAT(document.State().notices, ElementsAre(Notice::kRestricted));
  EXPECT_FALSE(document.Allows(Right::kPrint));
  EXPECT_TRUE(document.Allows(Right::kAssemble) && plain.Allows(Right::kPrint));
  ChangeText(document, "changed");

  // The user password does not give owner access and is reported as wrong; the second call, with
  // the owner password, succeeds.
  user_.Will({QString("usér"), QString("owner")});
  SetDocLockState(workspace_, document);
  EXPECT_THAT(user_.TakeShown(), ElementsAre(Says("erroné")));
  SetDocLockState(workspace_, document);
  // The snapshot gone back to was stored before owner access was given. Undo brings back its
  // content but must not bring back the restriction.
  ASSERT_TRUE(Undo(workspace_, document));
  EXPECT_TRUE(document.Allows(Right::kPrint));
}

TEST_P(Commands, UndoCrossesAChangeOfPassword) {
  TDocItem& document = Open("a.pdf", NumberedPagesPdf(1));
  Protect(workspace_, document);
  ASSERT_TRUE(Undo(workspace_, document));
  EXPECT_FALSE(document.State().access.encrypted);
  ASSERT_TRUE(LoadFromTempStream(workspace_, document, 1));
  EXPECT_TRUE(document.State().access.encrypted);

  // Snapshot 1 keeps its password encrypted under the former key. With another key that password
  // cannot be recovered, so loading it must fail and leave the document at snapshot 0, readable
  // and unchanged.
  workspace_.settings.Change([](Settings& settings) { settings.password_key = "another"; });
  Undo(workspace_, document);
  EXPECT_FALSE(LoadFromTempStream(workspace_, document, 1));
  EXPECT_EQ(document.History().CurrentIndex(), 0);
  EXPECT_EQ(TextOf(document), "Page 1");
}

TEST_P(Commands, ADuplicateIsReplacedOnlyOnceItsChangesAreSafe) {
  const PromptResult<int> add{0}, replace_all{1, true}, ignore{2};
  const QString path = Open("a.pdf", NumberedPagesPdf(1)).FileName();
  ChangeText(documents_.At(0), "unsaved");

  // Ignoring the only path leaves nothing to open, which is reported. The next try chooses to
  // replace and to save the changes first, but cancels at the file name: the unsaved document must
  // then stay.
  user_.Will({ignore, replace_all, kYes, Cancel()});
  OpenDocuments(workspace_, {path});
  EXPECT_THAT(user_.TakeShown(), ElementsAre(Says("est vide")));
  OpenDocuments(workspace_, {path});
  EXPECT_EQ(TextOf(documents_.At(0)), "unsaved");

  // Declining to save lets the changed document go. One choice serves both paths, which open two
  // documents, and adding makes the third.
  user_.Will({replace_all, kNo, add});
  OpenDocuments(workspace_, {path, path});
  OpenDocuments(workspace_, {path});
  EXPECT_EQ(documents_.Count(), 3);
  EXPECT_TRUE(documents_.ModifiedIds().empty());
}

TEST_P(Commands, ClosingKeepsWhatWasNotSaved) {
  for (const char* name : {"a.pdf", "b.pdf", "c.pdf"}) ChangeText(Open(name, NumberedPagesPdf(1)), name);
  DocumentIds targets = documents_.Ids();
  // The last document is named twice, and must be asked about and closed only once.
  targets.push_back(targets.back());
  // Yes to all covers the three documents, each then asking for a file name: "first", which gains
  // its extension, a cancel for the second, and "third.pdf". The cancelled one stays open and
  // makes the call return false, without keeping the third from closing.
  user_.Will({kYesToAll, folders_.PathOf("first"), kNo, Cancel(), folders_.PathOf("third.pdf"), kYes});
  EXPECT_FALSE(CloseDocuments(workspace_, targets));
  EXPECT_EQ(PdfText(folders_.Read("first.pdf")), "a.pdf");
  EXPECT_EQ(PdfText(folders_.Read("third.pdf")), "c.pdf");
  EXPECT_EQ(user_.opened_elsewhere.size(), 1);
  ASSERT_EQ(documents_.Count(), 1);
  EXPECT_EQ(documents_.Active()->Title(), "b");

  // Three attempts share these answers: saving but cancelling at the file name, cancelling
  // outright, and declining to save. Only the last lets the program quit.
  user_.Will({kYes, Cancel(), kCancel, kNo});
  EXPECT_FALSE(ConfirmQuit(workspace_));
  EXPECT_FALSE(ConfirmQuit(workspace_));
  EXPECT_TRUE(ConfirmQuit(workspace_));
}

TEST_P(Commands, SavingNeverReplacesAFileUnaskedOrLeavesItsFolder) {
  folders_.Write("taken.pdf", "mine");
  TDocItem* document = CreateDocument(workspace_, {.name = "../taken", .page_width = 300, .page_height = 400});
  ASSERT_TRUE(document);
  // The name given has no extension, so the clash with "taken.pdf" shows only once ".pdf" is
  // added. The question must be asked about that final name.
  user_.Will({folders_.PathOf("taken"), kNo});
  SaveDocuments(workspace_, {document->Id()});
  EXPECT_EQ(folders_.Read("taken.pdf"), "mine");
  EXPECT_TRUE(document->Modified());

  user_.Will({PromptResult<QString>{folders_.PathOf("")}, kNo});
  SaveDocumentsToFolder(workspace_, {document->Id()});
  // The slash of "../taken" becomes an underscore, so the title cannot lead to the parent folder.
  EXPECT_EQ(document->FileName(), folders_.PathOf(".._taken.pdf"));
  EXPECT_TRUE(IsSoundPdf(folders_.Read(".._taken.pdf")));
  EXPECT_THAT(OutputOnPdf(folders_.Read(".._taken.pdf"), {"pdfinfo", "{}"}),
              AllOf(HasSubstr("300 x 400"), HasSubstr("PDF Veldomark 5.")));
}

TEST_P(Commands, SavingToAFolderCancelledHalfwaySaysHowManyWereSaved) {
  DocumentIds ids;
  for (const char* name : {"one", "two"})
    ids.push_back(CreateDocument(workspace_, {.name = name, .page_width = 300, .page_height = 400})->Id());
  // One of two documents is half the work, so the cancel comes once "one" is written. It stays on
  // disk and is counted in the message.
  user_.cancel_at_percent = 50;
  user_.Will({PromptResult<QString>{folders_.PathOf("")}, kNo});
  SaveDocumentsToFolder(workspace_, ids);
  EXPECT_THAT(user_.TakeShown(),
              ElementsAre(Says(Tr("La sauvegarde a été interrompue : %d documents sur %d ont été sauvegardés dans le "
                                  "répertoire \"%s\".",
                                  1, 2, folders_.PathOf("")))));
  EXPECT_TRUE(QFileInfo::exists(folders_.PathOf("one.pdf")));
  EXPECT_FALSE(QFileInfo::exists(folders_.PathOf("two.pdf")));
}

TEST_P(Commands, ADraggedOutDocumentReopensFromTheFileItWasSavedTo) {
  const auto create = [&] { return CreateDocument(workspace_, NewDocument::FromSettings({}, true))->Id(); };
  // The first document is not saved and so has no file to hand on; the second is saved under the
  // name given, and is the only one opened elsewhere. Both leave this window.
  user_.Will({kNo, kYes, folders_.PathOf("new.pdf"), kNo});
  MoveToNewInstance(workspace_, create());
  MoveToNewInstance(workspace_, create());
  EXPECT_EQ(documents_.Count(), 0);
  EXPECT_THAT(user_.opened_elsewhere, ElementsAre(folders_.PathOf("new.pdf")));
}

TEST_P(Commands, ImagesBecomePagesOfTheirSize) {
  // One TIFF with two images of different sizes, under an upper-case extension that must still be
  // recognised.
  const QString tiff = folders_.Write(
      "scan.TIF", OutputOf({"convert", "-size", "40x30", "xc:red", "-size", "20x50", "xc:blue", "tiff:-"}));
  const QString broken = folders_.Write("broken.png", "no image");
  OpenPaths(workspace_, {broken, tiff, folders_.Write("notes.txt", ""), broken});
  EXPECT_THAT(user_.TakeShown(), ElementsAre(Says("broken.png"), Says("broken.png")));
  ASSERT_EQ(documents_.Count(), 1);
  const std::string pdf = EngineScope(documents_.At(0))->SaveToString();
  EXPECT_TRUE(IsSoundPdf(pdf));
  EXPECT_EQ(OutputOnPdf(pdf, {"qpdf", "--show-npages", "{}"}), "2\n");
  // The pixel lies close to the far corner of a page of 40 by 30, so the image must fill its page
  // to the edge.
  EXPECT_TRUE(PopplerPicture(pdf, 1).At(38, 28).Near(kRed));
  EXPECT_EQ(PopplerPicture(pdf, 2).height, 50);

  // Two of three files make about 67 percent, past 60: the broken file yields nothing, the first
  // TIFF one document, and the second TIFF is no longer converted.
  user_.cancel_at_percent = 60;
  ConvertFilesToPDF(workspace_, {broken, tiff, tiff}, Conversion::kDocumentPerFile);
  EXPECT_EQ(documents_.Count(), 2);
  EXPECT_EQ(documents_.Active()->Title(), "scan");
}

std::string Signed(const std::string& pdf) {
  const TempDir folder;
  const std::string key = folder / "key.pem", certificate = folder / "certificate.pem";
  OutputOf({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=Signer", "-keyout", key, "-out",
            certificate});
  std::string file = pdf;
  // `start` is the position of the opening bracket and `end` the one after the closing bracket.
  // The signature covers what lies outside: with 6000 digits, a start of 1000 and a file of 9000
  // bytes, the range reads "0 1000 7002 1998".
  const size_t start = file.find("/Contents <") + 10, end = file.find('>', start) + 1;
  const std::string range =
      "0 " + std::to_string(start) + ' ' + std::to_string(end) + ' ' + std::to_string(file.size() - end);
  // Written over the blanks without changing the length, or the offsets just worked out would be
  // wrong. It must come before signing, because the range is itself among the signed bytes.
  file.replace(file.find("/ByteRange [") + 12, range.size(), range);
  const std::string digits = BytesToHex(
      OutputOf({"openssl", "cms", "-sign", "-binary", "-outform", "DER", "-signer", certificate, "-inkey", key},
               file.substr(0, start) + file.substr(end)));
  // The digits go over the zeros from the first on, and the zeros left fill the rest. They must
  // not outnumber the 6000 reserved.
  return file.replace(start + 1, digits.size(), digits);
}

TEST_P(Commands, ASignedFileOnlyGrowsUntilItIsProtected) {
  PdfBuilder builder;
  const std::string value =
      builder.Add("<< /Type /Sig /Filter /Adobe.PPKLite /SubFilter /adbe.pkcs7.detached /ByteRange [" +
                  std::string(40, ' ') + "] /Contents <" + std::string(6000, '0') + "> >>");
  const std::string field =
      builder.Add("<< /FT /Sig /T (Approval) /Subtype /Widget /Rect [0 0 0 0] /V " + value + " >>");
  builder.AddPage("BT /F1 12 Tf 20 100 Td (signed) Tj ET", "/Annots [" + field + "]");
  builder.AddToCatalog("/AcroForm << /SigFlags 3 /Fields [" + field + "] >>");
  std::string on_disk = Signed(builder.Build());
  TDocItem& document = Open("signed.pdf", on_disk);
  TDocItem& other = Open("other.pdf", NumberedPagesPdf(1));
  EXPECT_THAT(document.State().notices, ElementsAre(Notice::kSigned));

  const auto save_and_expect = [&](const std::string& text) {
    ChangeText(other, "takes the engine");
    SaveDocuments(workspace_, {document.Id()});
    // `exchange` keeps the file as it was before this save and stores the new one for the next
    // round.
    const std::string before = std::exchange(on_disk, folders_.Read("signed.pdf"));
    // The old bytes must stand unchanged at the front, with the changes appended, or the signature
    // would no longer match its range.
    EXPECT_TRUE(on_disk.starts_with(before));
    EXPECT_TRUE(IsSoundPdf(on_disk));
    EXPECT_EQ(PdfText(on_disk), text);
    EXPECT_THAT(RunOnPdf(on_disk, {"pdfsig", "-nocert", "{}"}).output, HasSubstr("Signature is Valid"));
  };
  ChangeText(document, "undone");
  Undo(workspace_, document);
  ChangeText(document, "first");
  save_and_expect("first");
  ChangeText(document, "second");
  save_and_expect("second");
  // Even going back to the signed page is saved by appending, not by cutting off the later
  // updates.
  LoadFromTempStream(workspace_, document, 0);
  save_and_expect("signed");

  Protect(workspace_, document);
  ChangeText(other, "takes the engine");
  SaveDocuments(workspace_, {document.Id()});
  // Encryption applies to the whole file, so the plain text that the appended saves had left at
  // its front must be gone.
  EXPECT_THAT(folders_.Read("signed.pdf"), Not(HasSubstr("(signed)")));
}

TEST_P(Commands, ForgettingAMissingRecentDocumentKeepsTheOthersChosen) {
  const QString first = folders_.Write("first.pdf", NumberedPagesPdf(1));
  const QString gone = folders_.PathOf("gone.pdf");
  const QString last = folders_.Write("last.pdf", NumberedPagesPdf(1));
  for (const QString& path : {last, gone, first}) workspace_.recent_documents.Add(path);
  user_.Will({kYes});
  OpenRecentDocuments(workspace_, {first, gone, last});
  EXPECT_THAT(user_.TakeShown(), ElementsAre(Says("gone.pdf")));
  ASSERT_EQ(documents_.Count(), 2);
  EXPECT_EQ(documents_.At(0).Title(), "first");
  EXPECT_EQ(documents_.At(1).Title(), "last");
  // Opening moves a path to the front: "first" went there, then "last". The forgotten path is
  // gone, and its removal did not shift which others were opened.
  EXPECT_THAT(workspace_.recent_documents.Items(), ElementsAre(last, first));
}

}  // namespace
}  // namespace veldomark::app
