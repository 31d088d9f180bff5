/*
 * Checks that font answers written to a cache file are found by a later FontAnswers object, and
 * are dropped once something they rest on has changed. Remember takes the answer together with a
 * function that names the paths it depends on. Each check of what was kept uses a new object on
 * the same cache path, as a next run would.
 */
#include "platform/fonts/font_answers.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <functional>

#include "platform/system/files.h"
#include "tests/support/temp_dir.h"

namespace veldomark {
namespace {

namespace fs = std::filesystem;
using Answer = FontAnswers::Answer;

/// Sets a path's modification time, to seconds since 1970; the clock of the file system is too coarse to tell apart
/// changes made one after the other.
void SetModified(const fs::path& path, time_t seconds) {
  // The first entry is the access time, which UTIME_OMIT leaves alone; the second is the
  // modification time.
  const timespec times[] = {{0, UTIME_OMIT}, {seconds, 0}};
  utimensat(AT_FDCWD, path.c_str(), times, 0);
}

TEST(FontAnswers, AreKeptForTheNextRunWhileNothingTheyDependOnChanges) {
  const test::TempDir dir;
  const fs::path config = dir.Write("fonts.conf", "<fontconfig/>");
  const fs::path folder = dir / "fonts";
  fs::create_directory(folder);
  const fs::path cache = dir / "cache" / "answers";
  {
    FontAnswers answers(cache);
    answers.Remember("serif", {"/fonts/a.ttf", 2}, [&] { return std::vector{config, folder}; });
    // That no font was found is an answer too: Find then gives an empty Answer, whereas a name
    // never asked about gives nullopt.
    answers.Remember("missing", {}, [] { return std::vector<fs::path>(); });
  }
  const FontAnswers again(cache);
  EXPECT_EQ(again.Find("serif"), (Answer{"/fonts/a.ttf", 2}));
  EXPECT_EQ(again.Find("missing"), Answer());
  EXPECT_EQ(again.Find("sans"), std::nullopt);
  // Without a cache path there is nothing to find.
  const FontAnswers none({});
  EXPECT_EQ(none.Find("serif"), std::nullopt);
}

TEST(FontAnswers, AreForgottenWhenWhatTheyDependOnChanges) {
  // Each case makes one change between remembering and finding. An ASSERT_TRUE that fails inside a
  // lambda leaves only that lambda, and the loop goes on.
  const struct {
    const char* change;
    std::function<void(const fs::path& config, const fs::path& folder, const fs::path& cache)> make;
    bool kept;
  } kCases[] = {
      {"nothing", [](auto&, auto&, auto&) {}, true},
      {"a configuration file rewritten", [](const fs::path& config, auto&, auto&) { SetModified(config, 2000); },
       false},
      {"a font added to a folder",
       [](auto&, const fs::path& folder, auto&) { ASSERT_TRUE(ReplaceFile(folder / "b.ttf", "font")); }, false},
      {"a folder that was missing created",
       [](auto&, const fs::path& folder, auto&) { fs::create_directory(folder / "new"); }, false},
      {"the language", [](auto&, auto&, auto&) { setenv("LANG", "ja_JP.UTF-8", 1); }, false},
      {"a damaged file",
       [](auto&, auto&, const fs::path& cache) { ASSERT_TRUE(ReplaceFile(cache, "font answers 1\nx")); }, false},
  };
  for (const auto& [change, make, kept] : kCases) {
    SCOPED_TRACE(change);
    const test::TempDir dir;
    const fs::path config = dir.Write("fonts.conf", "<fontconfig/>");
    const fs::path folder = dir / "fonts";
    fs::create_directory(folder);
    // Times far in the past make a later change show: a file added to the folder moves its time
    // from 1000 to the present.
    SetModified(config, 1000);
    SetModified(folder, 1000);
    const fs::path cache = dir / "answers";
    const char* language = std::getenv("LANG");
    // Copied, because setenv may invalidate the pointer that getenv returned.
    const std::string former_language = language ? language : "";
    // The last path does not exist yet; an answer may depend on something being absent.
    FontAnswers(cache).Remember("serif", {"/fonts/a.ttf", 0}, [&] {
      return std::vector{config, folder, folder / "new"};
    });
    make(config, folder, cache);
    EXPECT_EQ(FontAnswers(cache).Find("serif").has_value(), kept);
    // Put back before the next case, whose answer would otherwise be remembered under the changed
    // language.
    setenv("LANG", former_language.c_str(), 1);
  }
}

}  // namespace
}  // namespace veldomark
