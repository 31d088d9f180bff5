/*
 * Checks both ways of writing a document: a full save, and an update appended after the original
 * bytes. Edits must survive, reading must change nothing, and a write that fails, is forbidden or
 * is killed must leave a whole file. Helpers limit the file size, set a French locale or run work
 * in a child process without root's rights. Appending in mode 0 gives the loaded file plus its
 * update, mode 1 the update alone, and mode 2 the update on top of another input.
 */
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <regex>
#include <thread>

#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/files.h"
#include "platform/system/unicode.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/pdf_variants.h"
#include "tests/support/temp_dir.h"

namespace veldomark {
namespace {

using namespace test;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

constexpr int kTitle = 2;

std::string Info(std::string_view pdf) { return OutputOnPdf(pdf, {"pdfinfo", "-upw", "user", "{}"}); }

/// Makes writes beyond a size fail, as on a full disk.
class FileSizeLimit {
 public:
  // Passing the limit raises SIGXFSZ, which would end the process; ignored, it lets the write fail
  // with an error. Only the soft limit is lowered, so the destructor may restore it without
  // privileges. The limit holds for all files that the process writes meanwhile.
  explicit FileSizeLimit(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &former_);
    const rlimit limit{bytes, former_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &former_); }

 private:
  rlimit former_{};
};

/// A French locale of our own, since the system may have none installed: numbers then use a decimal comma.
class FrenchLocale {
 public:
  // Compiles the locale into a temporary directory and switches the whole process to it, so the
  // object must exist before the code under test runs.
  FrenchLocale() {
    const std::filesystem::path path = dir_ / "fr_FR.UTF-8";
    // Warnings give a non-zero exit code to a usable locale.
    (void)std::system(("localedef -i fr_FR -f UTF-8 " + path.string() + " 2>/dev/null").c_str());
    // The order matters: LOCPATH tells the C library where to look and must be set before
    // setlocale. The final check of the decimal comma ensures that the locale really differs from
    // C.
    usable_ = std::filesystem::exists(path / "LC_NUMERIC") && setenv("LOCPATH", dir_.Path().c_str(), 1) == 0 &&
              std::setlocale(LC_ALL, "fr_FR.UTF-8") && std::localeconv()->decimal_point == std::string_view(",");
  }
  ~FrenchLocale() {
    // The process leaves the locale before the directory goes, as members are destroyed after this
    // body.
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
  }
  bool Usable() const { return usable_; }

