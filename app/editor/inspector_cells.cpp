/*
 * Decides how an inspector cell is edited by combining the row's fixed specification with the
 * state and values of the shown selection, and converts colours between the editor's packed number
 * and Qt.
 */
#include "app/editor/inspector_cells.h"

namespace veldomark::app {

QColor ToQColor(EditorColor color) {
  // Red sits in the lowest byte: 33023 is 255 + 256 * 128, so it gives red 255, green 128, blue 0.
  return QColor(color.value & 0xFF, (color.value >> 8) & 0xFF, (color.value >> 16) & 0xFF);
}
EditorColor FromQColor(const QColor& color) { return {color.red() + 256 * color.green() + 65536 * color.blue()}; }

// The first match wins, so a choice field's list comes before the multiline flag.
ContentMode ContentModeOf(const InspectedSelection& shown) {
  if (shown.state.content_edit) return ContentMode::kEditableList;
  if (shown.state.content_list) return ContentMode::kValueList;
  if (shown.state.content_check) return ContentMode::kChecks;
  if (shown.values.text_flags.multiline) return ContentMode::kMemo;
  return ContentMode::kLine;
}

CellEditor EditorOf(InspectorRow row, const InspectedSelection& shown) {
  const CellEditor editor = RowSpec(row).editor;
  if (row == InspectorRow::kAngle && shown.state.angle_editor) return CellEditor::kList;
  // Without a style button the row keeps the editor of its specification.
  if (row == InspectorRow::kStyle && shown.state.style_button != InlineEditor::kNone) return CellEditor::kPicker;
  return editor;
}

std::optional<StylePicker::Page> StylePageOf(InlineEditor button) {
  switch (button) {
    case InlineEditor::kCheckStyle:
      return StylePicker::Page::kCheck;
    case InlineEditor::kChoiceStyle:
      return StylePicker::Page::kChoice;
    case InlineEditor::kStampStyle:
      return StylePicker::Page::kStamp;
    case InlineEditor::kNoteStyle:
      return StylePicker::Page::kNote;
    case InlineEditor::kNone:
      break;
  }
  return std::nullopt;
}

}  // namespace veldomark::app
