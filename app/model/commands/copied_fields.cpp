/*
 * Deals with form fields that were duplicated along with their pages. It looks for a field on one
 * of the copied pages and, if there is one, asks whether the copies are to stay linked. If not,
 * each field found on page `first_new` or later gets a new title made of its type, a time stamp
 * and its number. FieldPage locates a field, and FieldLabel supplies the pattern for its title.
 */
#include "app/model/commands/copied_fields.h"

#include <algorithm>

#include "app/model/translation.h"
#include "app/model/util/text.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

// Gives a pattern that still contains `%s`, which the caller fills in. The type is asked of the
// field itself, but the kind of choice field is asked of `kid`, the index that FieldPage settled
// on.
QString FieldLabel(TZaltoPDF& engine, int field, int kid) {
  switch (engine.GetFormFieldType(field)) {
    case field_type::kUnknown:
      return Tr("Inconnu %s");
    case field_type::kText:
      return Tr("Zone de texte %s");
    case field_type::kPushButton:
      return Tr("Bouton %s");
    case field_type::kCheckBox:
      return Tr("Case à cocher %s");
    case field_type::kRadioButton:
      return Tr("Bouton radio %s");
    case field_type::kChoice:
      switch (engine.GetFormFieldChoiceType(kid)) {
        case choice_type::kNone:
          return Tr("Inconnu %s");
        case choice_type::kListBox:
        case choice_type::kMultiSelectList:
          return Tr("Liste défilante %s");
        case choice_type::kComboBox:
        case choice_type::kEditableComboBox:
          return Tr("Liste déroulante %s");
        default:
          return Tr("Choix %s");
      }
    case field_type::kSignature:
      return Tr("Signature %s");
    case field_type::kParent:
      return Tr("Parent %s");
    default:
      return Tr("Champ %s");
  }
}

/// The page of a field, or of its first kid when the field itself has none.
std::pair<int, int> FieldPage(TZaltoPDF& engine, int field) {
  // Page 0 means that the field has no page of its own. The kid's index is returned with the page;
  // without a kid it is the field itself, and the page may stay 0.
  int kid = field, page = engine.GetFormFieldPage(field);
  if (page == 0 && engine.GetFormFieldKidCount(field) >= 1) {
    kid = engine.GetFormFieldKidTempIndex(field, 1);
    page = engine.GetFormFieldPage(kid);
  }
  return {page, kid};
}

}  // namespace

void OfferToUnlinkFields(Workspace& workspace, TZaltoPDF& engine, const TIntegerList& copied, int first_new) {
  bool duplicated = false;
  for (int field = 1; field <= engine.FormFieldCount() && !duplicated; ++field) {
    // The binary search relies on `copied` being ascending. One match is enough to ask, so the
    // loop ends there.
    duplicated = std::ranges::binary_search(copied, FieldPage(engine, field).first);
  }
  // Yes keeps the link, so both that answer and the lack of any duplicate leave the titles alone.
  if (!duplicated || workspace.prompts.Confirm(Tr("Des éléments interactifs ont été dupliqués.") + '\r' +
                                               Tr("Ils sont actuellement liés car leurs noms sont identiques.") + '\r' +
                                               Tr("Lorsque vous modifierez la valeur d'un de ces éléments,") + '\r' +
                                               Tr("les valeurs des éléments liés seront également modifiées !") + '\r' +
                                               Tr("Désirez-vous conserver ce lien ?"))) {
    return;
  }
  for (int field = 1; field <= engine.FormFieldCount(); ++field) {
    const auto [page, kid] = FieldPage(engine, field);
    if (page < first_new) continue;
    // The field number keeps titles apart even when several fields get the same time stamp. Text
    // field 12 becomes "Zone de texte", the stamp and "-12".
    const QString unique = Format("%s-%d", GetTimeStampText(), field);
    engine.SetFormFieldTitle(field, ToWide(Format(FieldLabel(engine, field, kid), unique)));
  }
  workspace.prompts.Tell(Severity::kInformation, Tr("Les éléments interactifs dupliqués ont été renommés.") + '\r' +
                                                     Tr("Vous pouvez personnaliser leurs noms dans l'éditeur ..."));
}

}  // namespace veldomark::app
