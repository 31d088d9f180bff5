// Texts drawn by form XObjects: edited in the form's own stream when only the page draws it, listed otherwise.
#include "app/editing/content/form_content.h"

#include <gmock/gmock.h>

#include <optional>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/editor_context.h"
#include "app/editing/writers/object_move.h"
#include "app/editing/writers/text_retype.h"
#include "app/model/settings/settings.h"
#include "engine/api/zalto_pdf.h"
#include "tests/app/editing/outside_reading.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/picture.h"

namespace veldomark::app {
namespace {

// A standard font needs no font file, so the forms can name it by this dictionary alone.
constexpr char kHelvetica[] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";

/// Page 1 draws "Own" (a form of its own, scaled and moved by the page and by its /Matrix, with a font of its own
/// resources), "Twice" (drawn two times) and "Shared" (which page 2 draws too).
std::string FormsPdf() {
  test::PdfBuilder builder;
  const std::string font = builder.Add(kHelvetica);
  // The forms differ in text and /Matrix alone, and each text starts at (20, 30) in its form's
  // space. The /BBox is far wider than that, so it clips nothing.
  const auto form = [&](const std::string& text, const std::string& matrix) {
    return builder.AddStream("/Type /XObject /Subtype /Form /BBox [-500 -500 500 500] /Matrix [" + matrix +
                                 "] /Resources << /Font << /Fx " + font + " >> >>",
                             "BT /Fx 12 Tf 20 30 Td (" + text + ") Tj ET");
  };
  const std::string own = form("Own", "1 0 0 1 5 5"), twice = form("Twice", "1 0 0 1 0 0");
  const std::string shared = form("Shared", "1 0 0 1 0 0");
  // "Own" lands at x = 2 * (20 + 5) + 10 = 60 and y = 2 * (30 + 5) + 10 = 80: the form's /Matrix
  // applies first, then the page's cm. The q and Q around each drawing keep one cm from adding to
  // the next.
  builder.AddPage(
      "q 2 0 0 2 10 10 cm /Own Do Q q 1 0 0 1 0 100 cm /Twice Do Q q 1 0 0 1 0 160 cm /Twice Do Q "
      "q 1 0 0 1 200 0 cm /Sh Do Q",
      "/MediaBox [0 0 400 400] /Resources << /XObject << /Own " + own + " /Twice " + twice + " /Sh " + shared +
          " >> >>");
  // Draws the same form object as page 1, so a change of its stream would show on both pages.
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
  // The resources are an object of their own that both pages refer to, so the form has two pages
  // that name it although one of them has no content.
  const std::string resources = builder.Add("<< /XObject << /Kp " + form + " >> >>");
  builder.AddPage("/Kp Do", "/MediaBox [0 0 400 400] /Resources " + resources);
  builder.AddPage("", "/MediaBox [0 0 400 400] /Resources " + resources);
  return builder.Build();
}

/// Page 1 as the editor lists it, with the forms that only it draws.
struct FormPage {
  // The order matters: the page has to be selected before its content is read, and the listing
  // needs the tree of that content. ListPageObjects then fills `forms` and sets each listed text's
  // place in the page's tree or in one of the forms' trees.
  explicit FormPage(const std::string& pdf) {
    EXPECT_TRUE(engine.LoadFromString(pdf, u""));
    engine.SetMeasurementUnits(0);
    engine.SetOrigin(0);
    frame = SelectEditorPage(engine, 1).value_or(PageFrame{});
    tree = ContentTree::Load(engine.GetPageContentToString());
    objects = ListPageObjects(engine, frame, ExtractionSettings{}, tree, &forms);
  }
  // Gives the first text with that title as a pointer into `objects`, so it holds only as long as
  // that vector is left alone. A missing title fails the test and gives null.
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
  // An object's content_node is a number within the tree of the stream it was found in, so objects
  // and trees have to come from the same listing.
  std::vector<PageObject> objects;
};

TEST(FormContentTest, OnlyAFormThatThePageAloneDrawsOnceIsEditable) {
  FormPage page(FormsPdf());
  const PageObject* own = page.Text("Own");
  ASSERT_TRUE(own);
  EXPECT_TRUE(own->editable);
  // "Twice" and "Shared" get no tree here, since a write to their streams would show in more
  // places than the one chosen.
  ASSERT_EQ(page.forms.size(), 1u);
  EXPECT_EQ(own->stream_object, page.forms.front().StreamObject());
  const ContentNode& node = page.forms.front().Node(own->content_node);
  EXPECT_NEAR(page.forms.front().Matrix(node).dx(), 2 * (20 + 5) + 10, 1e-9)
      << "composed with the form's /Matrix and the page's cm";
  EXPECT_NEAR(page.forms.front().Matrix(node).dy(), 2 * (30 + 5) + 10, 1e-9);
  // A text that is not the page's alone to change is refused with the reason, for a retype and a move alike.
  const auto refusals = [](FormPage& on, const PageObject& o) {
    // The move is given a copy, so the listed object stays as it was whatever the move does to its
    // argument.
    PageObject moved = o;
    // Both writers get the page's own tree, although the text lies in a form. The refusal has to
    // come from the object itself, before its place in a tree matters.
    return std::pair{
        RetypeText(on.engine, on.frame, on.tree, o, "New").message.toStdString(),
        TransformContentObject(on.engine, on.frame, on.tree, moved, Matrix{1, 0, 0, 1, 5, 5}).message.toStdString()};
  };
  struct Case {
    const char* title;
    int count;
    const char* reason;
  };
  // A form's text is listed once for each time that page 1 draws it: twice for "Twice", once for
  // "Shared", whose other drawing is on page 2. The reasons are parts of the French messages shown
  // to the user, "that the page repeats" and "shown elsewhere too".
  for (const Case& c : {Case{"Twice", 2, "que la page répète"}, Case{"Shared", 1, "montré aussi ailleurs"}}) {
    int found = 0;
    for (const PageObject& o : page.objects) {
      if (o.title != c.title) continue;
      ++found;
      EXPECT_FALSE(o.editable) << c.title;
      const auto [retype, move] = refusals(page, o);
      EXPECT_THAT(retype, testing::HasSubstr(c.reason));
      // The two writers have to give the same words, so the user reads one reason whichever edit
      // was tried.
      EXPECT_EQ(move, retype);
    }
    EXPECT_EQ(found, c.count) << c.title;
  }
  // Page 2 does not draw this form, yet the text is refused: being named by resources that another
  // page uses is enough.
  FormPage shared(SharedResourcesPdf());
  const PageObject* kept = shared.Text("Kept");
  ASSERT_TRUE(kept);
  EXPECT_FALSE(kept->editable) << "named by resources that another page shares";
  EXPECT_THAT(refusals(shared, *kept).first, testing::HasSubstr("montré aussi ailleurs"));
}

TEST(FormContentTest, AStructureTreesReferenceToAFormsMarkedContentLeavesItThePages) {
  // As tagged files written by browsers have it: the structure element points into the form's stream.
  test::PdfBuilder builder;
  // The marked content with /MCID 0 lies in the form's stream and not in the page's, so the
  // structure element has to name the form to point at it.
  const std::string form = builder.AddStream(
      "/Type /XObject /Subtype /Form /BBox [0 0 400 400] /StructParents 1 /Resources << /Font << /Fx " +
          builder.Add(kHelvetica) + " >> >>",
      "/P <</MCID 0 >>BDC BT /Fx 12 Tf 20 30 Td (Tagged) Tj ET EMC");
  // This is a second reference to the form in the file, but it draws nothing. If it counted as
  // another use, the texts of such tagged files would be refused as shown elsewhere.
  builder.Add("<< /Type /StructElem /S /P /K << /Type /MCR /Stm " + form + " /MCID 0 >> >>");
  builder.AddPage("/Tg Do", "/MediaBox [0 0 400 400] /Resources << /XObject << /Tg " + form + " >> >>");
  FormPage page(builder.Build());
  const PageObject* tagged = page.Text("Tagged");
  ASSERT_TRUE(tagged);
  EXPECT_TRUE(tagged->editable) << tagged->refusal.toStdString();
}

TEST(FormContentTest, MovesAndRetypesInTheFormsOwnStreamAndLeavesTheRestAsItWas) {
  const std::string pdf = FormsPdf();
  std::string moved;
  {
    FormPage page(pdf);
    PageObject& own = *page.Text("Own");
    // The box is taken and given back in the canvas's coordinates, where y runs down the page, so
    // adding 10 to each edge moves the text right and down without resizing it.
    const CanvasPage canvas = CanvasOf(page.frame);
    const Rect box = BlockBoxOf(canvas, own).value();
    // ContentOf picks the tree that the object belongs to, here the form's. The page draws the
    // form at twice its size, so a move of 10 on the page amounts to 5 in the form's own units; a
    // writer that forgot the matrix would move the word by 20.
    const ContentEditOutcome outcome =
        ApplyBlockGeometry(page.engine, page.frame, *ContentOf(own, page.tree, page.forms), canvas,
                           {box.x0 + 10, box.y0 + 10, box.x1 + 10, box.y1 + 10}, own);
    ASSERT_TRUE(outcome.stored) << outcome.message.toStdString();
    // The edit has to go to the form's stream alone, so the page's content must still match, byte
    // for byte, what was loaded.
    EXPECT_EQ(page.engine.GetPageContentToString(), page.tree.Bytes()) << "the page's own content stays";
    moved = page.engine.SaveToString();
  }
  EXPECT_TRUE(test::IsSoundPdf(moved));
  EXPECT_THAT(moved, testing::HasSubstr("(Own) Tj")) << "the form's plain data stay plain";
  // The word's place is read from the saved files, before and after, and not from the editor's own
  // objects.
  const auto was = WordAt(pdf, "Own"), is = WordAt(moved, "Own");
  ASSERT_TRUE(was && is);
  EXPECT_NEAR(is->x() - was->x(), 10, 0.5);
  EXPECT_NEAR(is->y() - was->y(), 10, 0.5);
  // The forms that other places draw must not shift at all, so their words are compared exactly,
  // on page 2 as well.
  for (const auto& [word, on] : {std::pair{"Shared", 1}, {"Shared", 2}, {"Twice", 1}}) {
    const auto before = WordAt(pdf, word, on), after = WordAt(moved, word, on);
    ASSERT_TRUE(before && after) << word;
    EXPECT_EQ(*before, *after) << word << " on page " << on;
  }

  // The saved file is loaded afresh, so the retype depends on what was written and not on state
  // left by the move.
  FormPage page(moved);
  PageObject& own = *page.Text("Own");
  ASSERT_TRUE(own.editable) << "found where it was moved to";
  const ContentEditOutcome retyped =
      RetypeText(page.engine, page.frame, *ContentOf(own, page.tree, page.forms), own, "Fresh");
  ASSERT_TRUE(retyped.stored) << retyped.message.toStdString();
  const std::string edited = page.engine.SaveToString();
  EXPECT_TRUE(test::IsSoundPdf(edited));
  EXPECT_THAT(test::PdfText(edited, 1), testing::HasSubstr("Fresh"));
  // Page 2 has to stay without the new word, as it does not draw this form.
  EXPECT_THAT(test::PdfText(edited, 2), testing::Not(testing::HasSubstr("Fresh")));

  FormPage retyped_page(edited);
  PageObject& fresh = *retyped_page.Text("Fresh");
  // The added character is not among those the form's Helvetica can show, so another font has to
  // draw it, and that font must be named in the form's resources, which are the ones its stream
  // reads.
  const ContentEditOutcome installed =
      RetypeText(retyped_page.engine, retyped_page.frame, *ContentOf(fresh, retyped_page.tree, retyped_page.forms),
                 fresh, QString::fromUtf16(u"Fresh \u65E5"));
  ASSERT_TRUE(installed.stored) << installed.message.toStdString();
  // A message does not mean a failure: this edit is stored and still has something to tell the
  // user.
  EXPECT_THAT(installed.message.toStdString(), testing::HasSubstr("\u65E5")) << "it says which font drew what";
  const std::string with_installed = retyped_page.engine.SaveToString();
  EXPECT_TRUE(test::IsSoundPdf(with_installed));
  EXPECT_THAT(test::PdfText(with_installed, 1), testing::HasSubstr("Fresh \u65E5"))
      << "the installed font is in the resources that the form reads";
}

/// A form that draws `content` with `font` as /Fx, under `matrix`.
std::string AddForm(test::PdfBuilder& builder, const std::string& font, const std::string& content,
                    const std::string& matrix) {
  // The /BBox runs from -500 to 500 both ways, wider than the 400-point pages, so that the texts
  // placed by these tests are not clipped away.
  return builder.AddStream("/Type /XObject /Subtype /Form /BBox [-500 -500 500 500] /Matrix [" + matrix +
                               "] /Resources << /Font << /Fx " + font + " >> >>",
                           content);
}

/// Page 1 draws "Outer" and, through it, "Inner": two forms, each with a /Matrix of its own, the outer one under a
/// cm of the page and the inner one under a cm of the outer. `outer_draws` is how often the page draws the outer one;
/// with `shared`, page 2 draws the inner one too.
std::string NestedPdf(int outer_draws = 1, bool shared = false) {
  test::PdfBuilder builder;
  const std::string font = builder.Add(kHelvetica);
  const std::string inner = AddForm(builder, font, "BT /Fx 12 Tf 20 30 Td (Inner) Tj ET", "1 0 0 1 3 4");
  // The outer form names the inner one in its own resources, and the page names the outer one
  // alone. Whether the inner text is the page's alone therefore has to be judged through the outer
  // form.
  const std::string outer = builder.AddStream(
      "/Type /XObject /Subtype /Form /BBox [-500 -500 500 500] /Matrix [2 0 0 2 5 5] /Resources << /Font << /Fx " +
          font + " >> /XObject << /In " + inner + " >> >>",
      "BT /Fx 10 Tf 0 0 Td (Outer) Tj ET q 1 0 0 1 10 0 cm /In Do Q");
  std::string content = "q 1 0 0 1 50 50 cm /Out Do Q";
  // Each further drawing lies 80 points above the one before, the second at y = 130, so that the
  // copies are apart on the page.
  for (int i = 1; i < outer_draws; ++i) content += " q 1 0 0 1 50 " + std::to_string(50 + 80 * i) + " cm /Out Do Q";
  builder.AddPage(content, "/MediaBox [0 0 400 400] /Resources << /XObject << /Out " + outer + " >> >>");
  // Page 2 draws the inner form directly, without the outer one, so the inner form alone is shared
  // between the pages.
  if (shared) builder.AddPage("/In Do", "/MediaBox [0 0 400 400] /Resources << /XObject << /In " + inner + " >> >>");
  return builder.Build();
}

/// A page of the editor as the probe lists it: from the listing alone, each content read when it is written.
struct ListedFormPage {
  // Lists without a tree, unlike FormPage, so the objects carry stream and byte positions but no
  // nodes yet. LoadContentFor binds the nodes when an edit needs them.
  explicit ListedFormPage(const std::string& pdf) {
    EXPECT_TRUE(engine.LoadFromString(pdf, u""));
    engine.SetMeasurementUnits(0);
    engine.SetOrigin(0);
    frame = SelectEditorPage(engine, 1).value_or(PageFrame{});
    objects = ListPageObjects(engine, frame, ExtractionSettings{});
  }
  // The pointers lead into `objects`, in the order of the list, and hold as long as that vector is
  // not changed in size.
  std::vector<PageObject*> Texts(const QString& title) {
    std::vector<PageObject*> found;
    for (PageObject& o : objects) {
      if (o.kind == ObjectKind::kText && o.title == title) found.push_back(&o);
    }
    return found;
  }
  PageObject& Text(const QString& title) {
    const std::vector<PageObject*> found = Texts(title);
    if (found.empty()) ADD_FAILURE() << "no text " << title.toStdString();
    // A missing title has already failed the test; the first object is given in its place so that
    // there is something to refer to.
    return found.empty() ? objects.front() : *found.front();
  }
  ContentEditOutcome Retype(const QString& title, const QString& text) {
    // A reference and not a copy: LoadContentFor sets the nodes in `objects`, and the writer has
    // to see the node of this very object.
    PageObject& object = Text(title);
    const std::optional<ContentTree> tree = LoadContentFor(engine, objects, object);
    if (!tree) return {};
    return RetypeText(engine, frame, *tree, object, text);
  }
  // Takes the first text of that title; `dx` counts to the right and `dy` up the page.
  ContentEditOutcome Move(const QString& title, double dx, double dy) { return Move(Text(title), dx, dy); }
  ContentEditOutcome Move(PageObject& object, double dx, double dy) {
    const std::optional<ContentTree> tree = LoadContentFor(engine, objects, object);
    if (!tree) return {};
    const CanvasPage canvas = CanvasOf(frame);
    // The box is the object's present one, and both of its edges are shifted alike below, so the
    // block is moved and keeps its size.
    const Rect box = BlockBoxOf(canvas, object).value();
    // The canvas's y runs down the page.
    return ApplyBlockGeometry(engine, frame, *tree, canvas, {box.x0 + dx, box.y0 - dy, box.x1 + dx, box.y1 - dy},
                              object);
  }

