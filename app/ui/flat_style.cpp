/*
 * Paints widgets over Qt's Fusion style with rounded, single-coloured surfaces. FlatStyle's
 * overrides choose by element, hand their own cases to the Draw helpers and leave the default
 * cases to QProxyStyle. Colours are read from Theme::Colors() at each paint and not kept here.
 * ScrollBarPart gives the scroll bar geometry to both drawing and subControlRect, so the thumb on
 * screen and the thumb that takes the mouse are the same.
 */
#include "app/ui/flat_style.h"

#include <QPainter>
#include <QStyleOption>

#include "app/ui/theme.h"

namespace veldomark::app {
namespace {

constexpr double kCornerRadius = 4;
constexpr int kScrollBarExtent = 13;
constexpr int kSmallestScrollThumb = 28;

// True when at least one of the flags in `state` is set, not all of them: Sunken | On asks for
// pressed or checked.
bool Has(const QStyleOption& option, QStyle::State state) { return option.state & state; }

QColor Ink(const QStyleOption& option) {
  return Has(option, QStyle::State_Enabled) ? Theme::Colors().text : Theme::Colors().disabled_text;
}

QColor Outline(const QStyleOption& option) {
  return Has(option, QStyle::State_HasFocus) ? Theme::Colors().accent : Theme::Colors().border;
}

bool IsHovered(const QStyleOption& option) {
  return Has(option, QStyle::State_MouseOver) && Has(option, QStyle::State_Enabled);
}

// The cast gives null for an option of another type, which then counts as no default button. A
// disabled default button is drawn like an ordinary one.
bool IsDefaultButton(const QStyleOption& option) {
  const auto* button = qstyleoption_cast<const QStyleOptionButton*>(&option);
  return button && (button->features & QStyleOptionButton::DefaultButton) && Has(option, QStyle::State_Enabled);
}

void DrawPushButton(QPainter& painter, const QStyleOption& option) {
  const ThemeColors& colors = Theme::Colors();
  if (IsDefaultButton(option)) {
    // QColor::lighter takes a percentage and darkens below 100, so 88 is a darker accent for a
    // pressed button and 112 a lighter one under the pointer. Pressed is tested first, since a
    // pressed button is usually hovered too.
    const int light = Has(option, QStyle::State_Sunken) ? 88 : IsHovered(option) ? 112 : 100;
    return DrawSurface(painter, option.rect, colors.accent.lighter(light));
  }
  const QColor fill = Has(option, QStyle::State_Sunken | QStyle::State_On) ? colors.selection
                      : IsHovered(option)                                  ? colors.hover
                                                                           : colors.button;
  DrawSurface(painter, option.rect, fill, Outline(option));
}

void DrawToolButton(QPainter& painter, const QStyleOption& option) {
  const ThemeColors& colors = Theme::Colors();
  const bool down = Has(option, QStyle::State_Sunken | QStyle::State_On);
  if (down || IsHovered(option)) DrawSurface(painter, option.rect, down ? colors.selection : colors.hover);
}

void DrawCheckBox(QPainter& painter, const QStyleOption& option) {
  const ThemeColors& colors = Theme::Colors();
  const QRectF box = option.rect;
  if (!Has(option, QStyle::State_On)) return DrawSurface(painter, box, colors.base, colors.disabled_text);
  DrawSurface(painter, box, Has(option, QStyle::State_Enabled) ? colors.accent : colors.disabled_text);
  // The tick has a fixed size: in a box of 16 by 16 at the origin it runs from (4.5, 8) down to
  // (7, 10.5) and up to (11.5, 5.5).
  const QPointF c = box.center();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colors.accent_text, 1.6));
  painter.drawPolyline(QPolygonF({c + QPointF(-3.5, 0), c + QPointF(-1, 2.5), c + QPointF(3.5, -2.5)}));
  painter.restore();
}

void DrawScrollBar(QPainter& painter, const QStyleOptionSlider& bar, const QRect& thumb) {
  const ThemeColors& colors = Theme::Colors();
  // The track is filled before the early return, so a bar with nothing to scroll shows an empty
  // track and no thumb.
  painter.fillRect(bar.rect, colors.window);
  if (bar.minimum == bar.maximum) return;
  const bool hot = Has(bar, QStyle::State_MouseOver | QStyle::State_Sunken);
  DrawSurface(painter, thumb.adjusted(3, 3, -3, -3), hot ? colors.dim_text : colors.disabled_text);
}

