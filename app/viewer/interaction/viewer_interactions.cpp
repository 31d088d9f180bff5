/*
 * Turns pointer events on the page view into browsing, marking, zooming and colour picking, one
 * class for each. While browsing or marking, moves with no button down look up what lies under the
 * pointer and set the hint and hot spot. A press notes where a gesture starts, later moves extend
 * it, and the release finishes it or treats it as a click. The start of a drag is held in an
 * optional, which a move with no button down clears if the release went elsewhere. What a handler
 * returns matters: a press answered with false still gets the view's own handling.
 */
#include "app/viewer/interaction/viewer_interactions.h"

#include <QMouseEvent>
#include <cmath>

#include "app/model/settings/settings_store.h"
#include "app/ui/cursors.h"
#include "app/viewer/interaction/page_marks.h"
#include "app/viewer/interaction/pointer_objects.h"
#include "app/viewer/page_view.h"
#include "platform/system/numbers.h"

namespace veldomark::app {
namespace {

// Normalizing makes the direction of the drag irrelevant. QRectF's bottom() is the larger y, so
// from (50, 200) to (10, 120) the quad is built from left 10, y 200, width 40 and height 80.
Quad QuadBetween(TPointEx a, TPointEx b) {
  const QRectF bounds = QRectF(a, b).normalized();
  return Quad::FromBounds(bounds.left(), bounds.bottom(), bounds.width(), bounds.height());
}

bool OverHotSpot(const PageView& view, bool over_page) { return over_page && view.HoverHotSpot(); }

/// As the user sees it, for choosing the smaller of two objects.
double AreaOf(const Corners& corners) {
  // Sides are measured along the edges rather than the axes, so a turned box keeps its true size:
  // an edge from (0, 0) to (3, 4) counts as 5.
  const auto distance = [](Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); };
  return distance(corners.top_left, corners.top_right) * distance(corners.bottom_left, corners.top_left);
}

/// What a click at `point` designates: form fields before every other object, as a click is meant for what can be
/// filled in (a text line whose box runs over a field would otherwise take it), then the smallest. `skipped` (the
/// marked object) is passed over, so that a second click picks the one below; with `fields_only`, all but fields are.
std::optional<PageObject> ClickedObject(const PageObjectList& objects, QPointF point, const std::string& skipped,
                                        bool fields_only) {
  std::optional<PageObject> picked;
  // A field wins whatever its size: one of area 900 is preferred to a text line of area 200.
  // Between two fields, or two other objects, the smaller wins, and equal areas keep the one met
  // first.
  const auto better = [](const PageObject& a, const PageObject& b) {
    const bool a_field = a.kind == ObjectKind::kField, b_field = b.kind == ObjectKind::kField;
    return a_field != b_field ? a_field : AreaOf(a.corners) < AreaOf(b.corners);
  };
  for (const int at : objects.Hit({point.x(), point.y(), point.x(), point.y()}, HitMode::kTouching)) {
    const PageObject& object = objects.Objects()[at];
    if (ObjectIdentifier(object) == skipped || (fields_only && object.kind != ObjectKind::kField)) continue;
    if (!picked || better(object, *picked)) picked = object;
  }
  return picked;
}

}  // namespace

bool BrowseInteraction::Press(PageView& view, const PagePointer& /*pointer*/, const QMouseEvent& event) {
  // Set on every press, so that another button's press clears what an earlier one left. The link
  // is the one found by the last move with no button down.
  pressed_on_link_ = event.button() == Qt::LeftButton && view.HoverHotSpot() && link_;
  if (event.button() != Qt::LeftButton) return false;
  pressed_at_ = event.position().toPoint();
  view.SetMarked(std::nullopt);
  view.ClearHighlight();
  // Over a link or field the press starts no panning; pressed_at_ is already set, so the release
  // can still recognise a click.
  if (view.HoverHotSpot()) return false;
  objects_.CloseObjectHint();
  pan_from_ = event.position();
  return true;
}

bool BrowseInteraction::Move(PageView& view, const PagePointer& pointer, const QMouseEvent& event) {
  if (event.buttons() == Qt::NoButton) {
    // A pan whose release never came here ends now, before the idle move could scroll the view.
    pan_from_.reset();
    const ObjectsUnder under = objects_.At(view, pointer);
    link_ = under.link;
    // A field takes a click as a link does, and shows the same pointer.
    view.SetHoverHotSpot(link_.has_value() || (under.object && under.object->kind == ObjectKind::kField));
    objects_.ShowObjectHint(view, under.object, link_);
  }
  if (!pan_from_) return false;
  // Scrolling goes by whole pixels, and the rounding remainder stays in pan_from_ for the next
  // move. From 100 to 97.4 the view scrolls by 3 and pan_from_ becomes 97, so small errors do not
  // add up over a long drag.
  const QPointF whole_pixels = (*pan_from_ - event.position()).toPoint();
  *pan_from_ -= whole_pixels;
  view.ScrollBy(whole_pixels);
  return true;
}

