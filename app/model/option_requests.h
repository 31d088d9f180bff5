// How a tool asks for its options. Each tool's options are a struct of its own; the window registers a dialog for it,
// and tests register a script, so that the tool's command runs with no window.
#pragma once

#include <any>
#include <functional>
#include <typeindex>
#include <unordered_map>

namespace veldomark::app {

class OptionRequests {
 public:
  /// Shows `options` to the user, who may change them; false when the user cancelled.
  template <typename Options>
  using Dialog = std::function<bool(Options& options)>;

  /// Replaces the dialog of `Options`, if there was one.
  template <typename Options>
  void Register(Dialog<Options> dialog) {
    dialogs_[typeid(Options)] = std::move(dialog);
  }

  template <typename Options>
  bool Has() const {
    return dialogs_.contains(typeid(Options));
  }

  /// Asks for `options`, which are the proposed ones. False when the user cancelled, or when no dialog has been
  /// registered for them (the tool then does nothing).
  template <typename Options>
  bool Ask(Options& options) const {
    const auto found = dialogs_.find(typeid(Options));
    if (found == dialogs_.end()) return false;
    return (*std::any_cast<Dialog<Options>>(&found->second))(options);
  }

 private:
  std::unordered_map<std::type_index, std::any> dialogs_;
};

}  // namespace veldomark::app
