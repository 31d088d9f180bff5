// The inspector's rows as they apply to a form field's widget and to the field itself.
#include <algorithm>

#include "app/editing/content/page_object.h"
#include "app/editing/editor_context.h"
#include "app/editing/properties/dash_text.h"
#include "app/editing/properties/list_text.h"
#include "app/editing/properties/object_property_edits.h"
#include "app/model/interaction.h"
#include "app/model/summaries/fonts.h"
#include "app/model/translation.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {
namespace {

// The answer for a row that means nothing for the object. It stays apart from 0, which the
// functions below use for a change that was not made; ApplyFieldProperty redraws for neither.
constexpr int kNoRule = -1;
constexpr int kTextField = field_type::kText;
constexpr int kPushButtonField = field_type::kPushButton;
constexpr int kCheckBoxField = field_type::kCheckBox;
constexpr int kRadioField = field_type::kRadioButton;
constexpr int kChoiceField = field_type::kChoice;
constexpr int kLastCheckStyle = check_style::kNone;
constexpr int kMarkCentred = check_position::kCentre;
constexpr int kMultipleSelection = choice_type::kMultiSelectList;
constexpr int kBorderDashed = border_style::kDashed;
constexpr int kCmykComponents = 4;

struct Rgb {
  double red, green, blue;
};

// The red channel sits in the lowest byte and the blue one in the third: 0x80FFFF gives red 1,
// green 1 and blue 128 / 255, about 0.502.
Rgb Split(EditorColor color) {
  return {(color.value & 0xff) / 255.0, ((color.value >> 8) & 0xff) / 255.0, ((color.value >> 16) & 0xff) / 255.0};
}

/// A grey colour has three equal channels: its level is any of them.
double GrayLevel(EditorColor color) {
  // A colour that is not grey is not refused here but gives the mean of its channels: pure red
  // becomes 1/3.
  const Rgb c = Split(color);
  return (c.red + c.green + c.blue) / 3;
}

struct Cmyk {
  double c, m, y, k;
};

Cmyk ToCmyk(EditorColor color) {
  const Rgb c = Split(color);
  // Black takes as much as the strongest channel allows, and the other inks only make up the
  // difference. For red 0.5, green 0 and blue 0, k is 0.5, c is (1 - 0.5 - 0.5) / 0.5 = 0, and m
  // and y are (1 - 0 - 0.5) / 0.5 = 1.
  const double k = 1 - std::max({c.red, c.green, c.blue});
  // Pure black would make the divisor 1 - k zero below.
  if (k >= 1) return {0, 0, 0, 1};
  return {(1 - c.red - k) / (1 - k), (1 - c.green - k) / (1 - k), (1 - c.blue - k) / (1 - k), k};
}

/// Background (`back` true) or border colour, in the colour space that the widget already uses.
int SetWidgetColor(TZaltoPDF& engine, int widget, bool back, ColorKind kind, std::optional<EditorColor> color) {
  // An empty colour takes the background or border away, whatever colour space it had.
  if (!color) return back ? engine.RemoveFormFieldBackgroundColor(widget) : engine.RemoveFormFieldBorderColor(widget);
  switch (kind) {
    case ColorKind::kGray:
      return back ? engine.SetFormFieldBackgroundColorGray(widget, GrayLevel(*color))
                  : engine.SetFormFieldBorderColorGray(widget, GrayLevel(*color));
    case ColorKind::kCmyk: {
      const Cmyk c = ToCmyk(*color);
      return back ? engine.SetFormFieldBackgroundColorCMYK(widget, c.c, c.m, c.y, c.k)
                  : engine.SetFormFieldBorderColorCMYK(widget, c.c, c.m, c.y, c.k);
    }
    // A widget without a colour has no colour space to keep, so it gets its first one in RGB.
    case ColorKind::kNone:
    case ColorKind::kRgb:
      break;
  }
  const Rgb c = Split(*color);
  return back ? engine.SetFormFieldBackgroundColor(widget, c.red, c.green, c.blue)
              : engine.SetFormFieldBorderColor(widget, c.red, c.green, c.blue);
}

/// A multiple selection as the field keeps it: one chosen option a line.
QString SelectionLines(const QString& text) {
  // Blank lines would count as chosen options without a name, so they go. The '\r' is the
  // separator that SettleChoiceValues splits a stored value on.
  QStringList lines = SplitListText(text);
  lines.removeAll(QString());
  return lines.join('\r');
}

QStringList OptionsOf(TZaltoPDF& engine, int field) {
  // The engine numbers the options from 1. Their order matters to SettleChoiceValues, which falls
  // back on the first one.
  QStringList options;
  for (int i = 1, n = engine.GetFormFieldSubCount(field); i <= n; ++i)
    options << QString::fromStdU16String(engine.GetFormFieldSubName(field, i));
  return options;
}

/// Why a list's value and default are settled: its options changed, or its kind did.
enum class ChoiceChange { kOptions, kKind };

/// A list's value and default name options only, as its kind allows them: a single choice is an option (the first one
/// when what was chosen is not, or, for new options, when nothing was), a multiple one keeps the options that remain
/// (the first when none does), and an editable one keeps any one text.
void SettleChoiceValues(TZaltoPDF& engine, int field, const QString& title, const QStringList& choices,
                        ChoiceChange change) {
  constexpr int kList = choice_type::kListBox, kCombo = choice_type::kComboBox,
                kEditableCombo = choice_type::kEditableComboBox;
  // Without options there is no first one to fall back on. The kChoice row clears the value and
  // the default itself in that case.
  if (choices.isEmpty()) return;
  const int kind = engine.GetFormFieldChoiceType(field);
  // Case is ignored when matching, but what is kept is the value's own spelling, not the option's.
  auto offered = [&](const QString& name) { return choices.contains(name, Qt::CaseInsensitive); };
  auto settled = [&](const std::u16string& current) -> std::optional<QString> {
    const QString text = QString::fromStdU16String(current);
    // The value is split whatever the kind is now, because it may still hold several lines from
    // when the list allowed a multiple selection.
    const QStringList lines = text.split('\r', Qt::SkipEmptyParts);
    // A new kind alone does not choose anything for a field where nothing was chosen. New options
    // do: the empty value goes on and becomes the first option of a list that only allows options.
    if (lines.isEmpty() && change == ChoiceChange::kKind) return std::nullopt;
    QStringList kept;
    for (const QString& line : lines) {
      if (offered(line)) kept << line;
    }
    QString wanted = text;
    // With the options A, B, C and the stored value "X\rB\rC", a single choice becomes "B", a
    // multiple one "B\rC", and an editable one "X", its first line even though that is no option.
    // An editable value of one line stays as it is.
    if (kind == kList || kind == kCombo) wanted = kept.isEmpty() ? choices.first() : kept.first();
    if (kind == kMultipleSelection) wanted = kept.isEmpty() ? choices.first() : kept.join('\r');
    if (kind == kEditableCombo && lines.size() > 1) wanted = lines.first();
    // Empty when the value already fits, so that the callers below write only what really changes.
    return wanted == text ? std::nullopt : std::optional(wanted);
  };
  // The value and the default are settled separately: each is read from this field, and written
  // through the title only when it has to change.
  if (const std::optional<QString> value = settled(engine.GetFormFieldValue(field)))
    engine.SetFormFieldValueByTitle(title.toStdU16String(), value->toStdU16String());
  if (const std::optional<QString> value = settled(engine.GetFormFieldDefaultValue(field)))
    SetFieldDefaultValueByTitle(engine, title, *value);
}

int SetBorder(TZaltoPDF& engine, int widget, double width, int style, const QString& dash, const PropertyEdit& edit) {
  // Starts from the widget's present dashes, so that a text that cannot be parsed, or a style
  // other than dashed, hands them back unchanged.
  double on = engine.GetFormFieldBorderProperty(widget, field_border::kDashOn),
         off = engine.GetFormFieldBorderProperty(widget, field_border::kDashOff);
  // Without a pattern the field keeps its own dashes.
  if (style == kBorderDashed && !dash.isEmpty()) {
    if (const std::optional<DashLengths> lengths = ParseDashText(dash)) {
      // The user types dash lengths in the chosen unit, while the width given to this function is
      // already in points.
      on = UserUnitToPoints(lengths->on, edit.unit);
      off = UserUnitToPoints(lengths->off, edit.unit);
    }
  }
  return engine.SetFormFieldBorderStyle(widget, width, style, on, off);
}

/// The palette's fill mode: what a field lacks of the look it asks for is given a colour of its own.
int SetFillMode(TZaltoPDF& engine, const PageObject& field, PaintStyle mode) {
  constexpr EditorColor kBlack{0};
  constexpr EditorColor kLightYellow{0xFFFF | (0x80 << 16)};
  const int w = field.WidgetIndex();
  const bool border = mode == PaintStyle::kStroke || mode == PaintStyle::kFillAndStroke;
  const bool fill = mode == PaintStyle::kFill || mode == PaintStyle::kFillAndStroke;
  int result = 0;
  // Removing what the mode excludes and adding what it lacks concern different colours, so at most
  // one call is made for each. A colour that the field already has is left alone.
  if (!fill) result = engine.RemoveFormFieldBackgroundColor(w);
  if (!border) result = engine.RemoveFormFieldBorderColor(w);
  if (border && field.stroke_color_kind == ColorKind::kNone)
    result = SetWidgetColor(engine, w, false, ColorKind::kRgb, kBlack);
  if (fill && field.fill_color_kind == ColorKind::kNone)
    result = SetWidgetColor(engine, w, true, ColorKind::kRgb, kLightYellow);
  // The result of the last call made. It stays 0 when the field already has the look, for example
  // kFillAndStroke on a field with both colours, and then ApplyFieldProperty does not redraw the
  // widget.
  return result;
}

/// The field that `field` joins by taking the name `name`: the first other one of its type and list kind so named.
int FieldNamed(TZaltoPDF& engine, int field, const QString& name) {
  // Both the type and the list kind must agree, so a combo box never joins a list box of the same
  // name. Names are compared without case: "total" joins "Total".
  const int type = engine.GetFormFieldType(field), choice = engine.GetFormFieldChoiceType(field);
  for (int other = 1, n = engine.FormFieldCount(); other <= n; ++other) {
    if (other == field || engine.GetFormFieldType(other) != type || engine.GetFormFieldChoiceType(other) != choice)
      continue;
    if (QString::fromStdU16String(engine.GetFormFieldTitle(other)).compare(name, Qt::CaseInsensitive) == 0)
      return other;
  }
  // Fields are numbered from 1, so 0 can stand for none.
  return 0;
}

/// A field that joins another by its name takes the other's options, text flags and values.
void TakeOverFrom(TZaltoPDF& engine, int field, int model) {
  if (engine.GetFormFieldChoiceType(field) != choice_type::kNone) {
    QStringList options;
    for (int i = 1, n = engine.GetFormFieldSubCount(model); i <= n; ++i)
      options << QString::fromStdU16String(engine.GetFormFieldSubName(model, i));
    // Goes from the last option to the first, so that a removal does not shift the numbers still
    // to be visited: with three options, 3, then 2, then 1.
    for (int i = engine.GetFormFieldSubCount(field); i >= 1; --i)
      engine.RemoveFormFieldChoiceSub(field, engine.GetFormFieldSubName(field, i));
    for (const QString& option : options)
      engine.AddFormFieldChoiceSub(field, option.toStdU16String(), option.toStdU16String());
  }
  if (engine.GetFormFieldType(field) == kTextField) {
    // The five flags are read from the model by their keys 1 to 5 and handed on in the same order.
    auto flag = [&](int key) { return engine.GetFormFieldTextFlags(model, key); };
    engine.SetFormFieldTextFlags(field, flag(1), flag(2), flag(3), flag(4), flag(5));
  }
  // The values come after the options, so that the value of a list names an option that the field
  // already has.
  engine.SetFormFieldValue(field, engine.GetFormFieldValue(model));
  engine.SetFormFieldDefaultValue(field, engine.GetFormFieldDefaultValue(model));
}

/// One of the form's fonts by its name, or a font of the document added to them.
int SetFieldFont(TZaltoPDF& engine, int widget, const QString& name) {
  if (name.isEmpty()) return 0;
  // The form's own fonts are searched first, so that a font that it already lists is not added a
  // second time.
  for (int i = 1, n = engine.GetFormFontCount(); i <= n; ++i) {
    if (QString::fromStdU16String(engine.GetFormFontName(i)) == name) return engine.SetFormFieldFont(widget, i);
  }
  const int font = FindFontIdByName(engine, FontsSummary::Read(engine), name);
  // A font that is not found, or that the form does not accept, leads to 0, and the widget keeps
  // the font it had.
  const int index = font > 0 ? engine.AddFormFont(font) : 0;
  return index > 0 ? engine.SetFormFieldFont(widget, index) : 0;
}

// Gives 1 once the field itself has its new name, whatever becomes of the others, and 0 for an
// empty name or one that the engine refuses. A field that lands on the name of another one joins
// it; otherwise the user is asked about the fields that shared the old name.
int RenameField(TZaltoPDF& engine, int field, const QString& name, Prompts& prompts) {
  if (name.isEmpty()) return 0;
  // Read before the title changes, since the fields that stay behind can only be found by it
  // afterwards.
  const QString old_name = QString::fromStdU16String(engine.GetFormFieldTitle(field));
  const int model = FieldNamed(engine, field, name);
  if (engine.SetFormFieldTitle(field, name.toStdU16String()) != 1) return 0;
  // Joining another field takes over its content and ends here: the fields that still have the old
  // name are neither renamed nor asked about.
  if (model != 0) {
    TakeOverFrom(engine, field, model);
    return 1;
  }
  std::vector<int> linked;
  for (int other = 1, n = engine.FormFieldCount(); other <= n; ++other) {
    // The old name must match exactly here, case included, unlike the search for a field to join.
    if (other != field && QString::fromStdU16String(engine.GetFormFieldTitle(other)) == old_name)
      linked.push_back(other);
  }
  if (linked.empty()) return 1;
  const QString question =
      Tr("Le champ \"%1\" était lié avec d'autres champs par le nom.").arg(name) + '\r' +
      Tr("Désirez-vous maintenir la liaison en renommant tous les champs \"%1\" en \"%2\" ?").arg(old_name, name);
  // Any answer other than yes leaves the others under the old name, which separates them from this
  // field.
  if (prompts.Ask(Severity::kConfirmation, question, Answers::kYesNo) == Answer::kYes) {
    for (const int other : linked) engine.SetFormFieldTitle(other, name.toStdU16String());
  }
  return 1;
}

// Gives the engine's result, where 1 means changed, or kNoRule for a row that does not concern the
// field. Two numbers are in play: `f` addresses the field, for its name, value and options, and
// `w` its widget, for its page, look and behaviour. Passing one for the other would change the
// wrong thing.
int ApplyFieldRow(TZaltoPDF& engine, const PageObject& field, const PropertyEdit& edit, Prompts& prompts) {
  const ObjectProperties& v = edit.value;
  const int f = field.index, w = field.WidgetIndex();
  const std::u16string title = engine.GetFormFieldTitle(f);
  switch (edit.row) {
    case InspectorRow::kPage:
      return engine.SetFormFieldPage(w, v.page);
    case InspectorRow::kName:
      return RenameField(engine, f, v.name, prompts);
    case InspectorRow::kChoice: {
      const int changed = SetFieldChoicesByTitle(engine, QString::fromStdU16String(title), v.choices);
      if (v.choices.isEmpty()) {
        // No option is left to be chosen.
        engine.SetFormFieldValue(f, u"");
        engine.SetFormFieldDefaultValue(f, u"");
      } else if (changed == 1) {
        // Only after the engine has taken the new options: a value that named a removed one must
        // not survive, and the settling checks against the new list.
        SettleChoiceValues(engine, f, QString::fromStdU16String(title), v.choices, ChoiceChange::kOptions);
      }
      return changed;
    }
    case InspectorRow::kContent:
    case InspectorRow::kDefaultContent: {
      // Only a list with multiple selection has its text cleaned into '\r' lines. Any other field
      // gets the text as typed.
      const bool multiple =
          engine.GetFormFieldType(f) == kChoiceField && engine.GetFormFieldChoiceType(f) == kMultipleSelection;
      const QString& text = edit.row == InspectorRow::kContent ? v.content : v.default_content;
      // A push button shows its content as its caption; it has no value.
      if (engine.GetFormFieldType(f) == kPushButtonField)
        return edit.row == InspectorRow::kContent ? engine.SetFormFieldCaption(f, text.toStdU16String()) : kNoRule;
      const std::u16string value = (multiple ? SelectionLines(text) : text).toStdU16String();
      return edit.row == InspectorRow::kContent ? engine.SetFormFieldValue(f, value)
                                                : engine.SetFormFieldDefaultValue(f, value);
    }
    case InspectorRow::kDescription:
      return engine.SetFormFieldDescription(f, v.description.toStdU16String());
    case InspectorRow::kBackColor:
      return SetWidgetColor(engine, w, true, field.fill_color_kind, v.back_color);
    case InspectorRow::kBorderColor:
      return SetWidgetColor(engine, w, false, field.stroke_color_kind, v.border_color);
    case InspectorRow::kBorderWidth:
      // The width row passes the present style and no dash text, which makes SetBorder keep the
      // widget's own dashes. A negative width counts as 0.
      return SetBorder(engine, w, UserUnitToPoints(std::max(0.0, v.border_width), edit.unit),
                       engine.GetFormFieldBorderStyle(w), {}, edit);
    case InspectorRow::kBorderStyle:
    case InspectorRow::kBorderDash:
      // The reverse of the width row: the present width goes back in as the engine gave it,
      // without conversion from the user's unit. Style and dash share this call because the engine
      // sets them together.
      return SetBorder(engine, w, engine.GetFormFieldBorderProperty(w, field_border::kWidth), v.border_style, v.dash,
                       edit);
    case InspectorRow::kTabOrder:
      return engine.SetFormFieldTabOrder(w, std::max(0, v.tab_order));
    case InspectorRow::kTextColor: {
      // A CMYK text stays in CMYK. Any other is set as RGB: a grey "0 g" text must take the chosen colour too.
      const EditorColor color = v.text_color.value_or(EditorColor{});
      // The engine tells the colour space by the number of components, and four of them mean CMYK.
      if (engine.GetFormFieldColorType(w) == kCmykComponents) {
        const Cmyk c = ToCmyk(color);
        return engine.SetFormFieldColorCMYK(w, c.c, c.m, c.y, c.k);
      }
      const Rgb c = Split(color);
      return engine.SetFormFieldColor(w, c.red, c.green, c.blue);
    }
    case InspectorRow::kTextSize:
      return engine.SetFormFieldTextSize(w, std::max(0.0, v.text_size));
    case InspectorRow::kMaxLength:
      // 0 lifts the limit and keeps the value.
      return engine.SetFormFieldMaxLen(w, std::max(0, v.max_length));
    case InspectorRow::kTextAlignment:
      // Values outside the range go to its nearest end: 5 becomes 2 and -1 becomes 0.
      return engine.SetFormFieldAlignment(w, std::clamp(v.alignment, 0, 2));
    case InspectorRow::kTextOptions:
      return SetFieldTextFlagsByTitle(engine, QString::fromStdU16String(title), v.text_flags);
    case InspectorRow::kFont:
      return SetFieldFont(engine, w, v.font_name);
    case InspectorRow::kStyle:
      // The same row carries two meanings. From the palette it is a paint mode, which may be
      // absent; from the inspector it is the position of an item in a list, whose meaning depends
      // on the field type below.
      if (edit.from_palette) return v.paint ? SetFillMode(engine, field, *v.paint) : kNoRule;
      switch (engine.GetFormFieldType(f)) {
        case kCheckBoxField:
        case kRadioField:
          return engine.SetFormFieldCheckStyle(w, std::clamp(v.style_item, 0, kLastCheckStyle), kMarkCentred);
        case kChoiceField: {
          const QString name = QString::fromStdU16String(title);
          // The items count from 0 and the choice types from 1: item 0 gives type 1 and item 3
          // type 4. Clamping before the addition keeps a stray 9 at type 4.
          const int result = SetFieldChoiceTypeByTitle(engine, name, std::clamp(v.style_item, 0, 3) + 1);
          // Runs after the type has changed, since the settling reads the new kind from the
          // engine. With kKind, a field in which nothing was chosen stays so.
          if (result == 1) SettleChoiceValues(engine, f, name, OptionsOf(engine, f), ChoiceChange::kKind);
          return result;
        }
        default:
          return kNoRule;
      }
    case InspectorRow::kBehaviour: {
      const BehaviourFlags& b = v.behaviour;
      // All five flags are sent, in this order, even when one of them is refused.
      const int results[] = {engine.SetFormFieldVisible(w, b.visible), engine.SetFormFieldPrintable(w, b.printable),
                             engine.SetFormFieldReadOnly(w, b.read_only), engine.SetFormFieldNoExport(w, b.no_export),
                             engine.SetFormFieldRequired(w, b.required)};
      // One accepted flag is enough for 1, so that ApplyFieldProperty redraws the widget after a
      // partial change too.
      return std::ranges::any_of(results, [](int r) { return r == 1; }) ? 1 : 0;
    }
    default:
      return kNoRule;
  }
}

}  // namespace

