// A colour button: a swatch of the colour under its picture, and a menu of colours with "Plus de couleurs ..." and
// "Aucune couleur".
#pragma once

#include <QColor>
#include <QToolButton>

#include "app/model/icon.h"

namespace veldomark::app {

class ColorButton : public QToolButton {
  Q_OBJECT

 public:
  explicit ColorButton(Icon icon, QWidget* parent = nullptr);
  QColor Color() const { return color_; }
  /// Shows the colour without telling anyone.
  void ShowColor(const QColor& color);
  /// As a choice of the user's from the menu.
  void Choose(const QColor& color);

 signals:
  void Chosen(const QColor& color);

 private:
  QIcon base_;
  QColor color_;
};

}  // namespace veldomark::app
