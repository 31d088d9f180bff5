// The ribbon: tabs of command groups, and the quick-access buttons. It builds itself from the action table.
#pragma once

#include <QWidget>
#include <map>
#include <set>

#include "app/ui/action_table.h"

class QHBoxLayout;
class QTabBar;

namespace veldomark::app {

class RibbonGroup;
class RibbonPage;

class Ribbon : public QWidget {
  Q_OBJECT

 public:
  explicit Ribbon(ActionTable& actions, QWidget* parent = nullptr);

  /// Gives a row that has been added already one more button.
  void Place(std::string_view id, const RibbonPlace& place);
  /// Adds a control that is no action, after what the group holds so far.
  void AddWidget(const RibbonGroupId& group, QWidget* widget);

  RibbonTab CurrentTab() const;
  /// Ignored for a tab that is not shown.
  void SetCurrentTab(RibbonTab tab);
  /// Leaves the File tab for the one from which it was chosen.
  void LeaveFileTab();
  /// A tab is shown once it has commands, unless it is withdrawn here. If it was current, `fallback` takes over.
  void SetTabAvailable(RibbonTab tab, bool available, RibbonTab fallback = RibbonTab::kView);
  /// A tab that shows a page of the window in place of the ribbon's groups, such as the file menu. It is shown even
  /// without commands, and the ribbon folds its groups away while it is current.
  void SetTabOwnsPage(RibbonTab tab);

 signals:
  void CurrentTabChanged(RibbonTab tab);

 private:
  void AddAction(const ActionRow& row, QAction* action);
  RibbonGroup& Group(const RibbonGroupId& id);
  void UpdateTab(RibbonTab tab);
  void ShowCurrentPage();

  ActionTable& actions_;
  QTabBar* tabs_;
  RibbonPage* page_;
  QHBoxLayout* quick_access_layout_;
  std::set<int> quick_access_positions_;
  std::map<RibbonTab, std::map<int, RibbonGroup*>> groups_;
  std::set<RibbonTab> withdrawn_;
  std::set<RibbonTab> owning_page_;
  RibbonTab previous_tab_ = RibbonTab::kHome;
};

}  // namespace veldomark::app