bool BrowseInteraction::Release(PageView& view, const PagePointer& pointer, const QMouseEvent& event) {
  // The exchange clears the flag whether or not the link is followed, so it serves for one release
  // only.
  if (std::exchange(pressed_on_link_, false) && event.button() == Qt::LeftButton && view.HoverHotSpot() && link_) {
    // A copy, since events handled while the link is followed may bring a move that replaces
    // link_.
    const PageObject link = *link_;
    objects_.CloseObjectHint();
    objects_.FollowLink(view, link);
    if (link.Target().action_type != "URI") view.SetHoverHotSpot(false);  // The view has moved from under the pointer.
    return true;
  }
  const std::optional<QPoint> pressed_at = std::exchange(pressed_at_, std::nullopt);
  // A click is a release on the same whole pixel as the press; anything further is the end of a
  // pan.
  const bool clicked = event.button() == Qt::LeftButton && pressed_at == event.position().toPoint();
  if (clicked && pointer.index >= 0) {
    // Waits for the objects if need be, so a click on a field works even when the pointer's last
    // move came before they were read.
    const PageObjectList& objects = objects_.On(view.Document(), pointer.index + 1);
    if (const std::optional<PageObject> field = ClickedObject(objects, pointer.point, {}, true)) {
      // The press may have begun a pan if the field was not yet known then; it must not go on
      // after the click.
      pan_from_.reset();
      objects_.CloseObjectForm();  // Applies what is pending to the field that it was opened for.
      if (!objects_.OperateField(view, *field)) objects_.ShowObjectForm(view, *field);
      return true;
    }
  }
  return std::exchange(pan_from_, std::nullopt).has_value();
}

bool BrowseInteraction::DoubleClick(PageView& view, const PagePointer& pointer, const QMouseEvent& /*event*/) {
  if (pointer.index < 0) return false;
  view.ScrollIntoItem(pointer.index);
  return true;
}

QCursor BrowseInteraction::Cursor(const PageView& view, bool over_page) const {
  if (OverHotSpot(view, over_page)) return Qt::PointingHandCursor;
  const bool across = view.Places().HasHorizontalBar(), down = view.Places().HasVerticalBar();
  return across && down ? Qt::SizeAllCursor : across ? Qt::SizeHorCursor : down ? Qt::SizeVerCursor : Qt::ArrowCursor;
}

bool SelectInteraction::Press(PageView& view, const PagePointer& pointer, const QMouseEvent& event) {
  if (event.button() != Qt::LeftButton || pointer.index < 0) return false;
  objects_.CloseObjectHint();
  // Serves both as the fixed corner of a dragged area and as the place that the release is
  // compared with to recognise a click. The old mark is left alone here, as Pick needs it to pass
  // over the object already marked.
  spot_ = pointer;
  selected_text_ = false;
  const PageText& text = objects_.TextOn(view.Document(), pointer.index + 1);
  // What lies under the press decides the whole drag: on a character it selects text from the
  // nearest gap between characters, elsewhere it marks a rectangle.
  text_from_ = text.CharacterAt(pointer.point) ? text.GapNearest(pointer.point) : std::nullopt;
  return false;  // The view makes the page current and holds the pointer on it.
}

bool SelectInteraction::Move(PageView& view, const PagePointer& pointer, const QMouseEvent& event) {
  if (event.buttons() == Qt::NoButton) {
    spot_.reset();
    const std::optional<PageObject> object = objects_.At(view, pointer).object;
    if (pointer.index >= 0) objects_.TextListed(view.Document(), pointer.index + 1);  // For the press that may come.
    view.SetHoverHotSpot(object.has_value());
    objects_.ShowObjectHint(view, object);
    return false;
  }
  // Once the pointer leaves the page where the drag began, the selection stays as it last was
  // until the pointer returns.
  if (!spot_ || !(event.buttons() & Qt::LeftButton) || pointer.index != spot_->index) return false;
  if (text_from_) {
    const std::optional<TextPosition> to = objects_.TextOn(view.Document(), spot_->index + 1).GapNearest(pointer.point);
    if (to) SelectText(view, spot_->index, *text_from_, *to);
    return true;
  }
  const Quad area = QuadBetween(spot_->point, pointer.point);
  view.SetHighlight(spot_->index, area, false);
  view.SetMarked(MarkedObject::Area(spot_->index + 1, area));
  return true;
}

