/*
 * Tests the editor's commands in a main window: which of them the selection and the document's
 * rights enable, what they do to the saved file, and how tabs and inspector follow the mode. A
 * test opens a generated PDF with Edit, chooses objects by letter with Select or by a click, then
 * works with buttons, keys or command names. Results are read from the saved bytes, in which
 * pdftotext finds the words left and their places, and from the number of snapshots in the
 * history. Edit comes first, since the document and the mode it sets underlie the rest.
 */
#include <gmock/gmock.h>

#include <QAction>
#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <set>

#include "app/editor/editor_surface.h"
#include "app/editor/object_inspector_page.h"
#include "app/model/documents/doc_item.h"
#include "app/ui/ribbon/ribbon.h"
#include "app/viewer/dashboard/dashboard.h"
#include "app/viewer/page_view.h"
#include "engine/api/zalto_pdf.h"
#include "tests/app/shell/main_window_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using namespace test;

/// Two lines of text, three rectangles a, b and c from left to right, and a square annotation.
std::string ObjectsPdf() {
  // The rectangles start at 20, 80 and 150 across, which Select's limits of 50 and 120 tell apart.
  PdfBuilder builder;
  const std::string font = builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  const std::string note = builder.Add("<< /Type /Annot /Subtype /Square /Rect [150 150 180 180] /C [1 0 0] >>");
  builder.AddPage(
      "BT /F1 12 Tf 1 0 0 1 10 180 Tm (Left) Tj ET\nBT /F1 12 Tf 1 0 0 1 90 130 Tm (Right) Tj ET\n"
      "0 0 1 rg 20 100 20 15 re f\n1 0 0 rg 80 60 20 20 re f\n0 1 0 rg 150 20 15 30 re f\n",
      "/Resources << /Font << /F1 " + font + " >> >> /Annots [" + note + "]");
  return builder.Build();
}

/// What the document's owner forbids; "" for nothing.
std::string WithRights(std::string_view forbidden) {
  if (forbidden.empty()) return ObjectsPdf();
  // The file gets both a user and an owner password. Edit gives the user's, since the owner's
  // would lift the restriction under test. {} stands for the input file, and the last - sends the
  // result to standard output.
  return OutputOnPdf(ObjectsPdf(),
                     {"qpdf", "--encrypt", "user", "owner", "256", std::string(forbidden), "--", "{}", "-"});
}

/// The left edge of each word that pdftotext finds on the page.
std::map<std::string, double> WordLefts(const std::string& pdf) {
  const QString boxes = QString::fromStdString(OutputOnPdf(pdf, {"pdftotext", "-bbox", "{}", "-"}));
  static const QRegularExpression kWord(R"re(<word xMin="([\d.]+)"[^>]*>([^<]*)</word>)re");
  std::map<std::string, double> lefts;
  // A word that comes twice keeps its last place, and one that is gone has no entry, which is how
  // the tests see a deletion.
  for (const QRegularExpressionMatch& word : kWord.globalMatch(boxes))
    lefts[word.captured(2).toStdString()] = word.captured(1).toDouble();
  return lefts;
}

class EditorRibbon : public MainWindowFixture {
 protected:
  EditorSurface& Edit(const std::string& pdf, const QString& name = "objects.pdf") {
    // The prompt blocks Open until it is answered, so the answer has to be ready before. An
    // encrypted file is known by the /Encrypt entry in its bytes.
    if (pdf.find("/Encrypt") != std::string::npos) AnswerNextPrompt("user");
    document_ = &Open(name, pdf);
    EXPECT_TRUE(Run("EditorSelect"));
    return Surface();
  }
  EditorSurface& Surface() const { return dynamic_cast<EditorSurface&>(View().Interaction()); }
  Ribbon& TheRibbon() { return window_.Parts().ribbon; }

