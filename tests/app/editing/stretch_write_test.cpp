// A write that reads a page's content only as far as it needs stores what a write from the whole content stores:
// where the edited stretch lies, and whatever it leaves in force for what follows it, or it reads the content whole.
#include "app/editing/content/stretch_write.h"

#include <gmock/gmock.h>

#include <functional>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/content/page_object_list.h"
#include "app/editing/editor_context.h"
#include "app/editing/properties/object_properties.h"
#include "app/editing/writers/content_restyle.h"
#include "app/editing/writers/object_move.h"
#include "app/editing/writers/text_retype.h"
#include "app/model/settings/settings.h"
#include "engine/api/page_object_listing.h"
#include "engine/api/zalto_pdf.h"
#include "tests/support/judges.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

/// Short strokes, enough that what follows an edit is read only when it must be.
std::string Strokes() {
  // Ten strokes of 16 bytes and thirty of 18 make 700 bytes. Next to the 43 bytes of kText, that
  // puts the middle of the content well inside the strokes, whichever of the two comes first.
  std::string strokes;
  for (int i = 0; i < 40; ++i) strokes += std::to_string(i) + " 10 m " + std::to_string(i) + " 20 l S\n";
  return strokes;
}

// Its string must list under the title "Hello world", by which the comparison finds its object.
// The cases that split the line over two streams have to list under the same title.
const std::string kText = "BT /F1 12 Tf 20 150 Td (Hello world) Tj ET\n";

enum class Write { kRetype, kRetypeInALikeFace, kMove, kSize };

// A document of its own, loaded and listed, so that a write to one Page leaves the other Page of
// the same bytes as it was.
struct Page {
  TZaltoPDF engine;
  PageFrame frame;
  // Filled by ListPageObjects while it makes `objects`. The retypes are handed the bare pointer,
  // so the Page has to outlive them.
  std::shared_ptr<const PageObjectListing> listing;
  std::vector<PageObject> objects;

  explicit Page(const std::string& pdf) {
    // An EXPECT, since an ASSERT returns from the function it stands in and cannot be used in a
    // constructor.
    EXPECT_TRUE(engine.LoadFromString(pdf, u""));
    frame = SelectEditorPage(engine, 1).value();
    objects = ListPageObjects(engine, frame, ExtractionSettings{}, &listing);
  }

  // Both the wanted and the stretched write go through here with the same arguments, so a
  // difference between the two files can come only from the tree that was read.
  ContentEditOutcome Apply(Write write, const ContentTree& tree, const PageObject& object) {
    switch (write) {
      case Write::kRetype:
        return RetypeText(engine, frame, tree, object, "Hi", true, listing.get());
      case Write::kRetypeInALikeFace:
        // Helvetica's encoding has no omega: the retype adds an installed face like it.
        return RetypeText(engine, frame, tree, object, QString::fromUtf8("Hi \u03A9"), true, listing.get());
      // The object comes in as const and is listed in `objects`: the move is given a copy and
      // leaves that entry as it was.
      case Write::kMove: {
        PageObject moved = object;
        return TransformContentObject(engine, frame, tree, moved, Matrix::Translation(9, -9));
      }
      // RestyleContent takes a list and positions in it instead of an object, and says that it
      // stored something by a result that is not empty. Only `stored` and the message are carried
      // into the outcome: `needs_whole` keeps its default, and the size case still expects a
      // second read.
      case Write::kSize: {
        PageObjectList list;
        list.Reset(objects);
        PropertyEdit edit{.row = InspectorRow::kTextSize};
        edit.value.text_size = 20;
        // The list was reset from these same objects, so an index into one holds for the other.
        // The id must be among them: if it were not, the index would be one past the last object.
        const auto at = std::ranges::find(objects, object.id, &PageObject::id) - objects.begin();
        const int positions[] = {static_cast<int>(at)};
        ContentEditOutcome outcome;
        outcome.stored = !RestyleContent(engine, frame, tree, list, positions, edit, outcome.message).empty();
        return outcome;
      }
    }
    // Each enumerator returns from its own case, so this is reached only by a value outside the
    // enumeration.
    return {};
  }

