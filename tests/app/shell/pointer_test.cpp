#include <gmock/gmock.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "app/editor/editor_surface.h"
#include "app/model/documents/engine_setup.h"
#include "app/shell/main_form.h"
#include "app/viewer/document_views.h"
#include "engine/api/zalto_pdf.h"
#include "tests/app/shell/main_window_fixture.h"
#include "tests/support/app/settled_tiles.h"
#include "tests/support/app/workspace_fixture.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/pdf_variants.h"

namespace veldomark::app {
namespace {

using namespace test;

/// A check box, a read-only one, a radio group of two buttons and a 2 x 2 picture, in points from the bottom left.
std::string FormPdf() {
  PdfBuilder pdf;
  const std::string tick = pdf.Reserve(), fixed = pdf.Reserve(), group = pdf.Reserve(), a = pdf.Reserve(),
                    b = pdf.Reserve();
  const std::string image = pdf.AddStream(
      "/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceRGB "
      "/BitsPerComponent 8",
      std::string("\xff\x00\x00\x00\xff\x00\x00\x00\xff\xff\xff\xff", 12));
  const std::string look = pdf.AddStream("/Type /XObject /Subtype /Form /BBox [0 0 20 20]", "0 0 20 20 re f");
  const std::string page =
      pdf.AddPage("q 60 0 0 60 100 20 cm /Im1 Do Q", "/Resources << /XObject << /Im1 " + image + " >> >> /Annots [" +
                                                         tick + " " + fixed + " " + a + " " + b + "]");
  const auto box = [&](const std::string& entries, int x, int y, const std::string& on) {
    return "<< /Type /Annot /Subtype /Widget " + entries + " /Rect [" + std::to_string(x) + " " + std::to_string(y) +
           " " + std::to_string(x + 20) + " " + std::to_string(y + 20) + "] /P " + page + " /AP << /N << /" + on + " " +
           look + " /Off " + look + " >> >> /AS /Off >>";
  };
  pdf.Set(tick, box("/FT /Btn /T (tick) /V /Off", 20, 150, "Oui"));
  pdf.Set(fixed, box("/FT /Btn /T (fixed) /V /Off /Ff 1", 60, 150, "Oui"));
  pdf.Set(group, "<< /FT /Btn /T (choice) /Ff 49152 /V /Off /Kids [" + a + " " + b + "] >>");
  pdf.Set(a, box("/Parent " + group, 20, 100, "A"));
  pdf.Set(b, box("/Parent " + group, 60, 100, "B"));
  pdf.AddToCatalog("/AcroForm << /Fields [" + tick + " " + fixed + " " + group + "] >>");
  return pdf.Build();
}

/// The fields' values by full name, as an independent reader finds them in the saved file.
std::map<std::string, std::string> SavedValues(const TDocItem& document, const std::string& password = {}) {
  const std::string json =
      OutputOnPdf(EngineScope(document)->SaveToString(), {"qpdf", "--password=" + password, "--json", "{}"});
  std::map<std::string, std::string> values;
  const QJsonArray fields = QJsonDocument::fromJson(QByteArray::fromStdString(json))["acroform"]["fields"].toArray();
  for (const QJsonValue& field : fields) {
    values[field["fullname"].toString().toStdString()] = field["value"].toString().toStdString();
  }
  return values;
}

class PagePointer : public MainWindowFixture {
 protected:
  /// Opens the document in the select mode.
  TDocItem& Open(const QString& name, const std::string& pdf) {
    TDocItem& document = MainWindowFixture::Open(name, pdf);
    Run("ModeViewerSelect");
    return document;
  }
  QPoint At(QPointF point) const { return View().TransformOf(0).ToImage(point).toPoint(); }
  void Click(QPointF point) {
    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, At(point));
    QTest::qWait(50);
  }
};

TEST_F(PagePointer, AClickTicksACheckBoxAndChoosesARadioButtonOnlyWhereFillingInIsAllowed) {
  TDocItem& document = Open("form.pdf", FormPdf());
  const std::size_t changes = document.History().Snapshots().size();
  Click({30, 160});
  EXPECT_EQ(document.History().Snapshots().size(), changes + 1);  // One change.
  Click({70, 110});
  AnswerNextPrompt();  // "Ce champ est en lecture seule !"
  Click({70, 160});
  std::map<std::string, std::string> values = SavedValues(document);
  EXPECT_EQ(values["tick"], "/Oui");
  EXPECT_EQ(values["fixed"], "/Off");
  EXPECT_EQ(values["choice"], "/B");

  Click({30, 160});
  Click({30, 110});
  values = SavedValues(document);
  EXPECT_EQ(values["tick"], "/Off");
  EXPECT_EQ(values["choice"], "/A");

  AnswerNextPrompt("user");
  TDocItem& locked = Open("locked.pdf", Encrypted(FormPdf(), 3, {"--form=n", "--annotate=n", "--modify=none"}));
  Click({30, 160});
  EXPECT_EQ(SavedValues(locked, "user")["tick"], "/Off");
}

/// An empty text field without an appearance, under a line of text whose box runs over it, as labels set on one line
/// with their fields are.
std::string TextFieldPdf() {
  PdfBuilder pdf;
  const std::string field = pdf.Reserve();
  const std::string page =
      pdf.AddPage("BT /F1 10 Tf 10 104 Td (Name) Tj 150 0 Td (Town) Tj ET", "/Annots [" + field + "]");
  pdf.Set(field, "<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) /Rect [45 100 145 120] /P " + page +
                     " /DA (/Helv 10 Tf 0 g) /MK << /BC [1 0 0] >> >>");
  pdf.AddToCatalog("/AcroForm << /Fields [" + field +
                   "] /DR << /Font << /Helv << /Type /Font /Subtype /Type1 "
                   "/BaseFont /Helvetica >> >> >> >>");
  return pdf.Build();
}

TEST_F(PagePointer, ATextFieldIsFilledByAClickAndTypingInEveryModeAndItsValueIsSaved) {
  for (const std::string_view mode : {"ModeViewerMove", "ModeViewerSelect", "EditorSelect"}) {
    TDocItem& document = MainWindowFixture::Open(QString("field-%1.pdf").arg(mode.data()), TextFieldPdf());
    ASSERT_TRUE(Run(mode));
    View().SetZoomMode(TZoomMode::kFitPage);
    QTest::qWait(100);
    if (auto* surface = dynamic_cast<EditorSurface*>(&View().Interaction())) {
      // In the editor, the first click selects the field's block, and a double click on it opens its value.
      QWidget* canvas = surface->Canvas()->viewport();
      const QPoint at = (QPointF(At({95, 110})) - QPointF(canvas->mapTo(View().viewport(), QPoint(0, 0)))).toPoint();
      QTest::mouseClick(canvas, Qt::LeftButton, {}, at);
      QTest::qWait(50);
      QTest::mouseDClick(canvas, Qt::LeftButton, {}, at);
    } else {
      QTest::mouseMove(View().viewport(), At({95, 110}));
      QTest::qWait(50);
      QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, At({95, 110}));
    }
    // The caret stands in the value's line, in the pop-up beside the pointer.
    QLineEdit* input = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          input = qobject_cast<QLineEdit*>(QApplication::focusWidget());
          return input && input->isVisible() && input->window() != &window_;
        },
        5000))
        << mode;
    QTest::keyClicks(input, "hello");
    QTest::keyClick(input, Qt::Key_Return);
    QTest::qWait(100);
    EXPECT_EQ(SavedValues(document)["name"], "u:hello") << mode;  // qpdf marks a text string so.
    EXPECT_THAT(PdfText(EngineScope(document)->SaveToString()), testing::HasSubstr("hello")) << mode;
    window_.Parts().workspace.documents.Remove(document.Id());
    QTest::qWait(50);
  }
}

