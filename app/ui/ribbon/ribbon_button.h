// A flat button that shows an action: on the ribbon, in the status bar or in a tool panel.
#pragma once

#include <QToolButton>

#include "app/ui/action_table.h"

namespace veldomark::app {

class RibbonButton : public QToolButton {
  Q_OBJECT

 public:
  static constexpr int kRowHeight = 24;
  static constexpr int kLargeHeight = 3 * kRowHeight;

  /// An action with a menu gets a split button, unless its popup mode is then set to InstantPopup.
  RibbonButton(QAction* action, ButtonStyle style, QWidget* parent = nullptr);

  void SetStyle(ButtonStyle style);
  QSize sizeHint() const override { return SizeFor(style_); }
  QSize minimumSizeHint() const override { return sizeHint(); }
  QSize SizeFor(ButtonStyle style) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool HasMenu() const;
  QRect MenuZone() const;
  QString Caption() const;
  /// The caption of a large button, on two lines of about the same width.
  std::pair<QString, QString> CaptionLines() const;
  void PaintLarge(QPainter& painter, const QColor& ink) const;
  void PaintRow(QPainter& painter, const QColor& ink) const;

  ButtonStyle style_;
};

}  // namespace veldomark::app
