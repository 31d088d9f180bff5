// The contents that a write binds a list's objects in are read without listing the page again only while the listing
// that the list was read from lists the page as it is: a list of a page that changed since is read again, so that no
// object is bound by the byte ranges of another content.
#include "app/editing/content/bound_contents.h"

#include <gmock/gmock.h>

#include "app/editing/content/page_object_list.h"
#include "app/editing/editor_context.h"
#include "app/editing/writers/text_retype.h"
#include "app/model/settings/settings.h"
#include "engine/api/page_object_listing.h"
#include "engine/api/zalto_pdf.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

constexpr std::string_view kContent = "BT /F1 12 Tf 20 150 Td (Hello world) Tj ET\n0 0 m 50 50 l S\n";

std::string PagePdf(std::string_view entries = {}) {
  test::PdfBuilder pdf;
  pdf.AddPage(kContent, "/Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> " +
                            std::string(entries));
  return pdf.Build();
}

/// What happens to the page between the reading of its list and the write.
enum class Between {
  kNothing,
  /// The content gains a path before the line, which moves every byte of the line.
  kContentChanged,
  /// The same change, and then the content as it was.
  kContentChangedBack,
  /// An object of the list was not found again by a refresh.
  kObjectNotKept,
};

struct Bound {
  bool listed_again = false;
  std::string node_text;  ///< Of the node found for the line's text.
  std::string written;    ///< The page's content once the line is retyped from what was bound.
};

Bound RetypeAfter(Between between, bool read_from_listing, std::string_view entries = {}) {
  TZaltoPDF engine;
  EXPECT_TRUE(engine.LoadFromString(PagePdf(entries), u""));
  const PageFrame frame = SelectEditorPage(engine, 1).value();
  PageObjectList list;
  std::shared_ptr<const PageObjectListing> listing;
  GetObjectsList(list, engine, frame, ExtractionSettings{}, true, read_from_listing ? &listing : nullptr);
  const std::string moved = "0 0 m 9 9 l S\n" + std::string(kContent);
  switch (between) {
    case Between::kNothing:
      break;
    case Between::kContentChanged:
      EXPECT_EQ(engine.ReplacePageContent(moved), 1);
      break;
    case Between::kContentChangedBack:
      EXPECT_EQ(engine.ReplacePageContent(moved), 1);
      EXPECT_EQ(engine.ReplacePageContent(std::string(kContent)), 1);
      break;
    case Between::kObjectNotKept:
      list.Objects().back().kept = false;
      break;
  }
  const PageObjectListing* read_from = list.ReadFrom().get();
  BoundContents contents = ReadBoundContents(engine, frame, ExtractionSettings{}, list);
  Bound bound{.listed_again = list.ReadFrom().get() != read_from};
  const auto text = std::ranges::find(list.Objects(), QString("Hello world"), &PageObject::title);
  EXPECT_NE(text, list.Objects().end());
  if (text == list.Objects().end() || text->content_node == kNoNode) return bound;
  const ContentTree& tree = *contents.Of(*text);
  bound.node_text = std::string(tree.Text(tree.Node(text->content_node).bytes));
  EXPECT_TRUE(RetypeText(engine, frame, tree, *text, "Hi").stored);
  bound.written = engine.GetPageContentToString();
  return bound;
}

TEST(BoundContentsTest, ABindingReadsThePageAgainUnlessItsListingListsThePageAsItIs) {
  const struct {
    const char* name;
    Between between;
    std::string_view entries;
    bool listed_again;
  } cases[] = {
      {"nothing changed", Between::kNothing, {}, false},
      {"the content changed", Between::kContentChanged, {}, true},
      {"the content changed and back", Between::kContentChangedBack, {}, false},
      {"an object not kept", Between::kObjectNotKept, {}, true},
      // Fields and annotations are read apart from the listing.
      {"an annotation", Between::kNothing, "/Annots [<< /Type /Annot /Subtype /Square /Rect [0 0 10 10] >>]", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bound fresh = RetypeAfter(c.between, false, c.entries);
    ASSERT_TRUE(fresh.listed_again) << "a list that records no listing is read again";
    const Bound bound = RetypeAfter(c.between, true, c.entries);
    EXPECT_EQ(bound.listed_again, c.listed_again);
    EXPECT_EQ(bound.node_text, fresh.node_text);
    EXPECT_THAT(bound.node_text, testing::EndsWith("Td"));
    EXPECT_EQ(bound.written, fresh.written);
    EXPECT_THAT(bound.written, testing::HasSubstr("(Hi)"));
  }
}

}  // namespace
}  // namespace veldomark::app
