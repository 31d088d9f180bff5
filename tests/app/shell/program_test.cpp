/*
 * Runs the built program as a child process on a virtual X display and steers it with keystrokes
 * sent from bash scripts. Each session gets a temporary folder as its home and an otherwise empty
 * environment, so settings of the person running the tests cannot leak in. A script waits for one
 * window title after another, and its exit code tells whether the whole chain came through. The
 * test then examines the files left in the home folder, or the figures the script printed. The
 * last test needs no display: it checks the text of a desktop entry directly.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "app/shell/file_types.h"
#include "platform/system/files.h"
#include "tests/support/app/french_numbers.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_files.h"

namespace veldomark::app {
namespace {

using namespace test;
using testing::HasSubstr;

/// The display number that xvfb-run starts looking from. Its own search for a free one races when two tests start
/// together, and two programs on one display steal each other's windows.
std::string FirstDisplay() { return std::to_string(100 + getpid() % 800); }

/// Starts the program, dismisses the error about the corrupt file, makes a document, saves it, and quits. There is no
/// window manager, so the script gives each window the focus itself.
constexpr char kFirstSession[] = R"(
  set -e
  focus() {  # A window found may be gone by the time it is focused: look again.
    for _ in 1 2 3 4 5; do
      xdotool search --sync --onlyvisible --name "$1" windowfocus --sync 2>/dev/null && { sleep 0.3; return 0; }
      sleep 0.3
    done
    return 1
  }
  "$1" corrupt.pdf good.pdf &
  trap 'kill $! 2>/dev/null || true' EXIT
  focus '^PDF Veldomark$'; xdotool key Return
  focus ' - good$'; xdotool key ctrl+n
  focus ' - Document '; xdotool key ctrl+s
  focus '^Enregistrer un fichier PDF$'; xdotool key ctrl+a type made; xdotool key Return
  focus ' - made$'; xdotool key ctrl+q
  focus '^PDF Veldomark$'; xdotool key Return
  wait $!
)";

TEST(Program, AFirstSessionOnARealDisplay) {
  const TempDir home;
  // A bare header with no objects behind it, so opening it must raise the error window that the
  // script waits for first.
  home.Write("corrupt.pdf", "%PDF-1.7");
  home.Write("good.pdf", NumberedPagesPdf(3));
  // env -i drops every variable, so all that the program needs is named here, and -C makes the
  // relative file names in the script resolve inside the home folder. The lone "-" becomes $0,
  // which leaves the program's path as $1. xdotool's --sync waits for a window that never comes,
  // so timeout is what ends a stuck session, with a nonzero code.
  const ProcessResult session =
      RunProgram({"env", "-i", "-C", home.Path(), "HOME=" + home.Path().string(), "PATH=/usr/bin:/bin",
                  "LANG=" + std::string(kFrenchLocale), "LOCPATH=" + FrenchLocaleFolder().string(), "xvfb-run", "-a",
                  "-n", FirstDisplay(), "timeout", "100", "bash", "-c", kFirstSession, "-",
                  QCoreApplication::applicationDirPath().toStdString() + "/pdfveldomark"});
  // The script's last command waits for the program, so 0 also means that the program itself ended
  // with 0.
  ASSERT_EQ(session.exit_code, 0) << session.output << session.errors;

  EXPECT_TRUE(IsSoundPdf(ReadFile(home / "made.pdf").value_or("")));
  // The settings file is UTF-16, so it is converted before it is searched. H0 must name the file
  // just saved, not good.pdf, which was opened before it.
  EXPECT_THAT(OutputOf({"iconv", "-f", "UTF-16", "-t", "UTF-8", home / ".config/PDF Veldomark/PDFVeldomark.ini"}),
              AllOf(HasSubstr("Unicode=1"), HasSubstr("Language=4"), HasSubstr("H0=" + (home / "made.pdf").string())));
  EXPECT_TRUE(FileExists(home / ".local/share/applications/pdfveldomark.desktop"));
  // The program may add a desktop entry for itself, but the user's default applications, which
  // mimeapps.list holds, must stay untouched.
  EXPECT_FALSE(FileExists(home / ".config/mimeapps.list"));
}

/// The same with an installed copy, in English: its catalogues, renderer and icon must have come along.
constexpr char kInstalledSession[] = R"(
  set -e
  focus() {  # A window found may be gone by the time it is focused: look again.
    for _ in 1 2 3 4 5; do
      xdotool search --sync --onlyvisible --name "$1" windowfocus --sync 2>/dev/null && { sleep 0.3; return 0; }
      sleep 0.3
    done
    return 1
  }
  "$1" good.pdf &
  trap 'kill $! 2>/dev/null || true' EXIT
  focus ' - good$'; xdotool key ctrl+n
  focus ' - Document '; xdotool key ctrl+s
  focus '^Save a PDF file$'; xdotool key ctrl+a type made; xdotool key Return
  focus ' - made$'; xdotool key ctrl+q
  focus '^PDF Veldomark$'; xdotool key Return
  wait $!
)";

TEST(Program, RunsOnceInstalled) {
  const TempDir prefix, home;
  // The test binary lies one folder below the root of the build tree, and cmake --install wants
  // that root.
  const std::string build = QDir(QCoreApplication::applicationDirPath() + "/..").absolutePath().toStdString();
  OutputOf({"cmake", "--install", build, "--prefix", prefix.Path()});
  EXPECT_THAT(ReadFile(prefix / "share/applications/pdfveldomark.desktop").value_or(""),
              AllOf(HasSubstr("\nExec=pdfveldomark %F"), HasSubstr("\nIcon=pdfveldomark\n")));
  EXPECT_TRUE(FileExists(prefix / "share/icons/hicolor/scalable/apps/pdfveldomark.svg"));

  home.Write("good.pdf", NumberedPagesPdf(2));
  const ProcessResult session =
      RunProgram({"env", "-i", "-C", home.Path(), "HOME=" + home.Path().string(), "PATH=/usr/bin:/bin", "LANG=C.UTF-8",
                  "xvfb-run", "-a", "-n", FirstDisplay(), "timeout", "100", "bash", "-c", kInstalledSession, "-",
                  (prefix / "bin/pdfveldomark").string()});
  ASSERT_EQ(session.exit_code, 0) << session.output << session.errors;
  EXPECT_TRUE(IsSoundPdf(ReadFile(home / "made.pdf").value_or("")));
  // Started through bin, the program still writes the full path of the binary under lib into the
  // user's entry, quoted, whereas the installed entry above relies on PATH.
  EXPECT_THAT(ReadFile(home / ".local/share/applications/pdfveldomark.desktop").value_or(""),
              HasSubstr("Exec=\"" + (prefix / "lib/pdfveldomark/pdfveldomark").string() + "\" %F"));
}

/// Opens a hostile file, closes its tab while the workers draw it, notes the memory that the program then holds, and
/// quits, timing the program's end from the last key.
constexpr char kClosingSession[] = R"script(
  set -e
  focus() {  # A window found may be gone by the time it is focused: look again.
    for _ in 1 2 3 4 5; do
      xdotool search --sync --onlyvisible --name "$1" windowfocus --sync 2>/dev/null && { sleep 0.3; return 0; }
      sleep 0.3
    done
    return 1
  }
  resident() { awk '/^VmRSS/ { print $2 * 1024 }' /proc/$1/status; }
  "$1" opened.pdf &
  program=$!
  trap 'kill $program 2>/dev/null || true' EXIT
  focus ' - opened$'; sleep 1; xdotool key ctrl+w
  focus ' - Home$'; sleep 1; echo "resident $(resident $program)"
  xdotool key ctrl+q
  focus '^PDF Veldomark$'; xdotool key Return
  start=$(date +%s%N)
  wait $program
  echo "ended $(( ($(date +%s%N) - start) / 1000000 ))"
)script";

/// A page under `levels` page-tree nodes, one inside the other.
std::string DeepPageTree(int levels) {
  PdfBuilder pdf;
  std::string node = "2 0 R";
  // Each turn reserves the kid first, because the parent must name it before it is written. With 3
  // levels the loop writes two nodes, and the third, written below, holds the page.
  for (int level = 1; level < levels; ++level) {
    const std::string kid = pdf.Reserve();
    pdf.Set(node, "<</Type/Pages/Kids[" + kid + "]/Count 1>>");
    node = kid;
  }
  const std::string page = pdf.Reserve();
  pdf.Set(node, "<</Type/Pages/Kids[" + page + "]/Count 1>>");
  const std::string content = pdf.AddStream("", "0 0 1 rg 10 10 100 100 re f");
  pdf.Set(page, "<</Type/Page/MediaBox[0 0 200 200]/Contents " + content + ">>");
  return pdf.Build();
}

// Holds a function rather than the bytes, so that a file is built only when its own test runs.
struct HostileFile {
  std::string_view name;
  std::string (*make)();
};
// GoogleTest finds this by its name and prints the file's name instead of the raw bytes of the
// struct.
void PrintTo(const HostileFile& file, std::ostream* out) { *out << file.name; }

class ClosingAHostileFile : public testing::TestWithParam<HostileFile> {};

TEST_P(ClosingAHostileFile, EndsAtOnceAndLetsGoOfWhatItsWorkersHeld) {
  const TempDir home;
  home.Write("opened.pdf", GetParam().make());
  const ProcessResult session =
      RunProgram({"env", "-i", "-C", home.Path(), "HOME=" + home.Path().string(), "PATH=/usr/bin:/bin", "LANG=C.UTF-8",
                  "xvfb-run", "-a", "-n", FirstDisplay(), "timeout", "60", "bash", "-c", kClosingSession, "-",
                  QCoreApplication::applicationDirPath().toStdString() + "/pdfveldomark"});
  ASSERT_EQ(session.exit_code, 0) << session.output << session.errors;
  long resident = 0, ended = 0;
  // Skips whatever was printed before the figures. The space in the format below also matches the
  // line break between them, so "resident 104857600" and "ended 240" on two lines give both
  // numbers and a count of 2.
  const size_t figures = session.output.find("resident ");
  ASSERT_NE(figures, std::string::npos) << session.output;
  ASSERT_EQ(std::sscanf(session.output.c_str() + figures, "resident %ld ended %ld", &resident, &ended), 2)
      << session.output;
  // Both sides are bytes: the script multiplies the kilobytes of VmRSS by 1024, and 160 << 20 is
  // 167,772,160.
  EXPECT_LT(resident, 160L << 20);  // About what it holds before opening anything.
  // Milliseconds. The clock starts after the last Return, so the wait for the closing question is
  // not counted.
  EXPECT_LT(ended, 1000);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
const HostileFile kHostileFiles[] = {
    {"PagesWhoseContentDecodesWithoutEnd", [] { return TestFile("endless_pages.pdf"); }},
    {"AnImageOfAFewBytesThatDeclaresSixtyThousandPixelsSquare", [] { return TestFile("jbig2_huge_page.pdf"); }},
    {"APageUnderAHundredThousandLevelsOfItsTree", [] { return DeepPageTree(100'000); }},
};
INSTANTIATE_TEST_SUITE_P(Program, ClosingAHostileFile, testing::ValuesIn(kHostileFiles),
                         [](const testing::TestParamInfo<HostileFile>& info) { return std::string(info.param.name); });

TEST(Program, ItsPathCannotBreakOutOfTheDesktopEntry) {
  // Two layers of escaping meet here: quoting puts a backslash before $ and ", and the entry's
  // string format doubles that backslash. A percent sign is doubled so that it is not read as a
  // field code, while the real code %F stays outside the quotes.
  EXPECT_THAT(DesktopEntry("/a b/$x\"%/veldomark").toStdString(), HasSubstr(R"(Exec="/a b/\\$x\\"%%/veldomark" %F)"));
}

}  // namespace
}  // namespace veldomark::app
