/*
 * Lays pages out in a grid, scrolls over it and paints the pages in sight, leaving their content
 * to PaintItem. Changes of pages, look, layout or widget size end in SetPagesLayout, which
 * rebuilds places_ and carries the scroll position over. position_, in pixels of the whole
 * content, is what counts; the scroll bars are a rounded copy of it, written by UpdateScrollBars
 * and read back only when the bars themselves move. page_ is kept apart from the position:
 * scrolling does not change it, while SetPage changes both.
 */
#include "app/viewer/emfp_viewer.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include "app/ui/theme.h"
#include "app/ui/widgets/parts.h"
#include "platform/system/numbers.h"
#include "platform/system/scope_guards.h"

namespace veldomark::app {
namespace {

constexpr int kArrowKeyStep = 10;
constexpr int kFrameWidth = 2;
// Half the reach of a bar's signed 32-bit values, so a range and its page step fit together.
constexpr double kLargestBarRange = 1 << 30;

/// The position that shows `start`..`end` with the least movement, or its start when it is too long.
double PositionShowing(double start, double end, double position, double client, int margin) {
  // With a margin of 10 and a client of 600 at position 0, an item from 500 to 700 gives 110,
  // which puts its end 10 above the edge. One from 500 to 1300 does not fit and gives 490. The
  // result may be negative or too large; ScrollTo clamps it.
  if (start < position) return start - margin;
  if (end <= position + client) return position;
  return client < end - start + margin ? start - margin : end + margin - client;
}

/// A layout along one direction.
struct Extent {
  int client;
  double content;
};

Extent Across(const PagesLayout& places) { return {places.ClientSize().width(), places.ContentSize().width()}; }
Extent Down(const PagesLayout& places) { return {places.ClientSize().height(), places.ContentSize().height()}; }

/// The position that keeps the same share of the content at `anchor` (0 to 1) of the client.
double PositionKeeping(double anchor, double position, Extent before, Extent after) {
  // With an anchor of 0.5, position 400, client 200 and content 1000, the share is 0.5; content of
  // 2000 then gives 1000 - 100 = 900. The divisor is at least 1, so an empty earlier layout does
  // no harm.
  const double share =
      (position + anchor * before.client) / std::max<double>(before.content, std::max(before.client, 1));
  return share * after.content - anchor * after.client;
}

}  // namespace

TEMFpViewer::TEMFpViewer(QWidget* parent) : QAbstractScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setMouseTracking(true);
  FillWith(viewport(), kCanvasRole);
}

void TEMFpViewer::SetPages(std::vector<PageShape> pages) {
  if (pages == pages_) return;
  pages_ = std::move(pages);
  // Going from 10 pages to 4 turns page 7 into 4. Without pages the number stays 1, so page_ - 1
  // is never negative.
  const int page = std::clamp(page_, 1, std::max(PageCount(), 1));
  const bool page_changed = std::exchange(page_, page) != page;
  SetPagesLayout(Anchor::kTop);
  // Sent after the layout, so that listeners find the new page already in place.
  if (page_changed) emit PageChanged(page_);
}

void TEMFpViewer::SetLook(const ViewerLook& look) {
  if (std::exchange(look_, look) != look) SetPagesLayout(Anchor::kTop);
}

void TEMFpViewer::ChangeLayout(const std::function<void(ViewLayout&)>& edit) {
  edit(layout_);
  SetPagesLayout(Anchor::kCenter);
}

void TEMFpViewer::SetZoomMode(TZoomMode mode) {
  ChangeLayout([&](ViewLayout& layout) { layout.zoom_mode = mode; });
}

void TEMFpViewer::SetZoomValue(int zoom) {
  // Stored before the mode is set, so that a single layout takes up both.
  layout_.zoom_value = zoom;
  SetZoomMode(TZoomMode::kCustom);
}

void TEMFpViewer::SetTableLayout(TableSize table) {
  ChangeLayout([&](ViewLayout& layout) {
    layout.columns = table.columns;
    layout.rows = table.rows;
  });
}

