// What the viewer's commands and panels work with.
#pragma once

#include <functional>

#include "app/model/workspace.h"
#include "app/ui/action_table.h"
#include "app/ui/window_parts.h"
#include "app/viewer/document_views.h"

namespace veldomark::app {

/// Cheap to copy. Its helpers turn a function of the active view into a rule or a command of an ActionRow.
struct ViewerParts : WindowParts {
  /// True when there is a view and it passes `test`.
  std::function<bool()> When(std::function<bool(const PageView&)> test = {}) const {
    return [&views = views, test] { return views.Active() && (!test || test(*views.Active())); };
  }

  /// The same, and only while the page view is shown rather than something in its place.
  std::function<bool()> WhenViewing(std::function<bool(const PageView&)> test = {}) const {
    return [&views = views, test] { return views.Active() && !views.Instead() && (!test || test(*views.Active())); };
  }

  /// Does nothing without a view.
  std::function<void()> OnView(std::function<void(PageView&)> command) const {
    return [&views = views, command] {
      if (views.Active()) command(*views.Active());
    };
  }

  /// Lets a control that is no action follow the active view, and be disabled without one.
  void Follow(QWidget* control, std::function<void(const PageView*)> update) const {
    QObject::connect(&actions, &ActionTable::Refreshed, control, [&views = views, control, update] {
      control->setEnabled(views.Active());
      update(views.Active());
    });
  }

  /// A button with the icon of a row.
  QWidget* Button(std::string_view id) const;
  /// A field that shows a number of the active view (`absent` without one) and applies what is typed into it.
  QWidget* NumberField(Msg hint, std::function<int(const PageView&)> value, std::function<void(PageView&, int)> apply,
                       int absent = 0, const QString& suffix = {}) const;
  /// Asks whether the present settings are to be replaced by the defaults; `which` ends the question.
  bool ConfirmReset(const QString& which) const;

  DocumentViews& views;
};

}  // namespace veldomark::app
