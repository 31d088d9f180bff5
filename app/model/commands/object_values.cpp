/*
 * Moves the value of a form field or comment from the engine to the object pop-up and back.
 * ReadObjectValue selects the object's page, then lets ReadField or ReadComment choose an editor
 * and fill in the texts and colour. ApplyObjectValue reverses this: the editor kind and the link
 * flag set while reading decide which member is written and to which property. Multiple choices
 * travel as one string separated by carriage returns.
 */
#include "app/model/commands/object_values.h"

#include "app/model/commands/changes.h"
#include "app/model/summaries/form_fields.h"
#include "app/model/util/text.h"
#include "engine/api/facade_codes.h"
#include "engine/api/zalto_pdf.h"
#include "platform/system/numbers.h"

namespace veldomark::app {
namespace {

/// The number of a colour's components.
enum class FieldColorType { kGray = 1, kRGB = 3 };

// Components run from 0 to 1, so 0.2 gives 51; the clamp keeps an out-of-range 1.2, which would
// give 306, at 255.
QColor FromComponents(double red, double green, double blue) {
  const auto channel = [](double value) { return std::clamp(RoundNearest(value * 255), 0, 255); };
  return QColor(channel(red), channel(green), channel(blue));
}

// Brings all line ends to a single carriage return. The pair has to go first, or its line feed
// would turn into a second return.
QString Lines(const QString& value) { return QString(value).replace("\r\n", "\r").replace('\n', '\r'); }

void ReadField(TZaltoPDF& engine, int index, ObjectValue& shown) {
  const QString title = FromWide(engine.GetFormFieldTitle(index));
  const QString value = FromWide(engine.GetFormFieldValue(index));
  const QString default_value = FromWide(engine.GetFormFieldDefaultValue(index));
  shown.label = title + " :";
  if (engine.GetFormFieldType(index) == field_type::kText) {
    shown.masked = engine.GetFormFieldTextFlags(index, field_text_flag::kPassword) == 1;
    // A password field gets the single-line editor even when its multiline flag is set.
    const bool multiline = engine.GetFormFieldTextFlags(index, field_text_flag::kMultiline) == 1 && !shown.masked;
    shown.editor = multiline ? ValueEditor::kMemo : ValueEditor::kLine;
    shown.text = value;
    shown.max_length = std::max(engine.GetFormFieldMaxLen(index), 0);
    // Extends the title that ReadObjectValue has already set, so that assignment must come before
    // the call to ReadField.
    if (shown.max_length > 0) shown.title = Tr("%s [%d car.]", shown.title, shown.max_length);
    shown.defaults = {default_value};
  } else if (engine.GetFormFieldType(index) == field_type::kChoice) {
    for (int sub = 1, count = engine.GetFormFieldSubCount(index); sub <= count; ++sub) {
      shown.options += FromWide(engine.GetFormFieldSubName(index, sub));
    }
    switch (engine.GetFormFieldChoiceType(index)) {
      case choice_type::kMultiSelectList:
        shown.editor = ValueEditor::kList;
        shown.multiple = true;
        // A value of "a\r\nb" gives the two choices "a" and "b"; an empty value gives none.
        shown.chosen = Lines(value).split('\r', Qt::SkipEmptyParts);
        shown.defaults = Lines(default_value).split('\r', Qt::SkipEmptyParts);
        break;
      case choice_type::kComboBox:
        shown.editor = ValueEditor::kDropDown;
        break;
      // The value goes into `text` as well as `chosen`, because ApplyObjectValue writes `text` for
      // this editor.
      case choice_type::kEditableComboBox:
        shown.editor = ValueEditor::kEditableDropDown;
        shown.text = value;
        break;
      default:
        shown.editor = ValueEditor::kList;
        break;
    }
    // Single-choice fields keep the whole value as one entry, without splitting it at line ends.
    if (!shown.multiple) {
      shown.chosen = {value};
      shown.defaults = {default_value};
    }
  }
  const auto color = [&](int component) { return engine.GetFormFieldBackgroundColor(index, component); };
  // The engine's component count is used directly as the enum value. Any count other than 1 or 3
  // matches no case and leaves the colour invalid, which means the style's own.
  switch (static_cast<FieldColorType>(engine.GetFormFieldBackgroundColorType(index))) {
    case FieldColorType::kGray:
      shown.color = Qt::gray;
      break;
    case FieldColorType::kRGB:
      shown.color = FromComponents(color(1), color(2), color(3));
      break;
  }
}

void ReadComment(TZaltoPDF& engine, int index, ObjectValue& shown) {
  const auto text = [&](int tag) { return FromWide(engine.GetAnnotStrProperty(index, tag)); };
  const auto number = [&](int tag) { return engine.GetAnnotDblProperty(index, tag); };
  const QString subtype = text(annot_tag::kSubtype);
  shown.title = Format("%s [%s]", text(annot_tag::kSubject), subtype);
  shown.editor = ValueEditor::kMemo;
  // For a link the memo edits the address instead of the contents; the flag later sends the text
  // back to the same property.
  if (subtype.compare("Link", Qt::CaseInsensitive) == 0) {
    shown.link = true;
    shown.base_url = FromWide(engine.GetBaseURL());
    shown.label = Tr("Base URL : %s", shown.base_url);
    shown.text = text(annot_tag::kUrl);
  } else {
    shown.label = Format("%s, %s", text(annot_tag::kAuthor), PDFDateToText(text(annot_tag::kModified)));
    shown.text = text(annot_tag::kContents);
  }
  const QString kind = text(annot_tag::kColorSpace).toUpper();
  if (kind == "GRAY") {
    shown.color = Qt::gray;
  } else if (kind == "RGB") {
    shown.color = FromComponents(number(annot_tag::kRed), number(annot_tag::kGreen), number(annot_tag::kBlue));
  } else if (kind == "CMYK") {
    const double black = number(annot_tag::kBlack);
    // Black darkens what each ink leaves: cyan 0.2 with black 0.5 gives a red of 0.8 * 0.5 = 0.4,
    // or 102 of 255.
    const auto ink = [&](int tag) { return (1 - number(tag)) * (1 - black); };
    shown.color = FromComponents(ink(annot_tag::kCyan), ink(annot_tag::kMagenta), ink(annot_tag::kYellow));
  }
}

}  // namespace

bool CanApplyObjectEdit(const TDocItem& document, ObjectRef::Kind kind) {
  return document.Allows(Right::kComment) || (kind == ObjectRef::Kind::kField && document.Allows(Right::kFillIn));
}

// Resetting changes the field's value, so it follows the rule for editing; comments have nothing
// to reset to.
bool CanResetFieldValue(const TDocItem& document, ObjectRef::Kind kind) {
  return kind == ObjectRef::Kind::kField && CanApplyObjectEdit(document, kind);
}

// Either right is enough: a document that forbids copying but allows accessibility still lets its
// content be copied.
bool CanCopyContent(const TDocItem& document) {
  return document.Allows(Right::kCopy) || document.Allows(Right::kAccessibility);
}

bool CanAnnotate(const TDocItem& document) { return document.Allows(Right::kComment); }

std::optional<ObjectValue> ReadObjectValue(Workspace& workspace, const TDocItem& document, const ObjectRef& object) {
  const EngineScope engine(document);
  // A comment's index counts within its page, so the page must be selected before any property is
  // read.
  if (!engine || engine->SelectPage(object.page) != 1) return std::nullopt;
  ObjectValue shown;
  if (object.kind == ObjectRef::Kind::kField) {
    if (engine->GetFormFieldReadOnly(object.index) == 1) {
      workspace.prompts.Tell(Severity::kError, Tr("Ce champ est en lecture seule !"));
      return std::nullopt;
    }
    shown.title = object.kind_text;
    ReadField(*engine, object.index, shown);
  } else {
    // A widget annotation is the on-page appearance of a form field, which is edited as a field;
    // it yields nothing here, without a message.
    if (FromWide(engine->GetAnnotStrProperty(object.index, annot_tag::kSubtype)) == "Widget") return std::nullopt;
    ReadComment(*engine, object.index, shown);
  }
  return shown;
}

bool ApplyObjectValue(Workspace& workspace, TDocItem& document, const ObjectRef& object, const ObjectValue& value) {
  if (!CanApplyObjectEdit(document, object.kind)) return false;
  const EngineScope engine(document);
  if (!engine || engine->SelectPage(object.page) != 1) return false;
  // An editable drop-down is not counted here, since the user may have typed a value that is not
  // among its options.
  const bool chooses = value.editor == ValueEditor::kList || value.editor == ValueEditor::kDropDown;
  const QString text = chooses ? value.chosen.join('\r') : value.text;
  int done = 0;
  if (object.kind == ObjectRef::Kind::kField) {
    // Checked again at writing, this time without a message, as the caller may not have come
    // through ReadObjectValue.
    if (engine->GetFormFieldReadOnly(object.index) == 1) return false;
    done = engine->SetFormFieldValue(object.index, ToWide(text));
  } else {
    done = engine->SetAnnotStrProperty(object.index, value.link ? annot_tag::kUrl : annot_tag::kContents, ToWide(text));
  }
  // Only an accepted write is recorded as a change, and only for the object's own page.
  if (done != 1) return false;
  UpdateDocument(workspace, document, Tr("Modification de l'objet"), DocumentChange::OfPages({object.page}));
  return true;
}

}  // namespace veldomark::app
