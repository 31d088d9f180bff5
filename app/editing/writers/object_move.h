// A drag of an object's block ends here: the object is placed where the block now lies, by rewriting only what
// places it, and its corners are taken from what was written.
#pragma once

#include "app/editing/content/block_geometry.h"
#include "app/editing/content/content_store.h"
#include "app/editing/writers/geometry_writer.h"

namespace veldomark::app {

class ShowPlaces;
struct PageObject;

/// The canvas of the editor's surface for a page shown at its own rotation, one canvas unit a point.
CanvasPage CanvasOf(const PageFrame& frame);

/// Places a listed object at the page box of its block, `block_box` (canvas units, as a drag leaves it), on the
/// engine's selected page, and brings the object's corners up to date from what was written. Texts and images get
/// a new placement, path segments new points, fields and annotations new bounds.
ContentEditOutcome ApplyBlockGeometry(TZaltoPDF& engine, const PageFrame& frame, const ContentTree& tree,
                                      const CanvasPage& canvas, const Rect& block_box, PageObject& object);

/// The edits that carry a text or an image through `change` (page space) by rewriting what places it: for a text,
/// its whole line, with the runs that go on along it and its other shows at its place. Other texts that its text
/// object draws among its runs keep their places, which `places` gives; without it `needs_places`, when given, says
/// whether they would follow the line.
ContentWrite PlacementWrite(const ContentTree& tree, const GeometryWriter& writer, const PageObject& object,
                            const QTransform& change, const ShowPlaces* places = nullptr, bool* needs_places = nullptr);

/// Carries a text, an image or a path segment through `shift` (page space) by rewriting what places it, and brings
/// its corners up to date from what was written.
ContentEditOutcome TransformContentObject(TZaltoPDF& engine, const PageFrame& frame, const ContentTree& tree,
                                          PageObject& object, const Matrix& shift);

/// The canvas box of an object's block: the upright box of its corners on the canvas.
std::optional<Rect> BlockBoxOf(const CanvasPage& canvas, const PageObject& object);

}  // namespace veldomark::app
