/*
 * Keeps the modes in the order they were added and switches the active page view between them. A
 * mode with a factory installs a new interaction on that view, while one without shows a widget in
 * place of the page views. Row ties an action's command and check mark to Choose and IsChosen, so
 * both go by the same list.
 */
#include "app/viewer/interaction/viewer_modes.h"

#include "app/viewer/document_views.h"

namespace veldomark::app {

void ViewerModes::Add(std::string id, MakeInteraction make) {
  modes_.push_back({.id = std::move(id), .make = std::move(make)});
}

void ViewerModes::AddInstead(std::string id, QWidget* widget, std::function<void()> enter) {
  modes_.push_back({.id = std::move(id), .instead = widget, .enter = std::move(enter)});
}

const ViewerModes::Mode* ViewerModes::Find(std::string_view id) const {
  const auto found = std::ranges::find(modes_, id, &Mode::id);
  return found == modes_.end() ? nullptr : &*found;
}

void ViewerModes::Choose(std::string_view id) {
  const Mode* mode = Find(id);
  PageView* view = views_.Active();
  if (!mode || !view) return;
  if (!mode->make) {
    if (mode->instead) mode->enter ? mode->enter() : views_.ShowInstead(mode->instead);
    return;
  }
  // The replacing widget goes first, as IsChosen finds no interaction chosen while one is shown.
  views_.ShowInstead(nullptr);
  view->Install(mode->make(), mode->id);
}

bool ViewerModes::IsChosen(std::string_view id) const {
  const Mode* mode = Find(id);
  if (!mode || !views_.Active()) return false;
  if (!mode->make) return mode->instead && views_.Instead() == mode->instead;
  return !views_.Instead() && views_.Active()->Mode() == id;
}

ActionRow ViewerModes::Row(ActionRow row) {
  row.enabled = [this] { return views_.Active() != nullptr; };
  row.checked = [this, id = std::string(row.id)] { return IsChosen(id); };
  row.run = [this, id = std::string(row.id)] { Choose(id); };
  return row;
}

void ViewerModes::Start(PageView& view) const {
  // Modes with a widget are passed over, even when added earlier.
  const auto first = std::ranges::find_if(modes_, [](const Mode& mode) { return mode.make != nullptr; });
  if (first != modes_.end()) view.Install(first->make(), first->id);
}

}  // namespace veldomark::app
