// The page that the editor shows: its objects, with what the engine's listing says of them, read through the
// editor's context, and where it lies on the canvas. No content tree is read for it: a write reads the content that
// it changes (`WrittenContent`).
#pragma once

#include <QTransform>
#include <cstddef>
#include <memory>
#include <optional>

#include "app/editing/content/engine_objects.h"
#include "app/editing/content/page_object_list.h"
#include "app/editing/content/segment_takeover.h"
#include "app/editor/object_facts.h"
#include "app/ui/diagram/box_frame.h"

namespace veldomark::app {

class TDocItem;
struct ExtractionSettings;

struct EditedPage {
  PageFrame frame;
  PageObjectList objects;
  /// The listing that the objects were read with, which their places count in.
  ObjectFacts facts;
  /// The segments that the reading left out, until they are taken over from the page read before (`CompleteSegments`).
  std::optional<SegmentsLeftOut> segments_left_out;
  /// How many of its segments were taken over from the page read before, rather than made anew.
  SegmentsTaken segments_taken_over;
};

/// Whether a reading after an edit makes the objects of the segments whose paths the engine's listing took over from
/// the listing before, or leaves them out for `CompleteSegments` to take them over from the page read before.
enum class TakenOverSegments : bool { kMade, kLeftOut };

/// Reads `page` (from 1) of the engine's current document, which the engine has selected, and whose views show
/// `shown_box` of it (by default, what a new view shows). `before` is the listing that the page was read with
/// before an edit, if any: the engine then goes through only what the edit changed, where it can, and moves what it
/// takes over out of `before` when this is its last holder (TakeSoleListing), which copying would cost on a long page.
EditedPage ReadEditedPage(TZaltoPDF& engine, int page, const ExtractionSettings& extraction,
                          PageBox shown_box = RenderChoice{}.box, std::shared_ptr<const PageObjectListing> before = {},
                          TakenOverSegments segments = TakenOverSegments::kMade);
/// Reads `page` (from 1) of the document. Empty when the page cannot be selected.
std::optional<EditedPage> ReadEditedPage(const TDocItem& document, int page, const ExtractionSettings& extraction,
                                         std::shared_ptr<const PageObjectListing> before = {},
                                         TakenOverSegments segments = TakenOverSegments::kMade);

/// What a reading of the page shown takes over from it: the listing that it was read with, and whether to leave out
/// the segments that that listing takes over, where the page still has them as they were read (SegmentsAsListed).
struct HandedOver {
  std::shared_ptr<const PageObjectListing> listing;
  TakenOverSegments segments = TakenOverSegments::kMade;
};
/// Hands the listing of `shown` over to a reading, which may then move from it (TakeSoleListing): the page lets it go,
/// and is meanwhile only its objects, whose facts are unknown and which are read from no listing that a write could
/// go by.
HandedOver HandOver(std::optional<EditedPage>& shown);

/// Gives `page` the segments that its reading left out: moved over from `before`, the page that was read with the
/// listing that `page`'s took them over from, where they are still those; made anew otherwise, and when `before` is
/// null. What is left of `before` is only to be let go.
void CompleteSegments(EditedPage& page, EditedPage* before);

/// The box block that lies over corners given in page space, for a canvas that `page_to_scene` maps the page onto.
/// Degenerate corners give an empty box where they are.
BoxFrame FrameOfCorners(const Corners& corners, const QTransform& page_to_scene);
/// The unit square taken onto the block's frame.
QTransform UnitSquareOf(const BoxFrame& frame);

}  // namespace veldomark::app
