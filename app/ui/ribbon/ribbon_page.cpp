/*
 * Places the groups of the current tab in a row, narrowing them or scrolling when the width is too
 * small. New groups, a resize, a scroll or a group's request lead to Arrange, which works out
 * densities and positions anew and keeps only the scroll offset between calls.
 */
#include "app/ui/ribbon/ribbon_page.h"

#include <QToolButton>
#include <QWheelEvent>

namespace veldomark::app {
namespace {

constexpr int kScrollStep = 160;
constexpr int kScrollButtonWidth = 16;

}  // namespace

RibbonPage::RibbonPage(QWidget* parent)
    : QWidget(parent),
      scroll_left_(MakeScrollButton(Qt::LeftArrow, -kScrollStep)),
      scroll_right_(MakeScrollButton(Qt::RightArrow, kScrollStep)) {
  setFixedHeight(RibbonGroup::kHeight);
  setBackgroundRole(QPalette::Window);
  setAutoFillBackground(true);
}

QToolButton* RibbonPage::MakeScrollButton(Qt::ArrowType arrow, int step) {
  auto* button = new QToolButton(this);
  button->setArrowType(arrow);
  button->setAutoFillBackground(true);
  button->setFocusPolicy(Qt::NoFocus);
  connect(button, &QToolButton::clicked, this, [this, step] { ScrollBy(step); });
  return button;
}

void RibbonPage::SetGroups(std::vector<RibbonGroup*> groups) {
  for (RibbonGroup* group : groups_) group->hide();
  groups_ = std::move(groups);
  scroll_ = 0;
  // Comes before showing, so that the groups appear in their final places.
  Arrange();
  for (RibbonGroup* group : groups_) group->show();
}

void RibbonPage::Arrange() {
  std::vector densities(groups_.size(), GroupDensity::kFull);
  int total = 0;
  for (const RibbonGroup* group : groups_) total += group->WidthFor(GroupDensity::kFull);
  for (const GroupDensity density : {GroupDensity::kCompact, GroupDensity::kTight}) {
    // Goes from right to left, and tries kCompact on all groups before kTight on any. Three groups
    // of 300 in 800 pixels, each saving 60, end at 780 with the first still full. A group that
    // would gain nothing keeps its density.
    for (size_t i = groups_.size(); i-- > 0 && total > width();) {
      const int saved = groups_[i]->WidthFor(densities[i]) - groups_[i]->WidthFor(density);
      if (saved <= 0) continue;
      total -= saved;
      densities[i] = density;
    }
  }

  const int hidden = std::max(total - width(), 0);
  scroll_ = std::clamp(scroll_, 0, hidden);
  // The step reads the width that Arrange has just set, so the group must be arranged first.
  for (int left = -scroll_, i = 0; i < std::ssize(groups_); left += groups_[i++]->width()) {
    groups_[i]->Arrange(left, densities[i]);
  }
  scroll_left_->setGeometry(0, 0, kScrollButtonWidth, height());
  scroll_right_->setGeometry(width() - kScrollButtonWidth, 0, kScrollButtonWidth, height());
  scroll_left_->setVisible(scroll_ > 0);
  scroll_right_->setVisible(scroll_ < hidden);
  // Groups created later lie above the scroll buttons and would cover them.
  scroll_left_->raise();
  scroll_right_->raise();
}

void RibbonPage::wheelEvent(QWheelEvent* event) { ScrollBy(-event->angleDelta().y() - event->angleDelta().x()); }

void RibbonPage::ScrollBy(int pixels) {
  // May leave the valid range; Arrange clamps it to the hidden width.
  scroll_ += pixels;
  Arrange();
}

}  // namespace veldomark::app
