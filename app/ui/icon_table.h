// Which Breeze picture stands for each icon role.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace veldomark::app {

enum class IconTint { kPlain, kBlue, kGreen, kAmber, kRed };

struct IconRow {
  std::string_view role;
  const char* breeze_name;
  IconTint tint = IconTint::kPlain;
};

/// Every role: those that several features share, then those that features have added.
std::vector<IconRow> IconTable();
/// A feature's own roles, added when it registers itself; a role added again takes the new picture.
void AddIcons(std::span<const IconRow> rows);
/// Null for a role that nobody has declared.
const IconRow* FindIconRow(std::string_view role);

}  // namespace veldomark::app
