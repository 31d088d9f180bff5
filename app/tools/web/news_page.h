// The file menu's page of the news, whose new items also show as a count beside its caption.
#pragma once

#include "app/ui/window_parts.h"

namespace veldomark::app {

class TWebServices;

void RegisterNewsPage(const WindowParts& parts, TWebServices& services);

}  // namespace veldomark::app
