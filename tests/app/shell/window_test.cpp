#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QApplication>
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
#include "app/ui/widgets/tab_strip.h"
#include "app/viewer/dashboard/pages.h"
#include "app/viewer/document_views.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/scope_guards.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using namespace test;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

class Window : public testing::Test {
 protected:
  Window() {
    SettingsStore settings(folders_.Paths().ParamFile());
    settings.Change([](Settings& all) { all.ui.language = Language::kFrench; });
    settings.Save(SettingsGroup::kLanguage);
    Start();
  }

  void Start() {
    window_.reset();
    window_ = std::make_unique<TMainForm>(folders_.Paths());
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }

  Workspace& Model() const { return window_->Parts().workspace; }
  bool Run(std::string_view id) const { return window_->Parts().actions.Run(id); }
  PageView& View() const { return *window_->findChild<DocumentViews*>()->Active(); }
  static void Settle() { QTest::qWait(100); }

  void Open(const QString& name, const std::string& pdf) {
    window_->Open({folders_.Write(name, pdf)});
    Settle();
  }

  /// Has `act` work the dialog that the next command opens.
  static void InNextDialog(std::function<void(QWidget&)> act) {
    QTimer::singleShot(
        0, [act] { QApplication::activeModalWidget() ? act(*QApplication::activeModalWidget()) : InNextDialog(act); });
  }
  static void AcceptNextDialog() {
    InNextDialog([](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); });
  }

  template <typename Content = DetailList>
  Content& ShowPage(DashboardPageId id) const {
    auto* dashboard = window_->findChild<Dashboard*>();
    dashboard->ShowPage(id);
    Settle();
    const auto all = dashboard->findChildren<Content*>();
    return **std::ranges::find_if(all, &QWidget::isVisible);
  }

  static QStringList Captions(const DetailList& list) {
    QStringList captions;
    for (const DetailRow& row : list.Rows()) captions += row.caption;
    return captions;
  }

  static void ClickRow(DetailList& list, int row) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualRect(list.model()->index(row, 0)).topLeft() + QPoint(15, 10));
    Settle();
  }

  /// Every caption and hint in the window, shown or not.
  QStringList AllTexts() const {
    QStringList texts(window_->windowTitle());
    for (const QWidget* widget : window_->findChildren<QWidget*>()) {
      if (qobject_cast<QDialog*>(widget->window())) continue;  // Gets its texts when it is next shown.
      texts << widget->toolTip() << widget->accessibleName() << widget->property("text").toString()
            << widget->property("currentText").toString();
      const auto* tabs = qobject_cast<const QTabBar*>(widget);
      for (int i = 0; tabs && i < tabs->count(); ++i) texts += tabs->tabText(i);
    }
    texts.removeAll("");
    texts.removeDuplicates();
    return texts;
  }

  UserFolders folders_;
  std::unique_ptr<TMainForm> window_;
};

TEST_F(Window, EveryIconThatAFeatureDeclaresHasItsPicture) {
  for (const IconRow& row : IconTable()) EXPECT_NE(IconFile(Icon(row.role), 22), "") << row.role;
}

TEST_F(Window, ChangesItsLanguageAllAtOnce) {
  Open("a.pdf", NumberedPagesPdf(2));
  const QStringList french = AllTexts();
  Model().settings.Change([](Settings& settings) { settings.ui.language = Language::kEnglish; });
  Settle();
  const QStringList english = AllTexts();
  EXPECT_THAT(english, AllOf(Contains("&View"), Contains("Thumbnails")));
  for (const QString& text : french) {
    if (Tr(qUtf8Printable(text)) != text) {
      EXPECT_THAT(english, Not(Contains(text)));
    }
  }
}

