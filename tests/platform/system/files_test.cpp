/*
 * Checks how files are replaced, how leftovers of killed saves are cleared and how streams buffer.
 * A replacement is written to a hidden file beside the document and takes its name on Commit, so
 * the old content stays whole until then. Counting the folder's entries shows whether a temporary
 * file was left behind or wrongly removed.
 */
#include "platform/system/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "tests/support/temp_dir.h"

namespace veldomark {
namespace {

namespace fs = std::filesystem;

class Files : public testing::Test {
 protected:
  // Hidden files count as well, which is how temporary ones are noticed.
  long FileCount() const { return std::distance(fs::directory_iterator(dir_.Path()), fs::directory_iterator()); }

  test::TempDir dir_;
  // Must be declared after dir_, since members are initialised in that order and this one writes
  // into the folder.
  fs::path file_ = dir_.Write("é.pdf", "old");
};

TEST_F(Files, ReplacingKeepsPermissions) {
  const auto permissions = static_cast<fs::perms>(0640);
  fs::permissions(file_, permissions);
  ASSERT_TRUE(ReplaceFile(file_, "new"));
  EXPECT_EQ(ReadFile(file_), "new");
  EXPECT_EQ(fs::status(file_).permissions(), permissions);
  EXPECT_EQ(FileCount(), 1);
}

TEST_F(Files, ReplacingALinkReplacesTheLinkAndNothingOutsideTheFolder) {
  test::TempDir outside;
  const fs::path live = outside.Write("live", "outside"), dangling = outside / "dangling";
  fs::create_symlink(live, dir_ / "to live");
  fs::create_symlink(dangling, dir_ / "to nothing");
  fs::create_symlink("to nothing", dir_ / "to a link");
  for (const char* name : {"to live", "to nothing", "to a link"}) {
    ASSERT_TRUE(ReplaceFile(dir_ / name, name)) << name;
    EXPECT_FALSE(fs::is_symlink(dir_ / name)) << name;
    EXPECT_EQ(ReadFile(dir_ / name), name);
  }
  EXPECT_EQ(ReadFile(live), "outside");
  // symlink_status does not follow a link, so even a dangling one created there would be noticed.
  EXPECT_FALSE(fs::exists(fs::symlink_status(dangling)));
  EXPECT_EQ(FileCount(), 4);
}

TEST_F(Files, AFullDiskLeavesTheOldFile) {
  rlimit old_limit{};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  // The hard limit stays as it was, because an unprivileged process could not raise it again
  // afterwards.
  const rlimit small{100, old_limit.rlim_max};
  // By default this signal would kill the test; ignored, it lets the write fail with an error.
  std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  const std::error_code error = TryReplaceFile(file_, std::string(1000, 'x'));
  // Restored before the checks, so that a failure report can still be written.
  setrlimit(RLIMIT_FSIZE, &old_limit);

  EXPECT_EQ(error, std::errc::file_too_large);
  EXPECT_EQ(ReadFile(file_), "old");
  EXPECT_EQ(FileCount(), 1);
}

TEST_F(Files, AnOpenInputOrAFolderIsNeverReplaced) {
  // A second name for the same file, so the open input must be recognised by more than its path.
  fs::create_hard_link(file_, dir_ / "alias");
  auto input = FileStream::OpenForReading(file_);
  // Each says why, for the user to be told.
  EXPECT_EQ(TryReplaceFile(dir_ / "alias", "new"), std::errc::text_file_busy);
  EXPECT_EQ(TryReplaceFile(dir_.Path(), "new"), std::errc::is_a_directory);
  EXPECT_EQ(TryReplaceFile(dir_ / "gone" / "new", "new"), std::errc::no_such_file_or_directory);
  input.reset();
  EXPECT_TRUE(ReplaceFile(file_, "new"));
}

TEST_F(Files, ASaveRemovesWhatAKilledSaveOfTheSameDocumentLeft) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const auto replacement = FileReplacement::Begin(file_);
    // Flushed, so that the bytes are in the file and not lost with the process.
    if (replacement && replacement->Output().Write(std::string(10'000, 'x'))) replacement->Output().Flush();
    // SIGKILL runs no destructors, so the temporary file stays. It also keeps the child from going
    // on into the parent's part of the test.
    raise(SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_EQ(FileCount(), 2);  // The hidden file of the killed save beside the document, which is still whole.
  EXPECT_EQ(ReadFile(file_), "old");
  // Neither may be removed: one belongs to another document, the other has an ending unlike that
  // of a temporary file.
  const fs::path others[] = {dir_.Write(".other.pdf.saving-0123abcd", ""), dir_.Write(".é.pdf.saving-kept", "")};

  const auto running = FileReplacement::Begin(file_);
  ASSERT_TRUE(running);
  ASSERT_TRUE(ReplaceFile(file_, "new"));  // Removes the leftover, but not what the running save writes.
  // The document, the two others and the file of the running save.
  EXPECT_EQ(FileCount(), 4);
  for (const fs::path& other : others) EXPECT_TRUE(FileExists(other)) << other;
  ASSERT_TRUE(running->Output().Write("newer"));
  ASSERT_TRUE(running->Commit());
  EXPECT_EQ(ReadFile(file_), "newer");
  EXPECT_EQ(FileCount(), 3);
}

TEST_F(Files, OpeningADocumentRemovesWhatAKilledSaveOfItLeft) {
  const auto running = FileReplacement::Begin(file_);
  ASSERT_TRUE(running);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const auto replacement = FileReplacement::Begin(file_);
    if (replacement && replacement->Output().Write(std::string(10'000, 'x'))) replacement->Output().Flush();
    raise(SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // The document, the running save's file and the killed one's.
  ASSERT_EQ(FileCount(), 3);

  RemoveSaveLeftovers(file_);
  EXPECT_EQ(FileCount(), 2);  // The killed save's file is gone, the running one's kept.
  ASSERT_TRUE(running->Output().Write("new"));
  ASSERT_TRUE(running->Commit());
  EXPECT_EQ(ReadFile(file_), "new");
  EXPECT_EQ(FileCount(), 1);
}

TEST_F(Files, TheTemporaryNameOfALongDocumentNameFits) {
  // The name has 243 bytes. A dot in front and an ending such as ".saving-0123abcd" add 17, which
  // passes the usual limit of 255.
  const fs::path long_name = dir_.Write(std::string(237, 'a') + "é.pdf", "old");  // Cut inside the "é".
  EXPECT_TRUE(ReplaceFile(long_name, "new"));
  EXPECT_EQ(ReadFile(long_name), "new");
}

TEST_F(Files, StreamsReadBackTheirBufferedWrites) {
  const std::string large(3'000'000, 'x');
  const auto file = FileStream::OpenForUpdate(file_);
  MemoryStream memory("old");
  // The file and the memory stream must behave alike, step by step.
  for (Stream* stream : std::initializer_list<Stream*>{file.get(), &memory}) {
    stream->SeekToEnd();
    stream->Write("er");
    // The text is now "older". The huge count is cut to what is there, and the position stays at
    // the end for the next write.
    EXPECT_EQ(stream->ReadAt(2, 1'000'000'000'000), "der");
    stream->Write(large);
    stream->Write("!");
    ASSERT_TRUE(stream->Insert(0, "c"));
    // Inserting at the front moves the position along with the bytes behind it.
    EXPECT_EQ(stream->Position(), stream->Size());
    EXPECT_TRUE(stream->ReadAll() == "colder" + large + "!");
    ASSERT_TRUE(stream->SetSize(4));
    EXPECT_EQ(stream->ReadAll(), "cold");
  }
}

}  // namespace
}  // namespace veldomark
