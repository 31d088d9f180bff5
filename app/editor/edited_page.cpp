/*
 * Reads a page's objects together with the listing they came from, passes that listing on to the
 * next reading, and converts between page corners and canvas frames. After an edit, `HandOver`
 * comes first, then `ReadEditedPage` with what it returned, then `CompleteSegments` if segments
 * were left out. Until that last step the object list names no listing it was read from, since it
 * is still incomplete.
 */
#include "app/editor/edited_page.h"

#include <algorithm>
#include <cmath>

#include "app/editing/content/content_tree.h"
#include "app/editing/content/page_listing.h"
#include "app/editing/editor_context.h"
#include "app/model/documents/doc_item.h"
#include "engine/api/zalto_pdf.h"

namespace veldomark::app {

EditedPage ReadEditedPage(TZaltoPDF& engine, int page, const ExtractionSettings& extraction, PageBox shown_box,
                          std::shared_ptr<const PageObjectListing> before, TakenOverSegments segments) {
  EditedPage edited{PageFrame::Read(engine, page, shown_box), {}, {}};
  std::shared_ptr<const PageObjectListing> listing;
  std::optional<SegmentsLeftOut>* left_out =
      segments == TakenOverSegments::kLeftOut ? &edited.segments_left_out : nullptr;
  if (std::optional<PageObjectListing> taken = TakeSoleListing(before)) {
    edited.objects.Reset(ListPageObjects(engine, edited.frame, extraction, &listing, *std::move(taken), left_out));
  } else {
    edited.objects.Reset(ListPageObjects(engine, edited.frame, extraction, &listing, before.get(), left_out));
  }
  // While segments are left out, the list is not yet all that the listing has.
  if (!edited.segments_left_out) edited.objects.SetReadFrom(listing);
  // Moves `listing` away, so it has to follow the `SetReadFrom` call that still uses it.
  edited.facts = ObjectFacts(std::move(listing));
  return edited;
}

std::optional<EditedPage> ReadEditedPage(const TDocItem& document, int page, const ExtractionSettings& extraction,
                                         std::shared_ptr<const PageObjectListing> before, TakenOverSegments segments) {
  EditorContext context(document, page);
  if (!context) return std::nullopt;
  return ReadEditedPage(context.Engine(), page, extraction, document.Rendering().box, std::move(before), segments);
}

HandedOver HandOver(std::optional<EditedPage>& shown) {
  if (!shown || !shown->facts.Listing()) return {};
  HandedOver handed{.listing = shown->facts.SharedListing()};
  // Compared while the page still has its objects and listing together; segments that differ from
  // the listing are made anew by the next reading.
  if (SegmentsAsListed(shown->objects.Objects(), *handed.listing)) handed.segments = TakenOverSegments::kLeftOut;
  // Both of the page's links to the listing are cut, since a remaining holder would keep the next
  // reading from moving out of it.
  shown->facts = ObjectFacts();
  shown->objects.SetReadFrom(nullptr);
  return handed;
}

void CompleteSegments(EditedPage& page, EditedPage* before) {
  // Does nothing when no segments were left out, so a second call is harmless.
  if (!page.segments_left_out || !page.facts.Listing()) return;
  std::vector<PageObject> objects = std::move(page.objects.Objects());
  std::vector<PageObject> shown;
  if (before) shown = std::move(before->objects.Objects());
  page.segments_taken_over =
      CompleteSegments(objects, *page.segments_left_out, page.frame, *page.facts.Listing(), before ? &shown : nullptr);
  // Cleared only after the call above has used it; the list is then complete and can name its
  // listing.
  page.segments_left_out.reset();
  page.objects.Reset(std::move(objects));
  page.objects.SetReadFrom(page.facts.SharedListing());
  if (before) before->objects.Reset(std::move(shown));
}

// Corners mapped to top left (10, 10), top right (10, 110), bottom left (-10, 10) and bottom right
// (-10, 110) give width 100, height 20, centre (0, 60) and a turn of 90, so the unturned rectangle
// starts at (-50, 50).
BoxFrame FrameOfCorners(const Corners& corners, const QTransform& page_to_scene) {
  const auto scene = [&](Point p) { return page_to_scene.map(QPointF(p.x, p.y)); };
  const QPointF tl = scene(corners.top_left);
  const QPointF tr = scene(corners.top_right);
  const QPointF bl = scene(corners.bottom_left);
  const QPointF br = scene(corners.bottom_right);
  const QPointF centre = (tl + tr + bl + br) / 4;
  const double width = std::hypot(tr.x() - tl.x(), tr.y() - tl.y());
  const double height = std::hypot(bl.x() - tl.x(), bl.y() - tl.y());
  const double angle = width > 0 ? std::atan2(tr.y() - tl.y(), tr.x() - tl.x()) * 180 / M_PI : 0;
  BoxFrame frame;
  frame.rect = QRectF(centre.x() - width / 2, centre.y() - height / 2, width, height);
  // Rounded to thousandths of a degree so that floating-point noise does not make an unturned
  // block look turned: `WriteBlock` compares angles exactly.
  frame.angle = NormalizeAngle(std::round(angle * 1000) / 1000);
  if (!std::isfinite(frame.rect.x()) || !std::isfinite(frame.rect.y()) || !std::isfinite(width) ||
      !std::isfinite(height)) {
    frame = {};
  }
  return frame;
}

QTransform UnitSquareOf(const BoxFrame& frame) {
  const QPointF c = frame.rect.center();
  const QTransform turn = QTransform::fromTranslate(-c.x(), -c.y()) * QTransform().rotate(frame.angle) *
                          QTransform::fromTranslate(c.x(), c.y());
  // Applied left to right: scale, shift, then turn about the centre. For the rectangle (-50, 50,
  // 100, 20) turned by 90, (1, 1) goes to (100, 20), (50, 70) and finally (-10, 110). A frame
  // without width or height gives a matrix that cannot be inverted.
  return QTransform::fromScale(frame.rect.width(), frame.rect.height()) *
         QTransform::fromTranslate(frame.rect.left(), frame.rect.top()) * turn;
}

}  // namespace veldomark::app
