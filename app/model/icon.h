// Names a picture by its role, so that code with no widgets can choose one.
#pragma once

#include <string_view>

namespace veldomark::app {

/// A role of app/ui/icon_table.cpp or one that a feature adds, such as Icon("save"). The role must be a string literal.
struct Icon {
  constexpr Icon() = default;
  constexpr explicit Icon(std::string_view role) : role(role) {}
  explicit operator bool() const { return !role.empty(); }
  bool operator==(const Icon&) const = default;

  std::string_view role;
};

}  // namespace veldomark::app