TEST_F(PagePointer, ACheckBoxWhoseStatesAreNotDrawnShowsItsColoursAndTicks) {
  // As files name the states that they leave to viewers: an empty dictionary for the one, nothing for the other.
  PdfBuilder pdf;
  const std::string box = pdf.Reserve();
  const std::string page = pdf.AddPage("", "/Annots [" + box + "]");
  pdf.Set(box,
          "<< /Type /Annot /Subtype /Widget /FT /Btn /T (check) /V /Off /AS /Off /AP << /N << /Yes << >> >> >> "
          "/Rect [40 40 100 100] /P " +
              page +
              " /DA (/ZaDb 10 Tf 0 g) /MK << /BC [1 0 0] /BG [1 1 0] /CA (4) >> "
              "/BS << /W 2 >> >>");
  pdf.AddToCatalog("/AcroForm << /Fields [" + box + "] /NeedAppearances true >>");
  TDocItem& document = Open("check.pdf", pdf.Build());
  DocumentViews& views = *window_.findChild<DocumentViews*>();
  const auto shown = [&](QPointF point) {
    return GrabSettled(*View().viewport(), views.PageTiles()).pixelColor(At(point));
  };
  /// The dark pixels inside the border, where the mark is drawn.
  const auto marked = [&] {
    const QImage picture = GrabSettled(*View().viewport(), views.PageTiles());
    const QRect inside = QRect(At({45, 95}), At({95, 45})).normalized();
    int dark = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
      for (int x = inside.left(); x <= inside.right(); ++x) dark += qGray(picture.pixel(x, y)) < 100;
    }
    return dark;
  };
  EXPECT_EQ(shown({70, 45}), QColor(255, 255, 0));  // Its background, inside the border.
  EXPECT_EQ(shown({41, 70}), QColor(255, 0, 0));    // Its border.
  EXPECT_EQ(marked(), 0);
  Click({70, 70});
  EXPECT_EQ(SavedValues(document)["check"], "/Yes");
  EXPECT_GT(marked(), 20);
}

