/*
 * Shows a popup and reports its end with one ClosedUp signal for each drop-down. DropDown() lets
 * the derived picker refresh its texts and values before the popup is measured and placed. The
 * buttons, the lists, Escape and a click outside all end in CloseUp(), where `dropped_down_` lets
 * only the first of them count.
 */
#include "app/ui/widgets/drop_down_picker.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include "app/model/translation.h"

namespace veldomark::app {

DropDownPicker::DropDownPicker(QWidget* parent) : QFrame(parent, Qt::Popup) { setFrameShape(QFrame::StyledPanel); }

void DropDownPicker::DropDown(QWidget* anchor) {
  Retranslate();
  AboutToDropDown();
  adjustSize();
  QPoint at = anchor ? anchor->mapToGlobal(QPoint(0, anchor->height())) : QPoint();
  // Kept on the screen that shows the button.
  if (const QScreen* screen = anchor ? anchor->screen() : QGuiApplication::primaryScreen()) {
    const QRect room = screen->availableGeometry();
    // The inner max keeps the upper bound from falling below the lower one when the picker is
    // wider than the screen. With a room from 0 to 1919 and a width of 300, x = 1800 becomes 1619.
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - width())));
    // Too low to fit, the picker goes above the anchor: for an anchor top at 1000 and a height of
    // 200 it starts at 800.
    if (at.y() + height() > room.bottom() && anchor) at.setY(anchor->mapToGlobal(QPoint(0, 0)).y() - height());
  }
  move(at);
  dropped_down_ = true;
  show();
}

void DropDownPicker::CloseUp(bool accepted) {
  if (!dropped_down_) return;
  // Cleared before hide(), whose hideEvent() calls CloseUp(false) and would otherwise report a
  // refusal first.
  dropped_down_ = false;
  hide();
  emit ClosedUp(accepted);
}

void DropDownPicker::AddCommands(QBoxLayout& layout) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  apply_ = new QPushButton(this);
  cancel_ = new QPushButton(this);
  apply_->setProperty("tag", kApply);
  cancel_->setProperty("tag", kCancel);
  apply_->setDefault(true);
  for (QPushButton* button : {apply_, cancel_}) {
    row->addWidget(button);
    connect(button, &QPushButton::clicked, this,
            [this, button] { Execute(static_cast<Command>(button->property("tag").toInt())); });
  }
  layout.addLayout(row);
  apply_->setText(Tr("&Appliquer"));
  cancel_->setText(Tr("&Annuler"));
}

// One click may raise both signals in styles that activate on a single click; the first closes the
// picker and the second then finds it closed.
void DropDownPicker::AcceptOnActivation(QListWidget& list) {
  connect(&list, &QListWidget::itemActivated, this, [this, &list] {
    if (dropped_down_ && list.currentItem()) CloseUp(true);
  });
  connect(&list, &QListWidget::itemClicked, this, [this, &list] {
    if (dropped_down_ && list.currentItem()) CloseUp(true);
  });
}

void DropDownPicker::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    CloseUp(false);
    return;
  }
  QFrame::keyPressEvent(event);
}

void DropDownPicker::hideEvent(QHideEvent* event) {
  // A click outside closes a popup: that is no acceptance.
  QFrame::hideEvent(event);
  CloseUp(false);
}

}  // namespace veldomark::app
