#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>

#include "engine/api/zalto_pdf.h"
#include "platform/system/files.h"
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

TEST(Saving, EditsSurviveRepeatedAppendsAndAFullSave) {
  const std::string classic = NumberedPagesPdf(2);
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
    ASSERT_TRUE(engine.AppendToFile(PathToWide(path)));

    const std::string appended = *ReadFile(path);
    EXPECT_THAT(appended, StartsWith(original));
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
  engine.SetAppendInputFromString(WithObjectStreams(NumberedPagesPdf(1)));
  const std::string result = engine.AppendToString(2);
  EXPECT_TRUE(IsSoundPdf(result));
  EXPECT_EQ(PdfText(result), "Page 1 Page 2");
  EXPECT_EQ(engine.AppendToString(0), NumberedPagesPdf(2) + engine.AppendToString(1));
}

TEST(Saving, AppendingIsRefusedOnceTheEncryptionHasChanged) {
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(Encrypted(NumberedPagesPdf(1)), u"user"));
  engine.Decrypt();
  EXPECT_EQ(engine.AppendToString(0), "");
  EXPECT_EQ(engine.AppendToFile(u"/no/such/file.pdf"), 0);
  EXPECT_EQ(engine.LastErrorCode(), 411);
}

TEST(Saving, AFailedWriteLeavesTheFileAsItWas) {
  const TempDir dir;
  const std::string original = NumberedPagesPdf(2);
  const std::filesystem::path path = dir.Write("a.pdf", original);
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromFile(PathToWide(path), u""));
  {
    const FileSizeLimit limit(original.size() + 100);
    EXPECT_EQ(engine.SaveToFile(PathToWide(path)), 0);
    EXPECT_EQ(engine.AppendToFile(PathToWide(path)), 0);
  }
  EXPECT_EQ(ReadFile(path), original);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(Saving, ObjectsGivenAsTextAreAppended) {
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(NumberedPagesPdf(1), u""));
  const int number = engine.CreateNewObject();
  EXPECT_EQ(engine.SetObjectFromString(number + 1, "1"), 0);
  EXPECT_EQ(engine.SetObjectFromString(number, "<</Length 1>> stream\nwhole data\nendstream"), 1);
  ASSERT_TRUE(engine.LoadFromString(engine.AppendToString(0), u""));
  EXPECT_EQ(engine.GetObjectAsStreamToString(number), "whole data");
}

TEST(Saving, AHugeObjectNumberMakesNoHugeTable) {
  const std::string pdf = NumberedPagesPdf(1);
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(pdf.substr(0, pdf.rfind("startxref")) + "\n90000000 0 obj (far) endobj", u""));
  const std::string saved = engine.SaveToString();
  EXPECT_LT(saved.size(), 10'000u);
  EXPECT_EQ(OutputOnPdf(saved, {"qpdf", "--show-object=90000000", "{}"}), "(far)\n");
}

}  // namespace
}  // namespace veldomark
