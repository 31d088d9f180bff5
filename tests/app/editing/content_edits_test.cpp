/*
 * Checks that ContentEdits gathers changes by the byte offsets of one content and applies them
 * together or not at all.
 */
#include "app/editing/content/content_edits.h"

#include <gtest/gtest.h>

namespace veldomark::app {
namespace {

TEST(ContentEditsTest, AppliesEditsInThePlacesOfTheOriginalWhateverTheirOrder) {
  ContentEdits edits;
  // Offsets count in the string given to ApplyTo, which is 27 bytes long, so 27 appends. The two
  // insertions at 0 come out in the order of their calls.
  edits.Replace(18, 21, "(new)");  // "(b)"
  edits.Insert(0, "q ");
  edits.Remove(3, 10);  // "0 0 Td "
  edits.Insert(0, "1 0 0 1 5 5 cm ");
  edits.Insert(27, " Q");
  EXPECT_EQ(edits.ApplyTo("BT 0 0 Td /F 1 Tf (b) Tj ET").value_or("failed"),
            "q 1 0 0 1 5 5 cm BT /F 1 Tf (new) Tj ET Q");
}

TEST(ContentEditsTest, RefusesOverlappingOrOutlyingEditsWhole) {
  ContentEdits overlapping;
  overlapping.Replace(0, 5, "x");
  overlapping.Replace(4, 6, "y");
  EXPECT_FALSE(overlapping.ApplyTo("0123456789"));

  ContentEdits outside;
  outside.Replace(8, 12, "x");
  EXPECT_FALSE(outside.ApplyTo("0123456789"));

  EXPECT_EQ(ContentEdits().ApplyTo("same").value_or(""), "same");
}

}  // namespace
}  // namespace veldomark::app
