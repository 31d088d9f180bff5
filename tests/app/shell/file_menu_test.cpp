/*
 * Tests the File tab's menu as a user works it: which rows and buttons a document's rights enable,
 * what the pages do to the open documents, and what survives a restart. A test opens the menu,
 * shows a page by section and order, finds its buttons by caption and lets the window settle
 * before reading the result. A command that opens a dialog does not return until it closes, so the
 * answer is prepared beforehand, nested where one dialog leads to another. Results are read from
 * the model, the widgets, the settings file or the saved PDF.
 */
#include <gmock/gmock.h>

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

#include "app/model/commands/owner_access.h"
#include "app/model/util/files.h"
#include "app/shell/file_menu/about_pages.h"
#include "app/shell/home_page.h"
#include "app/tools/merge/merge_feature.h"
#include "app/tools/protect/security_settings.h"
#include "app/tools/split/split_feature.h"
#include "app/tools/web/news_items.h"
#include "app/tools/web/web_badges.h"
#include "app/tools/web/web_settings.h"
#include "app/ui/backstage/menu_file_form.h"
#include "app/ui/ribbon/ribbon.h"
#include "app/ui/theme.h"
#include "app/ui/widgets/detail_list.h"
#include "app/viewer/backstage/document_list_page.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/scope_guards.h"
#include "tests/app/shell/window_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using namespace test;
using testing::ElementsAre;

// window_ is a pointer because some tests call Start again to get a new window; Menu() therefore
// looks the menu up at each call rather than keeping it.
class FileMenu : public Window {
 protected:
  TMenuFileForm& Menu() const { return window_->Parts().file_menu; }

  void OpenMenu() const {
    window_->Parts().ribbon.SetCurrentTab(RibbonTab::kFile);
    Settle();
  }

  /// Shows a page of the menu, and gives it.
  template <typename Page = QWidget>
  Page& ShowPage(FileMenuSection section, int order = 10) const {
    // The section and the order together name a page. A page that cannot be shown fails the test
    // here. Page must be a class that the page really has, or the cast gives null.
    EXPECT_TRUE(Menu().SelectPagerPage(section, order));
    Settle();
    return *qobject_cast<Page*>(Menu().CurrentPage());
  }

  static QPushButton& Button(QWidget& page, const QString& caption) {
    const auto buttons = page.findChildren<QPushButton*>();
    // The caption is compared whole, & included, so it must be given as shown in the language in
    // use. Of several equal ones the first found wins.
    const auto found = std::ranges::find(buttons, caption, &QPushButton::text);
    EXPECT_NE(found, buttons.end()) << caption.toStdString();
    return **found;
  }

  // One flag for each row, in the order of the list, which follows that of the open documents.
  static std::vector<bool> Enabled(const DocumentListPage& page) {
    std::vector<bool> enabled;
    for (const DetailRow& row : page.List().Rows()) enabled.push_back(row.enabled);
    return enabled;
  }

  /// Answers the message box that the next command shows, and keeps its text.
  QString AnswerNextMessage() {
    // The lambda runs later, when the command opens its box, so a test reads shown_ after the
    // command and not what this returns. Clearing it first keeps the text of an earlier box out.
    // Return presses the default button.
    shown_.clear();
    InNextDialog([this](QWidget& dialog) {
      for (const QLabel* label : dialog.findChildren<QLabel*>()) shown_ += label->text();
      QTest::keyClick(&dialog, Qt::Key_Return);
    });
    return {};
  }

  /// Types into the next prompt, and confirms it.
  static void TypeInNextDialog(const QString& text) {
    // The text is captured by value, as the lambda outlives this call.
    InNextDialog([text](QWidget& dialog) {
      QWidget* input = dialog.findChild<QLineEdit*>();
      QTest::keyClicks(input, text);
      QTest::keyClick(input, Qt::Key_Return);
    });
  }

  QString shown_;
};

