/*
 * Lays out the controls of one group in columns and paints its caption and the dividing line at
 * its right. PlanFor computes every position for a given density without touching a widget;
 * WidthFor lets the page compare densities with it, and Arrange then applies the same plan, so the
 * measured and the final width agree. The corner button stays outside the items and keeps its
 * style at each density.
 */
#include "app/ui/ribbon/ribbon_group.h"

#include <QEvent>
#include <QPainter>

#include "app/ui/ribbon/ribbon_button.h"
#include "app/ui/theme.h"
#include "app/ui/widgets/parts.h"

namespace veldomark::app {
namespace {

constexpr int kSideMargin = 6;
constexpr int kTopMargin = 4;
constexpr int kColumnGap = 2;
constexpr int kRowsPerColumn = 3;
constexpr int kCaptionTop = kTopMargin + RibbonButton::kLargeHeight + 1;
constexpr int kCornerRoom = 18;

ButtonStyle StyleAt(ButtonStyle style, GroupDensity density) {
  const bool shrinks =
      density == GroupDensity::kTight || (density == GroupDensity::kCompact && style == ButtonStyle::kSmall);
  return shrinks ? ButtonStyle::kIconOnly : style;
}

}  // namespace

RibbonGroup::RibbonGroup(const RibbonGroupId& id, QWidget* parent)
    : QWidget(parent), caption_(id.caption), order_(id.order) {
  OnRetranslate(this, [this] {
    setAccessibleName(caption_.Text());
    update();
  });
}

void RibbonGroup::AddButton(RibbonButton* button, ButtonStyle style) {
  // A change of parent hides a widget, so it has to be shown again.
  button->setParent(this);
  button->show();
  if (style == ButtonStyle::kCorner) {
    corner_ = button;
  } else {
    items_.push_back({button, button, style});
  }
}

void RibbonGroup::AddWidget(QWidget* widget) {
  widget->setParent(this);
  widget->show();
  items_.push_back({widget, nullptr, ButtonStyle::kIconOnly});
}

RibbonGroup::Plan RibbonGroup::PlanFor(GroupDensity density) const {
  Plan plan;
  // A full row count makes the first item open a column, at 4 + 2 = 6. A large button of 60 then
  // ends at 66; small ones of 50 and 80 stand at 68, in rows 4 and 28, and end at 148, for a
  // content width of 155.
  int column_left = kSideMargin, right = kSideMargin - kColumnGap, row = kRowsPerColumn;
  size_t column_start = 0;
  for (const Item& item : items_) {
    const ButtonStyle style = StyleAt(item.style, density);
    const bool large = style == ButtonStyle::kLarge;
    if (large || row == kRowsPerColumn) {
      column_left = right + kColumnGap;
      column_start = plan.places.size();
      row = 0;
    }
    // Other controls are a little lower than a row, so that their frames do not touch.
    const QSize size = item.button ? item.button->SizeFor(style)
                                   : QSize(item.widget->sizeHint().width(), RibbonButton::kRowHeight - 2);
    plan.places.emplace_back(QPoint(column_left, kTopMargin + row * RibbonButton::kRowHeight + !item.button), size);
    right = std::max(right, column_left + size.width());
    row = large ? kRowsPerColumn : row + 1;
    // Other controls fill the width of their column. This is repeated after each item, since a
    // later, wider one stretches the column for those above it.
    for (size_t i = column_start; i < plan.places.size(); ++i) {
      if (!items_[i].button) plan.places[i].setWidth(right - column_left);
    }
  }
  // The extra pixel holds the dividing line.
  const int content = right + kSideMargin + 1;
  const int caption = fontMetrics().horizontalAdvance(caption_.Text()) + 2 * kSideMargin + (corner_ ? kCornerRoom : 0);
  plan.width = std::max(content, caption);
  // If the caption is the wider one, the controls are centred over it: 50 in 80 moves them by 15.
  for (QRect& place : plan.places) place.translate((plan.width - content) / 2, 0);
  return plan;
}

int RibbonGroup::WidthFor(GroupDensity density) const { return PlanFor(density).width; }

void RibbonGroup::Arrange(int left, GroupDensity density) {
  const Plan plan = PlanFor(density);
  setGeometry(left, 0, plan.width, kHeight);
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].button) items_[i].button->SetStyle(StyleAt(items_[i].style, density));
    items_[i].widget->setGeometry(plan.places[i]);
  }
  if (corner_) corner_->setGeometry(QRect(QPoint(plan.width - kCornerRoom - 2, kCaptionTop + 1), corner_->sizeHint()));
}

bool RibbonGroup::event(QEvent* event) {
  // A child whose size hint changes posts this event to its parent. The group has no layout object
  // to answer it, and a new width moves its neighbours, so the page must arrange them all.
  if (event->type() == QEvent::LayoutRequest) emit NeedsLayout();
  return QWidget::event(event);
}

void RibbonGroup::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(ScaledFont(font(), 0.9));
  painter.setPen(Theme::Colors().dim_text);
  painter.drawText(rect().adjusted(0, kCaptionTop, corner_ ? -kCornerRoom / 2 : 0, 0), Qt::AlignCenter,
                   caption_.Text());
  painter.fillRect(width() - 1, 8, 1, kHeight - 16, Theme::Colors().border);
}

}  // namespace veldomark::app