TEST_F(Window, EveryViewerCommandIsHarmlessWithAndWithoutADocument) {
  QTimer dismiss;
  QObject::connect(&dismiss, &QTimer::timeout, [] {
    if (QWidget* dialog = QApplication::activeModalWidget()) QTest::keyClick(dialog, Qt::Key_Return);
  });
  dismiss.start(5);
  for (const bool with_document : {false, true, true}) {
    if (with_document) Open(QString::number(Model().documents.Count()) + ".pdf", NumberedPagesPdf(5));
    for (QAction* action : window_->actions()) {
      if (!action->objectName().contains(QRegularExpression("^(Viewer|Mode|Dashboard|Tab)"))) continue;
      action->trigger();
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
  const auto moves = [&] {
    const double before = View().ScrollPosition().y();
    QTest::qWait(400);
    return View().ScrollPosition().y() > before;
  };

  Model().documents.SetActive(first.Id());
  ASSERT_TRUE(Run("ViewerPlayScroll"));
  EXPECT_TRUE(moves());
  Model().documents.SetActive(second.Id());
  Settle();
  EXPECT_FALSE(play.isChecked());
  EXPECT_FALSE(moves());
  Model().documents.SetActive(first.Id());
  Settle();
  EXPECT_TRUE(play.isChecked());
  EXPECT_TRUE(moves());

  ASSERT_TRUE(Run("ModeViewerZoom"));
  Settle();
  EXPECT_FALSE(play.isChecked());
  EXPECT_FALSE(moves());
}

TEST_F(Window, GoesOnAfterOpeningOnlyACorruptFile) {
  AcceptNextDialog();
  Open("corrupt.pdf", "%PDF-1.7\n1 0 obj <<");
  EXPECT_EQ(Model().documents.Count(), 0);
  EXPECT_TRUE(window_->findChild<HomePage*>()->isVisible());
  const QImage home = window_->grab().toImage();
  std::set<QRgb> colors;
  for (int y = 0; y < home.height(); y += 3) {
    for (int x = 0; x < home.width(); x += 3) colors.insert(home.pixel(x, y));
  }
  EXPECT_GT(colors.size(), 20);  // Texts and icons, not an empty frame.

  ASSERT_TRUE(Run("DocCreateBlank"));
  Settle();
  EXPECT_NE(window_->grab().toImage(), home);
  EXPECT_EQ(View().PageCount(), 1);
}

TEST_F(Window, TabsFollowTheDocumentsBothWays) {
  for (const char* name : {"a.pdf", "b.pdf", "c.pdf"}) Open(name, NumberedPagesPdf(1));
  TabStrip& strip = *window_->findChild<TabStrip*>();
  const QPoint target = strip.tabRect(1).center();
  QTest::mousePress(&strip, Qt::LeftButton, {}, strip.tabRect(3).center());
  QTest::mouseMove(&strip, target);
  QTest::mouseRelease(&strip, Qt::LeftButton, {}, target);
  EXPECT_EQ(Model().documents.At(0).Title(), "c");
  EXPECT_EQ(window_->windowTitle(), "PDF Veldomark (5.0.0.139) - c");

  QTest::keyClick(window_.get(), Qt::Key_W, Qt::ControlModifier);
  EXPECT_EQ(strip.tabText(strip.currentIndex()), "a");
  EXPECT_EQ(&View().Document(), Model().documents.Active());
  QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.tabRect(0).center());
  EXPECT_EQ(Model().documents.Active(), nullptr);
}

TEST_F(Window, TheHistoryDialogShowsBranchesAndRestoresOne) {
  Open("a.pdf", NumberedPagesPdf(3));
  TDocItem& document = *Model().documents.Active();
  const auto delete_page = [&](const QString& reason) {
    const EngineScope engine(document);
    engine->DeletePages(1, 1);
    UpdateDocument(Model(), document, reason, DocumentChange::Everything());
  };
  delete_page("first");
  delete_page("second");
  EXPECT_TRUE(Run("DocUndo") && Run("DocUndo"));
  EXPECT_FALSE(Run("DocUndo"));
  delete_page("branch");

  InNextDialog([](QWidget& dialog) {
    QTreeWidget& tree = *dialog.findChild<QTreeWidget*>();
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible()) << "The current snapshot cannot be restored";
    EXPECT_EQ(tree.topLevelItem(0)->child(1), tree.currentItem());
    tree.setCurrentItem(tree.topLevelItem(0)->child(0)->child(0));
    QTest::keyClick(&dialog, Qt::Key_Return);
  });
  Run("DocUndoRedo");
  EXPECT_EQ(View().PageCount(), 1);
}

