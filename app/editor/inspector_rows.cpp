/*
 * Works out which inspector rows are hidden or read-only for a selection, along with its title,
 * its icon and the flags for companion controls. UpdateExtPropertiesState passes each object to
 * the RowRules method for its kind, and all of them write into one shared InspectorState. Rows are
 * only ever added to the two sets, so a row stays visible only if no selected object hides it, and
 * one object without the rights makes it read-only for all. A text and an image together, for
 * example, leave 1, 2 and 5 of rows 0 to 34.
 */
#include "app/editor/inspector_rows.h"

#include <initializer_list>
#include <utility>

#include "app/editor/object_icons.h"
#include "app/model/translation.h"

namespace veldomark::app {
namespace {

using Span = std::pair<int, int>;

// Holds references to the state and the pickers, so both must outlive it. One instance serves the
// whole selection, which is how StyleButton notices a conflict between two objects.
class RowRules {
 public:
  RowRules(InspectorState& state, const InspectorPickers& pickers) : state_(state), pickers_(pickers) {}

  void Hide(std::initializer_list<Span> spans) { Add(state_.hidden, spans); }
  void ReadOnly(std::initializer_list<Span> spans) { Add(state_.read_only, spans); }
  /// The dash pattern row shows only with the dashed style.
  void Dash() {
    // The pickers' setting decides this, not the object, so the result is the same for each object
    // in the selection.
    if (!pickers_.dashed_style) Hide({{18, 18}});
  }
  /// At most one style button applies; a second hides the row instead.
  void StyleButton(InlineEditor button) {
    // A check box with a drop-down list keeps the check style as the button but hides row 13; a
    // second check box changes nothing.
    if (state_.style_button != InlineEditor::kNone && state_.style_button != button) {
      Hide({{13, 13}});
      return;
    }
    state_.style_button = button;
  }

  void Text(const InspectedObject& item, const EditRights& rights);
  void Field(const InspectedObject& item, const EditRights& rights, bool single);
  void Annotation(const InspectedObject& item, const EditRights& rights);
  void Image(const EditRights& rights);
  void Vector(const InspectedObject& item, const EditRights& rights);

 private:
  // Both ends of a span are included: {15, 18} adds four rows. Overlapping spans do no harm, as
  // the set ignores a row it already has.
  static void Add(std::set<InspectorRow>& rows, std::initializer_list<Span> spans) {
    for (const auto& [first, last] : spans) {
      for (int row = first; row <= last; ++row) rows.insert(InspectorRow(row));
    }
  }