  // Gives an empty string where no object has the title, which the test turns into a failure
  // before it looks the id up. The first object wins if several share a title.
  std::string IdOf(const QString& title) const {
    const auto text = std::ranges::find(objects, title, &PageObject::title);
    return text == objects.end() ? std::string() : text->id;
  }
};

// The like-face cases depend on what /F1 can encode, so they name its font outright. The other
// cases built by PagePdf pass no resources.
constexpr std::string_view kHelvetica =
    "/Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>";

// Each string becomes a stream of its own in the /Contents array, which is how a text object can
// begin in one stream and end in the next. The space after each reference keeps it apart from the
// following one.
std::string PagePdf(const std::vector<std::string>& streams, std::string_view resources = {}) {
  test::PdfBuilder pdf;
  std::string contents;
  for (const std::string& stream : streams) contents += pdf.AddStream("", stream) + " ";
  pdf.AddPage("", "/Contents [" + contents + "] " + std::string(resources));
  return pdf.Build();
}

std::string FormPdf() {
  test::PdfBuilder pdf;
  // The form's stream holds the text line alone, and the strokes stand on the page around it. A
  // stretch that reaches the line's ET therefore covers nearly all of the form's content, and the
  // case expects no short stretch.
  const std::string form = pdf.AddStream(
      "/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Resources << /Font << /F1 << /Type /Font "
      "/Subtype /Type1 /BaseFont /Helvetica >> >> >>",
      kText);
  pdf.AddPage("q /Fm0 Do Q\n" + Strokes(), "/Resources << /XObject << /Fm0 " + form + " >> >>");
  return pdf.Build();
}