TEST_F(Window, TheProtectionDialogEncryptsTheActiveDocument) {
  Open("a.pdf", NumberedPagesPdf(1));
  InNextDialog([](QWidget& dialog) {
    dialog.findChildren<QRadioButton*>()[3]->click();  // 128-bit AES.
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
  const std::string pdf = *document.History().Read(document.History().CurrentIndex());
  EXPECT_THAT(RunOnPdf(pdf, {"qpdf", "--show-encryption", "--password=lecteur", "{}"}).output,
              testing::HasSubstr("AESv2"));
}

TEST_F(Window, ReadingIsResumedAfterARestart) {
  window_->showNormal();
  window_->resize(700, 500);
  const std::string pdf = NumberedPagesPdf(40);
  Open("a.pdf", pdf);
  EXPECT_FALSE(Run("ViewerResumeRead"));
  Run("ViewerColumnAdd");
  View().SetZoomValue(150);
  View().ScrollTo({120, 3000});
  const TViewItem left = View().CurrentView();
  AcceptNextDialog();
  ASSERT_TRUE(window_->close());

  Start();
  EXPECT_EQ(window_->height(), 500);
  Open("renamed.pdf", pdf);
  AcceptNextDialog();
  ASSERT_TRUE(Run("ViewerResumeRead"));
  EXPECT_TRUE(View().CurrentView() == left);
}

TEST_F(Window, ThemeAndUnitChosenInTheRibbonSurviveARestart) {
  const auto choose = [&](std::string_view id, const QString& caption) {
    QMenu& menu = *window_->Parts().actions.Find(id)->menu();
    emit menu.aboutToShow();
    const QList<QAction*> items = menu.actions();
    const auto item = std::ranges::find(items, caption, &QAction::text);
    ASSERT_NE(item, items.end()) << caption.toStdString();
    (*item)->trigger();
  };
  const auto is_light = [] { return QApplication::palette().window().color().lightness() > 128; };
  const ScopeExit dark_again([] { Theme::Instance().Apply(Theme::kDefaultName); });
  EXPECT_FALSE(is_light());
  choose("SetStyle", "Pearl");
  choose("SetMeasures", Tr("Pouces"));
  EXPECT_TRUE(is_light());
  AcceptNextDialog();
  ASSERT_TRUE(window_->close());

  Theme::Instance().Apply(Theme::kDefaultName);  // As in a new process.
  Start();
  EXPECT_TRUE(is_light());
  Open("a.pdf", NumberedPagesPdf(1));
  EXPECT_THAT(AllTexts(), Contains("X=0 / Y=0 in"));
}

TEST_F(Window, TheDashboardShowsValuesIntactInTheUsersUnit) {
  PdfBuilder builder;
  builder.AddPage("", "/MediaBox [0 0 72 144] /Rotate 90");
  builder.AddToTrailer("/Info " + builder.Add("<< /Title (L'\\351t\\351 '/ x) /Author (<b>me</b>) >>"));
  Open("a.pdf", builder.Build());
  Model().settings.Change([](Settings& settings) { settings.ui.measures = Unit::kInches; });
  EXPECT_THAT(Captions(ShowPage(kPropertiesPage)),
              testing::IsSupersetOf({"L'été '/ x", "<b>me</b>", "2.00 in x 1.00 in", "90°"}));
}

TEST_F(Window, HidingALayerChangesThePageAndCanBeUndone) {
  PdfBuilder builder;
  const std::string layer = builder.Add("<< /Type /OCG /Name (a/b=c) >>");
  builder.AddPage("/OC /L BDC 1 0 0 rg 0 0 200 200 re f EMC", "/Resources << /Properties << /L " + layer + " >> >>");
  builder.AddToCatalog("/OCProperties << /OCGs [" + layer + "] /D << >> >>");
  Open("a.pdf", builder.Build());
  DetailList& layers = ShowPage(kLayersPage);
  EXPECT_THAT(Captions(layers), ElementsAre("a/b=c"));
  EXPECT_EQ(View().ColorAt({50, 50}), Qt::red);
  ClickRow(layers, 0);
  EXPECT_EQ(layers.Rows()[0].checked, false);
  EXPECT_EQ(View().ColorAt({50, 50}), Qt::white);
  Run("DocUndo");
  EXPECT_EQ(View().ColorAt({50, 50}), Qt::red);
}

TEST_F(Window, CyclicBookmarksAreListedOnceAndLeadToTheirPlaces) {
  PdfBuilder builder;
  std::vector<std::string> pages;
  for (int page = 0; page < 9; ++page) pages.push_back(builder.AddPage(""));
  const std::string first = builder.Reserve();
  const std::string child = builder.Add("<< /Title (Child) /Dest [" + pages[4] + " /XYZ 0 50 null] /Next " + first +
                                        " /First " + first + " >>");
  builder.Set(first, "<< /Title (First) /First " + child + " /Next " + first + " >>");
  builder.AddToCatalog("/Outlines " + builder.Add("<< /First " + first + " >>") + " /OpenAction [" + pages[2] +
                       " /XYZ null null 2] /PageMode /UseOutlines");
  Open("a.pdf", builder.Build());
  EXPECT_EQ(Model().settings->dashboard.page, kBookmarksPage.number);  // The page that the page mode names.
  EXPECT_EQ(View().Page(), 3);
  EXPECT_EQ(View().Layout().zoom_value, 200);

  auto& tree = ShowPage<QTreeWidget>(kBookmarksPage);
  tree.expandAll();
  ASSERT_EQ(tree.findItems("*", Qt::MatchWildcard | Qt::MatchRecursive).size(), 2);
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(tree.topLevelItem(0)->child(0)).center());
  EXPECT_EQ(View().Page(), 5);
  EXPECT_NEAR(View().TransformOf(4).ToImage({0, 50}).y(), 0, 1);
}

TEST_F(Window, FieldsAndCommentsAreListedSortedAndFound) {
  PdfBuilder builder;
  const std::string widget = " /Subtype /Widget /Rect [20 30 80 50] >>", group = builder.Reserve();
  const auto button = [&](const std::string& state) {
    return builder.Add("<< /Parent " + group + " /AP << /N << /" + state + " " +
                       builder.AddStream("/BBox [0 0 1 1]", "") + " >> >>" + widget);
  };
  const std::string secret = builder.Add("<< /FT /Tx /T (secret) /Ff 8192 /V (1234)" + widget),
                    buttons = button("tea") + ' ' + button("coffee");
  builder.Set(group, "<< /FT /Btn /Ff 32768 /T (drink) /V /coffee /Kids [" + buttons + "] >>");
  const std::string page = builder.AddPage("", "/Annots [" + secret + "]");
  builder.AddPage("", "/Annots [" + buttons + " << /Subtype /Link /Rect [0 0 9 9] /Dest [" + page + " /Fit] >>]");
  builder.AddToCatalog("/AcroForm << /Fields [" + secret + ' ' + group + "] >>");
  Open("a.pdf", builder.Build());

  Run("DashboardFieldSortTitle");
  DetailList& fields = ShowPage(kFormFieldsPage);
  EXPECT_THAT(Captions(fields), ElementsAre("On", "########", "Off"));
  ClickRow(fields, 0);
  ASSERT_THAT(View().Highlight().Areas(), testing::SizeIs(1));
  EXPECT_EQ(View().Highlight().Areas()[0].index, 1);
  EXPECT_EQ(View().Highlight().Areas()[0].corners.top_left, TPointEx(19, 51));
  EXPECT_THAT(Captions(ShowPage(kCommentsPage)), ElementsAre("(Vide)", "(Vide)", "(Vide)", "Page 1"));
}

}  // namespace
}  // namespace veldomark::app