TEST_F(FileMenu, RowsOfARestrictedDocumentAreDisabledUntilOwnerAccess) {
  // The user password is typed at the prompt below, so the six restrictions hold; with the owner's
  // they would not.
  const std::string locked =
      OutputOnPdf(NumberedPagesPdf(2), {"qpdf", "--encrypt", "user", "owner", "256", "--print=none", "--modify=none",
                                        "--extract=n", "--annotate=n", "--form=n", "--assemble=n", "--", "{}", "-"});
  Open("plain.pdf", NumberedPagesPdf(2));
  TypeInNextDialog("user");
  Open("locked.pdf", locked);
  ASSERT_EQ(Model().documents.Count(), 2);
  TDocItem& restricted = Model().documents.At(1);
  ASSERT_FALSE(restricted.HasOwnerRights());

  OpenMenu();
  struct Case {
    FileMenuSection section;
    int order;
    std::vector<bool> before;
  };
  // Each pair is the plain document, then the locked one. Saving and closing need no special
  // right; printing, splitting, merging and the exports at 20 and 30 do.
  const Case cases[] = {{FileMenuSection::kPrint, 10, {true, false}},
                        {FileMenuSection::kSave, 10, {true, true}},
                        {FileMenuSection::kClose, 10, {true, true}},
                        {FileMenuSection::kCreate, kSplitPageOrder, {true, false}},
                        {FileMenuSection::kCreate, kMergePageOrder, {true, false}},
                        {FileMenuSection::kExport, 20, {true, false}},
                        {FileMenuSection::kExport, 30, {true, false}},
                        // A 256-bit key always leaves accessibility allowed, which is enough to extract.
                        {FileMenuSection::kExport, 40, {true, true}},
                        {FileMenuSection::kExport, 50, {true, true}},
                        {FileMenuSection::kExport, 60, {true, true}}};
  for (const Case& c : cases) {
    EXPECT_EQ(Enabled(ShowPage<DocumentListPage>(c.section, c.order)), c.before)
        << static_cast<int>(c.section) << " " << c.order;
  }

  auto& print = ShowPage<DocumentListPage>(FileMenuSection::kPrint);
  QTest::mouseDClick(print.List().viewport(), Qt::LeftButton, {},
                     print.List().visualRect(print.List().model()->index(1, 0)).center());
  EXPECT_TRUE(print.Checked().empty());  // A double click on a disabled row does nothing.

  QWidget& properties = ShowPage(FileMenuSection::kProperties);
  properties.findChild<QComboBox*>()->setCurrentIndex(1);
  // setCurrentIndex alone does not emit activated, which stands for a choice by the user, so the
  // signal is sent by hand.
  emit properties.findChild<QComboBox*>()->activated(1);
  Settle();
  EXPECT_FALSE(Button(properties, Tr("&Ajouter")).isEnabled());

  TypeInNextDialog("owner");
  // The prompt gets the owner password prepared above; the same cases are then gone through again,
  // and both rows must be enabled on every page.
  SetDocLockState(Model(), restricted);
  Settle();
  OpenMenu();
  for (const Case& c : cases)
    EXPECT_EQ(Enabled(ShowPage<DocumentListPage>(c.section, c.order)), std::vector<bool>(2, true));
}

TEST_F(FileMenu, MergesTheCheckedDocumentsInTheOrderOfTheList) {
  for (const char* letter : {"A", "B", "C"})
    Open(QString("%1.pdf").arg(letter), OnePagePdf(std::string("BT /F1 12 Tf 20 150 Td (") + letter + ") Tj ET"));
  // The last document moves to the front, so the order is C, A, B; neither the order of opening
  // nor that of the names would give the same result.
  Model().documents.Move(2, 0);
  ASSERT_TRUE(Run("DocMergeMenu"));
  Settle();
  ASSERT_EQ(window_->Parts().ribbon.CurrentTab(), RibbonTab::kFile);
  auto* merge = qobject_cast<DocumentListPage*>(Menu().CurrentPage());
  ASSERT_NE(merge, nullptr);
  EXPECT_THAT(Captions(merge->List()), ElementsAre("C.pdf", "A.pdf", "B.pdf"));

  QPushButton& button = Button(*merge, Tr("&Assembler"));
  merge->SetChecked(Model().documents.At(1).Id(), true);
  Settle();
  EXPECT_FALSE(button.isEnabled());  // One document is no merge.
  for (int row = 0; row < 3; ++row) merge->SetChecked(Model().documents.At(row).Id(), true);
  Settle();
  AcceptNextDialog();
  button.click();
  Settle();
  // Three sources and the merged document, which is now the active one.
  ASSERT_EQ(Model().documents.Count(), 4);
  EXPECT_NE(window_->Parts().ribbon.CurrentTab(), RibbonTab::kFile);
  const std::string merged = EngineScope(*Model().documents.Active())->SaveToString();
  // The first letter of each merged page; put together they tell the order of the sources.
  std::string order;
  for (int page = 1; page <= 3; ++page) order += PdfText(merged, page).substr(0, 1);
  EXPECT_EQ(order, "CAB");
}