// Each case is written twice from the same bytes: once from the whole content, which gives the
// wanted file, and once through WriteWithStretch. The files are then compared, along with how many
// trees the second way had to read.
TEST(StretchWriteTest, StoresWhatAWriteFromTheWholeContentStores) {
  const std::string strokes = Strokes();
  const struct Case {
    const char* name;
    std::string pdf;
    Write write;
    /// Whether the write reads less than half the content first.
    bool short_stretch;
    /// How many trees the write reads: two where the stretch would change what follows it.
    int reads;
  } cases[] = {
      {"a retype at the start", PagePdf({kText + strokes}), Write::kRetype, true, 1},
      {"a move at the start", PagePdf({kText + strokes}), Write::kMove, true, 1},
      {"a retype at the end", PagePdf({strokes + kText}), Write::kRetype, false, 1},
      {"a move at the end", PagePdf({strokes + kText}), Write::kMove, false, 1},
      {"a move inside q and Q", PagePdf({"q 1 0 0 1 5 5 cm " + kText + "Q\n" + strokes}), Write::kMove, true, 1},
      {"a retype inside a q that closes at the end", PagePdf({"q 0 0 1 rg " + kText + strokes + "Q"}), Write::kRetype,
       true, 1},
      {"a move of a line across two streams",
       PagePdf({"BT /F1 12 Tf 20 150 Td (Hello) Tj", "( world) Tj ET\n", strokes}), Write::kMove, true, 1},
      {"a retype of a line across two streams",
       PagePdf({"BT /F1 12 Tf 20 150 Td (Hello) Tj", "( world) Tj ET\n", strokes}), Write::kRetype, true, 1},
      {"a move before a text object", PagePdf({kText + strokes + "BT 20 50 Td (Other) Tj ET"}), Write::kMove, true, 1},
      // What follows uses the size in force: the stretch alone would not restore it.
      {"a size that what follows uses", PagePdf({kText + strokes + "BT 20 50 Td (Other) Tj ET"}), Write::kSize, true,
       2},
      // A show outside any text object draws where the pen was left.
      {"a move before a show outside a text object", PagePdf({kText + strokes + "0 -30 Td (Stray) Tj"}), Write::kMove,
       true, 2},
      {"a retype before a show outside a text object", PagePdf({kText + strokes + "0 -30 Td (Stray) Tj"}),
       Write::kRetype, true, 2},
      {"a retype in a form", FormPdf(), Write::kRetype, false, 1},
      // The face added for the first read is the one that the second uses: the document takes it once.
      {"a retype in a like face before a show outside a text object",
       PagePdf({kText + strokes + "0 -30 Td (Stray) Tj"}, kHelvetica), Write::kRetypeInALikeFace, true, 2},
      {"a retype in a like face at the start", PagePdf({kText + strokes}, kHelvetica), Write::kRetypeInALikeFace, true,
       1},
      // The run after the line on its baseline moves along with what the retype changes, read as far as it needs.
      {"a retype whose line goes on in another text object",
       PagePdf({kText + "BT /F1 12 Tf 86 150 Td (again) Tj ET\n" + strokes}), Write::kRetype, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Page whole(c.pdf);
    // The id is taken from this Page and used for the stretched one as well, so two listings of
    // the same bytes must give an object the same id.
    const std::string id = whole.IdOf("Hello world");
    ASSERT_FALSE(id.empty());
    const auto text = std::ranges::find(whole.objects, id, &PageObject::id);
    const std::optional<ContentTree> tree = LoadContentFor(whole.engine, whole.objects, *text);
    ASSERT_TRUE(tree);
    const ContentEditOutcome wanted =
        whole.Apply(c.write, *tree, *std::ranges::find(whole.objects, id, &PageObject::id));
    // A wanted write that stored nothing would leave the comparison without meaning, so the case
    // stops here.
    ASSERT_TRUE(wanted.stored) << wanted.message.toStdString();

    // Loaded afresh, as the first engine's document has been edited by now.
    Page stretched(c.pdf);
    int reads = 0;
    const ContentEditOutcome outcome =
        WriteWithStretch(stretched.engine, stretched.objects, id, stretched.listing.get(),
                         [&](const ContentTree& read, const PageObject& object) {
                           // WriteWithStretch calls this once for each tree it tries, so the count
                           // tells a stretch that was enough from one that was not. A second call
                           // must come with the whole content.
                           if (++reads == 1) {
                             // With the text first, the stretch ends at its ET, 42 bytes into 743,
                             // well short of the half at 371. With the strokes first it has to
                             // pass all 700 bytes of them, so it is no short one.
                             EXPECT_EQ(read.Reach() < read.Bytes().size() / 2, c.short_stretch);
                           } else {
                             EXPECT_TRUE(read.Whole());
                           }
                           return stretched.Apply(c.write, read, object);
                         });
    ASSERT_TRUE(outcome.stored) << outcome.message.toStdString();
    EXPECT_EQ(reads, c.reads);
    const std::string saved = stretched.engine.SaveToString(), wanted_saved = whole.engine.SaveToString();
    // The other writes can be compared byte for byte once the save stamps are out. Here the fresh
    // name differs from one file to the other even when both are right.
    if (c.write == Write::kRetypeInALikeFace) {
      // The face takes a fresh name of its own each time: the document must hold as many fonts, the text the same.
      const auto fonts = [](const std::string& pdf) { return test::OutputOnPdf(pdf, {"pdffonts", "{}"}); };
      // pdffonts prints a line for each font under the same heading, so equal line counts mean
      // equally many fonts. A face added again by the second read would show as one line more.
      EXPECT_EQ(std::ranges::count(fonts(saved), '\n'), std::ranges::count(fonts(wanted_saved), '\n')) << fonts(saved);
      EXPECT_EQ(test::PdfText(saved), test::PdfText(wanted_saved));
    } else {
      EXPECT_EQ(test::WithoutSaveStamps(saved), test::WithoutSaveStamps(wanted_saved));
    }
  }
}

// A stretch runs on past the byte asked for until no text object or path is left open. In the
// first case "(A)" ends at byte 16 and the stretch at 22, after ET. In the third the clip waits
// for its "n", at byte 14. The last shows that an open q does not hold the stretch back: it ends
// at ET, before the Q.
TEST(StretchWriteTest, AStretchIsReadToWhereWhatFollowsStartsAfresh) {
  const struct {
    const char* content;
    /// Where the stretch is asked to reach, and where it is read to.
    const char* through;
    const char* reach;
  } cases[] = {
      {"BT /F1 12 Tf (A) Tj ET 0 0 m 5 5 l S", "(A)", "ET"},
      {"0 0 m 5 5 l S BT /F1 12 Tf (A) Tj ET", "0 0 m", " S"},
      {"0 0 5 5 re W n q 1 g 0 0 m 5 5 l S Q", "re", " n"},
      {"q BT (A) Tj ET Q 0 0 m 5 5 l S", "(A)", "ET"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    const std::string content = c.content;
    const std::size_t through = content.find(c.through) + std::string_view(c.through).size();
    const ContentTree tree = ContentTree::LoadStretch(content, through, {});
    const std::string_view reach = c.reach;
    // The search starts at the last byte asked for, so an earlier match of the same operator
    // cannot be taken for the end.
    EXPECT_EQ(tree.Reach(), content.find(reach, through - 1) + reach.size());
    EXPECT_FALSE(tree.Whole());
    ASSERT_TRUE(tree.StretchEnd());
    // An operator cut by the end, or one past it, must not appear as a node.
    for (const ContentNode& node : tree.Nodes()) EXPECT_LE(node.bytes.end, tree.Reach());
  }
}

// After the Q come a fill, which takes the fill colour, and a stroke, which takes the line width,
// and both take the matrix and the clip. An edit passes if the Q undoes what it sets, and is
// refused if the change would still be in force at the end of the stretch.
TEST(StretchWriteTest, EditsThatChangeWhatFollowsTheStretchAreRefusedAsNeedingTheWholeContent) {
  constexpr std::string_view kContent = "q BT /F1 12 Tf 20 150 Td (A) Tj ET Q 0 0 5 5 re f 0 0 m 9 9 l S";
  const struct {
    const char* name;
    std::string_view at;  ///< What the edit replaces.
    const char* text;
    bool stored;
  } cases[] = {
      {"a new string", "(A)", "(B)", true},
      {"a colour that the Q restores", "(A) Tj", "(A) Tj 1 0 0 rg", true},
      {"a colour that the fill after takes", "ET Q", "ET Q 1 0 0 rg", false},
      {"a clip that the Q restores", "ET Q", "ET 0 0 1 1 re W n Q", true},
      {"a clip left in force", "ET Q", "ET Q 0 0 1 1 re W n", false},
      {"a graphics state", "ET Q", "ET Q /GS0 gs", false},
      {"a marked content left open", "ET Q", "ET Q /Tag BMC", false},
      {"a line width that the Q restores", "q BT", "q 2 w BT", true},
      {"a line width before the q", "q BT", "2 w q BT", false},
      {"a matrix before the q", "q BT", "1 0 0 1 5 5 cm q BT", false},
      {"an edit past the stretch", "9 9 l", "8 8 l", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TZaltoPDF engine;
    ASSERT_TRUE(engine.LoadFromString(test::OnePagePdf(kContent), u""));
    const PageFrame frame = SelectEditorPage(engine, 1).value();
    // Positions are looked up in the content as the engine gives it back, not in kContent, because
    // the tree and the edits count bytes in that string.
    const std::string content = engine.GetPageContentToString();
    // One past the Q, which in kContent is byte 36. Asking for that much takes the restore into
    // the stretch, and the cases that set something inside the q depend on it.
    const std::size_t restore = content.find(" Q") + 2;
    const ContentTree tree = ContentTree::LoadStretch(content, restore, {});
    ASSERT_EQ(tree.Reach(), restore) << "the stretch ends at its Q";
    ContentEdits edits;
    const std::size_t start = content.find(c.at);
    edits.Replace(start, start + c.at.size(), c.text);
    const ContentEditOutcome outcome = StoreContentEdits(engine, frame, tree, edits);
    EXPECT_EQ(outcome.stored, c.stored);
    // A refusal has to ask for the whole content and leave the page's bytes untouched, so that the
    // write can be tried again from the start. Each stored edit changes the text, so there the
    // content must differ.
    EXPECT_EQ(outcome.needs_whole, !c.stored);
    EXPECT_EQ(engine.GetPageContentToString() == content, !c.stored);
  }
}

}  // namespace
}  // namespace veldomark::app
