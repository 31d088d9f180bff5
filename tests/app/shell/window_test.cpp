/*
 * Drives a whole main window through the `Window` fixture: a test writes PDFs made in memory into
 * the user's folders, opens them, runs commands by id or sends mouse and key events, then reads
 * the result from the model, the view or the pixels. A modal dialog holds up the call that opens
 * it, so what is to be done in it is armed with `InNextDialog` or `AcceptNextDialog` before that
 * call. Gtest builds the fixture anew for each test, in French, which is why expected texts are
 * French unless a test changes the language.
 */
#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include "app/model/commands/changes.h"
#include "app/shell/home_page.h"
#include "app/shell/main_form.h"
#include "app/ui/icon_table.h"
#include "app/ui/icons.h"
#include "app/ui/theme.h"
#include "app/ui/widgets/detail_list.h"
#include "app/ui/widgets/inactive_veil.h"
#include "app/ui/widgets/tab_strip.h"
#include "app/viewer/dashboard/pages.h"
#include "app/viewer/document_views.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/scope_guards.h"
#include "tests/app/shell/window_fixture.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/pdf_variants.h"

namespace veldomark::app {
namespace {

using namespace test;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// Walks the icon table itself, so a row added to it is covered without a change here. An empty
// file name at size 22 means a missing picture, and the failure names the row's role.
TEST_F(Window, EveryIconThatAFeatureDeclaresHasItsPicture) {
  for (const IconRow& row : IconTable()) EXPECT_NE(IconFile(Icon(row.role), 22), "") << row.role;
}

// Compares the window's texts before and after the change, those of hidden widgets included, since
// a text that was missed may not be on view.
TEST_F(Window, ChangesItsLanguageAllAtOnce) {
  Open("a.pdf", NumberedPagesPdf(2));
  const QStringList french = AllTexts();
  Model().settings.Change([](Settings& settings) { settings.ui.language = Language::kEnglish; });
  Settle();
  const QStringList english = AllTexts();
  EXPECT_THAT(english, AllOf(Contains("&View"), Contains("Thumbnails")));
  // `Tr` takes the French text and now answers in English. A text that it gives back unchanged
  // reads the same in both languages and proves nothing, so it is skipped; one that it changes
  // must be gone from the window.
  for (const QString& text : french) {
    if (Tr(qUtf8Printable(text)) != text) {
      EXPECT_THAT(english, Not(Contains(text)));
    }
  }
}

// Has no expectation of its own: it passes when every chosen action has run and the window has
// painted after it, without a crash or a hang.
TEST_F(Window, EveryViewerCommandIsHarmlessWithAndWithoutADocument) {
  // An action that opens a modal dialog does not return from `trigger()` until the dialog closes.
  // This timer also fires in the dialog's own event loop and presses Return there, so the loop
  // below can go on.
  QTimer dismiss;
  QObject::connect(&dismiss, &QTimer::timeout, [] {
    if (QWidget* dialog = QApplication::activeModalWidget()) QTest::keyClick(dialog, Qt::Key_Return);
  });
  dismiss.start(5);
  // The three passes run the actions with no document opened, then after a first one and after a
  // second, as switching between documents is a case apart. The count of open documents names each
  // file.
  for (const bool with_document : {false, true, true}) {
    if (with_document) Open(QString::number(Model().documents.Count()) + ".pdf", NumberedPagesPdf(5));
    for (QAction* action : window_->actions()) {
      // Narrows the window's actions to the viewer's by the start of their names; the others may
      // change or save documents, which is not the matter here.
      if (!action->objectName().contains(QRegularExpression("^(Viewer|Mode|Dashboard|Tab)"))) continue;
      action->trigger();
      // Paints at once and not at some later event, so that trouble in drawing shows at the action
      // that caused it.
      window_->repaint();
    }
  }
}

TEST_F(Window, EachDocumentScrollsByItselfUntilItIsStopped) {
  Open("a.pdf", NumberedPagesPdf(40));
  TDocItem& first = *Model().documents.Active();
  Open("b.pdf", NumberedPagesPdf(40));
  TDocItem& second = *Model().documents.Active();
  QAction& play = *window_->Parts().actions.Find("ViewerPlayScroll");
  // Tells whether the active view scrolls down by itself, from two positions 400 ms apart. It
  // reads `View()` at each call, so it follows whichever document is active; forty pages leave
  // room to scroll in all the checks.
  const auto moves = [&] {
    const double before = View().ScrollPosition().y();
    QTest::qWait(400);
    return View().ScrollPosition().y() > before;
  };

  // Opening b.pdf made it the active document, so the first must be made active again before its
  // scrolling starts.
  Model().documents.SetActive(first.Id());
  ASSERT_TRUE(Run("ViewerPlayScroll"));
  EXPECT_TRUE(moves());
  Model().documents.SetActive(second.Id());
  Settle();
  // The one action serves all documents, so its check mark has to follow the active one: off for
  // the second, which was never started, and on again for the first, whose scrolling outlives the
  // switch.
  EXPECT_FALSE(play.isChecked());
  EXPECT_FALSE(moves());
  Model().documents.SetActive(first.Id());
  Settle();
  EXPECT_TRUE(play.isChecked());
  EXPECT_TRUE(moves());

  // Choosing a viewer mode ends the scrolling, and the action must say so as well as the view.
  ASSERT_TRUE(Run("ModeViewerZoom"));
  Settle();
  EXPECT_FALSE(play.isChecked());
  EXPECT_FALSE(moves());
}

// The error dialog is modal, so its Return is armed before the file opens. The bytes end inside
// the first object and hold no page, so no document may be added and the home page has to stay in
// view.
TEST_F(Window, GoesOnAfterOpeningOnlyACorruptFile) {
  AcceptNextDialog();
  Open("corrupt.pdf", "%PDF-1.7\n1 0 obj <<");
  EXPECT_EQ(Model().documents.Count(), 0);
  EXPECT_TRUE(window_->findChild<HomePage*>()->isVisible());
  const QImage home = window_->grab().toImage();
  // Counts the distinct colours at every third pixel in both directions, which is enough to tell a
  // drawn page from a flat one without comparing it to a stored picture.
  std::set<QRgb> colors;
  for (int y = 0; y < home.height(); y += 3) {
    for (int x = 0; x < home.width(); x += 3) colors.insert(home.pixel(x, y));
  }
  EXPECT_GT(colors.size(), 20);  // Texts and icons, not an empty frame.

  // The window must still work after the failure: a new blank document has to replace the home
  // page's picture and have its one page.
  ASSERT_TRUE(Run("DocCreateBlank"));
  Settle();
  EXPECT_NE(window_->grab().toImage(), home);
  EXPECT_EQ(View().PageCount(), 1);
}

// Builds a one-page file with an update that adds four pages, then cuts off its end. All five
// pages must come back, so the repair has to find the update's objects and not fall back to the
// first version.
TEST_F(Window, AFileWhoseLastUpdateWasCutShortOpensWholeAndSaysItWasRepaired) {
  TZaltoPDF writer;
  ASSERT_EQ(writer.LoadFromString(NumberedPagesPdf(1), u""), 1);
  writer.NewPages(4);
  const std::string updated = writer.AppendToString(0);
  // The last "xref\n" is the tail of the closing `startxref` keyword, so the cut takes away the
  // offset and the end mark that a reader starts from, while the objects before them stay.
  Open("cut.pdf", updated.substr(0, updated.rfind("xref\n")));
  EXPECT_EQ(View().PageCount(), 5);
  // Hidden labels are found too, so visibility is part of the test.
  const auto labels = window_->findChildren<QLabel*>();
  EXPECT_TRUE(std::ranges::any_of(labels, [](const QLabel* label) {
    return label->isVisible() && label->text() == "Ce document contenait des erreurs et a été réparé.";
  }));
}

// With four pages, the contents are objects 3, 5, 7 and 9 and the pages 4, 6, 8 and 10. A cut
// before object 9 loses one page, a cut before object 7 loses two, and a cut at the end loses
// none, so nothing is added to the message. The page tree still counts four, so lost pages keep
// their places.
TEST_F(Window, ARepairedFileSaysHowManyPagesItCouldNotRead) {
  const std::string whole = NumberedPagesPdf(4);
  const struct {
    std::string bytes;
    QString said;
  } cases[] = {
      // Each page's content comes just before it, from object 3 on: the cuts lose the last page, and then the third.
      {whole.substr(0, whole.find("9 0 obj")),
       " " + Tr("Une page n'a pas pu être lue : elle reste blanche ou incomplète.")},
      {whole.substr(0, whole.find("7 0 obj")),
       " " + Tr("%d pages n'ont pas pu être lues : elles restent blanches ou incomplètes.", 2)},
      {whole.substr(0, whole.rfind("xref\n")), ""},
  };
  // Earlier documents stay open during the loop, so the exact text and the visibility together tie
  // the message to the file just opened.
  for (int i = 0; i < std::ssize(cases); ++i) {
    Open(QString("cut%1.pdf").arg(i), cases[i].bytes);
    EXPECT_EQ(View().PageCount(), 4);
    // The second sentence follows the first in the same label, which is why the texts in `said`
    // start with a space.
    const QString expected = "Ce document contenait des erreurs et a été réparé." + cases[i].said;
    const auto labels = window_->findChildren<QLabel*>();
    EXPECT_TRUE(std::ranges::any_of(labels, [&](const QLabel* label) {
      return label->isVisible() && label->text() == expected;
    })) << expected.toStdString();
  }
}

// Tab 0 belongs to no document, so document i has tab i + 1. Dragging tab 3 onto tab 1 turns a, b,
// c into c, a, b, and the model must take the same order.
TEST_F(Window, TabsFollowTheDocumentsBothWays) {
  for (const char* name : {"a.pdf", "b.pdf", "c.pdf"}) Open(name, NumberedPagesPdf(1));
  TabStrip& strip = *window_->findChild<TabStrip*>();
  // Taken before the drag starts, since tabs move under the mouse and `tabRect(1)` could then give
  // another place.
  const QPoint target = strip.tabRect(1).center();
  QTest::mousePress(&strip, Qt::LeftButton, {}, strip.tabRect(3).center());
  QTest::mouseMove(&strip, target);
  QTest::mouseRelease(&strip, Qt::LeftButton, {}, target);
  EXPECT_EQ(Model().documents.At(0).Title(), "c");
  EXPECT_EQ(window_->windowTitle(), "PDF Veldomark (5.0.0.139) - c");

  // Closes c, the active document. Its right neighbour a takes over, and the strip, the view and
  // the model must agree on that.
  QTest::keyClick(window_.get(), Qt::Key_W, Qt::ControlModifier);
  EXPECT_EQ(strip.tabText(strip.currentIndex()), "a");
  EXPECT_EQ(&View().Document(), Model().documents.Active());
  // Tab 0 leaves the documents open but none of them active.
  QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.tabRect(0).center());
  EXPECT_EQ(Model().documents.Active(), nullptr);
}

// Makes a history that forks: deletions "first" and "second", two undos back to the start, then
// "branch". The tree's root is the opened file, its child 0 is "first" with "second" below it, and
// its child 1 is "branch".
TEST_F(Window, TheHistoryDialogShowsBranchesAndRestoresOne) {
  Open("a.pdf", NumberedPagesPdf(3));
  TDocItem& document = *Model().documents.Active();
  // Deletes the first page and records the result as a snapshot under `reason`. The engine scope
  // covers both steps, so the document stays loaded from the change until it is recorded.
  const auto delete_page = [&](const QString& reason) {
    const EngineScope engine(document);
    engine->DeletePages(1, 1);
    UpdateDocument(Model(), document, reason, DocumentChange::Everything());
  };
  delete_page("first");
  delete_page("second");
  EXPECT_TRUE(Run("DocUndo") && Run("DocUndo"));
  // The document is back in its opened state, so there is nothing further to undo.
  EXPECT_FALSE(Run("DocUndo"));
  delete_page("branch");

  InNextDialog([](QWidget& dialog) {
    QTreeWidget& tree = *dialog.findChild<QTreeWidget*>();
    // The dialog starts on the current snapshot, where Return must do nothing. The tree is looked
    // at after that, while the dialog is still open.
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible()) << "The current snapshot cannot be restored";
    EXPECT_EQ(tree.topLevelItem(0)->child(1), tree.currentItem());
    // Chooses "second", on the branch that was left. It lies two deletions from the three-page
    // start, so one page is expected, where "branch" has two.
    tree.setCurrentItem(tree.topLevelItem(0)->child(0)->child(0));
    QTest::keyClick(&dialog, Qt::Key_Return);
  });
  Run("DocUndoRedo");
  EXPECT_EQ(View().PageCount(), 1);
}