void TEMFpViewer::SetPagesLayout(Anchor anchor) {
  laid_out_for_ = contentsRect().size();
  const int bar_extent = look_.scroll_bars ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0;
  const PagesLayout before = std::exchange(
      places_,
      PagesLayout(pages_, layout_, {laid_out_for_, bar_extent, look_.margins, static_cast<double>(logicalDpiX())}));
  // The fit modes work out their own zoom. Writing it back lets Layout() and CurrentView() report
  // the zoom in use.
  layout_.zoom_value = RoundNearest(places_.Zoom());

  // A view at the very start stays there.
  const double horizontal_anchor = layout_.columns > 1 && position_.x() == 0 ? 0 : 0.5;
  // An anchor of 0 keeps the top edge where it is in the content, and 0.5 the middle.
  const double vertical_anchor = anchor == Anchor::kCenter && position_.y() > 0 ? 0.5 : 0;
  position_ = Clamped({PositionKeeping(horizontal_anchor, position_.x(), Across(before), Across(places_)),
                       PositionKeeping(vertical_anchor, position_.y(), Down(before), Down(places_))});
  UpdateScrollBars();
  // Fitting a page brings the current one into view each time; the other modes do so only when it
  // has dropped out of sight. Items count from 0, hence page_ - 1.
  if (!pages_.empty() && (layout_.zoom_mode == TZoomMode::kFitPage || !std::ranges::count(VisibleItems(), page_ - 1))) {
    ScrollIntoItem(page_ - 1);
  }
  // Comes last, so that this area wins over the page. It is given in viewport pixels and so
  // depends on the position settled above.
  if (const std::optional<QRectF> kept = AreaKeptInView()) BringIntoView(*kept);
  viewport()->update();
  // ScrollTo is silent when nothing moves, so the new layout is announced here. One layout can
  // therefore send the signal more than once.
  emit ViewChanged();
}

double TEMFpViewer::ScrollUnit() const {
  const QSizeF content = places_.ContentSize();
  // Content 3 * 2^30 pixels long gives 3 pixels a step. Empty content would give 0, which the
  // lower limit turns into 1.
  return std::max(std::ceil(std::max(content.width(), content.height()) / kLargestBarRange), 1.0);
}

void TEMFpViewer::UpdateScrollBars() {
  // Changing the bars makes Qt call scrollContentsBy, which must not put their rounded values back
  // into position_.
  const ScopedValue guard(setting_bars_, true);
  const double unit = ScrollUnit();
  const auto update = [&](QScrollBar* bar, Extent extent, double position) {
    // Content of 3000 in a client of 800 gives a range of 0 to 2200 and a page step of 800.
    bar->setRange(0, RoundNearest(std::max(extent.content - extent.client, 0.0) / unit));
    bar->setPageStep(std::max(RoundNearest(extent.client / unit), 1));
    bar->setSingleStep(kArrowKeyStep);
    bar->setValue(RoundNearest(position / unit));
  };
  update(horizontalScrollBar(), Across(places_), position_.x());
  update(verticalScrollBar(), Down(places_), position_.y());

  const auto policy = [&](bool shown) {
    return shown && look_.scroll_bars ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
  };
  if (const auto wanted = policy(places_.HasHorizontalBar()); wanted != horizontalScrollBarPolicy())
    setHorizontalScrollBarPolicy(wanted);
  if (const auto wanted = policy(places_.HasVerticalBar()); wanted != verticalScrollBarPolicy())
    setVerticalScrollBarPolicy(wanted);
}

QPointF TEMFpViewer::Clamped(QPointF position) const {
  // Content smaller than the client has no travel and stays at 0. The limit applies after
  // rounding, so with a travel of 120.4 a position of 500 becomes 120.4, not a whole number.
  const QSizeF travel = (places_.ContentSize() - places_.ClientSize()).expandedTo({0, 0});
  const auto clamp = [](double value, double limit) { return value > 0 ? std::min(std::rint(value), limit) : 0; };
  return {clamp(position.x(), travel.width()), clamp(position.y(), travel.height())};
}

void TEMFpViewer::ScrollTo(QPointF position) {
  const QPointF before = std::exchange(position_, Clamped(position));
  if (before.x() == position_.x() && before.y() == position_.y()) return;
  UpdateScrollBars();
  viewport()->update();
  emit ViewChanged();
}

void TEMFpViewer::scrollContentsBy(int dx, int dy) {
  if (setting_bars_) return;
  // An axis that did not move keeps its exact position. At 3 pixels a step, position 100 shows as
  // bar value 33, and reading that back would shift it to 99.
  ScrollTo({dx ? horizontalScrollBar()->value() * ScrollUnit() : position_.x(),
            dy ? verticalScrollBar()->value() * ScrollUnit() : position_.y()});
}

void TEMFpViewer::ScrollIntoItem(int index) {
  const QRectF& item = places_.ItemRect(index);
  const QSize client = places_.ClientSize();
  ScrollTo({PositionShowing(item.left(), item.right(), position_.x(), client.width(), look_.margins.width()),
            PositionShowing(item.top(), item.bottom(), position_.y(), client.height(), look_.margins.height())});
}

void TEMFpViewer::CenterOn(QPointF pixel) { ScrollBy(pixel - QRectF({}, places_.ClientSize()).center()); }

void TEMFpViewer::SetPage(int page) {
  // Paging past either end lands here and does nothing, as does the End key without pages.
  if (page < 1 || page > PageCount()) return;
  SelectPage(page);
  // Runs even if the page was already current, which brings it back after scrolling away.
  ScrollIntoItem(page - 1);
}

void TEMFpViewer::SelectPage(int page) {
  // The exchange stands last, so that page_ is written only for a page that exists.
  if (page < 1 || page > PageCount() || std::exchange(page_, page) == page) return;
  viewport()->update();
  emit PageChanged(page_);
}