TEST_F(FileMenu, SplitsEveryCheckedDocumentWithoutTheMethodsOverSelectedPages) {
  Open("a.pdf", NumberedPagesPdf(2));
  Open("b.pdf", NumberedPagesPdf(3));
  OpenMenu();
  auto& split = ShowPage<DocumentListPage>(FileMenuSection::kCreate, kSplitPageOrder);
  for (int row = 0; row < 2; ++row) split.SetChecked(Model().documents.At(row).Id(), true);
  Settle();
  int selection_methods = 0;
  InNextDialog([&selection_methods](QWidget& dialog) {
    const QStringList over_selection = {Tr("Pages &sélectionnées et non sélectionnées"),
                                        Tr("Pages séle&ctionnées comme séparateurs")};
    // The bool counts as 0 or 1, so a method that is listed but disabled adds nothing.
    for (const QRadioButton* method : dialog.findChildren<QRadioButton*>())
      selection_methods += over_selection.contains(method->text()) && method->isEnabled();
    QTest::keyClick(&dialog, Qt::Key_Return);
  });
  Button(split, Tr("&Scinder")).click();
  Settle();
  EXPECT_EQ(selection_methods, 0);
  EXPECT_EQ(Model().documents.Count(), 2 + 5);  // One new document for each page, by default.
}

TEST_F(FileMenu, ARecentProjectThatIsGoneIsOfferedForRemoval) {
  const QString gone = QDir::temp().filePath("veldomark-gone/lost.wox");
  Model().recent_projects.Add(gone);
  OpenMenu();
  auto& recent = ShowPage(FileMenuSection::kOpen, 30);
  auto* list = recent.findChild<DetailList*>();
  ASSERT_EQ(list->Rows().size(), 1u);
  list->setCurrentIndex(list->model()->index(0, 0));
  AnswerNextMessage();
  Button(recent, Tr("&Ouvrir")).click();
  Settle();
  // The message names the project; the Return sent by the helper accepts the removal, after which
  // the model and the list are both empty.
  EXPECT_TRUE(shown_.contains("lost")) << shown_.toStdString();
  EXPECT_TRUE(Model().recent_projects.Items().isEmpty());
  EXPECT_TRUE(list->Rows().empty());
  EXPECT_EQ(window_->Parts().ribbon.CurrentTab(), RibbonTab::kFile);
}

TEST_F(FileMenu, ProtectsTheChosenDocumentWhileARestrictedOneIsActive) {
  const std::string locked =
      OutputOnPdf(NumberedPagesPdf(1), {"qpdf", "--encrypt", "user", "owner", "256", "--modify=none", "--", "{}", "-"});
  Open("plain.pdf", NumberedPagesPdf(1));
  TypeInNextDialog("user");
  Open("locked.pdf", locked);
  // The document opened last is the active one, here the locked one, so a command that acted on
  // the active document instead of the chosen one would be caught.
  ASSERT_EQ(Model().documents.Active(), &Model().documents.At(1));
  TDocItem& plain = Model().documents.At(0);
  // The protection is set up before the page is used, as its button runs with the settings it
  // finds.
  Model().options.Register<SecuritySettings>([](SecuritySettings& settings) {
    settings.level = EncryptionLevel::kAes256;
    settings.user_password = "lecteur";
    settings.owner_password = "maître";
    settings.Normalize();
    return true;
  });

  OpenMenu();
  auto& protect = ShowPage<DocumentListPage>(FileMenuSection::kProtect);
  EXPECT_EQ(Enabled(protect), (std::vector<bool>{true, false}));
  QPushButton& button = Button(protect, Tr("&Protéger"));
  EXPECT_FALSE(button.isEnabled());  // Nothing chosen yet.
  QTest::mouseDClick(protect.List().viewport(), Qt::LeftButton, {},
                     protect.List().visualRect(protect.List().model()->index(1, 0)).center());
  Settle();
  EXPECT_FALSE(button.isEnabled());  // The restricted row can be neither chosen nor run.

  ClickRow(protect.List(), 0);
  ASSERT_TRUE(button.isEnabled());
  button.click();
  Settle();
  EXPECT_TRUE(plain.State().access.encrypted);
  EXPECT_TRUE(plain.Modified());
  EXPECT_FALSE(Model().documents.At(1).Modified());
}

