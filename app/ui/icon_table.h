// Which Breeze picture stands for each icon role.
#pragma once

#include <span>
#include <string_view>

namespace veldomark::app {

enum class IconTint { kPlain, kBlue, kGreen, kAmber, kRed };

struct IconRow {
  std::string_view role;
  const char* breeze_name;
  IconTint tint = IconTint::kPlain;
};

std::span<const IconRow> IconTable();

}  // namespace veldomark::app
