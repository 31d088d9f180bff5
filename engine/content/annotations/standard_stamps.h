// The pictures of the fourteen standard rubber stamps.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/system/geometry.h"

namespace veldomark {

/// In the order of the facade's stamp types.
inline constexpr std::array<std::string_view, 14> kStandardStampNames = {
    "Approved", "Experimental", "NotApproved", "AsIs",      "Expired", "NotForPublicRelease", "Confidential", "Final",
    "Sold",     "Departmental", "ForComment",  "TopSecret", "Draft",   "ForPublicRelease"};

inline constexpr Rect kStandardStampBox{0, 0, 120, 33};

/// Content that needs no resources and stays within kStandardStampBox. Any other name gives the "Draft" stamp.
std::string GetStandardStampContent(std::string_view name);

}  // namespace veldomark
