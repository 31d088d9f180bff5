#include "app/tools/layout/layout_preview.h"

#include <QLinearGradient>
#include <QPainter>

#include "app/tools/layout/layout_geometry.h"

namespace veldomark::app {
namespace {

constexpr int kMargin = 12;

QBrush BackgroundBrush(const BackgroundSettings& background, QSizeF sheet) {
  if (background.style == BackgroundStyle::kSolid) return background.start;
  QPointF from(0, 0), to(sheet.width(), 0);
  if (background.style == BackgroundStyle::kVertical) to = {0, sheet.height()};
  if (background.style == BackgroundStyle::kDiagonalForward) to = {sheet.width(), sheet.height()};
  if (background.style == BackgroundStyle::kDiagonalBackward) {
    from = {sheet.width(), 0};
    to = {0, sheet.height()};
  }
  QLinearGradient gradient(from, to);
  gradient.setColorAt(0, background.start);
  gradient.setColorAt(1, background.end);
  return gradient;
}

}  // namespace

LayoutPreview::LayoutPreview(QImage page, QSizeF content, QWidget* parent)
    : QWidget(parent), page_(std::move(page)), content_(content) {
  setMinimumSize(240, 240);
}

void LayoutPreview::Show(const LayoutSettings& settings, int edited_box) {
  settings_ = settings;
  edited_box_ = edited_box;
  update();
}

void LayoutPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  const QSizeF sheet(settings_.media_width, settings_.media_height);
  if (sheet.isEmpty()) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const double zoom = std::min((width() - 2 * kMargin) / sheet.width(), (height() - 2 * kMargin) / sheet.height());
  const QTransform view =
      QTransform::fromScale(zoom, zoom) *
      QTransform::fromTranslate((width() - sheet.width() * zoom) / 2, (height() - sheet.height() * zoom) / 2);
  painter.setTransform(view);
  const bool with_background = settings_.background.action != BackgroundAction::kDelete;
  painter.fillRect(QRectF({}, sheet), with_background ? BackgroundBrush(settings_.background, sheet) : Qt::white);

  // The content turned clockwise about its centre, its anchor on the origin.
  const QPointF scale = ComputeContentScale(settings_, content_);
  const ContentPlacement placement = ComputeContentOrigin(settings_, content_, scale);
  const QPointF centre(placement.size.width() / 2, placement.size.height() / 2);
  const QTransform turn = QTransform::fromTranslate(-centre.x(), -centre.y()) * QTransform().rotate(placement.turn) *
                          QTransform::fromTranslate(centre.x(), centre.y());
  const QPointF top_left(placement.bottom_left.x(), settings_.media_height - placement.bottom_left.y());
  const QPointF offset = top_left - turn.map(QPointF(0, placement.size.height()));
  painter.setClipRect(QRectF({}, sheet));
  painter.setTransform(turn * QTransform::fromTranslate(offset.x(), offset.y()) * view);
  const QRectF content({}, placement.size);
  if (!page_.isNull()) painter.drawImage(content, page_);
  painter.setPen(QPen(Qt::darkBlue, 0, Qt::DashLine));
  painter.drawRect(content);

  painter.setTransform(view);
  painter.setClipping(false);
  if (edited_box_ >= 0) {
    const TBoxMargins& margins = settings_.boxes.at(edited_box_);
    painter.setPen(QPen(Qt::red, 0));
    painter.drawRect(QRectF(margins.left, margins.top, sheet.width() - margins.left - margins.right,
                            sheet.height() - margins.top - margins.bottom));
  }
  painter.setPen(QPen(Qt::black, 0));
  painter.drawRect(QRectF({}, sheet));
}

}  // namespace veldomark::app