  /// Selects, in this order, the objects that `picks` names: t and u the texts "Left" and "Right", a, b and c the
  /// rectangles from left to right, n the annotation.
  void Select(std::string_view picks) {
    EditorSurface& surface = Surface();
    // The selection starts empty because the toggling below adds to what is there.
    surface.Selected().ClearSelection();
    for (const char pick : picks) {
      const auto& objects = surface.Edited()->objects.Objects();
      for (std::size_t i = 0; i < objects.size(); ++i) {
        const PageObject& object = objects[i];
        const double left = object.corners.Box().x0;
        const bool chosen = (pick == 't' && object.kind == ObjectKind::kText && object.title == "Left") ||
                            (pick == 'u' && object.kind == ObjectKind::kText && object.title == "Right") ||
                            (pick == 'a' && object.kind == ObjectKind::kVector && left < 50) ||
                            (pick == 'b' && object.kind == ObjectKind::kVector && left > 50 && left < 120) ||
                            (pick == 'c' && object.kind == ObjectKind::kVector && left > 120) ||
                            (pick == 'n' && object.kind == ObjectKind::kAnnotation);
        // Picks are taken one by one, so the first letter is the first object selected, the one
        // that aligning goes by.
        if (chosen) surface.Selected().ToggleObjectSelection(static_cast<int>(i), true);
      }
    }
    // A letter that matches no object, or two, shows up here as a wrong count. The ASSERT ends
    // this helper and not the test that called it.
    ASSERT_EQ(surface.Selection().size(), picks.size()) << picks;
    // Enabled reads the actions as last refreshed, so they are brought up to date with the new
    // selection.
    window_.Parts().actions.Refresh();
  }

  /// Clicks the canvas where it shows a point of the page.
  void Click(EditorSurface& surface, double x, double y) {
    const QPointF pixel = View().TransformOf(0).ToImage(TPointEx{x, y});
    const QWidget* canvas = surface.Canvas()->viewport();
    const QPoint at = (pixel - QPointF(canvas->mapTo(View().viewport(), QPoint(0, 0)))).toPoint();
    QTest::mouseClick(surface.Canvas()->viewport(), Qt::LeftButton, {}, at);
    QTest::qWait(50);
  }
  void Key(int key, Qt::KeyboardModifiers modifiers = {}) {
    // Keys go to the widget with the focus rather than to the canvas, because a clicked text line
    // hands the focus to its typing input.
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    QTest::qWait(50);
  }

  bool Enabled(std::string_view id) const { return window_.Parts().actions.Find(id)->isEnabled(); }
  int Changes() const { return static_cast<int>(document_->History().Snapshots().size()); }
  std::string Saved() const { return EngineScope(*document_)->SaveToString(); }

  void ClickButton(std::string_view id) {
    // A command's button counts if it is in sight, so a test brings its tab to the front first. A
    // string_view need not end in a null character, hence the length passed along with the id.
    for (QToolButton* button : window_.findChildren<QToolButton*>()) {
      if (button->isVisible() && button->defaultAction() &&
          button->defaultAction()->objectName() == QString::fromUtf8(id.data(), std::ssize(id))) {
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::qWait(50);
        return;
      }
    }
    ADD_FAILURE() << "no button in sight for " << id;
  }

  TDocItem* document_ = nullptr;
};

TEST_F(EditorRibbon, CommandsFollowTheSelectionAndTheRights) {
  struct Case {
    std::string_view forbidden;
    std::string_view picks;
    std::set<std::string_view> enabled;
  };
  // How many objects are selected decides a good part: one rectangle allows copying and centring,
  // two add aligning, equal size and grouping, three add spacing. EditorPaste and EditorUngroup
  // are in none of the sets, as nothing has been copied and no group made.
  const Case cases[] = {
      {"", "", {}},
      {"", "a", {"EditorCopy", "EditorCut", "EditorDelete", "EditorAlignCenterHP", "EditorSizeRatio"}},
      {"",
       "ab",
       {"EditorCopy", "EditorCut", "EditorDelete", "EditorAlignLeft", "EditorAlignCenterHP", "EditorSizeEqual",
        "EditorGroup", "EditorSizeRatio"}},
      {"",
       "abc",
       {"EditorCopy", "EditorCut", "EditorDelete", "EditorAlignLeft", "EditorAlignCenterHP", "EditorSpaceHInc",
        "EditorSizeEqual", "EditorGroup", "EditorSizeRatio"}},
      // A text cannot be resized: neither can a selection that holds one.
      {"", "tb", {"EditorCopy", "EditorCut", "EditorDelete", "EditorAlignLeft", "EditorAlignCenterHP", "EditorGroup"}},
      {"", "n", {"EditorCopy", "EditorCut", "EditorDelete", "EditorFlatten", "EditorAlignCenterHP", "EditorSizeRatio"}},
      {"--modify=none", "a", {}},
      // The page may be changed, but the annotation not deleted: copied, not cut.
      {"--annotate=n", "n", {"EditorCopy"}},
      {"--annotate=n", "a", {"EditorCopy", "EditorCut", "EditorDelete", "EditorAlignCenterHP", "EditorSizeRatio"}},
  };
  constexpr std::string_view kCommands[] = {
      "EditorCopy",          "EditorCut",       "EditorPaste",     "EditorDelete", "EditorFlatten", "EditorAlignLeft",
      "EditorAlignCenterHP", "EditorSpaceHInc", "EditorSizeEqual", "EditorGroup",  "EditorUngroup", "EditorSizeRatio"};
  // No case has this value, so the first one opens a document; after that a new one is opened just
  // when the rights change. The length of the rights text makes the file names differ:
  // objects0.pdf, objects13.pdf and objects12.pdf.
  std::string_view opened = "none";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.forbidden) + " / " + std::string(c.picks));
    if (c.forbidden != opened) {
      Edit(WithRights(c.forbidden), QString("objects%1.pdf").arg(c.forbidden.size()));
      opened = c.forbidden;
    }
    Select(c.picks);
    std::set<std::string_view> enabled;
    for (const std::string_view id : kCommands) {
      if (Enabled(id)) enabled.insert(id);
    }
    EXPECT_EQ(enabled, c.enabled);
  }
  // Blocks that keep their ratio are not given another's size.
  Select("ab");
  // The "ab" case above had EditorSizeEqual enabled, so its loss here comes from the ratio now
  // kept. The document is the one opened last, where rectangles may still be changed.
  ASSERT_TRUE(Run("EditorSizeRatio"));
  EXPECT_TRUE(window_.Parts().actions.Find("EditorSizeRatio")->isChecked());
  EXPECT_TRUE(Surface().Rules().limits.keep_ratio);
  EXPECT_FALSE(Enabled("EditorSizeEqual"));
}

