/*
 * Copies form fields to clipboard entries and builds new fields from them. WriteClipField stores a
 * field under named keys, and PasteClipField reads the same keys, so a key or its encoding must
 * change on both sides together. A paste begins with StartFieldPaste, whose FieldPaste is then
 * handed to each PasteClipField call: it carries the names already taken, an answer given for all
 * fields, the radio groups made so far and whether the user cancelled. Radio buttons take a way of
 * their own, because several entries join one group field.
 */
#include "app/editing/clipboard/clip_field_entries.h"

#include <QStringList>

#include "app/model/translation.h"
#include "app/model/util/text.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

using field_type::kCheckBox, field_type::kChoice, field_type::kPushButton, field_type::kRadioButton,
    field_type::kSignature, field_type::kText;
constexpr int kListBox = choice_type::kListBox;
constexpr int kEditableCombo = choice_type::kEditableComboBox;
constexpr int kMultipleSelection = choice_type::kMultiSelectList;
using standard_font::kHelvetica;
constexpr int kDashed = border_style::kDashed;
constexpr int kMarkLeft = check_position::kLeft;
/// The text flags of an entry, in the engine's keys: multi-line, password, file selection, no spell check, no
/// scrolling.
constexpr int kTextFlagCount = field_text_flag::kDoNotScroll;
constexpr int kCombKey = field_text_flag::kComb;

int ColorValue(const std::optional<EditorColor>& color) { return color ? color->value : kClipNoColor; }

/// The items of a multiple selection as the inspector shows them, quoted and separated by commas.
QStringList ShownSelection(const QString& shown) {
  // The outer quotes are cut off and the rest is split at quote, comma, quote: "Red","Blue" gives
  // Red and Blue. Fewer than two characters cannot hold the quotes and mean that nothing is
  // selected.
  if (shown.size() < 2) return {};
  return shown.mid(1, shown.size() - 2).split(QStringLiteral("\",\""));
}

// These numbers go into the entry and must agree with the choice_type constants that
// PasteClipField compares them with. Kinds that are no lists also get 1, which pasting them does
// not use.
int ChoiceTypeOf(ObjectSubType sub_type) {
  switch (sub_type) {
    case ObjectSubType::kDropDownList:
      return 2;
    case ObjectSubType::kMultipleSelectionList:
      return 3;
    case ObjectSubType::kEditableDropDownList:
      return 4;
    default:
      return 1;
  }
}

/// Sets or removes a border (`back` false) or background colour by the entry's colour space.
void SetClipFieldColor(TZaltoPDF& engine, int widget, const ClipEntry& e, bool back) {
  // Missing keys count as space 0 and as no colour. Spaces 0 and 3 are handled as RGB, 1 as grey
  // and 4 as CMYK; with any other the widget keeps the colour that it has.
  const int space = e.Int(back ? "BackColorSpace" : "BorderColorSpace").value_or(0);
  const int color = e.Int(back ? "BackColor" : "BorderColor").value_or(kClipNoColor);
  // No colour takes the colour away rather than painting white.
  if (color == kClipNoColor) {
    back ? engine.RemoveFormFieldBackgroundColor(widget) : engine.RemoveFormFieldBorderColor(widget);
  } else if (space == 0 || space == 3) {
    const auto [r, g, b] = SplitColorRGB(color);
    back ? engine.SetFormFieldBackgroundColor(widget, r, g, b) : engine.SetFormFieldBorderColor(widget, r, g, b);
  } else if (space == 1) {
    const double grey = SplitColorGray(color);
    back ? engine.SetFormFieldBackgroundColorGray(widget, grey) : engine.SetFormFieldBorderColorGray(widget, grey);
  } else if (space == 4) {
    const auto [c, m, y, k] = SplitColorCMYK(color);
    back ? engine.SetFormFieldBackgroundColorCMYK(widget, c, m, y, k)
         : engine.SetFormFieldBorderColorCMYK(widget, c, m, y, k);
  }
}

