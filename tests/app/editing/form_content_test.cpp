// Texts drawn by form XObjects: edited in the form's own stream when only the page draws it, listed otherwise.
#include "app/editing/content/form_content.h"

#include <gmock/gmock.h>

#include <regex>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/editor_context.h"
#include "app/editing/writers/object_move.h"
#include "app/editing/writers/text_retype.h"
#include "app/model/settings/settings.h"
#include "engine/api/zalto_pdf.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

constexpr char kHelvetica[] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";

/// Page 1 draws "Own" (a form of its own, scaled and moved by the page and by its /Matrix, with a font of its own
/// resources), "Twice" (drawn two times) and "Shared" (which page 2 draws too).
std::string FormsPdf() {
  test::PdfBuilder builder;
  const std::string font = builder.Add(kHelvetica);
  const auto form = [&](const std::string& text, const std::string& matrix) {
    return builder.AddStream("/Type /XObject /Subtype /Form /BBox [-500 -500 500 500] /Matrix [" + matrix +
                                 "] /Resources << /Font << /Fx " + font + " >> >>",
                             "BT /Fx 12 Tf 20 30 Td (" + text + ") Tj ET");
  };
  const std::string own = form("Own", "1 0 0 1 5 5"), twice = form("Twice", "1 0 0 1 0 0");
  const std::string shared = form("Shared", "1 0 0 1 0 0");
  builder.AddPage(
      "q 2 0 0 2 10 10 cm /Own Do Q q 1 0 0 1 0 100 cm /Twice Do Q q 1 0 0 1 0 160 cm /Twice Do Q "
      "q 1 0 0 1 200 0 cm /Sh Do Q",
      "/MediaBox [0 0 400 400] /Resources << /XObject << /Own " + own + " /Twice " + twice + " /Sh " + shared +
          " >> >>");
  builder.AddPage("/Sh Do", "/MediaBox [0 0 400 400] /Resources << /XObject << /Sh " + shared + " >> >>");
  return builder.Build();
}

/// Two pages with the same resources, of which only page 1 draws the form.
std::string SharedResourcesPdf() {
  test::PdfBuilder builder;
  const std::string form =
      builder.AddStream("/Type /XObject /Subtype /Form /BBox [0 0 400 400] /Resources << /Font << /Fx " +
                            builder.Add(kHelvetica) + " >> >>",
                        "BT /Fx 12 Tf 20 30 Td (Kept) Tj ET");
  const std::string resources = builder.Add("<< /XObject << /Kp " + form + " >> >>");
  builder.AddPage("/Kp Do", "/MediaBox [0 0 400 400] /Resources " + resources);
  builder.AddPage("", "/MediaBox [0 0 400 400] /Resources " + resources);
  return builder.Build();
}

/// Page 1 as the editor lists it, with the forms that only it draws.
struct FormPage {
  explicit FormPage(const std::string& pdf) {
    EXPECT_TRUE(engine.LoadFromString(pdf, u""));
    engine.SetMeasurementUnits(0);
    engine.SetOrigin(0);
    frame = SelectEditorPage(engine, 1).value_or(PageFrame{});
    tree = ContentTree::Load(engine.GetPageContentToString());
    objects = ListPageObjects(engine, frame, ExtractionSettings{}, tree, &forms);
  }
  PageObject* Text(const QString& title) {
    for (PageObject& o : objects) {
      if (o.kind == ObjectKind::kText && o.title == title) return &o;
    }
    ADD_FAILURE() << "no text " << title.toStdString();
    return nullptr;
  }

  TZaltoPDF engine;
  PageFrame frame;
  ContentTree tree;
  std::vector<ContentTree> forms;
  std::vector<PageObject> objects;
};

/// Where poppler finds a word on `page`, y down from the top.
std::optional<QPointF> WordAt(const std::string& pdf, const std::string& text, int page = 1) {
  const std::string html =
      test::OutputOnPdf(pdf, {"pdftotext", "-bbox", "-f", std::to_string(page), "-l", std::to_string(page), "{}", "-"});
  const std::regex word(R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)"[^>]*>([^<]*)</word>)re");
  for (std::sregex_iterator it(html.begin(), html.end(), word), end; it != end; ++it) {
    if ((*it)[3] == text) return QPointF(std::stod((*it)[1]), std::stod((*it)[2]));
  }
  return std::nullopt;
}

