// The one table of the user's commands. Each feature adds its own rows; the ribbon, the quick-access buttons, menus and
// shortcuts all follow from them.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "app/model/icon.h"
#include "app/model/translation.h"

class QAction;
class QMenu;
class QWidget;

namespace veldomark::app {

enum class RibbonTab {
  kFile,
  kHome,
  kView,
  kOrganize,
  kLayout,
  kInsert,
  kAnnotations,
  kFormFields,
  kProtect,
  kConvert,
  kHelp,
  kManager,
  kEdit,
  kArrange,
  kShared,  ///< No tab: a group that leads the page of every tab that works on a document.
};

/// A captioned group. The groups of a tab are sorted by `order`, which also identifies them; leave gaps for others.
struct RibbonGroupId {
  RibbonTab tab = RibbonTab::kHome;
  int order = 0;
  Msg caption;
};

enum class ButtonStyle {
  kLarge,
  kSmall,     ///< Icon and caption, three to a column.
  kIconOnly,  ///< Three to a column.
  kCorner,    ///< Beside the group's caption.
};

struct RibbonPlace {
  RibbonGroupId group;
  ButtonStyle style = ButtonStyle::kLarge;
};

/// Stands between two identifiers of a menu.
inline constexpr std::string_view kMenuSeparator = "-";
using ActionIds = std::vector<std::string_view>;

struct ActionRow {
  std::string_view id;
  Msg caption;
  Msg hint;  ///< The caption when absent.
  Icon icon;
  const char* shortcuts = "";  ///< "Ctrl+O", or several separated by "; ".
  std::vector<RibbonPlace> places;
  int quick_access = 0;  ///< The position among the quick-access buttons, from 1.

  ActionIds menu;                         ///< A drop-down of other rows...
  std::function<void(QMenu&)> fill_menu;  ///< ...or one that is made each time it opens.
  /// In place of `run`: a row of `menu`. The button then repeats whichever row was last chosen, this one at first.
  std::string_view repeats;

  std::function<bool()> enabled;           ///< Always when absent.
  std::function<bool()> checked;           ///< Makes the action checkable.
  std::function<void(QAction&)> decorate;  ///< For a caption, hint or icon that depends on the state.
  std::function<QString()> selection;      ///< What the command would act on, for its hint.
  std::function<void()> run;
};

class ActionTable : public QObject {
  Q_OBJECT

 public:
  /// Shortcuts work throughout `window`, whether or not a button is in sight.
  explicit ActionTable(QWidget& window);

  QAction* Add(ActionRow row);
  /// Null for an unknown identifier.
  QAction* Find(std::string_view id) const;
  /// Appends rows to a menu. Unknown identifiers are skipped, so a menu may name the rows of any feature.
  void FillMenu(QMenu& menu, const ActionIds& ids) const;
  /// Runs a row if it exists and its rule allows it now.
  bool Run(std::string_view id);
  /// The row's hint, its shortcut and what it would act on; empty for an action of no row.
  QString HintOf(const QAction* action) const;

  /// Evaluates every row's rules. Happens after each command; call ScheduleRefresh for other changes of state.
  void Refresh();
  void ScheduleRefresh() { refresh_timer_.start(); }

 signals:
  void Added(const ActionRow& row, QAction* action);
  /// Controls that are no actions, such as the page number, follow the state from here.
  void Refreshed();

 private:
  struct Entry {
    ActionRow row;
    QAction* action;
  };

  void AttachMenu(Entry& entry);
  static void Describe(const Entry& entry);
  static void ApplyRules(const Entry& entry);

  QWidget& window_;
  std::map<std::string_view, Entry> entries_;
  QTimer refresh_timer_;
};

}  // namespace veldomark::app
