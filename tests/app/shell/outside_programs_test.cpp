/*
 * Checks what a click on a PDF link, or the command that opens an embedded file, hands to the
 * system's opener and after what question. A fake opener found through PATH appends its argument
 * to a file, which the tests read before and after. Prompts are answered from a timer that has to
 * be armed before the click or command that raises them; the test then waits for the recorded
 * question and checks its text and default button.
 */
#include <gmock/gmock.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "app/model/translation.h"
#include "app/model/util/files.h"
#include "tests/app/shell/main_window_fixture.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/temp_dir.h"

namespace veldomark::app {
namespace {

using namespace test;

/// What the window handed to the system's opener: a stand-in for it comes first on the path, and writes down each
/// address that it is given.
class RecordedOpener {
 public:
  RecordedOpener() : old_path_(qgetenv("PATH")) {
    const std::string script = "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + (bin_ / "opened").string() + "'\n";
    const std::filesystem::path opener = bin_.Write("xdg-open", script);
    // A search of PATH passes over a file without execute permission, so the system's own opener
    // would be found instead.
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    qputenv("PATH", QByteArray::fromStdString(bin_.Path().string()) + ":" + old_path_);
  }
  ~RecordedOpener() { qputenv("PATH", old_path_); }

  // No file means that nothing has been opened yet. The script ends each address with a newline,
  // so the empty piece after the last one is dropped.
  QStringList Opened() const {
    QFile file(QString::fromStdString((bin_ / "opened").string()));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
  }

 private:
  TempDir bin_;
  QByteArray old_path_;
};

/// A question as the user saw it, answered by Return.
struct Question {
  QString text;
  QString default_button;
};

class OutsidePrograms : public MainWindowFixture {
 protected:
  /// Presses Return in the next modal window, after noting its text and its default button.
  void ReturnInNextPrompt(std::optional<Question>& seen) {
    // Tries again every 10 ms until a modal window is up. The caller's variable is held by
    // reference, so it has to outlive the wait.
    QTimer::singleShot(10, [this, &seen] {
      QWidget* prompt = QApplication::activeModalWidget();
      if (!prompt) return ReturnInNextPrompt(seen);
      Question question;
      for (const QLabel* label : prompt->findChildren<QLabel*>()) question.text += label->text();
      for (const QPushButton* button : prompt->findChildren<QPushButton*>()) {
        if (button->isDefault()) question.default_button = button->text();
      }
      seen = question;
      QTest::keyClick(prompt->focusWidget() ? prompt->focusWidget() : prompt, Qt::Key_Return);
    });
  }
  /// Clicks on a link, once the pointer over it has found it.
  void ClickLinkAt(QPointF point) {
    PageView& view = View();
    const QPoint at = view.TransformOf(0).ToImage(point).toPoint();
    QTest::mouseMove(view.viewport(), at);
    // The click depends on the hot spot that the pointer's move turns up, so this waits up to 5
    // seconds for one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.HoverHotSpot(); }, 5000));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
  }