TEST_F(EditorRibbon, AlignDeleteAndPasteFromTheRibbonReachTheFile) {
  EditorSurface& surface = Edit(ObjectsPdf());
  const int opened = Changes();
  // "Left" is picked first, so it stays at 10 and "Right" comes to it from 90.
  Select("tu");
  TheRibbon().SetCurrentTab(RibbonTab::kArrange);
  QTest::qWait(50);
  ClickButton("EditorAlignLeft");
  EXPECT_EQ(Changes(), opened + 1);
  const std::map<std::string, double> lefts = WordLefts(Saved());
  ASSERT_TRUE(lefts.contains("Left") && lefts.contains("Right"));
  EXPECT_NEAR(lefts.at("Right"), lefts.at("Left"), 0.5) << "aligned on the first selected";
  EXPECT_TRUE(IsSoundPdf(Saved()));

  // The Delete key asks first; No keeps the objects.
  Select("u");
  surface.Canvas()->setFocus();
  // The prompt holds up keyClick until it closes, so the Escape is timed before the key is sent.
  QTimer::singleShot(10, [] {
    if (QWidget* prompt = QApplication::activeModalWidget()) QTest::keyClick(prompt, Qt::Key_Escape);
  });
  QTest::keyClick(surface.Canvas(), Qt::Key_Delete);
  QTest::qWait(50);
  EXPECT_EQ(Changes(), opened + 1);
  EXPECT_TRUE(WordLefts(Saved()).contains("Right"));
  AnswerNextPrompt();
  QTest::keyClick(surface.Canvas(), Qt::Key_Delete);
  QTest::qWait(50);
  EXPECT_EQ(Changes(), opened + 2);
  EXPECT_FALSE(WordLefts(Saved()).contains("Right"));

  // Cutting asks nothing, and what it took comes back with a paste.
  Select("t");
  EXPECT_FALSE(Enabled("EditorPaste"));
  ASSERT_TRUE(Run("EditorCut"));
  EXPECT_FALSE(WordLefts(Saved()).contains("Left"));
  window_.Parts().actions.Refresh();
  ASSERT_TRUE(Enabled("EditorPaste"));
  ASSERT_TRUE(Run("EditorPaste"));
  // Four changes in all: align, delete, cut and paste. The delete that was answered with No left
  // no snapshot.
  EXPECT_EQ(Changes(), opened + 4);
  EXPECT_TRUE(WordLefts(Saved()).contains("Left"));
  EXPECT_TRUE(IsSoundPdf(Saved()));
}

