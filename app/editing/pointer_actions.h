// What the page view offers on the object under the pointer or the area drawn with the selection tool, outside the
// editor: its text or image, a highlight over the area, a field's or a comment's new value, and where a link leads.
// Areas are in page points, y up, in the MediaBox's coordinates, as the page view's transform gives them.
#pragma once

#include <QImage>
#include <QString>
#include <optional>

#include "app/model/workspace.h"
#include "platform/system/geometry.h"

namespace veldomark::app {

struct PageObject;

/// The text of the page's text block `index` (from 1), as the editor reads blocks; empty when there is none.
QString ObjectText(const TDocItem& document, int page, int index, const ExtractionSettings& extraction);
/// The page's text inside `area`.
QString AreaText(const TDocItem& document, int page, const Rect& area, const ExtractionSettings& extraction);
/// The image `index` (from 1) of the page's list, decoded from memory; null when it cannot be decoded.
QImage ObjectImage(const TDocItem& document, int page, int index);

/// Covers `area` with a highlight annotation, recorded as "Marquage de sélection".
bool MarkupSelection(Workspace& workspace, TDocItem& document, int page, const Rect& area);

/// A field's or a comment's value given in place: a text field or a comment takes `value`, a check box is ticked
/// with its own on-state (or unticked), a radio button is chosen, a list takes `value` (lines joined by CR for a
/// multiple selection). Recorded as "Edition de formulaire" or "Edition de commentaire"; false when nothing changed.
bool EditObjectUnderPointer(Workspace& workspace, TDocItem& document, int page, const PageObject& object,
                            const QString& value);

/// Where a destination shows its page: the top-left corner in points, the page width or a rectangle's right, and
/// the zoom in percent (0 for the fitting kinds).
struct DestinationView {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  double zoom = 0;
};
/// Empty for a destination of no known type. The engine must be in points from the bottom-left corner.
std::optional<DestinationView> GetDestinationView(TZaltoPDF& engine, int destination, double page_width,
                                                  double page_height);

}  // namespace veldomark::app
