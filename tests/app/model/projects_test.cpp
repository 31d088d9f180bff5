/*
 * Saves projects of several documents and checks them twice: from outside with Python and openssl,
 * and by opening them again. The ProjectFiles tests drive the commands through a scripted user,
 * whose answers are queued with Will before the command that asks for them. TakeShown hands over
 * the messages so far and clears them, so a test also calls it to drop messages it does not judge.
 * The ProjectFile tests need no workspace and work on bytes alone, with WriteProject and
 * ReadProject.
 */
#include <gmock/gmock.h>

#include <QDir>
#include <QFileInfo>

#include "app/model/commands/changes.h"
#include "app/model/commands/close.h"
#include "app/model/commands/create.h"
#include "app/model/commands/open.h"
#include "app/model/formats/stream_fields.h"
#include "app/model/formats/text_codecs.h"
#include "app/model/project/project_commands.h"
#include "app/model/util/files.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/text.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/pdf_variants.h"

namespace veldomark::app {
namespace {

using namespace test;
using enum Answer;
using testing::ElementsAre;

using Projects = InBothSpeedModes;

// Matches a message by a part of its text. A plain string beside it in ElementsAre must still
// match in full.
MATCHER_P(Says, text, "") { return arg.contains(text); }

// A reader of project files written from their published layout alone, with Python's struct and zlib: it writes each
// document to the folder it is given, and prints a line for each entry.
constexpr char kReader[] = R"(
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
at = 0
def take(n):
    global at
    assert at + n <= len(data), 'cut short'
    at += n
    return data[at - n:at]
def integer(): return struct.unpack('<i', take(4))[0]
def double(): return struct.unpack('<d', take(8))[0]
def ansi(): return take(integer())
def text(): return take(2 * integer()).decode('utf-16-le')
ansi(); build = integer(); text(); text(); count = integer()
for k in range(count):
    text(); double(); text(); name = text(); title = text()
    packed = zlib.decompress(ansi())
    document = packed[4:4 + struct.unpack('<i', packed[:4])[0]]
    open('%s/%d.pdf' % (sys.argv[2], k), 'wb').write(document)
    ansi(); encrypted = integer()
    codes = [int(g[2:] + g[:2], 16) for g in (lambda h: [h[i:i + 4] for i in range(0, len(h), 4)])(text())]
    cipher = bytes(c if c < 256 else ord(chr(c).encode('cp1252')) for c in codes)
    view = [integer() for _ in range(11)]
    print(title, encrypted, cipher[:16].hex(), cipher[16:].hex(), *view, sep='|')
assert at == len(data)
)";

// One line of the Python reader, split at its bars. The initialization vector and the cipher stay
// in hexadecimal; the view keeps its eleven numbers as text, in file order.
struct ReadEntry {
  std::string title, encrypted, iv, cipher;
  std::vector<std::string> view;
};

// Besides returning the entries, it leaves their documents in the folder as 0.pdf, 1.pdf and so
// on, in project order. A title with a bar in it would shift the fields after it.
std::vector<ReadEntry> ReadWithPython(const QString& project, const QString& folder) {
  std::vector<ReadEntry> entries;
  std::istringstream lines(OutputOf({"python3", "-c", kReader, project.toStdString(), folder.toStdString()}));
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string field; std::getline(parts, field, '|');) fields.push_back(field);
    entries.push_back({fields[0], fields[1], fields[2], fields[3], {fields.begin() + 4, fields.end()}});
  }
  return entries;
}

// Two digits make one byte, so "e9" gives 0xE9, and a last odd digit is left out. Comparing i + 1
// with the size also holds for an empty text, where size minus 1 would wrap.
std::string HexBytes(std::string_view hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return bytes;
}

// The reverse of HexBytes. Bytes are taken as unsigned because a negative char would index before
// the digits; 0xE9 splits into 14 and 9, which gives "e9".
std::string HexOf(std::string_view bytes) {
  std::string hex;
  constexpr char kDigits[] = "0123456789abcdef";
  for (const unsigned char c : bytes) hex += {kDigits[c >> 4], kDigits[c & 15]};
  return hex;
}

class ProjectTest : public Projects {
 protected:
  TProjectCommands commands_{workspace_};
  // Relies on the created document becoming the active one, which is what it returns.
  TDocItem& Create(const QString& name) {
    CreateDocument(workspace_, {.name = name, .page_width = 200, .page_height = 300});
    return *documents_.Active();
  }
};