void ApplyClipFieldColors(TZaltoPDF& engine, int widget, const ClipEntry& e) {
  SetClipFieldColor(engine, widget, e, false);
  SetClipFieldColor(engine, widget, e, true);
}

/// The widget's look and place.
void PlaceWidget(TZaltoPDF& engine, int widget, const ClipEntry& e) {
  // These values have no fallback, so an entry must carry each of them; WriteClipField writes them
  // for all kinds of field, even where they have no effect.
  engine.SetFormFieldBorderStyle(widget, *e.Real("PenWidth"), *e.Int("BorderStyle"), *e.Real("PenDashOn"),
                                 *e.Real("PenDashOff"));
  ApplyClipFieldColors(engine, widget, e);
  engine.SetFormFieldBounds(widget, *e.Real("PositionX"), *e.Real("PositionY"), *e.Real("Width"), *e.Real("Height"));
}

/// One of the form's fonts by its name, else Helvetica among them, else the standard Helvetica.
void SetClipFieldFont(TZaltoPDF& engine, int field, const QString& name) {
  // Form fonts are numbered from 1, so 0 can mean that no Helvetica has been met. The first one is
  // only remembered, as the wanted name may still follow.
  int helvetica = 0;
  for (int i = 1, n = engine.GetFormFontCount(); i <= n; ++i) {
    const QString font = QString::fromStdU16String(engine.GetFormFontName(i));
    if (font == name) {
      engine.SetFormFieldFont(field, i);
      return;
    }
    if (helvetica == 0 && font == QLatin1String("Helvetica")) helvetica = i;
  }
  if (helvetica > 0) {
    engine.SetFormFieldFont(field, helvetica);
  } else {
    engine.SetFormFieldStandardFont(field, kHelvetica);
  }
}

void SetBehaviour(TZaltoPDF& engine, int widget, const ClipEntry& e) {
  engine.SetFormFieldVisible(widget, *e.Int("Visible"));
  engine.SetFormFieldPrintable(widget, *e.Int("Printable"));
  engine.SetFormFieldReadOnly(widget, *e.Int("ReadOnly"));
  engine.SetFormFieldNoExport(widget, *e.Int("NoExport"));
  engine.SetFormFieldRequired(widget, *e.Int("Required"));
}

/// The mark of a check box or radio button as the engine reads it: a widget that names none in its caption shows its
/// kind's own, and one whose caption is empty or names no mark that the engine knows shows none.
int CheckStyleOf(TZaltoPDF& engine, int type, int widget) {
  return type == kCheckBox || type == kRadioButton ? engine.GetFormFieldCheckStyle(widget) : 0;
}

// Each pattern has one place, which PastedFieldName fills with a time stamp. The default serves
// the choice fields, where both kinds of list box share one name and both kinds of drop-down list
// the other.
const char* NamePattern(int type, int choice_type) {
  switch (type) {
    case kText:
      return "Zone de texte %s";
    case kPushButton:
      return "Bouton %s";
    case kCheckBox:
      return "Case à cocher %s";
    case kRadioButton:
      return "Bouton radio %s";
    case kSignature:
      return "Signature %s";
    default:
      return choice_type == kListBox || choice_type == kMultipleSelection ? "Liste défilante %s"
                                                                          : "Liste déroulante %s";
  }
}