 private:
  TempDir dir_;
  bool usable_ = false;
};

/// The exit code of `work` run in a child process, as an ordinary user when the test runs as root.
int AsOrdinaryUser(const std::function<int()>& work) {
  constexpr uid_t kNobody = 65534;
  const pid_t child = fork();
  if (child == 0) {
    // The group is given up first, because after setuid the process may no longer change it. Code
    // 99 keeps a failure here apart from the results of the work.
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(99);
    // Unlike exit, _exit runs no exit handlers and flushes no buffers inherited from the parent.
    // An exit status keeps only 8 bits, so the work must return 0 to 255.
    _exit(work());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Saving, EditsSurviveRepeatedAppendsAndAFullSave) {
  const std::string classic = NumberedPagesPdf(2);
  // Besides a plain file, there is one that ends right after its five-character end marker without
  // a newline, one with bytes before its header, one with object streams and one encrypted.
  const std::string sources[] = {classic, classic.substr(0, classic.rfind("%%EOF") + 5), "junk\n" + classic,
                                 WithObjectStreams(classic), Encrypted(classic)};
  for (const std::string& original : sources) {
    const TempDir dir;
    const std::filesystem::path path = dir.Write("a.pdf", original);
    TZaltoPDF engine;
    ASSERT_TRUE(engine.LoadFromFile(PathToWide(path), u"user"));
    engine.SetInformation(kTitle, u"First");
    ASSERT_TRUE(engine.AppendToFile(PathToWide(path)));
    engine.SetInformation(1, u"Second");
    // The second append builds on what the first wrote, so the engine must keep track of the file
    // as it grows.
    ASSERT_TRUE(engine.AppendToFile(PathToWide(path)));

    const std::string appended = *ReadFile(path);
    EXPECT_THAT(appended, StartsWith(original));
    // Only the information was edited, so no page object may be written again.
    EXPECT_THAT(appended.substr(original.size()), Not(HasSubstr("/Page\n")));
    EXPECT_EQ(engine.GetDocumentFileSize(), std::ssize(appended));
    for (const std::string& result : {appended, engine.SaveToString()}) {
      EXPECT_TRUE(IsSoundPdf(result, "user"));
      EXPECT_THAT(Info(result), testing::AllOf(HasSubstr("First"), HasSubstr("Second")));
    }
  }
}

TEST(Saving, AppendingToAnotherFileThanTheLoadedOneWritesEveryObject) {
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(NumberedPagesPdf(2), u""));
  // The update will follow a file that shares none of the loaded document's objects, so a mere
  // list of changes would refer to objects that are not there.
  engine.SetAppendInputFromString(WithObjectStreams(NumberedPagesPdf(1)));
  const std::string result = engine.AppendToString(2);
  EXPECT_TRUE(IsSoundPdf(result));
  EXPECT_EQ(PdfText(result), "Page 1 Page 2");
  // The other input serves mode 2 only; mode 0 still starts with the file that was loaded.
  EXPECT_EQ(engine.AppendToString(0), NumberedPagesPdf(2) + engine.AppendToString(1));
}

/// Reading a document changes none of its objects, so that an update of it adds nothing and a signature still covers
/// the whole file; the first edit makes what it needs.
TEST(Saving, ReadingLeavesNothingToUpdate) {
  PdfBuilder damaged_outline;
  const std::string a = damaged_outline.Reserve(), b = damaged_outline.Reserve();
  damaged_outline.Set(a, "<< /Title (A) /Next " + b + " >>");
  // B names itself as its predecessor and A as its successor, so the chain is a ring that a reader
  // might be tempted to mend in place.
  damaged_outline.Set(b, "<< /Title (B) /Prev " + b + " /Next " + a + " >>");
  damaged_outline.AddPage("BT /F1 12 Tf 20 100 Td (Page) Tj ET");
  damaged_outline.AddToCatalog("/Outlines << /Type /Outline /First " + a + " >>");
  // The field has no appearance and the form no default resources, so rendering or reading it
  // could tempt the engine to add them.
  PdfBuilder bare_form;
  const std::string field =
      bare_form.Add("<< /FT /Tx /T (Nom) /V (Alice) /DA (/Helv 10 Tf 0 g) /Rect [20 40 120 60] >>");
  bare_form.AddPage("BT /F1 12 Tf 20 100 Td (Page) Tj ET", "/Annots [" + field + "]");
  bare_form.AddToCatalog("/AcroForm << /Fields [" + field + "] >>");

  for (const std::string& pdf : {NumberedPagesPdf(2), damaged_outline.Build(), bare_form.Build()}) {
    TZaltoPDF engine;
    ASSERT_TRUE(engine.LoadFromString(pdf, u""));
    engine.GetDocumentRepaired();
    // The steps are bounded because the damaged outline leads from A to B and back to A.
    for (int id = engine.GetFirstOutline(), steps = 0; id != 0 && steps < 10; ++steps) {
      engine.OutlineTitle(id);
      engine.GetFirstChildOutline(id);
      id = engine.GetNextOutline(id);
    }
    engine.OutlineCount();
    engine.GetNeedAppearances();
    for (int index = 1; index <= engine.FormFieldCount(); ++index) engine.GetFormFieldValue(index);
    for (int page = 1; page <= engine.PageCount(); ++page) {
      engine.SelectPage(page);
      engine.AnnotationCount();
      EXPECT_FALSE(engine.RenderPageToString(36, page, 0).empty());
      engine.GetPageText(0);
    }
    EXPECT_EQ(engine.AppendToString(append_mode::kUpdateOnly), "");
    EXPECT_EQ(engine.AppendToString(append_mode::kWholeFile), pdf);
  }

  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(bare_form.Build(), u""));
  engine.NewStaticOutline(0, u"Nouveau");
  engine.SetNeedAppearances(0);
  const std::string updated = engine.AppendToString(append_mode::kWholeFile);
  EXPECT_TRUE(IsSoundPdf(updated));
  EXPECT_THAT(OutputOnPdf(updated, {"qpdf", "--show-object=1", "{}"}), HasSubstr("/Outlines"));
  // Looks only at what follows the original bytes. The default resources were absent before, so
  // the edit has added them.
  EXPECT_THAT(updated.substr(bare_form.Build().size()),
              testing::AllOf(HasSubstr("/NeedAppearances false"), HasSubstr("/DR")));
}

TEST(Saving, AnUpdateOfARepairedFileHoldsEveryObject) {
  const std::string damaged =
      std::regex_replace(NumberedPagesPdf(2), std::regex("\\d{10} 00000 n"), "0000000000 00000 n");
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(damaged, u""));
  ASSERT_TRUE(engine.GetDocumentRepaired());
  engine.SetInformation(kTitle, u"Repaired");
  const std::string update = engine.AppendToString(1);
  // An ordinary update holds only what changed. Here the old table is useless, so the untouched
  // second page must be written again, and a Prev entry would send readers back to the zero
  // offsets.
  EXPECT_THAT(update, testing::AllOf(HasSubstr("(Page 2)"), Not(HasSubstr("/Prev"))));
  EXPECT_TRUE(IsSoundPdf(damaged + update));
  EXPECT_EQ(PdfText(damaged + update), "Page 1 Page 2");
  EXPECT_THAT(Info(damaged + update), HasSubstr("Repaired"));
}