using ProjectFiles = ProjectTest;
INSTANTIATE_TEST_SUITE_P(SpeedMode, ProjectFiles, testing::Bool());

TEST_P(ProjectFiles, ALockedProjectKeepsItsDocumentsPasswordsAndViews) {
  Open("plain.pdf", NumberedPagesPdf(3))
      .SetView({{2, 1, TZoomMode::kCustom, 150, TPagesAlign::kLeft, TPagesOrientation::k90}, 40, 70, 200, 700});
  // The password has to be queued first, as Open asks for it while it runs.
  user_.Will({QString("user")});
  TDocItem& locked = Open("locked.pdf", Encrypted(NumberedPagesPdf(2), 6));
  locked.SetRendering({.box = PageBox::kMedia});
  Create("Nouveau « 1 »");
  ASSERT_EQ(documents_.Count(), 3);

  const QString project = folders_.PathOf("Mes projets");
  // The path is given without an extension; the project's name after saving shows that .wox was
  // added.
  user_.Will({QString(project)});
  ASSERT_TRUE(commands_.SaveProject());
  EXPECT_THAT(user_.TakeShown(), ElementsAre("Sauvegarde du projet \"Mes projets\" effectuée !"));
  EXPECT_EQ(workspace_.project.name, project + ".wox");
  EXPECT_TRUE(documents_.ModifiedIds().empty());
  // The snowman has no code in Windows-1252, so this password would not survive being narrowed to
  // ANSI on its way to the file and back.
  user_.Will({PasswordChange{"", "clé ☃"}});
  commands_.LockProject();
  EXPECT_TRUE(workspace_.project.modified);
  user_.Will({QString(project + ".wox")});
  ASSERT_TRUE(commands_.SaveProject());
  user_.TakeShown();

  // An outside reader finds sound documents and the passwords that openssl deciphers with the configured key.
  const auto read = ReadWithPython(project + ".wox", folders_.PathOf(""));
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[0].title, "plain");
  // The scroll numbers set above as 40, 70, 200, 700 stand in the file as 200, 40, 700, 70, with
  // the vertical position last.
  EXPECT_THAT(read[0].view, ElementsAre("2", "4", "150", "2", "1", "0", "1", "200", "40", "700", "70"));
  EXPECT_EQ(read[1].encrypted, "1");
  EXPECT_THAT(read[2].view, ElementsAre("2", "2", "100", "1", "1", "1", "0", "100", "0", "100", "0"));
  EXPECT_TRUE(IsSoundPdf(folders_.Read("0.pdf")));
  EXPECT_TRUE(IsSoundPdf(folders_.Read("1.pdf"), "user"));
  EXPECT_TRUE(IsSoundPdf(folders_.Read("2.pdf")));
  // AES-128 takes a key of 16 bytes, hence the first 16 of the ANSI text, which openssl wants as
  // 32 hexadecimal digits.
  const std::string key = HexOf(TextToAnsi(workspace_.settings->password_key).substr(0, 16));
  EXPECT_EQ(OutputOf({"openssl", "enc", "-d", "-aes-128-cbc", "-K", key, "-iv", read[1].iv}, HexBytes(read[1].cipher)),
            "user");

  commands_.ResetProject();
  EXPECT_EQ(documents_.Count(), 0);
  EXPECT_FALSE(workspace_.project.IsOpen());
  user_.Will({QString("faux")});
  commands_.OpenProject(project + ".wox");
  user_.Will({Cancel()});
  commands_.OpenProject(project + ".wox");
  EXPECT_THAT(user_.TakeShown(),
              ElementsAre("Le mot de passe saisi est erroné !", "L'ouverture du projet est annulée !"));
  user_.Will({QString("clé ☃")});
  commands_.OpenProject(project + ".wox");
  EXPECT_THAT(user_.TakeShown(), ElementsAre());
  ASSERT_EQ(documents_.Count(), 3);
  EXPECT_EQ(workspace_.project.name, project + ".wox");
  EXPECT_FALSE(workspace_.project.modified);
  EXPECT_EQ(workspace_.recent_projects.Items().front(), project + ".wox");
  EXPECT_EQ(documents_.At(0).View()->layout.zoom_value, 150);
  EXPECT_EQ(documents_.At(0).View()->scroll_pos_v, 70);
  EXPECT_EQ(documents_.At(0).FileName(), folders_.PathOf("plain.pdf"));
  EXPECT_EQ(documents_.At(1).Rendering().box, PageBox::kMedia);
  // No answer was queued for this document's own password, so it has to come from the project.
  EXPECT_EQ(documents_.At(1).State().access.level, PasswordLevel::kUser);
  EXPECT_EQ(documents_.At(2).Title(), "Nouveau « 1 »");
  EXPECT_EQ(documents_.At(2).FileName(), "");
  EXPECT_EQ(TextOf(documents_.At(0)), "Page 1 Page 2 Page 3");
  EXPECT_EQ(documents_.Active(), &documents_.At(2));

  // Any change marks the project, and the program asks before it ends.
  ChangeText(documents_.At(0), "changed");
  EXPECT_TRUE(workspace_.project.modified);
  user_.Will({kCancel});
  EXPECT_FALSE(ConfirmQuit(workspace_));
  EXPECT_THAT(user_.TakeShown(),
              ElementsAre("Désirez-vous sauvegarder le projet \"Mes projets\" avant de quitter l'application ?"));
}

