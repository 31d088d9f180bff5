/*
 * Writes files into a temporary directory, opens them lazily and compares what the reads return
 * with the bytes written. One test reads stretches in scattered order, some of them partly or
 * wholly outside the file. The other changes the file between an early read and a later one, and
 * checks the later bytes together with Intact(). Both take their contents from Sample().
 */
#include "platform/system/lazy_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "platform/system/files.h"
#include "tests/support/temp_dir.h"

namespace veldomark {
namespace {

namespace fs = std::filesystem;

/// Three pieces and a bit, so that a read can start in one piece and end in another that was never read.
std::string Sample() {
  std::string bytes(200'000, 0);
  // The period of 23 shares no factor with a power of two, so a piece put in the wrong place shows
  // as wrong letters: byte 0 is 'a', while byte 65,536 is 'j', as 65,536 % 23 is 9.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 23);
  return bytes;
}

TEST(LazyFile, ReadsAnyStretchAsTheFileHoldsIt) {
  const test::TempDir dir;
  const std::string bytes = Sample();
  const auto file = LazyFile::Open(dir.Write("a.pdf", bytes));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Size(), std::ssize(bytes));
  const struct {
    int64_t position, count;
  } kStretches[] = {{150'000, 10}, {0, 5}, {65'530, 20}, {-7, 3}, {199'990, 100}, {300'000, 4}, {0, 200'000}};
  for (const auto& [position, count] : kStretches) {
    // The position is clamped but the count is kept: {-7, 3} expects the first three bytes, and
    // {300'000, 4} starts at 200'000, where substr gives an empty view instead of throwing. At
    // 199'990, substr itself cuts 100 bytes to 10.
    const size_t start = static_cast<size_t>(std::clamp<int64_t>(position, 0, std::ssize(bytes)));
    EXPECT_EQ(file->Read(position, count), std::string_view(bytes).substr(start, static_cast<size_t>(count)))
        << position;
  }
  EXPECT_TRUE(file->Intact());
  // Neither a directory nor a missing path gives a file, whereas an empty file opens and reads as
  // empty.
  EXPECT_FALSE(LazyFile::Open(dir.Path()));
  EXPECT_FALSE(LazyFile::Open(dir / "missing.pdf"));
  const auto empty = LazyFile::Open(dir.Write("empty.pdf", ""));
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->Read(0, 10), "");
}

TEST(LazyFile, AFileChangedUnderneathReadsAsZerosAndIsNoLongerIntact) {
  const test::TempDir dir;
  const std::string bytes = Sample();
  const struct {
    const char* change;
    std::function<void(const fs::path&)> make;
    bool intact;
  } kCases[] = {
      {"cut short", [](const fs::path& path) { fs::resize_file(path, 1000); }, false},
      {"rewritten in place",
       [&](const fs::path& path) {
         std::this_thread::sleep_for(std::chrono::milliseconds(10));  // A coarse clock would hide the rewrite.
         // Mode "r+" overwrites the first bytes without truncating, so the size stays the same and
         // cannot give the change away.
         FILE* out = std::fopen(path.c_str(), "r+");
         std::fputs("changed", out);
         std::fclose(out);
       },
       false},
      {"replaced by another file under its name",
       [&](const fs::path& path) { ASSERT_TRUE(ReplaceFile(path, std::string(bytes.size(), 'x'))); }, true},
  };
  for (const auto& [change, make, intact] : kCases) {
    SCOPED_TRACE(change);
    const fs::path path = dir.Write("a.pdf", bytes);
    const auto file = LazyFile::Open(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Read(0, 10), bytes.substr(0, 10));
    make(path);
    // This stretch lies far beyond the ten bytes read first. After a replacement the old contents
    // are still expected, since the open file is not the one that now has the name.
    const std::string_view later = file->Read(150'000, 10);
    EXPECT_EQ(later, intact ? bytes.substr(150'000, 10) : std::string(10, '\0'));
    EXPECT_EQ(file->Intact(), intact);
    EXPECT_EQ(file->Read(0, 10), bytes.substr(0, 10));  // What was read before stays as it was.
  }
}

}  // namespace
}  // namespace veldomark