TEST_F(FileMenu, FontsGoToTheChosenDocumentByItsOwnRights) {
  const std::string locked =
      OutputOnPdf(NumberedPagesPdf(1), {"qpdf", "--encrypt", "user", "owner", "256", "--modify=none", "--", "{}", "-"});
  Open("plain.pdf", NumberedPagesPdf(1));
  TypeInNextDialog("user");
  Open("locked.pdf", locked);
  TDocItem& plain = Model().documents.At(0);
  ASSERT_EQ(Model().documents.Active(), &Model().documents.At(1));

  OpenMenu();
  QWidget& page = ShowPage(FileMenuSection::kProperties, 30);
  auto* combo = page.findChild<QComboBox*>();
  QPushButton& button = Button(page, Tr("&Polices"));
  EXPECT_EQ(combo->currentIndex(), 1) << "the active document";
  EXPECT_FALSE(button.isEnabled()) << "the locked document may not be changed";
  const auto choose = [combo](int row) {
    combo->setCurrentIndex(row);
    emit combo->activated(row);
  };
  choose(0);
  ASSERT_TRUE(button.isEnabled()) << "the plain one may, though the active one is locked";

  const int fonts = EngineScope(plain)->FontCount();
  // Two dialogs follow each other: the list of fonts and, after its button, a message. The answer
  // to the message is prepared inside the first dialog's handler, before the click that brings it
  // up.
  InNextDialog([this](QWidget& dialog) {
    auto* list = dialog.findChild<DetailList*>();
    list->SetCurrentRow(0);  // Courier.
    QTest::keyClick(list, Qt::Key_Space);
    AnswerNextMessage();
    Button(dialog, Tr("&Insérer")).click();
  });
  // The button opens a menu instead of acting itself; its first entry is triggered without popping
  // the menu up.
  button.menu()->actions().at(0)->trigger();
  Settle();
  EXPECT_EQ(EngineScope(plain)->FontCount(), fonts + 1);
  EXPECT_TRUE(plain.Modified());
  EXPECT_FALSE(Model().documents.At(1).Modified());
  EXPECT_THAT(shown_.toStdString(), testing::HasSubstr("ajoutées"));
}

TEST_F(FileMenu, WebOptimisationItemOpensItsDialog) {
  OpenMenu();
  ASSERT_TRUE(Menu().HasSection(FileMenuSection::kExport));
  QString shown;
  InNextDialog([&shown](QWidget& dialog) {
    shown = dialog.windowTitle();
    dialog.close();
  });
  // The entry opens a dialog rather than a page of the menu, so its click is imitated by the
  // pager's own signal. The menu has more than one pager, hence the search by caption through
  // them.
  for (QListWidget* pager : Menu().findChildren<QListWidget*>()) {
    for (QListWidgetItem* item : pager->findItems(Tr("Optimiser affichage Web"), Qt::MatchExactly))
      emit pager->itemClicked(item);
  }
  Settle();
  EXPECT_EQ(shown, Tr("Optimiser des documents pour le Web"));
}

TEST_F(FileMenu, ProjectPagesFollowTheirCommands) {
  OpenMenu();
  // Order 30 is the project's page in these three sections. Without an open document none of them
  // can be shown.
  for (const FileMenuSection section : {FileMenuSection::kProtect, FileMenuSection::kSave, FileMenuSection::kClose})
    EXPECT_FALSE(Menu().SelectPagerPage(section, 30)) << static_cast<int>(section);
  Open("a.pdf", NumberedPagesPdf(1));
  OpenMenu();
  // With documents but no project, it can be saved but neither protected nor closed.
  EXPECT_FALSE(Menu().SelectPagerPage(FileMenuSection::kProtect, 30));
  EXPECT_FALSE(Menu().SelectPagerPage(FileMenuSection::kClose, 30));
  QWidget& save = ShowPage(FileMenuSection::kSave, 30);
  EXPECT_TRUE(Button(save, Tr("&Sauver")).isEnabled());
}

TEST_F(FileMenu, ClosesTheCheckedDocumentAfterTheTabsWereReordered) {
  for (const char* name : {"a.pdf", "b.pdf", "c.pdf"}) Open(name, NumberedPagesPdf(1));
  // The list becomes b, c, a, so the third row is a. Had the page kept the order of opening, c
  // would be closed instead.
  Model().documents.Move(0, 2);
  OpenMenu();
  auto& close = ShowPage<DocumentListPage>(FileMenuSection::kClose);
  EXPECT_THAT(Captions(close.List()), ElementsAre("b.pdf", "c.pdf", "a.pdf"));
  close.SetChecked(Model().documents.At(2).Id(), true);
  Button(close, Tr("&Fermer")).click();
  Settle();
  ASSERT_EQ(Model().documents.Count(), 2);
  EXPECT_EQ(Model().documents.At(0).Title(), "b");
  EXPECT_EQ(Model().documents.At(1).Title(), "c");
  EXPECT_THAT(Captions(close.List()), ElementsAre("b.pdf", "c.pdf"));
}

