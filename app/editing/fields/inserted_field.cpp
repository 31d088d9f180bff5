/*
 * Creates a new form field on a page from an insert request and the current appearance settings.
 * WriteField looks up the field's name and engine type by insert code, creates the field, gives it
 * starting content for its kind, then its look and place. Radio buttons leave that path early,
 * since their look belongs to the buttons under the group. The engine object holds all the state,
 * and content that names an option is set only after the options exist.
 */
#include <array>
#include <cmath>

#include "app/editing/writers/inserted_writers.h"
#include "app/model/translation.h"
#include "app/model/util/geometry.h"
#include "app/model/util/text.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

namespace ic = insert_code;

// `name` is a pattern whose %s takes a time stamp. `type` is the engine's field type, which the
// three list kinds share; ChoiceTypeOf tells those apart.
struct FieldKind {
  int code;
  Msg name;
  int type;
};
// The editable combo box has no row here: WriteField gives it its name and type before the search.
constexpr std::array<FieldKind, 7> kFieldKinds{{
    {ic::kFieldText, Msg("Zone de texte %s"), field_type::kText},
    {ic::kFieldButton, Msg("Bouton %s"), field_type::kPushButton},
    {ic::kFieldRadio, Msg("Bouton radio %s"), field_type::kRadioButton},
    {ic::kFieldCheckbox, Msg("Case à cocher %s"), field_type::kCheckBox},
    {ic::kFieldListBox, Msg("Liste défilante %s"), field_type::kChoice},
    {ic::kFieldMultiList, Msg("Liste défilante %s"), field_type::kChoice},
    {ic::kFieldCombo, Msg("Liste déroulante %s"), field_type::kChoice},
}};

/// The choice type of the list codes, none for the others.
int ChoiceTypeOf(int code) {
  // WriteField uses the result as a condition, so the value for codes that are not lists has to be
  // zero.
  switch (code) {
    case ic::kFieldListBox:
      return choice_type::kListBox;
    case ic::kFieldCombo:
      return choice_type::kComboBox;
    case ic::kFieldMultiList:
      return choice_type::kMultiSelectList;
    case ic::kFieldEditableCombo:
      return choice_type::kEditableComboBox;
    default:
      return choice_type::kNone;
  }
}

// Each colour is either set or removed, so the result does not depend on what a new field starts
// with. kFill drops the border, kBorder drops the background, and a colour that is not set is
// dropped in every mode.
void SetFieldColors(TZaltoPDF& engine, int field, const AppearanceSettings& look) {
  if (look.fill == FillMode::kFill || !HasColor(look.border_color))
    engine.RemoveFormFieldBorderColor(field);
  else
    SetColor(look.border_color, [&](double r, double g, double b) { engine.SetFormFieldBorderColor(field, r, g, b); });
  if (look.fill != FillMode::kBorder && HasColor(look.background_color))
    SetColor(look.background_color,
             [&](double r, double g, double b) { engine.SetFormFieldBackgroundColor(field, r, g, b); });
  else
    engine.RemoveFormFieldBackgroundColor(field);
}

}  // namespace

