/*
 * Drives document commands through the real main window: merging, splitting, page dialogs, and the
 * enabling of annotation and field commands. A test opens PDFs built in memory and runs a command
 * by its id; where that command shows a dialog, a handler queued beforehand works it while the
 * command is still running. The results are then read from the workspace's documents, through the
 * engine or as text from the saved bytes.
 */
#include <gmock/gmock.h>

#include <QApplication>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>

#include "app/model/commands/changes.h"
#include "app/model/util/text.h"
#include "app/shell/main_form.h"
#include "engine/api/zalto_pdf.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using namespace test;

class DocumentTools : public testing::Test {
 protected:
  DocumentTools() {
    // The language must be in the file before the window is built on the same folders, as this
    // store is separate from the window's own.
    SettingsStore settings(folders_.Paths().ParamFile());
    settings.Change([](Settings& all) { all.ui.language = Language::kFrench; });
    settings.Save(SettingsGroup::kLanguage);
    window_ = std::make_unique<TMainForm>(folders_.Paths());
    window_->show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }

  Workspace& Model() const { return window_->Parts().workspace; }
  bool Run(std::string_view id) const { return window_->Parts().actions.Run(id); }

  void Open(const QString& name, const std::string& pdf) {
    window_->Open({folders_.Write(name, pdf)});
    QTest::qWait(100);
  }

  /// Has `act` work the dialog that the next command opens.
  static void InNextDialog(std::function<void(QWidget&)> act) {
    // Call this before running the command, which does not return while its dialog is open; the
    // timer fires inside the dialog's event loop. If no dialog is up after 20 ms, it queues itself
    // again, so a slow dialog is still caught.
    QTimer::singleShot(
        20, [act] { QApplication::activeModalWidget() ? act(*QApplication::activeModalWidget()) : InNextDialog(act); });
  }

  static void Snap(QWidget& dialog, const char* name) {
    // Pictures are saved only when the variable names a folder; a normal run skips this.
    if (const QByteArray folder = qgetenv("VELDOMARK_SHOTS"); !folder.isEmpty())
      dialog.grab().save(QString::fromUtf8(folder) + "/" + name + ".png");
  }

  UserFolders folders_;
  std::unique_ptr<TMainForm> window_;
};

TEST_F(DocumentTools, MergesTilesInTheOrderTheyWereMovedTo) {
  Open("one.pdf", NumberedPagesPdf(1));
  Open("three.pdf", NumberedPagesPdf(3));
  ASSERT_EQ(Model().documents.Count(), 2);
  InNextDialog([](QWidget& dialog) {
    Snap(dialog, "merge");
    auto* tiles = dialog.findChild<QListWidget*>();
    ASSERT_EQ(tiles->count(), 2);
    // The active document comes first; the other is moved in front of it.
    tiles->model()->moveRow({}, 1, {}, 0);
    QTest::keyClick(&dialog, Qt::Key_Return);
  });
  ASSERT_TRUE(Run("DocMerge"));
  QTest::qWait(50);
  ASSERT_EQ(Model().documents.Count(), 3);
  // The merged document is the active one afterwards.
  const std::string merged = EngineScope(*Model().documents.Active())->SaveToString();
  // Page 2 tells the orders apart: with "one.pdf" in front it is the first page of "three.pdf" and
  // reads "Page 1", whereas the unmoved order would give "Page 2".
  EXPECT_EQ(PdfText(merged, 1).substr(0, 6), "Page 1");
  EXPECT_EQ(PdfText(merged, 2).substr(0, 6), "Page 1");
  EXPECT_EQ(PdfText(merged, 4).substr(0, 6), "Page 3");
}

