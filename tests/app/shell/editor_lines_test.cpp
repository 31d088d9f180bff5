// Editing a line of several runs in the window, as a user would: an author line whose names are in one font and
// whose marks are raised in another, each run placed by an operator of its own.
#include <gmock/gmock.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QTest>
#include <functional>
#include <set>

#include "app/editing/content/line_text.h"
#include "app/editing/properties/object_property_edits.h"
#include "app/editing/writers/object_arrangement.h"
#include "app/editor/editor_surface.h"
#include "app/editor/palette/object_palette.h"
#include "app/editor/pickers/text_pickers.h"
#include "app/editor/selection_commands.h"
#include "app/model/documents/doc_item.h"
#include "app/model/documents/engine_session.h"
#include "app/model/util/units.h"
#include "app/ui/diagram/box_block.h"
#include "app/viewer/document_views.h"
#include "app/viewer/page_view.h"
#include "engine/api/page_object_listing.h"
#include "engine/api/zalto_pdf.h"
#include "tests/app/shell/editor_window_fixture.h"
#include "tests/support/app/block_grip.h"
#include "tests/support/app/settled_tiles.h"
#include "tests/support/app/subset_font.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

using test::PdfWord;

/// Three names with their marks on one line at y 142, and a line under it; the document also holds Helvetica, and a
/// subset "ABCDEF+Sans" that has only the letters of "Andreas Gal" and of the line under it.
std::string AuthorsPdf() {
  test::PdfBuilder builder;
  const std::string roman = builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>");
  const std::string italic = builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Times-Italic >>");
  const std::string sans = builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  const std::string subset = test::AddSubsetFont(builder, "ABCDEF+Sans", U"Andreas GlSecondli ");
  builder.AddPage(
      "BT /F1 10.9589 Tf 20 142 Td [(Andreas)-250(Gal)]TJ /F2 7.9701 Tf 55.0789 3.9588 Td [(*)]TJ 4.7323 0 Td "
      "[(+)]TJ /F1 10.9589 Tf 7.0846 -3.9588 Td [(,)-250(Brendan)-250(Eich)]TJ /F2 7.9701 Tf 65.4351 3.9588 Td "
      "[(*)]TJ /F1 10.9589 Tf 4.7323 -3.9588 Td [(,)-250(Mik)10(e)-250(Sha)20(v)15(er)]TJ -132.3 -12.9514 Td "
      "(Second line) Tj ET",
      "/MediaBox [0 0 400 200] /Resources << /Font << /F1 " + roman + " /F2 " + italic + " /F3 " + sans + " /F4 " +
          subset + " >> >>");
  return builder.Build();
}

/// A line turned by 30 degrees and a line that a form draws, moved by the matrix in force, both in Helvetica at
/// sizes whose advances are known: "Turned words" from (60, 100) at 20 points, "Form words" from (60, 30) at 16, and
/// a line spaced out by Tc and kerned apart in its TJ, from (20, 160) at 12.
std::string TurnedAndFormPdf() {
  test::PdfBuilder builder;
  const std::string sans = builder.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  const std::string form = builder.AddStream(
      "/Type /XObject /Subtype /Form /BBox [0 0 300 100] /Resources << /Font << /F1 " + sans + " >> >>",
      "BT /F1 16 Tf 10 10 Td (Form words) Tj ET");
  builder.AddPage(
      "q 1 0 0 1 50 20 cm /Fm Do Q BT /F1 20 Tf 0.8660254 0.5 -0.5 0.8660254 60 100 Tm (Turned words) Tj ET "
      "BT /F1 12 Tf 0.5 Tc 20 160 Td [(Kerned)-800(gap)]TJ ET",
      "/MediaBox [0 0 400 200] /Resources << /Font << /F1 " + sans + " >> /XObject << /Fm " + form + " >> >>");
  return builder.Build();
}

/// The author line's characters as a reader reads them, across its runs.
const QString kLine = "Andreas Gal*+, Brendan Eich*, Mike Shaver";

class EditorLines : public EditorWindowFixture {
 protected:
  EditorLines() {
    // Every edit here can be written: a refusal, which the window would show in a prompt, fails the test.
    prompts_.setInterval(100);
    QObject::connect(&prompts_, &QTimer::timeout, [] {
      QWidget* prompt = QApplication::activeModalWidget();
      if (!prompt) return;
      QStringList texts;
      for (const QLabel* label : prompt->findChildren<QLabel*>()) texts += label->text();
      ADD_FAILURE() << "a prompt: " << texts.join(" ").toStdString();
      QTest::keyClick(prompt, Qt::Key_Escape);
    });
    prompts_.start();
  }

  EditorSurface& Edit() { return EditorWindowFixture::Edit("authors.pdf", AuthorsPdf()); }
  /// The block of the text that the click chose first, which typing goes into.
  static BoxBlock* ClickedBlock(EditorSurface& surface) {
    return dynamic_cast<BoxBlock*>(surface.Selected().Blocks().at(surface.Selection().front()));
  }
  /// Presses at the pixel `from` of the canvas, moves through the middle to `to` and lets go there.
  static void DragPixels(EditorSurface& surface, QPoint from, QPoint to) {
    QWidget* canvas = surface.Canvas()->viewport();
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    QTest::mouseMove(canvas, from + (to - from) / 4);
    QTest::mouseMove(canvas, to);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
    QTest::qWait(50);
  }
  /// Selects what lies in the box, by an area drawn from its top-left corner.
  void SelectArea(EditorSurface& surface, Rect box) { Drag(surface, {box.x0, box.y1}, {box.x1, box.y0}); }
  /// Types into the line's input and waits for it to be written.
  void Type(EditorSurface& surface, const QString& keys) {
    QTest::keyClicks(surface.TypingInput(), keys);
    QTest::qWait(EditorSurface::kTypingPauseMs + 150);
  }
  /// The words of the author line, left to right.
  std::vector<PdfWord> LineWords() const {
    std::vector<PdfWord> words;
    for (const PdfWord& word : test::PdfWords(Saved())) {
      if (word.bottom < 62) words.push_back(word);
    }
    std::ranges::sort(words, {}, &PdfWord::left);
    return words;
  }
  static std::string Joined(const std::vector<PdfWord>& words) {
    std::string text;
    for (const PdfWord& word : words) text += (text.empty() ? "" : " ") + word.text;
    return text;
  }
  /// The line's characters, which pdftotext may part into words otherwise once the marks stand closer.
  static std::string Squeezed(const std::vector<PdfWord>& words) {
    std::string text;
    for (const PdfWord& word : words) text += word.text;
    return text;
  }
  static bool Overlap(const std::vector<PdfWord>& words) {
    for (std::size_t i = 1; i < words.size(); ++i) {
      if (words[i].left < words[i - 1].right - 0.05) return true;
    }
    return false;
  }