/// The name of the pasted field: its own, or, when the user would rather not link it to the field of that name, one
/// generated for its kind that no field has.
std::optional<QString> PastedFieldName(Prompts& prompts, const QString& title, int type, int choice_type,
                                       FieldPaste& paste) {
  // A name that is still free is taken without asking.
  if (!paste.names.contains(title)) return title;
  Answer answer = paste.to_all.value_or(Answer::kCancel);
  if (!paste.to_all) {
    answer = prompts.Ask(Severity::kConfirmation,
                         Tr("Le champ de formulaire \"%s\" existe déjà dans la destination.", title) + '\r' +
                             Tr("En conservant le nom d'origine, vous liez les champs partageant le même nom.") + '\r' +
                             Tr("Ainsi, lorsque vous modifierez la valeur d'un de ces champs,") + '\r' +
                             Tr("les valeurs des champs liés seront également modifiées !") + "\r\r" +
                             Tr("Désirez-vous conserver le nom d'origine ?"),
                         Answers::kYesNoAllCancel);
    // Only the two answers for all are kept; a plain Yes or No settles this field alone, and the
    // next clash asks again.
    if (answer == Answer::kYesToAll || answer == Answer::kNoToAll) paste.to_all = answer;
  }
  // The flag in paste outlasts this call, while the empty result makes the caller leave this field
  // out.
  if (answer == Answer::kCancel) {
    paste.cancelled = true;
    return std::nullopt;
  }
  if (answer == Answer::kYes || answer == Answer::kYesToAll) return title;
  // Reached for No and No to all. The time stamp alone may repeat within one paste, so the name is
  // also checked against those taken.
  return UniqueFieldName(Tr(NamePattern(type, choice_type), GetTimeStampText()), paste.names);
}

/// The radio group that the entry's button joins: the one this paste made for its source group, else a new one.
int RadioGroup(TZaltoPDF& engine, Prompts& prompts, const ClipEntry& e, FieldPaste& paste) {
  // The source document is part of the key, so that groups of the same name from two documents
  // stay apart. An entry without a group goes by its own title.
  const std::pair key{e.Int("DocumentID").value_or(0), e.Has("Group") ? e.Text("Group") : e.Text("Title")};
  if (const auto made = paste.radio_groups.find(key); made != paste.radio_groups.end()) return made->second;
  // Runs once for each group that gets made, so the user is not asked again for its other buttons.
  const std::optional<QString> name = PastedFieldName(prompts, key.second, kRadioButton, 0, paste);
  if (!name) return 0;
  const int group = engine.NewFormField(name->toStdU16String(), kRadioButton);
  if (group <= 0) return 0;
  // Recorded at once, so that a later field of the same paste meets this name as taken.
  paste.names.insert(*name);
  paste.radio_groups.emplace(key, group);
  engine.SetFormFieldCheckStyle(group, *e.Int("CheckStyle"), kMarkLeft);
  engine.SetFormFieldDescription(group, e.Text("Description").toStdU16String());
  return group;
}

void PasteRadioButton(TZaltoPDF& engine, Prompts& prompts, const ClipEntry& e, FieldPaste& paste) {
  const int group = RadioGroup(engine, prompts, e, paste);
  if (group <= 0) return;
  // The button is a child of the group field: the group has the name settled above, and the button
  // keeps its own title.
  const int button = engine.AddFormFieldSub(group, e.Text("Title").toStdU16String());
  if (button <= 0) return;
  engine.SetFormFieldCheckStyle(button, *e.Int("CheckStyle"), kMarkLeft);
  PlaceWidget(engine, button, e);
  engine.SetFormFieldRotation(button, *e.Int("Angle"));
  SetBehaviour(engine, button, e);
  // The group's value names the chosen button, which may be one pasted later.
  engine.SetFormFieldValue(group, e.Text("Value").toStdU16String());
  engine.SetFormFieldDefaultValue(group, e.Text("DefaultValue").toStdU16String());
  // Drawn at the size that it now has.
  engine.UpdateAppearanceStream(button);
}

}  // namespace

// The four kinds of list share one field type; ChoiceTypeOf keeps them apart in the entry. Empty
// means that the object is no form field.
std::optional<int> ClipFieldType(ObjectSubType sub_type) {
  switch (sub_type) {
    case ObjectSubType::kTextField:
      return kText;
    case ObjectSubType::kPushButton:
      return kPushButton;
    case ObjectSubType::kCheckBox:
      return kCheckBox;
    case ObjectSubType::kRadioButton:
      return kRadioButton;
    case ObjectSubType::kSingleSelectionList:
    case ObjectSubType::kDropDownList:
    case ObjectSubType::kMultipleSelectionList:
    case ObjectSubType::kEditableDropDownList:
      return kChoice;
    case ObjectSubType::kSignature:
      return kSignature;
    default:
      return std::nullopt;
  }
}

