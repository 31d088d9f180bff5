/*
 * Describes the form fields that can be inserted and hands their writing to `CreateField`, whose
 * outcome goes back to the caller unchanged. The rest of the insertion is left to the base
 * `InsertTool`.
 */
#include "app/editor/tools/field_insert_tool.h"

namespace veldomark::app {
namespace {

using namespace insert_code;

// The last two rows repeat the label and icon of the plain list and combo box, so a code of either
// variant still finds a caption and picture here, while their empty command name and zeros offer
// nothing to start or size.
constexpr InsertCode kCodes[] = {
    {kFieldText, "FieldCreateText", Msg("Zone de texte"), Icon("field-text"), 101, 100, 15},
    {kFieldButton, "FieldCreateButton", Msg("Bouton"), Icon("field-button"), 106, 80, 20},
    {kFieldRadio, "FieldCreateRadioBtn", Msg("Bouton radio"), Icon("field-radio"), 105, 12, 12},
    {kFieldCheckbox, "FieldCreateCheckbox", Msg("Case à cocher"), Icon("field-check"), 104, 12, 12},
    {kFieldListBox, "FieldCreateScrollbox", Msg("Liste défilante"), Icon("field-list"), 102, 100, 80},
    {kFieldCombo, "FieldCreateCombobox", Msg("Liste déroulante"), Icon("field-combo"), 103, 100, 15},
    // The multi-select list and the editable combo box have no command: they are fields that keep the cursor.
    {kFieldMultiList, "", Msg("Liste défilante"), Icon("field-list"), 0, 0, 0},
    {kFieldEditableCombo, "", Msg("Liste déroulante"), Icon("field-combo"), 0, 0, 0},
};

}  // namespace

const InsertToolDescription& FieldInsertTool::Description() {
  // Built once, on the first call, and kept for the whole run, so the returned reference stays
  // valid for callers that hold it.
  static const InsertToolDescription kTool{.codes = kCodes,
                                           .kind = InsertKind::kField,
                                           .right = InsertRight::kEditFields,
                                           .reason = Msg("Ajout de formulaire"),
                                           .rotation_step = 90};
  return kTool;
}

InsertOutcome FieldInsertTool::Create(TZaltoPDF& engine, const InsertRequest& request,
                                      const AppearanceSettings& appearance) const {
  return CreateField(engine, request, appearance);
}

}  // namespace veldomark::app