void DrawSlider(QPainter& painter, const QStyleOptionSlider& slider, const QRectF& handle) {
  const ThemeColors& colors = Theme::Colors();
  const QColor ink = Has(slider, QStyle::State_Enabled) ? colors.accent : colors.disabled_text;
  // Painted whole first, then cut at the handle and painted again in the ink: for a slider 100
  // wide at 0 with the handle at 40, the border colour spans 2 to 98 and the ink covers 2 to 40.
  QRectF groove(slider.rect.left() + 2, handle.center().y() - 2, slider.rect.width() - 4, 4);
  DrawSurface(painter, groove, colors.border);
  groove.setRight(handle.center().x());
  DrawSurface(painter, groove, ink);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Has(slider, QStyle::State_HasFocus) ? QPen(colors.text, 1) : QPen(Qt::NoPen));
  painter.setBrush(ink);
  painter.drawEllipse(handle.center(), 6, 6);
  painter.restore();
}

// Splits the bar into the part before the thumb, the thumb and the part after it. The thumb takes
// one page's share of the whole: for a length of 200, a range of 0 to 300 and a page of 100 it is
// 200 * 100 / 400 = 50. At slider position 150 it starts at 75, half of the 150 left free, so the
// parts are 0 to 75, 75 to 125 and 125 to 200.
QRect ScrollBarPart(const QStyleOptionSlider& bar, QStyle::SubControl part) {
  const bool horizontal = bar.orientation == Qt::Horizontal;
  const int length = horizontal ? bar.rect.width() : bar.rect.height();
  // Worked out as a double, because the difference of two ints can overflow an int.
  const double whole = static_cast<double>(bar.maximum) - bar.minimum + bar.pageStep;
  // The least thumb of 28 keeps a long range easy to grab, and the outer min stops it from
  // outgrowing a shorter bar. The 1.0 keeps the divisor above zero when range and page are both
  // zero.
  const int thumb =
      std::min(length, std::max<int>(kSmallestScrollThumb, length * (bar.pageStep / std::max(whole, 1.0))));
  const int start = QStyle::sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition, length - thumb);
  const auto span = [&](int from, int size) {
    return horizontal ? QRect(from, 0, size, bar.rect.height()) : QRect(0, from, bar.rect.width(), size);
  };
  switch (part) {
    case QStyle::SC_ScrollBarSlider:
      return span(start, thumb);
    case QStyle::SC_ScrollBarSubPage:
      return span(0, start);
    case QStyle::SC_ScrollBarAddPage:
      return span(start + thumb, length - start - thumb);
    case QStyle::SC_ScrollBarGroove:
      return span(0, length);
    // The arrow buttons get an empty rect, as the groove already takes the full length.
    default:
      return {};
  }
}

}  // namespace

void DrawSurface(QPainter& painter, const QRectF& rect, const QColor& fill, const QColor& outline) {
  // A pen one pixel wide is centred on the path, so half a pixel inwards puts the outline on whole
  // pixels and inside `rect`. Without an outline the fill reaches the edge.
  const double inset = outline.alpha() > 0 ? 0.5 : 0;
  const double radius = std::min({kCornerRadius, rect.width() / 2, rect.height() / 2});
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(outline);
  painter.setBrush(fill);
  painter.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), radius, radius);
  painter.restore();
}

void DrawChevron(QPainter& painter, QPointF centre, const QColor& color, Qt::ArrowType direction) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(centre);
  // The points below draw a "v" pointing down, and QPainter turns clockwise, so 90 degrees point
  // it left. Moving to `centre` first makes it turn about its own middle.
  painter.rotate(direction == Qt::LeftArrow    ? 90
                 : direction == Qt::UpArrow    ? 180
                 : direction == Qt::RightArrow ? 270
                                               : 0);
  painter.setPen(QPen(color, 1.2));
  painter.drawPolyline(QPolygonF({{-3.2, -1.6}, {0, 1.6}, {3.2, -1.6}}));
  painter.restore();
}

void FlatStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
  const ThemeColors& colors = Theme::Colors();
  const QPointF centre = QRectF(option->rect).center();
  switch (element) {
    case PE_PanelButtonCommand:
      return DrawPushButton(*painter, *option);
    case PE_PanelButtonTool:
      return DrawToolButton(*painter, *option);
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck:
      return DrawCheckBox(*painter, *option);
    case PE_PanelLineEdit:
      // A line width of 0 marks an edit without a frame, which gets no surface at all.
      if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option); frame && frame->lineWidth > 0) {
        DrawSurface(*painter, option->rect, colors.base, Outline(*option));
      }
      return;
    case PE_Frame:
    case PE_FrameMenu:
      return DrawSurface(*painter, option->rect, Qt::transparent, colors.border);
    case PE_PanelTipLabel:
      painter->fillRect(option->rect, colors.border);
      return painter->fillRect(option->rect.adjusted(1, 1, -1, -1), colors.base);
    case PE_IndicatorBranch:
      if (!Has(*option, State_Children)) return;
      return DrawChevron(*painter, centre, colors.dim_text, Has(*option, State_Open) ? Qt::DownArrow : Qt::RightArrow);
    case PE_FrameFocusRect:
      // The focus ring shows only after the focus has moved by keyboard, and not on items of a
      // view.
      if (!Has(*option, State_KeyboardFocusChange) || Has(*option, State_Item)) return;
      return DrawSurface(*painter, option->rect, Qt::transparent, colors.blue);
    case PE_FrameStatusBarItem:
    case PE_FrameTabBarBase:
    case PE_PanelStatusBar:
    case PE_IndicatorTabTearLeft:
    case PE_IndicatorTabTearRight:
      return;
    default:
      QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
}

void FlatStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
  const ThemeColors& colors = Theme::Colors();
  if (element == CE_PushButtonLabel && IsDefaultButton(*option)) {
    // IsDefaultButton has already proved the cast. The option is const, so a copy carries the text
    // colour that goes with the accent fill of DrawPushButton.
    QStyleOptionButton label = *qstyleoption_cast<const QStyleOptionButton*>(option);
    label.palette.setColor(QPalette::ButtonText, colors.accent_text);
    QProxyStyle::drawControl(element, &label, painter, widget);
  } else if (const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
             element == CE_ProgressBar && bar) {
    QRectF done = bar->rect;
    // A negative progress counts as 0 and a maximum below 1 as 1: 30 of 120 fills 50 of a width of
    // 200.
    done.setWidth(done.width() * std::max(bar->progress, 0) / std::max(bar->maximum, 1));
    DrawSurface(*painter, bar->rect, colors.border);
    DrawSurface(*painter, done, colors.accent);
  } else if (element == CE_Splitter) {
    painter->fillRect(option->rect, IsHovered(*option) ? colors.accent : colors.chrome);
  } else {
    QProxyStyle::drawControl(element, option, painter, widget);
  }
}

void FlatStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                   const QWidget* widget) const {
  const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
  if (control == CC_ScrollBar && slider) {
    DrawScrollBar(*painter, *slider, ScrollBarPart(*slider, SC_ScrollBarSlider));
  } else if (control == CC_Slider && slider && slider->orientation == Qt::Horizontal) {
    // Only horizontal sliders come here; a vertical one is left to Fusion.
    DrawSlider(*painter, *slider, subControlRect(control, option, SC_SliderHandle, widget));
  } else if (control == CC_ComboBox) {
    DrawSurface(*painter, option->rect, IsHovered(*option) ? Theme::Colors().hover : Theme::Colors().base,
                Outline(*option));
    DrawChevron(*painter, QRectF(subControlRect(control, option, SC_ComboBoxArrow, widget)).center(), Ink(*option));
  } else {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
  }
}

QRect FlatStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                const QWidget* widget) const {
  const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
  if (control == CC_ScrollBar && bar) return ScrollBarPart(*bar, part);
  return QProxyStyle::subControlRect(control, option, part, widget);
}

QSize FlatStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                  const QWidget* widget) const {
  const QSize plain = QProxyStyle::sizeFromContents(type, option, size, widget);
  if (type == CT_PushButton) return plain + QSize(12, 6);
  if (type == CT_ItemViewItem || type == CT_LineEdit || type == CT_ComboBox) return plain + QSize(0, 6);
  if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option); type == CT_MenuItem && item) {
    return item->menuItemType == QStyleOptionMenuItem::Separator ? plain : plain + QSize(0, 5);
  }
  return plain;
}

int FlatStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  switch (metric) {
    case PM_ScrollBarExtent:
      return kScrollBarExtent;
    case PM_ToolTipLabelFrameWidth:
      return 5;
    case PM_MenuVMargin:
    case PM_MenuHMargin:
      return 3;
    default:
      return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

int FlatStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* result) const {
  switch (hint) {
    case SH_ComboBox_Popup:
    case SH_DialogButtonBox_ButtonsHaveIcons:
    case SH_EtchDisabledText:
    case SH_ItemView_ActivateItemOnSingleClick:
      // Zero turns each of these off: for instance, dialog buttons carry no icons, and a single
      // click does not activate an item.
      return 0;
    case SH_Slider_AbsoluteSetButtons:
      // A left click on the groove moves the handle straight to that place instead of by a page.
      return Qt::LeftButton;
    default:
      return QProxyStyle::styleHint(hint, option, widget, result);
  }
}

}  // namespace veldomark::app
