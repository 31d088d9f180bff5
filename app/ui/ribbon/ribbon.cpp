/*
 * Builds the ribbon from action rows as the table announces them, and switches between its tabs. A
 * row arrives in AddAction, which makes one button per place and puts it in a group that Group
 * creates on first use; a new group makes its tab visible through UpdateTab. A new group or a
 * change of tab ends in ShowCurrentPage, which hands the page a fresh list of groups. Tab indices
 * and RibbonTab values are cast to each other, so tabs are hidden but not removed.
 */
#include "app/ui/ribbon/ribbon.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QStyleOptionTab>
#include <QTabBar>

#include "app/ui/flat_style.h"
#include "app/ui/ribbon/ribbon_button.h"
#include "app/ui/ribbon/ribbon_page.h"
#include "app/ui/theme.h"

namespace veldomark::app {
namespace {

constexpr int kTabHeight = 32;
constexpr int kTabPadding = 12;

/// In the order of RibbonTab.
constexpr Msg kTabCaptions[] = {
    Msg("&Fichier"), Msg("&Créer"),   Msg("&Visualiser"),  Msg("&Organiser"), Msg("&Mettre en page"),
    Msg("&Insérer"), Msg("&Annoter"), Msg("&Formulaires"), Msg("&Protéger"),  Msg("E&xporter"),
    Msg("Ai&de"),    Msg("Gri&lle"),  Msg("&Editer"),      Msg("A&rranger"),
};
// A new tab needs its caption at the same position as its enumerator; kShared follows them and has
// no tab of its own.
static_assert(std::ssize(kTabCaptions) == static_cast<int>(RibbonTab::kShared));

// Depends on the order of the enumerators: kHome, those before it and kHelp show their own groups
// only.
bool ShowsSharedGroups(RibbonTab tab) { return tab > RibbonTab::kHome && tab != RibbonTab::kHelp; }

class RibbonTabBar : public QTabBar {
 public:
  using QTabBar::QTabBar;

 protected:
  QSize tabSizeHint(int index) const override {
    // Uses the font that PaintTab draws with, so both agree. A caption 50 pixels wide gives a tab
    // of 74.
    return {QFontMetrics(FontOf(index)).size(Qt::TextShowMnemonic, tabText(index)).width() + 2 * kTabPadding,
            kTabHeight};
  }
  QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    for (int index = 0; index < count(); ++index) {
      if (isTabVisible(index)) PaintTab(painter, index);
    }
  }

 private:
  QFont FontOf(int index) const {
    QFont result = font();
    result.setBold(static_cast<RibbonTab>(index) == RibbonTab::kFile);
    return result;
  }

  void PaintTab(QPainter& painter, int index) const {
    const ThemeColors& colors = Theme::Colors();
    QStyleOptionTab option;
    initStyleOption(&option, index);
    const bool current = index == currentIndex(), hovered = option.state & QStyle::State_MouseOver;
    const QRect rect = option.rect.adjusted(0, 4, 0, 0);
    if (current) {
      // Reaches 8 pixels below the tab, so the bar cuts off the bottom edge and the tab runs into
      // the page, which has the same window colour.
      DrawSurface(painter, rect.adjusted(0, 0, 0, 8), colors.window, hasFocus() ? colors.blue : Qt::transparent);
      DrawSurface(painter, QRectF(rect.left() + kTabPadding, rect.bottom() - 2, rect.width() - 2 * kTabPadding, 2),
                  colors.accent);
    }
    painter.setFont(FontOf(index));
    painter.setPen(index == 0 ? colors.blue : current || hovered ? colors.text : colors.dim_text);
    const bool show_keys = QGuiApplication::keyboardModifiers() & Qt::AltModifier || hasFocus();
    painter.drawText(rect, Qt::AlignCenter | (show_keys ? Qt::TextShowMnemonic : Qt::TextHideMnemonic), tabText(index));
  }
};

}  // namespace

