/*
 * Works out what the user may do with the selected blocks. EditRights::Of turns the document's
 * permissions into rights; UpdateBlocksRestrictions then turns all flags on and hands each block
 * to the function for its object's kind, which adjusts the one BlockRules they share. Limits pile
 * up over the selection, so a single fixed block fixes the whole. The ratio and the ban on
 * deleting are set last, from the final state.
 */
#include "app/editor/block_rules.h"

#include "app/model/documents/doc_item.h"

namespace veldomark::app {
namespace {

bool IsChoiceList(ObjectSubType type) {
  return type == ObjectSubType::kSingleSelectionList || type == ObjectSubType::kDropDownList ||
         type == ObjectSubType::kMultipleSelectionList || type == ObjectSubType::kEditableDropDownList;
}

void ClearColorBackToFill(EditFlags& f) {
  f.can_color_back = f.can_color_border = f.can_style_border = f.can_style_stamp = f.can_style_note = false;
  f.can_style_check = f.can_style_choice = f.can_style_text = f.can_edit_choice = f.can_fill = false;
}

/// A text that a field's appearance shows is typed into as the field is filled, a free text's as it is commented;
/// the owner's own block places it.
void ApplyShownText(const SelectedBlock& block, const EditRights& rights, BlockRules& rules) {
  EditFlags& f = rules.flags;
  rules.limits |= BlockRestrictions::Fixed();
  // Text shown by an annotation comes under the right to comment, that of any other owner under
  // the right to fill in fields.
  const bool may = block.object->shown->owner_kind == ObjectKind::kAnnotation ? rights.comment : rights.fill_field;
  f.can_edit_text = f.can_edit_text && block.object->editable && may;
  f.can_color_text = f.can_color_border = f.can_style_border = f.can_style_text = f.can_fill = f.can_delete = false;
}

void ApplyText(const SelectedBlock& block, const EditRights& rights, BlockRules& rules) {
  EditFlags& f = rules.flags;
  // Tested first, because shown text goes by the rights over its owner and not by the right to
  // change the page.
  if (block.object->shown) {
    ApplyShownText(block, rights, rules);
  } else if (!rights.change || !block.object->editable) {
    rules.limits |= BlockRestrictions::Fixed();
    f.can_edit_text = f.can_color_text = f.can_color_border = f.can_style_border = false;
    f.can_style_text = f.can_fill = f.can_delete = false;
  } else {
    // Page text that may be edited gets no limit here but the ban on resizing.
    rules.limits.no_resize = true;
  }
  f.can_style_stamp = f.can_style_note = f.can_style_check = f.can_style_choice = f.can_edit_choice = false;
  f.can_align_text = f.can_color_back = f.can_resize = f.can_flatten = f.can_change_page = false;
}

void ApplyField(const SelectedBlock& block, const EditRights& rights, BlockRules& rules) {
  EditFlags& f = rules.flags;
  const ObjectSubType type = block.object->sub_type;
  if (!rights.edit_field) {
    rules.limits |= BlockRestrictions::Fixed();
    f.can_edit_text = f.can_align_text = f.can_color_text = f.can_color_back = f.can_color_border = false;
    f.can_style_border = f.can_fill = f.can_resize = f.can_flatten = f.can_delete = f.can_change_page = false;
    f.can_style_check = f.can_style_choice = f.can_edit_choice = false;
  }
  f.can_style_stamp = f.can_style_note = f.can_style_text = false;
  if (!IsChoiceList(type)) f.can_style_choice = f.can_edit_choice = false;
  if (type != ObjectSubType::kCheckBox && type != ObjectSubType::kRadioButton) f.can_style_check = false;
  // Holds with or without the right to edit, and for the whole selection once it has a field, as
  // no other kind sets the step back. PDF turns a field's widget in steps of 90 degrees.
  rules.rotation_step = 90;
}

void ApplyAnnotation(const SelectedBlock& block, const EditRights& rights, BlockRules& rules) {
  EditFlags& f = rules.flags;
  const std::string& subtype = block.object->annotation_subtype;
  if (!rights.comment) {
    rules.limits |= BlockRestrictions::Fixed();
    f.can_color_border = f.can_style_border = f.can_fill = f.can_resize = f.can_flatten = f.can_delete = false;
    f.can_style_stamp = f.can_style_note = false;
  } else {
    // The right to comment lifts the other limits, but an annotation still cannot be turned, nor
    // its centre of rotation moved.
    rules.limits.no_rotation = rules.limits.no_rotation_centre_move = true;
  }
  // These are PDF subtype names: "Text" is the sticky note, not text on the page, hence its link
  // to the note style.
  if (subtype != "Stamp") f.can_style_stamp = false;
  if (subtype != "Text") f.can_style_note = false;
  f.can_style_check = f.can_style_choice = f.can_style_text = f.can_edit_choice = f.can_edit_text = false;
  f.can_align_text = f.can_color_text = f.can_color_back = f.can_change_page = false;
}

void ApplyImage(const SelectedBlock& block, const EditRights& rights, BlockRules& rules) {
  EditFlags& f = rules.flags;
  if (!rights.change || !block.object->editable) {
    rules.limits |= BlockRestrictions::Fixed();
    f.can_resize = false;
    // An image that is not editable can still be deleted, as long as the document may be changed.
    if (!rights.change) f.can_delete = false;
  }
  f.can_edit_text = f.can_align_text = f.can_color_text = false;
  ClearColorBackToFill(f);
  f.can_flatten = f.can_change_page = false;
}

void ApplyVector(const SelectedBlock& block, const EditRights& rights, BlockRules& rules) {
  EditFlags& f = rules.flags;
  // Unlike an image, a vector that is not editable cannot be deleted either, even with the right
  // to change.
  if (!rights.change || !block.object->editable) {
    rules.limits |= BlockRestrictions::Fixed();
    f.can_color_back = f.can_color_border = f.can_style_border = f.can_fill = f.can_resize = f.can_delete = false;
  } else if (block.is_line) {
    f.can_color_back = !block.part_of_path;
    f.can_fill = !block.part_of_path;
  }
  f.can_style_stamp = f.can_style_note = f.can_style_check = f.can_style_choice = f.can_style_text = false;
  f.can_edit_choice = f.can_edit_text = f.can_align_text = f.can_color_text = false;
  f.can_flatten = f.can_change_page = false;
}

}  // namespace

// The owner gets every right. For others the rights are combined: a document that allows only
// commenting gives `comment` and `fill_field`, but not `edit_field`, which needs the right to
// change as well.
EditRights EditRights::Of(const TDocItem& document) {
  if (document.HasOwnerRights()) return All();
  EditRights rights;
  rights.change = document.Allows(Right::kChange);
  rights.extract = document.Allows(Right::kCopy) || document.Allows(Right::kAccessibility);
  rights.comment = document.Allows(Right::kComment);
  rights.edit_field = rights.change && rights.comment;
  rights.fill_field = rights.comment || document.Allows(Right::kFillIn);
  rights.assemble = document.Allows(Right::kAssemble);
  return rights;
}

BlockRules UpdateBlocksRestrictions(std::span<const SelectedBlock> selection, const EditRights& rights,
                                    bool keep_ratio) {
  BlockRules rules;
  // An empty selection keeps the flags that BlockRules starts with.
  if (!selection.empty()) {
    EditFlags& f = rules.flags;
    // The values go to the fields by position, so a flag added to EditFlags needs one more here to
    // start as on.
    f = {true, true, true, true, true, true, true, true, true, true, true, true, true, true, true, true, true};
    rules.limits.no_edit = rules.limits.no_link = true;
    for (const SelectedBlock& block : selection) {
      // A block without an object leaves the rules as they are.
      if (!block.object) continue;
      switch (block.object->kind) {
        case ObjectKind::kText:
          ApplyText(block, rights, rules);
          break;
        case ObjectKind::kField:
          ApplyField(block, rights, rules);
          break;
        case ObjectKind::kAnnotation:
          ApplyAnnotation(block, rights, rules);
          break;
        case ObjectKind::kImage:
          ApplyImage(block, rights, rules);
          break;
        case ObjectKind::kVector:
          ApplyVector(block, rights, rules);
          break;
        case ObjectKind::kBookmark:
        case ObjectKind::kArea:
          break;
      }
    }
  }
  // Assigned after the loop, so the caller's choice stands whatever the blocks have set.
  rules.limits.keep_ratio = keep_ratio;
  // Waits until all blocks are through, since any of them may have turned deleting off.
  if (!rules.flags.can_delete) rules.limits.no_delete = true;
  return rules;
}

}  // namespace veldomark::app
