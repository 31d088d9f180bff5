// The one path of every appearance setting, whichever control makes it: the palette, the appearance bar or the
// inspector's pickers. The setting goes into the appearance model, which the new object's preview and every control
// observe; with objects selected on the active page it is applied to them at once, as one change.
#pragma once

#include <QColor>
#include <QString>

#include "app/editing/properties/object_property_edits.h"
#include "app/editor/appearance_model.h"
#include "app/editor/palette/palette_rules.h"

namespace veldomark::app {

class DocumentViews;
class EditorSurface;
struct Workspace;

class AppearanceEditor {
 public:
  AppearanceEditor(Workspace& workspace, DocumentViews& views, AppearanceModel& model);

  AppearanceModel& Model() const { return model_; }
  const AppearanceSettings& Settings() const { return model_.Settings(); }
  Workspace& Work() const { return workspace_; }
  /// The active view's editor, null outside the editor's mode.
  EditorSurface* Surface() const;
  PaletteContext Context() const;
  PaletteEnabling Enabling() const { return PaletteEnablingOf(Context()); }
  /// The settings address the selected objects rather than an object being inserted.
  bool AddressesSelection() const;

  /// An invalid colour is "no colour".
  void SetColor(PaletteColor which, const QColor& color);
  void SetFill(FillMode fill);
  void SetAlignment(ContentAlignment alignment);
  /// In the user's unit.
  void SetBorderWidth(double width);
  /// The pattern in the user's unit, as the border-style picker gives it; only the dashed style reads it.
  void SetBorderStyle(int style, const QString& pattern);
  void SetTextSize(double size);
  /// The engine's identifier of the font in the active document, 0 for the engine's own choice.
  void SetFont(const QString& name, int font_id);
  /// The style picker's text page, in the user's unit: only the values that differ from `before` reach objects.
  void SetTextSpacing(const std::array<double, 4>& values, const std::array<double, 4>& before);
  /// The style picker's other pages: a stamp, a note's icon, a list's kind or a check mark.
  void SetObjectStyle(StylePage page, int item);
  /// The selected stamps show the picture of `file`.
  void SetStampImage(const QString& file);
  /// A list field's choices, joined by ", ".
  void SetChoices(const QString& comma_text);
  void SetTransparency(int percent);
  void SetSmoothing(int level);

  /// Asks, then gives every appearance setting its first value.
  void ResetAppearance();

 private:
  Unit UserUnit() const;
  /// Applies `edit` to the selection when the settings address it.
  void EditSelected(const std::function<bool(Workspace&, TDocItem&, int, PageObjectList&, std::span<const int>)>& edit);
  /// Applies one inspector row to the selection, as the inspector would.
  void ApplyRow(const PropertyEdit& edit);
  /// Whether characters selected in the line typed into took `edit`, in place of the selected objects.
  bool CharactersTook(const PropertyEdit& edit);

  Workspace& workspace_;
  DocumentViews& views_;
  AppearanceModel& model_;
};

/// An editor colour, none for an invalid one.
std::optional<EditorColor> EditorColorOf(const QColor& color);

}  // namespace veldomark::app