  QTimer prompts_;
};

TEST_F(EditorLines, TypingIntoARunMovesTheRestOfTheLineAndEndAndHomeReachTheLinesEnds) {
  EditorSurface& surface = Edit();
  Click(surface, 30, 145);
  EXPECT_EQ(surface.Selection().size(), 5u) << "a click selects the whole line, every run of it";
  QLineEdit* input = surface.TypingInput();
  ASSERT_TRUE(input && input->hasFocus());
  ASSERT_EQ(input->text(), kLine) << "the input holds the whole line";
  EXPECT_EQ(input->cursorPosition(), kLine.size()) << "the caret stands at the line's end";
  Type(surface, " Jr");
  EXPECT_THAT(test::PdfText(Saved()), testing::HasSubstr("Shaver Jr"));

  QTest::keyClick(input, Qt::Key_Home);
  EXPECT_EQ(input->cursorPosition(), 0) << "Home goes back to the start of the line's first run";
  for (int i = 0; i < QString("Andreas Gal").size(); ++i) QTest::keyClick(input, Qt::Key_Right);
  Type(surface, " Galilei");
  EXPECT_EQ(Joined(LineWords()), "Andreas Gal Galilei *+ , Brendan Eich * , Mike Shaver Jr");
  EXPECT_FALSE(Overlap(LineWords())) << Joined(LineWords());

  QTest::keyClick(input, Qt::Key_Home);
  Type(surface, "Dr ");
  EXPECT_EQ(Joined(LineWords()), "Dr Andreas Gal Galilei *+ , Brendan Eich * , Mike Shaver Jr");
  EXPECT_FALSE(Overlap(LineWords())) << Joined(LineWords());
  QTest::keyClick(input, Qt::Key_End);
  EXPECT_EQ(input->text(), "Dr Andreas Gal Galilei*+, Brendan Eich*, Mike Shaver Jr");
  EXPECT_EQ(input->cursorPosition(), input->text().size()) << "End goes to the end of its last";
  EXPECT_TRUE(test::IsSoundPdf(Saved()));
}

TEST_F(EditorLines, TypingAtTheStartOfTheClickedRunGoesIntoItNotIntoTheMarkBefore) {
  EditorSurface& surface = Edit();
  Click(surface, 100, 145);
  QLineEdit* input = surface.TypingInput();
  ASSERT_TRUE(input && input->hasFocus());
  input->setCursorPosition(static_cast<int>(kLine.indexOf(", Brendan")));
  Type(surface, "and");
  const std::vector<PdfWord> words = LineWords();
  const auto typed = std::ranges::find_if(words, [](const PdfWord& word) { return word.text.starts_with("and"); });
  const auto name = std::ranges::find(words, std::string("Brendan"), &PdfWord::text);
  ASSERT_NE(typed, words.end()) << Joined(words);
  ASSERT_NE(name, words.end()) << Joined(words);
  EXPECT_NEAR(typed->top, name->top, 0.5) << "in the name's font, on its baseline";
  EXPECT_NEAR(typed->bottom, name->bottom, 0.5);
  EXPECT_FALSE(Overlap(words)) << Joined(words);
}

TEST_F(EditorLines, ASelectionOfCharactersAcrossRunsIsTypedOverInTheirOwnFonts) {
  const struct {
    const char* what;
    int from;
    Qt::Key extend;  // Selects from `from` with Shift and this key; Key_unknown selects `selected`.
    const char* selected;
    const char* typed;
    const char* line;
  } cases[] = {
      {"Shift+End selects to the end of the line", 8, Qt::Key_End, "Gal*+, Brendan Eich*, Mike Shaver", "Gal",
       "Andreas Gal"},
      {"a selection over two runs", 0, Qt::Key_unknown, "Eich*, Mike", "Eich and Mike",
       "Andreas Gal *+ , Brendan Eich and Mike Shaver"},
      {"a selection over three runs, a mark among them", 0, Qt::Key_unknown, "Gal*+, Brendan", "Galilei, Bruno",
       "Andreas Galilei, Bruno Eich * , Mike Shaver"},
  };
  for (const auto& c : cases) {
    EditorSurface& surface = EditorWindowFixture::Edit(QString("authors %1.pdf").arg(&c - cases), AuthorsPdf());
    Click(surface, 100, 145);
    QLineEdit* input = surface.TypingInput();
    ASSERT_TRUE(input && input->hasFocus()) << c.what;
    ASSERT_EQ(input->text(), kLine);
    if (c.extend != Qt::Key_unknown) {
      input->setCursorPosition(c.from);
      QTest::keyClick(input, c.extend, Qt::ShiftModifier);
    } else {
      input->setSelection(static_cast<int>(input->text().indexOf(c.selected)), static_cast<int>(strlen(c.selected)));
    }
    EXPECT_EQ(input->selectedText(), c.selected) << c.what;
    Type(surface, c.typed);
    EXPECT_EQ(Joined(LineWords()), c.line) << c.what;
    EXPECT_FALSE(Overlap(LineWords())) << c.what << ": " << Joined(LineWords());
    EXPECT_THAT(test::PdfText(Saved()), testing::HasSubstr("Second line")) << c.what;
    EXPECT_TRUE(test::IsSoundPdf(Saved())) << c.what;
    // The runs that the edit emptied went from the page: the selection is the line as it now stands, nothing else.
    QString selected;
    for (const std::string& id : surface.Selection()) {
      const std::optional<int> at = surface.Edited()->objects.FindById(id);
      ASSERT_TRUE(at) << c.what;
      selected += surface.Edited()->objects.Objects()[static_cast<std::size_t>(*at)].title;
    }
    EXPECT_EQ(selected.size(), input->text().size()) << c.what << ": " << selected.toStdString();
    EXPECT_FALSE(selected.contains("Second")) << c.what;
  }
}