// Fills in the dialog as a user would, then has qpdf judge the recorded bytes, so the result does
// not rest on the engine's own reading of what it wrote.
TEST_F(Window, TheProtectionDialogEncryptsTheActiveDocument) {
  Open("a.pdf", NumberedPagesPdf(1));
  InNextDialog([](QWidget& dialog) {
    dialog.findChildren<QRadioButton*>()[3]->click();  // 128-bit AES.
    // The count is checked first because the fields are told apart by their order alone. The
    // second password has a letter outside ASCII.
    const auto passwords = dialog.findChildren<QLineEdit*>();
    ASSERT_EQ(passwords.size(), 2);
    passwords[0]->setText("lecteur");
    passwords[1]->setText("maître");
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
      if (button->text() == "&Appliquer") button->click();
    }
  });
  ASSERT_TRUE(Run("DocEncrypt"));
  const TDocItem& document = *Model().documents.Active();
  EXPECT_TRUE(document.State().access.encrypted);
  // Reads the snapshot that the command recorded, at the history's current index. qpdf opens it
  // with the first password and names the method AESv2, which is AES with a 128-bit key.
  const std::string pdf = *document.History().Read(document.History().CurrentIndex());
  EXPECT_THAT(RunOnPdf(pdf, {"qpdf", "--show-encryption", "--password=lecteur", "{}"}).output,
              testing::HasSubstr("AESv2"));
}

