/*
 * Drives the pop-up that edits an object's value, on small PDFs built in memory. Each test opens
 * its document through the fixture, shows the pop-up for an ObjectRef at a screen point, types
 * into its line or memo or triggers an action, and then reads the widgets, the document or what
 * the user was told. The pop-up is shown again only after Cancel, or after Return has closed it.
 */
#include "app/viewer/object_popup.h"

#include <gmock/gmock.h>

#include <QAction>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>

#include "app/model/commands/object_values.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/pdf_variants.h"

namespace veldomark::app {
namespace {

using namespace test;

/// Field 1 a one-line text, field 2 a text of several lines.
std::string TextFieldsPdf() {
  // Reserve gives both object numbers before their bodies exist, because the page lists its
  // widgets in /Annots while each widget names the page in /P.
  PdfBuilder pdf;
  const std::string line = pdf.Reserve(), memo = pdf.Reserve();
  const std::string page = pdf.AddPage("", "/Annots [" + line + " " + memo + "]");
  pdf.Set(line,
          "<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) /V (old) /Rect [10 160 150 180] /P " + page + " >>");
  // 4096 is bit 13 of the field flags, Multiline, which makes this a field of several lines.
  pdf.Set(memo, "<< /Type /Annot /Subtype /Widget /FT /Tx /T (notes) /V (first) /Ff 4096 /Rect [10 60 150 120] /P " +
                    page + " >>");
  pdf.AddToCatalog("/AcroForm << /Fields [" + line + " " + memo + "] >>");
  return pdf.Build();
}

ObjectRef Field(int index) { return {ObjectRef::Kind::kField, index, 1, "Texte"}; }

TEST_F(WorkspaceFixture, ALinksAddressIsOpenedFromThePopUpAsAClickOnTheLinkWouldOpenIt) {
  PdfBuilder pdf;
  // The stored address is only x: each case puts its own address in the memo, so what gets opened
  // is the pop-up's text and not the file's.
  pdf.AddPage("", "/Annots [<< /Type /Annot /Subtype /Link /Rect [10 10 90 40] /A << /S /URI /URI (x) >> >>]");
  TDocItem& document = Open("link.pdf", pdf.Build());
  ObjectPopup popup(workspace_, nullptr);
  const ObjectRef link{ObjectRef::Kind::kComment, 1, 1, "Link"};
  QAction* open = nullptr;
  for (QAction* action : popup.findChildren<QAction*>()) {
    if (action->text() == Tr("&Ouvrir le lien")) open = action;
  }
  ASSERT_TRUE(open);
  struct Case {
    QString address;
    QStringList shown;
    QStringList opened;
  };
  const Case cases[] = {
      {"https://example.org",
       {Tr("Désirez-vous ouvrir l'url \"%s\" ?", "https://example.org")},
       {"https://example.org"}},
      {"javascript:app.alert(1)",
       {Tr("L'adresse \"%s\" est un script : elle n'est pas ouverte.", "javascript:app.alert(1)")},
       {}},
  };
  for (const Case& c : cases) {
    user_.opened_elsewhere.clear();
    popup.ShowObject(document, link, QPoint(100, 100));
    popup.Memo().setPlainText(c.address);
    // Only the case that asks gets an answer; the script is refused with a message and no
    // question.
    if (!c.opened.isEmpty()) user_.Will({Answer::kYes});
    open->trigger();
    EXPECT_EQ(user_.TakeShown(), c.shown);
    EXPECT_EQ(user_.opened_elsewhere, c.opened);
    popup.Cancel();
  }
}

TEST_F(WorkspaceFixture, ThePopUpStaysOnTheScreenNearItsEdges) {
  TDocItem& document = Open("fields.pdf", TextFieldsPdf());
  ObjectPopup popup(workspace_, nullptr);
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // Shown once in the middle to learn its size, window frame included, which the points below
  // depend on.
  popup.ShowObject(document, Field(2), area.center());
  const QSize size = popup.frameGeometry().size();
  popup.Cancel();
  // Just wide enough for the pop-up beside the pointer, but not for the arrow that stands it off.
  for (const QPoint at : {area.center(), QPoint(area.right() - size.width() - 5, area.center().y()),
                          QPoint(area.right() - 5, area.bottom() - 5)}) {
    // For an area ending at x = 1919 and a pop-up 300 wide, the second point is x = 1614, where 5
    // pixels are left to spare. The last point leaves room neither to the right nor below.
    popup.ShowObject(document, Field(2), at);
    EXPECT_TRUE(area.contains(popup.frameGeometry())) << at.x() << "," << at.y();
    popup.Cancel();
  }
}

TEST_F(WorkspaceFixture, ReturnAppliesAOneLineValueAndBreaksALineOfTheMemo) {
  TDocItem& document = Open("fields.pdf", TextFieldsPdf());
  ObjectPopup popup(workspace_, nullptr);
  popup.ShowObject(document, Field(1), QPoint(100, 100));
  QTest::keyClicks(&popup.Line(), "er");
  QTest::keyClick(&popup.Line(), Qt::Key_Return);
  EXPECT_FALSE(popup.isVisible());
  // Read from the document, so Return must have stored the value and not just closed the window.
  EXPECT_EQ(ReadObjectValue(workspace_, document, Field(1))->text, "older");

  popup.ShowObject(document, Field(2), QPoint(100, 100));
  QTest::keyClick(&popup.Memo(), Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(&popup.Memo(), Qt::Key_Return);
  EXPECT_TRUE(popup.isVisible());
  EXPECT_EQ(popup.Memo().toPlainText(), "first\n");
  popup.Cancel();
}

TEST_F(WorkspaceFixture, ThePopUpTakesBackWhatWasTypedAndOnlyWhereItMayApply) {
  TDocItem& document = Open("fields.pdf", TextFieldsPdf());
  ObjectPopup popup(workspace_, nullptr);

  popup.ShowObject(document, Field(1), QPoint(100, 100));
  ASSERT_TRUE(popup.isVisible());
  EXPECT_FALSE(popup.UndoAction().isEnabled());  // Nothing typed yet.
  QTest::keyClicks(&popup.Line(), "er");
  EXPECT_EQ(popup.Line().text(), "older");
  ASSERT_TRUE(popup.UndoAction().isEnabled());
  // One undo takes back both letters, since the line edit joins consecutive typing into one step.
  popup.UndoAction().trigger();
  EXPECT_EQ(popup.Line().text(), "old");
  popup.Cancel();

  popup.ShowObject(document, Field(2), QPoint(100, 100));
  QTest::keyClick(&popup.Memo(), Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(&popup.Memo(), " and more");
  ASSERT_TRUE(popup.UndoAction().isEnabled());
  while (popup.UndoAction().isEnabled()) popup.UndoAction().trigger();
  // Undoing ends at the field's value and not at an empty memo: filling the memo when it is shown
  // must leave no step to undo.
  EXPECT_EQ(popup.Memo().toPlainText(), "first");
  popup.Cancel();

  // Without the right to fill in, the value is shown but nothing can be typed or taken back.
  user_.Will({QString("user")});
  // The answer queued above is the password asked for on opening.
  TDocItem& locked = Open("locked.pdf", Encrypted(TextFieldsPdf(), 3, {"--form=n", "--annotate=n", "--modify=none"}));
  popup.ShowObject(locked, Field(1), QPoint(100, 100));
  ASSERT_TRUE(popup.isVisible());
  QTest::keyClicks(&popup.Line(), "x");
  EXPECT_EQ(popup.Line().text(), "old");
  EXPECT_FALSE(popup.UndoAction().isEnabled());
  popup.Cancel();
}

}  // namespace
}  // namespace veldomark::app
