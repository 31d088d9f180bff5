// The page that the editor shows: its objects and its content tree, read through the editor's context, and where
// it lies on the canvas.
#pragma once

#include <QTransform>
#include <optional>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/engine_objects.h"
#include "app/editing/content/page_object_list.h"
#include "app/ui/diagram/box_frame.h"

namespace veldomark::app {

class TDocItem;
struct ExtractionSettings;

struct EditedPage {
  PageFrame frame;
  ContentTree tree;
  PageObjectList objects;
  /// The form XObjects that only this page draws and that hold some of its objects.
  std::vector<ContentTree> forms;
};

/// The tree that holds the object's operators: the page's, or that of the form it was found in.
const ContentTree& TreeOf(const EditedPage& page, const PageObject& object);

/// Reads `page` (from 1) of the document. Empty when the page cannot be selected; a content tree that failed to
/// load still lists its objects, none of them editable.
std::optional<EditedPage> ReadEditedPage(const TDocItem& document, int page, const ExtractionSettings& extraction);

/// The box block that lies over corners given in page space, for a canvas that `page_to_scene` maps the page onto.
/// Degenerate corners give an empty box where they are.
BoxFrame FrameOfCorners(const Corners& corners, const QTransform& page_to_scene);
/// The unit square taken onto the block's frame.
QTransform UnitSquareOf(const BoxFrame& frame);
/// A segment's start and its own points (controls, end), in page space; empty for an operator that is none.
std::vector<QPointF> SegmentPoints(const ContentTree& tree, int node);

}  // namespace veldomark::app
