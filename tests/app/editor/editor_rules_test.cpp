/*
 * Checks two sets of rules on objects built by hand, with no document opened.
 * UpdateBlocksRestrictions turns a selection and the user's rights into limits and flags for the
 * blocks, and UpdateExtPropertiesState turns them into the inspector's rows, title, icon and style
 * button. Most cases take away a single right with Without and compare the result with that of
 * EditRights::All(). Selections hold pointers to the objects, so each object is a named variable
 * that outlives the call.
 */
#include <gmock/gmock.h>

#include "app/editor/block_rules.h"
#include "app/editor/inspector_rows.h"

namespace veldomark::app {
namespace {

using Row = InspectorRow;

// Objects are editable by default here, because one that isn't gets limits of its own, which would
// hide the effect of the right or kind under test.
PageObject Make(ObjectKind kind, ObjectSubType sub_type = ObjectSubType::kNone, std::string annotation = {}) {
  PageObject object;
  object.kind = kind;
  object.sub_type = sub_type;
  object.annotation_subtype = std::move(annotation);
  object.editable = true;
  return object;
}

/// A text that a text field's appearance draws.
PageObject FieldValueText() {
  PageObject text = Make(ObjectKind::kText);
  // A default ShownText stands for a field's value, so the right to fill fields governs this text
  // rather than the right to change the page.
  text.shown = ShownText{};
  return text;
}

/// A text that a free text's appearance draws.
PageObject FreeTextContents() {
  PageObject text = Make(ObjectKind::kText);
  // The owner and the value shown are what set this text apart from a field's: it falls under the
  // right to comment.
  text.shown = ShownText{.owner_kind = ObjectKind::kAnnotation, .value = ShownValue::kContents};
  return text;
}

// Takes a pointer to the member to clear. All other rights stay granted, so a restriction that
// appears can be put down to that one right.
EditRights Without(bool EditRights::*right) {
  EditRights rights = EditRights::All();
  rights.*right = false;
  return rights;
}

TEST(BlockRules, EachKindRestrictsTheSelectionAndTheMostRestrictedWins) {
  const PageObject text = Make(ObjectKind::kText);
  const PageObject field = Make(ObjectKind::kField, ObjectSubType::kTextField);
  // The text is there to show that it doesn't loosen the field's limits: the selection still turns
  // in steps of 90 degrees and can't be resized, though it can be moved.
  const SelectedBlock both[] = {{&text}, {&field}};
  const BlockRules rules = UpdateBlocksRestrictions(both, EditRights::All(), false);
  EXPECT_EQ(rules.rotation_step, 90);
  EXPECT_TRUE(rules.limits.no_resize);
  EXPECT_FALSE(rules.limits.no_move);
  EXPECT_FALSE(rules.flags.can_resize);

  // An empty selection must yield default flags even when all rights are granted.
  const BlockRules none = UpdateBlocksRestrictions({}, EditRights::All(), false);
  EXPECT_EQ(none.flags, EditFlags{});

  PageObject unbound = Make(ObjectKind::kImage);
  // An object that isn't editable keeps its place and angle whatever the rights are.
  unbound.editable = false;
  const SelectedBlock image[] = {{&unbound}};
  const BlockRules fixed = UpdateBlocksRestrictions(image, EditRights::All(), true);
  EXPECT_TRUE(fixed.limits.no_move && fixed.limits.no_rotation && fixed.limits.keep_ratio);
  EXPECT_TRUE(fixed.flags.can_delete);  // The right is there; only the operators were not found.
}

TEST(BlockRules, WithoutTheRightNothingCanBeMovedOrRestyled) {
  struct Case {
    PageObject object;
    bool EditRights::*right;
  };
  // Each entry pairs an object with the one right whose loss must lock it. The kind alone doesn't
  // decide: the three texts depend on three different rights.
  const Case cases[] = {
      {Make(ObjectKind::kText), &EditRights::change},
      {FieldValueText(), &EditRights::fill_field},
      {FreeTextContents(), &EditRights::comment},
      {Make(ObjectKind::kImage), &EditRights::change},
      {Make(ObjectKind::kVector, ObjectSubType::kRectangle), &EditRights::change},
      {Make(ObjectKind::kField, ObjectSubType::kCheckBox), &EditRights::edit_field},
      {Make(ObjectKind::kField, ObjectSubType::kDropDownList), &EditRights::edit_field},
      {Make(ObjectKind::kAnnotation, ObjectSubType::kNone, "Stamp"), &EditRights::comment},
      {Make(ObjectKind::kAnnotation, ObjectSubType::kNone, "Text"), &EditRights::comment},
  };
  for (const Case& c : cases) {
    const SelectedBlock block[] = {{&c.object}};
    const BlockRules rules = UpdateBlocksRestrictions(block, Without(c.right), false);
    // The trace names the kind only, so entries of the same kind, such as the two annotations,
    // look alike in a failure message.
    SCOPED_TRACE(KindName(c.object.kind));
    EXPECT_TRUE(rules.limits.no_move && rules.limits.no_resize && rules.limits.no_rotation);
    EXPECT_TRUE(rules.limits.no_delete);
    const EditFlags& f = rules.flags;
    // All style flags are tested together, whatever the kind, so a flag that belongs to another
    // kind and is wrongly set fails here too.
    EXPECT_FALSE(f.can_edit_text || f.can_style_check || f.can_style_choice || f.can_edit_choice || f.can_style_stamp ||
                 f.can_style_note);
  }
  // With the right, the style of their own kind stays.
  const PageObject stamp = Make(ObjectKind::kAnnotation, ObjectSubType::kNone, "Stamp");
  // A link is an annotation like the stamp, so this shows that the flag follows the annotation's
  // subtype and not its kind.
  const PageObject link = Make(ObjectKind::kAnnotation, ObjectSubType::kNone, "Link");
  const SelectedBlock stamp_block[] = {{&stamp}};
  const SelectedBlock link_block[] = {{&link}};
  EXPECT_TRUE(UpdateBlocksRestrictions(stamp_block, EditRights::All(), false).flags.can_style_stamp);
  EXPECT_FALSE(UpdateBlocksRestrictions(link_block, EditRights::All(), false).flags.can_style_stamp);
}

TEST(BlockRules, AFieldsShownTextIsTypedIntoAndNothingElse) {
  const PageObject text = FieldValueText();
  const SelectedBlock block[] = {{&text}};
  // Only the right to change the page is missing here, whereas the table above takes away the
  // right to fill fields from the same text.
  const BlockRules rules = UpdateBlocksRestrictions(block, Without(&EditRights::change), false);
  EXPECT_TRUE(rules.flags.can_edit_text) << "filling a field needs no right to change the page";
  EXPECT_TRUE(rules.limits.no_move && rules.limits.no_delete) << "the field's own block moves and deletes it";
  EXPECT_FALSE(rules.flags.can_style_text || rules.flags.can_color_text || rules.flags.can_delete);
}

TEST(InspectorRows, ShowWhatTheSelectionHas) {
  EXPECT_FALSE(UpdateExtPropertiesState({}, EditRights::All(), {}).shown);
  EXPECT_EQ(UpdateExtPropertiesState({}, EditRights::All(), {}).title, "(Aucun)");

  const PageObject signature = Make(ObjectKind::kField, ObjectSubType::kSignature);
  const InspectedObject one[] = {{&signature}};
  const InspectorState state = UpdateExtPropertiesState(one, EditRights::All(), {});
  std::vector<Row> visible;
  // The cast requires the rows to be numbered from 0 without gaps up to kInspectorRowCount.
  for (int row = 0; row < kInspectorRowCount; ++row)
    if (state.Visible(Row(row))) visible.push_back(Row(row));
  // ElementsAre compares the whole list in order, so a row that newly shows for a signature, or
  // one that changes place in the enum, fails here.
  EXPECT_THAT(visible, testing::ElementsAre(Row::kPositionX, Row::kPositionY, Row::kWidth, Row::kHeight, Row::kAngle,
                                            Row::kName, Row::kDescription));
  EXPECT_EQ(state.title, "Formulaire");

  // A stroked text hides its colour and keeps its border; an invisible one hides both.
  const PageObject text = Make(ObjectKind::kText);
  // The number is the text's render mode: 1 strokes the glyphs and 3 draws nothing.
  const InspectedObject stroked[] = {{&text, 1}};
  const InspectedObject invisible[] = {{&text, 3}};
  EXPECT_FALSE(UpdateExtPropertiesState(stroked, EditRights::All(), {}).Visible(Row::kTextColor));
  EXPECT_TRUE(UpdateExtPropertiesState(stroked, EditRights::All(), {}).Visible(Row::kBorderColor));
  EXPECT_FALSE(UpdateExtPropertiesState(invisible, EditRights::All(), {}).Visible(Row::kBorderColor));

  // Two style buttons never both apply; mixed kinds are "Multiple".
  const PageObject check = Make(ObjectKind::kField, ObjectSubType::kCheckBox);
  const PageObject combo = Make(ObjectKind::kField, ObjectSubType::kDropDownList);
  // Both objects are fields but of different subtypes, so they share a plural title while neither
  // one's style button can stand for the two.
  const InspectedObject fields[] = {{&check}, {&combo}};
  const InspectorState two = UpdateExtPropertiesState(fields, EditRights::All(), {});
  EXPECT_FALSE(two.Visible(Row::kStyle));
  EXPECT_EQ(two.title, "Formulaires");
  const PageObject image = Make(ObjectKind::kImage);
  const InspectedObject mixed[] = {{&text, 0}, {&image}};
  EXPECT_EQ(UpdateExtPropertiesState(mixed, EditRights::All(), {}).title, "Multiple");
  // Beside the title: the object's own picture, its kind's for several, and one each for mixed kinds and for none.
  EXPECT_EQ(state.icon, Icon("signature"));
  EXPECT_EQ(two.icon, Icon("form-fields"));
  EXPECT_EQ(UpdateExtPropertiesState(mixed, EditRights::All(), {}).icon, kMixedSelectionIcon);
  EXPECT_EQ(UpdateExtPropertiesState({}, EditRights::All(), {}).icon, kNoSelectionIcon);

  // The dash pattern shows only with the dashed style, and is never edited in the grid.
  const PageObject rectangle = Make(ObjectKind::kVector, ObjectSubType::kRectangle);
  // The -1 fills the render mode's place for an object that isn't text; the paint mode after it
  // says that the rectangle has a border.
  const InspectedObject vector[] = {{&rectangle, -1, PaintMode::kStroke}};
  EXPECT_FALSE(UpdateExtPropertiesState(vector, EditRights::All(), {}).Visible(Row::kBorderDash));
  const InspectorState dashed = UpdateExtPropertiesState(vector, EditRights::All(), {.dashed_style = true});
  EXPECT_TRUE(dashed.Visible(Row::kBorderDash));
  EXPECT_FALSE(dashed.Editable(Row::kBorderDash));
}

TEST(InspectorRows, WithoutTheRightToCommentAStampIsReadOnly) {
  const PageObject stamp = Make(ObjectKind::kAnnotation, ObjectSubType::kNone, "Stamp");
  const InspectedObject one[] = {{&stamp}};
  const InspectorState state = UpdateExtPropertiesState(one, Without(&EditRights::comment), {});
  // The rows cover both the geometry and the annotation's own texts, as losing the right must lock
  // them alike.
  for (const Row row : {Row::kPositionX, Row::kName, Row::kAuthor, Row::kSubject, Row::kContent, Row::kStyle})
    EXPECT_FALSE(state.Editable(row)) << int(row);
  // The button still names the stamp's editor: the missing right makes the style row read-only but
  // doesn't change which editor belongs to it.
  EXPECT_EQ(state.style_button, InlineEditor::kStampStyle);
  // The same stamp with all rights has an editable name, so the locks above come from the missing
  // right and not from the object.
  EXPECT_TRUE(UpdateExtPropertiesState(one, EditRights::All(), {}).Editable(Row::kName));
}

}  // namespace
}  // namespace veldomark::app