TEST_F(Window, TheEditorOffersSignatureFieldsThatTheSigningFeatureSigns) {
  Open("a.pdf", NumberedPagesPdf(1));
  // The "Add" gallery offers it after the other fields.
  auto* gallery = window_->Parts().actions.Find("GalleryObjectsAdd")->menu<QMenu*>();
  ASSERT_TRUE(gallery);
  // The menu is never popped up here, so the signal is sent by hand to let whatever prepares the
  // entries run before they are read.
  emit gallery->aboutToShow();
  const QList<QAction*> entries = gallery->actions();
  const auto button = std::ranges::find(entries, window_->Parts().actions.Find("FieldCreateButton"));
  // Both checks must come before `std::next(button)` is read: past the end there is no entry to
  // compare.
  ASSERT_NE(button, entries.end());
  ASSERT_NE(std::next(button), entries.end());
  EXPECT_EQ(*std::next(button), window_->Parts().actions.Find("FieldCreateSign"));

  // Running the command places no field yet; it leaves the action checked, the tool waiting for a
  // place on the page.
  ASSERT_TRUE(Run("FieldCreateSign"));
  EXPECT_TRUE(window_->Parts().actions.Find("FieldCreateSign")->isChecked()) << "armed in the editor";
}

// Writes the gallery as a list of names, headers in brackets, so one comparison covers the
// entries, their order and the category of each. A new entry has to be added to the list at its
// place.
TEST_F(Window, TheAddGalleryOffersEachCategoryUnderItsHeader) {
  Open("a.pdf", NumberedPagesPdf(1));
  auto* gallery = window_->Parts().actions.Find("GalleryObjectsAdd")->menu<QMenu*>();
  ASSERT_TRUE(gallery);
  emit gallery->aboutToShow();
  QStringList shown;
  for (const QAction* entry : gallery->actions()) {
    shown += entry->isSeparator() ? "[" + entry->text() + "]" : entry->objectName();
    // Headers are separators that carry a text and need no picture; each real entry must have one.
    if (!entry->isSeparator()) {
      EXPECT_FALSE(entry->icon().isNull()) << entry->objectName().toStdString();
    }
  }
  EXPECT_EQ(shown, QStringList({"[Polices]",
                                "InsertFontStandard",
                                "InsertFontTrueType",
                                "InsertFontOpenType",
                                "InsertFontType1",
                                "InsertFontCjk",
                                "[Formulaires]",
                                "FieldCreateText",
                                "FieldCreateScrollbox",
                                "FieldCreateCombobox",
                                "FieldCreateCheckbox",
                                "FieldCreateRadioBtn",
                                "FieldCreateButton",
                                "FieldCreateSign",
                                "[Annotations]",
                                "AnnotCreateFreeText",
                                "AnnotCreateNote",
                                "AnnotCreateComment",
                                "AnnotCreateHelp",
                                "AnnotCreateInsert",
                                "AnnotCreateKey",
                                "AnnotCreateNewParagraph",
                                "AnnotCreateParagraph",
                                "AnnotCreateStamp",
                                "[Objets]",
                                "BookmarkManager",
                                "DocAttach",
                                "InsertText",
                                "InsertImage",
                                "InsertBarCode",
                                "[Vecteurs]",
                                "InsertVectorPen",
                                "InsertVectorLine",
                                "InsertVectorPolyLine",
                                "InsertVectorArc",
                                "InsertVectorCurve",
                                "InsertVectorRectangle",
                                "InsertVectorRectangleRounded",
                                "InsertVectorCircle",
                                "InsertVectorEllipse",
                                "InsertVectorPie",
                                "InsertVectorPolygon",
                                "[Vecteurs (Formes)]",
                                "InsertArrowChevron",
                                "InsertArrowSingle",
                                "InsertArrowDouble",
                                "InsertArrowTriple",
                                "InsertArrowQuad",
                                "InsertArrowBlockSingle",
                                "InsertArrowBlockDouble",
                                "InsertArrowCornerSingle",
                                "InsertArrowCornerDouble"}));

  // The bookmark and attached-files managers open from the gallery as from their own buttons.
  const QList<QAction*> entries = gallery->actions();
  for (const auto& [id, title] : {std::pair{"BookmarkManager", "Gestionnaire de signets"},
                                  std::pair{"DocAttach", "Gestion des fichiers joints"}}) {
    // The dialog's step writes here by reference, so the string has to live until `Settle` is
    // over. It stays empty if no dialog comes, and the comparison of titles then fails.
    QString opened;
    InNextDialog([&opened](QWidget& dialog) {
      opened = dialog.windowTitle();
      dialog.close();
    });
    const auto entry = std::ranges::find(entries, QString(id), &QAction::objectName);
    ASSERT_NE(entry, entries.end());
    // Triggering a disabled action does nothing, so without this check a failure would show as a
    // missing title and hide its cause.
    ASSERT_TRUE((*entry)->isEnabled()) << id;
    (*entry)->trigger();
    Settle();
    EXPECT_EQ(opened, title) << id;
  }
}

