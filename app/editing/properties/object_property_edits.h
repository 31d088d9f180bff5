// One row of the object inspector applied to every selected object: the typed record holds the new value, each kind
// of object takes what it has of that row, and the whole edit is one recorded change of the document.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <span>

#include "app/editing/content/page_object_list.h"
#include "app/editing/properties/inspector_row.h"
#include "app/editing/properties/object_properties.h"
#include "app/model/workspace.h"

namespace veldomark::app {

struct PropertyEdit {
  InspectorRow row = InspectorRow::kContent;
  /// The new value, in the member that the row names; lengths in `unit`, positions as the inspector gives them.
  ObjectProperties value;
  Unit unit = Unit::kPoints;
  /// The decimal separator of the dash pattern's text.
  QChar separator = '.';
  /// A changed width or height changes the other in proportion.
  bool keep_ratio = false;
  /// Rows "Position X" and "Position Y" on a path segment: which of its points goes to the position (0 its start,
  /// then its control points, then its end), the others staying; -1 moves the whole object.
  int segment_point = -1;
  /// The palette is setting up an object being inserted: it changes, but no change is recorded.
  bool insert_mode = false;
  /// The palette's own rules: a field's style is its fill mode, an annotation's border keeps its width.
  bool from_palette = false;
};

/// The reason that the history shows for a row; empty for a row that changes nothing.
QString PropertyReason(InspectorRow row);

/// How far, in page points, a new "Position X" or "Position Y" of `edit` moves `object` on the page of `frame`;
/// nothing for another row.
Point PositionShift(const PageFrame& frame, const PageObject& object, const PropertyEdit& edit);

/// How a new "Largeur", "Hauteur" or "Angle" of `edit` changes `object`, as the row changes it alone: the factors that
/// its upright box's width and height are multiplied by, and how far it turns, anticlockwise, in degrees.
struct ShapeChange {
  double width_factor = 1;
  double height_factor = 1;
  double turn = 0;
};
ShapeChange ShapeChangeOf(const PageFrame& frame, const PageObject& object, const PropertyEdit& edit);

/// Applies `edit` to the objects at `positions` of `list` (on `page`), in that order, and lets the list follow the
/// page. The content of texts and paths is rewritten once for them all. One change is recorded when anything
/// changed, whatever a later object gave; an object that refused is told the user. What the writers say of the
/// changes they made (which installed face drew what a font lacks) goes into `notices`, each once. False when
/// nothing changed.
bool ApplyObjectProperty(Workspace& workspace, TDocItem& document, int page, PageObjectList& list,
                         std::span<const int> positions, const PropertyEdit& edit, QStringList* notices = nullptr);

/// The palette's edits of the selection, as the rows that they set.
enum class PaletteColor { kText, kBorder, kBackground };
bool ApplyObjectsColor(Workspace& workspace, TDocItem& document, int page, PageObjectList& list,
                       std::span<const int> positions, PaletteColor which, std::optional<EditorColor> color,
                       bool insert_mode);
bool ApplyObjectsTextSize(Workspace& workspace, TDocItem& document, int page, PageObjectList& list,
                          std::span<const int> positions, double size, bool insert_mode);
/// 0 left, 1 centre, 2 right: form fields only.
bool ApplyObjectsTextAlign(Workspace& workspace, TDocItem& document, int page, PageObjectList& list,
                           std::span<const int> positions, int alignment, bool insert_mode);
/// A field painted as a border only gets a black border when it has none, one filled a light yellow background.
bool ApplyObjectsFillMode(Workspace& workspace, TDocItem& document, int page, PageObjectList& list,
                          std::span<const int> positions, PaintStyle mode, bool insert_mode);
/// In the user's unit; an annotation's border width is the inspector's alone.
bool ApplyObjectsBorderWidth(Workspace& workspace, TDocItem& document, int page, PageObjectList& list,
                             std::span<const int> positions, double width, Unit unit, bool insert_mode);
/// `dash` in the user's unit; empty keeps a field's own dashes.
bool ApplyObjectsBorderStyle(Workspace& workspace, TDocItem& document, int page, PageObjectList& list,
                             std::span<const int> positions, int style, const QString& dash, Unit unit, QChar separator,
                             bool insert_mode);

/// The row's rule for a form field, on the engine's current document in points from the bottom-left corner: 1 when
/// the field changed, 0 when it refused, -1 when the row has no rule for fields. A field renamed away from the
/// fields that shared its name asks `prompts` whether they follow it.
int ApplyFieldProperty(TZaltoPDF& engine, const PageObject& field, const PropertyEdit& edit, Prompts& prompts);
/// The same for an annotation.
int ApplyAnnotationProperty(TZaltoPDF& engine, const PageObject& annotation, const PropertyEdit& edit);
/// A note's icon or a stamp's kind (the style row), or a stamp's image (the image row): the annotation is made again
/// at its place, with its own texts, and then removed (a note with its pop-up). The new one comes last among the
/// page's annotations, so that annotations are best given from the highest index down.
int RecreateAnnotation(TZaltoPDF& engine, const PageObject& annotation, const PropertyEdit& edit);

}  // namespace veldomark::app