TEST_F(DocumentTools, SplitAndLayoutDialogsApplyWhatTheyShow) {
  Open("five.pdf", NumberedPagesPdf(5));
  InNextDialog([](QWidget& dialog) {
    Snap(dialog, "split");
    QTest::keyClick(&dialog, Qt::Key_Return);
  });
  ASSERT_TRUE(Run("DocSplit"));
  QTest::qWait(50);
  EXPECT_EQ(Model().documents.Count(), 6);  // One page each.

  // Escape closes each dialog without applying it, and Run still returns true.
  for (const char* row : {"PagesLayout", "PagesBackground", "PagesCrop"}) {
    InNextDialog([row](QWidget& dialog) {
      Snap(dialog, row);
      QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    ASSERT_TRUE(Run(row));
  }
  InNextDialog([](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); });
  ASSERT_TRUE(Run("PagesBackground"));
  const EngineScope engine(*Model().documents.Active());
  // A single group shows that the confirmed background was added once and the cancelled one before
  // it not at all.
  EXPECT_EQ(engine->OptionalContentGroupCount(), 1);
}

/// A document's outline as "Title(page)", children in brackets.
std::string OutlineOf(const TDocItem& document) {
  const EngineScope engine(document);
  // Goes along the siblings and calls itself for the children, which is why it is a named
  // std::function. The id 0 means that there is no further bookmark. A bookmark that leads to no
  // page, such as a web link, shows page 0.
  const std::function<std::string(int)> walk = [&](int first) {
    std::string shown;
    for (int id = first; id != 0; id = engine->GetNextOutline(id)) {
      if (!shown.empty()) shown += " ";
      shown +=
          FromWide(engine->OutlineTitle(id)).toStdString() + "(" + std::to_string(engine->GetOutlinePage(id)) + ")";
      if (const int child = engine->GetFirstChildOutline(id)) shown += "[" + walk(child) + "]";
    }
    return shown;
  };
  return walk(engine->GetFirstOutline());
}

TEST_F(DocumentTools, EachPartOfASplitKeepsTheBookmarksThatLeadIntoIt) {
  Open("six.pdf", NumberedPagesPdf(6));
  TDocItem& source = *Model().documents.Active();
  {
    const EngineScope engine(source);
    // Parent 0 puts a bookmark at the top level. "Late" sits under "Intro" but leads to page 5, so
    // the cut after page 3 parts it from its parent.
    const int intro = engine->NewOutline(0, u"Intro", 1, 0);
    engine->NewOutline(intro, u"Two", 2, 0);
    engine->NewOutline(intro, u"Late", 5, 0);
    const int four = engine->NewOutline(0, u"Four", 4, 0);
    engine->NewOutline(four, u"Five", 5, 0);
    engine->SetOutlineWebLink(engine->NewStaticOutline(0, u"Site"), u"https://example.org");
  }
  // The outline was changed directly in the engine, so the workspace has to be told.
  UpdateDocument(Model(), source, "Signets", DocumentChange::Everything());
  InNextDialog([](QWidget& dialog) {
    for (QSpinBox* count : dialog.findChildren<QSpinBox*>()) {
      // The dialog has several number fields; this one is recognised by its upper limit.
      if (count->maximum() == 9999) count->setValue(3);  // Pages in each part.
    }
    QTest::keyClick(&dialog, Qt::Key_Return);
  });
  ASSERT_TRUE(Run("DocSplit"));
  QTest::qWait(50);
  ASSERT_EQ(Model().documents.Count(), 3);
  // A bookmark whose parent leads into another part rises to the nearest ancestor that the part keeps.
  EXPECT_EQ(OutlineOf(Model().documents.At(1)), "Intro(1)[Two(2)]");
  // Pages count from the start of the part: 5 becomes 2 and 4 becomes 1. "Site" leads to no page
  // and appears in neither part.
  EXPECT_EQ(OutlineOf(Model().documents.At(2)), "Late(2) Four(1)[Five(2)]");
  EXPECT_EQ(OutlineOf(source), "Intro(1)[Two(2) Late(5)] Four(4)[Five(5)] Site(0)");
}

TEST_F(DocumentTools, AnnotationAndFieldCommandsNeedSomethingOnTheirPages) {
  PdfBuilder builder;
  builder.AddPage("BT /F1 24 Tf 20 100 Td (Empty) Tj ET");
  // One object serves as both field and widget, so it is listed in the page's annotations and in
  // the form's fields. The first page has neither kind, which is what the rows are tested against.
  const std::string field =
      builder.Add("<</Type/Annot /Subtype/Widget /FT/Tx /T (Nom) /V (x) /DA (/F1 12 Tf 0 g) /Rect[10 100 110 120]>>");
  const std::string note = builder.Add("<</Type/Annot /Subtype/Square /Rect[10 10 30 30] /Contents (n)>>");
  builder.AddPage("", "/Annots[" + field + " " + note + "]");
  builder.AddToCatalog("/AcroForm <</Fields[" + field + "] /DA (/F1 12 Tf 0 g)>>");
  Open("form.pdf", builder.Build());
  constexpr std::string_view kRows[] = {"AnnotCheckRibbon", "AnnotExtract", "AnnotFlatten",    "FieldDefaultValues",
                                        "FieldExtract",     "FieldFlatten", "FieldTabOrderRow"};
  const auto enabled = [this](std::string_view id) {
    // Brings the enabled states up to date with the current page before one is read.
    window_->Parts().actions.Refresh();
    return window_->Parts().actions.Find(id)->isEnabled();
  };
  for (const std::string_view row : kRows) EXPECT_FALSE(enabled(row)) << row;
  ASSERT_TRUE(Run("ViewerPageNext"));
  QTest::qWait(50);
  for (const std::string_view row : kRows) EXPECT_TRUE(enabled(row)) << row;
  EXPECT_TRUE(enabled("AnnotCheckDashboard"));
}

}  // namespace
}  // namespace veldomark::app