// The document is opened with the user password of a file that forbids changes, which gives the
// reader's level and not the owner's. The command must then refuse, and the security page must
// give the reason.
TEST_F(Window, TheSecurityListOfADocumentOpenedByItsReaderSaysWhyItCannotBeProtected) {
  InNextDialog([](QWidget& prompt) {
    // Types into the field that has the focus, or into the prompt itself while none has it.
    QTest::keyClicks(prompt.focusWidget() ? prompt.focusWidget() : &prompt, "user");
    QTest::keyClick(&prompt, Qt::Key_Return);
  });
  Open("locked.pdf", Encrypted(NumberedPagesPdf(1), 4, {"--modify=none"}));
  ASSERT_EQ(Model().documents.Active()->State().access.level, PasswordLevel::kUser);
  EXPECT_FALSE(Run("DocEncrypt"));
  QString told;
  // Gathers the texts of all the box's labels, as the sentence may stand in any of them, and then
  // closes the box.
  InNextDialog([&told](QWidget& box) {
    for (const QLabel* label : box.findChildren<QLabel*>()) told += label->text();
    QTest::keyClick(&box, Qt::Key_Return);
  });
  emit ShowPage(kSecurityPage).RowActivated(0);
  Settle();
  EXPECT_THAT(told.toStdString(), testing::HasSubstr("Veuillez vous connecter en tant que propriétaire"));
}