bool SelectInteraction::Release(PageView& view, const PagePointer& pointer, const QMouseEvent& event) {
  if (event.button() != Qt::LeftButton || !spot_) return false;
  const PagePointer spot = *std::exchange(spot_, std::nullopt);
  text_from_.reset();
  // Tested before the positions: a drag that selected text and came back to its first pixel is
  // still a selection and must not pick an object.
  if (std::exchange(selected_text_, false)) return true;
  if (pointer.index != spot.index || pointer.pixel != spot.pixel) return false;  // A drag, marked as it went.
  Pick(view, pointer);
  return true;
}

bool SelectInteraction::DoubleClick(PageView& view, const PagePointer& pointer, const QMouseEvent& event) {
  if (event.button() != Qt::LeftButton || pointer.index < 0) return false;
  const PageText& text = objects_.TextOn(view.Document(), pointer.index + 1);
  const std::optional<TextPosition> character = text.CharacterAt(pointer.point);
  // Away from any character, the double click is left to the view.
  if (!character) return false;
  objects_.CloseObjectForm();
  const auto [from, to] = text.WordAt(*character);
  SelectText(view, pointer.index, from, to);
  // The release that follows ends nothing.
  spot_.reset();
  text_from_.reset();
  selected_text_ = false;
  return true;
}

void SelectInteraction::SelectText(PageView& view, int index, TextPosition from, TextPosition to) {
  const PageText& text = objects_.TextOn(view.Document(), index + 1);
  const std::vector<Quad> areas = text.Areas(from, to);
  // Nothing lies between the two positions, as when a drag returns to its starting gap. The mark
  // is cleared only if this drag made it, so a tiny movement during a click does not erase the
  // object marked before.
  if (areas.empty()) {
    if (selected_text_) {
      view.SetMarked(std::nullopt);
      view.ClearHighlight();
    }
    selected_text_ = false;
    return;
  }
  // The highlight follows each area of the text, while the mark needs a single quadrilateral: the
  // bounds around all their corners.
  QPolygonF outline;
  for (const Quad& area : areas) outline << area.top_left << area.top_right << area.bottom_right << area.bottom_left;
  const QRectF bounds = outline.boundingRect();
  view.SetHighlight(index, areas, false);
  view.SetMarked(MarkedObject::Selection(
      index + 1, Quad::FromBounds(bounds.left(), bounds.bottom(), bounds.width(), bounds.height()),
      text.Text(from, to)));
  selected_text_ = true;
}

// Successive clicks on one spot go through what is there. Where a small object lies over a large
// one, they mark the small, the large, then the small again, since only the marked one is passed
// over. On a lone object the second click removes the mark; on a bare spot, the first marks the
// whole page and the second unmarks it.
void SelectInteraction::Pick(PageView& view, const PagePointer& pointer) {
  const int page = pointer.index + 1;
  const PageObjectList& objects = objects_.On(view.Document(), page);
  const std::string marked_id = view.Marked() ? view.Marked()->Identifier() : std::string();
  // Picked as a copy before the form is closed: applying pending input may change the document,
  // and with it drop the list that `objects` refers to.
  const std::optional<PageObject> picked = ClickedObject(objects, pointer.point, marked_id, false);
  objects_.CloseObjectForm();  // Applies what is pending to the object that it was opened for.
  if (picked) {
    view.SetMarked(MarkedObject::Of(*picked));
    // A check box or radio button stays marked but gets no highlight, and no form opens for it.
    if (objects_.OperateField(view, *picked)) return view.ClearHighlight();
    view.SetHighlight(pointer.index, MarkedObject::QuadOf(picked->corners).Widened(1), false);
    objects_.ShowObjectForm(view, *picked);
  } else if (!view.Marked()) {
    const QRectF box = view.Pages()[pointer.index].box;
    const Quad whole = Quad::FromBounds(box.left(), box.bottom(), box.width(), box.height());
    view.SetMarked(MarkedObject::Area(page, whole));
    view.SetHighlight(pointer.index, whole, false);
  } else {
    view.SetMarked(std::nullopt);
    view.ClearHighlight();
  }
}

QCursor SelectInteraction::Cursor(const PageView& view, bool over_page) const {
  return OverHotSpot(view, over_page) ? Qt::PointingHandCursor : over_page ? Qt::CrossCursor : QCursor();
}

ZoomInteraction::ZoomInteraction(ObjectMenu menu)
    : MarkedInteraction(std::move(menu)), cursor_(LoadCursor(ToolCursor::kZoomArea)) {}

// Any button starts a zoom area, and the release decides the direction from the button. The press
// is taken, so the view does not hold the pointer by itself; HoldPointer asks for it.
bool ZoomInteraction::Press(PageView& view, const PagePointer& pointer, const QMouseEvent& event) {
  if (pointer.index < 0) return false;
  if (event.button() == Qt::LeftButton) view.SetMarked(std::nullopt);
  view.ClearHighlight();
  view.HoldPointer(pointer);
  start_ = pointer;
  SetArea(view, std::nullopt);
  return true;
}