TEST(Saving, AFullSaveWritesATrailerOfItsOwn) {
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(WithObjectStreams(NumberedPagesPdf(1)), u""));
  engine.SetInformation(kTitle, u"Updated");
  // The reloaded file has a cross-reference stream and an update behind it, so its trailer entries
  // include ones that describe those sections and not the document.
  ASSERT_TRUE(engine.LoadFromString(engine.AppendToString(0), u""));
  const int number = engine.CreateNewObject();
  engine.SetObjectFromString(number, "(new)");
  const std::string trailer = OutputOnPdf(engine.SaveToString(), {"qpdf", "--show-object=trailer", "{}"});
  // Size is the highest object number plus one, and the new object has the highest. The space
  // after it keeps a longer number from matching.
  EXPECT_THAT(trailer, HasSubstr("/Size " + std::to_string(number + 1) + " "));
  for (const char* key : {"/Prev", "/XRefStm", "/Type", "/W", "/Index", "/Filter", "/DecodeParms", "/Length"})
    EXPECT_THAT(trailer, Not(HasSubstr(key))) << key;
}

TEST(Saving, AppendingIsRefusedOnceTheEncryptionHasChanged) {
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(Encrypted(NumberedPagesPdf(1)), u"user"));
  // The existing bytes stay encrypted, and one file cannot mix them with plain objects, so an
  // update is impossible from here on.
  engine.Decrypt();
  EXPECT_EQ(engine.AppendToString(0), "");
  EXPECT_EQ(engine.AppendToFile(u"/no/such/file.pdf"), 0);
  // The code is that of the refusal and not of the missing directory, so the path was not what
  // stopped it.
  EXPECT_EQ(engine.LastErrorCode(), 411);
}

TEST(Saving, AFailedWriteLeavesTheFileAsItWas) {
  const TempDir dir;
  const std::string original = NumberedPagesPdf(2);
  const std::filesystem::path path = dir.Write("a.pdf", original);
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromFile(PathToWide(path), u""));
  {
    // With 100 bytes to spare, both the full save and the append run out of room partway. The
    // block ends the limit before the checks that follow.
    const FileSizeLimit limit(original.size() + 100);
    EXPECT_EQ(engine.SaveToFile(PathToWide(path)), 0);
    EXPECT_EQ(engine.LastErrorCode(), 403);
    EXPECT_EQ(engine.AppendToFile(PathToWide(path)), 0);
    EXPECT_EQ(engine.LastErrorCode(), 403);
  }
  EXPECT_EQ(ReadFile(path), original);
  // One entry in the directory means that no temporary file stays behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(Saving, AFileChangedUnderneathSinceLoadingIsNeverSavedWrong) {
  // The page's content lies far from the objects that loading reads, so that it is read only when saved.
  PdfBuilder builder;
  builder.AddPage(std::string(300'000, ' ') + "BT /F1 12 Tf 10 10 Td (late) Tj ET");
  const std::string original = builder.Build();
  // A cut file lacks content that is still to be read, so the save must fail. A replaced one can
  // be saved, and the "(late)" text found at the end shows that the engine goes on reading the
  // file it loaded, not the one now under that name.
  const struct {
    const char* change;
    void (*make)(const std::filesystem::path&);
    bool saved;
  } kCases[] = {
      {"cut short", [](const std::filesystem::path& path) { std::filesystem::resize_file(path, 1000); }, false},
      {"replaced under its name",
       [](const std::filesystem::path& path) { ASSERT_TRUE(ReplaceFile(path, NumberedPagesPdf(1))); }, true},
  };
  for (const auto& [change, make, saved] : kCases) {
    SCOPED_TRACE(change);
    const TempDir dir;
    const std::filesystem::path path = dir.Write("a.pdf", original);
    TZaltoPDF engine;
    ASSERT_TRUE(engine.LoadFromFile(PathToWide(path), u""));
    make(path);
    EXPECT_EQ(engine.SaveToFile(PathToWide(dir / "b.pdf")), saved);
    EXPECT_EQ(engine.LastErrorCode(), saved ? 0 : 401);
    EXPECT_EQ(std::filesystem::exists(dir / "b.pdf"), saved);
    EXPECT_EQ(engine.SaveToString().find("(late) Tj") != std::string::npos, saved);
  }
}

TEST(Saving, AFileThatTheUserMayNotWriteIsLeftAsItWas) {
  const TempDir dir;
  const std::string original = NumberedPagesPdf(1);
  const std::filesystem::path path = dir.Write("a.pdf", original);
  namespace fs = std::filesystem;
  // Others may enter the directory but not write to it, which stops the child when the test runs
  // as root. An ordinary user owns the directory and could swap the file by a rename, so there the
  // file's own read-only mode must be honoured.
  fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const int results = AsOrdinaryUser([&] {
    TZaltoPDF engine;
    if (!engine.LoadFromFile(PathToWide(path), u"")) return 98;
    engine.SetInformation(kTitle, u"Changed");
    const int saved = engine.SaveToFile(PathToWide(path)) == 0 && engine.LastErrorCode() == 403;
    const int appended = engine.AppendToFile(PathToWide(path)) == 0 && engine.LastErrorCode() == 403;
    // Each refusal gives one digit, so 11 means both, and 10 or 1 tells which one failed. 98 above
    // stands for a failed load.
    return saved * 10 + appended;
  });
  EXPECT_EQ(results, 11) << "both refused, with a code";
  EXPECT_EQ(ReadFile(path), original);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 1);
}

