/*
 * Checks the identifier made from a page object and its title: "O", then the page, the kind and
 * the index as plain numbers, then the title, joined by underscores, the last of which stays when
 * the title is empty.
 */
#include <gtest/gtest.h>

#include <climits>

#include "app/editing/content/page_object.h"

namespace veldomark::app {
namespace {

TEST(ObjectIdentifierTest, NamesThePageKindIndexAndTitleWhateverTheirSize) {
  struct Case {
    int page;
    ObjectKind kind;
    int index;
    std::string_view title;
    std::string id;
  };
  // INT_MIN is the widest number, eleven characters with its sign; it stands once as the index and
  // once as the page.
  const Case cases[] = {
      {1, ObjectKind::kText, 1, "a", "O1_0_1_a"},
      {12, ObjectKind::kVector, 250000, "Ligne",
       "O12_" + std::to_string(static_cast<int>(ObjectKind::kVector)) + "_250000_Ligne"},
      {INT_MAX, ObjectKind::kText, INT_MIN, "", "O2147483647_0_-2147483648_"},
      {INT_MIN, ObjectKind::kText, INT_MAX, std::string_view("a long title that no short string holds"),
       "O-2147483648_0_2147483647_a long title that no short string holds"},
  };
  for (const Case& c : cases) {
    PageObject object;
    object.page = c.page;
    object.kind = c.kind;
    object.index = c.index;
    EXPECT_EQ(ObjectIdentifier(object, c.title), c.id);
  }
}

}  // namespace
}  // namespace veldomark::app
