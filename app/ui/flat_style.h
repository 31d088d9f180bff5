// Draws the standard widgets flat, in the colours of the theme.
#pragma once

#include <QProxyStyle>

namespace veldomark::app {

class FlatStyle : public QProxyStyle {
 public:
  FlatStyle() : QProxyStyle("Fusion") {}

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* result) const override;
};

/// A rounded surface; either colour may be transparent.
void DrawSurface(QPainter& painter, const QRectF& rect, const QColor& fill, const QColor& outline = Qt::transparent);
/// The small "v" of a drop-down, or one that points another way.
void DrawChevron(QPainter& painter, QPointF centre, const QColor& color, Qt::ArrowType direction = Qt::DownArrow);

}  // namespace veldomark::app
