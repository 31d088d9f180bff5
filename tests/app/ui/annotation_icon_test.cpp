/*
 * Checks the choice of an icon role for the subtype name of a PDF annotation, without regard to
 * case. Unknown, shortened and empty names share one fallback role.
 */
#include "app/ui/annotation_icon.h"

#include <gmock/gmock.h>

#include "app/ui/icon_table.h"

namespace veldomark::app {
namespace {

TEST(AnnotationIcon, PicksBySubtypeInAnyCaseAndFallsBackForOthers) {
  struct Case {
    std::string_view subtype, role;
  };
  for (const auto& [subtype, role] : {
           Case{"FreeText", "text"},
           Case{"Screen", "annot-screen"},
           Case{"Movie", "annot-movie"},
           Case{"freetext", "text"},
           Case{"3d", "annot-3d"},
           Case{"TRAPNET", "annot-trap-net"},
           Case{"Redact", "annot-other"},
           Case{"Free", "annot-other"},
           Case{"", "annot-other"},
       }) {
    const Icon icon = AnnotationIcon(subtype);
    EXPECT_EQ(icon.role, role) << subtype;
    // A role is a plain string, so a misspelt one would otherwise surface as a missing picture.
    EXPECT_NE(FindIconRow(icon.role), nullptr) << "no picture declared for " << role;
  }
}

}  // namespace
}  // namespace veldomark::app
