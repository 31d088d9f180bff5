#include "app/tools/signing/signature_pad.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include "app/model/translation.h"
#include "app/ui/icons.h"

namespace veldomark::app {

SignaturePad::SignaturePad(QWidget* parent) : QWidget(parent), clear_(new QToolButton(this)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(320, 160);
  setCursor(Qt::CrossCursor);
  clear_->setIcon(LoadIcon(Icon("delete")));
  clear_->setAutoRaise(true);
  connect(clear_, &QToolButton::clicked, this, [this] { Clear(); });
}

void SignaturePad::SetStrokes(SignatureStrokes strokes) {
  strokes_ = std::move(strokes);
  Changed();
}

void SignaturePad::Clear() {
  strokes_.strokes.clear();
  Changed();
}

void SignaturePad::Changed() {
  update();
  if (on_changed_) on_changed_();
}

void SignaturePad::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, ToImage());
  painter.setPen(palette().color(QPalette::PlaceholderText));
  painter.drawText(rect().adjusted(0, 0, 0, -6), Qt::AlignHCenter | Qt::AlignBottom, Tr("Signez ici"));
}

void SignaturePad::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  drawing_ = true;
  strokes_.strokes.push_back({event->position()});
  Changed();
}

void SignaturePad::mouseMoveEvent(QMouseEvent* event) {
  if (!drawing_) return;
  strokes_.strokes.back().push_back(event->position());
  update();
}

void SignaturePad::mouseReleaseEvent(QMouseEvent* event) {
  if (!drawing_ || event->button() != Qt::LeftButton) return;
  drawing_ = false;
  Changed();
}

void SignaturePad::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  clear_->move(4, height() - clear_->sizeHint().height() - 4);
}

}  // namespace veldomark::app