  RecordedOpener opener_;
};

/// One link for each address, 20 points high, from the bottom of the page up.
std::string LinksPdf(const std::vector<std::string>& addresses) {
  PdfBuilder pdf;
  std::string annotations;
  for (int i = 0; i < std::ssize(addresses); ++i) {
    // Leaves a gap of 5 points between links: the first spans 5 to 25, the second 30 to 50. The
    // test clicks at 15 + 25 * i, the middle of link i.
    const int bottom = 5 + 25 * i;
    // The address goes into the PDF string unescaped: balanced parentheses, as in "alert(1)", are
    // fine, but a lone one or a backslash would change the string.
    annotations += "<< /Type /Annot /Subtype /Link /Rect [10 " + std::to_string(bottom) + " 150 " +
                   std::to_string(bottom + 20) + "] /A << /S /URI /URI (" + addresses[i] + ") >> >> ";
  }
  pdf.AddPage("", "/Annots [" + annotations + "]");
  return pdf.Build();
}

TEST_F(OutsidePrograms, ReturnOpensOnlyWebAndMailAddressesAndAScriptIsNeverHandedOn) {
  struct Case {
    std::string address;
    bool asked;  ///< With Yes as the default; otherwise the user is told, and nothing is opened.
    // Also picks the default button expected of a question: "&Oui" if set, "&Non" if not.
    bool opened_by_return;
  };
  const std::vector<Case> cases = {
      {"https://example.org/a", true, true}, {"mailto:someone@example.org", true, true},
      {"file:///etc/passwd", true, false},   {"smb://server/share/run.exe", true, false},
      {"javascript:alert(1)", false, false}, {"JavaScript:alert(2)", false, false},
  };
  std::vector<std::string> addresses;
  for (const Case& c : cases) addresses.push_back(c.address);
  Open("links.pdf", LinksPdf(addresses));

  for (int i = 0; i < std::ssize(cases); ++i) {
    const Case& c = cases[i];
    const QString address = QString::fromStdString(c.address);
    std::optional<Question> seen;
    ReturnInNextPrompt(seen);
    // The opener's file grows from case to case, so each case is judged against what it held just
    // before the click.
    const QStringList before = opener_.Opened();
    ClickLinkAt({80, 15.0 + 25 * i});
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.has_value(); }, 5000)) << c.address;
    EXPECT_THAT(seen->text.toStdString(), testing::HasSubstr(c.address));
    if (c.asked) {
      EXPECT_EQ(seen->default_button, c.opened_by_return ? Tr("&Oui") : Tr("&Non")) << c.address;
    } else {
      EXPECT_EQ(seen->text, Tr("L'adresse \"%s\" est un script : elle n'est pas ouverte.", address));
    }
    if (c.opened_by_return) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return opener_.Opened().size() > before.size(); }, 5000)) << c.address;
    } else {
      // There is no event to wait for when nothing should happen, so an opener started by mistake
      // gets 200 ms to write its line.
      QTest::qWait(200);
      EXPECT_EQ(opener_.Opened(), before) << c.address;
    }
  }
}

TEST_F(OutsidePrograms, AnAttachmentIsOpenedOnlyOnceTheUserHasSaidYesToItsName) {
  PdfBuilder pdf;
  pdf.AddPage("");
  const std::string file = pdf.AddStream("", "[Desktop Entry]\nExec=touch /tmp/owned\n");
  const std::string spec =
      pdf.Add("<< /Type /Filespec /F (evil.desktop) /UF (evil.desktop) /EF << /F " + file + " >> >>");
  pdf.AddToCatalog("/Names << /EmbeddedFiles << /Names [(evil) " + spec + "] >> >>");
  TDocItem& document = Open("attached.pdf", pdf.Build());
  document.SetChosenAttachment(1);
  // The folder may already hold such copies, so the test compares the list before and after
  // instead of expecting it to be empty.
  const auto copies = [] { return QDir(PrivateFolder()).entryList({"WOX_AttachedFile*"}, QDir::Files); };
  const QStringList before = copies();

  std::optional<Question> seen;
  ReturnInNextPrompt(seen);
  window_.Parts().actions.Refresh();
  ASSERT_TRUE(window_.Parts().actions.Run("DocAttachOpen"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return seen.has_value(); }, 5000));
  EXPECT_THAT(seen->text.toStdString(), testing::HasSubstr("evil.desktop"));
  // With No as the default, Return declines, which is why neither a copy nor a call to the opener
  // may follow.
  EXPECT_EQ(seen->default_button, Tr("&Non"));
  QTest::qWait(100);
  EXPECT_EQ(copies(), before);  // Not even written out.
  EXPECT_TRUE(opener_.Opened().isEmpty());
}

}  // namespace
}  // namespace veldomark::app