TEST_F(FileMenu, OpensOnItsFirstPageWithThatPageMarkedInBothLists) {
  OpenMenu();
  int marked = 0;
  for (const QListWidget* pager : Menu().findChildren<QListWidget*>()) {
    // Pagers out of sight are not counted; the two in sight must have one entry marked each, which
    // makes the total of 2.
    if (!pager->isVisible()) continue;
    EXPECT_EQ(pager->selectedItems().size(), 1);
    marked += pager->selectedItems().size();
  }
  EXPECT_EQ(marked, 2);
  EXPECT_EQ(Menu().CurrentSection(), FileMenuSection::kCreate);
}

TEST_F(FileMenu, EscapeGoesBackToTheTabItCameFrom) {
  Open("a.pdf", NumberedPagesPdf(1));
  // The tab is chosen before the menu opens, as Escape has to bring back that very tab and not a
  // fixed one.
  window_->Parts().ribbon.SetCurrentTab(RibbonTab::kView);
  OpenMenu();
  EXPECT_TRUE(Menu().isVisible());
  QTest::keyClick(&Menu(), Qt::Key_Escape);
  Settle();
  EXPECT_EQ(window_->Parts().ribbon.CurrentTab(), RibbonTab::kView);
  EXPECT_FALSE(Menu().isVisible());
}

TEST_F(FileMenu, EnglishChosenInTheMenuChangesRibbonAndMenuAtOnce) {
  Open("a.pdf", NumberedPagesPdf(1));
  OpenMenu();
  QWidget& interface = ShowPage(FileMenuSection::kSettings, 30);
  QComboBox* language = interface.findChildren<QComboBox*>().at(0);
  language->setCurrentIndex(static_cast<int>(Language::kEnglish));
  emit language->activated(static_cast<int>(Language::kEnglish));
  Settle();
  const QStringList texts = AllTexts();
  EXPECT_THAT(texts, testing::IsSupersetOf({"&View", "Create a PDF", "Customise the interface"}));
  // The page found before the change is still in use: its texts are replaced in place. The button
  // being enabled shows that the choice still waits to be saved.
  EXPECT_TRUE(Button(interface, "&Save").isEnabled());
}

TEST_F(FileMenu, UnitThemeAndWindowSizeSurviveARestart) {
  // Lightness runs from 0 to 255, so 128 splits dark from light.
  const auto is_light = [] { return QApplication::palette().window().color().lightness() > 128; };
  // The theme is shared by the whole process; it is put back however the test ends, failed ASSERTs
  // included, so that later tests start with the default.
  const ScopeExit dark_again([] { Theme::Instance().Apply(Theme::kDefaultName); });
  OpenMenu();
  QWidget& viewer = ShowPage(FileMenuSection::kSettings, 20);
  QComboBox* units = viewer.findChildren<QComboBox*>().at(0);
  emit units->activated(static_cast<int>(Unit::kInches));
  Button(viewer, Tr("&Enregistrer")).click();
  QWidget& interface = ShowPage(FileMenuSection::kSettings, 30);
  QComboBox* themes = interface.findChildren<QComboBox*>().at(1);
  emit themes->activated(themes->findText("Pearl"));
  Button(interface, Tr("&Enregistrer")).click();
  EXPECT_TRUE(is_light());
  // The window goes to its normal state first, so that the size given next applies to it and not
  // to a maximised one.
  window_->showNormal();
  window_->setGeometry(40, 50, 1300, 750);
  Settle();
  AcceptNextDialog();
  // The size was changed after the last click on a Save button, so it has to be kept by the
  // closing itself.
  ASSERT_TRUE(window_->close());

  Theme::Instance().Apply(Theme::kDefaultName);  // As in a new process.
  Start();
  EXPECT_TRUE(is_light());
  EXPECT_EQ(window_->size(), QSize(1300, 750));
  Open("a.pdf", NumberedPagesPdf(1));
  EXPECT_THAT(AllTexts(), testing::Contains("X=0 / Y=0 in"));
}

