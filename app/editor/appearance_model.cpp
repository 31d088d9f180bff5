/*
 * Runs each edit on a copy, which replaces the settings before Changed goes out, so listeners read
 * the new values.
 */
#include "app/editor/appearance_model.h"

namespace veldomark::app {

void AppearanceModel::Change(const std::function<void(AppearanceSettings&)>& change) {
  AppearanceSettings changed = settings_;
  change(changed);
  if (changed == settings_) return;
  settings_ = std::move(changed);
  emit Changed();
}

}  // namespace veldomark::app