void WriteClipField(TZaltoPDF& engine, ClipEntryWriter& w, const PageObject& object, const ObjectProperties& p) {
  // The object must be a form field, as the type is taken without a test.
  const int type = *ClipFieldType(object.sub_type);
  const int f = object.index, widget = object.WidgetIndex();
  w.Set("SubType", type);
  w.Set("TextColor", ColorValue(p.text_color));
  w.Set("BackColorSpace", p.back_color ? static_cast<int>(object.fill_color_kind) : 0);
  w.Set("BackColor", ColorValue(p.back_color));
  w.Set("BorderColorSpace", p.border_color ? static_cast<int>(object.stroke_color_kind) : 0);
  w.Set("BorderColor", ColorValue(p.border_color));
  w.SetReal("PenWidth", p.border_width);
  w.Set("TextAlignH", p.alignment);
  w.SetReal("PositionX", p.x);
  w.SetReal("PositionY", p.y);
  w.SetReal("Width", p.width);
  w.SetReal("Height", p.height);
  w.Set("Angle", static_cast<int>(p.angle));
  w.Set("Title", p.name);
  // A radio button's title is its own name, so the group's is stored beside it for RadioGroup to
  // bring the buttons together again.
  if (type == kRadioButton) w.Set("Group", QString::fromStdU16String(engine.GetFormFieldTitle(f)));
  const bool multiple = object.sub_type == ObjectSubType::kMultipleSelectionList;
  w.Set("Value", multiple ? EncodeClipChoices(ShownSelection(p.content)) : p.content);
  if (type != kPushButton)
    w.Set("DefaultValue", multiple ? EncodeClipChoices(ShownSelection(p.default_content)) : p.default_content);
  QStringList choices = p.choices;
  // "Off" is the PDF name for no button being chosen, not a button of the group.
  if (type == kRadioButton) choices.removeAll(QStringLiteral("Off"));
  w.Set("Choices", type == kRadioButton || type == kChoice ? EncodeClipChoices(choices) : QString());
  w.Set("Description", p.description);
  w.Set("Caption", QString::fromStdU16String(engine.GetFormFieldCaption(widget)));
  w.Set("CheckStyle", CheckStyleOf(engine, type, widget));
  w.Set("ChoiceType", ChoiceTypeOf(object.sub_type));
  w.Set("BorderStyle", p.border_style);
  const bool dashed = p.border_style == kDashed;
  // A border that is not dashed gets lengths of 1, so that the keys are present when PlaceWidget
  // reads them.
  w.SetReal("PenDashOn", dashed ? engine.GetFormFieldBorderProperty(widget, field_border::kDashOn) : 1);
  w.SetReal("PenDashOff", dashed ? engine.GetFormFieldBorderProperty(widget, field_border::kDashOff) : 1);
  w.SetReal("TextSize", p.text_size);
  // No limit is stored as -1, and pasting sets only limits above 0.
  w.Set("MaxLen", p.max_length > 0 ? p.max_length : -1);
  QString flags;
  // One character for each flag, in key order: 10010 is a multi-line field without spell check.
  // Pasting reads them by position.
  for (int key = field_text_flag::kMultiline; key <= kTextFlagCount; ++key)
    flags += engine.GetFormFieldTextFlags(f, key) == 1 ? '1' : '0';
  w.Set("TextFlags", flags);
  // The comb layout is not among the five flags, and setting them clears it.
  w.Set("Comb", engine.GetFormFieldTextFlags(f, kCombKey) == 1 ? 1 : 0);
  w.Set("Visible", p.behaviour.visible);
  w.Set("Printable", p.behaviour.printable);
  w.Set("ReadOnly", p.behaviour.read_only);
  w.Set("NoExport", p.behaviour.no_export);
  w.Set("Required", p.behaviour.required);
  w.Set("FontName", p.font_name);
}

// Call it once before the first field of a paste and keep the result to the end. A fresh one for
// each field would forget the answers for all and give every radio button a group of its own.
FieldPaste StartFieldPaste(TZaltoPDF& engine) {
  FieldPaste paste;
  for (int i = 1; i <= engine.FormFieldCount(); ++i)
    paste.names.insert(QString::fromStdU16String(engine.GetFormFieldTitle(i)));
  return paste;
}