TEST_F(EditorLines, ASizeChangeOfTheClickedLineOrOfTwoOfItsRunsKeepsEveryWordApart) {
  const struct {
    const char* what;
    std::vector<Point> clicks;
    Qt::KeyboardModifiers keys;
    std::size_t selected;
  } cases[] = {
      {"the line a click selects", {{100, 145}}, Qt::NoModifier, 5},
      {"two runs, a name and its mark, that Ctrl clicks select alone",
       {{100, 145}, {153.5, 149}},
       Qt::ControlModifier,
       2},
  };
  for (const auto& c : cases) {
    EditorSurface& surface = EditorWindowFixture::Edit(QString("sized %1.pdf").arg(&c - cases), AuthorsPdf());
    const std::string words = Squeezed(LineWords());
    for (const Point click : c.clicks) Click(surface, click.x, click.y, c.keys);
    ASSERT_EQ(surface.Selection().size(), c.selected) << c.what;

    TPopEditObjectForm* palette = View().viewport()->findChild<TPopEditObjectForm*>();
    ASSERT_TRUE(palette) << c.what;
    palette->Controls().DropDown(AppearanceButton::kTextSize);
    auto* size = palette->findChild<TextSizePicker*>();
    ASSERT_TRUE(size && size->DroppedDown()) << c.what;
    size->SetSize(14);
    size->CloseUp(true);
    QTest::qWait(50);
    EXPECT_EQ(Squeezed(LineWords()), words) << c.what;
    EXPECT_FALSE(Overlap(LineWords())) << c.what << ": " << Joined(LineWords());
    EXPECT_THAT(test::PdfText(Saved()), testing::HasSubstr("Second line")) << c.what;
    EXPECT_TRUE(test::IsSoundPdf(Saved())) << c.what;
  }
}

TEST_F(EditorLines, ADragOverTheTypedLineSelectsItsCharactersAcrossRunsAndMovesNothing) {
  const struct {
    const char* what;
    bool leftward;      // From the end of the selection to its start.
    const char* typed;  // At the line's end just before the press, not yet written.
  } cases[] = {
      {"rightward", false, ""},
      {"leftward", true, ""},
      {"right after typing", false, "!"},
  };
  for (const auto& c : cases) {
    EditorSurface& surface = EditorWindowFixture::Edit(QString("selected %1.pdf").arg(&c - cases), AuthorsPdf());
    const std::vector<PdfWord> before = LineWords();
    const auto word = [&](const std::string& text) {
      const auto found = std::ranges::find(before, text, &PdfWord::text);
      EXPECT_NE(found, before.end()) << text;
      return found == before.end() ? PdfWord{} : *found;
    };
    // Half a point into the first half of "Gal"'s first letter, and into the second half of "Brendan"'s last; the
    // author line's baseline stands at 142.
    const QPoint start = At(surface, word("Gal").left + 0.5, 145), end = At(surface, word("Brendan").right - 0.5, 145);
    Click(surface, 100, 145);
    ASSERT_EQ(surface.Selection().size(), 5u) << c.what;
    QLineEdit* input = surface.TypingInput();
    ASSERT_TRUE(input) << c.what;
    QTest::keyClicks(input, c.typed);
    const std::string clicked = surface.Selection().front();
    const std::size_t steps = document_->History().Snapshots().size();

    // The pointer shows where a drag selects, and where it moves the line: above the clicked text's characters.
    QWidget* canvas = surface.Canvas()->viewport();
    BoxBlock* block = ClickedBlock(surface);
    ASSERT_TRUE(block) << c.what;
    QTest::mouseMove(canvas, GripAboveCharacters(*surface.Canvas(), *block));
    EXPECT_EQ(canvas->cursor().shape(), Qt::SizeAllCursor) << c.what;
    QTest::mouseMove(canvas, start);
    EXPECT_EQ(canvas->cursor().shape(), Qt::IBeamCursor) << c.what;
    DragPixels(surface, c.leftward ? end : start, c.leftward ? start : end);
    EXPECT_EQ(input->selectedText(), "Gal*+, Brendan") << c.what;
    const std::optional<std::vector<LineText::Selected>> characters = surface.SelectedCharacters();
    ASSERT_TRUE(characters) << c.what;
    EXPECT_GE(characters->size(), 3u) << c.what << ": the selection reaches across the runs";
    EXPECT_EQ(surface.Selection().size(), 5u) << c.what << ": the line stays chosen as it was";
    // Typing goes on in the run that it went into, which then comes first.
    if (!*c.typed) {
      EXPECT_EQ(surface.Selection().front(), clicked) << c.what;
    }
    EXPECT_EQ(document_->History().Snapshots().size(), steps + (*c.typed ? 1u : 0u)) << c.what << ": nothing moved";
    // The run typed into is written anew, which may take its kerning: the words before it stand where they stood.
    const std::vector<PdfWord> after = LineWords();
    ASSERT_EQ(after.size(), before.size()) << c.what;
    for (std::size_t i = 0; i < after.size() && before[i].left < word("Mike").left; ++i)
      EXPECT_NEAR(after[i].left, before[i].left, 0.01) << c.what << ": " << after[i].text;

    // The selection is typed over, in the typing that went on all along.
    Type(surface, "Galilei, Bruno");
    EXPECT_EQ(Joined(LineWords()), std::string("Andreas Galilei, Bruno Eich * , Mike Shaver") + c.typed) << c.what;
    EXPECT_EQ(document_->History().Snapshots().size(), steps + 1u) << c.what << ": one step of typing";
    EXPECT_TRUE(test::IsSoundPdf(Saved())) << c.what;
  }
}

