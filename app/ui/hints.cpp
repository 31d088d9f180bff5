/*
 * Replaces Qt's own handling of tool tips and adds two hint windows. HintRules filters the
 * application's events, takes a widget's text and shows it through PlainHint, which breaks the
 * lines with Wrapped and then escapes them. TTabHintForm waits on one timer before it shows and on
 * a second before it hides; the picture is captured only when the first one fires.
 */
#include "app/ui/hints.h"

#include <QApplication>
#include <QHelpEvent>
#include <QScreen>
#include <QTextLayout>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "app/ui/action_table.h"
#include "app/ui/widgets/parts.h"
#include "app/ui/widgets/tab_strip.h"

namespace veldomark::app {
namespace {

constexpr int kHintPause = 500;
constexpr int kHintHidePause = 10000;
constexpr int kButtonHintWidth = 270;
constexpr int kOtherHintWidth = 500;
constexpr double kObjectHintOpacity = 200 / 255.0;
constexpr QPoint kToolTipOffset(2, 16);  // What Qt adds to the position it is given.

QString Wrapped(QString text, int width) {
  // QTextLayout breaks at a line separator but not at a newline. One character replaces one, so
  // the positions read below still fit `text`.
  text.replace('\n', QChar::LineSeparator);
  QTextLayout layout(text, QToolTip::font());
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    lines += text.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return lines.join('\n');
}

}  // namespace

QString PlainHint(const QString& text) {
  return text.isEmpty() ? text
                        : "<p style='white-space:pre'>" + Wrapped(text, kOtherHintWidth).toHtmlEscaped() + "</p>";
}

HintRules::HintRules(const ActionTable& actions) : actions_(actions) { qApp->installEventFilter(this); }

bool HintRules::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  const auto* tool = qobject_cast<QToolButton*>(widget);
  QString hint = tool ? actions_.HintOf(tool->defaultAction()) : QString();
  if (hint.isEmpty()) hint = widget->toolTip();
  if (hint.isEmpty()) return false;

  const bool button = qobject_cast<QAbstractButton*>(widget);
  // Qt adds its offset again, so taking it off first puts the hint 2 pixels below the button,
  // level with its left edge.
  const QPoint position = button ? widget->mapToGlobal(QPoint(0, widget->height() + 2)) - kToolTipOffset
                                 : static_cast<QHelpEvent*>(event)->globalPos();
  // A button's text is broken at 270 here; PlainHint's wider pass at 500 then leaves lines that
  // fit as they are.
  QToolTip::showText(position, PlainHint(button ? Wrapped(hint, kButtonHintWidth) : hint), widget, {}, kHintHidePause);
  return true;
}

TAlphaHintWindow::TAlphaHintWindow(QWidget* parent) : QLabel(parent, Qt::ToolTip | Qt::WindowTransparentForInput) {
  setTextFormat(Qt::PlainText);
  setFrameShape(QFrame::StyledPanel);
  setMargin(3);
  setWindowOpacity(kObjectHintOpacity);
}

void TAlphaHintWindow::ActivateHint(QRect rect, const QString& hint) {
  setText(hint);
  const QScreen* nearest = QGuiApplication::screenAt(rect.topLeft());
  const QRect limits = (nearest ? nearest : screen())->geometry();
  // The size is capped at the screen's first, or the upper bound of the clamp could fall below the
  // lower one. QRect's right() is left + width - 1, hence the + 1: on a screen 1920 wide from 0, a
  // hint 300 wide starts at 1620 at most.
  rect.setSize((rect.size() + QSize(0, 4)).expandedTo(sizeHint()).boundedTo(limits.size()));
  rect.moveTo(std::clamp(rect.left(), limits.left(), limits.right() + 1 - rect.width()),
              std::clamp(rect.top(), limits.top(), limits.bottom() + 1 - rect.height()));
  setGeometry(rect);
  show();
}

TTabHintForm::TTabHintForm(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::WindowTransparentForInput), picture_(new QLabel), caption_(new QLabel) {
  FillWith(this, QPalette::Highlight);
  caption_->setTextFormat(Qt::PlainText);
  caption_->setWordWrap(true);
  caption_->setMargin(4);
  caption_->setFixedWidth(TabStrip::kLargestTabWidth);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(0);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(picture_);
  layout->addWidget(caption_);

  show_timer_.setSingleShot(true);
  hide_timer_.setSingleShot(true);
  connect(&show_timer_, &QTimer::timeout, this, &TTabHintForm::Appear);
  connect(&hide_timer_, &QTimer::timeout, this, &QWidget::hide);
}

void TTabHintForm::ShowHint(QPoint position, const QString& caption, std::function<QPixmap()> capture) {
  // Stops both timers, so a hint still waiting or showing for another tab cannot mix with this
  // one.
  HideHint();
  move(position);
  caption_->setText(caption);
  capture_ = std::move(capture);
  show_timer_.start(kHintPause);
}

void TTabHintForm::HideHint() {
  show_timer_.stop();
  hide_timer_.stop();
  hide();
}

void TTabHintForm::Appear() {
  QPixmap picture = capture_();
  if (!picture.isNull()) {
    // Scaled in device pixels and then marked with the ratio, so at a ratio of 2 the picture has
    // twice the pixels in the same width on screen.
    picture = picture.scaledToWidth(qRound(TabStrip::kLargestTabWidth * devicePixelRatio()), Qt::SmoothTransformation);
    picture.setDevicePixelRatio(devicePixelRatio());
  }
  picture_->setPixmap(picture);
  picture_->setHidden(picture.isNull());
  show();
  hide_timer_.start(kHintHidePause);
}

}  // namespace veldomark::app
