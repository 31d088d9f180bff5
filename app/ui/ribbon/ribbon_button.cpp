/*
 * Measures, paints and handles input for a button in one of four styles, without the help of the
 * widget style's own tool button drawing. SizeFor and the paint methods share the same constants
 * and CaptionLines, so a change to one side needs the same change on the other. MenuZone decides
 * which part opens the menu, and serves both the painted divider and the mouse. The text, icon and
 * perhaps the menu come from the default action, which must stay set while the button is in use.
 */
#include "app/ui/ribbon/ribbon_button.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

#include "app/model/util/text.h"
#include "app/ui/flat_style.h"
#include "app/ui/theme.h"

namespace veldomark::app {
namespace {

constexpr int kLargeIcon = 32;
constexpr int kSmallIcon = 16;
constexpr int kPadding = 5;
constexpr int kChevronWidth = 12;
constexpr int kCornerSize = 16;
// At 38: the icon covers 4 to 36, and two pixels stay free above the caption.
constexpr int kLargeCaptionTop = kLargeIcon + 6;

}  // namespace

RibbonButton::RibbonButton(QAction* action, ButtonStyle style, QWidget* parent) : QToolButton(parent), style_(style) {
  setDefaultAction(action);
  setAttribute(Qt::WA_Hover);
  setFocusPolicy(Qt::TabFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void RibbonButton::SetStyle(ButtonStyle style) {
  // Only repaints; the matching size is left to the caller, as in RibbonGroup::Arrange, which sets
  // the geometry too.
  if (std::exchange(style_, style) != style) update();
}

bool RibbonButton::HasMenu() const { return menu() || defaultAction()->menu(); }

QString RibbonButton::Caption() const { return WithoutAccessKey(defaultAction()->text()); }

std::pair<QString, QString> RibbonButton::CaptionLines() const {
  const QString caption = Caption();
  const auto widest = [&](const std::pair<QString, QString>& lines) {
    return std::max(fontMetrics().horizontalAdvance(lines.first), fontMetrics().horizontalAdvance(lines.second));
  };
  std::pair<QString, QString> best(caption, {});
  // Tries each blank and keeps the split whose wider line is narrowest. With letters of equal
  // width, "Insert blank page" splits into 6 and 10 or 12 and 4, so the first wins, 10 against 12.
  // A caption without blanks stays whole on the first line, and on a tie the earlier split is
  // kept.
  for (qsizetype blank = 0; (blank = caption.indexOf(' ', blank + 1)) > 0;) {
    const std::pair lines(caption.left(blank), caption.mid(blank + 1));
    if (widest(lines) < widest(best)) best = lines;
  }
  return best;
}

QSize RibbonButton::SizeFor(ButtonStyle style) const {
  const int chevron = HasMenu() ? kChevronWidth : 0;
  const auto width_of = [&](const QString& text) { return fontMetrics().horizontalAdvance(text); };
  switch (style) {
    case ButtonStyle::kLarge: {
      const auto [first, second] = CaptionLines();
      // The chevron follows the second line, so it widens that one only: lines of 60 and 40 with a
      // menu give max(36, 60, 52) + 12 = 72.
      return {std::max({kLargeIcon + 4, width_of(first), width_of(second) + chevron}) + 2 * kPadding + 2, kLargeHeight};
    }
    case ButtonStyle::kSmall:
      return {(icon().isNull() ? 0 : kSmallIcon + kPadding) + width_of(Caption()) + chevron + 2 * kPadding, kRowHeight};
    case ButtonStyle::kIconOnly:
      return {kSmallIcon + chevron + 2 * kPadding, kRowHeight};
    case ButtonStyle::kCorner:
      break;
  }
  return {kCornerSize, kCornerSize};
}

QRect RibbonButton::MenuZone() const {
  if (!HasMenu()) return {};
  // An instant popup has no separate command part. Otherwise the zone is the caption area of a
  // large button, or the rightmost 14 pixels of a lower one.
  if (popupMode() == InstantPopup) return rect();
  return style_ == ButtonStyle::kLarge ? rect().adjusted(0, kLargeCaptionTop, 0, 0)
                                       : rect().adjusted(width() - kChevronWidth - kPadding / 2, 0, 0, 0);
}

void RibbonButton::paintEvent(QPaintEvent*) {
  const ThemeColors& colors = Theme::Colors();
  QPainter painter(this);
  const bool hovered = underMouse() && isEnabled();
  if (isDown() || isChecked()) {
    DrawSurface(painter, rect(), isEnabled() ? colors.selection : colors.button);
  } else if (hovered) {
    DrawSurface(painter, rect(), colors.hover);
  }
  // Only a split button gets the divider: its zone exists but does not fill the button.
  if (const QRect zone = MenuZone(); hovered && zone.isValid() && zone != rect()) {
    painter.fillRect(
        style_ == ButtonStyle::kLarge ? QRect(0, zone.top(), width(), 1) : QRect(zone.left(), 0, 1, height()),
        colors.window);
  }
  if (hasFocus()) DrawSurface(painter, rect(), Qt::transparent, colors.blue);

  const QColor ink = isEnabled() ? colors.text : colors.disabled_text;
  painter.setPen(ink);
  if (style_ == ButtonStyle::kLarge) {
    PaintLarge(painter, ink);
  } else if (style_ == ButtonStyle::kCorner) {
    icon().paint(&painter, rect().adjusted(2, 2, -2, -2), Qt::AlignCenter,
                 isEnabled() ? QIcon::Normal : QIcon::Disabled);
  } else {
    PaintRow(painter, ink);
  }
}

void RibbonButton::PaintLarge(QPainter& painter, const QColor& ink) const {
  icon().paint(&painter, QRect((width() - kLargeIcon) / 2, 4, kLargeIcon, kLargeIcon), Qt::AlignCenter,
               isEnabled() ? QIcon::Normal : QIcon::Disabled);
  const auto [first, second] = CaptionLines();
  // Gives (72 - 38 - 2) / 2 = 16, so the lines start at 38 and 54.
  const int line_height = (kLargeHeight - kLargeCaptionTop - 2) / 2;
  QRect line(0, kLargeCaptionTop, width(), line_height);
  painter.drawText(line, Qt::AlignCenter | Qt::TextDontClip, first);
  line.translate(0, line_height);
  painter.drawText(line.adjusted(0, 0, HasMenu() ? -kChevronWidth : 0, 0), Qt::AlignCenter | Qt::TextDontClip, second);
  if (!HasMenu()) return;
  // Half a chevron's width past the end of the second line, plus one: at width 72 a text of 40
  // ends at 50, and x is 57. Without a second line the chevron is centred under the caption.
  const double x = (width() + fontMetrics().horizontalAdvance(second)) / 2.0 + (second.isEmpty() ? 0 : 1);
  DrawChevron(painter, {x, line.center().y() + 1.0}, ink);
}

void RibbonButton::PaintRow(QPainter& painter, const QColor& ink) const {
  int x = kPadding;
  if (!icon().isNull()) {
    icon().paint(&painter, QRect(x, (height() - kSmallIcon) / 2, kSmallIcon, kSmallIcon), Qt::AlignCenter,
                 isEnabled() ? QIcon::Normal : QIcon::Disabled);
    x += kSmallIcon + kPadding;
  }
  if (style_ == ButtonStyle::kSmall) painter.drawText(rect().adjusted(x, 0, 0, 0), Qt::AlignVCenter, Caption());
  if (HasMenu()) DrawChevron(painter, {width() - kChevronWidth / 2.0 - 1.5, height() / 2.0}, ink);
}

void RibbonButton::mousePressEvent(QMouseEvent* event) {
  // The zone is empty without a menu and contains no point, so such a button takes the ordinary
  // press below.
  if (event->button() == Qt::LeftButton && MenuZone().contains(event->position().toPoint())) return showMenu();
  QAbstractButton::mousePressEvent(event);  // QToolButton would look for its own style's menu zone.
}

void RibbonButton::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Down && HasMenu()) return showMenu();
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return click();
  QToolButton::keyPressEvent(event);
}

}  // namespace veldomark::app