// Leaves a document at a chosen view, closes the window and builds another over the same folders,
// so what is restored must have come through the saved files.
TEST_F(Window, ReadingIsResumedAfterARestart) {
  // A maximized window would not keep the size given next, and the height of 500 is looked for
  // after the restart.
  window_->showNormal();
  window_->resize(700, 500);
  const std::string pdf = NumberedPagesPdf(40);
  Open("a.pdf", pdf);
  // Nothing has been read before, so there is no place to resume.
  EXPECT_FALSE(Run("ViewerResumeRead"));
  Run("ViewerColumnAdd");
  View().SetZoomValue(150);
  View().ScrollTo({120, 3000});
  // A copy, as `Start` destroys this window and its views before the comparison.
  const TViewItem left = View().CurrentView();
  AcceptNextDialog();
  ASSERT_TRUE(window_->close());

  Start();
  EXPECT_EQ(window_->height(), 500);
  // The same bytes come back under another name, and resuming must still give the column, the zoom
  // of 150 and the scroll position that were left.
  Open("renamed.pdf", pdf);
  AcceptNextDialog();
  ASSERT_TRUE(Run("ViewerResumeRead"));
  EXPECT_TRUE(View().CurrentView() == left);
}

// The page is 72 by 144 points and turned by 90 degrees, so it shows as 144 by 72, which at 72
// points to the inch is 2.00 by 1.00. The title has octal escapes for é and a quote and a slash,
// and the author looks like markup: both must appear as plain text.
TEST_F(Window, TheDashboardShowsValuesIntactInTheUsersUnit) {
  PdfBuilder builder;
  builder.AddPage("", "/MediaBox [0 0 72 144] /Rotate 90");
  builder.AddToTrailer("/Info " + builder.Add("<< /Title (L'\\351t\\351 '/ x) /Author (<b>me</b>) >>"));
  Open("a.pdf", builder.Build());
  Model().settings.Change([](Settings& settings) { settings.ui.measures = Unit::kInches; });
  EXPECT_THAT(Captions(ShowPage(kPropertiesPage)),
              testing::IsSupersetOf({"L'été '/ x", "<b>me</b>", "2.00 in x 1.00 in", "90°"}));
}