TEST_F(EditorLines, AClickOnAnotherRunOfTheTypedLinePutsTheCaretThereAndTypingGoesOnInTheSameStep) {
  EditorSurface& surface = Edit();
  const std::vector<PdfWord> before = LineWords();
  const auto andreas = std::ranges::find(before, std::string("Andreas"), &PdfWord::text);
  ASSERT_NE(andreas, before.end());
  Click(surface, 100, 145);
  QLineEdit* input = surface.TypingInput();
  ASSERT_TRUE(input);
  Type(surface, " Jr");
  const std::size_t steps = document_->History().Snapshots().size();
  // Into the second half of the last letter of "Andreas", in the line's first run.
  Click(surface, andreas->right - 0.5, 145);
  EXPECT_EQ(input->cursorPosition(), QString("Andreas").size());
  EXPECT_TRUE(input->hasFocus());
  Type(surface, "x");
  EXPECT_EQ(Joined(LineWords()), "Andreasx Gal *+ , Brendan Eich * , Mike Shaver Jr");
  EXPECT_EQ(document_->History().Snapshots().size(), steps) << "the typing into the line goes on as one step";
  EXPECT_TRUE(test::IsSoundPdf(Saved()));
}

TEST_F(EditorLines, TheEchoOfWhatIsTypedIntoARunDrawsTheRestOfTheLineWhereTheWriteThenPutsIt) {
  EditorSurface& surface = Edit();
  View().SetZoomValue(150);
  TileCache& tiles = window_.findChild<DocumentViews*>()->PageTiles();
  ASSERT_TRUE(WaitForTiles(tiles));
  const std::vector<PdfWord> before = LineWords();
  const auto eich = std::ranges::find(before, std::string("Eich"), &PdfWord::text);
  const auto mike = std::ranges::find(before, std::string("Mike"), &PdfWord::text);
  ASSERT_NE(eich, before.end());
  ASSERT_NE(mike, before.end());
  // Where the raised mark after "Eich" shows: above the letters of the line, whose baseline stands at 142, from the
  // end of "Eich" to beyond the next name, which the mark moves over as the text grows: only marks reach so high.
  // The page as the view shows it, without the blocks over it.
  const auto mark = [&] {
    const QPoint corner = surface.Canvas()->viewport()->mapTo(View().viewport(), QPoint(0, 0));
    QImage shown(View().viewport()->size(), QImage::Format_RGB32);
    View().viewport()->render(&shown, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    const QRect band = QRectF(At(surface, eich->right, 152.5), At(surface, mike->right + 20, 150)).toRect() &
                       shown.rect().translated(-corner);
    QRect ink;
    for (int x = band.left(); x <= band.right(); ++x) {
      for (int y = band.top(); y <= band.bottom(); ++y) {
        if (qGray(shown.pixel(QPoint(x, y) + corner)) < 110) ink |= QRect(x, y, 1, 1);
      }
    }
    return ink;
  };
  Click(surface, 100, 145);
  QLineEdit* input = surface.TypingInput();
  ASSERT_TRUE(input);
  input->setCursorPosition(static_cast<int>(kLine.indexOf("Brendan") + 5));
  ASSERT_TRUE(WaitForTiles(tiles));
  QApplication::processEvents();
  const QRect shown = mark();
  ASSERT_FALSE(shown.isEmpty()) << "the mark";

  QTest::keyClicks(input, "XY");
  QApplication::processEvents();
  const QRect echoed = mark();
  QTest::qWait(EditorSurface::kTypingPauseMs + 150);
  ASSERT_TRUE(WaitForTiles(tiles));
  QApplication::processEvents();
  ASSERT_THAT(Joined(LineWords()), testing::StartsWith("Andreas Gal *+ , BrendXYan Eich * , Mike Shaver"));
  const QRect written = mark();
  EXPECT_GT(written.left(), shown.left() + 6) << "the rest of the line moved along";
  ASSERT_FALSE(echoed.isEmpty()) << "the echo shows the mark raised, as the page draws it";
  EXPECT_NEAR(echoed.left(), written.left(), 2) << "where the write then puts it";
  EXPECT_NEAR(echoed.right(), written.right(), 2);
}

TEST_F(EditorLines, TheInspectorsContentOfTheClickedLineIsTheWholeLine) {
  EditorSurface& surface = Edit();
  Click(surface, 100, 145);
  ASSERT_EQ(surface.Selection().size(), 5u);
  const std::optional<InspectedSelection> inspected = surface.Selected().Inspected();
  ASSERT_TRUE(inspected);
  EXPECT_EQ(inspected->values.content, kLine);
  PropertyEdit content{.row = InspectorRow::kContent};
  content.value.content = "Andreas Gal*+, Brendan Eich*, Mike Shaver Jr";
  ASSERT_TRUE(surface.Commands().ApplyProperty(content));
  QTest::qWait(50);
  EXPECT_EQ(Joined(LineWords()), "Andreas Gal *+ , Brendan Eich * , Mike Shaver Jr")
      << "the new text once, not in each run";
  EXPECT_FALSE(Overlap(LineWords())) << Joined(LineWords());
  EXPECT_TRUE(test::IsSoundPdf(Saved()));
}

TEST_F(EditorLines, TheLineThatAClickSelectsIsDraggedOrPlacedByTheInspectorWhole) {
  const struct {
    const char* what;
    bool dragged;  // Else placed by the inspector's positions, in points from the page's top-left corner.
  } cases[] = {{"dragged", true}, {"placed", false}};
  for (const auto& c : cases) {
    EditorSurface& surface = EditorWindowFixture::Edit(QString("moved %1.pdf").arg(c.what), AuthorsPdf());
    const std::vector<PdfWord> before = LineWords();
    Click(surface, 100, 145);
    ASSERT_EQ(surface.Selection().size(), 5u);
    if (c.dragged) {
      // By the edge of the clicked text, above its characters.
      BoxBlock* clicked = ClickedBlock(surface);
      ASSERT_TRUE(clicked);
      const QPoint grip = GripAboveCharacters(*surface.Canvas(), *clicked);
      DragPixels(surface, grip, grip + At(surface, 120, 165) - At(surface, 100, 145));
    } else {
      // The inspector shows where the clicked text stands; the others keep their places beside it.
      std::optional<InspectedSelection> inspected = surface.Selected().Inspected();
      ASSERT_TRUE(inspected);
      PropertyEdit x{.row = InspectorRow::kPositionX, .unit = Unit::kPoints};
      x.value.x = UserUnitToPoints(inspected->values.x, inspected->unit) + 20;
      ASSERT_TRUE(surface.Commands().ApplyProperty(x));
      inspected = surface.Selected().Inspected();
      ASSERT_TRUE(inspected);
      PropertyEdit y{.row = InspectorRow::kPositionY, .unit = Unit::kPoints};
      y.value.y = UserUnitToPoints(inspected->values.y, inspected->unit) - 20;
      ASSERT_TRUE(surface.Commands().ApplyProperty(y));
    }
    const std::vector<PdfWord> after = LineWords();
    ASSERT_EQ(Joined(after), Joined(before)) << c.what;
    for (std::size_t i = 0; i < after.size(); ++i) {
      EXPECT_NEAR(after[i].left - before[i].left, 20, 0.5) << c.what << ": " << after[i].text;
      EXPECT_NEAR(after[i].top - before[i].top, -20, 0.5) << c.what << ": " << after[i].text;
    }
    EXPECT_THAT(test::PdfText(Saved()), testing::HasSubstr("Second line")) << c.what;
    EXPECT_TRUE(test::IsSoundPdf(Saved())) << c.what;
  }
}

TEST_F(EditorLines, TheEdgeOrTheHandleOfTheLineThatAClickSelectsMovesOrTurnsItWhole) {
  const struct {
    const char* what;
    bool turned;  // By the rotation handle, else moved by the edge above the characters.
  } cases[] = {{"moved", false}, {"turned", true}};
  for (const auto& c : cases) {
    EditorSurface& surface = EditorWindowFixture::Edit(QString("handled %1.pdf").arg(c.what), AuthorsPdf());
    const double before = LineWords().back().right;
    Click(surface, 100, 145);
    ASSERT_EQ(surface.Selection().size(), 5u);
    BoxBlock* pressed = ClickedBlock(surface);
    ASSERT_TRUE(pressed) << c.what;
    DiagramView& canvas = *surface.Canvas();
    const QPoint from = c.turned ? canvas.mapFromScene(pressed->HandlePoint(kRotationHandle, 20 / canvas.Zoom()))
                                 : GripAboveCharacters(canvas, *pressed);
    const QPoint to =
        c.turned ? canvas.mapFromScene(pressed->Frame().rect.center()) + QPoint(200, 0) : from + QPoint(60, 0);
    DragPixels(surface, from, to);

    // The line holds together: its runs stand on one line as the engine lists it, in their order, turned alike.
    const std::vector<PageObject>& objects = surface.Edited()->objects.Objects();
    const auto first = std::ranges::find(objects, QString("Andreas Gal"), &PageObject::title);
    ASSERT_NE(first, objects.end()) << c.what;
    const LineText line =
        LineText::Of(objects, *surface.Edited()->facts.Listing(), static_cast<int>(first - objects.begin()));
    EXPECT_EQ(line.Text(), kLine) << c.what;
    for (const LineText::Part& part : line.Parts()) {
      EXPECT_NEAR(objects[static_cast<std::size_t>(part.object)].angle, first->angle, 0.5) << c.what;
    }
    if (c.turned) {
      EXPECT_GT(std::abs(first->angle), 10) << "the line turned";
    } else {
      EXPECT_FALSE(Overlap(LineWords())) << Joined(LineWords());
      EXPECT_GT(LineWords().back().right, before + 30) << "the whole line moved";
    }
    EXPECT_TRUE(test::IsSoundPdf(Saved())) << c.what;
  }
}

TEST_F(EditorLines, TheInspectorsWidthOrAngleOfTheClickedLineStretchesOrTurnsItWhole) {
  const struct {
    const char* what;
    InspectorRow row;
  } cases[] = {{"stretched", InspectorRow::kWidth}, {"turned", InspectorRow::kAngle}};
  for (const auto& c : cases) {
    EditorSurface& surface = EditorWindowFixture::Edit(QString("shaped %1.pdf").arg(c.what), AuthorsPdf());
    const double before = LineWords().back().right;
    Click(surface, 100, 145);
    ASSERT_EQ(surface.Selection().size(), 5u);
    const std::optional<InspectedSelection> inspected = surface.Selected().Inspected();
    ASSERT_TRUE(inspected) << c.what;
    PropertyEdit edit{.row = c.row, .unit = inspected->unit};
    edit.value.width = inspected->values.width * 1.5;
    edit.value.angle = 30;
    ASSERT_TRUE(surface.Commands().ApplyProperty(edit)) << c.what;
    QTest::qWait(50);

    const std::vector<PageObject>& objects = surface.Edited()->objects.Objects();
    const auto first = std::ranges::find(objects, QString("Andreas Gal"), &PageObject::title);
    ASSERT_NE(first, objects.end()) << c.what;
    const LineText line =
        LineText::Of(objects, *surface.Edited()->facts.Listing(), static_cast<int>(first - objects.begin()));
    // A mark placed by a move of its own is stretched where it stands, which may leave a gap: the line reads on.
    EXPECT_EQ(QString(line.Text()).remove(' '), QString(kLine).remove(' ')) << c.what << ": the line holds together";
    for (const LineText::Part& part : line.Parts()) {
      EXPECT_NEAR(objects[static_cast<std::size_t>(part.object)].angle, first->angle, 0.5) << c.what;
    }
    if (c.row == InspectorRow::kAngle) {
      EXPECT_NEAR(first->angle, 30, 1) << "the line turned as the row says";
    } else {
      EXPECT_FALSE(Overlap(LineWords())) << Joined(LineWords());
      EXPECT_GT(LineWords().back().right, before + 30) << "the whole line grew";
    }
    EXPECT_TRUE(test::IsSoundPdf(Saved())) << c.what;
  }
}

TEST_F(EditorLines, TheLineThatAClickSelectsIsArrangedAsOneObject) {
  EditorSurface& surface = Edit();
  const std::vector<PdfWord> before = LineWords();
  Click(surface, 100, 145);
  ASSERT_EQ(surface.Selection().size(), 5u);
  // Alone, it has nothing to be aligned with, spaced from or sized like.
  surface.Commands().Align(Alignment::kLeft);
  surface.Commands().EqualizeSizes(SizeMode::kBoth);
  surface.Commands().Space(SpacingAxis::kHorizontal, SpacingStep::kWider);
  QTest::qWait(SelectionCommands::kSpacingPauseMs + 100);
  EXPECT_EQ(Joined(LineWords()), Joined(before));
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_NEAR(LineWords()[i].left, before[i].left, 0.01);

  // Centred on the page, it moves as a whole.
  surface.Commands().Align(Alignment::kPageCenterH);
  const std::vector<PdfWord> centred = LineWords();
  ASSERT_EQ(Joined(centred), Joined(before));
  const double shift = centred.front().left - before.front().left;
  EXPECT_GT(shift, 10);
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_NEAR(centred[i].left - before[i].left, shift, 0.5);
  EXPECT_TRUE(test::IsSoundPdf(Saved()));
}

TEST_F(EditorLines, AFontAndASizeChangeOfTheWholeLineKeepEveryWordApart) {
  EditorSurface& surface = Edit();
  const std::string words = Squeezed(LineWords());
  const Rect line{15, 138.5, 395, 160};
  SelectArea(surface, line);
  ASSERT_EQ(surface.Selection().size(), 5u) << "the line's runs, not the line under it";

  TPopEditObjectForm* palette = View().viewport()->findChild<TPopEditObjectForm*>();
  ASSERT_TRUE(palette);
  palette->Controls().DropDown(AppearanceButton::kTextSize);
  auto* size = palette->findChild<TextSizePicker*>();
  ASSERT_TRUE(size && size->DroppedDown());
  size->SetSize(14);
  size->CloseUp(true);
  QTest::qWait(50);
  EXPECT_EQ(Squeezed(LineWords()), words);
  EXPECT_FALSE(Overlap(LineWords())) << Joined(LineWords());
  const double sized = LineWords().back().right;
  EXPECT_GT(sized, 240) << "the line grew with its text";

  SelectArea(surface, {15, 138.5, 395, 165});
  ASSERT_EQ(surface.Selection().size(), 5u);
  PropertyEdit font{.row = InspectorRow::kFont};
  font.value.font_name = "Helvetica";
  ASSERT_TRUE(surface.Commands().ApplyProperty(font));
  QTest::qWait(50);
  EXPECT_EQ(Squeezed(LineWords()), words);
  EXPECT_FALSE(Overlap(LineWords())) << Joined(LineWords());
  EXPECT_THAT(test::PdfText(Saved()), testing::HasSubstr("Second line"));
  EXPECT_TRUE(test::IsSoundPdf(Saved()));
}

TEST_F(EditorLines, AFontChangeOfTheClickedLineKeepsEveryWordOnItsBaselineWhateverTheFont) {
  const struct {
    const char* font;
    const char* what;
  } cases[] = {
      {"Helvetica", "a standard font"},
      {"ABCDEF+Sans", "a subset of the document that lacks most of the line's letters"},
  };
  for (const auto& c : cases) {
    EditorSurface& surface = EditorWindowFixture::Edit(QString("font %1.pdf").arg(&c - cases), AuthorsPdf());
    const std::vector<PdfWord> before = LineWords();
    Click(surface, 100, 145);
    ASSERT_EQ(surface.Selection().size(), 5u) << c.what;
    PropertyEdit font{.row = InspectorRow::kFont};
    font.value.font_name = c.font;
    ASSERT_TRUE(surface.Commands().ApplyProperty(font)) << c.what;
    QTest::qWait(50);
    const std::vector<PdfWord> after = LineWords();
    EXPECT_EQ(Squeezed(after), Squeezed(before)) << c.what << ": " << Joined(after);
    EXPECT_FALSE(Overlap(after)) << c.what << ": " << Joined(after);
    // The names stand on the line's baseline and the marks above it, as before, give or take the faces' descents.
    for (const PdfWord& word : after) {
      const bool mark = word.text.find_first_of("*+") != std::string::npos;
      const auto like = std::ranges::find_if(
          before, [&](const PdfWord& old) { return (old.text.find_first_of("*+") != std::string::npos) == mark; });
      ASSERT_NE(like, before.end()) << c.what;
      EXPECT_NEAR(word.bottom, like->bottom, 2.0) << c.what << ": " << word.text << " in " << Joined(after);
    }
    EXPECT_THAT(test::PdfText(Saved()), testing::HasSubstr("Second line")) << c.what;
    EXPECT_TRUE(test::IsSoundPdf(Saved())) << c.what;
  }
}

TEST_F(EditorLines, CharactersSelectedInTheTypingInputTakeThePalettesSizeAndTheInspectorsColourAndFont) {
  EditorSurface& surface = Edit();
  const std::string words = Squeezed(LineWords());
  Click(surface, 100, 145);
  QLineEdit* input = surface.TypingInput();
  ASSERT_TRUE(input && input->hasFocus());
  ASSERT_EQ(input->text(), kLine);
  input->setSelection(static_cast<int>(kLine.indexOf("Brendan")), 7);
  const std::size_t changes = document_->History().Snapshots().size();

  // The palette takes the focus from the input, which the characters stay selected through.
  TPopEditObjectForm* palette = View().viewport()->findChild<TPopEditObjectForm*>();
  ASSERT_TRUE(palette);
  palette->Controls().DropDown(AppearanceButton::kTextSize);
  auto* size = palette->findChild<TextSizePicker*>();
  ASSERT_TRUE(size && size->DroppedDown());
  size->SetSize(16);
  size->CloseUp(true);
  QTest::qWait(50);
  PropertyEdit red{.row = InspectorRow::kTextColor};
  red.value.text_color = EditorColor{0x0000FF};
  EXPECT_TRUE(surface.Commands().ApplyProperty(red));
  PropertyEdit font{.row = InspectorRow::kFont};
  font.value.font_name = "Helvetica";
  EXPECT_TRUE(surface.Commands().ApplyProperty(font));
  QTest::qWait(50);

  EXPECT_EQ(document_->History().Snapshots().size(), changes + 3) << "one change for each";
  EXPECT_EQ(Squeezed(LineWords()), words);
  EXPECT_FALSE(Overlap(LineWords())) << Joined(LineWords());
  EXPECT_THAT(test::PdfText(Saved()), testing::HasSubstr("Second line"));
  EXPECT_TRUE(test::IsSoundPdf(Saved()));
  // Only the selected name took them, every one of them.
  TZaltoPDF engine;
  ASSERT_TRUE(engine.LoadFromString(Saved(), u""));
  ASSERT_EQ(engine.SelectPage(1), 1);
  const PageObjectListing listing = engine.GetPageObjectListing();
  QString restyled, others;
  for (const ListedText& run : listing.texts) {
    const bool taken = std::abs(run.size - 16) < 1e-3 && listing.fonts[run.font].base_font == "Helvetica" &&
                       listing.states[run.state].fill.components == std::vector<double>{1, 0, 0};
    (taken ? restyled : others) += QString::fromStdU16String(std::u16string(listing.TextOf(run))).trimmed();
  }
  EXPECT_EQ(restyled, "Brendan");
  EXPECT_FALSE(others.contains("Brendan")) << others.toStdString();
  EXPECT_EQ(input->text(), kLine);
  EXPECT_EQ(input->selectedText(), "Brendan") << "the characters stay selected";
}

TEST_F(EditorLines, TheInspectorLeavesTheFontAndSizeOfTheClickedLineEmptyWhereItsRunsDiffer) {
  // The names are in Times, the marks in Times-Italic and smaller: the clicked run's are not the line's.
  EditorSurface& surface = Edit();
  Click(surface, 100, 145);
  ASSERT_EQ(surface.Selection().size(), 5u);
  const std::optional<InspectedSelection> whole = surface.Selected().Inspected();
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->mixed, (std::set{InspectorRow::kFont, InspectorRow::kTextSize}));

  // One run alone has its own.
  Click(surface, 300, 20);
  Click(surface, 100, 145, Qt::ControlModifier);
  ASSERT_EQ(surface.Selection().size(), 1u);
  const std::optional<InspectedSelection> run = surface.Selected().Inspected();
  ASSERT_TRUE(run);
  EXPECT_TRUE(run->mixed.empty());
  EXPECT_EQ(run->values.font_name, "Times-Roman");
}