TEST_F(FileMenu, PrintingWithNoPrinterSaysSoAndOffersAFile) {
  // CUPS is pointed at a path where nothing answers, so the test finds no printer whatever the
  // machine has. It has to be set before the program looks for printers.
  setenv("CUPS_SERVER", folders_.PathOf("no-print-service").toUtf8().constData(), 1);
  Open("a.pdf", NumberedPagesPdf(2));
  OpenMenu();
  auto& print = ShowPage<DocumentListPage>(FileMenuSection::kPrint);
  print.SetChecked(Model().documents.At(0).Id(), true);
  const QString printed = folders_.PathOf("printed.pdf");
  InNextDialog([this, printed](QWidget& question) {
    for (const QLabel* label : question.findChildren<QLabel*>()) shown_ += label->text();
    // The print dialog opens once the question is answered, so its own handler is prepared before
    // Return is sent to the question.
    InNextDialog([printed](QWidget& dialog) {
      // With no printer the dialog can only write a file.
      auto* file = dialog.findChild<QLineEdit*>("filename");
      ASSERT_TRUE(file) << dialog.metaObject()->className();
      file->setText(printed);
      QTest::keyClick(&dialog, Qt::Key_Return);
    });
    QTest::keyClick(&question, Qt::Key_Return);
  });
  Button(print, Tr("&Imprimer")).click();
  Settle();
  EXPECT_THAT(shown_.toStdString(), testing::HasSubstr(Tr("Aucune imprimante").toStdString()));
  EXPECT_THAT(OutputOnPdf(folders_.Read("printed.pdf"), {"pdfinfo", "{}"}), testing::HasSubstr("Pages:           2\n"));
}

TEST_F(FileMenu, TheFollowLinksShowOnceSetOnTheHomePageAndTheAboutPage) {
  const auto* home = window_->findChild<HomePage*>();
  const auto shown_hints = [home] {
    QStringList hints;
    for (const QToolButton* button : home->findChildren<QToolButton*>()) {
      // isVisibleTo asks whether the button would show if the home page did, so the result holds
      // whether or not that page is in sight.
      if (button->isVisibleTo(home)) hints += button->toolTip();
    }
    return hints;
  };
  EXPECT_TRUE(shown_hints().isEmpty());  // Nothing is set by default.
  Model().settings.ChangeOf<AboutSettings>([](AboutSettings& about) {
    about.web_site = "https://example.invalid/";
    // One of the social pages is filled in; those left empty must give neither a button nor a row.
    about.social_pages[1] = "https://example.invalid/follow";
  });
  EXPECT_THAT(shown_hints(), ElementsAre(Tr("Contactez-nous"), Tr("Suivez-nous")));
  OpenMenu();
  auto* about = ShowPage(FileMenuSection::kAbout).findChild<DetailList*>();
  // The libraries that the program is built on follow, always.
  const QStringList captions = Captions(*about);
  EXPECT_THAT(captions.mid(0, 4), ElementsAre(Tr("Suivez-nous"), "https://example.invalid/",
                                              "https://example.invalid/follow", Tr("Crédits")));
  EXPECT_TRUE(captions.contains("Qt"));
}

TEST_F(FileMenu, TheNewsPageShowsTheItemsAndSeeingItReadsThem) {
  const QDateTime now = QDateTime::currentDateTime();
  // The first record holds the column titles: it becomes the header, and the four items after it
  // make the four rows.
  std::string news = "<xmllist><xmlrecord><col0>Date</col0><col1>Nouvelle</col1></xmlrecord>";
  for (const int days : {-30, -2, -1, 0})
    news += "<xmlrecord><col0>" + std::to_string(PackDosDateTime(now.addDays(days))) + "</col0><col1>Jour " +
            std::to_string(days) + "</col1></xmlrecord>";
  ASSERT_TRUE(WriteFileBytes(folders_.Paths().ParamNews(), news + "</xmllist>"));
  SettingsStore saved(folders_.Paths().ParamFile());
  // The last item seen is set at 10 days ago, so of the items 30, 2, 1 and 0 days old three are
  // new. The setting is saved to the file before Start, which reads it for the new window.
  const int seen = PackDosDateTime(now.addDays(-10));
  saved.Change([&](Settings& settings) { settings.updates.news_date = seen; });
  saved.Save(SettingsGroup::kNews);
  Start();
  Settle();
  EXPECT_EQ(Menu().SectionBadge(FileMenuSection::kNews), "3");
  const auto* badges = window_->findChild<WebBadges*>();
  EXPECT_EQ(badges->News().text(), "3");

  ASSERT_TRUE(Run("AppNews"));
  Settle();
  EXPECT_EQ(window_->Parts().ribbon.CurrentTab(), RibbonTab::kFile);
  const auto* grid = Menu().CurrentPage()->findChild<QTableWidget*>();
  ASSERT_EQ(grid->rowCount(), 4);
  EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Nouvelle");
  // The expected date goes through the same packing as the stored one, because the DOS format
  // keeps time in steps of two seconds.
  EXPECT_EQ(grid->item(0, 0)->text(),
            QLocale().toString(UnpackDosDateTime(PackDosDateTime(now.addDays(-30))), QLocale::ShortFormat));
  std::vector<bool> bold;
  for (int row = 0; row < grid->rowCount(); ++row) bold.push_back(grid->item(row, 1)->font().bold());
  // Opening the page clears the badge at once, but the items that were unread stay bold for this
  // viewing.
  EXPECT_EQ(bold, std::vector<bool>({false, true, true, true}));
  EXPECT_EQ(Menu().SectionBadge(FileMenuSection::kNews), "");
  EXPECT_FALSE(badges->News().isVisibleTo(badges));
  // Read from the file by a new store, to show that the date was saved and not just changed in
  // memory.
  EXPECT_GT(SettingsStore(folders_.Paths().ParamFile())->updates.news_date, seen);
}