void PasteClipField(TZaltoPDF& engine, Prompts& prompts, int page, const ClipEntry& e, FieldPaste& paste) {
  const int type = *e.Int("SubType");
  const int choice_type = e.Int("ChoiceType").value_or(0);
  // An entry of an unknown type is passed over without a message. The test relies on kText being
  // the lowest field type and kSignature the highest; the choice type matters for choice fields
  // alone.
  if (type < kText || type > kSignature ||
      (type == kChoice && (choice_type < kListBox || choice_type > kEditableCombo)))
    return;
  if (type == kRadioButton) {
    PasteRadioButton(engine, prompts, e, paste);
    return;
  }
  const std::optional<QString> name = PastedFieldName(prompts, e.Text("Title"), type, choice_type, paste);
  if (!name) return;
  const int field = engine.NewFormField(name->toStdU16String(), type);
  if (field <= 0) return;
  paste.names.insert(*name);
  if (type == kChoice) {
    engine.SetFormFieldChoiceType(field, choice_type);
    // The same text serves as the item's two strings, since the entry holds only one for each
    // choice.
    for (const QString& choice : DecodeClipChoices(e.Text("Choices")))
      engine.AddFormFieldChoiceSub(field, choice.toStdU16String(), choice.toStdU16String());
  }
  if (type == kText) engine.SetFormFieldTextSize(field, *e.Real("TextSize"));
  if (type == kPushButton) engine.SetFormFieldCaption(field, e.Text("Caption").toStdU16String());
  if (type == kCheckBox) engine.SetFormFieldCheckStyle(field, *e.Int("CheckStyle"), kMarkLeft);
  // An empty optional compares as less than any number, so an entry without the key sets no limit,
  // like one that holds -1.
  if (type == kText && e.Int("MaxLen") > 0) engine.SetFormFieldMaxLen(field, *e.Int("MaxLen"));
  // The values come after the choices, so that the items they name are already in the list. Push
  // buttons and signatures are given none.
  if (type == kText || type == kCheckBox || type == kChoice) {
    const bool multiple = type == kChoice && choice_type == kMultipleSelection;
    const QString value = multiple ? MultiSelectValue(e.Text("Value")) : e.Text("Value");
    const QString default_value = multiple ? MultiSelectValue(e.Text("DefaultValue")) : e.Text("DefaultValue");
    engine.SetFormFieldValue(field, value.toStdU16String());
    engine.SetFormFieldDefaultValue(field, default_value.toStdU16String());
  }
  engine.SetFormFieldAlignment(field, *e.Int("TextAlignH"));
  const auto [r, g, b] = SplitColorRGB(*e.Int("TextColor"));
  engine.SetFormFieldColor(field, r, g, b);
  engine.SetFormFieldPage(field, page);
  engine.SetFormFieldRotation(field, *e.Int("Angle"));
  PlaceWidget(engine, field, e);
  if (type == kText || (type == kChoice && choice_type == kEditableCombo)) {
    const QString flags = e.Text("TextFlags");
    // A missing or short string reads as flags that are off.
    auto flag = [&](int i) { return i < flags.size() && flags[i] == '1' ? 1 : 0; };
    engine.SetFormFieldTextFlags(field, flag(0), flag(1), flag(2), flag(3), flag(4));
    // Comes after the five flags, because setting those would clear the comb again.
    if (e.Int("Comb") == 1) engine.SetFormFieldComb(field, 1);
  }
  if (type == kText || type == kPushButton || type == kChoice) SetClipFieldFont(engine, field, e.Text("FontName"));
  engine.SetFormFieldDescription(field, e.Text("Description").toStdU16String());
  SetBehaviour(engine, field, e);
  // Comes last, so that the appearance is drawn from the finished size, font, colours and value.
  engine.UpdateAppearanceStream(field);
}

}  // namespace veldomark::app
