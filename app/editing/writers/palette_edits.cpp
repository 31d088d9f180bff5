// The object palette's edits of the selection: each sets one row of the typed record and applies it as the
// inspector would, with the palette's own rules for fields' fill modes and annotations' borders.
#include "app/editing/properties/object_property_edits.h"

namespace veldomark::app {
namespace {

// The common last step of the functions below: `edit` is taken by value, so the two flags are set
// on this call's own copy, and what `ApplyObjectProperty` returns goes back to the palette
// unchanged.
bool Apply(Workspace& workspace, TDocItem& document, int page, PageObjectList& list, std::span<const int> positions,
           PropertyEdit edit, bool insert_mode) {
  edit.insert_mode = insert_mode;
  edit.from_palette = true;
  return ApplyObjectProperty(workspace, document, page, list, positions, edit);
}

}  // namespace

// Puts the colour into the row and the value field that `which` stands for; the two are set
// together, since the row tells which field the edit is about. `color` is handed on as it came, an
// empty one included.
bool ApplyObjectsColor(Workspace& workspace, TDocItem& document, int page, PageObjectList& list,
                       std::span<const int> positions, PaletteColor which, std::optional<EditorColor> color,
                       bool insert_mode) {
  PropertyEdit edit;
  // There is no default case: a new `PaletteColor` needs a case here, or its edit would go out
  // with the row that `PropertyEdit` starts with.
  switch (which) {
    case PaletteColor::kText:
      edit.row = InspectorRow::kTextColor;
      edit.value.text_color = color;
      break;
    case PaletteColor::kBorder:
      edit.row = InspectorRow::kBorderColor;
      edit.value.border_color = color;
      break;
    case PaletteColor::kBackground:
      edit.row = InspectorRow::kBackColor;
      edit.value.back_color = color;
      break;
  }
  return Apply(workspace, document, page, list, positions, edit, insert_mode);
}

// Unlike a border's width, the size goes without a unit.
bool ApplyObjectsTextSize(Workspace& workspace, TDocItem& document, int page, PageObjectList& list,
                          std::span<const int> positions, double size, bool insert_mode) {
  PropertyEdit edit{.row = InspectorRow::kTextSize};
  edit.value.text_size = size;
  return Apply(workspace, document, page, list, positions, edit, insert_mode);
}

bool ApplyObjectsTextAlign(Workspace& workspace, TDocItem& document, int page, PageObjectList& list,
                           std::span<const int> positions, int alignment, bool insert_mode) {
  PropertyEdit edit{.row = InspectorRow::kTextAlignment};
  edit.value.alignment = alignment;
  return Apply(workspace, document, page, list, positions, edit, insert_mode);
}

// The mode goes under `kStyle` into `paint`; a border's style has its own row and field,
// `kBorderStyle` and `border_style`.
bool ApplyObjectsFillMode(Workspace& workspace, TDocItem& document, int page, PageObjectList& list,
                          std::span<const int> positions, PaintStyle mode, bool insert_mode) {
  PropertyEdit edit{.row = InspectorRow::kStyle};
  edit.value.paint = mode;
  return Apply(workspace, document, page, list, positions, edit, insert_mode);
}

bool ApplyObjectsBorderWidth(Workspace& workspace, TDocItem& document, int page, PageObjectList& list,
                             std::span<const int> positions, double width, Unit unit, bool insert_mode) {
  // The width is not converted here but travels with its unit, so the two must belong together.
  PropertyEdit edit{.row = InspectorRow::kBorderWidth, .unit = unit};
  edit.value.border_width = width;
  return Apply(workspace, document, page, list, positions, edit, insert_mode);
}

bool ApplyObjectsBorderStyle(Workspace& workspace, TDocItem& document, int page, PageObjectList& list,
                             std::span<const int> positions, int style, const QString& dash, Unit unit, QChar separator,
                             bool insert_mode) {
  // The dash stays text here, so the unit and the separator go along with it. Designated
  // initialisers must keep the order in which the members are declared.
  PropertyEdit edit{.row = InspectorRow::kBorderStyle, .unit = unit, .separator = separator};
  edit.value.border_style = style;
  edit.value.dash = dash;
  return Apply(workspace, document, page, list, positions, edit, insert_mode);
}

}  // namespace veldomark::app