InsertOutcome WriteField(TZaltoPDF& engine, const InsertRequest& request, const AppearanceSettings& look) {
  const PageBounds& box = request.geometry.bounds;
  // Rounded to whole degrees first, because the step to quarter turns below uses the integer
  // remainder.
  const int angle = static_cast<int>(NormalizeAngle(static_cast<int>(std::lround(request.geometry.angle))));
  const DashLengths dashes = DashesOf(look);
  // An empty name marks an unknown code until the table supplies one.
  Msg name = request.code == ic::kFieldEditableCombo ? Msg("Liste déroulante %s") : Msg();
  int type = field_type::kChoice;
  for (const FieldKind& kind : kFieldKinds) {
    if (kind.code == request.code) {
      name = kind.name;
      type = kind.type;
    }
  }
  // A code that is no field of this table, kFieldSignature for one, ends here before anything is
  // added to the document.
  if (!name) return {};
  const int field = engine.NewFormField(ToWide(Tr(name.id, GetTimeStampText())), type);
  // Nothing has been set yet at this point, so a failure only needs to be reported.
  if (field <= 0) return {false, -1, Tr("Le champ de formulaire n'a pas pu être créé.")};
  // A new form takes the document's first font, which may be a subset without the letters that the field will hold:
  // other programs draw a typed value in the font that the field names.
  if (type != field_type::kCheckBox && type != field_type::kRadioButton)
    engine.SetFormFieldStandardFont(field, standard_font::kHelvetica);
  const int code = request.code;
  if (code == ic::kFieldText) {
    // In PDF, a text size of 0 lets the viewer fit the text to the field.
    engine.SetFormFieldTextSize(field, 0);
    engine.SetFormFieldValue(field, ToWide(Tr("Texte")));
    engine.SetFormFieldDefaultValue(field, ToWide(Tr("Texte")));
  } else if (code == ic::kFieldButton) {
    engine.SetFormFieldCaption(field, ToWide(Tr("Bouton")));
  } else if (code == ic::kFieldRadio) {
    engine.SetFormFieldCheckStyle(field, check_style::kCircle, check_position::kLeft);
  } else if (code == ic::kFieldCheckbox) {
    engine.SetFormFieldCheckStyle(field, check_style::kCheck, check_position::kLeft);
    // "Off" is the PDF name for the state of a box that is not checked.
    engine.SetFormFieldValue(field, u"Off");
    engine.SetFormFieldDefaultValue(field, u"Off");
  } else if (const int choice = ChoiceTypeOf(code)) {
    // Only the combo boxes get the automatic size; both kinds of list box keep the size that the
    // engine gave them.
    if (code == ic::kFieldCombo || code == ic::kFieldEditableCombo) engine.SetFormFieldTextSize(field, 0);
    engine.SetFormFieldChoiceType(field, choice);
  }
  if (code == ic::kFieldRadio) {
    // The group itself has no widget of its own: its two buttons get the look.
    const std::array<QString, 2> choices{Tr("Choix 1"), Tr("Choix 2")};
    for (std::size_t i = 0; i < choices.size(); ++i) {
      const int button = engine.AddFormFieldSub(field, ToWide(choices[i]));
      // A button that could not be created is passed over, and the other one is still made.
      if (button <= 0) continue;
      engine.SetFormFieldCheckStyle(button, check_style::kCircle, check_position::kLeft);
      // Page coordinates grow upwards, so the second button goes 15 points below the first: with a
      // top of 700 they start at 700 and 685. Both have the size of the drawn box.
      engine.SetFormFieldBounds(button, box.left, box.top - 15.0 * static_cast<double>(i), box.Width(), box.Height());
      engine.SetFormFieldBorderStyle(button, look.border_width, static_cast<int>(look.border_style), dashes.on,
                                     dashes.off);
      SetFieldColors(engine, button, look);
    }
    // Set after the buttons, because the value names one of them: the first is chosen at the
    // start.
    engine.SetFormFieldValue(field, ToWide(choices[0]));
    engine.SetFormFieldDefaultValue(field, ToWide(choices[0]));
    return Written(true, field);
  }
  if (ChoiceTypeOf(code)) {
    for (const QString& choice : {Tr("Choix 1"), Tr("Choix 2")})
      engine.AddFormFieldChoiceSub(field, ToWide(choice), ToWide(choice));
    // The value has to be one of the options, so it follows the loop that adds them.
    engine.SetFormFieldValue(field, ToWide(Tr("Choix 1")));
    engine.SetFormFieldDefaultValue(field, ToWide(Tr("Choix 1")));
  }
  engine.SetFormFieldAlignment(field, static_cast<int>(look.alignment));
  engine.SetFormFieldBorderStyle(field, look.border_width, static_cast<int>(look.border_style), dashes.on, dashes.off);
  SetColor(look.text_color, [&](double r, double g, double b) { engine.SetFormFieldColor(field, r, g, b); });
  SetFieldColors(engine, field, look);
  engine.SetFormFieldPage(field, request.page);
  // Drops back to a whole quarter turn, as PDF widgets turn only in steps of 90 degrees: 135 gives
  // 135 - 45 = 90, and 89 gives 0.
  engine.SetFormFieldRotation(field, angle - angle % 90);
  engine.SetFormFieldBounds(field, box.left, box.top, box.Width(), box.Height());
  return Written(true, field);
}

}  // namespace veldomark::app