TEST_P(ProjectFiles, ACancelledOrFailedSaveLeavesTheEarlierProject) {
  Open("a.pdf", NumberedPagesPdf(1));
  Open("b.pdf", NumberedPagesPdf(2));
  const QString project = folders_.PathOf("p.wox");
  user_.Will({QString(project)});
  ASSERT_TRUE(commands_.SaveProject());
  user_.TakeShown();
  const std::string before = folders_.Read("p.wox");
  ChangeText(documents_.At(0), "changed");
  Create("new");

  // The scripted user cancels once the progress reaches 50 percent. The 101 set further down is
  // out of reach and so turns cancelling off.
  user_.cancel_at_percent = 50;
  user_.Will({QString(project)});
  EXPECT_FALSE(commands_.SaveProject());
  EXPECT_EQ(folders_.Read("p.wox"), before);
  EXPECT_EQ(workspace_.project.name, project);
  EXPECT_TRUE(workspace_.project.modified);
  EXPECT_FALSE(workspace_.project.saved);
  EXPECT_EQ(documents_.ModifiedIds().size(), 2u);

  // A folder that takes no file.
  user_.cancel_at_percent = 101;
  user_.Will({QString(folders_.PathOf("missing/p.wox"))});
  EXPECT_FALSE(commands_.SaveProject());
  // No message has been taken since the cancelled save, so the single one here also shows that
  // cancelling says nothing.
  EXPECT_THAT(user_.TakeShown(), ElementsAre("Erreur rencontrée lors de la sauvegarde du projet \"p\" ..."));
  EXPECT_EQ(workspace_.project.name, project);
  EXPECT_EQ(documents_.ModifiedIds().size(), 2u);
  EXPECT_THAT(user_.TakeShown(), ElementsAre());
}

TEST_P(ProjectFiles, ADamagedProjectOpensNothingAndReplacesNothing) {
  Open("a.pdf", NumberedPagesPdf(1));
  Open("b.pdf", NumberedPagesPdf(2));
  user_.Will({QString(folders_.PathOf("good.wox"))});
  ASSERT_TRUE(commands_.SaveProject());
  user_.TakeShown();
  const std::string good = folders_.Read("good.wox");
  std::string random(4000, '\0');
  for (size_t i = 0; i < random.size(); ++i) random[i] = static_cast<char>(i * 7919 % 251);
  std::string enlarged = good;
  // Five four-byte numbers, 20 bytes in all, come before the first entry; texts take the other 9.
  constexpr size_t kFirstEntry = 29;
  // The length is little-endian, so 0x7F in its third byte adds 127 * 65536, over eight million
  // characters, far more than the file holds.
  enlarged[kFirstEntry + 2] = 0x7F;  // The length of its first text.

  for (const auto& [name, bytes] : std::vector<std::pair<QString, std::string>>{
           {"truncated", good.substr(0, good.size() - 9)},
           {"random", random},
           {"enlarged", enlarged},
           {"empty", ""},
       }) {
    SCOPED_TRACE(name.toStdString());
    commands_.OpenProject(folders_.Write(name + ".wox", bytes));
    // One message and no question: the file is read through before the user is asked to give up
    // the open documents.
    EXPECT_THAT(user_.TakeShown(), ElementsAre(Says("Erreur rencontrée lors de l'ouverture du projet")));
    EXPECT_EQ(documents_.Count(), 2);
    EXPECT_EQ(workspace_.project.name, folders_.PathOf("good.wox"));
  }
  // An entry whose document the engine cannot load ends the reading; those before stay.
  std::string broken = WriteProject({}, {{.title = "one", .document = NumberedPagesPdf(1)},
                                         {.title = "two", .document = "no PDF"},
                                         {.title = "three", .document = NumberedPagesPdf(1)}});
  // As a project this file is well formed, so the question comes and needs an answer; the engine
  // meets "no PDF" after that.
  user_.Will({kYes});
  commands_.OpenProject(folders_.Write("broken.wox", broken));
  EXPECT_THAT(user_.TakeShown(), ElementsAre(Says("remplace les documents ouverts"),
                                             "Erreur rencontrée lors de l'ouverture du projet \"broken\" ..."));
  ASSERT_EQ(documents_.Count(), 1);
  EXPECT_EQ(documents_.At(0).Title(), "one");
  EXPECT_FALSE(workspace_.project.IsOpen());
}