TEST(Saving, AKilledSaveLeavesAWholeFile) {
  const TempDir dir;
  const std::string original = NumberedPagesPdf(300);
  const std::filesystem::path path = dir.Write("a.pdf", original);
  // The delays are meant to stop the child at different moments, from loading to one of many
  // saves.
  for (const int milliseconds : {2, 10, 40}) {
    const pid_t child = fork();
    if (child == 0) {
      TZaltoPDF engine;
      engine.LoadFromFile(PathToWide(path), u"");
      // Saves over the same file without end; only the kill stops it.
      for (int save = 0;; ++save) {
        engine.SetInformation(kTitle, u"Save " + Latin1ToWide(std::to_string(save)));
        engine.SaveToFile(PathToWide(path));
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    const std::string now = ReadFile(path).value_or("");
    // Either no save was completed or the last completed one is whole down to page 300. An
    // unreadable file counts as empty and fails.
    EXPECT_TRUE(now == original || (IsSoundPdf(now) && PdfText(now, 300) == "Page 300")) << milliseconds;
  }
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromFile(PathToWide(path), u""));
  ASSERT_TRUE(engine.SaveToFile(PathToWide(path)));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);  // What the killed saves left.
}

TEST(Saving, NumbersIgnoreTheUsersLocale) {
  const FrenchLocale french;
  ASSERT_TRUE(french.Usable()) << "localedef made no French locale";
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(OnePagePdf("", "/MediaBox [0 0 595.276 841.89]"), u""));
  // Reading depends on the locale too: a parser that expects a comma would stop at 595.
  EXPECT_DOUBLE_EQ(engine.PageWidth(), 595.276);
  engine.SetLineWidth(0.5);
  engine.DrawLine(10.25, 20, 100, 200.75);
  engine.SetCropBox(1.5, 2, 300, 400);
  const std::string saved = engine.SaveToString();
  // The page box is found in the file's objects and the line's numbers in the page content, so
  // both are searched together.
  for (const char* number : {"595.276", "841.89", "0.5 w", "10.25 ", "200.75 ", "1.5 "})
    EXPECT_THAT(saved + engine.GetPageContentToString(), HasSubstr(number)) << number;
  EXPECT_TRUE(IsSoundPdf(saved));
}

TEST(Saving, ObjectsGivenAsTextAreAppended) {
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(NumberedPagesPdf(1), u""));
  const int number = engine.CreateNewObject();
  // The next number has not been created, so it cannot be filled.
  EXPECT_EQ(engine.SetObjectFromString(number + 1, "1"), 0);
  // The stated length of 1 is wrong; all 10 bytes of the data must be kept and written with their
  // true length.
  EXPECT_EQ(engine.SetObjectFromString(number, "<</Length 1>> stream\nwhole data\nendstream"), 1);
  ASSERT_TRUE(engine.LoadFromString(engine.AppendToString(0), u""));
  EXPECT_EQ(engine.GetObjectAsStreamToString(number), "whole data");
}

TEST(Saving, AHugeObjectNumberMakesNoHugeTable) {
  const std::string pdf = NumberedPagesPdf(1);
  TZaltoPDF engine;
  // The cut before startxref forces a scan, which finds the far object at the end.
  ASSERT_TRUE(engine.LoadFromString(pdf.substr(0, pdf.rfind("startxref")) + "\n90000000 0 obj (far) endobj", u""));
  const std::string saved = engine.SaveToString();
  // A table with a 20-byte row for every number up to 90,000,000 would take 1.8 GB.
  EXPECT_LT(saved.size(), 10'000u);
  EXPECT_EQ(OutputOnPdf(saved, {"qpdf", "--show-object=90000000", "{}"}), "(far)\n");
}

}  // namespace
}  // namespace veldomark
