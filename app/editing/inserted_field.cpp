/*
 * Builds a form field from an insert request: WriteField finds the name and type for the code, has
 * the engine create the field, fills in starting content, then applies the look, page, rotation
 * and bounds. A radio group returns early, after its two buttons have been added and styled one by
 * one. List options and radio buttons are added before the value that names them.
 */
#include <array>
#include <cmath>

#include "app/editing/inserted_writers.h"
#include "app/model/translation.h"
#include "app/model/util/geometry.h"
#include "app/model/util/text.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

namespace ic = insert_code;

// Ties an insert code to the pattern for the field's name, where %s receives a time stamp, and to
// the engine's number for the field type.
struct FieldKind {
  int code;
  Msg name;
  int type;
};
// Type 5 covers all the lists, which differ only by the choice type set later. The code 21 is
// kFieldButton. The editable combo box is absent because WriteField handles it before searching.
constexpr std::array<FieldKind, 7> kFieldKinds{{
    {ic::kFieldText, Msg("Zone de texte %s"), 1},
    {21, Msg("Bouton %s"), 2},
    {ic::kFieldRadio, Msg("Bouton radio %s"), 4},
    {ic::kFieldCheckbox, Msg("Case à cocher %s"), 3},
    {ic::kFieldListBox, Msg("Liste défilante %s"), 5},
    {ic::kFieldMultiList, Msg("Liste défilante %s"), 5},
    {ic::kFieldCombo, Msg("Liste déroulante %s"), 5},
}};

/// The choice type of the list codes, 0 for the others.
int ChoiceTypeOf(int code) {
  // These numbers are the engine's choice types, not insert codes. The 0 matters: WriteField tests
  // the result to tell lists from other fields.
  switch (code) {
    case ic::kFieldListBox:
      return 1;
    case ic::kFieldCombo:
      return 2;
    case ic::kFieldMultiList:
      return 3;
    case ic::kFieldEditableCombo:
      return 4;
    default:
      return 0;
  }
}

// Sets or removes both colours explicitly. With kFill the border goes even if it has a colour,
// with kBorder the background does, and otherwise each is kept when its colour is set.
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
  const int angle = static_cast<int>(NormalizeAngle(static_cast<int>(std::lround(request.geometry.angle))));
  const DashLengths dashes = DashesOf(look);
  // The editable combo box starts with its name, and `type` below already fits it. Any other code
  // has to be found in the table, or the name stays empty.
  Msg name = request.code == ic::kFieldEditableCombo ? Msg("Liste déroulante %s") : Msg();
  int type = 5;
  for (const FieldKind& kind : kFieldKinds) {
    if (kind.code == request.code) {
      name = kind.name;
      type = kind.type;
    }
  }
  // An unknown code gives an empty outcome, and the document is left untouched.
  if (!name) return {};
  const int field = engine.NewFormField(ToWide(Tr(name.id, GetTimeStampText())), type);
  // The engine's field numbers are positive; anything else is reported to the user as a failure.
  if (field <= 0) return {false, -1, Tr("Le champ de formulaire n'a pas pu être créé.")};
  const int code = request.code;
  if (code == ic::kFieldText) {
    // Size 0 is PDF's automatic text size, fitted to the field by the viewer.
    engine.SetFormFieldTextSize(field, 0);
    engine.SetFormFieldValue(field, ToWide(Tr("Texte")));
    engine.SetFormFieldDefaultValue(field, ToWide(Tr("Texte")));
  } else if (code == 21) {
    engine.SetFormFieldCaption(field, ToWide(Tr("Bouton")));
  } else if (code == ic::kFieldRadio) {
    engine.SetFormFieldCheckStyle(field, 2, 0);
  } else if (code == ic::kFieldCheckbox) {
    engine.SetFormFieldCheckStyle(field, 1, 0);
    // The value and the default both start as "Off", PDF's name for the unchecked state, so that
    // resetting the form also leaves the box unchecked.
    engine.SetFormFieldValue(field, u"Off");
    engine.SetFormFieldDefaultValue(field, u"Off");
  } else if (const int choice = ChoiceTypeOf(code)) {
    if (code == ic::kFieldCombo || code == ic::kFieldEditableCombo) engine.SetFormFieldTextSize(field, 0);
    // The type given at creation only says that this is a list; this call settles which of the
    // four kinds it is.
    engine.SetFormFieldChoiceType(field, choice);
  }
  if (code == ic::kFieldRadio) {
    // The group itself has no widget of its own: its two buttons get the look.
    const std::array<QString, 2> choices{Tr("Choix 1"), Tr("Choix 2")};
    for (std::size_t i = 0; i < choices.size(); ++i) {
      const int button = engine.AddFormFieldSub(field, ToWide(choices[i]));
      // One failed button does not stop the other from being added.
      if (button <= 0) continue;
      engine.SetFormFieldCheckStyle(button, 2, 0);
      // Each button keeps the full size of the drawn box and sits 15 points lower than the one
      // before, as y grows upwards: a top of 500 gives 500 and 485.
      engine.SetFormFieldBounds(button, box.left, box.top - 15.0 * static_cast<double>(i), box.Width(), box.Height());
      engine.SetFormFieldBorderStyle(button, look.border_width, static_cast<int>(look.border_style), dashes.on,
                                     dashes.off);
      SetFieldColors(engine, button, look);
    }
    engine.SetFormFieldValue(field, ToWide(choices[0]));
    engine.SetFormFieldDefaultValue(field, ToWide(choices[0]));
    return Written(true, field);
  }
  if (ChoiceTypeOf(code)) {
    for (const QString& choice : {Tr("Choix 1"), Tr("Choix 2")})
      engine.AddFormFieldChoiceSub(field, ToWide(choice), ToWide(choice));
    // Both texts match the first option added above, so a new list starts with a valid choice.
    engine.SetFormFieldValue(field, ToWide(Tr("Choix 1")));
    engine.SetFormFieldDefaultValue(field, ToWide(Tr("Choix 1")));
  }
  engine.SetFormFieldAlignment(field, static_cast<int>(look.alignment));
  engine.SetFormFieldBorderStyle(field, look.border_width, static_cast<int>(look.border_style), dashes.on, dashes.off);
  SetColor(look.text_color, [&](double r, double g, double b) { engine.SetFormFieldColor(field, r, g, b); });
  SetFieldColors(engine, field, look);
  engine.SetFormFieldPage(field, request.page);
  // Subtracting the remainder leaves a multiple of 90: 200 - 20 gives 180.
  engine.SetFormFieldRotation(field, angle - angle % 90);
  engine.SetFormFieldBounds(field, box.left, box.top, box.Width(), box.Height());
  return Written(true, field);
}

}  // namespace veldomark::app