TEST_F(FileMenu, BothPagesThatBrowseOfferTheRecentFolders) {
  const QString kept = folders_.PathOf("kept");
  QDir().mkpath(kept);
  const QString gone = QDir::temp().filePath("veldomark-gone-folder");
  Model().recent_folders.Add(kept);
  Model().recent_folders.Add(gone);
  OpenMenu();
  auto* projects = ShowPage(FileMenuSection::kOpen, 40).findChild<DetailList*>();
  auto* documents = ShowPage(FileMenuSection::kOpen, 20).findChild<DetailList*>();
  // The ShowPage above brought the documents' page forward; the projects' page is shown again
  // because its rows are used next.
  ShowPage(FileMenuSection::kOpen, 40);
  // The folder added last comes first, so row 1 is the missing one.
  EXPECT_THAT(Captions(*projects), ElementsAre(Tr("[Répertoire courant]"), gone, kept));

  AnswerNextMessage();
  emit projects->RowActivated(1);
  Settle();
  EXPECT_TRUE(shown_.contains(Tr("Ce répertoire n'existe plus."))) << shown_.toStdString();
  EXPECT_THAT(Model().recent_folders.Items(), ElementsAre(kept));
  EXPECT_THAT(Captions(*documents), ElementsAre(Tr("[Répertoire courant]"), kept));

  QString started_in;
  InNextDialog([&started_in](QWidget& dialog) {
    auto* files = qobject_cast<QFileDialog*>(&dialog);
    started_in = files->directory().path();
    files->reject();
  });
  // Row 1 is now the folder that exists, as the missing one was removed from both lists.
  emit projects->RowActivated(1);
  Settle();
  EXPECT_EQ(started_in, kept);
  EXPECT_EQ(window_->Parts().ribbon.CurrentTab(), RibbonTab::kFile);  // Nothing was chosen.
}

TEST_F(FileMenu, TheUpdatesPageChecksOnlineOrOfflineAndShowsTheHistory) {
  OpenMenu();
  QWidget& updates = ShowPage(FileMenuSection::kSettings, 40);
  QMenu* ways = Button(updates, Tr("&Vérifier disponibilité")).menu();
  ASSERT_TRUE(ways);
  // Sent by hand, since the menu is not popped up here and its entries are read as they stand when
  // it shows.
  emit ways->aboutToShow();
  QStringList captions;
  for (const QAction* way : ways->actions()) captions += way->text();
  EXPECT_THAT(captions, ElementsAre(Tr("&En ligne"), Tr("&Hors ligne")));
  EXPECT_FALSE(ways->actions().at(0)->isEnabled());  // No address to update from.
  EXPECT_TRUE(ways->actions().at(1)->isEnabled());
  Model().settings.ChangeOf<WebSettings>([](WebSettings& web) { web.links_address = "https://127.0.0.1:1/Links.ini"; });
  Settle();
  // The address set just above enables the entry without the menu being shown again.
  ASSERT_TRUE(ways->actions().at(0)->isEnabled());
  ways->actions().at(0)->trigger();  // No updater is set.
  Settle();
  // A check that cannot run ends with the same mark as one that times out in the next test.
  EXPECT_EQ(window_->findChild<WebBadges*>()->UpdateState().text(), "!");

  QString title;
  InNextDialog([&title](QWidget& dialog) {
    title = dialog.windowTitle();
    dialog.close();
  });
  Button(updates, Tr("&Afficher historique")).click();
  Settle();
  EXPECT_EQ(title, Tr("Historique des mises à jour"));
}