TEST_F(EditorLines, TheStatusBarSaysWhichInstalledFaceDrewWhatTheLinesFontLacks) {
  const struct {
    const char* what;
    std::function<void(EditorSurface&)> edit;
    QString drawn;  ///< Among the characters that the notice names.
  } cases[] = {
      {"typed into the line",
       [this](EditorSurface& surface) {
         Click(surface, 30, 145);
         Type(surface, " ");
         // Not a key of the test's keyboard: the input takes its text as a key event gives it.
         QTest::sendKeyEvent(QTest::Click, surface.TypingInput(), Qt::Key_unknown, QString::fromUtf16(u"\u03A9"),
                             Qt::NoModifier);
         QTest::qWait(EditorSurface::kTypingPauseMs + 150);
       },
       QString::fromUtf16(u"\u03A9")},
      {"a font change to a subset that lacks letters",
       [this](EditorSurface& surface) {
         Click(surface, 100, 145);
         PropertyEdit font{.row = InspectorRow::kFont};
         font.value.font_name = "ABCDEF+Sans";
         EXPECT_TRUE(surface.Commands().ApplyProperty(font));
       },
       "B"},
      {"a font change of characters selected in the typing input",
       [this](EditorSurface& surface) {
         Click(surface, 100, 145);
         QLineEdit* input = surface.TypingInput();
         input->setSelection(static_cast<int>(kLine.indexOf("Brendan")), 7);
         PropertyEdit font{.row = InspectorRow::kFont};
         font.value.font_name = "ABCDEF+Sans";
         EXPECT_TRUE(surface.Commands().ApplyProperty(font));
       },
       "B"},
  };
  for (const auto& c : cases) {
    EditorSurface& surface = EditorWindowFixture::Edit(QString("told %1.pdf").arg(&c - cases), AuthorsPdf());
    c.edit(surface);
    QTest::qWait(50);
    const auto* notice = window_.statusBar()->findChild<QLabel*>("EditorNotice");
    ASSERT_TRUE(notice) << c.what;
    EXPECT_TRUE(notice->isVisible()) << c.what;
    EXPECT_GT(notice->width(), 100) << c.what;
    const QString shown = notice->text();
    EXPECT_THAT(shown.toStdString(), testing::HasSubstr(c.drawn.toStdString())) << c.what;
  }
}

}  // namespace
}  // namespace veldomark::app