bool ZoomInteraction::Move(PageView& view, const PagePointer& pointer, const QMouseEvent& event) {
  if (event.buttons() == Qt::NoButton && start_) {  // The release went elsewhere.
    // The area goes first, because SetArea needs start_ to know on which page to repaint.
    SetArea(view, std::nullopt);
    start_.reset();
  }
  if (!start_ || pointer.index != start_->index) return false;
  SetArea(view, QuadBetween(start_->point, pointer.point));
  return true;
}

bool ZoomInteraction::Release(PageView& view, const PagePointer& /*pointer*/, const QMouseEvent& event) {
  if (!start_) return false;
  // Finish reads start_, so it must run before the reset. The left button zooms in, any other
  // zooms out.
  Finish(view, event.button() == Qt::LeftButton);
  start_.reset();
  return true;
}

bool ZoomInteraction::ContextMenu(PageView& view, const QContextMenuEvent& event) {
  if (event.reason() == QContextMenuEvent::Mouse) return true;  // The right button zooms out.
  if (MarkedInteraction::ContextMenu(view, event)) return true;
  return view.Highlight().Empty();  // Beside what is marked the view's own menu opens; with nothing marked, none.
}

QCursor ZoomInteraction::Cursor(const PageView& /*view*/, bool over_page) const {
  return over_page ? cursor_ : QCursor();
}

void ZoomInteraction::Paint(QPainter& painter, const PageSheet& sheet) const {
  if (area_ && start_ && sheet.index == start_->index) PaintMarkedArea(painter, sheet, *area_);
}

// Repaints the place of the old area as well as that of the new one; without the first, traces of
// a shrinking rectangle would stay on the page.
void ZoomInteraction::SetArea(PageView& view, std::optional<Quad> area) {
  if (start_ && area_) view.UpdatePageArea(start_->index, *area_);
  area_ = area;
  if (start_ && area_) view.UpdatePageArea(start_->index, *area_);
}

void ZoomInteraction::Finish(PageView& view, bool zoom_in) {
  const int index = start_->index;
  const std::optional<Quad> area = std::exchange(area_, std::nullopt);
  // No area was drawn, or the page no longer exists because the document became shorter during the
  // drag: only a repaint is needed.
  if (!area || index >= view.PageCount()) return view.viewport()->update();
  const QSizeF size = view.TransformOf(index).ToImage(*area).boundingRect().size();
  // An area less than a pixel wide or high would give an enormous factor, so it changes nothing.
  if (size.width() >= 1 && size.height() >= 1) {
    // Zooming in makes the side fill the window: 800 pixels over a side of 200 gives 4. Zooming
    // out divides by what twice the window leaves beside the area: 800 / (1600 - 200) is about
    // 0.57, so a smaller area shrinks the page more. The lower limit on the divisor keeps the
    // factor at 1 or less, even for an area larger than the window.
    const auto factor = [&](double client, double side) {
      return client / (zoom_in ? side : std::max(2 * client - side, client));
    };
    const QSize client = view.Places().ClientSize();
    // The smaller factor counts, so that the area fits both ways: with 4 across and 2 down, a zoom
    // of 100 becomes 200.
    const double zoom =
        view.Places().Zoom() * std::min(factor(client.width(), size.width()), factor(client.height(), size.height()));
    view.SetZoomValue(ClampToInt(std::rint(zoom), kSmallestZoom, kLargestZoom));
    // The transform is asked for again, because the new zoom has changed where the area lies in
    // the view.
    view.BringIntoView(view.TransformOf(index).ToImage(*area).boundingRect());
  }
  view.viewport()->update();
}

PickColorInteraction::PickColorInteraction(SettingsStore& settings, ObjectMenu menu)
    : MarkedInteraction(std::move(menu)), settings_(settings), cursor_(LoadCursor(ToolCursor::kPickColor)) {}

bool PickColorInteraction::Press(PageView& view, const PagePointer& pointer, const QMouseEvent& event) {
  if (pointer.index < 0) return false;
  const QColor color = view.ColorAt(pointer.pixel);
  // Every button picks the colour, but only the left one clears the mark, so a right click keeps
  // what is marked for its menu.
  settings_.Change([&](Settings& settings) { settings.viewer.color_picked = color; });
  if (event.button() == Qt::LeftButton) {
    view.SetMarked(std::nullopt);
    view.ClearHighlight();
  }
  return false;  // The view still makes the page current and holds the pointer on it.
}

QCursor PickColorInteraction::Cursor(const PageView& /*view*/, bool over_page) const {
  return over_page ? cursor_ : QCursor();
}

}  // namespace veldomark::app
