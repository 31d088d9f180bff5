#include "app/ui/action_table.h"

#include <QAction>
#include <QMenu>

#include "app/model/util/text.h"
#include "app/ui/icons.h"

namespace veldomark::app {

ActionTable::ActionTable(QWidget& window) : window_(window) {
  refresh_timer_.setSingleShot(true);
  connect(&refresh_timer_, &QTimer::timeout, this, &ActionTable::Refresh);
  connect(&Translator::Instance(), &Translator::LanguageChanged, this, [this] {
    for (const auto& [id, entry] : entries_) Describe(entry);
    Refresh();
  });
}

QAction* ActionTable::Add(ActionRow row) {
  const std::string_view id = row.id;
  if (entries_.contains(id)) qFatal("The action %s is registered twice", id.data());
  auto* action = new QAction(LoadIcon(row.icon), {}, this);
  Entry& entry = entries_.emplace(id, Entry{std::move(row), action}).first->second;

  action->setObjectName(QString::fromUtf8(id.data(), std::ssize(id)));
  action->setCheckable(entry.row.checked != nullptr);
  if (*entry.row.shortcuts) action->setShortcuts(QKeySequence::listFromString(entry.row.shortcuts));
  if (!entry.row.menu.empty() || entry.row.fill_menu) AttachMenu(entry);
  Describe(entry);
  window_.addAction(action);
  connect(action, &QAction::triggered, this, [this, id] { Run(id); });

  emit Added(entry.row, action);
  ScheduleRefresh();
  return action;
}

void ActionTable::AttachMenu(Entry& entry) {
  auto* menu = new QMenu(&window_);
  entry.action->setMenu(menu);
  connect(menu, &QMenu::aboutToShow, this, [this, menu, &entry] {
    menu->clear();
    FillMenu(*menu, entry.row.menu);
    if (entry.row.fill_menu) entry.row.fill_menu(*menu);
  });
  if (entry.row.repeats.empty()) return;
  connect(menu, &QMenu::triggered, this, [this, &entry](QAction* chosen) {
    for (const std::string_view id : entry.row.menu) {
      if (Find(id) == chosen) entry.row.repeats = id;
    }
    entry.action->setIcon(chosen->icon());
  });
}

QAction* ActionTable::Find(std::string_view id) const {
  const auto found = entries_.find(id);
  return found == entries_.end() ? nullptr : found->second.action;
}

void ActionTable::FillMenu(QMenu& menu, const ActionIds& ids) const {
  for (const std::string_view id : ids) {
    if (id == kMenuSeparator) menu.addSeparator();
    if (const auto found = entries_.find(id); found != entries_.end()) {
      ApplyRules(found->second);
      menu.addAction(found->second.action);
    }
  }
}

bool ActionTable::Run(std::string_view id) {
  const auto found = entries_.find(id);
  if (found == entries_.end()) return false;
  const ActionRow& row = found->second.row;
  if (!row.repeats.empty()) return Run(row.repeats);
  const bool allowed = row.run && (!row.enabled || row.enabled());
  if (allowed) row.run();
  Refresh();
  return allowed;
}

QString ActionTable::HintOf(const QAction* action) const {
  const auto found = action ? entries_.find(action->objectName().toStdString()) : entries_.end();
  if (found == entries_.end()) return {};
  QString hint = action->toolTip();
  const QKeySequence keys = action->shortcut();
  if (!keys.isEmpty() && !hint.endsWith(')')) hint += " (" + keys.toString(QKeySequence::NativeText) + ')';
  if (const auto& selection = found->second.row.selection; selection && action->isEnabled()) {
    hint += "\n\n" + Tr("Sélection courante :") + '\n' + selection();
  }
  return hint;
}

void ActionTable::Refresh() {
  refresh_timer_.stop();
  for (const auto& [id, entry] : entries_) ApplyRules(entry);
  emit Refreshed();
}

void ActionTable::Describe(const Entry& entry) {
  const QString caption = entry.row.caption.Text();
  entry.action->setText(caption);
  entry.action->setToolTip(entry.row.hint ? entry.row.hint.Text() : WithoutAccessKey(caption));
}

void ActionTable::ApplyRules(const Entry& entry) {
  entry.action->setEnabled(!entry.row.enabled || entry.row.enabled());
  if (entry.row.checked) entry.action->setChecked(entry.row.checked());
  if (entry.row.decorate) entry.row.decorate(*entry.action);
}

}  // namespace veldomark::app
