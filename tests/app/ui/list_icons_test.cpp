// The pictures that the object list and the dashboard give annotations and form fields.
#include <gmock/gmock.h>

#include "app/ui/annotation_icon.h"
#include "app/ui/field_icon.h"
#include "app/ui/icon_table.h"

namespace veldomark::app {
namespace {

// Matching ignores case but needs the whole subtype: "Free" does not pass for "FreeText" and, like
// an empty subtype, gets the common picture.
TEST(AnnotationIcon, PicksBySubtypeInAnyCaseAndFallsBackForOthers) {
  // Both views point to string literals, so they stay valid for the whole loop.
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
    // A role that matches is of no use without a row in the icon table, so the lookup is checked
    // as well.
    EXPECT_NE(FindIconRow(icon.role), nullptr) << "no picture declared for " << role;
  }
}

// The last three kinds share the role that other annotations get too, so the fallback is the same
// in both functions.
TEST(FieldIcon, GivesEachKindItsOwnPictureAndOthersTheCommonOne) {
  for (const auto& [kind, role] : {
           std::pair{FieldKind::kComboBox, "field-combo"},
           std::pair{FieldKind::kEditableCombo, "field-combo-edit"},
           std::pair{FieldKind::kListBox, "field-list"},
           std::pair{FieldKind::kMultiSelectList, "field-list-multi"},
           std::pair{FieldKind::kParent, "field-parent"},
           std::pair{FieldKind::kSignature, "signature"},
           std::pair{FieldKind::kChoice, "annot-other"},
           std::pair{FieldKind::kOtherChoice, "annot-other"},
           std::pair{FieldKind::kUnknown, "annot-other"},
       }) {
    const Icon icon = FieldIcon(kind);
    // The kind is printed as a number to tell which case failed.
    EXPECT_EQ(icon.role, role) << static_cast<int>(kind);
    EXPECT_NE(FindIconRow(icon.role), nullptr) << "no picture declared for " << role;
  }
}

}  // namespace
}  // namespace veldomark::app