TEST_F(PagePointer, CtrlCCopiesTheMarkedImageDecodedOnlyWhereCopyingIsAllowed) {
  for (const bool allowed : {true, false}) {
    QGuiApplication::clipboard()->clear();
    if (!allowed) AnswerNextPrompt("user");
    Open(allowed ? "free.pdf" : "locked.pdf",
         allowed ? FormPdf() : Encrypted(FormPdf(), 3, {"--extract=n", "--accessibility=n"}));
    Click({130, 50});
    ASSERT_FALSE(View().Highlight().Empty());
    QTest::keyClick(&View(), Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QGuiApplication::clipboard()->image();
    if (!allowed) {
      EXPECT_TRUE(copied.isNull());
      continue;
    }
    ASSERT_EQ(copied.size(), QSize(2, 2));
    EXPECT_EQ(copied.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(copied.pixelColor(1, 1), QColor(Qt::white));
  }
}

TEST_F(PagePointer, TheObjectMenuMarksADraggedAreaWithAHighlight) {
  TDocItem& document = Open("text.pdf", OnePagePdf("BT /F1 12 Tf 30 100 Td (mark me) Tj ET"));
  PageView& view = View();
  QTest::mousePress(view.viewport(), Qt::LeftButton, {}, At({25, 115}));
  QTest::mouseMove(view.viewport(), At({90, 95}));
  QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, At({90, 95}));
  QTest::qWait(50);
  ASSERT_FALSE(view.Highlight().Empty());
  QStringList items;
  QTimer::singleShot(50, [&items] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    for (QAction* action : menu->actions()) {
      items += action->text();
      if (action->text() == Tr("&Marquer la sélection (annotation) ...")) action->trigger();
    }
    menu->close();
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, At({50, 105}), view.viewport()->mapToGlobal(At({50, 105})));
  QApplication::sendEvent(view.viewport(), &event);
  QTest::qWait(50);
  EXPECT_THAT(items, testing::Not(testing::Contains(Tr("E&diter l'objet"))));  // An area is no object.
  const std::string json = OutputOnPdf(EngineScope(document)->SaveToString(), {"qpdf", "--json", "{}"});
  EXPECT_THAT(json, testing::HasSubstr(R"("/Subtype": "/Highlight")"));
  EXPECT_THAT(json, testing::ContainsRegex(R"("/Rect": \[[[:space:]]*2[45](\.[0-9]+)?,[[:space:]]*9[45])"));
}

TEST_F(PagePointer, ADragOverTextSelectsItsCharactersInReadingOrderAndCtrlCCopiesThem) {
  // Two lines in Helvetica at 12 points: "b" of "brave" starts at 30 + 6 characters' widths.
  Open("text.pdf", OnePagePdf("BT /F1 12 Tf 30 150 Td (Hello brave world) Tj 0 -20 Td (second line here) Tj ET"));
  PageView& view = View();
  const auto copied = [&] {
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    return QGuiApplication::clipboard()->text();
  };
  const auto drag = [&](QPointF from, QPointF to) {
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, At(from));
    QTest::mouseMove(view.viewport(), At((from + to) / 2));
    QTest::mouseMove(view.viewport(), At(to));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, At(to));
    QTest::qWait(50);
  };
  // From just before the middle of "Hello"'s first "l" to just past that of "second"'s "c": a few words of two lines.
  drag({30 + 16, 154}, {30 + 18, 134});
  EXPECT_EQ(view.Highlight().Areas().size(), 2u);
  EXPECT_EQ(copied(), "llo brave world\nsec");
  // Backwards, within one line: "brave" spans 30.67 to 60.68 points from the line's start.
  drag({30 + 61.5, 154}, {30 + 31.5, 154});
  EXPECT_EQ(copied(), "brave");
  ASSERT_EQ(view.Highlight().Areas().size(), 1u);
  // Tinted over those characters alone.
  const Quad& tinted = view.Highlight().Areas().front().corners;
  EXPECT_NEAR(tinted.bottom_left.x(), 30 + 30.672, 0.01);
  EXPECT_NEAR(tinted.bottom_right.x(), 30 + 60.684, 0.01);

  // A double click takes a word.
  QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, At({30 + 70, 134}));
  QTest::qWait(50);
  EXPECT_EQ(copied(), "here");

  // A drag that starts beside the text marks an area, and copies the characters whose middle lies in it.
  drag({20, 160}, {30 + 36, 125});
  EXPECT_EQ(copied(), "Hello b\nsecond");
}

}  // namespace
}  // namespace veldomark::app