TEST(ProjectFile, OlderLayoutsAndImpossibleViewsAreRead) {
  // Build 60: texts in ANSI, summaries after the password, no view.
  std::string old;
  StreamWriteAnsiString(old, "4.0.0.60");
  StreamWriteInteger(old, 60);
  StreamWriteAnsiString(old, "");
  StreamWriteAnsiString(old, "");
  StreamWriteInteger(old, 1);
  for (const char* text : {
           "1,2",
       })
    StreamWriteAnsiString(old, text);
  StreamWriteDouble(old, 43000.5);
  // The escape \xE9 stops at the t, which is no hexadecimal digit; a letter from a to f there
  // would be taken into it. The byte is é in Windows-1252, so the title reads "été".
  for (const char* text : {"PDF", "C:\\x\\\xE9t\xE9.pdf", "\xE9t\xE9"}) StreamWriteAnsiString(old, text);
  StreamWriteAnsiString(old, CompressAnsiString("%PDF-bytes"));
  StreamWriteAnsiString(old, "todo");
  StreamWriteInteger(old, 0);
  for (int i = 0; i < 1 + 1 + 1 + 4; ++i) StreamWriteAnsiString(old, "summary");
  const auto read = ReadProject(old);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->entries.size(), 1u);
  EXPECT_EQ(read->entries[0].title, "été");
  EXPECT_EQ(read->entries[0].document, "%PDF-bytes");
  EXPECT_EQ(read->entries[0].selected_pages, "1,2");
  EXPECT_FALSE(read->entries[0].view);

  // A project cut short between two entries reads those before.
  const std::string two = WriteProject({}, {{.title = "a"}, {.title = "b"}});
  const std::string one = WriteProject({}, {{.title = "a"}});
  // Both projects begin with a header of the same size and the same first entry, so this cut falls
  // between the entries while the stored count still says 2.
  std::string cut = two.substr(0, one.size());
  ASSERT_TRUE(ReadProject(cut));
  EXPECT_EQ(ReadProject(cut)->entries.size(), 1u);

  // The first seven values fall back to those of a new document's view: 2, 2, 100, 1, 1, 1, 0. In
  // the scroll pairs, 55 beside a 0 becomes 0, and -5 with 3 becomes 0 and 0.
  const ProjectView wild{9, -1, 0, 0, -3, 7, 4, 0, 55, -5, 3};
  EXPECT_EQ(wild.Checked(), (ProjectView{2, 2, 100, 1, 1, 1, 0, 0, 0, 0, 0}));
}

TEST(ProjectFile, CutOrDamagedBytesAreReadOrRefusedButNeverTrusted) {
  const std::string good = WriteProject({"stored", ""}, {{.title = "a", .document = NumberedPagesPdf(1)},
                                                         {.title = "b", .document = NumberedPagesPdf(2)}});
  for (size_t length = 0; length < good.size(); ++length) {
    const auto read = ReadProject(good.substr(0, length));
    if (read) {
      EXPECT_LT(read->entries.size(), 2u) << length;
    }
  }
  uint32_t seed = 1;
  for (int round = 0; round < 2000; ++round) {
    std::string damaged = good;
    for (int flip = 0; flip < 4; ++flip) {
      // Unsigned arithmetic wraps at 32 bits, so each run damages the same bytes. The first step
      // gives 1015568748, whose top byte, 60, is what gets written.
      seed = seed * 1664525 + 1013904223;
      damaged[seed % damaged.size()] = static_cast<char>(seed >> 24);
    }
    if (const auto read = ReadProject(damaged)) {
      EXPECT_LE(read->entries.size(), 2u);
    }
  }
}

}  // namespace
}  // namespace veldomark::app
