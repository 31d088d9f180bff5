// The viewer's modes, which are one choice: an interaction that the page views install, or a widget shown in place of
// the page views. Features add theirs here and give them a row of the action table.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/action_table.h"
#include "app/viewer/interaction/page_interaction.h"

namespace veldomark::app {

class DocumentViews;

class ViewerModes {
 public:
  using MakeInteraction = std::function<std::unique_ptr<PageInteraction>()>;

  explicit ViewerModes(DocumentViews& views) : views_(views) {}

  /// Each page view has its own interaction, and starts with that of the first mode added.
  void Add(std::string id, MakeInteraction make);
  /// Shows `widget` instead of the page views; `enter`, when given, does so in its own way.
  void AddInstead(std::string id, QWidget* widget, std::function<void()> enter = {});

  /// Acts on the active view; ignored without one and for an unknown mode.
  void Choose(std::string_view id);
  bool IsChosen(std::string_view id) const;
  /// Completes the row of a mode, named by its id, with its enabling rule, its check mark and its command.
  ActionRow Row(ActionRow row);

  /// Gives a new view the first mode's interaction.
  void Start(PageView& view) const;

 private:
  /// Without `make`, a mode shown instead of the page views.
  struct Mode {
    std::string id;
    MakeInteraction make;
    QPointer<QWidget> instead;
    std::function<void()> enter;
  };

  const Mode* Find(std::string_view id) const;

  DocumentViews& views_;
  std::vector<Mode> modes_;
};

}  // namespace veldomark::app