TEST_F(EditorRibbon, DeleteUndoAndRedoKeysActInEveryStateOfTheEditor) {
  EditorSurface& surface = Edit(ObjectsPdf());
  const int opened = Changes();
  // A text line clicked takes the keys for typing; Delete at its end, where it has nothing to delete, deletes it.
  Click(surface, 95, 133);
  ASSERT_EQ(surface.Selection().size(), 1u);
  ASSERT_EQ(QApplication::focusWidget(), surface.TypingInput());
  AnswerNextPrompt();
  Key(Qt::Key_Delete);
  EXPECT_EQ(Changes(), opened + 1);
  EXPECT_FALSE(WordLefts(Saved()).contains("Right"));
  // The window manager gives the window back its activation once the question closes.
  window_.activateWindow();
  // Without an active window there is no focus widget, and Key would have nowhere to send the next
  // keys.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));

  // With a rectangle chosen, Ctrl+Z undoes and Ctrl+Y redoes.
  Click(surface, 90, 70);
  // The click falls on the middle of rectangle b, which takes no typing, so the shortcuts are
  // tried outside a text first.
  ASSERT_EQ(surface.Selection().size(), 1u);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(WordLefts(Saved()).contains("Right"));
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_FALSE(WordLefts(Saved()).contains("Right"));

  // While a line is typed into, the keys are the document's too; Ctrl+Shift+Z redoes.
  Click(surface, 15, 183);
  ASSERT_EQ(QApplication::focusWidget(), surface.TypingInput());
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(WordLefts(Saved()).contains("Right"));
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(WordLefts(Saved()).contains("Right"));
  EXPECT_EQ(Changes(), opened + 1) << "going back and forth adds nothing to the history";
  EXPECT_TRUE(WordLefts(Saved()).contains("Left")) << "the line typed into is untouched";
}

TEST_F(EditorRibbon, TabsFollowTheModeAndTheInspectorIsShownOnce) {
  Edit(ObjectsPdf());
  EXPECT_EQ(TheRibbon().CurrentTab(), RibbonTab::kEdit);
  TheRibbon().SetCurrentTab(RibbonTab::kArrange);
  ASSERT_TRUE(Run("ModeManager"));
  EXPECT_EQ(TheRibbon().CurrentTab(), RibbonTab::kOrganize) << "the cards' commands take over";
  EXPECT_FALSE(Enabled("EditorGroup") || Enabled("EditorSelectDisableText"));
  ASSERT_TRUE(Run("EditorSelect"));
  EXPECT_EQ(TheRibbon().CurrentTab(), RibbonTab::kEdit);
  TheRibbon().SetCurrentTab(RibbonTab::kArrange);
  ASSERT_TRUE(Run("ModeViewerMove"));
  EXPECT_EQ(TheRibbon().CurrentTab(), RibbonTab::kView);
  // In the viewer's mode the arrange tab cannot be chosen: the request is ignored and the current
  // tab stays.
  TheRibbon().SetCurrentTab(RibbonTab::kArrange);
  EXPECT_EQ(TheRibbon().CurrentTab(), RibbonTab::kView) << "the editor's tabs are gone with its mode";

  // With only the pages that have content, the inspector's is there with the editor.
  window_.Parts().workspace.settings.Change([](Settings& settings) { settings.dashboard.automatic = true; });
  auto* dashboard = window_.findChild<Dashboard*>();
  // The request comes in the viewer's mode: the page stays hidden but is remembered, and appears
  // once the editor is back.
  dashboard->ShowPage(kObjectInspectorPage);
  QTest::qWait(100);
  EXPECT_FALSE(dashboard->Shows(kObjectInspectorPage));
  ASSERT_TRUE(Run("EditorSelect"));
  QTest::qWait(100);
  EXPECT_TRUE(dashboard->Shows(kObjectInspectorPage)) << "the page asked for comes with the editor";
  // The command is enabled while the inspector is hidden, so another page has to take its place
  // first.
  dashboard->ShowPage(DashboardPageId{1});
  QTest::qWait(100);
  QAction* inspector = window_.Parts().actions.Find("EditorEnhanced");
  // The actions are refreshed by hand before their state is read, so that it reflects the page the
  // dashboard shows now.
  window_.Parts().actions.Refresh();
  EXPECT_TRUE(inspector->isEnabled() && !inspector->isChecked());
  ASSERT_TRUE(Run("EditorEnhanced"));
  EXPECT_TRUE(dashboard->Shows(kObjectInspectorPage));
  window_.Parts().actions.Refresh();
  EXPECT_TRUE(inspector->isChecked());
  EXPECT_FALSE(inspector->isEnabled()) << "it is shown already";
}

}  // namespace
}  // namespace veldomark::app