// The page's one red square belongs to the layer, so pixel (50, 50) tells the layer's state: red
// while it shows, white once it is hidden, red again after the undo. The layer's name has a slash
// and an equals sign, to show that neither is taken for a separator.
TEST_F(Window, HidingALayerChangesThePageAndCanBeUndone) {
  PdfBuilder builder;
  const std::string layer = builder.Add("<< /Type /OCG /Name (a/b=c) >>");
  builder.AddPage("/OC /L BDC 1 0 0 rg 0 0 200 200 re f EMC", "/Resources << /Properties << /L " + layer + " >> >>");
  builder.AddToCatalog("/OCProperties << /OCGs [" + layer + "] /D << >> >>");
  Open("a.pdf", builder.Build());
  DetailList& layers = ShowPage(kLayersPage);
  EXPECT_THAT(Captions(layers), ElementsAre("a/b=c"));
  EXPECT_EQ(ShownColor({50, 50}), Qt::red);
  // A click on the row switches the layer; the list and the page must both follow.
  ClickRow(layers, 0);
  EXPECT_EQ(layers.Rows()[0].checked, false);
  EXPECT_EQ(ShownColor({50, 50}), Qt::white);
  Run("DocUndo");
  EXPECT_EQ(ShownColor({50, 50}), Qt::red);
}

// The two bookmarks name each other as child and next, and the first is its own next as well. A
// walk that does not remember where it has been would never end, so exactly two entries are
// expected.
TEST_F(Window, CyclicBookmarksAreListedOnceAndLeadToTheirPlaces) {
  PdfBuilder builder;
  std::vector<std::string> pages;
  for (int page = 0; page < 9; ++page) pages.push_back(builder.AddPage(""));
  // Reserved before its content is known, because each of the two objects needs the other's
  // number.
  const std::string first = builder.Reserve();
  const std::string child = builder.Add("<< /Title (Child) /Dest [" + pages[4] + " /XYZ 0 50 null] /Next " + first +
                                        " /First " + first + " >>");
  builder.Set(first, "<< /Title (First) /First " + child + " /Next " + first + " >>");
  builder.AddToCatalog("/Outlines " + builder.Add("<< /First " + first + " >>") + " /OpenAction [" + pages[2] +
                       " /XYZ null null 2] /PageMode /UseOutlines");
  Open("a.pdf", builder.Build());
  EXPECT_EQ(Model().settings->dashboard.page, kBookmarksPage.number);  // The page that the page mode names.
  // The opening action names `pages[2]`, the third page, at a factor of 2, which the view gives as
  // 200 percent.
  EXPECT_EQ(View().Page(), 3);
  EXPECT_EQ(View().Layout().zoom_value, 200);

  auto& tree = ShowPage<QTreeWidget>(kBookmarksPage);
  // The child has a place to click only once its parent is open.
  tree.expandAll();
  ASSERT_EQ(tree.findItems("*", Qt::MatchWildcard | Qt::MatchRecursive).size(), 2);
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(tree.topLevelItem(0)->child(0)).center());
  // `pages[4]` is page 5 as `Page()` counts, from 1, and page 4 for `TransformOf`, which counts
  // from 0. The target height of 50 must land at the top edge of the view, within a pixel.
  EXPECT_EQ(View().Page(), 5);
  EXPECT_NEAR(View().TransformOf(4).ToImage({0, 50}).y(), 0, 1);
}

