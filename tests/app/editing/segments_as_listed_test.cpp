// Whether the objects of a page still stand as the listing that they were read with has them.
#include <gtest/gtest.h>

#include "app/editing/content/page_listing.h"
#include "app/editing/editor_context.h"
#include "app/model/settings/settings.h"
#include "engine/api/zalto_pdf.h"
#include "tests/support/pdf_builder.h"

namespace veldomark::app {
namespace {

// A page's objects together with the listing made in the same reading, so that a test can pair one
// reading's objects with another's listing.
struct Read {
  std::vector<PageObject> objects;
  std::shared_ptr<const PageObjectListing> listing;
};

Read ReadPage(const std::string& content) {
  test::PdfBuilder builder;
  builder.AddPage(content,
                  "/MediaBox [0 0 200 200] /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 "
                  "/BaseFont /Helvetica >> >> >>");
  // The engine lives only inside this function, so the objects and the listing have to stand on
  // their own once it returns.
  TZaltoPDF engine;
  EXPECT_TRUE(engine.LoadFromString(builder.Build(), u""));
  engine.SetMeasurementUnits(0);
  engine.SetOrigin(0);
  const PageFrame frame = SelectEditorPage(engine, 1).value_or(PageFrame{});
  Read read;
  read.objects = ListPageObjects(engine, frame, ExtractionSettings{}, &read.listing);
  return read;
}

TEST(SegmentsAsListed, OnlyWhileTheirLastSegmentIsTheListingsInItsPlace) {
  const std::string content = "BT /F1 12 Tf 20 150 Td (Hello) Tj ET 0 0 m 5 5 l 9 9 l S 20 20 10 10 re f";
  const Read page = ReadPage(content);
  // The path put in front adds a segment and moves everything after it by 14 bytes, so the objects
  // of the plain page no longer fit this listing.
  const Read other = ReadPage("0 0 m 5 5 l S " + content);
  const Read none = ReadPage("BT /F1 12 Tf 20 150 Td (Hello) Tj ET");
  struct Case {
    const char* name;
    std::vector<PageObject> objects;
    // Refers to what page, other and none own through their shared pointers, which therefore have
    // to outlive the cases.
    const PageObjectListing& listing;
    bool as_listed;
  };
  std::vector<PageObject> last_moved = page.objects;
  // Elements 0, 1, 2 become 2, 0, 1: the same objects, only in other places.
  std::rotate(last_moved.begin(), last_moved.begin() + 2, last_moved.begin() + 3);  // The rectangle before a line.
  std::vector<PageObject> last_unbound = page.objects;
  last_unbound[2].content_bytes = {};
  const Case cases[] = {
      {"as read", page.objects, *page.listing, true},
      {"read with another listing", page.objects, *other.listing, false},
      {"the last segment elsewhere in the list", last_moved, *page.listing, false},
      {"the last segment no longer bound", last_unbound, *page.listing, false},
      {"no segments, and none listed", none.objects, *none.listing, true},
      {"no segments, where some are listed", none.objects, *page.listing, false},
  };
  for (const Case& c : cases) EXPECT_EQ(SegmentsAsListed(c.objects, c.listing), c.as_listed) << c.name;
}

}  // namespace
}  // namespace veldomark::app