  InspectorState& state_;
  const InspectorPickers& pickers_;
};

bool IsChoiceList(ObjectSubType type) {
  return type == ObjectSubType::kSingleSelectionList || type == ObjectSubType::kDropDownList ||
         type == ObjectSubType::kMultipleSelectionList || type == ObjectSubType::kEditableDropDownList;
}

// The rows left by the first Hide are narrowed by the render mode. Modes other than 0, 1 and 3
// hide nothing more.
void RowRules::Text(const InspectedObject& item, const EditRights& rights) {
  state_.can_border_style_ex = false;
  state_.render_style = true;
  Hide({{0, 0}, {3, 4}, {6, 9}, {11, 12}, {14, 14}, {19, 19}, {22, 24}, {30, 31}});
  switch (item.render_mode) {
    case 0:
      Hide({{15, 18}, {32, 34}});
      break;
    case 1:
      Hide({{20, 20}});
      break;
    case 3:
      Hide({{15, 18}, {20, 20}, {32, 34}});
      break;
    default:
      break;
  }
  Dash();
  // The spans may include rows hidden above; a row can be in both sets.
  if (!rights.change) ReadOnly({{0, 5}, {10, 10}, {13, 13}, {15, 21}, {23, 23}, {25, 29}, {32, 34}});
  // Applies even with the right to change: row 10 needs both rights to be editable.
  if (!rights.extract) ReadOnly({{10, 10}});
}

void RowRules::Field(const InspectedObject& item, const EditRights& rights, bool single) {
  const ObjectSubType type = item.object->sub_type;
  state_.can_add_dash = false;
  state_.angle_editor = state_.name_editor = true;
  // The content flags describe one field's choices. With several objects they stay unset, and rows
  // 10 and 11 are hidden at the end of UpdateExtPropertiesState.
  if (single) {
    if (type == ObjectSubType::kCheckBox || type == ObjectSubType::kRadioButton ||
        type == ObjectSubType::kSingleSelectionList || type == ObjectSubType::kDropDownList)
      state_.content_list = true;
    if (type == ObjectSubType::kEditableDropDownList) state_.content_edit = true;
    if (type == ObjectSubType::kMultipleSelectionList) state_.content_check = true;
  }
  switch (type) {
    case ObjectSubType::kNone:
    case ObjectSubType::kUnknownField:
    case ObjectSubType::kOtherChoice:
    case ObjectSubType::kParentField:
      // With the spans hidden for all fields further down, these types keep only rows 0 to 5.
      Hide({{6, 31}});
      break;
    case ObjectSubType::kPushButton:
      Hide({{11, 11}});
      break;
    case ObjectSubType::kSignature:
      Hide({{0, 0}, {9, 11}, {13, 31}});
      break;
    case ObjectSubType::kCheckBox:
    case ObjectSubType::kRadioButton:
      Hide({{20, 29}});
      StyleButton(InlineEditor::kCheckStyle);
      break;
    default:
      // Text fields and the remaining types also arrive here, but only the four list types get a
      // style button.
      if (IsChoiceList(type)) StyleButton(InlineEditor::kChoiceStyle);
      break;
  }
  const bool check = type == ObjectSubType::kCheckBox || type == ObjectSubType::kRadioButton;
  // These tests sit outside the switch because they cut across its cases: a radio button shares
  // row 13 with check boxes and lists, but row 9 with lists alone.
  if (!check && !IsChoiceList(type)) Hide({{13, 13}});
  if (!IsChoiceList(type) && type != ObjectSubType::kRadioButton) Hide({{9, 9}});
  if (type != ObjectSubType::kTextField && type != ObjectSubType::kEditableDropDownList) Hide({{22, 22}});
  if (type != ObjectSubType::kTextField) Hide({{24, 24}});
  Dash();
  Hide({{7, 8}, {25, 28}, {31, 34}});
  // Row 10 is left out because it follows the right to fill: a user who may fill but not edit
  // fields can still change it.
  if (!rights.edit_field) ReadOnly({{0, 6}, {9, 9}, {11, 24}, {29, 30}});
  if (!rights.fill_field) ReadOnly({{10, 10}});
  if (!pickers_.tab_order_manual) ReadOnly({{19, 19}});
}

// The subtype string is compared exactly, and one that matches no branch gets the last set of
// rows. Without the right to comment, the rows that remain visible are read-only in each branch.
void RowRules::Annotation(const InspectedObject& item, const EditRights& rights) {
  const std::string& subtype = item.object->annotation_subtype;
  state_.can_add_dash = false;
  Hide({{0, 0}, {9, 9}, {11, 12}, {14, 14}, {19, 19}, {22, 22}, {24, 30}, {32, 34}});
  Dash();
  if (subtype == "Text") {
    StyleButton(InlineEditor::kNoteStyle);
    Hide({{5, 5}, {15, 18}, {20, 21}, {23, 23}, {31, 31}});
    if (!rights.comment) ReadOnly({{1, 4}, {6, 8}, {10, 10}, {13, 13}, {15, 18}});
  } else if (subtype == "FreeText") {
    Hide({{5, 5}, {13, 13}, {15, 18}, {20, 21}, {23, 23}, {31, 31}});
    if (!rights.comment) ReadOnly({{1, 8}, {10, 10}, {15, 18}, {20, 21}, {23, 23}});
  } else if (subtype == "Stamp") {
    StyleButton(InlineEditor::kStampStyle);
    Hide({{5, 5}, {15, 18}, {20, 21}, {23, 23}});
    if (!pickers_.custom_stamp) Hide({{31, 31}});
    // The name and the subject are the comment's too: without the right to comment they are read-only as well.
    if (!rights.comment) ReadOnly({{1, 4}, {6, 8}, {10, 10}, {13, 13}, {31, 31}});
  } else {
    Hide({{5, 5}, {13, 13}, {20, 21}, {23, 23}, {31, 31}});
    if (!rights.comment) ReadOnly({{1, 4}, {6, 8}, {10, 10}, {15, 18}});
  }
  if (!pickers_.tab_order_manual) ReadOnly({{19, 19}});
}

// Leaves rows 1 to 5 and 31 of rows 0 to 34, the same rows that become read-only without the right
// to change.
void RowRules::Image(const EditRights& rights) {
  Hide({{0, 0}, {6, 30}, {32, 34}});
  if (!rights.change) ReadOnly({{1, 5}, {31, 31}});
}

void RowRules::Vector(const InspectedObject& item, const EditRights& rights) {
  state_.can_border_style_ex = false;
  state_.render_style = true;
  Hide({{0, 0}, {6, 12}, {19, 31}});
  // Only a rectangle keeps rows 3 to 5.
  if (item.object->sub_type != ObjectSubType::kRectangle) Hide({{3, 5}});
  // For a part of a path, rows 13 and 14 are hidden on top of what the paint mode hides, so a
  // filled part keeps neither of them.
  const bool part = item.part_of_path;
  switch (item.paint) {
    case PaintMode::kFill:
      Hide({{15, 18}, {32, 34}});
      if (part) Hide({{13, 14}});
      break;
    case PaintMode::kStroke:
      Hide({{14, 14}});
      if (part) Hide({{13, 13}});
      break;
    case PaintMode::kFillStroke:
      if (part) Hide({{13, 14}});
      break;
    case PaintMode::kNone:
      Hide({{14, 18}, {32, 34}});
      break;
    // An unknown paint hides nothing more, so rows 13 to 17 stay visible even for a part of a
    // path.
    case PaintMode::kUnknown:
      break;
  }
  Dash();
  if (!rights.change) ReadOnly({{1, 5}, {13, 18}, {32, 34}});
}

QString KindTitle(ObjectKind kind, bool several) {
  switch (kind) {
    case ObjectKind::kText:
      return several ? Tr("Textes") : Tr("Texte");
    case ObjectKind::kField:
      return several ? Tr("Formulaires") : Tr("Formulaire");
    case ObjectKind::kAnnotation:
      return several ? Tr("Annotations") : Tr("Annotation");
    case ObjectKind::kImage:
      return several ? Tr("Images") : Tr("Image");
    case ObjectKind::kVector:
      return several ? Tr("Vecteurs") : Tr("Vecteur");
    case ObjectKind::kBookmark:
    case ObjectKind::kArea:
      break;
  }
  return {};
}

}  // namespace

InspectorState UpdateExtPropertiesState(std::span<const InspectedObject> selection, const EditRights& rights,
                                        const InspectorPickers& pickers) {
  InspectorState state;
  std::size_t n = 0;
  // Entries with a null object don't count, so two entries of which one is null are treated as a
  // single selection.
  for (const InspectedObject& item : selection) n += item.object ? 1 : 0;
  if (n == 0) {
    state.title = Tr("(Aucun)");
    return state;
  }
  state.shown = true;
  RowRules rules(state, pickers);
  std::optional<ObjectKind> kind;
  const PageObject* last = nullptr;
  bool mixed = false;
  for (const InspectedObject& item : selection) {
    if (!item.object) continue;
    // Comparing with the previous object is enough: if the kinds are not all equal, some
    // neighbouring pair differs.
    if (kind && *kind != item.object->kind) mixed = true;
    kind = item.object->kind;
    last = item.object;
    switch (item.object->kind) {
      case ObjectKind::kText:
        rules.Text(item, rights);
        break;
      case ObjectKind::kField:
        // Passes whether this is the only object, so the total has to be known before the loop
        // starts.
        rules.Field(item, rights, n == 1);
        break;
      case ObjectKind::kAnnotation:
        rules.Annotation(item, rights);
        break;
      case ObjectKind::kImage:
        rules.Image(rights);
        break;
      case ObjectKind::kVector:
        rules.Vector(item, rights);
        break;
      case ObjectKind::kBookmark:
      case ObjectKind::kArea:
        break;
    }
  }
  // These rows can't be shared by several objects, even of the same kind.
  if (n > 1) rules.Hide({{6, 6}, {9, 12}});
  if (mixed) {
    state.title = QStringLiteral("Multiple");
    state.icon = kMixedSelectionIcon;
  } else {
    // `kind` and `last` are set here, since a count of 0 returned earlier. `last` is used only
    // when it is the sole object.
    state.title = KindTitle(*kind, n > 1);
    state.icon = n > 1 ? KindIcon(*kind) : ObjectIcon(*last);
  }
  // Added whatever the rights are, so the dash pattern is never open to typing in its own cell.
  state.read_only.insert(InspectorRow::kBorderDash);
  return state;
}

}  // namespace veldomark::app