Ribbon::Ribbon(ActionTable& actions, QWidget* parent)
    : QWidget(parent),
      actions_(actions),
      tabs_(new RibbonTabBar(this)),
      page_(new RibbonPage(this)),
      quick_access_layout_(new QHBoxLayout) {
  setBackgroundRole(kChromeRole);
  setAutoFillBackground(true);
  tabs_->setExpanding(false);
  tabs_->setDrawBase(false);
  tabs_->setFocusPolicy(Qt::TabFocus);
  // The tabs start hidden and without text, at the index of their RibbonTab. They are added before
  // currentChanged is connected, so its handler does not run meanwhile.
  for (int index = 0; index < std::ssize(kTabCaptions); ++index) tabs_->setTabVisible(tabs_->addTab({}), false);
  OnRetranslate(this, [this] {
    for (int index = 0; index < tabs_->count(); ++index) tabs_->setTabText(index, kTabCaptions[index].Text());
    page_->Arrange();
  });

  auto* top = new QHBoxLayout;
  top->setContentsMargins(6, 0, 8, 0);
  top->addWidget(tabs_, 1);
  top->addLayout(quick_access_layout_);
  quick_access_layout_->setSpacing(2);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins({});
  layout->setSpacing(0);
  layout->addLayout(top);
  layout->addWidget(page_);

  connect(&actions, &ActionTable::Added, this, &Ribbon::AddAction);
  connect(tabs_, &QTabBar::currentChanged, this, [this] {
    // File is not remembered, or LeaveFileTab would lead back to it. The page changes before the
    // signal, so listeners find the ribbon already switched.
    if (CurrentTab() != RibbonTab::kFile) previous_tab_ = CurrentTab();
    ShowCurrentPage();
    emit CurrentTabChanged(CurrentTab());
  });
}

void Ribbon::AddAction(const ActionRow& row, QAction* action) {
  const auto make_button = [&](ButtonStyle style) {
    auto* button = new RibbonButton(action, style);
    // With no command of its own to run, the whole button opens the menu.
    if (!row.run && row.repeats.empty()) button->setPopupMode(QToolButton::InstantPopup);
    return button;
  };
  for (const RibbonPlace& place : row.places) Group(place.group).AddButton(make_button(place.style), place.style);
  if (row.quick_access > 0) {
    // The sorted set turns a position into an index: with 10 and 30 present, 20 lands at distance
    // 1 and its button goes between theirs. Positions must differ, as the set counts each once.
    const auto position = quick_access_positions_.insert(row.quick_access).first;
    quick_access_layout_->insertWidget(std::distance(quick_access_positions_.begin(), position),
                                       make_button(ButtonStyle::kIconOnly));
  }
  if (isVisible()) page_->Arrange();
}

void Ribbon::Place(std::string_view id, const RibbonPlace& place) {
  if (QAction* action = actions_.Find(id))
    Group(place.group).AddButton(new RibbonButton(action, place.style), place.style);
}

void Ribbon::AddWidget(const RibbonGroupId& group, QWidget* widget) { Group(group).AddWidget(widget); }

RibbonGroup& Ribbon::Group(const RibbonGroupId& id) {
  // The reference stays valid when ShowCurrentPage adds map entries. The new slot also makes the
  // tab's map non-empty, which UpdateTab looks for below.
  RibbonGroup*& group = groups_[id.tab][id.order];
  if (group) return *group;
  group = new RibbonGroup(id, page_);
  group->hide();
  connect(group, &RibbonGroup::NeedsLayout, page_, &RibbonPage::Arrange);
  if (id.tab != RibbonTab::kShared) UpdateTab(id.tab);
  ShowCurrentPage();
  return *group;
}

RibbonTab Ribbon::CurrentTab() const { return static_cast<RibbonTab>(std::max(tabs_->currentIndex(), 0)); }

void Ribbon::SetCurrentTab(RibbonTab tab) {
  if (tabs_->isTabVisible(static_cast<int>(tab))) tabs_->setCurrentIndex(static_cast<int>(tab));
}

void Ribbon::LeaveFileTab() { SetCurrentTab(previous_tab_); }

void Ribbon::SetTabAvailable(RibbonTab tab, bool available, RibbonTab fallback) {
  if (available) {
    withdrawn_.erase(tab);
  } else {
    // Moving away comes first; hiding the current tab would leave the choice of the next one to
    // QTabBar.
    if (CurrentTab() == tab) SetCurrentTab(fallback);
    withdrawn_.insert(tab);
  }
  UpdateTab(tab);
}

void Ribbon::UpdateTab(RibbonTab tab) {
  const bool shown = (!groups_[tab].empty() || owning_page_.contains(tab)) && !withdrawn_.contains(tab);
  if (shown != tabs_->isTabVisible(static_cast<int>(tab))) tabs_->setTabVisible(static_cast<int>(tab), shown);
}

void Ribbon::SetTabOwnsPage(RibbonTab tab) {
  owning_page_.insert(tab);
  UpdateTab(tab);
  ShowCurrentPage();
}

void Ribbon::ShowCurrentPage() {
  page_->setVisible(!owning_page_.contains(CurrentTab()));
  std::vector<RibbonGroup*> shown;
  // Shared groups come first and so stand at the left; within a tab the map sorts groups by their
  // order.
  for (const RibbonTab tab : {RibbonTab::kShared, CurrentTab()}) {
    if (tab == RibbonTab::kShared && !ShowsSharedGroups(CurrentTab())) continue;
    for (const auto& [order, group] : groups_[tab]) shown.push_back(group);
  }
  page_->SetGroups(std::move(shown));
}

}  // namespace veldomark::app
