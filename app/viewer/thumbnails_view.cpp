/*
 * Shows a document's pages as numbered pictures and turns the mouse and keys into signals about
 * pages. Painting asks the tile cache for a page's picture and draws what is at hand; when the
 * cache reports that the page has come, its item is painted again. The cache knows the view by its
 * address, under which requests are withdrawn when the view changes or goes. Item indexes count
 * from 0, while PageChosen and the cache's page numbers count from 1.
 */
#include "app/viewer/thumbnails_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "app/model/documents/doc_item.h"
#include "app/model/translation.h"
#include "app/ui/flat_style.h"
#include "app/ui/theme.h"
#include "app/ui/widgets/parts.h"
#include "app/viewer/tile_cache.h"
#include "platform/system/numbers.h"

namespace veldomark::app {
namespace {

constexpr double kWheelPixelsPerPercent = 1.4;

}  // namespace

ThumbnailsView::ThumbnailsView(const TDocItem& document, TileCache& tiles) : document_(document), tiles_(tiles) {
  FillWith(viewport(), QPalette::Window);
  SetZoomMode(TZoomMode::kFitPage);
  connect(&tiles_, &TileCache::Ready, this, [this](DocumentId document, int page) {
    // The cache may report another document's pages, and the bound keeps ItemRect from an index
    // past the last item.
    if (document == document_.Id() && page <= PageCount()) viewport()->update(ItemRect(page - 1).toAlignedRect());
  });
  // The repaint that follows asks again for those that are still in view.
  connect(this, &TEMFpViewer::ViewChanged, this, [this] { tiles_.Withdraw(this); });
}

// Requests that no worker has begun would otherwise still be drawn for a view that is gone. The
// cache must therefore outlive the view.
ThumbnailsView::~ThumbnailsView() { tiles_.Withdraw(this); }

void ThumbnailsView::PaintItem(QPainter& painter, const PageImage& image, const QRect& area) {
  // Whole, each in one piece, after the pages that are shown.
  tiles_.Prepare(document_, image, QRect({}, image.size), RenderPriority::kBackground, this);
  tiles_.Draw(painter, document_.Id(), image, area);
}

void ThumbnailsView::PaintOverItem(QPainter& painter, int index) {
  const QString number = QString::number(index + 1);
  painter.setFont(ScaledFont(font(), 0.85));
  const QRectF item = ItemRect(index);
  QRectF badge({}, painter.fontMetrics().size(0, number) + QSize(10, 2));
  // A small item goes without its number: a badge 24 wide and 16 high needs an item at least 30
  // wide and 48 high.
  if (badge.width() + 6 > item.width() || badge.height() * 3 > item.height()) return;
  badge.moveBottomRight(item.bottomRight() - QPointF(3, 3));
  DrawSurface(painter, badge, index == Page() - 1 ? Theme::Colors().accent : QColor(40, 44, 52, 170));
  painter.setPen(Qt::white);
  painter.drawText(badge, Qt::AlignCenter, number);
}

bool ThumbnailsView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Leave) emit ItemMouseLeave();
  if (event->type() != QEvent::ToolTip) return TEMFpViewer::viewportEvent(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  if (const int index = GetCurrentItem(help->pos()); index >= 0) {
    // Given the item's rectangle, Qt hides the tip once the pointer leaves it, so the next item
    // gets its own.
    QToolTip::showText(help->globalPos(), Tr("Page %d", index + 1), viewport(), ItemRect(index).toRect());
  }
  return true;
}

void ThumbnailsView::mousePressEvent(QMouseEvent* event) {
  const int index = GetCurrentItem(event->position());
  if (index >= 0 && event->button() == Qt::LeftButton) emit PageChosen(index + 1);
}

void ThumbnailsView::mouseMoveEvent(QMouseEvent* event) {
  const int index = GetCurrentItem(event->position());
  if (index < 0) return emit ItemMouseLeave();
  emit ItemHovered(index, TransformOf(index).ToPage(event->position()));
}

void ThumbnailsView::keyPressEvent(QKeyEvent* event) {
  // The base class moves the page, so comparing before and after tells whether the key chose
  // another one.
  const int before = Page();
  TEMFpViewer::keyPressEvent(event);
  if (Page() != before) emit PageChosen(Page());
}

void ThumbnailsView::wheelEvent(QWheelEvent* event) {
  if (PageCount() == 0) return;
  // At a zoom value of 50 a full notch, an angle delta of 120, scrolls 70 pixels. The minimum of 1
  // keeps the wheel working where the product would round to 0.
  const double notch_pixels = std::max<double>(RoundNearest(Layout().zoom_value * kWheelPixelsPerPercent), 1);
  ScrollBy({0, -event->angleDelta().y() * notch_pixels / int{QWheelEvent::DefaultDeltasPerStep}});
}

}  // namespace veldomark::app