TViewItem TEMFpViewer::CurrentView() const {
  // Positions and content sizes are stored in the same bar steps, so ShowView needs only their
  // ratio.
  const auto steps = [unit = ScrollUnit()](double pixels) { return RoundNearest(pixels / unit); };
  return {layout_, steps(position_.x()), steps(position_.y()), steps(places_.ContentSize().width()),
          steps(places_.ContentSize().height())};
}

void TEMFpViewer::ShowView(const TViewItem& view) {
  ChangeLayout([&](ViewLayout& layout) { layout = view.layout; });
  const auto scaled = [](int position, int range, double content) {
    return range > 0 ? content * position / range : 0;
  };
  // Needs the content size of the layout just applied. A stored 500 out of 2000 becomes 750 in
  // content of 3000.
  ScrollTo({scaled(view.scroll_pos_h, view.scroll_range_h, places_.ContentSize().width()),
            scaled(view.scroll_pos_v, view.scroll_range_v, places_.ContentSize().height())});
  if (const std::vector<int> visible = VisibleItems(); !visible.empty()) SelectPage(visible.front() + 1);
}

int TEMFpViewer::GetCurrentItem(QPointF pixel) const {
  const std::vector<int> items = places_.ItemsIn(QRectF(position_ + pixel, QSizeF(0.5, 0.5)));
  return items.empty() ? -1 : items.front();
}

std::vector<int> TEMFpViewer::VisibleItems() const { return places_.ItemsIn(QRectF(position_, places_.ClientSize())); }

void TEMFpViewer::BringIntoView(const QRectF& pixels) {
  // An area larger than the client is never contained, so it is centred on each call.
  if (!QRectF({}, places_.ClientSize()).contains(pixels)) CenterOn(pixels.center());
}

void TEMFpViewer::resizeEvent(QResizeEvent*) {
  // contentsRect includes the room of the scroll bars. A bar that appears or goes resizes only the
  // viewport and so starts no further layout.
  if (contentsRect().size() != laid_out_for_) SetPagesLayout(Anchor::kTop);
}

void TEMFpViewer::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_PageUp:
      return SetPage(page_ - 1);
    case Qt::Key_PageDown:
      return SetPage(page_ + 1);
    case Qt::Key_Home:
      return SetPage(1);
    case Qt::Key_End:
      return SetPage(PageCount());
    case Qt::Key_Left:
      return ScrollBy({-kArrowKeyStep, 0});
    case Qt::Key_Right:
      return ScrollBy({kArrowKeyStep, 0});
    case Qt::Key_Up:
      return ScrollBy({0, -kArrowKeyStep});
    case Qt::Key_Down:
      return ScrollBy({0, kArrowKeyStep});
    default:
      event->ignore();
  }
}

void TEMFpViewer::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  // Widened because the frame of a page just outside the exposed area can reach into it.
  const QRectF exposed = event->rect().adjusted(-kFrameWidth, -kFrameWidth, kFrameWidth, kFrameWidth);
  for (const int index : places_.ItemsIn(exposed.translated(position_))) {
    PaintSheet(painter, index, event->rect());
    PaintOverItem(painter, index);
  }
}

void TEMFpViewer::PaintSheet(QPainter& painter, int index, const QRect& exposed) {
  // From here on in device pixels, so that tiles are copied one for one at any screen scale.
  const double scale = devicePixelRatio();
  const QRectF item = ItemRect(index);
  // Corner and size are rounded apart, so that scrolling by a fraction does not change the size of
  // the image. At scale 1.5 a width of 101 is 152 wherever the page lies.
  const QRect sheet((item.topLeft() * scale).toPoint(), (item.size() * scale).toSize());
  const QRect visible = QTransform::fromScale(scale, scale).mapRect(QRectF(exposed)).toAlignedRect();
  painter.save();
  painter.scale(1 / scale, 1 / scale);

  const bool framed = look_.frames_current_page && index == page_ - 1;
  // At scale 1.5 the frame is 3 device pixels wide and the plain border 2.
  const int rim = qRound((framed ? kFrameWidth : 1) * scale);
  const QRect outline = sheet.adjusted(-rim, -rim, rim, rim) & visible;
  // Taking the sheet out of the outline leaves only its rim, so the page's own area is not filled
  // first.
  for (const QRect& side : QRegion(outline) - (sheet & visible))
    painter.fillRect(side, framed ? Theme::Colors().accent : look_.page_border);

  painter.translate(sheet.topLeft());
  // Empty when only the rim is exposed. PaintItem gets the area counted from the sheet's corner,
  // as the painter now is.
  if (const QRect area = sheet & visible; !area.isEmpty()) {
    PaintItem(painter, {index + 1, pages_[index], layout_.orientation, sheet.size()},
              area.translated(-sheet.topLeft()));
  }
  painter.restore();
}

}  // namespace veldomark::app
