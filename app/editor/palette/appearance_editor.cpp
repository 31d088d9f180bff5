/*
 * Carries appearance settings from the controls to two places: the appearance model and the
 * objects selected on the active page. Setters that touch the model do so first, so the choice is
 * kept even with nothing selected. Text and border colours, fill and text size are then offered to
 * the selected characters, and go on to the selected objects only when the characters did not take
 * them. The editor surface is looked up anew at each call and no pointer to it is kept, so a
 * change of active view needs no notice here. Transparency and smoothing stop at the model.
 */
#include "app/editor/palette/appearance_editor.h"

#include "app/editing/properties/dash_text.h"
#include "app/editor/editor_surface.h"
#include "app/editor/pickers/dash_list.h"
#include "app/editor/tools/barcode_insert_tool.h"
#include "app/model/documents/doc_item.h"
#include "app/model/translation.h"
#include "app/model/workspace.h"
#include "app/ui/diagram/point_block.h"
#include "app/viewer/document_views.h"
#include "app/viewer/page_view.h"

namespace veldomark::app {
namespace {

/// The fill gallery's entry as the way a text or path is painted: the gallery starts with the border alone.
PaintStyle PaintOf(FillMode fill) {
  switch (fill) {
    case FillMode::kBorder:
      return PaintStyle::kStroke;
    case FillMode::kFill:
      return PaintStyle::kFill;
    case FillMode::kBorderAndFill:
      return PaintStyle::kFillAndStroke;
    case FillMode::kNeither:
      return PaintStyle::kInvisible;
  }
  // Reached only by a value outside the four entries, which is then painted with both fill and
  // border.
  return PaintStyle::kFillAndStroke;
}

/// Lengths of the pickers are in the user's unit, the model's in points.
constexpr QChar kSeparator = '.';

}  // namespace

// Packs red into the lowest byte and blue into the highest: red 255, green 128, blue 0 gives 255 +
// 256 * 128 = 33023. Alpha is dropped.
std::optional<EditorColor> EditorColorOf(const QColor& color) {
  if (!color.isValid()) return std::nullopt;
  return EditorColor{color.red() + 256 * color.green() + 65536 * color.blue()};
}

// Holds references only, so the workspace, the views and the model must outlive the editor.
AppearanceEditor::AppearanceEditor(Workspace& workspace, DocumentViews& views, AppearanceModel& model)
    : workspace_(workspace), views_(views), model_(model) {}

// The cast also gives null when a view is active but its interaction is of another kind, so
// callers have one test for both cases.
EditorSurface* AppearanceEditor::Surface() const {
  PageView* view = views_.Active();
  return view ? dynamic_cast<EditorSurface*>(&view->Interaction()) : nullptr;
}

Unit AppearanceEditor::UserUnit() const { return (*workspace_.settings).ui.measures; }

// Without an editor surface only the document and the fill are filled in; the other fields keep
// their defaults, which leaves the editor mode off.
PaletteContext AppearanceEditor::Context() const {
  PaletteContext context;
  context.document = workspace_.documents.Active() != nullptr && views_.Active();
  context.fill = Settings().fill;
  const EditorSurface* surface = Surface();
  if (!surface) return context;
  context.editor_mode = true;
  context.insert_code = surface->InsertCode();
  // A freehand insertion counts as a new object even while it has no block yet.
  context.new_object = context.InsertMode() && !surface->InsertWritten() &&
                       (surface->NewObjectBlock() != nullptr || context.insert_code == insert_code::kFreeHand);
  // One point alone does not count as a stroke; the second one does.
  if (const auto* stroke = dynamic_cast<const PointBlock*>(surface->NewObjectBlock()))
    context.strokes_drawn = stroke->Points().size() > 1;
  if (const auto* inserted = dynamic_cast<const BarcodeInsertTool*>(surface->Insertion())) {
    const BarcodeSettings& barcode = inserted->Settings();
    context.barcode_accepted = inserted->Ready();
    // Relies on the order of the enum: a symbology placed after kInterleaved2of5 does not count as
    // linear.
    context.barcode_linear = barcode.symbology <= Symbology::kInterleaved2of5;
    // Only EAN-13 and UPC draw readable digits in a font.
    context.barcode_font = barcode.symbology == Symbology::kEan13 && barcode.style >= 2 && barcode.style <= 4;
  }
  context.selected = static_cast<int>(surface->Selection().size());
  context.flags = surface->Rules().flags;
  return context;
}

// A negative insert code means that no insertion is pending. While one is, the settings belong to
// the object being inserted, even if others are still selected.
bool AppearanceEditor::AddressesSelection() const {
  const EditorSurface* surface = Surface();
  return surface && !surface->Selection().empty() && surface->InsertCode() < 0;
}

void AppearanceEditor::EditSelected(
    const std::function<bool(Workspace&, TDocItem&, int, PageObjectList&, std::span<const int>)>& edit) {
  // This test also proves that Surface() is not null in the next line.
  if (!AddressesSelection()) return;
  Surface()->Commands().EditSelection(edit);
}

void AppearanceEditor::ApplyRow(const PropertyEdit& edit) {
  if (!AddressesSelection()) return;
  // The caller's edit stays as it was; the copy says in which unit and with which decimal
  // separator its values are to be read.
  PropertyEdit palette_edit = edit;
  palette_edit.unit = UserUnit();
  palette_edit.separator = kSeparator;
  Surface()->Commands().ApplyProperty(palette_edit);
}

// Callers leave the objects alone when this returns true, so one choice is never applied to both
// the characters and their object. With no selection addressed it returns false, and the
// EditSelected that follows does nothing either.
bool AppearanceEditor::CharactersTook(const PropertyEdit& edit) {
  if (!AddressesSelection()) return false;
  PropertyEdit palette_edit = edit;
  palette_edit.unit = UserUnit();
  palette_edit.from_palette = true;
  return Surface()->Commands().ApplyToSelectedCharacters(palette_edit).has_value();
}

void AppearanceEditor::SetColor(PaletteColor which, const QColor& color) {
  model_.Change([&](AppearanceSettings& look) {
    switch (which) {
      case PaletteColor::kText:
        look.text_color = color;
        break;
      case PaletteColor::kBorder:
        look.border_color = color;
        break;
      case PaletteColor::kBackground:
        look.background_color = color;
        break;
    }
  });
  // The background belongs to the object as a whole here, so it is never offered to characters.
  if (which != PaletteColor::kBackground) {
    PropertyEdit edit{.row = which == PaletteColor::kText ? InspectorRow::kTextColor : InspectorRow::kBorderColor};
    (which == PaletteColor::kText ? edit.value.text_color : edit.value.border_color) = EditorColorOf(color);
    if (CharactersTook(edit)) return;
  }
  EditSelected([&](Workspace& w, TDocItem& d, int page, PageObjectList& list, std::span<const int> at) {
    return ApplyObjectsColor(w, d, page, list, at, which, EditorColorOf(color), false);
  });
}

// The gallery's own value goes into the model, while characters and objects receive its
// translation by PaintOf.
void AppearanceEditor::SetFill(FillMode fill) {
  model_.Change([&](AppearanceSettings& look) { look.fill = fill; });
  PropertyEdit edit{.row = InspectorRow::kStyle};
  edit.value.paint = PaintOf(fill);
  if (CharactersTook(edit)) return;
  EditSelected([&](Workspace& w, TDocItem& d, int page, PageObjectList& list, std::span<const int> at) {
    return ApplyObjectsFillMode(w, d, page, list, at, PaintOf(fill), false);
  });
}

void AppearanceEditor::SetAlignment(ContentAlignment alignment) {
  model_.Change([&](AppearanceSettings& look) { look.alignment = alignment; });
  // Alignment goes straight to the objects, with no step for selected characters.
  EditSelected([&](Workspace& w, TDocItem& d, int page, PageObjectList& list, std::span<const int> at) {
    return ApplyObjectsTextAlign(w, d, page, list, at, static_cast<int>(alignment), false);
  });
}

void AppearanceEditor::SetBorderWidth(double width) {
  const Unit unit = UserUnit();
  // The model stores points, but the objects' edit takes the width as entered, together with its
  // unit. Passing on the converted value would convert it twice.
  model_.Change([&](AppearanceSettings& look) { look.border_width = UserUnitToPoints(width, unit); });
  EditSelected([&](Workspace& w, TDocItem& d, int page, PageObjectList& list, std::span<const int> at) {
    return ApplyObjectsBorderWidth(w, d, page, list, at, width, unit, false);
  });
}

void AppearanceEditor::SetBorderStyle(int style, const QString& pattern) {
  const Unit unit = UserUnit();
  const bool dashed = style == static_cast<int>(BorderStyle::kDashed);
  // A pattern whose first length is 0 draws nothing: it stands for the solid style.
  const DashList dashes = DashList::Parse(pattern);
  // The count is tested first because item 1, the first length, exists only from two items on.
  const bool empty = dashed && (dashes.Count() < 2 || dashes.Items().at(1).toDouble() == 0);
  const int applied = empty ? static_cast<int>(BorderStyle::kSolid) : style;
  // A dashed choice with first length 0 therefore reaches the objects as the solid style with the
  // title "[] 0"; a usable pattern passes through unchanged.
  const QString title = empty ? QStringLiteral("[] 0") : pattern;
  model_.Change([&](AppearanceSettings& look) {
    look.border_style = static_cast<BorderStyle>(applied);
    // The model's last usable dash pattern survives a solid or empty choice, and also a pattern
    // that cannot be converted to points.
    if (dashed && !empty)
      look.dash_title =
          ConvertDashText(pattern, true, DashDirection::kToPoints, unit, kSeparator).value_or(look.dash_title);
  });
  EditSelected([&](Workspace& w, TDocItem& d, int page, PageObjectList& list, std::span<const int> at) {
    return ApplyObjectsBorderStyle(w, d, page, list, at, applied, dashed ? title : QString(), unit, kSeparator, false);
  });
}

// The size is passed on without a unit, unlike the border width, and the model stores it as given.
void AppearanceEditor::SetTextSize(double size) {
  model_.Change([&](AppearanceSettings& look) { look.text_size = size; });
  PropertyEdit edit{.row = InspectorRow::kTextSize};
  edit.value.text_size = size;
  if (CharactersTook(edit)) return;
  EditSelected([&](Workspace& w, TDocItem& d, int page, PageObjectList& list, std::span<const int> at) {
    return ApplyObjectsTextSize(w, d, page, list, at, size, false);
  });
}

// The identifier stays in the model; the selection is given the font by name alone.
void AppearanceEditor::SetFont(const QString& name, int font_id) {
  model_.Change([&](AppearanceSettings& look) {
    look.font_name = name;
    look.font_id = font_id;
  });
  PropertyEdit edit{.row = InspectorRow::kFont};
  edit.value.font_name = name;
  ApplyRow(edit);
}

void AppearanceEditor::SetTextSpacing(const std::array<double, 4>& values, const std::array<double, 4>& before) {
  const Unit unit = UserUnit();
  // The array's order is character, word and line spacing, then horizontal scale. The scale is no
  // length, so it is stored unconverted.
  model_.Change([&](AppearanceSettings& look) {
    look.char_spacing = UserUnitToPoints(values[0], unit);
    look.word_spacing = UserUnitToPoints(values[1], unit);
    look.line_spacing = UserUnitToPoints(values[2], unit);
    look.horizontal_scale = values[3];
  });
  // The line spacing is for new texts alone.
  const InspectorRow rows[] = {InspectorRow::kCharSpacing, InspectorRow::kWordSpacing, InspectorRow::kHorizontalScale};
  // Maps each row to its place in the array, stepping over index 2, the line spacing.
  const int value_of[] = {0, 1, 3};
  for (int i = 0; i < 3; ++i) {
    const double value = values[value_of[i]];
    // With values {1, 0, 2, 100} and before {0, 0, 1, 100} only the character spacing is applied:
    // the word spacing and scale are equal, and the line spacing has no row. Untouched values thus
    // do not level out objects that differ in them.
    if (value == before[value_of[i]]) continue;
    PropertyEdit edit{.row = rows[i]};
    if (i == 0) edit.value.char_spacing = value;
    if (i == 1) edit.value.word_spacing = value;
    if (i == 2) edit.value.horz_scaling = value;
    ApplyRow(edit);
  }
}

void AppearanceEditor::SetObjectStyle(StylePage page, int item) {
  // Only a stamp from 0 to 13 is remembered for new objects; items of the other pages go to the
  // selection alone.
  if (page == StylePage::kStamp && item >= 0 && item < 14)
    model_.Change([&](AppearanceSettings& look) { look.stamp = item; });
  PropertyEdit edit{.row = InspectorRow::kStyle};
  edit.value.style_item = item;
  ApplyRow(edit);
}

void AppearanceEditor::SetStampImage(const QString& file) {
  PropertyEdit edit{.row = InspectorRow::kImage};
  edit.value.image_file = file;
  ApplyRow(edit);
}

void AppearanceEditor::SetChoices(const QString& comma_text) {
  PropertyEdit edit{.row = InspectorRow::kChoice};
  // "Oui, Non" gives two choices. Empty parts are dropped, so an empty text gives an empty list.
  edit.value.choices = comma_text.split(QStringLiteral(", "), Qt::SkipEmptyParts);
  ApplyRow(edit);
}

void AppearanceEditor::SetTransparency(int percent) {
  // Values out of range are pulled to the nearer end: 120 is stored as 100.
  model_.Change([&](AppearanceSettings& look) { look.transparency = std::clamp(percent, 0, 100); });
}

void AppearanceEditor::SetSmoothing(int level) {
  model_.Change([&](AppearanceSettings& look) {
    // The switch follows from the clamped level, so the two cannot disagree: level 0, or anything
    // below it, turns smoothing off.
    look.smoothing = std::clamp(level, 0, 10);
    look.smooth_strokes = look.smoothing > 0;
  });
}

void AppearanceEditor::ResetAppearance() {
  // Refusing returns before the model or the selection is touched.
  if (!workspace_.prompts.Confirm(Tr("Désirez-vous remplacer les paramètres actuels de") + '\n' +
                                  Tr("l'apparence des objets par les paramètres par défaut ?")))
    return;
  // Each reaches the selection as the user's own choice would.
  const AppearanceSettings defaults;
  SetColor(PaletteColor::kText, defaults.text_color);
  SetColor(PaletteColor::kBorder, defaults.border_color);
  SetColor(PaletteColor::kBackground, defaults.background_color);
  model_.Change([&](AppearanceSettings& look) {
    look.font_name = defaults.font_name;
    look.font_id = defaults.font_id;
    look.text_size = defaults.text_size;
    look.alignment = defaults.alignment;
    look.border_style = defaults.border_style;
    look.border_width = defaults.border_width;
    look.fill = defaults.fill;
  });
}

}  // namespace veldomark::app
