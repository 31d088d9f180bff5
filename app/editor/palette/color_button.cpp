/*
 * Shows a current colour under an icon and lets the user replace it from a menu of swatches, a
 * colour dialog or a "no colour" entry. The three ways meet in Choose, which redraws the button
 * and emits Chosen; ShowColor only redraws, so the owner can show a model's value without setting
 * off another edit. An invalid QColor stands for no colour throughout.
 */
#include "app/editor/palette/color_button.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QWidgetAction>
#include <array>

#include "app/model/translation.h"
#include "app/ui/icons.h"

namespace veldomark::app {
namespace {

/// The colours that the colour menus offer before "Plus de couleurs ...".
constexpr std::array<QRgb, 16> kSwatches{0x000000, 0x808080, 0xc0c0c0, 0xffffff, 0x800000, 0xff0000,
                                         0xff8000, 0xffff00, 0xffff80, 0x008000, 0x00ff00, 0x008080,
                                         0x00ffff, 0x000080, 0x0000ff, 0x800080};

}  // namespace

ColorButton::ColorButton(Icon icon, QWidget* parent) : QToolButton(parent), base_(LoadIcon(icon)) {
  setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(this);
  auto* grid = new QWidget(menu);
  auto* layout = new QGridLayout(grid);
  layout->setSpacing(2);
  layout->setContentsMargins(4, 4, 4, 4);
  for (std::size_t i = 0; i < kSwatches.size(); ++i) {
    auto* swatch = new QToolButton(grid);
    const QColor color(kSwatches[i]);
    QPixmap picture(16, 16);
    picture.fill(color);
    swatch->setIcon(picture);
    swatch->setAutoRaise(true);
    swatch->setToolTip(color.name());
    // A click on a widget inside the menu does not close it, so it is closed by hand.
    connect(swatch, &QToolButton::clicked, this, [this, menu, color] {
      menu->close();
      Choose(color);
    });
    // Eight to a row: swatch 10 lands in row 1, column 2.
    layout->addWidget(swatch, static_cast<int>(i / 8), static_cast<int>(i % 8));
  }
  auto* swatches = new QWidgetAction(menu);
  swatches->setDefaultWidget(grid);
  menu->addAction(swatches);
  menu->addSeparator();
  QAction* more = menu->addAction(QString());
  QAction* none = menu->addAction(QString());
  // Captions are set at each opening, so they follow the current language.
  connect(menu, &QMenu::aboutToShow, this, [more, none] {
    more->setText(Tr("Plus de couleurs ..."));
    none->setText(Tr("Aucune couleur"));
  });
  connect(more, &QAction::triggered, this, [this] {
    // A cancelled dialog returns an invalid colour, which must not pass for "no colour".
    const QColor color = QColorDialog::getColor(color_.isValid() ? color_ : Qt::black, window());
    if (color.isValid()) Choose(color);
  });
  connect(none, &QAction::triggered, this, [this] { Choose(QColor()); });
  setMenu(menu);
  ShowColor(Qt::black);
}

void ColorButton::ShowColor(const QColor& color) {
  color_ = color;
  // The picture above a bar of the colour; no colour leaves the bar empty.
  const int size = iconSize().height();
  QPixmap picture = base_.pixmap(size, size);
  QPainter painter(&picture);
  // At an icon size of 16 the bar takes the bottom 4 pixels, from y = 12.
  const QRect bar(0, size - size / 4, size, size / 4);
  if (color.isValid())
    painter.fillRect(bar, color);
  else
    painter.drawRect(bar.adjusted(0, 0, -1, -1));
  setIcon(picture);
}

void ColorButton::Choose(const QColor& color) {
  ShowColor(color);
  emit Chosen(color);
}

}  // namespace veldomark::app