TEST(FormContentTest, OnlyAFormThatThePageAloneDrawsOnceIsEditable) {
  FormPage page(FormsPdf());
  const PageObject* own = page.Text("Own");
  ASSERT_TRUE(own);
  EXPECT_TRUE(own->editable);
  ASSERT_EQ(page.forms.size(), 1u);
  EXPECT_EQ(own->stream_object, page.forms.front().StreamObject());
  const ContentNode& node = page.forms.front().Node(own->content_node);
  EXPECT_NEAR(node.matrix.dx(), 2 * (20 + 5) + 10, 1e-9) << "composed with the form's /Matrix and the page's cm";
  EXPECT_NEAR(node.matrix.dy(), 2 * (30 + 5) + 10, 1e-9);
  // A text that is not the page's alone to change is refused with the reason, for a retype and a move alike.
  const auto refusals = [](FormPage& on, const PageObject& o) {
    PageObject moved = o;
    return std::pair{
        RetypeText(on.engine, on.frame, on.tree, o, "New").message.toStdString(),
        TransformContentObject(on.engine, on.frame, on.tree, moved, Matrix{1, 0, 0, 1, 5, 5}).message.toStdString()};
  };
  struct Case {
    const char* title;
    int count;
    const char* reason;
  };
  for (const Case& c : {Case{"Twice", 2, "que la page répète"}, Case{"Shared", 1, "montré aussi ailleurs"}}) {
    int found = 0;
    for (const PageObject& o : page.objects) {
      if (o.title != c.title) continue;
      ++found;
      EXPECT_FALSE(o.editable) << c.title;
      const auto [retype, move] = refusals(page, o);
      EXPECT_THAT(retype, testing::HasSubstr(c.reason));
      EXPECT_EQ(move, retype);
    }
    EXPECT_EQ(found, c.count) << c.title;
  }
  FormPage shared(SharedResourcesPdf());
  const PageObject* kept = shared.Text("Kept");
  ASSERT_TRUE(kept);
  EXPECT_FALSE(kept->editable) << "named by resources that another page shares";
  EXPECT_THAT(refusals(shared, *kept).first, testing::HasSubstr("montré aussi ailleurs"));
}

TEST(FormContentTest, MovesAndRetypesInTheFormsOwnStreamAndLeavesTheRestAsItWas) {
  const std::string pdf = FormsPdf();
  std::string moved;
  {
    FormPage page(pdf);
    PageObject& own = *page.Text("Own");
    const CanvasPage canvas = CanvasOf(page.frame);
    const Rect box = BlockBoxOf(canvas, own).value();
    const ContentEditOutcome outcome =
        ApplyBlockGeometry(page.engine, page.frame, *ContentOf(own, page.tree, page.forms), canvas,
                           {box.x0 + 10, box.y0 + 10, box.x1 + 10, box.y1 + 10}, own);
    ASSERT_TRUE(outcome.stored) << outcome.message.toStdString();
    EXPECT_EQ(page.engine.GetPageContentToString(), page.tree.Bytes()) << "the page's own content stays";
    moved = page.engine.SaveToString();
  }
  EXPECT_TRUE(test::IsSoundPdf(moved));
  const auto was = WordAt(pdf, "Own"), is = WordAt(moved, "Own");
  ASSERT_TRUE(was && is);
  EXPECT_NEAR(is->x() - was->x(), 10, 0.5);
  EXPECT_NEAR(is->y() - was->y(), 10, 0.5);
  for (const auto& [word, on] : {std::pair{"Shared", 1}, {"Shared", 2}, {"Twice", 1}}) {
    const auto before = WordAt(pdf, word, on), after = WordAt(moved, word, on);
    ASSERT_TRUE(before && after) << word;
    EXPECT_EQ(*before, *after) << word << " on page " << on;
  }

  FormPage page(moved);
  PageObject& own = *page.Text("Own");
  ASSERT_TRUE(own.editable) << "found where it was moved to";
  const ContentEditOutcome retyped =
      RetypeText(page.engine, page.frame, *ContentOf(own, page.tree, page.forms), own, "Fresh");
  ASSERT_TRUE(retyped.stored) << retyped.message.toStdString();
  const std::string edited = page.engine.SaveToString();
  EXPECT_TRUE(test::IsSoundPdf(edited));
  EXPECT_THAT(test::PdfText(edited, 1), testing::HasSubstr("Fresh"));
  EXPECT_THAT(test::PdfText(edited, 2), testing::Not(testing::HasSubstr("Fresh")));

  const ContentEditOutcome refused =
      RetypeText(page.engine, page.frame, *ContentOf(own, page.tree, page.forms), own, QString::fromUtf16(u"\u65E5"));
  EXPECT_FALSE(refused.stored) << "an installed font would not be in the form's resources";
}

}  // namespace
}  // namespace veldomark::app
