/*
 * Pure functions that turn a PaletteContext snapshot into what the palette may offer.
 * PaletteEnablingOf branches on the insert code: from 0 up, the rules read the code's kind and the
 * insertion's state; below that, the edit flags and the number of selected objects. StylePageOf
 * makes the same split to pick a style page.
 */
#include "app/editor/palette/palette_rules.h"

#include "app/editing/insert_codes.h"
#include "app/editor/tools/insert_tools.h"

namespace veldomark::app {
namespace {

using namespace insert_code;

bool IsNote(int code) { return NoteIconOf(code).has_value(); }

PaletteEnabling InsertEnabling(const PaletteContext& c) {
  const int code = c.insert_code;
  // A code without a known kind gets the rules of a shape.
  const InsertKind kind = InsertKindOf(code).value_or(InsertKind::kShape);
  const bool text = kind == InsertKind::kText;
  const bool field = kind == InsertKind::kField;
  const bool free_text = code == kFreeText;
  PaletteEnabling e;
  // A barcode waits for accepted data and a free-hand drawing for its first stroke; other kinds
  // can be inserted at once.
  e.apply = (kind != InsertKind::kBarcode || c.barcode_accepted) && (code != kFreeHand || c.strokes_drawn);
  e.cancel = true;
  e.fill = ((text || field || kind == InsertKind::kShape || kind == InsertKind::kBarcode) && code != kLine &&
            code != kFreeHand) ||
           IsArrow(code) || free_text;
  // Both colours read e.fill, so it is set before them. For a shape that can be filled, kFill
  // enables just the brush colour, kBorder just the pen colour and kBorderAndFill both; text gets
  // no brush colour.
  e.pen_color = (e.fill && c.fill != FillMode::kFill) || code == kLine || code == kFreeHand;
  e.brush_color = e.fill && c.fill != FillMode::kBorder && !text && code != kFreeHand;
  e.text_color = text || field || free_text;
  e.pen = text || field || kind == InsertKind::kShape || free_text;
  e.align = text || field || free_text;
  e.text = text || field;
  e.font = e.text || (kind == InsertKind::kBarcode && c.barcode_font);
  e.style = text || code == kFieldRadio || code == kFieldCheckbox || code == kFieldListBox || code == kFieldCombo ||
            IsNote(code) || code == kStamp;
  e.choice = code == kFieldListBox || code == kFieldCombo;
  e.barcode = code == kBarcode;
  e.transparency = text || kind == InsertKind::kImage || kind == InsertKind::kShape || kind == InsertKind::kBarcode;
  e.smooth = code == kFreeHand;
  e.keep_ratio = (kind != InsertKind::kBarcode && code != kCircle && code != kFreeHand) ||
                 (kind == InsertKind::kBarcode && c.barcode_linear);
  e.fill_without_border = kind != InsertKind::kBarcode;
  e.field_border_styles = field || kind == InsertKind::kAnnotation;
  return e;
}

// With nothing selected in editor mode, the settings with `!any ||` stay enabled whatever the
// flags say, while style and choice need a selection. Cancel, here the deletion, does not ask for
// editor mode. Apply, barcode, transparency and smoothing keep their default of false.
PaletteEnabling SelectionEnabling(const PaletteContext& c) {
  const EditFlags& f = c.flags;
  const bool any = c.selected > 0;
  const bool em = c.editor_mode;
  PaletteEnabling e;
  e.cancel = f.can_delete && any;
  e.fill = em && (!any || f.can_fill);
  e.text_color = em && (!any || f.can_color_text);
  e.pen_color = em && (!any || f.can_color_border);
  e.brush_color = em && (!any || f.can_color_back);
  e.pen = em && (!any || f.can_style_border);
  e.align = em && (!any || f.can_align_text);
  e.text = em && (!any || f.can_edit_text);
  e.font = e.text;
  e.style = em && any &&
            (f.can_style_stamp || f.can_style_note || f.can_style_choice || f.can_style_check || f.can_style_text);
  e.choice = em && any && f.can_edit_choice;
  e.keep_ratio = em && f.can_resize;
  return e;
}

}  // namespace

PaletteEnabling PaletteEnablingOf(const PaletteContext& context) {
  // These two members default to true, so they are cleared by name; the others are false already.
  if (!context.document) return {.fill_without_border = false, .field_border_styles = false};
  return context.InsertMode() ? InsertEnabling(context) : SelectionEnabling(context);
}

std::optional<StylePage> StylePageOf(const PaletteContext& c) {
  if (c.InsertMode()) {
    const int code = c.insert_code;
    if (code == kText) return StylePage::kText;
    if (code == kFieldRadio || code == kFieldCheckbox) return StylePage::kCheck;
    if (code == kFieldListBox || code == kFieldCombo) return StylePage::kChoice;
    if (IsNote(code)) return StylePage::kNote;
    if (code == kStamp) return StylePage::kStamp;
    return std::nullopt;
  }
  // When several style flags are set, the first match wins, so the order of these tests ranks the
  // pages.
  if (c.flags.can_style_check) return StylePage::kCheck;
  if (c.flags.can_style_choice) return StylePage::kChoice;
  if (c.flags.can_style_note) return StylePage::kNote;
  if (c.flags.can_style_stamp) return StylePage::kStamp;
  if (c.flags.can_style_text) return StylePage::kText;
  return std::nullopt;
}

}  // namespace veldomark::app