namespace veldomark::app {
namespace {

/// Where a caret or a selection of the typed line is drawn: the red of the caret's bar and of the selection's edge,
/// from its first pixel to its last along `direction` (page points), measured from `origin`, in pixels.
std::optional<std::pair<double, double>> RedAlong(const QImage& picture, QPointF origin, QPointF direction) {
  constexpr double kNear = 20;
  std::optional<std::pair<double, double>> reach;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QColor pixel = picture.pixelColor(x, y);
      if (pixel.red() < 200 || pixel.green() > 40 || pixel.blue() > 40) continue;
      // Near the line: the palette under it has red of its own.
      const QPointF offset = QPointF(x, y) - origin;
      if (std::abs(offset.x() * direction.y() - offset.y() * direction.x()) > kNear) continue;
      const double along = QPointF::dotProduct(offset, direction);
      reach =
          reach ? std::pair(std::min(reach->first, along), std::max(reach->second, along)) : std::pair(along, along);
    }
  }
  return reach;
}

TEST_F(EditorLines, TheCaretAndASelectionStandWhereTheEngineDrawsTheCharactersAndAClickPlacesTheCaretThere) {
  // Where the line's characters start, from pdftotext's words on the author line, or from the font's advances.
  const auto word_left = [](const std::string& pdf, const std::string& text) {
    for (const PdfWord& word : test::PdfWords(pdf)) {
      if (word.text == text) return word.left;
    }
    ADD_FAILURE() << "no word " << text;
    return 0.0;
  };
  const auto word_right = [](const std::string& pdf, const std::string& text) {
    for (const PdfWord& word : test::PdfWords(pdf)) {
      if (word.text == text) return word.right;
    }
    ADD_FAILURE() << "no word " << text;
    return 0.0;
  };
  const std::string authors = AuthorsPdf(), turned_and_form = TurnedAndFormPdf();
  const Point level{1, 0}, turned{0.8660254, 0.5};
  // Helvetica's advances: "Turned " 3446, "Turned words" 6170, "Form " 2611 thousandths of an em.
  const struct {
    const char* what;
    const std::string* pdf;
    Point line;  // A point of the line, which a click selects.
    Point direction;
    const char* text;
    int from, to;      // In the line's characters: the caret, or a selection from `from` to `to`.
    Point from_place;  // Where the engine draws the characters at `from` and at `to`, on the baseline.
    Point to_place;
  } cases[] = {
      {"the caret before a name in a kerned show after a raised mark in another font",
       &authors,
       {100, 145},
       level,
       "Andreas Gal*+, Brendan Eich*, Mike Shaver",
       15,
       15,
       {word_left(authors, "Brendan"), 142},
       {}},
      {"the caret at the end of a kerned name",
       &authors,
       {100, 145},
       level,
       "Andreas Gal*+, Brendan Eich*, Mike Shaver",
       41,
       41,
       {word_right(authors, "Shaver"), 142},
       {}},
      {"a selection from one run over marks into another",
       &authors,
       {100, 145},
       level,
       "Andreas Gal*+, Brendan Eich*, Mike Shaver",
       8,
       22,
       {word_left(authors, "Gal"), 142},
       {word_right(authors, "Brendan"), 142}},
      {"the caret in a turned line",
       &turned_and_form,
       {60 + 20 * turned.x - 3, 100 + 20 * turned.y + 5},
       turned,
       "Turned words",
       7,
       7,
       {60 + 68.92 * turned.x, 100 + 68.92 * turned.y},
       {}},
      {"a selection in a turned line",
       &turned_and_form,
       {60 + 20 * turned.x - 3, 100 + 20 * turned.y + 5},
       turned,
       "Turned words",
       7,
       12,
       {60 + 68.92 * turned.x, 100 + 68.92 * turned.y},
       {60 + 123.4 * turned.x, 100 + 123.4 * turned.y}},
      {"the caret after a kern wider than a blank, in a line spaced out",
       &turned_and_form,
       {30, 163},
       level,
       "Kerned gap",
       7,
       7,
       {71.288, 160},
       {}},
      {"the caret in a form's line", &turned_and_form, {80, 35}, level, "Form words", 5, 5, {101.776, 30}, {}},
  };
  for (const auto& c : cases) {
    EditorSurface& surface = EditorWindowFixture::Edit(QString("caret %1.pdf").arg(&c - cases), *c.pdf);
    Click(surface, c.line.x, c.line.y);
    QLineEdit* input = surface.TypingInput();
    ASSERT_TRUE(input && input->hasFocus()) << c.what;
    ASSERT_EQ(input->text(), c.text) << c.what;

    // A click just after a character's start, and just before it, puts the caret before it.
    const Point up{-c.direction.y, c.direction.x};
    for (const double off : {0.6, -0.6}) {
      const Point at = c.from_place + c.direction * off + up * 3;
      Click(surface, at.x, at.y);
      EXPECT_EQ(input->cursorPosition(), c.from) << c.what << ", a click " << off << " pt from the character";
      EXPECT_EQ(input->text(), c.text) << c.what;
    }

    if (c.to > c.from) {
      input->setSelection(c.from, c.to - c.from);
    } else {
      input->setCursorPosition(c.from);
    }
    QTest::qWait(30);
    const PageTransform transform = View().TransformOf(0);
    const QPointF origin = transform.ToImage(TPointEx{c.from_place.x, c.from_place.y});
    QPointF direction =
        transform.ToImage(TPointEx{c.from_place.x + c.direction.x, c.from_place.y + c.direction.y}) - origin;
    const double zoom = std::hypot(direction.x(), direction.y());
    direction /= zoom;
    const QImage grabbed = View().viewport()->grab().toImage();
    const std::optional<std::pair<double, double>> red = RedAlong(grabbed, origin, direction);
    ASSERT_TRUE(red) << c.what << ": nothing drawn";
    // Within a pixel or two of the characters: a glyph here is eight pixels and more.
    constexpr double kPixels = 2.5;
    EXPECT_NEAR(red->first, 0, kPixels) << c.what;
    const double to =
        c.to > c.from ? QPointF::dotProduct(transform.ToImage(TPointEx{c.to_place.x, c.to_place.y}) - origin, direction)
                      : 0;
    EXPECT_NEAR(red->second, to, kPixels) << c.what;
  }
}

TEST_F(EditorLines, ThePalettesFontListOffersEveryFontOfTheDocument) {
  EditorSurface& surface = Edit();
  Click(surface, 100, 145);
  TPopEditObjectForm* palette = View().viewport()->findChild<TPopEditObjectForm*>();
  ASSERT_TRUE(palette);
  palette->Controls().DropDown(AppearanceButton::kFont);
  auto* picker = palette->findChild<FontPicker*>();
  ASSERT_TRUE(picker && picker->DroppedDown());
  QStringList offered;
  for (const QListWidget* list : picker->findChildren<QListWidget*>()) {
    for (int i = 0; i < list->count(); ++i) offered << list->item(i)->text();
  }
  picker->CloseUp(false);
  // The first and the last font of the document's list among them.
  for (const char* font : {"Times-Roman", "Times-Italic", "Helvetica", "ABCDEF+Sans"})
    EXPECT_TRUE(offered.contains(font)) << font << " in " << offered.join(", ").toStdString();
}

}  // namespace
}  // namespace veldomark::app