// Applies one row, then rebuilds the appearance stream, which is what a viewer draws for the
// widget. Only a result of exactly 1 does so: 0 and kNoRule leave the widget as it was drawn.
int ApplyFieldProperty(TZaltoPDF& engine, const PageObject& field, const PropertyEdit& edit, Prompts& prompts) {
  const int result = ApplyFieldRow(engine, field, edit, prompts);
  if (result == 1) engine.UpdateAppearanceStream(field.WidgetIndex());
  return result;
}

// Works like ApplyFieldRow, with the same results, but calls no appearance update of its own.
// Several rows depend on whether the palette or the inspector sent the edit.
int ApplyAnnotationProperty(TZaltoPDF& engine, const PageObject& annotation, const PropertyEdit& edit) {
  using annot_tag::kAuthor, annot_tag::kName, annot_tag::kSubject;
  const ObjectProperties& v = edit.value;
  const int a = annotation.index;
  switch (edit.row) {
    case InspectorRow::kName:
      return engine.SetAnnotStrProperty(a, kName, v.name.toStdU16String());
    case InspectorRow::kAuthor:
      return engine.SetAnnotStrProperty(a, kAuthor, v.author.toStdU16String());
    case InspectorRow::kSubject:
      return engine.SetAnnotStrProperty(a, kSubject, v.subject.toStdU16String());
    case InspectorRow::kContent:
      return engine.SetAnnotContents(a, v.content.toStdU16String());
    case InspectorRow::kBorderColor: {
      // An empty colour does not remove the border, as it does for a field: nothing changes and
      // the result is 0.
      if (!v.border_color) return 0;
      const Rgb c = Split(*v.border_color);
      return engine.SetAnnotBorderColor(a, c.red, c.green, c.blue);
    }
    case InspectorRow::kBorderWidth:
      if (edit.from_palette) return kNoRule;
      // The style and both dash lengths are passed as 0 here; the palette's kBorderStyle row is
      // the one that takes them from the edit.
      return engine.SetAnnotBorderStyle(a, UserUnitToPoints(std::max(0.0, v.border_width), edit.unit), 0, 0, 0);
    case InspectorRow::kStyle:
    case InspectorRow::kImage:
      // The inspector's style and image are not set in place: the annotation is made anew with the
      // edit.
      return edit.from_palette ? kNoRule : RecreateAnnotation(engine, annotation, edit);
    case InspectorRow::kBorderStyle: {
      // The other way round from the rows above: only the palette sets a border style on an
      // annotation.
      if (!edit.from_palette) return kNoRule;
      using annot_tag::kBorderWidth;
      // An empty or unreadable dash text falls back on default lengths instead of failing the
      // edit.
      const DashLengths dash = ParseDashText(v.dash).value_or(DashLengths{});
      // The width is read back from the annotation and passed on unconverted; only the dash
      // lengths come in the user's unit.
      return engine.SetAnnotBorderStyle(a, engine.GetAnnotDblProperty(a, kBorderWidth), v.border_style,
                                        UserUnitToPoints(dash.on, edit.unit), UserUnitToPoints(dash.off, edit.unit));
    }
    default:
      return kNoRule;
  }
}

}  // namespace veldomark::app
