/*
 * Chooses the icon for a single object or for a whole kind of objects. Annotations and fields are
 * passed on to their own icon functions, fields after a translation of their subtype. Other
 * objects get a fixed icon or one found by subtype in a small table, with a general icon when
 * nothing matches. AddObjectIcons registers the two roles declared here, which KindIcon hands out.
 */
#include "app/editor/object_icons.h"

#include <algorithm>
#include <utility>

#include "app/ui/annotation_icon.h"
#include "app/ui/field_icon.h"
#include "app/ui/icon_table.h"

namespace veldomark::app {
namespace {

// Each row pairs a role with the picture that it uses. A role renamed here has to be renamed in
// KindIcon too, which asks for both by name.
constexpr IconRow kIcons[] = {
    {"page-object", "object-group"},
    {"vector", "draw-path"},
};

// Subtypes without a row here end in ObjectIcon's "annot-other".
constexpr std::pair<ObjectSubType, Icon> kVectorIcons[] = {
    {ObjectSubType::kLine, Icon("shape-line")},
    {ObjectSubType::kRectangle, Icon("shape-rectangle")},
    {ObjectSubType::kCurve, Icon("shape-curve")},
};

/// The field's subtype as the document's field summaries name it.
FieldKind FieldKindOf(ObjectSubType sub_type) {
  // A subtype that is no field's, or a new one without a case here, becomes kUnknown.
  switch (sub_type) {
    case ObjectSubType::kTextField:
      return FieldKind::kText;
    case ObjectSubType::kPushButton:
      return FieldKind::kPushButton;
    case ObjectSubType::kCheckBox:
      return FieldKind::kCheckBox;
    case ObjectSubType::kRadioButton:
      return FieldKind::kRadioButton;
    case ObjectSubType::kSingleSelectionList:
      return FieldKind::kListBox;
    case ObjectSubType::kDropDownList:
      return FieldKind::kComboBox;
    case ObjectSubType::kMultipleSelectionList:
      return FieldKind::kMultiSelectList;
    case ObjectSubType::kEditableDropDownList:
      return FieldKind::kEditableCombo;
    case ObjectSubType::kOtherChoice:
      return FieldKind::kOtherChoice;
    case ObjectSubType::kSignature:
      return FieldKind::kSignature;
    case ObjectSubType::kParentField:
      return FieldKind::kParent;
    default:
      return FieldKind::kUnknown;
  }
}

}  // namespace

void AddObjectIcons() { AddIcons(kIcons); }

Icon ObjectIcon(const PageObject& object) {
  constexpr Icon kOther("annot-other");
  switch (object.kind) {
    case ObjectKind::kText:
      return Icon("text");
    case ObjectKind::kImage:
      return Icon("image");
    case ObjectKind::kAnnotation:
      return AnnotationIcon(object.annotation_subtype);
    case ObjectKind::kField:
      return FieldIcon(FieldKindOf(object.sub_type));
    // Vectors, bookmarks and areas leave the switch and are looked up by subtype below. The switch
    // has no default, so a compiler that checks enum switches can point out a new kind.
    case ObjectKind::kVector:
      break;
    case ObjectKind::kBookmark:
    case ObjectKind::kArea:
      break;
  }
  const auto found = std::ranges::find(kVectorIcons, object.sub_type, &std::pair<ObjectSubType, Icon>::first);
  return found == std::end(kVectorIcons) ? kOther : found->second;
}

Icon KindIcon(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::kField:
      return Icon("form-fields");
    case ObjectKind::kAnnotation:
      return Icon("annotations");
    case ObjectKind::kVector:
      return Icon("vector");
    // Texts and images, like bookmarks and areas, fall through to the shared icon after the
    // switch.
    case ObjectKind::kText:
    case ObjectKind::kImage:
      break;
    case ObjectKind::kBookmark:
    case ObjectKind::kArea:
      break;
  }
  return Icon("page-object");
}

}  // namespace veldomark::app