TEST_F(FileMenu, ASilentUpdateCheckAtStartDoesNotHoldUpTheWindow) {
  // The script outlasts the time limit of 1 second by far, and exec puts sleep in the shell's
  // place, so that there is one process to stop.
  const QString updater = folders_.Write("updater.sh", "#!/bin/sh\nexec sleep 30\n");
  QFile::setPermissions(updater, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  SettingsStore saved(folders_.Paths().ParamFile());
  saved.Change([](Settings& settings) { settings.updates.check = true; });
  saved.Save(SettingsGroup::kUpdates);
  saved.ChangeOf<WebSettings>([&](WebSettings& web) {
    web.updater = updater;
    web.timeout_seconds = 1;
  });
  // The two groups of settings are saved by separate calls, and both have to be in the file before
  // Start reads it.
  saved.SaveOf<WebSettings>();
  QElapsedTimer clock;
  clock.start();
  Start();
  Settle();
  // The bound lies well under the script's 30 seconds, so a start that waited for it would fail.
  EXPECT_LT(clock.elapsed(), 5000);
  const auto* badges = window_->findChild<WebBadges*>();
  EXPECT_EQ(badges->UpdateState().text(), "?");  // Still checking.
  // After the limit of 1 second the check is given up and its mark turns from ? to !.
  EXPECT_TRUE(QTest::qWaitFor([badges] { return badges->UpdateState().text() == "!"; }, 10000));
}

TEST_F(FileMenu, PropertiesEditedInTheGridAreUndoneOrApplied) {
  Open("a.pdf", NumberedPagesPdf(1));
  Open("b.pdf", NumberedPagesPdf(3));
  // Opened last, b would be the active document; its 3 pages against the 1 of a show which of them
  // the grid is about.
  Model().documents.SetActive(Model().documents.At(0).Id());
  OpenMenu();
  QWidget& page = ShowPage(FileMenuSection::kProperties);
  // The active document is chosen, and its properties shown, as the page opens.
  auto* combo = page.findChild<QComboBox*>();
  EXPECT_EQ(combo->currentIndex(), 0);
  auto* grid = page.findChild<QTableWidget*>();
  ASSERT_TRUE(grid->isEnabled());
  EXPECT_EQ(grid->item(5, 1)->text(), "1");
  ASSERT_EQ(grid->rowCount(), 12);
  EXPECT_EQ(grid->item(6, 1)->text(), "200 pt x 200 pt - 0°");
  EXPECT_FALSE(Button(page, Tr("&Appliquer")).isEnabled());

  grid->item(8, 1)->setText("Premier titre");
  // Typed into the prompt that the next click opens: the new entry gets row 12, after the rows 0
  // to 11.
  TypeInNextDialog("Company");
  Button(page, Tr("&Ajouter")).click();
  ASSERT_EQ(grid->rowCount(), 13);
  grid->item(12, 1)->setText("Halvik");
  // Undo takes back the value but not the row, which was added as a step of its own.
  Button(page, Tr("A&nnuler")).click();
  EXPECT_EQ(grid->item(12, 1)->text(), "");
  Button(page, Tr("Ré&tablir")).click();
  EXPECT_EQ(grid->item(12, 1)->text(), "Halvik");
  // One click brings two dialogs, the prompt and the refusal, and both answers are prepared in
  // that order. The name is refused in spite of its small first letter.
  TypeInNextDialog("title");
  AnswerNextMessage();
  Button(page, Tr("&Ajouter")).click();
  Settle();
  EXPECT_EQ(grid->rowCount(), 13);  // A standard entry's name is refused.

  Button(page, Tr("&Appliquer")).click();
  EXPECT_FALSE(Button(page, Tr("&Appliquer")).isEnabled());
  TDocItem& document = Model().documents.At(0);
  EXPECT_TRUE(document.Modified());
  // The saved document is read by pdfinfo, so both values are shown to be in the file and not just
  // in the grid.
  const std::string info = OutputOnPdf(EngineScope(document)->SaveToString(), {"pdfinfo", "-custom", "{}"});
  EXPECT_THAT(info, testing::HasSubstr("Premier titre"));
  EXPECT_THAT(info, testing::HasSubstr("Halvik"));
}

}  // namespace
}  // namespace veldomark::app