// Puts a password field on page 1 and two radio buttons and a link on page 2, then reads the lists
// of fields and comments from the dashboard.
TEST_F(Window, FieldsAndCommentsAreListedSortedAndFound) {
  PdfBuilder builder;
  const std::string widget = " /Subtype /Widget /Rect [20 30 80 50] >>", group = builder.Reserve();
  const auto button = [&](const std::string& state) {
    return builder.Add("<< /Parent " + group + " /AP << /N << /" + state + " " +
                       builder.AddStream("/BBox [0 0 1 1]", "") + " >> >>" + widget);
  };
  // Flag 8192 marks a password field, so its value must not be shown. The buttons are written tea
  // first, against the sorted order, so that a list left in file order would fail.
  const std::string secret = builder.Add("<< /FT /Tx /T (secret) /Ff 8192 /V (1234)" + widget),
                    buttons = button("tea") + ' ' + button("coffee");
  builder.Set(group, "<< /FT /Btn /Ff 32768 /T (drink) /V /coffee /Kids [" + buttons + "] >>");
  const std::string page = builder.AddPage("", "/Annots [" + secret + "]");
  builder.AddPage("", "/Annots [" + buttons + " << /Subtype /Link /Rect [0 0 9 9] /Dest [" + page + " /Fit] >>]");
  builder.AddToCatalog("/AcroForm << /Fields [" + secret + ' ' + group + "] >>");
  Open("a.pdf", builder.Build());

  Run("DashboardFieldSortTitle");
  DetailList& fields = ShowPage(kFormFieldsPage);
  // The buttons are sorted by their states: coffee, secret, tea. Coffee is the group's value,
  // hence On, and the password 1234 shows as eight signs, which does not give away even its
  // length.
  EXPECT_THAT(Captions(fields), ElementsAre("On", "########", "Off"));
  ClickRow(fields, 0);
  ASSERT_THAT(View().Highlight().Areas(), testing::SizeIs(1));
  // Areas count pages from 0, so 1 is the second page. The button's top left corner is (20, 50),
  // and the frame stands one point outside it, at (19, 51).
  EXPECT_EQ(View().Highlight().Areas()[0].index, 1);
  EXPECT_EQ(View().Highlight().Areas()[0].corners.top_left, TPointEx(19, 51));
  // All four annotations are listed, the fields' widgets too: the three without a text as empty,
  // and the link by the page that it leads to.
  EXPECT_THAT(Captions(ShowPage(kCommentsPage)), ElementsAre("(Vide)", "(Vide)", "(Vide)", "Page 1"));
}

TEST_F(Window, AToolDialogIsDimmedWhileItsFileDialogIsOpen) {
  Open("a.pdf", NumberedPagesPdf(1));
  // A veil counts only if it is visible and covers the whole dialog, so one left at an old size
  // does not pass.
  const auto veiled = [](const QWidget* dialog) {
    const auto veils = dialog->findChildren<InactiveVeil*>();
    return std::ranges::any_of(
        veils, [dialog](const InactiveVeil* veil) { return veil->isVisible() && veil->geometry() == dialog->rect(); });
  };
  for (const bool dim : {true, false}) {
    Model().settings.Change([dim](Settings& settings) { settings.ui.inactive_form = dim; });
    // Left unset until they are measured: in the pass that expects false, a step that never ran
    // would otherwise look like a success.
    std::optional<bool> while_open, after;
    InNextDialog([&](QWidget& tool) {
      // The file dialog comes once the tool's own dialog runs.
      std::function<void()> in_file_dialog = [&] {
        // The tool is itself the active modal widget until the file dialog opens, so the cast
        // fails at first and the step tries again every 10 ms.
        auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!files) return QTimer::singleShot(10, in_file_dialog);
        // Measured before the rejection, as the veil has to go when the file dialog closes.
        while_open = veiled(&tool);
        files->reject();
      };
      // Started before the action, whose `trigger()` returns only once the file dialog is closed.
      // That also keeps the local function alive for as long as its retries refer to it.
      QTimer::singleShot(10, in_file_dialog);
      const auto actions = tool.findChildren<QAction*>();
      (*std::ranges::find(actions, Tr("&Attacher des fichiers au document"), &QAction::text))->trigger();
      after = veiled(&tool);
      tool.close();
    });
    ASSERT_TRUE(Run("DocAttach"));
    Settle();
    EXPECT_EQ(while_open, dim);
    EXPECT_EQ(after, false);
  }
}

}  // namespace
}  // namespace veldomark::app