  TZaltoPDF engine;
  PageFrame frame;
  std::vector<PageObject> objects;
};

TEST(FormContentTest, BindsWhatANestedFormDrawsFromTheListingToItsOwnStream) {
  ListedFormPage page(NestedPdf());
  const PageObject& inner = page.Text("Inner");
  ASSERT_TRUE(inner.editable) << inner.refusal.toStdString();
  // The text is editable before it has a node, so a caller must not take the one for the other.
  EXPECT_EQ(inner.content_node, kNoNode) << "no tree is read to list";
  // (20, 30) under the inner /Matrix, the outer cm, the outer /Matrix and the page's cm.
  EXPECT_NEAR(inner.corners.bottom_left.x, 50 + 5 + 2 * (10 + 3 + 20), 1e-3);
  // The outer form's cm shifts by (10, 0) and so adds nothing to y: 50 + 5 + 2 * (4 + 30) = 123,
  // while x is 50 + 5 + 2 * (10 + 3 + 20) = 121.
  EXPECT_NEAR(inner.corners.bottom_left.y, 50 + 5 + 2 * (4 + 30), 1e-3);
  // The listed bytes count from the start of the inner form's stream, not of the page's content,
  // and the end lies one past the last byte. They cover the operator that places the text, not the
  // one that shows it.
  const std::string inner_stream = page.engine.GetObjectAsStreamToString(inner.stream_object);
  EXPECT_EQ(inner_stream.substr(inner.content_bytes.start, inner.content_bytes.end - inner.content_bytes.start),
            "20 30 Td");
  const PageObject& outer = page.Text("Outer");
  EXPECT_TRUE(outer.editable);
  EXPECT_NE(outer.stream_object, inner.stream_object);

  // Binds in a copy, so that the page's own list stays unbound and can be used again below for the
  // stale case.
  std::vector<PageObject> objects = page.objects;
  const std::optional<ContentTree> tree = LoadContentFor(page.engine, objects, inner);
  ASSERT_TRUE(tree);
  // The copy's object is found by its ID, because `inner` still refers to the unbound one in the
  // page's list.
  const auto bound = std::ranges::find(objects, inner.id, &PageObject::id);
  ASSERT_NE(bound->content_node, kNoNode);
  const ContentNode& node = tree->Node(bound->content_node);
  EXPECT_EQ(tree->ObjectId(node), inner.id);
  EXPECT_NEAR(tree->Matrix(node).dx(), inner.corners.bottom_left.x, 1e-9) << "the tree is in page space";
  EXPECT_NEAR(tree->Matrix(node).dy(), inner.corners.bottom_left.y, 1e-9);
  // One load binds the objects of one stream. The outer text lies in another and keeps no node, so
  // editing it needs a load of its own.
  EXPECT_EQ(std::ranges::find(objects, outer.id, &PageObject::id)->content_node, kNoNode) << "of another content";

  // A form whose content changed since it was listed no longer has the listed bytes to write.
  ASSERT_EQ(page.engine.SetObjectAsStreamFromString(inner.stream_object, "BT /Fx 12 Tf 1 2 Td (Other) Tj ET", 1), 1);
  // Starts again from the list made before the stream was replaced, whose bytes covered "20 30
  // Td"; the stream now has "1 2 Td" there instead.
  std::vector<PageObject> stale = page.objects;
  // The load itself succeeds, as the stream can still be read. What fails is matching the listed
  // bytes, and the object then loses its editable mark instead of being written at a wrong place.
  ASSERT_TRUE(LoadContentFor(page.engine, stale, inner));
  EXPECT_FALSE(std::ranges::find(stale, inner.id, &PageObject::id)->editable);
}

TEST(FormContentTest, RefusesWhatANestedFormDrawsWhereItIsNotThePagesAlone) {
  struct Case {
    int outer_draws;
    bool shared;
    const char* reason;
  };
  // In the first case the outer form names the inner one just once, but the page draws the outer
  // one twice and so repeats the inner text. In the second, page 2 draws the inner form by itself.
  for (const Case& c : {Case{2, false, "que la page répète"}, Case{1, true, "montré aussi ailleurs"}}) {
    ListedFormPage page(NestedPdf(c.outer_draws, c.shared));
    const std::vector<PageObject*> inner = page.Texts("Inner");
    // The list has one "Inner" for each drawing of the outer form, two in the first case and one
    // in the second.
    ASSERT_EQ(inner.size(), static_cast<std::size_t>(c.outer_draws)) << c.reason;
    for (const PageObject* o : inner) {
      EXPECT_FALSE(o->editable) << c.reason;
      EXPECT_THAT(o->refusal.toStdString(), testing::HasSubstr(c.reason));
      EXPECT_THAT(page.Retype("Inner", "New").message.toStdString(), testing::HasSubstr(c.reason));
    }
    // Sharing the inner form does not bar the outer one, whose own stream is drawn on page 1
    // alone; drawing the outer form twice bars both.
    EXPECT_EQ(page.Text("Outer").editable, c.outer_draws == 1) << "the outer form is the page's alone: " << c.reason;
  }
}

TEST(FormContentTest, RetypesAndMovesANestedFormsLineInItsOwnStream) {
  const std::string pdf = NestedPdf();
  std::string moved;
  {
    ListedFormPage page(pdf);
    // Moves 40 points right and 20 down, as `dy` counts up the page. The outer /Matrix doubles the
    // inner form's units, so this amounts to 20 and 10 in the stream that is written.
    const ContentEditOutcome outcome = page.Move("Inner", 40, -20);
    ASSERT_TRUE(outcome.stored) << outcome.message.toStdString();
    moved = page.engine.SaveToString();
  }
  ASSERT_TRUE(test::IsSoundPdf(moved));
  const auto was = WordAt(pdf, "Inner"), is = WordAt(moved, "Inner");
  ASSERT_TRUE(was && is);
  EXPECT_NEAR(is->x() - was->x(), 40, 0.5);
  EXPECT_NEAR(is->y() - was->y(), 20, 0.5) << "y down";
  // The outer form's text is drawn from another stream and has to stay exactly where it was.
  EXPECT_EQ(WordAt(moved, "Outer"), WordAt(pdf, "Outer"));
  // Drawn where it was moved to, and no longer where it was.
  const test::Picture before = test::PopplerPicture(pdf), after = test::PopplerPicture(moved);
  // The boxes are in points with y up from the foot of the page. The word starts at (121, 123),
  // and the second box is the first one shifted by (40, -20). The first ends at x = 150, left of
  // where the moved word starts at 161, so ink found there would have been left behind.
  const Rect old_place{121, 121, 150, 132}, new_place{161, 101, 190, 112};
  EXPECT_GT(InkIn(before, old_place), 0);
  EXPECT_EQ(InkIn(after, old_place), 0);
  EXPECT_GT(InkIn(after, new_place), 0);

  // Loads the saved file again, so that the moved text has to be found from what was written.
  ListedFormPage page(moved);
  ASSERT_TRUE(page.Text("Inner").editable) << "found where it was moved to";
  const ContentEditOutcome retyped = page.Retype("Inner", "Fresh");
  ASSERT_TRUE(retyped.stored) << retyped.message.toStdString();
  const std::string edited = page.engine.SaveToString();
  ASSERT_TRUE(test::IsSoundPdf(edited));
  const std::string text = test::PdfText(edited, 1);
  EXPECT_THAT(text, testing::HasSubstr("Fresh"));
  EXPECT_THAT(text, testing::HasSubstr("Outer"));
  EXPECT_THAT(text, testing::Not(testing::HasSubstr("Inner")));
  // The new word has to start where the moved one did, so retyping must not undo or repeat the
  // move.
  EXPECT_NEAR(WordAt(edited, "Fresh")->x(), is->x(), 0.5);
}

TEST(FormContentTest, JoinsAFormsSplitLinesAndRepeatedShowsAsThePagesAre) {
  std::string shows;
  // Every letter, the spaces too, gets a font choice and a show of its own, with no operator
  // between them that moves the text. The letters therefore run on as one line, which the listing
  // has to join again.
  for (const char c : std::string("Split up words")) shows += std::string("/Fx 12 Tf (") + c + ") Tj ";
  test::PdfBuilder builder;
  const std::string font = builder.Add(kHelvetica);
  const std::string form =
      AddForm(builder, font,
              "BT 20 300 Td " + shows +
                  "ET BT /Fx 12 Tf 200 300 Td (Apart) Tj ET "
                  // An outline and the fill over it.
                  "BT /Fx 12 Tf 1 Tr 20 200 Td (Shadowed) Tj ET BT /Fx 12 Tf 0 Tr 20.3 200 Td (Shadowed) Tj ET",
              "1 0 0 1 10 10");
  builder.AddPage("/Fm Do", "/MediaBox [0 0 400 400] /Resources << /XObject << /Fm " + form + " >> >>");
  const std::string pdf = builder.Build();

  ListedFormPage page(pdf);
  // Found by the whole title, so this already needs the fourteen shows to be joined into one text.
  const PageObject& line = page.Text("Split up words");
  EXPECT_TRUE(line.editable);
  EXPECT_TRUE(page.Text("Apart").editable) << "placed by an operator of its own, it stays apart";
  // The outline and the fill lie 0.3 points apart and have the same words. Listed as two texts,
  // one could be edited while the other stayed behind it.
  EXPECT_EQ(page.Texts("Shadowed").size(), 1u);
  EXPECT_EQ(page.Text("Shadowed").copies.size(), 1u) << "the fill is a copy of the outline";

  ASSERT_TRUE(page.Retype("Split up words", "Whole").stored);
  // The second edit starts from the saved result of the first, as the listed byte positions belong
  // to the content before it was rewritten.
  ListedFormPage retyped(page.engine.SaveToString());
  ASSERT_TRUE(retyped.Retype("Shadowed", "Plain").stored);
  const std::string edited = retyped.engine.SaveToString();
  ASSERT_TRUE(test::IsSoundPdf(edited));
  const std::string text = test::PdfText(edited);
  for (const char* word : {"Whole", "Apart", "Plain"}) EXPECT_THAT(text, testing::HasSubstr(word));
  // That "words" is gone shows that the retype replaced the whole run of shows and not just its
  // first letter. That "Shadowed" is gone shows that the copy was changed along with its original.
  for (const char* word : {"words", "Shadowed"}) EXPECT_THAT(text, testing::Not(testing::HasSubstr(word)));
}

/// Resources that the page tree's root holds, naming a form that page 1 draws: page 1 inherits them, beside it
/// `inheriting` more pages do, and one page has resources of its own with `own_beside`. With `nested`, page 1 lies
/// in a node of its own under the root; with `indirect`, the root's resources are an object of their own.
std::string InheritedResourcesPdf(int inheriting, bool own_beside, bool nested, bool indirect) {
  test::PdfBuilder builder;
  const std::string font = builder.Add(kHelvetica);
  const std::string form = AddForm(builder, font, "BT /Fx 12 Tf 20 30 Td (Inherited) Tj ET", "1 0 0 1 0 0");
  // Pages are written by hand here, because what matters is which of them have no /Resources entry
  // and so take the root's.
  const auto page = [&](const std::string& parent, const std::string& content, const std::string& entries) {
    return builder.Add("<< /Type /Page /Parent " + parent + " /MediaBox [0 0 400 400] /Contents " +
                       builder.AddStream("", content) + entries + " >>");
  };
  std::string kids;
  if (nested) {
    // The node and its page refer to each other, so the node's number has to be reserved before
    // the page is added.
    const std::string node = builder.Reserve();
    builder.Set(node, "<< /Type /Pages /Parent 2 0 R /Count 1 /Kids [" + page(node, "/In Do", "") + "] >>");
    kids = node;
  } else {
    kids = page("2 0 R", "/In Do", "");
  }
  for (int i = 0; i < inheriting; ++i) kids += " " + page("2 0 R", "", "");
  if (own_beside) {
    // Comes last among the kids, so it is page 2 when no other page inherits. It names the font
    // but not the form.
    kids +=
        " " + page("2 0 R", "BT /Fx 12 Tf 20 30 Td (Beside) Tj ET", " /Resources << /Font << /Fx " + font + " >> >>");
  }
  std::string resources = "<< /XObject << /In " + form + " >> >>";
  if (indirect) resources = builder.Add(resources);
  // Object 2 is the root that the pages above name as their parent. The count is of pages and not
  // of kids: with one inheriting page and one with its own resources it is 1 + 1 + 1 = 3, the node
  // standing for its single page.
  builder.Set("2 0 R", "<< /Type /Pages /Count " + std::to_string(1 + inheriting + own_beside) + " /Kids [" + kids +
                           "] /Resources " + resources + " >>");
  return builder.Build();
}

TEST(FormContentTest, JudgesAFormByTheResourcesThatThePageInheritsAndTheOtherPagesThatInheritThem) {
  struct Case {
    const char* what;
    int inheriting;
    bool own_beside;
    bool nested;
    bool indirect;
    bool editable;
  };
  // What decides is whether another page inherits the same resources. A page with its own does not
  // count, and neither a node between page and root nor resources held as an object change the
  // answer.
  for (const Case& c : {Case{"the root's only page", 0, false, false, false, true},
                        Case{"beside a page with resources of its own", 0, true, true, true, true},
                        Case{"beside a page that inherits them too", 1, false, false, false, false},
                        Case{"beside a page in another node that inherits them", 1, true, true, true, false}}) {
    const std::string pdf = InheritedResourcesPdf(c.inheriting, c.own_beside, c.nested, c.indirect);
    ListedFormPage page(pdf);
    ASSERT_EQ(page.Texts("Inherited").size(), 1u) << c.what;
    EXPECT_EQ(page.Text("Inherited").editable, c.editable) << c.what;
    const ContentEditOutcome outcome = page.Retype("Inherited", "Fresh");
    // The listing's mark and the writer's answer have to agree, or a text would be offered for
    // editing and then refused.
    EXPECT_EQ(outcome.stored, c.editable) << c.what << ": " << outcome.message.toStdString();
    if (!c.editable) {
      EXPECT_THAT(outcome.message.toStdString(), testing::HasSubstr("montré aussi ailleurs")) << c.what;
      continue;
    }
    const std::string edited = page.engine.SaveToString();
    ASSERT_TRUE(test::IsSoundPdf(edited)) << c.what;
    EXPECT_THAT(test::PdfText(edited, 1), testing::HasSubstr("Fresh")) << c.what;
    // The new word has to stand exactly where the old one did.
    EXPECT_EQ(WordAt(edited, "Fresh"), WordAt(pdf, "Inherited")) << c.what;
    if (c.own_beside) {
      // Page 2 is the one with resources of its own, since the editable cases have no other
      // inheriting page.
      EXPECT_THAT(test::PdfText(edited, 2), testing::HasSubstr("Beside")) << c.what;
    }
  }
}

/// Where else than the page's content a form that draws "Elsewhere" is drawn.
enum class OtherDrawer { kAnnotation, kPattern, kGlyph };

/// Page 1 draws the form from an annotation's appearance, a tiling pattern's cell or a Type 3 glyph; with
/// `page_draws`, from its own content too. The page shows "Own" in its own content.
std::string DrawnElsewherePdf(OtherDrawer drawer, bool page_draws) {
  test::PdfBuilder builder;
  const std::string font = builder.Add(kHelvetica);
  const std::string form = AddForm(builder, font, "BT /Fx 12 Tf 10 40 Td (Elsewhere) Tj ET", "1 0 0 1 0 0");
  // The pattern and the glyph's font have resources of their own, and they reach the form through
  // these and not through the page's.
  const std::string uses_form = " /Resources << /XObject << /Fm " + form + " >> >>";
  // The page's own drawing is raised by 300 points, away from the drawings made by the others.
  std::string content = page_draws ? "q 1 0 0 1 0 300 cm /Fm Do Q " : "";
  content += "BT /F1 12 Tf 200 380 Td (Own) Tj ET ";
  // The string stops inside the /Font dictionary, so each case below has to close it and the
  // resources around it. Each also names the form in the page's /XObject entries, even when the
  // page's content does not draw it.
  std::string entries = "/MediaBox [0 0 400 400] /Resources << /Font << /F1 " + font;
  switch (drawer) {
    case OtherDrawer::kAnnotation:
      entries += " >> /XObject << /Fm " + form + " >> >> /Annots [" +
                 builder.Add("<< /Type /Annot /Subtype /Square /Rect [200 100 400 200] /AP << /N " + form + " >> >>") +
                 "]";
      break;
    case OtherDrawer::kPattern:
      // Fills 400 by 200 points with cells of 100 by 100, so one fill shows the form's text
      // several times although the page's content never names it.
      content += "/Pattern cs /P1 scn 0 0 400 200 re f";
      entries += " >> /XObject << /Fm " + form + " >> /Pattern << /P1 " +
                 builder.AddStream(
                     "/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 100 100] "
                     "/XStep 100 /YStep 100" +
                         uses_form,
                     "/Fm Do") +
                 " >> >>";
      break;
    case OtherDrawer::kGlyph:
      // The font matrix scales by 0.01 and the size is 100, so a glyph unit is one point. Each "a"
      // advances by 100 points and runs a stream that draws the form.
      content += "BT /T3 100 Tf 50 100 Td (aa) Tj ET";
      entries += " /T3 " +
                 builder.Add(
                     "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.01 0 0 0.01 0 0] "
                     "/CharProcs << /a " +
                     builder.AddStream("", "100 0 d0 /Fm Do") +
                     " >> /Encoding << /Type /Encoding /Differences [97 /a] >> /FirstChar 97 /LastChar 97 "
                     "/Widths [100]" +
                     uses_form + " >>") +
                 " >> /XObject << /Fm " + form + " >> >>";
      break;
  }
  builder.AddPage(content, entries);
  return builder.Build();
}

TEST(FormContentTest, RefusesAFormThatAnAppearanceAPatternOrAGlyphDrawsToo) {
  for (const OtherDrawer drawer : {OtherDrawer::kAnnotation, OtherDrawer::kPattern, OtherDrawer::kGlyph}) {
    const int what = static_cast<int>(drawer);
    // The run without the page's own drawing checks that the other drawers' text is not taken for
    // a text of the page's content.
    for (const bool page_draws : {true, false}) {
      const std::string pdf = DrawnElsewherePdf(drawer, page_draws);
      ListedFormPage page(pdf);
      EXPECT_TRUE(page.Text("Own").editable) << what;
      for (PageObject* o : page.Texts("Elsewhere")) {
        // The page's own drawing of the form is refused with the reason; an appearance's text is its owner's.
        EXPECT_FALSE(o->editable) << what << " " << page_draws;
        // Such a text has been checked for not being editable, and the rest applies to drawings
        // made by the page's content.
        if (o->shown) continue;
        // Reaching this line without a drawing by the page means that a text of another drawer was
        // bound to the page's content.
        EXPECT_TRUE(page_draws) << what << ": only the page's own content binds a form's text";
        EXPECT_THAT(o->refusal.toStdString(), testing::HasSubstr("montré aussi ailleurs")) << what;
        // The content has to load even for a refused text, so that the refusal comes from the
        // writer with its reason and not from a lack of content.
        const std::optional<ContentTree> tree = LoadContentFor(page.engine, page.objects, *o);
        ASSERT_TRUE(tree) << what;
        EXPECT_THAT(RetypeText(page.engine, page.frame, *tree, *o, "New").message.toStdString(),
                    testing::HasSubstr("montré aussi ailleurs"))
            << what;
      }
      // Without this, an empty list would let the loop above pass without checking anything.
      EXPECT_TRUE(!page_draws || !page.Texts("Elsewhere").empty()) << what;
    }
  }
}

TEST(FormContentTest, BindsAnImageThatAFormDrawsBesideOtherObjectsToTheFormsOwnCm) {
  test::PdfBuilder builder;
  const std::string font = builder.Add(kHelvetica);
  // One red pixel, which the cm stretches to the image's size. The length 3 is given because the
  // data hold zero bytes, at which a plain C string would end.
  const std::string image =
      builder.AddStream("/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceRGB /BitsPerComponent 8",
                        std::string("\xFF\x00\x00", 3));
  // The caption stands outside the q and Q that hold the image's cm, so a change of that cm moves
  // the image alone.
  const std::string form = builder.AddStream(
      "/Type /XObject /Subtype /Form /BBox [-500 -500 500 500] /Matrix [1 0 0 1 10 10] /Resources << /Font << /Fx " +
          font + " >> /XObject << /Im " + image + " >> >>",
      "BT /Fx 12 Tf 20 300 Td (Caption) Tj ET q 40 0 0 20 100 100 cm /Im Do Q");
  builder.AddPage("q 1 0 0 1 50 0 cm /Fm Do Q",
                  "/MediaBox [0 0 400 400] /Resources << /XObject << /Fm " + form + " >> >>");
  const std::string pdf = builder.Build();

  ListedFormPage page(pdf);
  const auto image_object = std::ranges::find(page.objects, ObjectKind::kImage, &PageObject::kind);
  ASSERT_NE(image_object, page.objects.end());
  ASSERT_TRUE(image_object->editable) << "the page's cm places the caption too: the form's own places the image";
  // The image's cm puts it at (100, 100) with a size of 40 by 20. The form's /Matrix adds (10, 10)
  // and the page's cm adds 50 to x, which gives 160 to 200 across and 110 to 130 up.
  EXPECT_TRUE(image_object->corners.Matches(Corners::OfBox({160, 110, 200, 130}), kCornerTolerance));
  // The bytes to write are those of the cm in the form's stream. Had the page's cm been bound
  // instead, moving the image would take the caption along.
  const std::string stream = page.engine.GetObjectAsStreamToString(image_object->stream_object);
  EXPECT_EQ(stream.substr(image_object->content_bytes.start,
                          image_object->content_bytes.end - image_object->content_bytes.start),
            "40 0 0 20 100 100 cm");

  const ContentEditOutcome outcome = page.Move(*image_object, 100, 100);
  ASSERT_TRUE(outcome.stored) << outcome.message.toStdString();
  const std::string moved = page.engine.SaveToString();
  ASSERT_TRUE(test::IsSoundPdf(moved));
  EXPECT_EQ(WordAt(moved, "Caption"), WordAt(pdf, "Caption")) << "the caption stays";
  const test::Picture after = test::PopplerPicture(moved);
  // The box is the image's old place drawn in by 2 points on each side, so that blurred edges do
  // not count.
  EXPECT_EQ(InkIn(after, {162, 112, 198, 128}), 0);
  // The image's middle was (180, 120) and is now (280, 220). The picture counts y from the top, so
  // the row is 400 - 220 = 180.
  EXPECT_TRUE(after.At(280, 400 - 220).Near(test::kRed)) << after.At(280, 400 - 220);
}

}  // namespace
}  // namespace veldomark::app
